/*
 * Lets an attachment be built from its kind name alone by registering, for each of six types, its
 * kind name with the registry and the CreateAttachment instance for that type.
 */
#include "engine/attachment/SimpleAttachmentKinds.h"

#include "engine/attachment/CPosNoteAttachment.h"
#include "engine/attachment/CPropertySetAttachment.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/attachment/HGCameraControllerAttachment.h"
#include "engine/attachment/HGMeshAttachment.h"
#include "engine/attachment/HGMessageAttachment.h"
#include "engine/attachment/HGSoundAttachment.h"

// Each name is taken from the type's own GetKindName and paired with the factory instance for that
// same type, so a name always builds the type that reported it.
void RegisterSimpleAttachmentKinds() {
    HGAttachmentRegistry::Register(HGMeshAttachment::GetKindName(),
                                   &CreateAttachment<HGMeshAttachment>);
    HGAttachmentRegistry::Register(HGMessageAttachment::GetKindName(),
                                   &CreateAttachment<HGMessageAttachment>);
    HGAttachmentRegistry::Register(HGCameraControllerAttachment::GetKindName(),
                                   &CreateAttachment<HGCameraControllerAttachment>);
    HGAttachmentRegistry::Register(HGSoundAttachment::GetKindName(),
                                   &CreateAttachment<HGSoundAttachment>);
    HGAttachmentRegistry::Register(CPropertySetAttachment::GetKindName(),
                                   &CreateAttachment<CPropertySetAttachment>);
    HGAttachmentRegistry::Register(CPosNoteAttachment::GetKindName(),
                                   &CreateAttachment<CPosNoteAttachment>);
}
