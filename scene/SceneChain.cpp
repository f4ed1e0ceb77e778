#include "scene/SceneChain.h"

namespace {

using enum SceneKind;

constexpr SceneHandOver kChain[] = {
    {Opening, Title, false, false},
    // The title stops its music; the ambience is never playing there.
    {Title, CharaSel, true, false},
    {Title, Stage, true, false}, // the demonstration
    // While the program has no character select, a choice of arcade or versus starts the
    // title again; while it has no stage, the demonstration goes on as its end does.
    {Title, Title, true, false},
    {Title, Opening, true, true},
    {CharaSel, PreFight, true, true},
    {CharaSel, Title, true, true}, // cancelled
    {PreFight, Stage, false, false},
    {Stage, Stage, false, false},  // the next round
    {Stage, Victory, true, false}, // the match is over
    {Stage, Title, true, true},    // a key during the demonstration
    {Stage, Opening, true, true},  // the demonstration has run its time
    {Victory, CharaSel, false, true},
    {Victory, PreFight, false, true},
    {Victory, Gameover, false, true},
    {Victory, TotalScore, false, true},
    {Gameover, PreFight, true, true}, // continue
    {Gameover, Title, true, true},
    {TotalScore, AllClear, false, true},
    // The ending's music goes on into the bonus scene and the opening.
    {AllClear, NewPanty, false, true},
    {AllClear, Opening, false, true},
    {NewPanty, Opening, false, true},
};

} // namespace

const SceneHandOver* FindHandOver(SceneKind from, SceneKind to) {
    for (const SceneHandOver& step : kChain)
        if (step.from == from && step.to == to)
            return &step;
    return nullptr;
}
