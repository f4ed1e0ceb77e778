// The chain of scenes: which scene may follow which, and what each hand-over clears. A scene
// that hands over may stop the session's music and ambience and may empty the resource caches,
// so that the caches hold only what the running scene uses.
#pragma once

enum class SceneKind {
    Opening,
    Title,
    CharaSel,
    PreFight,
    Stage,
    Victory,
    Gameover,
    TotalScore,
    AllClear,
    NewPanty,
};

struct SceneHandOver {
    SceneKind from;
    SceneKind to;
    // Stop the session's music and ambience and forget their handles.
    bool stopsSounds;
    // Empty the model, texture and sound caches.
    bool releasesCaches;
};

// The hand-over from one scene to the next; NULL when the chain has no such step.
const SceneHandOver* FindHandOver(SceneKind from, SceneKind to);
// How messages name the scene: "opening", "title", "character select" and so on.
const char* SceneName(SceneKind kind);
