/*
 * Builds a fighter from the model and status script of its roster id, and offers each message to
 * the move commands before the base handler.
 */
#include "fighter/CRosterFighter.h"

#include "fighter/MoveCommands.h"
#include "fighter/Roster.h"

CRosterFighter::CRosterFighter(int32_t id, HGResourceMgr* parent, HGMessageListener* stage,
                               int16_t side, int32_t hipIndex)
    : CFighter(parent, GetFighterModelPath(id), GetStatusScriptPath(id), stage, side, hipIndex,
               id) {}

uint32_t CRosterFighter::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    // A create command that RunMoveCommand handles answers 1, and the base handler never sees it.
    if (RunMoveCommand(this, *message))
        return 1;
    return CFighter::OnMessage(message, arg, sender);
}
