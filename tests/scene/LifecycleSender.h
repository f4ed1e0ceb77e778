// The device-lifecycle sender for a test, as the Direct3D application object is in the
// program: device objects, scenes and the session made while it lives register with it.
#pragma once

#include "engine/core/HGDeviceObject.h"

class LifecycleSender : public HGMessageSender {
public:
    LifecycleSender() { HGDeviceObject::SetLifecycleSender(this); }
    ~LifecycleSender() override { HGDeviceObject::SetLifecycleSender(nullptr); }
    LifecycleSender(const LifecycleSender&) = delete;
    LifecycleSender& operator=(const LifecycleSender&) = delete;

    void Send(const char* message) {
        const CString name(message);
        HGMessageSender::Send(&name, 0);
    }
};
