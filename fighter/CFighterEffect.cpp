#include "fighter/CFighterEffect.h"

#include "fighter/CFighter.h"

CFighterEffect::CFighterEffect(CFighter* fighter) : m_pFighter(fighter) {
    fighter->Subscribe(this, EVT_UPDATE, 1);
    fighter->Subscribe(this, EVT_DRAW, 0);
    fighter->AddListener(this);
}

uint32_t CFighterEffect::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    HGMessageListener::OnMessage(message, arg, sender);
    // Only the fighter's own word counts: a model's attachment bearing the name must not end
    // the effect in the middle of its step.
    if (*message == "DestroyFighter" && sender == static_cast<HGMessageSender*>(m_pFighter)) {
        delete this;
        return 0;
    }
    return 1;
}

HGResourceMgr* CFighterEffect::GetResources() const {
    return m_pFighter->GetParent();
}
