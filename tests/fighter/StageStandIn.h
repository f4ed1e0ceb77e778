// A stand-in for the stage in the fighters' tests: each fight frame, before the fighters step,
// it runs the guard upkeep and the judges in the stage's order and exchanges the fighters'
// states. Also, what hangs under a fighter in the event tree.
#pragma once

#include "fighter/CFighter.h"
#include "fighter/HitJudges.h"

#include <vector>

class StageStandIn : public HGEventObject {
public:
    StageStandIn(CFighter& first, CFighter& second) : m_First(first), m_Second(second) {
        Root.Subscribe(this, EVT_UPDATE, 0);
        Subscribe(&first, EVT_UPDATE, 0);
        Subscribe(&second, EVT_UPDATE, 0);
        Exchange();
    }

    uint32_t HandleEvent(uint32_t id, uint32_t) override {
        if (id != EVT_UPDATE)
            return 1;
        m_First.UpdateGuard();
        m_Second.UpdateGuard();
        JudgeAlert();
        m_First.ExecuteRequest("EX_GUARDEND");
        m_Second.ExecuteRequest("EX_GUARDEND");
        JudgeHits();
        Exchange();
        return 1;
    }

private:
    void Exchange() {
        const CFighterState first = m_First.GetState();
        m_First.SetOpponentState(m_Second.GetState());
        m_Second.SetOpponentState(first);
    }

    CFighter& m_First;
    CFighter& m_Second;
};

// The objects of that class updated under the fighter.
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

template <class Effect>
size_t CountEffects(CFighter& fighter) {
    return Below<Effect>(fighter).size();
}
