// The attachment kinds by the name a block gives on line 0: one factory for each of the
// fourteen kinds of AttachmentKinds.h. Each kind's factory is registered once at start-up,
// before any model is loaded; until then (or when a factory makes nothing) a block of that kind
// creates no attachment.
#pragma once

#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGAttachmentBlock.h"

#include <string_view>

class HGAttachment;
class HGMessageListener;
class HGMotionObject;

// Makes the kind's attachment for the owner, reporting to the receiver, from the block; NULL
// when it cannot.
typedef HGAttachment* (*HGAttachmentFactory)(HGMotionObject* owner, HGMessageListener* receiver,
                                             const HGAttachmentBlock* block);

// The factory of a kind whose constructor takes the factory's arguments.
template <class Kind>
HGAttachment* CreateAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                               const HGAttachmentBlock* block) {
    return new Kind(owner, receiver, block);
}

class HGAttachmentRegistry {
public:
    // Sets the factory of the kind of that name (NULL takes it out again). False, and nothing
    // changes, when the name is not one of the fourteen.
    static bool Register(std::string_view kindName, HGAttachmentFactory factory);
    // The factory of that name (compared exactly); NULL for an unknown or unregistered kind.
    static HGAttachmentFactory Find(std::string_view kindName);
};
