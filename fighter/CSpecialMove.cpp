/*
 * Runs the shared life of a special-move object: the class's step on each update, self-deletion at
 * the end of the motion or on a judge's verdict, and the claiming of its hit spheres for the
 * fighter. Placement helpers build world matrices from the fighter's frame as it is now.
 */
#include "fighter/CSpecialMove.h"

#include "engine/attachment/AttachmentLines.h"
#include "engine/attachment/HGAttachment.h"
#include "engine/render/HGPriorityDictionary.h"
#include "fighter/CBoundingSphereAttachment.h"
#include "fighter/CFighter.h"
#include "fighter/HitJudges.h"

CSpecialMove::CSpecialMove(CFighter* fighter, const char* modelFile, const char* priority)
    : CFighterEffect(fighter) {
    LoadModel(m_Motion, modelFile, priority);
}

void CSpecialMove::LoadModel(HGMotionObject& model, const char* modelFile, const char* priority) {
    model.LoadModel(GetResources(), modelFile, this, 1);
    if (priority)
        model.m_nPriority = HGPriorityDictionary::Lookup(priority);
}

void CSpecialMove::Start(const D3DXMATRIX& world, const char* motion) {
    m_Motion.SetWorldMatrix(world);
    m_Motion.ChangeMotion(motion);
}

CString CSpecialMove::GetBoundingSphereKindName() {
    return CBoundingSphereAttachment::GetKindName();
}

uint32_t CSpecialMove::HandleEvent(uint32_t id, uint32_t) {
    // Step may delete the object, so the update then answers 0 to tell the caller the object is
    // gone.
    if (id == EVT_UPDATE)
        return Step() ? 1 : 0;
    if (id == EVT_DRAW)
        Shown().Submit();
    return 1;
}

bool CSpecialMove::EndsWithMotion() {
    if (!m_Motion.IsMotionEnd())
        return false;
    // The motion has already shown its last frame, so this update deletes the object instead of
    // stepping it; a caller must not touch members after a true result.
    delete this;
    return true;
}

bool CSpecialMove::StepProjectile() {
    if (EndsWithMotion())
        return false;
    m_Motion.AdvanceFrame();
    return true;
}

uint32_t CSpecialMove::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    if (!CFighterEffect::OnMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::ATTACHMENT_CREATED) {
        // The block names the kind; the sender is only trusted as a sphere when it is one.
        const auto* block = reinterpret_cast<const HGAttachmentBlock*>(arg);
        auto* sphere = HGAttachment::FromSender<CBoundingSphereAttachment>(sender);
        // A sphere is claimed only when its block names the hit-sphere kind. The fighter becomes
        // the sphere's owner, so the judges' owner check never pairs it with the fighter's own
        // spheres, and the fighter also becomes a listener that hears the verdicts.
        if (block && sphere &&
            block->GetLine(AttachmentLine::Kind) == GetBoundingSphereKindName()) {
            CHitRecord* record = sphere->GetHitRecord();
            record->SetOwner(GetFighter());
            record->AddListener(GetFighter());
        }
        return 1;
    }
    // Only the judges' word counts: their argument is the partner's record, where a sphere's
    // custom message of the same name carries a text.
    if ((*message == JudgeMessage::ATTACKED || *message == JudgeMessage::REJECTED) &&
        CHitRecord::FromArgument(arg))
        return OnStruck() ? 1 : 0;
    OnMoveMessage(*message, arg, sender);
    return 1;
}

bool CSpecialMove::OnStruck() {
    // By default any hit or guard ends the object; false makes OnMessage answer 0 because the
    // object no longer exists.
    delete this;
    return false;
}

void CSpecialMove::OnMoveMessage(const CString&, uintptr_t, HGMessageSender*) {}

D3DXMATRIX TurnedAt(const D3DXQUATERNION& orientation, const D3DXVECTOR3& point) {
    D3DXMATRIX turn, move;
    D3DXMatrixRotationQuaternion(&turn, &orientation);
    D3DXMatrixTranslation(&move, point.x, point.y, point.z);
    // D3DX multiplies row vectors, so the turn applies first and the move second: the axes are
    // turned, then the result is placed at the point.
    return turn * move;
}

D3DXMATRIX CSpecialMove::OnFighter(const D3DXVECTOR3& offset, const D3DXMATRIX& pre) const {
    const CFighterState& state = GetFighter()->GetState();
    D3DXMATRIX local;
    D3DXMatrixTranslation(&local, offset.x, offset.y, offset.z);
    return pre * local * TurnedAt(state.m_qRot, state.m_vPos);
}

D3DXMATRIX CSpecialMove::OnFighter(const D3DXVECTOR3& offset) const {
    D3DXMATRIX identity;
    return OnFighter(offset, *D3DXMatrixIdentity(&identity));
}

bool CSpecialMove::Fly(float x, float y, float z) {
    if (EndsWithMotion())
        return false;
    D3DXMATRIX step;
    D3DXMatrixTranslation(&step, x, y, z);
    // The step stands to the left of the world matrix, so it moves the model along its own axes:
    // Fly(0, 0, 0.5) on a model whose z axis points along world x moves it 0.5 along world x.
    m_Motion.SetWorldMatrix(step * *m_Motion.GetWorldMatrix());
    m_Motion.AdvanceFrame();
    return true;
}

bool CSpecialMove::HasLanded() {
    return GetPosition().y <= 0;
}

bool CSpecialMove::EndsOnGround() {
    if (!HasLanded())
        return false;
    delete this;
    return true;
}

D3DXVECTOR3 CSpecialMove::GetPosition() {
    const D3DXMATRIX& world = *m_Motion.GetWorldMatrix();
    // The fourth row of a D3DX world matrix holds its translation.
    return {world._41, world._42, world._43};
}
