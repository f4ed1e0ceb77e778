// Steers a camera from a frame: on every "FrameChange" the camera's view becomes the inverse of
// the attachment's world matrix, so the camera looks out of the frame (along its z axis), with
// the attachment's offset and follow weight. Receivers hand it the camera on
// "AttachmentCreated".
#pragma once

#include "engine/attachment/HGFrameAttachment.h"

class HGCamera;

class HGCameraControllerAttachment : public HGFrameAttachment {
public:
    HGCameraControllerAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                 const HGAttachmentBlock* block);

    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;
    // Sets the view of the camera, when there is one; a world matrix without an inverse
    // leaves the view as it was.
    virtual void UpdateCamera();

    void SetCamera(HGCamera* camera) { m_pCamera = camera; }
    HGCamera* GetCamera() const { return m_pCamera; }
    static CString GetKindName();

private:
    HGCamera* m_pCamera;
};
