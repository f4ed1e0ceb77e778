#include "engine/render/HGCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/CFighter.h"
#include "fighter/Roster.h"

namespace {

constexpr char kJudgeHip[] = "dat\\Fighter\\Kyotsu\\judge_hip.bmp";

CString HipPicture(int32_t fighterId, int32_t picture) {
    CString path;
    path.Format(GetHipTexturePattern(fighterId).c_str(), picture);
    return path;
}

} // namespace

void CFighter::Draw() {
    HGCamera* camera = g_pCurrentCamera;
    // A fighter never shows in its own photographs.
    if (!camera || camera == m_pUserCamera.get() || camera == m_pJudgeCamera.get())
        return;
    const bool judging = camera->GetName() == "JUDGE";
    // The model names picture 0 of the hip pattern; the camera shows the chosen picture, or
    // the flat blue whose pixels the judging counts.
    HGTextureTable table;
    if (m_pParent && !GetHipTexturePattern(m_nFighterId).empty()) {
        HGTextureContainer* textures = m_pParent->GetTextureContainer();
        HGTexture* named = textures->GetTexture(HipPicture(m_nFighterId, 0));
        HGTexture* shown = textures->GetTexture(judging ? CString(kJudgeHip)
                                                        : HipPicture(m_nFighterId, m_nHipIndex));
        if (named && shown)
            table[named] = shown;
    }
    m_Model.SetTextureTable(table);
    m_Model.Submit();
    if (judging || camera->GetName() == "USER")
        return;
    m_ComboModel.Submit();
    m_FinderModel.Submit();
    m_FinishModel.Submit();
}
