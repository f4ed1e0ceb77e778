// Makes scenes by their place in the chain. Each scene class registers its factory once at
// start-up (RegisterScene<CTitleScene>(SceneKind::Title)); the scenes then make their
// successors through CreateScene and need not know the successor's class.
#pragma once

#include "scene/SceneChain.h"

#include <functional>

class CGameSession;
class CScene;
class HGRenderer;

using SceneFactory = std::function<CScene*(HGRenderer* renderer, CGameSession* session)>;

// Installs the factory of a kind, replacing an earlier one; an empty factory removes it.
void RegisterSceneFactory(SceneKind kind, SceneFactory factory);

template <class Scene>
void RegisterScene(SceneKind kind) {
    RegisterSceneFactory(kind, [](HGRenderer* renderer, CGameSession* session) -> CScene* {
        return new Scene(renderer, session);
    });
}

// A new scene of the kind, which has made itself the current scene. NULL when the kind has no
// factory, the factory gives none or memory runs out; there is then no current scene
// (g_pCurrentScene is NULL).
CScene* CreateScene(SceneKind kind, HGRenderer* renderer, CGameSession* session);
