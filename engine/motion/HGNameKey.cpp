/*
 * Hashes names for keys; SetName recomputes the hash whenever the name changes.
 */
#include "engine/motion/HGNameKey.h"

void HGNameKey::SetName(const CString& name) {
    m_strName = name;
    m_nHash = Hash(name);
}

int32_t HGNameKey::Hash(const CString& name) {
    uint32_t h = 0;
    // Bytes above 127 count as negative; for example "ab" gives 97*37+98 = 3687.
    for (char c : name)
        h = h * 37u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    // Negating in unsigned arithmetic: 0x80000000 stays 0x80000000.
    if (h & 0x80000000u)
        h = 0u - h;
    return static_cast<int32_t>(h);
}
