#include "fighter/MoveCommands.h"

#include "fighter/CFighter.h"
#include "fighter/MotionMoves.h"
#include "fighter/OpponentMoves.h"
#include "fighter/Roster.h"
#include "fighter/SelfMovingMoves.h"
#include "fighter/TwoStageMoves.h"

namespace {

template <class Move>
void Create(CFighter* fighter) {
    new Move(fighter);
}

template <int Shot>
void Fire(CFighter* fighter) {
    new CBarrec9milli(fighter, Shot);
}

const MoveCommand kBarrec[] = {
    {"CreateGrenade", &Create<CBarrecGrenade>},
    {"Create9milli", &Fire<CBarrec9milli::LEVEL>},
    {"Create9milliJump", &Fire<CBarrec9milli::DOWNWARD>},
    {"CreateCMD3", &Create<CBarrecCMD3>},
};
const MoveCommand kCorvane[] = {{"CreateEX1", &Create<CCorvaneEX1>}};
const MoveCommand kFendral[] = {{"CreateCMD2", &Create<CFendralCMD2>}};
const MoveCommand kGastrov[] = {{"CreateEX1", &Create<CGastrovEX1>}};
const MoveCommand kLumivek[] = {{"CreateCMD1", &Create<CLumivekCMD1>}};
const MoveCommand kMordelin[] = {{"CreateCMD1", &Create<CMordelinCMD1>}};
const MoveCommand kPellacor[] = {{"CreateCMD2", &Create<CPellacorCMD2>}};
const MoveCommand kQuessa[] = {
    {"CreateCMD2", &Create<CQuessaCMD2>},
    {"CreateCMD3", &Create<CQuessaCMD3>},
    {"CreateEX1", &Create<CQuessaEX1>},
};

// By fighter id; Tirelle makes none.
const std::span<const MoveCommand> kCommands[FIGHTER_COUNT] = {
    kBarrec, kCorvane, kFendral, kGastrov, kLumivek, kMordelin, kPellacor, kQuessa, {},
};

} // namespace

std::span<const MoveCommand> GetMoveCommands(int32_t fighterId) {
    if (fighterId < 0 || fighterId >= FIGHTER_COUNT)
        return {};
    return kCommands[fighterId];
}

bool RunMoveCommand(CFighter* fighter, const CString& message) {
    for (const MoveCommand& command : GetMoveCommands(fighter->GetFighterId())) {
        if (message == command.name) {
            command.create(fighter);
            return true;
        }
    }
    return false;
}
