// How loud the data set's sounds are, by class: the levels the generator masters every sound
// to and the ranges the data checker holds them to.
//
// The game plays a stage's music, its ambience and the effects of a fight at once, summed into
// one 16-bit output and clipped there, so every class keeps headroom: the music is mastered to
// one average level with its peaks well below full scale, the ambience to a bed far below the
// music, and each effect to a loudness by its importance with its peaks below the same ceiling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A sound's class follows the game's own file names: a stage's music is "<word>_bgm.wav" and
// its ambience "<word>_amm.wav" (the title's and the select's music follow the same rule);
// every other sound is an effect.
enum class SoundClass { Music, Ambience, Effect };
SoundClass SoundClassOf(const std::string& path);
const char* SoundClassName(SoundClass soundClass);

// How far an effect stands out of the mix: blows and explosions above the sounds of moves,
// those above the ticks of the menus.
enum class EffectLevel { Loud, Normal, Soft };

// Levels in dB of full scale (0 is the largest sample value).
struct SoundLevels {
    double peak = -200;    // the largest sample
    double average = -200; // over the whole sound (root mean square)
    double loudest = -200; // over its loudest 50 ms
};

// The levels of interleaved 16-bit samples; a silent or empty sound measures -200 throughout.
SoundLevels MeasureSound(const int16_t* samples, size_t count, uint32_t rate, uint32_t channels);

// What the generator aims at for a class (and, for effects, a level): the level it sets
// (`average` for music and ambience, `loudest` for effects) and the ceiling its peaks are
// limited to.
struct SoundTarget {
    bool byAverage = true; // false: by the loudest 50 ms
    double level = 0;
    double ceiling = 0;
};
SoundTarget SoundTargetOf(SoundClass soundClass, EffectLevel level = EffectLevel::Normal);

// Why the levels lie outside the class's range, naming the measure and the range; empty when
// they lie within it.
std::string SoundLevelProblem(SoundClass soundClass, const SoundLevels& levels);
