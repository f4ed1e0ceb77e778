/*
 * Turns a sound description into mastered samples. ReadSound reads the table-wide fields first: an
 * effect's level, the sample rate (22050 by default) and the phrase table. ReadPart then requires
 * exactly one of tone, noise, melody or mix and builds it; a mix recurses into each of its parts
 * and combines them with GenMix. AddNotes splits melody text into tokens, expands phrase names
 * recursively, and turns note names into key numbers for GenKeyFrequency. GenMaster last scales
 * the result to the target of the sound's class and level.
 */
#include "tools/gen/source/SourceSound.h"

#include "tools/gen/GenMaster.h"

#include <cstdlib>
#include <sstream>

namespace {

// ReadPart requires exactly one of these fields in a sound's table.
constexpr const char* kParts[] = {"tone", "noise", "melody", "mix"};

// A part with no "shape" is a sine wave.
GenWaveShape ReadShape(SourceTable& part) {
    const toml::node* shape = part.Find("shape");
    if (!shape)
        return GenWaveShape::Sine;
    const std::string name = ToText(*shape);
    if (name == "sine")
        return GenWaveShape::Sine;
    if (name == "square")
        return GenWaveShape::Square;
    if (name == "triangle")
        return GenWaveShape::Triangle;
    if (name == "noise")
        return GenWaveShape::Noise;
    throw SourceError(shape->source(),
                      "\"" + name + "\" is no wave shape: sine, square, triangle or noise");
}

// A required number above 0 and up to `most`; the message prints `most` truncated to a whole
// number.
float Positive(SourceTable& part, const char* key, double most) {
    const toml::node& value = part.Need(key);
    const double number = ToNumber(value);
    if (number <= 0 || number > most)
        throw SourceError(value.source(), std::string(key) + " lies above 0 and up to " +
                                              std::to_string(int(most)));
    return float(number);
}

// A number from 0 up to `most`; the fallback when the part lacks it.
float Measure(SourceTable& part, const char* key, double most, double fallback) {
    const toml::node* value = part.Find(key);
    const double number = value ? ToNumber(*value) : fallback;
    if (number < 0 || number > most)
        throw SourceError(value->source(),
                          std::string(key) + " lies from 0 to " + std::to_string(int(most)));
    return float(number);
}

GenVoice ReadVoice(SourceTable& part) {
    GenVoice voice;
    // Volume runs 0 to 1 and defaults to 0.5; decay runs 0 to 600 and defaults to 0.
    voice.volume = Measure(part, "volume", 1, 0.5);
    voice.shape = ReadShape(part);
    voice.decay = Measure(part, "decay", 600, 0);
    return voice;
}

GenNoiseShape ReadNoiseShape(SourceTable& part) {
    GenNoiseShape shape;
    // Noise is unsteady unless flagged; lowpass and swell default to 0, and swell_depth defaults
    // to 0.5.
    shape.steady = part.Flag("steady", false);
    shape.lowpass = Measure(part, "lowpass", 20000, 0);
    shape.swell = Measure(part, "swell", 600, 0);
    shape.swellDepth = Measure(part, "swell_depth", 1, 0.5);
    return shape;
}

// The key of a note name, or -1 when the token is none.
int NoteKey(const std::string& token) {
    // Indexed by the letter minus 'A', each entry is that letter's semitones above C.
    static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A to G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G')
        return -1;
    size_t at = 1;
    int key = kSemitones[token[0] - 'A'];
    // One '#' or 'b' after the letter raises or lowers the key by a semitone and moves the octave
    // digits one place on.
    if (token[at] == '#' || token[at] == 'b')
        key += token[at++] == '#' ? 1 : -1;
    char* end = nullptr;
    const long octave = std::strtol(token.c_str() + at, &end, 10);
    // at == size refuses a token with no octave, such as "C#"; *end refuses trailing text; octaves
    // run from -1 to 9.
    if (at == token.size() || *end || octave < -1 || octave > 9)
        return -1;
    // Octave -1 starts at key 0, so A4 is 9 + 5 * 12 = 69 and C#5 is 1 + 6 * 12 = 73.
    return key + int(octave + 1) * 12;
}

void AddNotes(const toml::node& notes, const toml::table* phrases, std::vector<GenNote>& out,
              int depth) {
    // Phrases that name each other are cut off once depth reaches 17.
    if (depth > 16)
        throw SourceError(notes.source(), "phrases name each other without end");
    std::istringstream tokens(ToText(notes));
    std::string token;
    while (tokens >> token) {
        // Text after the first colon is the length in beats, so "E4:0.5" is E4 for half a beat.
        const size_t colon = token.find(':');
        const std::string body = token.substr(0, colon);
        float beats = 1;
        if (colon != std::string::npos) {
            char* end = nullptr;
            beats = std::strtof(token.c_str() + colon + 1, &end);
            // !(beats > 0) also refuses NaN, and *end refuses trailing text such as "2x".
            if (*end || !(beats > 0))
                throw SourceError(notes.source(), "\"" + token +
                                                      "\": the beats after \":\" are "
                                                      "a number above 0");
        }
        // Phrase names are tried before notes, so a phrase called like a note takes its place.
        if (const toml::node* phrase = phrases ? phrases->get(body) : nullptr) {
            if (colon != std::string::npos)
                throw SourceError(notes.source(), "\"" + token + "\": a phrase takes no beats");
            AddNotes(*phrase, phrases, out, depth + 1);
            continue;
        }
        char* end = nullptr;
        const float hertz = std::strtof(body.c_str(), &end);
        // A rest is a note of frequency 0; after it come note names, then plain numbers of Hz.
        if (body == "rest")
            out.push_back({0, beats});
        else if (const int key = NoteKey(body); key >= 0)
            out.push_back({GenKeyFrequency(key), beats});
        else if (!body.empty() && !*end && hertz > 0)
            out.push_back({hertz, beats});
        else
            throw SourceError(notes.source(), "\"" + body +
                                                  "\" is no note, frequency, rest or "
                                                  "phrase");
    }
}

GenSound ReadPart(SourceTable& table, uint32_t rate, const toml::table* phrases) {
    std::vector<const char*> kinds;
    for (const char* kind : kParts)
        if (table.Has(kind))
            kinds.push_back(kind);
    // Counting the kinds present refuses both none and several with one message.
    if (kinds.size() != 1)
        throw SourceError(table.Where(), "a sound is one of tone, noise, melody or mix");
    const std::string kind = kinds[0];
    const toml::node& body = table.Need(kind);
    GenSound sound;
    if (kind == "mix") {
        const toml::array& parts = ToArray(body);
        if (parts.empty())
            throw SourceError(body.source(), "a mix has one sound or more");
        for (size_t i = 0; i < parts.size(); ++i) {
            SourceTable part(*parts.get(i));
            const GenSound next = ReadPart(part, rate, phrases);
            // The first part seeds the sound and each later part is mixed into the running result,
            // so three parts give GenMix(GenMix(a, b), c).
            sound = i == 0 ? next : GenMix(sound, next);
        }
    } else {
        SourceTable part(body);
        // A tone runs up to 20000 Hz and 600 seconds; noise takes a seed defaulting to 1; a
        // melody's beat is above 0 and up to 60.
        if (kind == "tone")
            sound = GenTone(rate, Positive(part, "frequency", 20000),
                            Positive(part, "seconds", 600), ReadVoice(part));
        else if (kind == "noise")
            sound = GenNoise(rate, Positive(part, "seconds", 600), Measure(part, "volume", 1, 0.5),
                             uint32_t(part.Integer("seed", 1)), ReadNoiseShape(part));
        else
            sound = GenMelody(rate, ReadNotes(part.Need("notes"), phrases),
                              Positive(part, "beat", 60), ReadVoice(part));
        part.Finish();
    }
    table.Finish();
    return sound;
}

} // namespace

std::vector<GenNote> ReadNotes(const toml::node& notes, const toml::table* phrases) {
    std::vector<GenNote> out;
    AddNotes(notes, phrases, out, 0);
    return out;
}

GenSound ReadSound(const toml::node& description, SoundClass soundClass) {
    SourceTable table(description);
    EffectLevel level = EffectLevel::Normal;
    if (const toml::node* value = table.Find("level")) {
        const std::string name = ToText(*value);
        // The level belongs to effects only; a level on any other class is refused even when it
        // reads "normal".
        if (soundClass != SoundClass::Effect)
            throw SourceError(value->source(), std::string("only an effect has a level; ") +
                                                   SoundClassName(soundClass) +
                                                   " is mastered to its class's level");
        if (name == "loud")
            level = EffectLevel::Loud;
        else if (name == "soft")
            level = EffectLevel::Soft;
        else if (name != "normal")
            throw SourceError(value->source(),
                              "\"" + name + "\" is no level: loud, normal or soft");
    }
    // Without "rate" a sound uses 22050 samples a second.
    uint32_t rate = 22050;
    if (const toml::node* value = table.Find("rate")) {
        const int64_t hertz = ToInteger(*value);
        if (hertz < 8000 || hertz > 96000)
            throw SourceError(value->source(), "a rate lies from 8000 to 96000 samples a second");
        rate = uint32_t(hertz);
    }
    const toml::node* phrases = table.Find("phrase");
    // The phrase table is read from the same table as the sound's kind, and the part read there is
    // then mastered to its class's target.
    return GenMaster(ReadPart(table, rate, phrases ? &ToTable(*phrases) : nullptr),
                     SoundTargetOf(soundClass, level));
}
