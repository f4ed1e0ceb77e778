// The camera that draws into the device's back buffer ("SYSTEM"). It gives the back buffer and
// its depth buffer back while the device is reset and takes them again afterwards.
#pragma once

#include "engine/render/HGCamera.h"

class HGScreenCamera : public HGCamera {
public:
    explicit HGScreenCamera(const CString& name);
    ~HGScreenCamera() override;

    // "RestoreDeviceObjects": takes the back buffer and depth buffer again (the projection
    // stays); "InvalidateDeviceObjects": releases them.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

private:
    void AcquireSurfaces();
};
