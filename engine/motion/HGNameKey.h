// A name with its 32-bit hash. Frame names are matched by the hash alone: keys with equal
// hashes are the same key, and maps of keys are ordered by the hash as a signed number.
#pragma once

#include "platform/classlib/CString.h"

#include <cstdint>

class HGNameKey {
public:
    HGNameKey() : m_nHash(0) {}
    explicit HGNameKey(const CString& name) { SetName(name); }
    HGNameKey(const HGNameKey&) = default;
    HGNameKey& operator=(const HGNameKey&) = default;
    virtual ~HGNameKey() = default;

    // Stores the name and its hash.
    void SetName(const CString& name);
    const CString& GetName() const { return m_strName; }
    int32_t GetHash() const { return m_nHash; }

    // h = h * 37 + c over the name's bytes, each taken as a signed byte, wrapping at 32 bits;
    // then the absolute value, which leaves -2^31 as it is.
    static int32_t Hash(const CString& name);

    bool operator<(const HGNameKey& other) const { return m_nHash < other.m_nHash; }
    bool operator==(const HGNameKey& other) const { return m_nHash == other.m_nHash; }

private:
    CString m_strName;
    int32_t m_nHash;
};
