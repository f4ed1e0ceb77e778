/*
 * Keeps a global count of open scopes and a list of attachments whose deletion is put off. The
 * outermost scope's destructor deletes that list while the count is still above zero, so deletions
 * made during that pass are deferred onto the same list.
 */
#include "engine/motion/HGAttachmentScope.h"

#include "engine/core/HGMessageSender.h"

#include <vector>

namespace {

int g_nDepth = 0;

std::vector<HGMessageListener*>& Deferred() {
    // Allocated once and never freed, so the list stays usable even while other statics are
    // destroyed.
    static std::vector<HGMessageListener*>* deferred = new std::vector<HGMessageListener*>;
    return *deferred;
}

} // namespace

HGAttachmentScope::HGAttachmentScope() {
    ++g_nDepth;
}

HGAttachmentScope::~HGAttachmentScope() {
    if (g_nDepth == 1) {
        // Still open while freeing: what the destructors delete joins the list.
        std::vector<HGMessageListener*>& deferred = Deferred();
        // Indexed rather than iterated, because the deletes may push onto the vector and
        // invalidate its iterators.
        for (size_t i = 0; i < deferred.size(); ++i)
            delete deferred[i];
        deferred.clear();
    }
    --g_nDepth;
}

bool HGAttachmentScope::IsOpen() {
    return g_nDepth > 0;
}

void HGAttachmentScope::Defer(HGMessageListener* attachment) {
    Deferred().push_back(attachment);
}
