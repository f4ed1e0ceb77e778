/*
 * Scans the commands in order, so only the first one whose name equals the message makes its move.
 */
#include "fighter/MoveCommand.h"

bool RunMoveCommand(CFighter* fighter, const CString& message,
                    std::span<const MoveCommand> commands) {
    for (const MoveCommand& command : commands) {
        if (message == command.name) {
            command.create(fighter);
            return true;
        }
    }
    return false;
}
