// The base of the short-lived effects a fighter spawns: sparks of hits and guards, explosions,
// the mark on a photographed fighter. An effect is made with new by whoever spawns it and kept
// nowhere: it hangs under its fighter in the event tree, so that it updates and draws with the
// fighter (and stands still while the fighter's updates are held back), listens to the fighter,
// and deletes itself at its end or when the fighter is destroyed ("DestroyFighter").
#pragma once

#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"

class CFighter;
class HGResourceMgr;

class CFighterEffect : public HGEventObject, public HGMessageListener {
public:
    // "DestroyFighter" from the fighter: the effect deletes itself and returns 0; otherwise 1.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

protected:
    // Updated from the next frame on and drawn from this one, under the fighter.
    explicit CFighterEffect(CFighter* fighter);

    CFighter* GetFighter() const { return m_pFighter; }
    // The fighter's caches; NULL for a fighter without them, whose effects load nothing.
    HGResourceMgr* GetResources() const;

private:
    CFighter* m_pFighter;
};
