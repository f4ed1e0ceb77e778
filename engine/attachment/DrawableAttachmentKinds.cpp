/*
 * Fills the attachment registry with the factories of seven drawing and lighting kinds, each keyed
 * by the name its class reports.
 */
#include "engine/attachment/DrawableAttachmentKinds.h"

#include "engine/attachment/CShadowAttachment.h"
#include "engine/attachment/CSunAttachment.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/attachment/HGBillBoardAttachment.h"
#include "engine/attachment/HGClipperAttachment.h"
#include "engine/attachment/HGLightAttachment.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "engine/attachment/HGSpriteAttachment.h"

// Call this before any model loads, because a block of a kind not yet registered creates nothing.
// Each Register also sets the motion objects' attachment maker, so any one successful call
// switches it on.
void RegisterDrawableAttachmentKinds() {
    // Each factory constructs the kind from the owner, receiver and block, so CreateAttachment
    // needs a constructor taking these three.
    HGAttachmentRegistry::Register(HGSpriteAttachment::GetKindName(),
                                   &CreateAttachment<HGSpriteAttachment>);
    HGAttachmentRegistry::Register(HGBillBoardAttachment::GetKindName(),
                                   &CreateAttachment<HGBillBoardAttachment>);
    HGAttachmentRegistry::Register(HGNumberAttachment::GetKindName(),
                                   &CreateAttachment<HGNumberAttachment>);
    HGAttachmentRegistry::Register(HGClipperAttachment::GetKindName(),
                                   &CreateAttachment<HGClipperAttachment>);
    HGAttachmentRegistry::Register(HGLightAttachment::GetKindName(),
                                   &CreateAttachment<HGLightAttachment>);
    HGAttachmentRegistry::Register(CShadowAttachment::GetKindName(),
                                   &CreateAttachment<CShadowAttachment>);
    HGAttachmentRegistry::Register(CSunAttachment::GetKindName(),
                                   &CreateAttachment<CSunAttachment>);
}
