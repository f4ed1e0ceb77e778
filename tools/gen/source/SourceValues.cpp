/*
 * Reads the shared value forms out of description nodes and turns them into pixels, D3DX vectors,
 * quaternions and matrices, and builds game file paths. ToPixel checks both colour forms, and
 * ToColourValue leans on it to reject bad colours before decoding its own way. PlaceMatrix joins
 * ToScale, ToTurn and ToVector into one placement. Every bad value ends in a SourceError at the
 * node's source position.
 */
#include "tools/gen/source/SourceValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Clamps to 0..1 before scaling, so out-of-range numbers saturate rather than wrap; 0.5 gives
// 127.5, which lround rounds up to 128.
uint8_t Byte(float value) {
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

} // namespace

uint32_t ToPixel(const toml::node& value) {
    if (value.is_array()) {
        const std::vector<float> c = ToNumbers(value, 3, 4);
        const float alpha = c.size() == 4 ? c[3] : 1.0f;
        // Packs as 0xAARRGGBB: [1, 0.5, 0] with no alpha gives 0xFFFF8000.
        return uint32_t(Byte(alpha)) << 24 | uint32_t(Byte(c[0])) << 16 |
               uint32_t(Byte(c[1])) << 8 | Byte(c[2]);
    }
    const std::string text = ToText(value);
    // At least one hex digit after "#". The length test below then keeps only six or eight digits,
    // so "#FFF" is refused.
    const bool hex =
        text.size() > 1 && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!hex || (text.size() != 7 && text.size() != 9))
        throw SourceError(value.source(), "\"" + text +
                                              "\" is no colour: write \"#RRGGBB\", \"#AARRGGBB\" "
                                              "or a list of numbers 0 to 1");
    const uint32_t bits = uint32_t(std::stoul(text.substr(1), nullptr, 16));
    // Six digits carry no alpha, so full opacity is OR-ed in: "#102030" gives 0xFF102030.
    return text.size() == 7 ? 0xFF000000u | bits : bits;
}

D3DCOLORVALUE ToColourValue(const toml::node& value) {
    // Called first so that a bad colour throws, whichever branch is taken below.
    const uint32_t pixel = ToPixel(value);
    if (value.is_array()) {
        const std::vector<float> c = ToNumbers(value, 3, 4);
        // Lists keep their exact numbers rather than the 8-bit values the pixel rounded them to.
        return {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
    }
    const auto channel = [pixel](int shift) { return float((pixel >> shift) & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

D3DXVECTOR3 ToVector(const toml::node& value) {
    const std::vector<float> v = ToNumbers(value, 2, 3);
    return {v[0], v[1], v.size() == 3 ? v[2] : 0.0f};
}

GenCell ToRect(const toml::node& value) {
    const std::vector<float> r = ToNumbers(value, 4, 4);
    // Fractional sides are refused rather than truncated: 2.5 throws, while -3 is accepted.
    for (float side : r)
        if (side != std::floor(side))
            throw SourceError(value.source(), "a rectangle's sides are whole texels");
    return {int32_t(r[0]), int32_t(r[1]), int32_t(r[2]), int32_t(r[3])};
}

D3DXQUATERNION ToTurn(const toml::node& value) {
    const std::vector<float> a = ToNumbers(value, 3, 3);
    D3DXQUATERNION q;
    // D3DX takes yaw about y, pitch about x and roll about z, so the list's y angle goes first and
    // its x angle second.
    return *D3DXQuaternionRotationYawPitchRoll(&q, float(Radians(a[1])), float(Radians(a[0])),
                                               float(Radians(a[2])));
}

D3DXVECTOR3 ToScale(const toml::node& value) {
    if (!value.is_array()) {
        const float uniform = float(ToNumber(value));
        return {uniform, uniform, uniform};
    }
    const std::vector<float> v = ToNumbers(value, 1, 3);
    const float x = v[0];
    // Missing axes repeat x: [2, 3] gives (2, 3, 2).
    return {x, v.size() > 1 ? v[1] : x, v.size() > 2 ? v[2] : x};
}

D3DXMATRIX PlaceMatrix(SourceTable& table, const char* move, const char* turn, const char* scale) {
    D3DXMATRIX result, part;
    // Each key left out of the table leaves its factor as identity.
    D3DXMatrixIdentity(&result);
    if (const toml::node* s = table.Find(scale)) {
        const D3DXVECTOR3 v = ToScale(*s);
        // D3DX multiplies row vectors, so scaling, then rotation, then translation in this product
        // applies them to a point in that order.
        D3DXMatrixMultiply(&result, &result, D3DXMatrixScaling(&part, v.x, v.y, v.z));
    }
    if (const toml::node* t = table.Find(turn)) {
        const D3DXQUATERNION q = ToTurn(*t);
        D3DXMatrixMultiply(&result, &result, D3DXMatrixRotationQuaternion(&part, &q));
    }
    if (const toml::node* m = table.Find(move)) {
        const D3DXVECTOR3 v = ToVector(*m);
        D3DXMatrixMultiply(&result, &result, D3DXMatrixTranslation(&part, v.x, v.y, v.z));
    }
    return result;
}

std::string GamePath(const std::string& folder, const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '/', '\\');
    std::string lower = path;
    // Only the prefix test ignores case; the returned path keeps the name's own case, so
    // "Dat/x.png" gives "Dat\x.png".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.rfind("dat\\", 0) == 0 || lower.rfind("wav\\", 0) == 0)
        return path;
    // A leading backslash marks a path already rooted at the game folder, so it is only stripped:
    // "/a.png" gives "a.png".
    if (!path.empty() && path[0] == '\\')
        return path.substr(1);
    // With folder "dat\Title", "logo.png" gives "dat\Title\logo.png".
    return folder.empty() ? path : folder + "\\" + path;
}

std::string FormatNumber(double value) {
    char text[32];
    // Negative zero is swapped for plain zero so that it never prints as "-0".
    std::snprintf(text, sizeof(text), "%.7g", value == 0 ? 0.0 : value);
    return text;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}
