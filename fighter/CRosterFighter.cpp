#include "fighter/CRosterFighter.h"

#include "fighter/Roster.h"

CRosterFighter::CRosterFighter(int32_t id, std::span<const MoveCommand> commands,
                               HGResourceMgr* parent, HGMessageListener* stage, int16_t side,
                               int32_t hipIndex)
    : CFighter(parent, GetFighterModelPath(id), GetStatusScriptPath(id), stage, side, hipIndex, id),
      m_Commands(commands) {}

uint32_t CRosterFighter::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    if (RunMoveCommand(this, *message, m_Commands))
        return 1;
    return CFighter::OnMessage(message, arg, sender);
}
