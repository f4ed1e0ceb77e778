// Wave files made by the tests.
#pragma once

#include "platform/win32/WaveFormat.h"
#include "tests/platform/win32/RiffBuilder.h"

#include <initializer_list>

// A "fmt " chunk's data: the 16 PCM bytes, then (when given) the extra size and bytes.
inline Bytes FormatData(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                        std::optional<Bytes> extra = std::nullopt) {
    const uint16_t align = uint16_t(channels * bits / 8);
    Bytes data = Concat(
        {Le16(tag), Le16(channels), Le32(rate), Le32(rate * align), Le16(align), Le16(bits)});
    if (extra)
        data = Concat({data, Le16(uint16_t(extra->size())), *extra});
    return data;
}

// A "fmt " chunk's data with the extensible header: the subformat, the valid bits.
inline Bytes ExtensibleFormat(const GUID& subFormat, uint16_t channels, uint32_t rate,
                              uint16_t bits, uint16_t validBits) {
    Bytes guid = Concat({Le32(subFormat.Data1), Le16(subFormat.Data2), Le16(subFormat.Data3)});
    guid.insert(guid.end(), subFormat.Data4, subFormat.Data4 + 8);
    return FormatData(WAVE_FORMAT_EXTENSIBLE, channels, rate, bits,
                      Concat({Le16(validBits), Le32(channels == 1 ? 0x4 : 0x3), guid}));
}

inline Bytes Wave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data) {
    return Riff("WAVE",
                Concat({Chunk("fmt ", FormatData(1, channels, rate, bits)), Chunk("data", data)}));
}

inline Bytes Samples16(std::initializer_list<int16_t> samples) {
    Bytes bytes;
    for (int16_t sample : samples)
        bytes = Concat({bytes, Le16(uint16_t(sample))});
    return bytes;
}
