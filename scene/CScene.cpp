#include "scene/CScene.h"

#include "engine/attachment/HGCameraControllerAttachment.h"
#include "engine/core/HGDeviceObject.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/Roster.h"
#include "platform/classlib/AfxMessageBox.h"
#include "scene/CGameSession.h"
#include "scene/SceneFactory.h"
#include "scene/SceneServices.h"

#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

CScene* g_pCurrentScene = nullptr;

CScene::CScene(HGRenderer* renderer, CGameSession* session, SceneKind kind)
    : m_pSession(session), m_pRenderer(renderer), m_kind(kind) {
    renderer->Subscribe(this, EVT_UPDATE, 1);
    renderer->Subscribe(this, EVT_DRAW, 1);
    if (HGMessageSender* sender = HGDeviceObject::GetLifecycleSender())
        sender->AddListener(this);
    g_pCurrentScene = this;
}

namespace {

// The chain has ended where it must not: says why, in a box; the program then ends.
void ReportChainEnd(const std::string& why) {
    AfxMessageBox((why + "\nThe game ends.").c_str(), MB_ICONERROR);
}

// Gives the heap's free pages back to the system. The device has the heap keep what it frees
// (platform/d3d9), for the frames' sake; but loading a scene frees much more than a frame does
// (files read whole, pictures decoded, the caches a hand-over empties), scattered through the
// heap where the heap's own trimming of its top never reaches. Kept, that memory would stay
// resident at the peak of the largest stage and pair of fighters loaded so far. A hand-over is
// a moment between frames; the next scene's frames take again only the pages they use.
void ReturnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

uint32_t CScene::ChangeScene(SceneKind next) {
    const SceneHandOver* step = FindHandOver(m_kind, next);
    if (step) {
        if (step->stopsSounds)
            m_pSession->StopMusicAndAmbience();
        if (step->releasesCaches && m_pSession->m_pResources)
            m_pSession->m_pResources->ReleaseAll();
        if (!CreateScene(next, m_pRenderer, m_pSession))
            ReportChainEnd(std::string("The ") + SceneName(next) + " scene could not be made.");
    } else {
        ReportChainEnd(std::string("The scene chain has no step from the ") + SceneName(m_kind) +
                       " to the " + SceneName(next) + ".");
        g_pCurrentScene = nullptr;
    }
    delete this;
    ReturnFreeMemory();
    return 0;
}

uint32_t CScene::HandleEvent(uint32_t id, uint32_t arg) {
    if (id == EVT_UPDATE)
        return Step();
    if (id == EVT_DRAW)
        SubmitModels();
    return HGEventObject::HandleEvent(id, arg);
}

void CScene::SubmitTwoModels(HGMotionObject& first, HGMotionObject& second) {
    first.Submit();
    second.Submit();
}

void CScene::LoadFighterModel(HGMotionObject& model, int fighter, float turn, const char* motion) {
    model.LoadModel(m_pSession->m_pResources.get(), GetFighterModelPath(fighter), this, 1);
    model.m_nPriority = HGPriorityDictionary::Lookup("PR_NORMAL");
    D3DXMATRIX world;
    model.SetWorldMatrix(*D3DXMatrixRotationY(&world, turn));
    model.ChangeMotion(motion);
}

bool CScene::CheckShowable(const HGMotionObject& model, const CString& motion, bool gameEnds) {
    const CString why = model.CheckMotion(motion);
    if (why.IsEmpty())
        return true;
    m_bCannotShow = true;
    const std::string text = std::string("The ") + SceneName(m_kind) +
                             " scene cannot be shown: " + why + "." +
                             (gameEnds ? "\nThe game ends." : "");
    AfxMessageBox(text.c_str(), MB_ICONERROR);
    return false;
}

bool CScene::GiveScreenCamera(const CString* message, HGMessageSender* sender) {
    if (*message != HGMotionMessage::ATTACHMENT_CREATED)
        return false;
    auto* controller = HGAttachment::FromSender<HGCameraControllerAttachment>(sender);
    if (!controller)
        return false;
    SceneServices* services = SceneServices::Get();
    controller->SetCamera(services ? services->GetScreenCamera() : nullptr);
    return true;
}
