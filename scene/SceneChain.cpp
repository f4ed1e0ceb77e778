#include "scene/SceneChain.h"

#include <utility>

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
    // The ending's music goes on into the bonus scene and the opening.
    {AllClear, NewPanty, false, true},
    {AllClear, Opening, false, true},
    {NewPanty, Opening, false, true},
    // The steps to the stand-ins below.
    {Title, Title, true, false},
    {Title, Opening, true, true},
    {CharaSel, Stage, true, true},
    {Victory, Stage, false, true},
    {Victory, Title, false, true},
    {Victory, Opening, false, true},
    {Gameover, Stage, true, true},
};

// While the program makes no scene of the first kind, the second takes its place: a choice of
// arcade or versus starts the title again; a match starts with its first round; a
// demonstration goes on as its end does, to the opening; a finished match returns to the
// title (as a demonstration left with button 2 does); a lost arcade match ends at the title
// as a declined continue does, and a won arcade run at the opening as its ending does.
constexpr std::pair<SceneKind, SceneKind> kStandIns[] = {
    {CharaSel, Title}, {PreFight, Stage}, {Stage, Opening},
    {Victory, Title},  {Gameover, Title}, {TotalScore, Opening},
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

SceneKind StandInFor(SceneKind missing) {
    for (const auto& [kind, standIn] : kStandIns)
        if (kind == missing)
            return standIn;
    return missing;
}

const SceneHandOver* FindHandOver(SceneKind from, SceneKind to) {
    for (const SceneHandOver& step : kChain)
        if (step.from == from && step.to == to)
            return &step;
    return nullptr;
}
