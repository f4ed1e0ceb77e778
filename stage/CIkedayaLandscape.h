// The Ikedaya stage's landscape: the building's attachments named "Light" (sprites,
// billboards or numbers) are drawn without a depth test, so that its lamps shine through
// whatever stands before them.
#pragma once

#include "engine/attachment/AttachmentRef.h"
#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "stage/StageLandscapes.h"

#include <vector>

class CIkedayaLandscape : public CStageLandscape {
public:
    CIkedayaLandscape(HGResourceMgr* resources, HGEventObject* parent);

    // The landscape's events; on the draw event, after the building has put its attachments
    // on the camera, each living "Light" is set to draw without a depth test.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;
    // "AttachmentCreated": keeps an attachment named "Light" that draws a texture cell.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

private:
    std::vector<AttachmentRef<HGTextureDrawerAttachment>> m_vecLights;
};
