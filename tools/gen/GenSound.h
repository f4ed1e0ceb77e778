// Synthesised sounds: tones, noise bursts and simple melodies, mono 16-bit PCM, and the wave
// file (RIFF "WAVE" with a 16-byte PCM "fmt " chunk and a "data" chunk) that holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GenSound {
    uint32_t rate = 22050; // samples per second
    std::vector<int16_t> samples;
};

enum class GenWaveShape { Sine, Square, Triangle };

// A note of a melody: its pitch in Hz (0 for a rest) and its length in beats.
struct GenNote {
    float frequency;
    float beats;
};

// The frequency of a key on the equal-tempered scale; 69 is the A of 440 Hz.
float GenKeyFrequency(int key);

// A steady tone at volume (0 to 1 of full scale), faded in and out over 5 ms so it does not
// click.
GenSound GenTone(uint32_t rate, float frequency, float seconds, float volume, GenWaveShape shape);
// White noise that dies away exponentially (to 1/1000 by its end), from a fixed seed so the
// same arguments give the same sound.
GenSound GenNoiseBurst(uint32_t rate, float seconds, float volume, uint32_t seed);
// The notes one after another, each a tone of its length.
GenSound GenMelody(uint32_t rate, const std::vector<GenNote>& notes, float beatSeconds,
                   float volume, GenWaveShape shape);

// The two sounds played together, sample by sample summed and clipped to full scale, as long
// as the longer one; b is taken at a's rate.
GenSound GenMix(const GenSound& a, const GenSound& b);

std::string EncodeWave(const GenSound& sound);
