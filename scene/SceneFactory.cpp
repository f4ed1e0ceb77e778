#include "scene/SceneFactory.h"

#include "scene/CScene.h"

#include <map>
#include <new>

namespace {

std::map<SceneKind, SceneFactory>& Factories() {
    static std::map<SceneKind, SceneFactory> factories;
    return factories;
}

} // namespace

void RegisterSceneFactory(SceneKind kind, SceneFactory factory) {
    if (factory)
        Factories()[kind] = std::move(factory);
    else
        Factories().erase(kind);
}

CScene* CreateScene(SceneKind kind, HGRenderer* renderer, CGameSession* session) {
    CScene* scene = nullptr;
    const auto factory = Factories().find(kind);
    if (factory != Factories().end()) {
        try {
            scene = factory->second(renderer, session);
        } catch (const std::bad_alloc&) {
            // Out of memory: no scene.
        }
    }
    // A scene whose constructor failed had already made itself current: it must not stay so.
    if (!scene)
        g_pCurrentScene = nullptr;
    return scene;
}
