/*
 * Drives one motion object through the Direct3D application's frame cycle. InitDeviceObjects sets
 * up what the game loads before a model, plus resources, camera and light. Load makes the object
 * and starts its motions. StepFrame advances the object, then submits the backdrop, event tree and
 * model and renders through the camera. PaceAndPresent waits out the frame and presents.
 * Attachment blocks announced through OnMessage fill m_mapBlocks, which Report reads while walking
 * the object's attachments. ShowStage swaps the viewer's light for a landscape's.
 */
#include "tools/viewer/ModelViewer.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGFrameAttachment.h"
#include "engine/attachment/HGMeshAttachment.h"
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "engine/motion/CD3DXObject.h"
#include "engine/render/HGPriorityDictionary.h"
#include "fighter/GameAttachmentKinds.h"
#include "platform/d3d9/RenderTargetPixels.h"
#include "stage/CLandscape.h"
#include "stage/StageLandscapes.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

// Three significant digits with trailing zeros dropped: 2.1049 gives "2.1" and 0.25 gives "0.25".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3g", static_cast<double>(value));
    return text;
}

} // namespace

ModelViewer::ModelViewer() {
    m_strWindowTitle = "Harrow!Gale viewer";
    m_dwCreationWidth = 640;
    m_dwCreationHeight = 480;
    // Without a depth buffer the camera's clear fails and nearer parts do not hide farther ones.
    m_d3dEnumeration.m_AppUsesDepthBuffer = true;
    // No camera exists yet, so only m_matView is set here; InitDeviceObjects hands it to the
    // camera.
    LookFrom({0, 1.2f, -5}, {0, 1, 0});
    // The root's update and draw events reach the stage node, which is where a landscape hangs.
    Root.Subscribe(&m_StageNode, EVT_UPDATE, 0);
    Root.Subscribe(&m_StageNode, EVT_DRAW, 0);
}

ModelViewer::~ModelViewer() = default;

void ModelViewer::LookFrom(const D3DXVECTOR3& eye, const D3DXVECTOR3& target) {
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMatrixLookAtLH(&m_matView, &eye, &target, &up);
    if (m_pCamera)
        m_pCamera->SetMatrix(D3DTS_VIEW, m_matView);
}

HRESULT ModelViewer::InitDeviceObjects() {
    // What start-up gives the game before its first model: the archive key, the attachment
    // kinds and the draw priorities.
    HGFile::s_strKey = HG_ARCHIVE_KEY;
    RegisterGameAttachmentKinds();
    HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
    // Load and ShowStage refuse to work until this manager exists.
    m_pResources = std::make_unique<HGResourceMgr>();
    m_pCamera = std::make_unique<HGScreenCamera>("SYSTEM");
    m_pCamera->SetMatrix(D3DTS_VIEW, m_matView);
    // A white light from over the viewer's shoulder, so that models show their shapes.
    m_pLight = std::make_unique<HGLightSlot>();
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0.3f, -0.5f, 1};
    m_pLight->SetLight(light);
    return HGD3DApp::InitDeviceObjects();
}

HRESULT ModelViewer::RestoreDeviceObjects() {
    // Direct3D 9 returns render states to their defaults on reset, so the ambient colour and the
    // light are applied again afterwards.
    const HRESULT result = HGD3DApp::RestoreDeviceObjects();
    ApplyLighting();
    return result;
}

void ModelViewer::ApplyLighting() {
    // The viewer lights the model itself only while no landscape is shown.
    const bool own = !m_pLandscape;
    if (m_pLight && own)
        m_pLight->Enable();
    else if (m_pLight)
        m_pLight->Disable();
    if (m_pDevice)
        m_pDevice->SetRenderState(D3DRS_AMBIENT, own ? kAmbient : 0);
}

void ModelViewer::SetProjection(const D3DXMATRIX& projection) {
    if (m_pCamera)
        m_pCamera->SetMatrix(D3DTS_PROJECTION, projection);
}

void ModelViewer::SetTurn(float degrees) {
    m_fTurn = degrees;
    // Before Load only the angle is kept; Load applies it to each new object. Example: 90 degrees
    // becomes pi / 2 radians.
    if (m_pObject) {
        D3DXMATRIX turn;
        m_pObject->SetWorldMatrix(*D3DXMatrixRotationY(&turn, degrees * D3DX_PI / 180));
    }
}

bool ModelViewer::ShowStage(int32_t stage, std::string& error) {
    // The old landscape is dropped first, so after any failure none is shown.
    m_pLandscape.reset();
    if (!m_pResources) {
        error = "there is no device";
        return false;
    }
    m_pLandscape = CreateLandscape(stage, m_pResources.get(), &m_StageNode);
    // This runs before the null check, so a failed stage still brings back the viewer's own light.
    ApplyLighting();
    if (!m_pLandscape) {
        error = "there is no stage " + std::to_string(stage);
        return false;
    }
    m_pLandscape->CreateAmbience();
    return true;
}

GenImage ModelViewer::Picture() const {
    const std::vector<uint32_t> pixels =
        m_pDevice ? ReadRenderTarget(m_pDevice) : std::vector<uint32_t>{};
    const uint32_t width = m_d3dsdBackBuffer.Width, height = m_d3dsdBackBuffer.Height;
    // A back buffer that cannot be read, or whose size does not match, gives a 0 by 0 image.
    if (pixels.empty() || pixels.size() != size_t(width) * height)
        return GenImage(0, 0, 0);
    GenImage picture(width, height, 0);
    for (size_t i = 0; i < pixels.size(); ++i)
        picture.pixels[i] = pixels[i] | 0xFF000000;
    return picture;
}

HRESULT ModelViewer::PaceAndPresent() {
    // Unpaced frames are not presented, so the back buffer keeps the frame for Picture.
    if (!m_bPaced)
        return S_OK;
    std::this_thread::sleep_until(m_NextFrame);
    // The next deadline is one frame later but never in the past, so a late frame does not cause a
    // burst of catch-up frames.
    m_NextFrame = std::max(m_NextFrame + kFrame, std::chrono::steady_clock::now());
    if (m_pDevice->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
        m_bDeviceLost = true;
    // Other results of Present are not passed on.
    return S_OK;
}

HRESULT ModelViewer::FinalCleanup() {
    // The landscape and the model were made through the resource manager, so they are released
    // before it.
    m_pLandscape.reset();
    m_pObject.reset();
    m_mapBlocks.clear();
    m_pLight.reset();
    m_pCamera.reset();
    m_pResources.reset();
    return HGD3DApp::FinalCleanup();
}

bool ModelViewer::Load(const std::string& model, const std::string& motion, const std::string& lead,
                       std::string& error) {
    if (!m_pResources) {
        error = "there is no device";
        return false;
    }
    // The old object is replaced and its blocks cleared, so only the new model's attachments are
    // keyed in m_mapBlocks.
    m_pObject = std::make_unique<HGMotionObject>();
    m_mapBlocks.clear();
    m_pObject->LoadModel(m_pResources.get(), model.c_str(), this, 0);
    // Drawn where the game draws a fighter: after the ground and the shadow under it.
    m_pObject->m_nPriority = HGPriorityDictionary::Lookup("PR_NORMAL");
    // Carries the current turn over to the new object.
    SetTurn(m_fTurn);
    const CD3DXObject* loaded = m_pObject->GetModel();
    if (!loaded || !loaded->GetRootFrame()) {
        error = "the model \"" + model + "\" cannot be loaded";
        return false;
    }
    const HGMotionMap& motions = loaded->GetMotionMap();
    std::string name = motion;
    // An empty motion name takes the first entry of the motion map.
    if (name.empty() && !motions.empty())
        name = motions.begin()->first;
    // Both names are checked before either one starts. An empty lead is skipped. A missing name
    // gives an error that lists the model's motions.
    for (const std::string& wanted : {name, lead}) {
        if (wanted.empty() || motions.count(wanted))
            continue;
        error = "the model \"" + model + "\" has no motion \"" + wanted + "\"; it has:";
        for (const auto& [known, data] : motions)
            error += " " + known;
        return false;
    }
    if (!lead.empty())
        m_pObject->ChangeMotion(lead.c_str());
    if (!name.empty())
        m_pObject->ChangeMotion(name.c_str());
    // The next StepFrame shows the motion's start pose without advancing it.
    m_bStarted = false;
    return true;
}

HRESULT ModelViewer::StepFrame() {
    // The first frame shows the motion's start; each later one steps it while playing.
    if (!m_pObject)
        return S_OK;
    // After Load the first call only shows the start. Later calls advance only while playing, or
    // once after Step. A paused frame is neither advanced nor reported.
    const bool advance = m_bStarted && (m_bPlaying || m_bStep);
    if (advance)
        m_pObject->AdvanceFrame();
    const bool shown = !m_bStarted || advance;
    m_bStarted = true;
    m_bStep = false;
    if (m_pCamera) {
        // The current camera is set only while this frame is submitted and rendered.
        g_pCurrentCamera = m_pCamera.get();
        // The backdrop goes first so that its clear comes before the model.
        m_Backdrop.Submit();
        // The landscape steps with the model and submits itself during the tree's draw.
        if (advance)
            m_StageNode.UnblockEvent(EVT_UPDATE);
        else
            m_StageNode.BlockEvent(EVT_UPDATE);
        // Sends the update and draw events down the tree, to the stage node among others.
        HGEventObject::PumpEvents();
        m_pObject->Submit();
        m_pCamera->Render();
        g_pCurrentCamera = nullptr;
    }
    if (shown && m_Report)
        m_Report(Report());
    return S_OK;
}

uint32_t ModelViewer::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    // For ATTACHMENT_CREATED, arg is read as that attachment's block. A sender that is not an
    // attachment is ignored.
    if (*message == HGMotionMessage::ATTACHMENT_CREATED)
        if (const HGAttachment* attachment = HGAttachment::FromSender(sender))
            m_mapBlocks[attachment] = reinterpret_cast<const HGAttachmentBlock*>(arg);
    return 1;
}

void ModelViewer::Describe(HGMotionObject& object, std::string& attachments, std::string& spheres,
                           int& count) const {
    // Walks the listeners of the object's sender; a mesh attachment's own object is walked the
    // same way, adding to the same strings and count.
    for (HGMessageListener* listener : object.GetSender()->GetListeners()) {
        auto* attachment = dynamic_cast<HGAttachment*>(listener);
        // Deleted attachments are neither counted nor listed.
        if (!attachment || attachment->IsDeleted())
            continue;
        const auto block = m_mapBlocks.find(attachment);
        // An attachment whose block was never announced is listed as "?".
        const CString kind = block == m_mapBlocks.end()
                                 ? CString("?")
                                 : block->second->GetLine(AttachmentLine::Kind);
        ++count;
        attachments += (attachments.empty() ? "" : ", ") + kind;
        if (!attachment->GetInstanceName().empty())
            attachments += " " + attachment->GetInstanceName();
        auto* frame = dynamic_cast<HGFrameAttachment*>(attachment);
        if (frame && kind == GetAttachmentKind(AttachmentKind::BoundingSphere).name) {
            // The unit sphere of diameter 1 on the attachment's place.
            const D3DXMATRIX world = frame->GetWorldMatrix();
            // The radius is how far (0, 0, 0.5) moves from the centre: under a uniform scale of
            // 0.5 it comes to 0.25.
            const D3DXVECTOR3 origin(0, 0, 0), rim(0, 0, 0.5f);
            D3DXVECTOR3 centre, edge;
            D3DXVec3TransformCoord(&centre, &origin, &world);
            D3DXVec3TransformCoord(&edge, &rim, &world);
            const D3DXVECTOR3 radius = edge - centre;
            spheres += (spheres.empty() ? "" : ", ") + attachment->GetInstanceName() + " " +
                       block->second->GetLine(BoundingSphereLine::Kind) + " at (" +
                       Number(centre.x) + ", " + Number(centre.y) + ", " + Number(centre.z) +
                       ") radius " + Number(D3DXVec3Length(&radius));
        }
        if (auto* mesh = dynamic_cast<HGMeshAttachment*>(attachment))
            Describe(*mesh->GetMotionObject(), attachments, spheres, count);
    }
}

std::string ModelViewer::Report() const {
    std::string attachments, spheres;
    int count = 0;
    if (!m_pObject)
        return "no model";
    Describe(*m_pObject, attachments, spheres, count);
    // Gives "frame 3", then "/40 MOT_1" when the current motion is found in the model's map.
    std::string line = "frame " + std::to_string(m_pObject->GetFrame());
    if (const CD3DXObject* model = m_pObject->GetModel()) {
        const auto motion = model->GetMotionMap().find(m_pObject->GetMotionName());
        if (motion != model->GetMotionMap().end())
            line += "/" + std::to_string(motion->second.GetTotalLength()) + " " + motion->first;
    }
    // Count 1 takes the singular.
    line += ": " + std::to_string(count) + (count == 1 ? " attachment" : " attachments");
    if (count)
        line += ": " + attachments;
    line += "; spheres: " + (spheres.empty() ? std::string("none") : spheres);
    return line;
}
