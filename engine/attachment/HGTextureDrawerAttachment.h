// The drawable attachments that show a texture drawer: sprite, billboard and number. On "Post"
// the drawer takes the owner's render-state class and material and the attachment's priority
// and place, and is submitted to the camera being filled.
//
// Receivers reach the drawer of any of the three kinds through this class
// (HGAttachment::FromSender<HGTextureDrawerAttachment>), so that an attachment of another kind
// found under an expected instance name is never taken for one of them.
#pragma once

#include "engine/attachment/HGDrawableAttachment.h"
#include "engine/render/HGTextureDrawer.h"

class HGTextureDrawerAttachment : public HGDrawableAttachment {
public:
    using HGDrawableAttachment::HGDrawableAttachment;

    virtual HGTextureDrawer* GetDrawer() = 0;

    // The bases' handling, then on "Post" the drawer's submit.
    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;
};
