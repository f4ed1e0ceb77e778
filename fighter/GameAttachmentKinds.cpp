/*
 * Registers the engine's simple and drawable attachment kinds, then the hit sphere under its kind
 * name.
 */
#include "fighter/GameAttachmentKinds.h"

#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "fighter/CBoundingSphereAttachment.h"

void RegisterGameAttachmentKinds() {
    RegisterSimpleAttachmentKinds();
    RegisterDrawableAttachmentKinds();
    // This is the same name that CSpecialMove matches claimed spheres against.
    HGAttachmentRegistry::Register(CBoundingSphereAttachment::GetKindName(),
                                   &CreateAttachment<CBoundingSphereAttachment>);
}
