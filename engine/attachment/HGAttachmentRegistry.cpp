#include "engine/attachment/HGAttachmentRegistry.h"

#include "engine/attachment/HGAttachment.h"
#include "engine/motion/HGMotionObject.h"

#include <array>

namespace {

std::array<HGAttachmentFactory, ATTACHMENT_KIND_COUNT>& Factories() {
    // A function-local static, so it is zero-filled before the first Register, whatever order
    // start-up code runs in.
    static std::array<HGAttachmentFactory, ATTACHMENT_KIND_COUNT> factories{};
    return factories;
}

// The kind's place in the list, or ATTACHMENT_KIND_COUNT.
size_t IndexOf(std::string_view kindName) {
    const AttachmentKindInfo* kind = FindAttachmentKind(kindName);
    return kind ? static_cast<size_t>(kind - ATTACHMENT_KINDS) : ATTACHMENT_KIND_COUNT;
}

// The motion objects' attachment maker: the registered kind's attachment, announced.
HGMessageListener* MakeAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                  const HGAttachmentBlock* block) {
    const HGAttachmentFactory factory = HGAttachmentRegistry::Find(block->GetLine(0));
    HGAttachment* attachment = factory ? factory(owner, receiver, block) : nullptr;
    if (!attachment)
        return nullptr;
    // The receiver may end the new attachment while it handles "AttachmentCreated"; the maker then
    // returns NULL instead of the attachment.
    attachment->Notify(HGMotionMessage::ATTACHMENT_CREATED, reinterpret_cast<uintptr_t>(block));
    return attachment->IsDeleted() ? nullptr : attachment;
}

} // namespace

bool HGAttachmentRegistry::Register(std::string_view kindName, HGAttachmentFactory factory) {
    const size_t index = IndexOf(kindName);
    if (index == ATTACHMENT_KIND_COUNT)
        return false;
    Factories()[index] = factory;
    // Set on every successful registration, with the same function each time.
    HGMotionObject::SetAttachmentMaker(&MakeAttachment);
    return true;
}

HGAttachmentFactory HGAttachmentRegistry::Find(std::string_view kindName) {
    const size_t index = IndexOf(kindName);
    return index == ATTACHMENT_KIND_COUNT ? nullptr : Factories()[index];
}
