// The photograph, the last part of the fighter's step. The step that finds a photograph asked
// for aims both views from the eye at the opponent's hip and lets the renderer draw them in
// that frame; the next step reads them back, keeps the "USER" view as the photograph and
// judges by the "JUDGE" view, in which the opponent's hip is the only pure blue.
#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/render/HGRenderDevice.h"
#include "fighter/CFighter.h"
#include "fighter/PhotoJudge.h"
#include "fighter/SaturatedInt.h"
#include "fighter/TexturePixels.h"
#include "platform/classlib/AfxMessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kShowMotion[] = "MOT_DEFAULT";
constexpr float kHalfPi = D3DX_PI / 2;
constexpr int32_t kHitStopFrames = 8;
// The rank cells of the "PhotoRank" drawer by result (bad, good, great), and the points per
// unit of the opponent's pending damage that a good and a great photograph score.
constexpr int16_t kRankCells[] = {32, 31, 30};
constexpr int32_t kScoreFactors[] = {0, 10, 20};
constexpr const char* kCountMessages[] = {StageMessage::ADD_BAD_COUNT, StageMessage::ADD_GOOD_COUNT,
                                          StageMessage::ADD_GREAT_COUNT};

// Copies the view's surface into level 0 of the system-memory texture of the same size.
bool ReadBack(IDirect3DSurface9* view, IDirect3DTexture9* copy) {
    IDirect3DDevice9* device = GetRenderDevice();
    IDirect3DSurface9* level = nullptr;
    if (!device || FAILED(copy->GetSurfaceLevel(0, &level)))
        return false;
    const bool read = SUCCEEDED(device->GetRenderTargetData(view, level));
    level->Release();
    return read;
}

// Copies the picture of one texture into another of the same size.
void CopyPixels(IDirect3DTexture9* from, IDirect3DTexture9* to) {
    WriteTexturePixels(to, ReadTexturePixels(from));
}

// The judgement of the read-back judging view.
int32_t Judge(IDirect3DTexture9* view) {
    D3DLOCKED_RECT locked{};
    if (FAILED(view->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return CaptureRecord::BAD;
    const int32_t result = JudgePhotograph(static_cast<const uint8_t*>(locked.pBits), locked.Pitch,
                                           CFighter::PhotoFrame(CFighter::JUDGE_SIZE));
    view->UnlockRect(0);
    return result;
}

} // namespace

bool CFighter::CanPhotograph() const {
    return m_pUserCopy && m_pJudgeCopy && m_FinishSlot.m_pTexture &&
           m_pUserCamera->GetRenderSurface() && m_pJudgeCamera->GetRenderSurface();
}

void CFighter::AimPhoto() {
    if (!CanPhotograph()) {
        m_nShotState = 0;
        return;
    }
    // Tilted toward the opponent's hip, but never past straight up or down; level when the
    // opponent is not in front.
    float pitch = std::clamp(-RelativeFacing(), -kHalfPi, kHalfPi);
    if (std::fabs(AngleToOpponent()) >= kHalfPi)
        pitch = 0;
    D3DXMATRIX tilt, turn, place, view;
    D3DXMatrixRotationX(&tilt, pitch);
    D3DXMatrixRotationQuaternion(&turn, &m_State.m_qRot);
    D3DXMatrixTranslation(&place, m_vEye.x, m_vEye.y, m_vEye.z);
    const D3DXMATRIX world = tilt * turn * place;
    D3DXMatrixInverse(&view, nullptr, &world);
    for (HGRenderTarget* camera : {GetUserCamera(), GetJudgeCamera()}) {
        camera->SetMatrix(D3DTS_VIEW, view);
        camera->SetEnabled(1);
    }
    m_nShotState = 2;
}

void CFighter::JudgePhoto() {
    m_nShotState = 0;
    m_pUserCamera->SetEnabled(0);
    m_pJudgeCamera->SetEnabled(0);
    // Views whose textures went with the device's objects meanwhile are not judged.
    if (!CanPhotograph() || !ReadBack(m_pUserCamera->GetRenderSurface(), m_pUserCopy) ||
        !ReadBack(m_pJudgeCamera->GetRenderSurface(), m_pJudgeCopy))
        return;
    m_FinderModel.ChangeMotion(kShowMotion);

    IDirect3DTexture9* photo = CreateSquareTexture(USER_SIZE, D3DPOOL_MANAGED);
    if (!photo) {
        AfxMessageBox("USERカメラ結果テクスチャの作成に失敗しました");
        return;
    }
    CopyPixels(m_pUserCopy, photo);
    if (m_PhotoSlot.m_pTexture)
        m_PhotoSlot.m_pTexture->Release();
    m_PhotoSlot.m_pTexture = photo;
    // The stage keeps the photograph in its history with a reference of its own.
    photo->AddRef();
    const CString history(StageMessage::ADD_CAPTURE_HISTORY);
    Send(&history, reinterpret_cast<uintptr_t>(photo));

    const int32_t result = Judge(m_pJudgeCopy);
    m_nRankCell = kRankCells[result];
    ShowPhotos();
    if (result != CaptureRecord::BAD) {
        // The pending damage the opponent's vital covers; an opponent already knocked out
        // (vital below 0) scores nothing rather than costing points.
        const float vital = static_cast<float>(m_OpponentState.m_nVital);
        const float pending = m_OpponentState.m_fPendingDamage;
        const double covered = std::max(0.0, std::trunc(double{vital < pending ? vital : pending}));
        Report(StageMessage::STOP_MOTION, kHitStopFrames);
        Report(StageMessage::ADD_SCORE, SaturatedInt(covered * kScoreFactors[result]));
    }
    Report(kCountMessages[result], 0);

    CaptureRecord record;
    record.result = result;
    const CString captured(StageMessage::CAPTURED);
    Send(&captured, reinterpret_cast<uintptr_t>(&record));
    if (record.knockedOut == 1) {
        CopyPixels(m_pUserCopy, m_FinishSlot.m_pTexture);
        m_bFinishTaken = true;
        m_FinishModel.ChangeMotion(kShowMotion);
        ShowPhotos();
    }
}

void CFighter::ShowPhotos() {
    if (m_nRankCell >= 0) {
        if (HGTextureDrawerAttachment* photo = m_PhotoDrawer.Get()) {
            photo->GetDrawer()->SetTexture(&m_PhotoSlot);
            photo->GetDrawer()->SetCell(0);
        }
        if (HGTextureDrawerAttachment* rank = m_PhotoRankDrawer.Get())
            rank->GetDrawer()->SetCell(m_nRankCell);
    }
    if (m_bFinishTaken)
        for (HGTextureDrawerAttachment* drawer :
             {m_FinishPhotoDrawer.Get(), m_FinishPhotoEffectDrawer.Get()})
            if (drawer)
                drawer->GetDrawer()->SetTexture(&m_FinishSlot);
}

void CFighter::KeepPhotos() {
    if (m_PhotoSlot.m_pTexture)
        m_KeptPhoto = ReadTexturePixels(m_PhotoSlot.m_pTexture);
    if (m_bFinishTaken && m_FinishSlot.m_pTexture)
        m_KeptFinish = ReadTexturePixels(m_FinishSlot.m_pTexture);
}

void CFighter::RestorePhotos() {
    if (!m_KeptPhoto.empty() && !m_PhotoSlot.m_pTexture) {
        m_PhotoSlot.m_pTexture = CreateSquareTexture(USER_SIZE, D3DPOOL_MANAGED);
        WriteTexturePixels(m_PhotoSlot.m_pTexture, m_KeptPhoto);
    }
    WriteTexturePixels(m_FinishSlot.m_pTexture, m_KeptFinish);
    m_KeptPhoto = {};
    m_KeptFinish = {};
}
