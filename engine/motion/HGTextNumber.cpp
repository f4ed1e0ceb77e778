/*
 * Parses numbers from text: integers through strtoll clamped to 32 bits, floats through atof, and
 * vectors word by word.
 */
#include "engine/motion/HGTextNumber.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>

int32_t TextToInt(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    // For example "3000000000" parses as 3000000000 and clamps to 2147483647.
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

float TextToFloat(const char* text) {
    return static_cast<float>(std::atof(text));
}

D3DXVECTOR3 TextToVector3(const CString& text) {
    std::istringstream words(text);
    float values[3] = {0, 0, 0};
    std::string word;
    for (float& value : values) {
        if (!(words >> word))
            break;
        // A word that is not a number reads as 0 and still takes its slot.
        value = TextToFloat(word.c_str());
    }
    return {values[0], values[1], values[2]};
}
