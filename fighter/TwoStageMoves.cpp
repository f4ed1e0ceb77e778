/*
 * Plays a flight and then an explosion from one object. Step advances whichever model Shown picks
 * and switches to the explosion once the flight motion ends. OnStruck switches early, and PosNote
 * messages move the point where the explosion will appear. Explode runs at most once because
 * HasExploded reads the explosion's motion name. When the explosion motion has ended, Step deletes
 * the object and returns false.
 */
#include "fighter/TwoStageMoves.h"

#include "engine/attachment/CPosNoteAttachment.h"

namespace {

constexpr char kPriority[] = "PR_NROMAL";

} // namespace

CTwoStageMove::CTwoStageMove(CFighter* fighter, const char* modelFile, const char* flight)
    : CSpecialMove(fighter, modelFile, kPriority), m_strFlight(flight) {
    LoadModel(m_Explosion, EXPLOSION_MODEL, kPriority);
}

void CTwoStageMove::Launch(const D3DXMATRIX& world) {
    // The translation row (_41, _42, _43) of the launch matrix becomes the first noted position.
    m_vNotedPos = {world._41, world._42, world._43};
    Start(world, m_strFlight.c_str());
}

bool CTwoStageMove::Step() {
    if (m_Motion.IsMotionEnd())
        Explode(ENDED);
    if (HasExploded() && m_Explosion.IsMotionEnd()) {
        // The object deletes itself, so it returns at once without touching any member; callers
        // must drop it when Step returns false.
        delete this;
        return false;
    }
    Shown().AdvanceFrame();
    return true;
}

bool CTwoStageMove::OnStruck() {
    Explode(STRUCK);
    return true;
}

void CTwoStageMove::OnMoveMessage(const CString& message, uintptr_t arg, HGMessageSender* sender) {
    // Only a non-zero arg is read, and it is read as a pointer to a D3DXVECTOR3.
    if (message == "PosNote" && arg && HGAttachment::FromSender<CPosNoteAttachment>(sender))
        m_vNotedPos = *reinterpret_cast<const D3DXVECTOR3*>(arg);
}

HGMotionObject& CTwoStageMove::Shown() {
    return HasExploded() ? m_Explosion : m_Motion;
}

void CTwoStageMove::Explode(const char* ending) {
    if (HasExploded())
        return;
    D3DXMATRIX place;
    m_Explosion.SetWorldMatrix(
        *D3DXMatrixTranslation(&place, m_vNotedPos.x, m_vNotedPos.y, m_vNotedPos.z));
    // Setting this motion makes HasExploded true, so later calls return early; e.g.
    // MOT_QUESSA_CMD2 ending by itself plays MOT_QUESSA_CMD2_COL.
    m_Explosion.ChangeMotion(m_strFlight + ending);
}

CBarrecCMD3::CBarrecCMD3(CFighter* fighter) : CTwoStageMove(fighter, MODEL, MOTION) {
    D3DXMATRIX scale;
    Launch(OnFighter({0, 0.91f, 0.77f}, *D3DXMatrixScaling(&scale, 0.35f, 0.35f, 0.35f)));
}

CQuessaCMD2::CQuessaCMD2(CFighter* fighter) : CTwoStageMove(fighter, MODEL, MOTION) {
    Launch(OnFighter({0, 0, 0}));
}
