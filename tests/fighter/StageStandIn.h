// A stand-in for the stage in the fighters' tests: each fight frame, before the fighters step,
// it runs the guard upkeep and the judges in the stage's order and exchanges the fighters'
// states.
#pragma once

#include "fighter/CFighter.h"
#include "fighter/HitJudges.h"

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
