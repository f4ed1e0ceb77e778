#include "engine/attachment/CShadowAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGCellLookLines.h"
#include "engine/core/HGDefaultMaterial.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGCamera.h"
#include "engine/render/HGPriorityDictionary.h"

namespace {

constexpr char kShadowTexture[] = "dat\\Fighter\\Kyotsu\\shadow.dds";
// The quad's longer side is one unit; the shadow's is this long.
constexpr float kShadowSize = 1.5f;

} // namespace

CShadowAttachment::CShadowAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                     const HGAttachmentBlock* block)
    : HGFrameAttachment(owner, receiver, block) {
    m_Drawer.Init(GetOwnerResources(owner), kShadowTexture);
    m_Drawer.m_nPriority = HGPriorityDictionary::Lookup("PR_SHADOW");
    m_Drawer.SetAlign(HGTextureDrawer::ALIGN_CENTER, HGTextureDrawer::ALIGN_CENTER);
    m_Drawer.SetFaceCamera(0);
    m_Drawer.SetMultiplyBlend();
    m_Drawer.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    m_Drawer.SetRenderState(D3DRS_ZENABLE, FALSE);
    // The quad has no normals, so only its emissive light colours it: fully white, the texture
    // multiplies the ground unchanged.
    D3DMATERIAL9 material;
    InitDefaultMaterial(material);
    material.Emissive = {1, 1, 1, 1};
    m_Drawer.SetMaterial(material);
}

uint32_t CShadowAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                          HGMessageSender* sender) {
    if (!HGFrameAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::FRAME_CHANGE) {
        // Flat on the ground (a quarter turn about x) under the frame; the frame's height and
        // turn do not count.
        const D3DXMATRIX frame = GetWorldMatrix();
        D3DXMATRIX scaling, flat, under;
        D3DXMatrixScaling(&scaling, kShadowSize, kShadowSize, kShadowSize);
        D3DXMatrixRotationX(&flat, D3DX_PI / 2);
        D3DXMatrixTranslation(&under, frame._41, 0, frame._43);
        m_Drawer.SetWorldMatrix(scaling * flat * under);
    } else if (*message == HGMotionMessage::POST) {
        if (g_pCurrentCamera && g_pCurrentCamera->GetName() != "JUDGE")
            m_Drawer.Submit();
    }
    return 1;
}

CString CShadowAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Shadow).name;
}
