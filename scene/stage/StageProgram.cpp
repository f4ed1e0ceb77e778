/*
 * Builds what a stage scene runs among and takes it down in reverse. The constructor sets up
 * sound, attachment kinds, the session's resources, the renderer with its back-buffer camera and
 * the scene services, and then registers the stage scene. The destructor deletes the current scene
 * first and then undoes each step in the opposite order. StartRound writes the round's choices
 * into the session before the chain creates the scene with it.
 */
#include "scene/stage/StageProgram.h"

#include "engine/sound/HGSoundDevice.h"
#include "fighter/GameAttachmentKinds.h"
#include "scene/SceneFactory.h"

StageProgram::StageProgram(std::unique_ptr<HGResourceMgr> resources) {
    // The sound device only needs a window to name; with manual mixing it opens no output.
    static int window;
    DSoundSetManualMixing(true);
    CreateSoundDevice(reinterpret_cast<HWND>(&window));
    RegisterGameAttachmentKinds();
    m_session.m_pResources = std::move(resources);
    for (uint32_t id : {EVT_UPDATE, EVT_DRAW})
        Root.Subscribe(&m_renderer, id, 0);
    m_renderer.RegisterName("Renderer");
    m_renderer.SetDrawing(false);
    m_renderer.InsertCamera(&m_screen, 0);
    SceneServices::Set(this);
    RegisterScene<CStageScene>(SceneKind::Stage);
}

StageProgram::~StageProgram() {
    EndRound();
    RegisterSceneFactory(SceneKind::Stage, {});
    SceneServices::Set(nullptr);
    m_renderer.RemoveCamera(&m_screen);
    Root.Unsubscribe(&m_renderer, EVT_ALL);
    m_renderer.UnregisterName();
    m_session.m_pResources.reset();
    DestroySoundDevice();
    DSoundSetManualMixing(false);
}

CStageScene* StageProgram::StartRound(int playMode, int fighter0, int fighter1, int stage) {
    m_session.m_nPlayMode = playMode;
    m_session.m_nFighter[0] = fighter0;
    m_session.m_nFighter[1] = fighter1;
    m_session.m_nStage = stage;
    // Null when the chain makes no scene, or one of another class.
    return dynamic_cast<CStageScene*>(CreateScene(SceneKind::Stage, &m_renderer, &m_session));
}

void StageProgram::EndRound() {
    delete g_pCurrentScene;
    g_pCurrentScene = nullptr;
}
