// What the stage does for two fighters each fight frame before they step: the guard upkeep,
// the alert judge, the end of guards nothing threatens, the hit judge and the exchange of the
// fighters' states. Run steps whole frames through the event tree and keeps each fighter's
// statuses in the order they came.
#pragma once

#include "fighter/CFighter.h"
#include "fighter/HitJudges.h"

#include <functional>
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

    // Runs the frames; before each, the controllers' requests of that frame (counted from 1),
    // after each, whatever the test looks at.
    void Run(int frames, const std::function<void(int frame)>& controllers,
             const std::function<void()>& after = nullptr) {
        for (int frame = 1; frame <= frames; ++frame) {
            controllers(frame);
            HGEventObject::PumpEvents();
            for (int side = 0; side < 2; ++side) {
                const CString& status = (side == 0 ? m_First : m_Second).GetState().m_Status;
                if (m_statuses[side].empty() || m_statuses[side].back() != status)
                    m_statuses[side].push_back(status);
            }
            if (after)
                after();
        }
    }

    // The first (0) or second (1) fighter's statuses since the last Forget.
    const std::vector<CString>& Statuses(int side) const { return m_statuses[side]; }
    void Forget() {
        m_statuses[0].clear();
        m_statuses[1].clear();
    }

private:
    void Exchange() {
        const CFighterState first = m_First.GetState();
        m_First.SetOpponentState(m_Second.GetState());
        m_Second.SetOpponentState(first);
    }

    CFighter& m_First;
    CFighter& m_Second;
    std::vector<CString> m_statuses[2];
};
