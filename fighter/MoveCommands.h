// The create commands of the fighters: messages that a fighter's motions send at chosen frames
// (message attachments), each making one special move of that fighter.
#pragma once

#include "platform/classlib/CString.h"

#include <cstdint>
#include <span>

class CFighter;

// A model that a move loads, with a motion it plays.
struct MoveModel {
    const char* file;
    CString motion;
};

struct MoveCommand {
    const char* name;
    // Makes the move; it owns itself.
    void (*create)(CFighter* fighter);
    // Every model and motion the move plays, the one it starts with first.
    std::span<const MoveModel> models;
};

// The commands of the fighter id; none for Tirelle and for an id outside the roster.
std::span<const MoveCommand> GetMoveCommands(int32_t fighterId);

// Makes the move of the fighter's command that the message names; false when none of its
// commands bears the name.
bool RunMoveCommand(CFighter* fighter, const CString& message);
