/*
 * WriteScrambledSetting spreads a value over two words padded with random bits, masks them with
 * bytes of the section and key names, and writes 20 hex characters that end in the offset and a
 * checksum. ReadScrambledSetting undoes each step and returns the default at the first check that
 * fails. Both go through the Win32 private-profile calls.
 */
#include "engine/core/HGScrambledSetting.h"

#include "engine/core/HGRandom.h"
#include "platform/win32/PrivateProfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t kTextLength = 20;
constexpr uint32_t kEvenBits = 0x55555555u;
constexpr uint32_t kOddBits = 0xAAAAAAAAu;

// Four bytes of `name` from `offset` on (wrapping), the first in the lowest byte. Each
// byte is sign-extended before it is shifted and combined. An empty name gives no mask.
uint32_t NameMask(const char* name, uint32_t offset) {
    const size_t length = name ? std::strlen(name) : 0;
    uint32_t mask = 0;
    for (uint32_t j = 0; j < 4 && length > 0; ++j) {
        const auto byte = static_cast<int8_t>(name[(offset + j) % length]);
        mask |= static_cast<uint32_t>(static_cast<int32_t>(byte)) << (8 * j);
    }
    return mask;
}

uint32_t Checksum(const char* text, size_t count) {
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += static_cast<unsigned char>(text[i]);
    return sum % 256;
}

// Characters [first, first + count) of `text` read as one hexadecimal number the way "%X"
// reads it; a part that does not read gives 0.
uint32_t HexPart(const char* text, size_t first, size_t count) {
    const std::string part(text + first, count);
    return static_cast<uint32_t>(std::strtoul(part.c_str(), nullptr, 16));
}

} // namespace

const char* GetSettingsPath() {
    return "settings.ini";
}

int WriteScrambledSetting(const char* section, const char* key, uint32_t value, const char* path) {
    uint32_t a = value & kEvenBits;
    uint32_t b = value & kOddBits;
    // Each pass fills one gap in each word: a gets a random odd bit beside the value's even bits,
    // and b gets a random even bit beside its odd bits, so both words look fully random.
    for (int i = 0; i < 32; i += 2) {
        a |= static_cast<uint32_t>(HGRand() & 1) << (i + 1);
        b |= static_cast<uint32_t>(HGRand() & 1) << i;
    }
    // The offset is 0..254, which always fits the two hex digits kept for it.
    const uint32_t offset = static_cast<uint32_t>(HGRand() % 255);
    a ^= NameMask(section, offset);
    b ^= NameMask(key, offset + 4);

    char text[kTextLength + 1];
    std::snprintf(text, sizeof text, "%08X%08X%02X", a, b, offset);
    // The first write leaves 18 characters. The checksum is below 256, so it fills exactly the
    // last two, giving the 20 characters the reader requires.
    std::snprintf(text + 18, sizeof text - 18, "%02X", Checksum(text, 18));
    return WritePrivateProfileStringA(section, key, text, path) ? 1 : 0;
}

uint32_t ReadScrambledSetting(const char* section, const char* key, uint32_t defaultValue,
                              uint32_t min, uint32_t max, const char* path) {
    char fallback[16];
    // An int printed in decimal has at most 11 characters, so a missing key never passes the
    // 20-character test below.
    std::snprintf(fallback, sizeof fallback, "%d", static_cast<int>(defaultValue));
    char text[512];
    GetPrivateProfileStringA(section, key, fallback, text, sizeof text, path);
    if (std::strlen(text) != kTextLength)
        return defaultValue;

    const uint32_t maskedA = HexPart(text, 0, 8);
    const uint32_t maskedB = HexPart(text, 8, 8);
    const uint32_t offset = HexPart(text, 16, 2);
    if (HexPart(text, 18, 2) != Checksum(text, 18))
        return defaultValue;

    const uint32_t a = maskedA ^ NameMask(section, offset);
    const uint32_t b = maskedB ^ NameMask(key, offset + 4);
    // Only the bits written from the value are kept, and the random padding drops out. Example:
    // value 6 kept its bit 2 in a and its bit 1 in b.
    const uint32_t value = (a & kEvenBits) | (b & kOddBits);
    if (min != 0 && value < min)
        return defaultValue;
    // With min 0 and max 5 only the upper bound applies, so a stored 7 gives the default.
    if ((min != 0 || max != 0) && value > max)
        return defaultValue;
    return value;
}
