/*
 * Shares the device's light indices among all living slots through a list kept in construction
 * order. A new slot gathers the indices in use and takes the smallest free one or, when as many
 * are in use as the device allows, takes the index of the oldest slot holding one. The slot joins
 * the list only after choosing, so it never counts itself.
 */
#include "engine/render/HGLightSlot.h"

#include "engine/core/HGDeviceObject.h"
#include "engine/render/HGRenderDevice.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Every live slot in creation order. Never destroyed, so that slots destroyed late at exit
// still find it.
std::vector<HGLightSlot*>& Slots() {
    static auto* slots = new std::vector<HGLightSlot*>;
    return *slots;
}

} // namespace

int32_t HGLightSlot::ChooseIndex() {
    const HGDeviceProvider* provider = HGDeviceProvider::Get();
    // With no provider no light is available: a new slot gets -1 unless an older slot holds an
    // index, which it then takes.
    const DWORD available = provider ? provider->GetCaps().MaxActiveLights : 0;
    std::set<int32_t> used;
    for (const HGLightSlot* slot : Slots())
        if (slot->m_nIndex >= 0)
            used.insert(slot->m_nIndex);
    if (used.size() < available) {
        int32_t index = 0;
        // Example: indices 0, 1 and 3 in use with eight available gives 2.
        while (used.count(index))
            ++index;
        return index;
    }
    // Every index is taken: the oldest slot that still has one gives it up.
    for (HGLightSlot* slot : Slots()) {
        if (slot->m_nIndex >= 0) {
            const int32_t index = slot->m_nIndex;
            // The older slot loses its index without a LightEnable call; the new slot's Enable
            // then turns the light on for the new owner.
            slot->m_nIndex = -1;
            return index;
        }
    }
    return -1;
}

HGLightSlot::HGLightSlot() : m_nIndex(-1), m_nEnabled(0), m_Light{} {
    if (HGMessageSender* sender = HGDeviceObject::GetLifecycleSender())
        sender->AddListener(this);
    // Chosen before Enable, because Switch does nothing without an index.
    m_nIndex = ChooseIndex();
    Enable();
    Slots().push_back(this);
}

HGLightSlot::~HGLightSlot() {
    Disable();
    std::erase(Slots(), this);
}

void HGLightSlot::SetLight(const D3DLIGHT9& light) {
    m_Light = light;
    IDirect3DDevice9* device = GetRenderDevice();
    // Without an index or a device the description is still kept, for a RestoreDeviceObjects that
    // finds a device.
    if (m_nIndex >= 0 && device)
        device->SetLight(static_cast<DWORD>(m_nIndex), &m_Light);
}

void HGLightSlot::Enable() {
    Switch(1);
}

void HGLightSlot::Disable() {
    Switch(0);
}

void HGLightSlot::Switch(int32_t enabled) {
    if (m_nIndex < 0)
        return;
    if (IDirect3DDevice9* device = GetRenderDevice())
        device->LightEnable(static_cast<DWORD>(m_nIndex), enabled);
    m_nEnabled = enabled;
}

uint32_t HGLightSlot::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    IDirect3DDevice9* device = GetRenderDevice();
    if (*message == "RestoreDeviceObjects" && m_nIndex >= 0 && device) {
        device->SetLight(static_cast<DWORD>(m_nIndex), &m_Light);
        device->LightEnable(static_cast<DWORD>(m_nIndex), m_nEnabled);
    }
    // Every message, handled or not, is passed on to the base listener as well.
    return HGMessageListener::OnMessage(message, arg, sender);
}
