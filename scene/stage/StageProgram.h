// What the program sets up around stage scenes as its start-up does, for the programs that run
// rounds without the application (the match simulator, the stage's tests and benchmarks) on a
// device they provide: every attachment kind, the sound device mixed by hand (nothing is
// heard; what plays keeps playing), the renderer under Root (registered as "Renderer",
// drawing nothing until told to), the back-buffer camera "SYSTEM", the session with its
// caches, the scenes' services and the stage scene's place in the scene chain. Deleting it
// deletes the current scene first.
#pragma once

#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "scene/CGameSession.h"
#include "scene/SceneServices.h"
#include "scene/stage/CStageScene.h"

#include <memory>

class StageProgram final : public SceneServices {
public:
    explicit StageProgram(std::unique_ptr<HGResourceMgr> resources);
    ~StageProgram();
    StageProgram(const StageProgram&) = delete;
    StageProgram& operator=(const StageProgram&) = delete;

    HGRenderer* GetRenderer() override { return &m_renderer; }
    HGScreenCamera* GetScreenCamera() override { return &m_screen; }
    CGameSession* GetSession() override { return &m_session; }
    void RequestClose() override {}

    // A round of the play mode, fighters and stage as the chain makes it.
    CStageScene* StartRound(int playMode, int fighter0, int fighter1, int stage);
    // Deletes the current scene.
    static void EndRound();

    HGRenderer m_renderer{EVT_DRAW};
    HGScreenCamera m_screen{"SYSTEM"};
    CGameSession m_session;
};
