// A listener of the five device-lifecycle messages. It registers with the lifecycle
// sender (the Direct3D application object) when one is set; tests may pass their own.
#pragma once

#include "engine/core/HGMessageSender.h"

class HGDeviceObject : public HGMessageListener {
public:
    // Registers with the default lifecycle sender, if there is one.
    explicit HGDeviceObject(void* owner);
    // Registers with the given sender (none when NULL).
    HGDeviceObject(void* owner, HGMessageSender* sender);

    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    virtual uint32_t InvalidateDeviceObjects() { return 0; }
    virtual uint32_t RestoreDeviceObjects() { return 0; }
    virtual uint32_t InitDeviceObjects() { return 0; }
    virtual uint32_t DeleteDeviceObjects() { return 0; }
    virtual uint32_t FinalCleanup() { return 0; }

    // DeleteDeviceObjects, then FinalCleanup.
    void ReleaseAll();

    void* GetOwner() const { return m_pOwner; }

    // The sender that new device objects register with; the Direct3D application object
    // sets itself here when it is created and clears it when it is destroyed.
    static void SetLifecycleSender(HGMessageSender* sender);
    static HGMessageSender* GetLifecycleSender();

private:
    void* m_pOwner;
};
