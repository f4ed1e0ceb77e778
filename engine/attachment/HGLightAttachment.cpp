/*
 * Fills a D3DLIGHT9 from the block's lines at construction and pushes it into the attachment's
 * light slot. On each Post it recomputes the light's position and direction from the frame
 * attachment's world matrix and pushes the light again.
 */
#include "engine/attachment/HGLightAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/motion/HGTextNumber.h"

namespace {

// The words are exact and case-sensitive; an empty or unknown type gives a directional light.
D3DLIGHTTYPE ParseLightType(const CString& word) {
    if (word == "POINT")
        return D3DLIGHT_POINT;
    return word == "SPOT" ? D3DLIGHT_SPOT : D3DLIGHT_DIRECTIONAL;
}

D3DCOLORVALUE ParseColor(const CString& text) {
    const D3DXVECTOR3 rgb = TextToVector3(text);
    // Alpha is fixed at 1 whatever the text holds; e.g. "1 0.5" gives r 1, g 0.5 and b 0.
    return {rgb.x, rgb.y, rgb.z, 1.0f};
}

float ParseFloat(const HGAttachmentBlock& block, size_t line) {
    return TextToFloat(block.GetLine(line).c_str());
}

} // namespace

HGLightAttachment::HGLightAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                     const HGAttachmentBlock* block)
    : HGFrameAttachment(owner, receiver, block), m_Light{},
      m_nFlag(block->GetLine(LightLine::Flag) == "1" ? 1 : 0) {
    m_Light.Type = ParseLightType(block->GetLine(LightLine::Type));
    m_Light.Diffuse = ParseColor(block->GetLine(LightLine::Diffuse));
    m_Light.Specular = ParseColor(block->GetLine(LightLine::Specular));
    m_Light.Ambient = ParseColor(block->GetLine(LightLine::Ambient));
    m_Light.Range = ParseFloat(*block, LightLine::Range);
    m_Light.Falloff = ParseFloat(*block, LightLine::Falloff);
    m_Light.Attenuation0 = ParseFloat(*block, LightLine::Attenuation0);
    m_Light.Attenuation1 = ParseFloat(*block, LightLine::Attenuation1);
    m_Light.Attenuation2 = ParseFloat(*block, LightLine::Attenuation2);
    m_Light.Theta = ParseFloat(*block, LightLine::Theta);
    m_Light.Phi = ParseFloat(*block, LightLine::Phi);
    m_Light.Position = {0, 0, 0};
    m_Light.Direction = {0, -1, 0};
    // The slot's index may have lit another light before; it must not shine on meanwhile.
    m_LightSlot.SetLight(m_Light);
}

uint32_t HGLightAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                          HGMessageSender* sender) {
    if (!HGFrameAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::POST) {
        const D3DXMATRIX world = GetWorldMatrix();
        const D3DXVECTOR3 origin(0, 0, 0), ahead(0, 0, 1);
        D3DXVECTOR3 position, target;
        D3DXVec3TransformCoord(&position, &origin, &world);
        // Transforming two points, rather than a direction vector, lets the world translation
        // cancel in the difference below; e.g. a matrix that only moves by (5,0,0) gives position
        // (5,0,0), target (5,0,1) and direction (0,0,1).
        D3DXVec3TransformCoord(&target, &ahead, &world);
        m_Light.Position = position;
        // The direction is not normalised, so its length is the world matrix's scale along z.
        m_Light.Direction = target - position;
        m_LightSlot.SetLight(m_Light);
    }
    return 1;
}

CString HGLightAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Light).name;
}
