/*
 * Drives a camera from a frame of the owner's model: each "FrameChange" the frame base lets
 * through sets the camera's view to the inverse of the frame's world matrix.
 */
#include "engine/attachment/HGCameraControllerAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGCamera.h"

HGCameraControllerAttachment::HGCameraControllerAttachment(HGMotionObject* owner,
                                                           HGMessageListener* receiver,
                                                           const HGAttachmentBlock* block)
    : HGFrameAttachment(owner, receiver, block), m_pCamera(nullptr) {}

uint32_t HGCameraControllerAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                                     HGMessageSender* sender) {
    if (!HGFrameAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::FRAME_CHANGE)
        UpdateCamera();
    return 1;
}

void HGCameraControllerAttachment::UpdateCamera() {
    if (!m_pCamera)
        return;
    const D3DXMATRIX world = GetWorldMatrix();
    D3DXMATRIX view;
    // A singular world matrix (a zero scale, say) has no inverse; the camera then keeps its last
    // view.
    if (D3DXMatrixInverse(&view, nullptr, &world))
        m_pCamera->SetMatrix(D3DTS_VIEW, view);
}

CString HGCameraControllerAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::CameraController).name;
}
