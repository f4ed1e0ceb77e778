// What the program sets up around a stage scene, as its start-up does, for the stage's tests
// and benchmarks on a device they provide: every attachment kind, the sound device mixed by
// hand (what plays keeps playing), the renderer under Root (registered as "Renderer", drawing
// nothing until told to), the back-buffer camera "SYSTEM", the session with its caches, and
// the scenes' services. Deleting it deletes the current scene first.
#pragma once

#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "engine/sound/HGSoundDevice.h"
#include "fighter/CBoundingSphereAttachment.h"
#include "scene/CGameSession.h"
#include "scene/SceneFactory.h"
#include "scene/SceneServices.h"
#include "scene/stage/CStageScene.h"

#include <memory>

class StageProgram final : public SceneServices {
public:
    explicit StageProgram(std::unique_ptr<HGResourceMgr> resources) {
        static int window;
        DSoundSetManualMixing(true);
        CreateSoundDevice(reinterpret_cast<HWND>(&window));
        RegisterSimpleAttachmentKinds();
        RegisterDrawableAttachmentKinds();
        HGAttachmentRegistry::Register(CBoundingSphereAttachment::GetKindName(),
                                       &CreateAttachment<CBoundingSphereAttachment>);
        m_session.m_pResources = std::move(resources);
        for (uint32_t id : {EVT_UPDATE, EVT_DRAW})
            Root.Subscribe(&m_renderer, id, 0);
        m_renderer.RegisterName("Renderer");
        m_renderer.SetDrawing(false);
        m_renderer.InsertCamera(&m_screen, 0);
        SceneServices::Set(this);
        RegisterScene<CStageScene>(SceneKind::Stage);
    }
    ~StageProgram() {
        delete g_pCurrentScene;
        g_pCurrentScene = nullptr;
        RegisterSceneFactory(SceneKind::Stage, {});
        SceneServices::Set(nullptr);
        m_renderer.RemoveCamera(&m_screen);
        Root.Unsubscribe(&m_renderer, EVT_ALL);
        m_renderer.UnregisterName();
        m_session.m_pResources.reset();
        DestroySoundDevice();
        DSoundSetManualMixing(false);
    }
    StageProgram(const StageProgram&) = delete;
    StageProgram& operator=(const StageProgram&) = delete;

    HGRenderer* GetRenderer() override { return &m_renderer; }
    HGScreenCamera* GetScreenCamera() override { return &m_screen; }
    CGameSession* GetSession() override { return &m_session; }
    void RequestClose() override {}

    // A round of the play mode, fighters and stage as the chain makes it.
    CStageScene* StartRound(int playMode, int fighter0, int fighter1, int stage) {
        m_session.m_nPlayMode = playMode;
        m_session.m_nFighter[0] = fighter0;
        m_session.m_nFighter[1] = fighter1;
        m_session.m_nStage = stage;
        return dynamic_cast<CStageScene*>(CreateScene(SceneKind::Stage, &m_renderer, &m_session));
    }
    static void EndRound() {
        delete g_pCurrentScene;
        g_pCurrentScene = nullptr;
    }

    HGRenderer m_renderer{EVT_DRAW};
    HGScreenCamera m_screen{"SYSTEM"};
    CGameSession m_session;
};
