// Recorded device states of one kind: a value for each state, in ascending order of the state.
// A flat list rather than a tree: drawables forget their render states and record a handful
// again at every submission, and a list keeps its memory, in one block, from one frame to the
// next.
#pragma once

#include "platform/d3d9/D3D9.h"

#include <algorithm>
#include <utility>
#include <vector>

template <class State>
class HGStateList {
public:
    using Entry = std::pair<State, DWORD>;

    // The value recorded for the state, recorded as 0 first when there is none.
    DWORD& operator[](State state) {
        auto at = std::lower_bound(m_entries.begin(), m_entries.end(), state,
                                   [](const Entry& entry, State key) { return entry.first < key; });
        if (at == m_entries.end() || at->first != state)
            at = m_entries.emplace(at, state, 0);
        return at->second;
    }
    void clear() { m_entries.clear(); }
    typename std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};
