/*
 * Places an attachment on a named frame of the owner's model and moves it toward that frame on
 * each FrameChange. The constructor reads the frame name, weight and local offset, and starts the
 * follow matrix at the frame's current combined matrix. Follow blends from the follow matrix
 * toward the frame's matrix by the weight: it decomposes both into scale, rotation and
 * translation, interpolates each part and rebuilds the matrix. GetWorldMatrix puts the local
 * offset in front of the follow matrix, and m_matFrame keeps the last frame seen, for SnapToFrame.
 */
#include "engine/attachment/HGFrameAttachment.h"

#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/motion/HGTextNumber.h"

#include <cmath>

namespace {

// True only when all sixteen entries are neither infinite nor NaN.
bool IsFinite(const D3DXMATRIX& m) {
    for (const auto& row : m.m)
        for (float value : row)
            if (!std::isfinite(value))
                return false;
    return true;
}

// A matrix taken apart into scale, then rotation, then translation.
struct Placement {
    D3DXVECTOR3 scale;
    D3DXQUATERNION rotation;
    D3DXVECTOR3 translation;
    // False when the matrix has no rotation to speak of (a frame scaled to nothing).
    bool hasRotation;
};

// Takes the rotation D3DX reads from the matrix, normalises it by its norm, then removes it from
// the matrix so that the scale is left on the diagonal; the translation comes straight from the
// fourth row.
Placement Decompose(const D3DXMATRIX& m) {
    Placement p{};
    D3DXQuaternionRotationMatrix(&p.rotation, &m);
    const float length = std::sqrt(D3DXQuaternionDot(&p.rotation, &p.rotation));
    const float determinant = m._11 * (m._22 * m._33 - m._23 * m._32) -
                              m._12 * (m._21 * m._33 - m._23 * m._31) +
                              m._13 * (m._21 * m._32 - m._22 * m._31);
    // A zero or non-finite determinant marks a collapsed or broken matrix, e.g. a frame scaled by
    // 0 on one axis, whose rotation means nothing; the identity rotation is used instead.
    p.hasRotation =
        determinant != 0.0f && std::isfinite(determinant) && std::isfinite(length) && length > 0.0f;
    if (p.hasRotation) {
        p.rotation = {p.rotation.x / length, p.rotation.y / length, p.rotation.z / length,
                      p.rotation.w / length};
    } else {
        p.rotation = {0, 0, 0, 1};
    }
    D3DXQUATERNION inverse;
    D3DXQuaternionInverse(&inverse, &p.rotation);
    D3DXMATRIX unturn;
    D3DXMatrixRotationQuaternion(&unturn, &inverse);
    // Multiplying by the inverse rotation undoes the turn of a scale-rotate-translate matrix,
    // leaving the scale on the diagonal of the upper 3x3; e.g. scale (2,2,2) turned 90 degrees
    // about y gives the diagonal 2,2,2 again.
    const D3DXMATRIX scaled = m * unturn;
    p.scale = {scaled._11, scaled._22, scaled._33};
    p.translation = {m._41, m._42, m._43};
    return p;
}

} // namespace

HGFrameAttachment::HGFrameAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                     const HGAttachmentBlock* block)
    : HGAttachment(owner, receiver, block), m_FrameKey(block->GetLine(FrameLine::Frame)),
      m_fFollowWeight(TextToFloat(block->GetLine(FrameLine::Weight).c_str())),
      m_matLocal(LocalMatrix(*block)) {
    // Both start at the identity, so a model without the frame leaves the attachment at its local
    // offset alone.
    D3DXMatrixIdentity(&m_matFollow);
    D3DXMatrixIdentity(&m_matFrame);
    if (const D3DXMATRIX* frame = FindFrameMatrix()) {
        m_matFrame = *frame;
        // m_matFrame takes the frame's matrix as it is, while SetFollowMatrix keeps the identity
        // if that matrix is not finite.
        SetFollowMatrix(*frame);
    }
}

D3DXMATRIX HGFrameAttachment::LocalMatrix(const HGAttachmentBlock& block) {
    const D3DXVECTOR3 scale = TextToVector3(block.GetLine(FrameLine::Scale));
    const D3DXVECTOR3 rotation = TextToVector3(block.GetLine(FrameLine::Rotation));
    const D3DXVECTOR3 translation = TextToVector3(block.GetLine(FrameLine::Translation));
    D3DXMATRIX scaling, turn, move;
    D3DXMatrixScaling(&scaling, scale.x, scale.y, scale.z);
    // D3DX takes yaw (about y), pitch (about x) and roll (about z), hence the argument order y, x,
    // z.
    D3DXMatrixRotationYawPitchRoll(&turn, rotation.y, rotation.x, rotation.z);
    D3DXMatrixTranslation(&move, translation.x, translation.y, translation.z);
    return scaling * turn * move;
}

const D3DXMATRIX* HGFrameAttachment::FindFrameMatrix() const {
    // Any missing link (no owner, no model, or no frame by that name) gives NULL.
    const CD3DXObject* model = GetOwner() ? GetOwner()->GetModel() : nullptr;
    const HGMeshFrame* frame = model ? model->FindFrame(m_FrameKey) : nullptr;
    return frame ? &frame->m_matCombined : nullptr;
}

uint32_t HGFrameAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                          HGMessageSender* sender) {
    // A zero from the base means the message is not handled, so no follow step runs.
    if (!HGAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::FRAME_CHANGE)
        Follow();
    return 1;
}

void HGFrameAttachment::Follow() {
    const D3DXMATRIX* frame = FindFrameMatrix();
    // With the frame gone, m_matFrame and the follow matrix both stay as they were.
    if (!frame)
        return;
    m_matFrame = *frame;
    const float w = m_fFollowWeight;
    // The comparisons are exact: weight 1 copies the frame and weight 0 leaves the follow matrix
    // unchanged, both without decomposing; any other weight goes through the blend below.
    if (w == 1.0f) {
        SetFollowMatrix(m_matFrame);
        return;
    }
    if (w == 0.0f)
        return;
    const Placement from = Decompose(m_matFollow);
    const Placement to = Decompose(m_matFrame);
    // A matrix without a rotation (scaled to nothing) turns as the other one does.
    const D3DXQUATERNION& fromRotation = from.hasRotation ? from.rotation : to.rotation;
    const D3DXQUATERNION& toRotation = to.hasRotation ? to.rotation : fromRotation;
    // Example: at weight 0.5, a follow translation x of 0 and a frame x of 10 give 5 on this step,
    // then 7.5 and 8.75 on later steps while the frame stays put.
    const D3DXVECTOR3 scale = from.scale + (to.scale - from.scale) * w;
    const D3DXVECTOR3 translation = from.translation + (to.translation - from.translation) * w;
    D3DXQUATERNION rotation;
    // The rotation is interpolated as a quaternion by the same weight, which keeps it a pure
    // rotation, unlike blending matrix entries.
    D3DXQuaternionSlerp(&rotation, &fromRotation, &toRotation, w);
    D3DXMATRIX scaling, turn, move;
    D3DXMatrixScaling(&scaling, scale.x, scale.y, scale.z);
    D3DXMatrixRotationQuaternion(&turn, &rotation);
    D3DXMatrixTranslation(&move, translation.x, translation.y, translation.z);
    // Rebuilt in the same scale, rotate, translate order that Decompose expects when it reads the
    // matrix.
    SetFollowMatrix(scaling * turn * move);
}

void HGFrameAttachment::SetFollowMatrix(const D3DXMATRIX& matrix) {
    if (IsFinite(matrix))
        m_matFollow = matrix;
}

void HGFrameAttachment::SnapToFrame() {
    SetFollowMatrix(m_matFrame);
}

D3DXMATRIX HGFrameAttachment::GetWorldMatrix() const {
    // With row vectors, the local offset applies first, in the frame's space, and the follow
    // matrix then carries it into the world.
    return m_matLocal * m_matFollow;
}
