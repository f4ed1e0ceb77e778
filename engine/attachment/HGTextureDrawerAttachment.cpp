/*
 * Post handling shared by the texture-drawer kinds: after the bases' handling, it fetches the
 * drawer through the virtual GetDrawer, then styles, places and submits it.
 */
#include "engine/attachment/HGTextureDrawerAttachment.h"

#include "engine/motion/HGMotionObject.h"

uint32_t HGTextureDrawerAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                                  HGMessageSender* sender) {
    if (!HGDrawableAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::POST) {
        HGTextureDrawer* drawer = GetDrawer();
        // The blend mode and priority are set before the world matrix and the submit, so the
        // drawer carries them when it is submitted.
        ApplyBlendMode(drawer, reinterpret_cast<const HGPostArgs*>(arg));
        drawer->SetWorldMatrix(GetWorldMatrix());
        drawer->Submit();
    }
    return 1;
}
