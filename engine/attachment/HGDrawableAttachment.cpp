/*
 * Keeps the draw priority and the excluded-camera text read at construction, and hands both to a
 * drawable that a subclass owns. It applies the cameras once, and the blend state and priority on
 * each Post.
 */
#include "engine/attachment/HGDrawableAttachment.h"

#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGDrawable.h"
#include "engine/render/HGPriorityDictionary.h"

#include <sstream>
#include <string>

HGDrawableAttachment::HGDrawableAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                           const HGAttachmentBlock* block)
    : HGFrameAttachment(owner, receiver, block),
      m_nPriority(HGPriorityDictionary::Lookup(block->GetLine(DrawableLine::Priority))),
      m_strExcludedCameras(block->GetLine(DrawableLine::ExcludedCameras)) {}

void HGDrawableAttachment::ReadDrawableLines(HGDrawable* drawable) const {
    // Splits the stored text on white space; an empty line excludes nothing, and a name given
    // twice is passed to ExcludeCamera twice.
    std::istringstream words(m_strExcludedCameras);
    std::string camera;
    while (words >> camera)
        drawable->ExcludeCamera(camera);
}

void HGDrawableAttachment::ApplyBlendMode(HGDrawable* drawable, const HGPostArgs* args) const {
    // Without post arguments the render state and material stay as they were, but the priority is
    // still set.
    if (args) {
        ApplyRenderStateClass(*drawable, args->m_nBlendMode);
        if (args->m_nUseMaterial)
            drawable->SetMaterial(args->m_Material);
    }
    drawable->m_nPriority = m_nPriority;
}
