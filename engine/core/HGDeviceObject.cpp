/*
 * Turns the five lifecycle message strings into calls of the matching virtual hooks, registering
 * each new object as a listener of a sender. A file-level pointer holds the default sender that
 * the one-argument constructor passes on.
 */
#include "engine/core/HGDeviceObject.h"

namespace {
HGMessageSender* g_pLifecycleSender = nullptr;
}

void HGDeviceObject::SetLifecycleSender(HGMessageSender* sender) {
    g_pLifecycleSender = sender;
}

HGMessageSender* HGDeviceObject::GetLifecycleSender() {
    return g_pLifecycleSender;
}

// The default sender is read only here, so objects made before SetLifecycleSender are not
// registered later.
HGDeviceObject::HGDeviceObject(void* owner) : HGDeviceObject(owner, g_pLifecycleSender) {}

HGDeviceObject::HGDeviceObject(void* owner, HGMessageSender* sender) : m_pOwner(owner) {
    if (sender)
        sender->AddListener(this);
}

uint32_t HGDeviceObject::OnMessage(const CString* message, uintptr_t, HGMessageSender*) {
    if (*message == "InvalidateDeviceObjects")
        return InvalidateDeviceObjects();
    if (*message == "RestoreDeviceObjects")
        return RestoreDeviceObjects();
    if (*message == "InitDeviceObjects")
        return InitDeviceObjects();
    if (*message == "DeleteDeviceObjects")
        return DeleteDeviceObjects();
    if (*message == "FinalCleanup")
        return FinalCleanup();
    return 0;
}

void HGDeviceObject::ReleaseAll() {
    DeleteDeviceObjects();
    FinalCleanup();
}
