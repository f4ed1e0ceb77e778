/*
 * Builds one table of create commands per fighter id, each pairing a message name with a function
 * that makes the move on the heap and with every model and motion that move plays. GetMoveCommands
 * picks the table by id, and RunMoveCommand makes the move of the first command whose name matches
 * the message.
 */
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

// Both pistol commands make the same move class; the shot kind is bound as a template argument, so
// each command keeps a plain function pointer.
template <int Shot>
void Fire(CFighter* fighter) {
    new CBarrec9milli(fighter, Shot);
}

// One model with one motion per move class, shared by every command naming that class.
template <class Move>
const MoveModel kPlays[] = {{Move::MODEL, Move::MOTION}};

// A flight, then the explosion of each of its endings.
template <class Move>
const MoveModel kExplodes[] = {
    {Move::MODEL, Move::MOTION},
    {CTwoStageMove::EXPLOSION_MODEL, CString(Move::MOTION) + CTwoStageMove::ENDED},
    {CTwoStageMove::EXPLOSION_MODEL, CString(Move::MOTION) + CTwoStageMove::STRUCK},
};

// The figure plays its main motion and its hidden motion on one model.
const MoveModel kCorvaneFigure[] = {
    {CCorvaneEX1::MODEL, CCorvaneEX1::MOTION},
    {CCorvaneEX1::MODEL, CCorvaneEX1::HIDDEN_MOTION},
};
// The trident and the spear play one motion name on two models, the trident first.
const MoveModel kGastrovTrident[] = {
    {CGastrovEX1::MODEL, CGastrovEX1::MOTION},
    {CGastrovEX1::SPEAR_MODEL, CGastrovEX1::MOTION},
};

const MoveCommand kBarrec[] = {
    {"CreateGrenade", &Create<CBarrecGrenade>, kPlays<CBarrecGrenade>},
    {"Create9milli", &Fire<CBarrec9milli::LEVEL>, kPlays<CBarrec9milli>},
    {"Create9milliJump", &Fire<CBarrec9milli::DOWNWARD>, kPlays<CBarrec9milli>},
    {"CreateCMD3", &Create<CBarrecCMD3>, kExplodes<CBarrecCMD3>},
};
const MoveCommand kCorvane[] = {{"CreateEX1", &Create<CCorvaneEX1>, kCorvaneFigure}};
const MoveCommand kFendral[] = {{"CreateCMD2", &Create<CFendralCMD2>, kPlays<CFendralCMD2>}};
const MoveCommand kGastrov[] = {{"CreateEX1", &Create<CGastrovEX1>, kGastrovTrident}};
const MoveCommand kLumivek[] = {{"CreateCMD1", &Create<CLumivekCMD1>, kPlays<CLumivekCMD1>}};
const MoveCommand kMordelin[] = {{"CreateCMD1", &Create<CMordelinCMD1>, kPlays<CMordelinCMD1>}};
const MoveCommand kPellacor[] = {{"CreateCMD2", &Create<CPellacorCMD2>, kPlays<CPellacorCMD2>}};
const MoveCommand kQuessa[] = {
    {"CreateCMD2", &Create<CQuessaCMD2>, kExplodes<CQuessaCMD2>},
    {"CreateCMD3", &Create<CQuessaCMD3>, kPlays<CQuessaCMD3>},
    {"CreateEX1", &Create<CQuessaEX1>, kPlays<CQuessaEX1>},
};

// By fighter id; Tirelle makes none.
const std::span<const MoveCommand> kCommands[FIGHTER_COUNT] = {
    kBarrec, kCorvane, kFendral, kGastrov, kLumivek, kMordelin, kPellacor, kQuessa, {},
};

} // namespace

// An id outside the roster gives an empty span, so RunMoveCommand's loop runs no times; Tirelle's
// entry is empty as well.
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
