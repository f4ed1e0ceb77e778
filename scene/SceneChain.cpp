#include "scene/SceneChain.h"

using enum SceneKind;

namespace {

constexpr SceneHandOver kChain[] = {
    {Opening, Title, false, false},
    // The title stops its music; the ambience is never playing there.
    {Title, CharaSel, true, false},
    {Title, Stage, true, false}, // the demonstration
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
    // The ending leaves the session's music and its handle alone, but emptying the caches ends
    // every sound, so the bonus scene and the opening begin in silence.
    {AllClear, NewPanty, false, true},
    {AllClear, Opening, false, true},
    {NewPanty, Opening, false, true},
};

} // namespace

const char* SceneName(SceneKind kind) {
    switch (kind) {
    case Opening:
        return "opening";
    case Title:
        return "title";
    case CharaSel:
        return "character select";
    case PreFight:
        return "pre-fight";
    case Stage:
        return "stage";
    case Victory:
        return "victory";
    case Gameover:
        return "game over";
    case TotalScore:
        return "total score";
    case AllClear:
        return "all clear";
    case NewPanty:
        return "bonus";
    }
    return "unknown";
}

const SceneHandOver* FindHandOver(SceneKind from, SceneKind to) {
    for (const SceneHandOver& step : kChain)
        if (step.from == from && step.to == to)
            return &step;
    return nullptr;
}
