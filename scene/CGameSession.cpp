/*
 * Builds the program's one game session and registers it for device-lifecycle messages, so that
 * the photograph textures it holds are released when the device drops its objects. The play mode
 * alone decides which sides are human. Stopping the sounds resets both handles to -1.
 */
#include "scene/CGameSession.h"

#include "engine/core/HGDeviceObject.h"
#include "engine/core/HGDifficultySetting.h"
#include "engine/resource/HGResourceMgr.h"
#include "platform/d3d9/D3D9.h"

CGameSession::CGameSession() : m_nDifficulty(ReadDifficultySetting()) {
    if (HGMessageSender* sender = HGDeviceObject::GetLifecycleSender())
        sender->AddListener(this);
}

CGameSession::~CGameSession() {
    ReleaseCaptureHistory();
}

bool CGameSession::IsHumanSide(int side) const {
    switch (side) {
    case 0:
        return m_nPlayMode == PLAYMODE_ARCADE_SIDE0 || m_nPlayMode == PLAYMODE_VERSUS;
    case 1:
        return m_nPlayMode == PLAYMODE_ARCADE_SIDE1 || m_nPlayMode == PLAYMODE_VERSUS;
    default:
        return false;
    }
}

uint32_t CGameSession::OnMessage(const CString* message, uintptr_t, HGMessageSender*) {
    // Only this message matters; its argument and sender are unused.
    if (*message == "DeleteDeviceObjects")
        ReleaseCaptureHistory();
    return 0;
}

void CGameSession::ReleaseCaptureHistory() {
    for (std::vector<IDirect3DTexture9*>& history : m_CaptureHistory) {
        for (IDirect3DTexture9* photo : history)
            if (photo)
                photo->Release();
        // Clearing each list right after releasing it leaves no released pointer behind, so a
        // later call, such as the destructor's after DeleteDeviceObjects, releases nothing twice.
        history.clear();
    }
}

void CGameSession::StopMusicAndAmbience() {
    if (m_pResources) {
        HGSoundContainer* sounds = m_pResources->GetSoundContainer();
        sounds->Stop(m_hMusic);
        sounds->Stop(m_hAmbience);
    }
    // The handles are reset even when there is no resource manager to stop them with.
    m_hMusic = -1;
    m_hAmbience = -1;
}
