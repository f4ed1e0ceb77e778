/*
 * Shows a blow's hit spark, plus blood when asked, as an effect that deletes itself. The
 * constructor sets up the spark billboard and any blood model, plays a sound and applies the first
 * frame's look. Each update ages the effect and reshapes the spark through ShowAge until the
 * lifetime ends; each draw submits the spark and the blood. Blood billboards get their drawing
 * state when the blood model reports that it created them.
 */
#include "fighter/CHitEffect.h"

#include "engine/attachment/HGBillBoardAttachment.h"
#include "engine/core/HGRandom.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/CFighter.h"

namespace {

constexpr char kSpark[] = "dat\\Fighter\\Kyotsu\\damage.dds";
constexpr char kBloodModel[] = "dat\\Fighter\\Kyotsu\\damage_blood.x";
constexpr char kBloodMotion[] = "MOT_DEFAULT";
constexpr char kBloodAttachment[] = "BLOOD";
constexpr char kHitSound[] = "wav\\hit.wav";
constexpr char kBloodSound[] = "wav\\bld.wav";

} // namespace

// Without a resource manager the spark texture is not loaded and no sound plays, but the rest of
// the setup still runs.
CHitEffect::CHitEffect(CFighter* fighter, const D3DXVECTOR3& position, uint32_t blood)
    : CFighterEffect(fighter), m_vPosition(position), m_dwBlood(blood) {
    HGResourceMgr* resources = GetResources();
    if (resources)
        m_Spark.Init(resources, kSpark);
    m_Spark.SetAlign(HGTextureDrawer::ALIGN_CENTER, HGTextureDrawer::ALIGN_CENTER);
    m_Spark.m_nPriority = HGPriorityDictionary::Lookup("PR_HIT");
    m_Spark.SetAddBlend();
    m_Spark.SetRenderState(D3DRS_ZENABLE, 0);
    m_Spark.ExcludeCamera("USER");
    m_Spark.ExcludeCamera("JUDGE");

    if (m_dwBlood) {
        // Drawn in this order: z, y, x.
        const float dz = RandomFloat(0.3f) - 0.15f;
        const float dy = RandomFloat(0.3f) - 0.15f;
        const float dx = RandomFloat(0.2f) - 0.1f;
        D3DXMATRIX turn, move;
        D3DXMatrixRotationQuaternion(&turn, &fighter->GetState().m_qRot);
        D3DXMatrixTranslation(&move, position.x + dx, position.y + dy, position.z + dz);
        m_BloodModel.LoadModel(resources, kBloodModel, this, 1);
        // Turn, then move: the model takes the fighter's orientation and is then placed at the
        // offset point.
        m_BloodModel.SetWorldMatrix(turn * move);
        m_BloodModel.ChangeMotion(kBloodMotion);
    }
    if (resources)
        resources->GetSoundContainer()->Play(m_dwBlood ? kBloodSound : kHitSound, 0);
    ShowAge();
}

uint32_t CHitEffect::HandleEvent(uint32_t id, uint32_t) {
    if (id == EVT_UPDATE) {
        // Returning at once after the delete matters: no member may be touched once the object is
        // gone.
        if (++m_nAge >= LIFETIME) {
            delete this;
            return 0;
        }
        ShowAge();
    } else if (id == EVT_DRAW) {
        m_Spark.Submit();
        if (m_dwBlood)
            m_BloodModel.Submit();
    }
    return 1;
}

// The base class answers first, and when it returns 0 the message goes no further.
uint32_t CHitEffect::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    if (!CFighterEffect::OnMessage(message, arg, sender))
        return 0;
    if (*message != HGMotionMessage::ATTACHMENT_CREATED)
        return 1;
    // Only a billboard of that name: another kind under the name is left alone.
    auto* billboard = HGAttachment::FromSender<HGBillBoardAttachment>(sender);
    if (billboard && billboard->GetInstanceName() == kBloodAttachment) {
        billboard->GetDrawer()->SetAlphaRefPreset();
        billboard->GetDrawer()->SetRenderState(D3DRS_ZENABLE, 0);
    }
    return 1;
}

void CHitEffect::ShowAge() {
    // Only the emissive colour carries the glow; diffuse alpha stays 1 and the other colours stay
    // zero, so with the added blend the spark dims as the glow drops.
    const float glow = static_cast<float>(LIFETIME - m_nAge) * 0.1f;
    D3DMATERIAL9 material{};
    material.Diffuse.a = 1;
    material.Emissive = {glow, glow, glow, 1};
    m_Spark.SetMaterial(material);
    const float scale = glow + 1.0f;
    D3DXMATRIX scaling, translation;
    D3DXMatrixScaling(&scaling, scale, scale, scale);
    D3DXMatrixTranslation(&translation, m_vPosition.x, m_vPosition.y, m_vPosition.z);
    m_Spark.SetWorldMatrix(scaling * translation);
    // The constructor's ShowAge gives the blood its first advance, so the blood advances ten times
    // at most before the effect ends.
    if (m_dwBlood)
        m_BloodModel.AdvanceFrame();
}
