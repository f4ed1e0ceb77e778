// Synthesised sounds: tones, noise and simple melodies, mono 16-bit PCM, and the wave file
// (RIFF "WAVE" with a 16-byte PCM "fmt " chunk and a "data" chunk) that holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GenSound {
    uint32_t rate = 22050; // samples per second
    std::vector<int16_t> samples;
};

// Noise: white noise through a low-pass filter whose corner is the tone's frequency (a low
// note rumbles, a high one hisses).
enum class GenWaveShape { Sine, Square, Triangle, Noise };

// How a tone sounds.
struct GenVoice {
    GenWaveShape shape = GenWaveShape::Sine;
    float volume = 0.5f; // 0 to 1 of full scale
    // Seconds for the tone to die away to a thousandth of its volume (a plucked or struck
    // sound); 0 holds it steady.
    float decay = 0;
    uint32_t seed = 1; // of the noise shape
};

// A note of a melody: its pitch in Hz (0 for a rest) and its length in beats.
struct GenNote {
    float frequency;
    float beats;
};

// How a stretch of noise sounds beyond its volume.
struct GenNoiseShape {
    // False: it dies away exponentially, to a thousandth by its end (a burst).
    bool steady = false;
    float lowpass = 0; // the filter's corner in Hz; 0 leaves the noise white
    // Seconds of one slow fall and rise of the volume (wind, waves); 0 for none. The volume
    // starts at its lowest and is back there after each swell.
    float swell = 0;
    float swellDepth = 0.5f; // how far the swell takes the volume down: 0 not at all, 1 to silence
};

// The frequency of a key on the equal-tempered scale; 69 is the A of 440 Hz.
float GenKeyFrequency(int key);

// A tone, faded in and out over 5 ms so it does not click.
GenSound GenTone(uint32_t rate, float frequency, float seconds, const GenVoice& voice);
// Noise at volume (the level of white noise of that peak; filtered noise keeps the same
// loudness), faded in and out over 5 ms, from a fixed seed so the same arguments give the same
// sound.
GenSound GenNoise(uint32_t rate, float seconds, float volume, uint32_t seed,
                  const GenNoiseShape& shape = {});
// The notes one after another, each a tone of its length; noise notes each have a seed of
// their own.
GenSound GenMelody(uint32_t rate, const std::vector<GenNote>& notes, float beatSeconds,
                   const GenVoice& voice);

// The two sounds played together, sample by sample summed and clipped to full scale, as long
// as the longer one; b is taken at a's rate.
GenSound GenMix(const GenSound& a, const GenSound& b);

std::string EncodeWave(const GenSound& sound);
