// Stands in for the Direct3D application object towards the engine: the device provider (a
// device of the test's, its capabilities and a lock) and the sender of the device-lifecycle
// messages, both set for the engine while the object lives.
#pragma once

#include "engine/core/HGDeviceObject.h"
#include "engine/core/HGDeviceProvider.h"
#include "platform/classlib/CCriticalSection.h"
#include "platform/d3d9/D3D9.h"

class TestDeviceProvider : public HGMessageSender, public HGDeviceProvider {
public:
    TestDeviceProvider() {
        HGDeviceProvider::Set(this);
        HGDeviceObject::SetLifecycleSender(this);
    }
    ~TestDeviceProvider() override {
        if (HGDeviceObject::GetLifecycleSender() == this)
            HGDeviceObject::SetLifecycleSender(nullptr);
        if (HGDeviceProvider::Get() == this)
            HGDeviceProvider::Set(nullptr);
    }

    IDirect3DDevice9* GetDevice() const override { return m_pDevice; }
    const D3DCAPS9& GetCaps() const override { return m_Caps; }
    CCriticalSection* GetLock() override { return &m_Lock; }

    // Sends a device-lifecycle message to every listener.
    void Send(const char* message) {
        const CString name(message);
        HGMessageSender::Send(&name, 0);
    }

    // Not owned.
    IDirect3DDevice9* m_pDevice = nullptr;
    D3DCAPS9 m_Caps{};
    CCriticalSection m_Lock;
};
