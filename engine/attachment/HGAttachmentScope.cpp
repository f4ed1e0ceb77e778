/*
 * Counts nested open scopes; attachments deleted while any scope is open are listed and freed when
 * the outermost one closes.
 */
#include "engine/attachment/HGAttachmentScope.h"

#include "engine/attachment/HGAttachment.h"

#include <vector>

namespace {

int g_nDepth = 0;

std::vector<HGAttachment*>& Deferred() {
    // Never freed, so the list outlives the destruction of other statics.
    static std::vector<HGAttachment*>* deferred = new std::vector<HGAttachment*>;
    return *deferred;
}

} // namespace

HGAttachmentScope::HGAttachmentScope() {
    ++g_nDepth;
}

HGAttachmentScope::~HGAttachmentScope() {
    if (g_nDepth == 1) {
        // Still open while freeing: what the destructors delete joins the list.
        std::vector<HGAttachment*>& deferred = Deferred();
        // Indexes rather than iterates, because destructors may push onto the vector while it is
        // walked.
        for (size_t i = 0; i < deferred.size(); ++i)
            delete deferred[i];
        deferred.clear();
    }
    --g_nDepth;
}

bool HGAttachmentScope::IsOpen() {
    return g_nDepth > 0;
}

void HGAttachmentScope::Defer(HGAttachment* attachment) {
    Deferred().push_back(attachment);
}
