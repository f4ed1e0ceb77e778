// The base of the nine fighter classes: a fighter built with the model file and the status
// script of its roster id, whose motions make its special moves through the create commands of
// that id (MoveCommands.h).
#pragma once

#include "fighter/CFighter.h"

class CRosterFighter : public CFighter {
public:
    // A create command of the fighter makes its move; every other message is the base's.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

protected:
    CRosterFighter(int32_t id, HGResourceMgr* parent, HGMessageListener* stage, int16_t side,
                   int32_t hipIndex);
};

// The fighter class of the roster id.
template <int32_t Id>
class CRosterFighterOf : public CRosterFighter {
public:
    static constexpr int32_t ID = Id;

    CRosterFighterOf(HGResourceMgr* parent, HGMessageListener* stage, int16_t side,
                     int32_t hipIndex)
        : CRosterFighter(Id, parent, stage, side, hipIndex) {}
};
