/*
 * Keeps the building's "Light" attachments as they are reported, and on each draw event, after the
 * base landscape has submitted its parts, drops those that have died and turns off the depth test
 * on the rest.
 */
#include "stage/CIkedayaLandscape.h"

#include <algorithm>

CIkedayaLandscape::CIkedayaLandscape(HGResourceMgr* resources, HGEventObject* parent)
    : CStageLandscape(resources, parent, STAGE_IKEDAYA) {}

uint32_t CIkedayaLandscape::HandleEvent(uint32_t id, uint32_t arg) {
    // The base submits ground, building and sky first, so the lights' render state is set during
    // this same draw.
    CLandscape::HandleEvent(id, arg);
    if (id == EVT_DRAW) {
        // A light that ended (a lifetime, a motion change) is forgotten, never touched.
        std::erase_if(m_vecLights, [](const auto& light) { return !light.Get(); });
        for (const auto& light : m_vecLights)
            light.Get()->GetDrawer()->SetRenderState(D3DRS_ZENABLE, 0);
    }
    return 1;
}

uint32_t CIkedayaLandscape::OnMessage(const CString* message, uintptr_t arg,
                                      HGMessageSender* sender) {
    CStageLandscape::OnMessage(message, arg, sender);
    if (*message != HGMotionMessage::ATTACHMENT_CREATED)
        return 0;
    // The cast gives NULL for any attachment that does not draw a texture, so only texture-drawing
    // "Light" attachments are kept.
    auto* light = HGAttachment::FromSender<HGTextureDrawerAttachment>(sender);
    if (light && light->GetInstanceName() == "Light") {
        AttachmentRef<HGTextureDrawerAttachment> kept;
        kept = light;
        m_vecLights.push_back(kept);
    }
    return 0;
}
