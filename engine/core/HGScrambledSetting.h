// Counters a player should not simply edit (the difficulty, each fighter's unlocked
// pictures) are kept in settings.ini as scrambled values of 20 upper-case hexadecimal
// digits: the value's even bits hidden among random bits in one word and its odd bits in
// another, both masked with bytes of the section and key names taken from a random
// offset, then the offset and a checksum of the first 18 characters.
#pragma once

#include <cstdint>

// The settings file: settings.ini in the current directory.
const char* GetSettingsPath();

// Writes `value` scrambled as the key's value. Draws 33 numbers from HGRand. Returns 1, or 0
// when the file could not be written (a read-only folder, a full disk: the reason goes to
// standard error), so that the caller can say what was not kept.
int WriteScrambledSetting(const char* section, const char* key, uint32_t value, const char* path);

// The key's value, or `defaultValue` when the key is missing, its text is not 20
// characters long, its checksum does not match, or the value lies outside [min, max]
// (unsigned; min 0 means no lower bound, min = max = 0 no bounds at all).
uint32_t ReadScrambledSetting(const char* section, const char* key, uint32_t defaultValue,
                              uint32_t min, uint32_t max, const char* path);
