// The set of serial numbers of objects that are still alive. Dispatch loops keep
// (pointer, serial) pairs and call an object only while its serial is in the set, so an
// object destroyed during a running dispatch is never called. Serials are never reused.
#pragma once

#include <cstdint>
#include <unordered_set>

class HGLiveSet {
public:
    void Insert(uint64_t serial) { m_serials.insert(serial); }
    void Erase(uint64_t serial) { m_serials.erase(serial); }
    bool Contains(uint64_t serial) const { return m_serials.count(serial) != 0; }

private:
    std::unordered_set<uint64_t> m_serials;
};
