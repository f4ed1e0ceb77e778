// The attachments a motion object's motions made, found by their instance names, for tests that
// look at what a model's motion made.
#pragma once

#include "engine/attachment/HGAttachment.h"
#include "engine/motion/HGMotionObject.h"

#include <string>

// The object's living attachment of that name and kind, or NULL.
template <class Kind = HGAttachment>
Kind* FindAttachment(HGMotionObject& object, const std::string& name) {
    for (HGMessageListener* listener : object.GetSender()->GetListeners())
        if (auto* attachment = dynamic_cast<Kind*>(listener);
            attachment && attachment->GetInstanceName() == name)
            return attachment;
    return nullptr;
}
