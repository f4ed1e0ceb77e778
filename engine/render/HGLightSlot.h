// One fixed-function light bound to an index of the device's light table, kept across device
// resets. The device lights only so many at once (MaxActiveLights); when every index is taken,
// a new slot takes the index of the oldest slot that has one, and that slot is dark from then
// on.
#pragma once

#include "engine/core/HGMessageSender.h"
#include "platform/d3d9/D3D9.h"

#include <cstdint>

class HGLightSlot : public HGMessageListener {
public:
    // Chooses an index (the smallest free one, or the oldest slot's), listens to the Direct3D
    // application object's device-lifecycle messages and enables the light.
    HGLightSlot();
    // Disables the light and gives the index up.
    ~HGLightSlot() override;

    // Keeps the description and gives it to the device.
    void SetLight(const D3DLIGHT9& light);
    void Enable();
    void Disable();

    // "RestoreDeviceObjects": gives the device the light and its enabled state again.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // -1 for none: every call then leaves the device alone.
    int32_t GetIndex() const { return m_nIndex; }
    int32_t IsEnabled() const { return m_nEnabled; }

private:
    static int32_t ChooseIndex();
    // With an index: LightEnable and the enabled field; without one: nothing.
    void Switch(int32_t enabled);

    int32_t m_nIndex;
    // The last state given to the device; changed only while the slot has an index.
    int32_t m_nEnabled;
    D3DLIGHT9 m_Light;
};
