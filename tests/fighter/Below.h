// What hangs under a fighter in the event tree: its effects and special moves.
#pragma once

#include "fighter/CFighter.h"

#include <vector>

// The objects of that class updated under the fighter, in the order they came.
template <class Object>
std::vector<Object*> Below(CFighter& fighter) {
    std::vector<Object*> found;
    const auto below = fighter.GetSubscribers().find(EVT_UPDATE);
    if (below != fighter.GetSubscribers().end())
        for (HGEventObject* object : below->second)
            if (auto* match = dynamic_cast<Object*>(object))
                found.push_back(match);
    return found;
}
