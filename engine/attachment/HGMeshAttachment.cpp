/*
 * Hosts an inner motion object as a drawable. A map kept for the whole process links each inner
 * object to its attachment, so ShownUpTheChain can walk from an owner up through the attachments
 * that hold it. The constructor registers the inner object, loads the model, places it and starts
 * its motion. FrameChange moves and advances it, Post styles and submits it, and the destructor
 * unregisters it.
 */
#include "engine/attachment/HGMeshAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/resource/HGResourceMgr.h"

#include <map>

namespace {

// The mesh attachment that holds each inner motion object.
std::map<const HGMotionObject*, const HGMeshAttachment*>& Hosts() {
    // Allocated once and never deleted, so destructors that erase from the map during shutdown
    // still find it alive.
    static auto* hosts = new std::map<const HGMotionObject*, const HGMeshAttachment*>;
    return *hosts;
}

// Whether the object, or an object that holds it through mesh attachments, shows the model.
bool ShownUpTheChain(const HGMotionObject* object, const HGMeshHolder* model) {
    while (object) {
        if (object->GetObjectContext() == model)
            return true;
        const auto host = Hosts().find(object);
        // An object held by no mesh attachment, or by one already marked deleted, ends the walk:
        // the model does not show above it.
        if (host == Hosts().end() || host->second->IsDeleted())
            return false;
        object = host->second->GetOwner();
    }
    return false;
}

} // namespace

HGMeshAttachment::HGMeshAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                   const HGAttachmentBlock* block)
    : HGDrawableAttachment(owner, receiver, block), m_dwSkipNextStep(0) {
    // Registered before loading, so attachments that the model creates inside this inner object
    // can walk the chain through this attachment.
    Hosts()[&m_Motion] = this;
    HGResourceMgr* resources = owner ? owner->GetResourceMgr() : nullptr;
    const CString& file = block->GetLine(MeshLine::Model);
    // Without resources nothing loads; with recursion, e.g. model A attaching A, the nested
    // attachment finds A in its owner and stays empty, which ends the nesting.
    if (resources && !ShownUpTheChain(owner, resources->GetMeshContainer()->GetMesh(file)))
        m_Motion.LoadModel(resources, file, receiver, 1);
    ReadDrawableLines(&m_Motion);
    m_Motion.SetWorldMatrix(GetWorldMatrix());
    const CString& motion = block->GetLine(MeshLine::Motion);
    if (!motion.IsEmpty()) {
        // The skip flag makes the next FrameChange leave the new motion on its frame 0 instead of
        // advancing it at once.
        m_dwSkipNextStep = 1;
        m_Motion.ChangeMotion(motion);
    }
}

HGMeshAttachment::~HGMeshAttachment() {
    // Erased here, so ShownUpTheChain never reaches this attachment once it is gone.
    Hosts().erase(&m_Motion);
}

uint32_t HGMeshAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                         HGMessageSender* sender) {
    if (!HGDrawableAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::FRAME_CHANGE) {
        if (!m_dwSkipNextStep) {
            m_Motion.SetWorldMatrix(GetWorldMatrix());
            m_Motion.AdvanceFrame();
        }
        // Cleared on every FrameChange, so at most one step is skipped.
        m_dwSkipNextStep = 0;
    } else if (*message == HGMotionMessage::POST) {
        // On Post, arg carries the owner's HGPostArgs pointer, or zero, which ApplyBlendMode
        // accepts.
        ApplyBlendMode(&m_Motion, reinterpret_cast<const HGPostArgs*>(arg));
        m_Motion.Submit();
    }
    return 1;
}

CString HGMeshAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Mesh).name;
}
