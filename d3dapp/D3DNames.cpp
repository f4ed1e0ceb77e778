/*
 * Turns Direct3D values into display names by a linear search through small constant tables of
 * value–name pairs, with a fallback text when a value is absent. Multisample names are indexed
 * directly, because their values run from 0 to 16 without gaps. Every returned pointer refers to a
 * string literal, so it stays valid for the whole run and must not be freed.
 */
#include "d3dapp/D3DNames.h"

#include <iterator>

namespace {

// One table row: a value and the literal that names it.
template <typename Value>
struct Named {
    Value value;
    const char* name;
};

// Scans in table order and returns the first match, so for a duplicated value the earlier row
// wins. `unknown` is returned unchanged when nothing matches, and it may be nullptr.
template <typename Value, size_t N>
const char* Lookup(const Named<Value> (&table)[N], Value value, const char* unknown) {
    for (const auto& entry : table) {
        if (entry.value == value)
            return entry.name;
    }
    return unknown;
}

// Pastes the suffix onto D3DFMT_ for the value and turns it into a string for the name, so
// HG_FORMAT(D16) gives {D3DFMT_D16, "D3DFMT_D16"}. Every name therefore starts with the prefix
// that GetFormatName can skip.
#define HG_FORMAT(name)                                                                            \
    { D3DFMT_##name, "D3DFMT_" #name }
constexpr Named<D3DFORMAT> kFormats[] = {
    HG_FORMAT(UNKNOWN),
    HG_FORMAT(R8G8B8),
    HG_FORMAT(A8R8G8B8),
    HG_FORMAT(X8R8G8B8),
    HG_FORMAT(R5G6B5),
    HG_FORMAT(X1R5G5B5),
    HG_FORMAT(A1R5G5B5),
    HG_FORMAT(A4R4G4B4),
    HG_FORMAT(R3G3B2),
    HG_FORMAT(A8),
    HG_FORMAT(A8R3G3B2),
    HG_FORMAT(X4R4G4B4),
    HG_FORMAT(A2B10G10R10),
    HG_FORMAT(A8B8G8R8),
    HG_FORMAT(X8B8G8R8),
    HG_FORMAT(G16R16),
    HG_FORMAT(A2R10G10B10),
    HG_FORMAT(A16B16G16R16),
    HG_FORMAT(A8P8),
    HG_FORMAT(P8),
    HG_FORMAT(L8),
    HG_FORMAT(A8L8),
    HG_FORMAT(A4L4),
    HG_FORMAT(V8U8),
    HG_FORMAT(L6V5U5),
    HG_FORMAT(X8L8V8U8),
    HG_FORMAT(Q8W8V8U8),
    HG_FORMAT(V16U16),
    HG_FORMAT(A2W10V10U10),
    HG_FORMAT(UYVY),
    HG_FORMAT(YUY2),
    HG_FORMAT(DXT1),
    HG_FORMAT(DXT2),
    HG_FORMAT(DXT3),
    HG_FORMAT(DXT4),
    HG_FORMAT(DXT5),
    HG_FORMAT(D16_LOCKABLE),
    HG_FORMAT(D32),
    HG_FORMAT(D15S1),
    HG_FORMAT(D24S8),
    HG_FORMAT(D24X8),
    HG_FORMAT(D24X4S4),
    HG_FORMAT(D16),
    HG_FORMAT(L16),
    HG_FORMAT(VERTEXDATA),
    HG_FORMAT(INDEX16),
    HG_FORMAT(INDEX32),
    HG_FORMAT(Q16W16V16U16),
    HG_FORMAT(MULTI2_ARGB8),
    HG_FORMAT(R16F),
    HG_FORMAT(G16R16F),
    HG_FORMAT(A16B16G16R16F),
    HG_FORMAT(R32F),
    HG_FORMAT(G32R32F),
    HG_FORMAT(A32B32G32R32F),
};
#undef HG_FORMAT

// Kept as plain UINTs because Lookup deduces one type from both the table and the value, and
// GetDevTypeName takes a UINT.
constexpr Named<UINT> kDevTypes[] = {
    {1, "D3DDEVTYPE_HAL"},
    {2, "D3DDEVTYPE_REF"},
    {3, "D3DDEVTYPE_SW"},
};

// Indexed by the value itself: entry 0 is NONE, entry 1 is NONMASKABLE, and entry n for n from 2
// to 16 is n samples. The order must stay as it is.
constexpr const char* kMultisampleNames[] = {
    "D3DMULTISAMPLE_NONE",       "D3DMULTISAMPLE_NONMASKABLE", "D3DMULTISAMPLE_2_SAMPLES",
    "D3DMULTISAMPLE_3_SAMPLES",  "D3DMULTISAMPLE_4_SAMPLES",   "D3DMULTISAMPLE_5_SAMPLES",
    "D3DMULTISAMPLE_6_SAMPLES",  "D3DMULTISAMPLE_7_SAMPLES",   "D3DMULTISAMPLE_8_SAMPLES",
    "D3DMULTISAMPLE_9_SAMPLES",  "D3DMULTISAMPLE_10_SAMPLES",  "D3DMULTISAMPLE_11_SAMPLES",
    "D3DMULTISAMPLE_12_SAMPLES", "D3DMULTISAMPLE_13_SAMPLES",  "D3DMULTISAMPLE_14_SAMPLES",
    "D3DMULTISAMPLE_15_SAMPLES", "D3DMULTISAMPLE_16_SAMPLES",
};

constexpr Named<int> kVertexProcessing[] = {
    {0, "SOFTWARE_VP"},
    {1, "MIXED_VP"},
    {2, "HARDWARE_VP"},
    {3, "PURE_HARDWARE_VP"},
};

constexpr Named<UINT> kPresentIntervals[] = {
    {0x80000000u, "D3DPRESENT_INTERVAL_IMMEDIATE"},
    {0, "D3DPRESENT_INTERVAL_DEFAULT"},
    {1, "D3DPRESENT_INTERVAL_ONE"},
    {2, "D3DPRESENT_INTERVAL_TWO"},
    {4, "D3DPRESENT_INTERVAL_THREE"},
    {8, "D3DPRESENT_INTERVAL_FOUR"},
};

// 7, the length of "D3DFMT_" without its terminating zero.
constexpr size_t kFormatPrefixLength = sizeof("D3DFMT_") - 1;

} // namespace

const char* GetFormatName(D3DFORMAT format, bool withPrefix) {
    // A nullptr fallback tells a missing format apart from a found name, so the prefix is skipped
    // only on a real name.
    const char* name = Lookup(kFormats, format, nullptr);
    if (!name)
        return "Unknown format";
    // Skipping 7 characters of "D3DFMT_X8R8G8B8" leaves "X8R8G8B8".
    return withPrefix ? name : name + kFormatPrefixLength;
}

const char* GetDevTypeName(UINT deviceType) {
    return Lookup(kDevTypes, deviceType, "Unknown devType");
}

const char* GetMultisampleName(UINT multisampleType) {
    // Indexes 0 to 16 are valid; 17 and above get the fallback text.
    if (multisampleType < std::size(kMultisampleNames))
        return kMultisampleNames[multisampleType];
    return "Unknown Multisample Type";
}

const char* GetVertexProcessingName(int vertexProcessingType) {
    return Lookup(kVertexProcessing, vertexProcessingType, "Unknown VertexProcessingType");
}

const char* GetPresentIntervalName(UINT presentInterval) {
    return Lookup(kPresentIntervals, presentInterval, "Unknown PresentInterval");
}
