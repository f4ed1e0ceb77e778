// The create commands of the fighter classes: messages that a fighter's motions send at chosen
// frames (message attachments), each making one special move of the fighter.
#pragma once

#include "platform/classlib/CString.h"

#include <span>

class CFighter;

struct MoveCommand {
    const char* name;
    // Makes the move; it owns itself.
    void (*create)(CFighter* fighter);
};

// Makes the move of the command the message names; false when no command bears the name.
bool RunMoveCommand(CFighter* fighter, const CString& message,
                    std::span<const MoveCommand> commands);

// The move of a class made by the fighter alone.
template <class Move>
void CreateMove(CFighter* fighter) {
    new Move(fighter);
}
