// The viewer's engine side: one model of a data set playing one motion, drawn each frame by
// the game's own engine into the back buffer of the Direct3D application object over a neutral
// background (ViewerBackdrop.h), with a line per frame saying what is alive: the frame, the
// attachments and the hit spheres. The attachment kinds are the game's own, hit spheres
// included; a stage's landscape may stand behind the model.
//
// Use: chdir into the game folder, CreateDisplay (a window of its own when m_hWnd is NULL),
// Load, then RenderCycle per frame; CleanupEnvironment and FinalCleanup at the end.
#pragma once

#include "d3dapp/HGD3DApp.h"
#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGLightSlot.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "tools/gen/GenImage.h"
#include "tools/viewer/ViewerBackdrop.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

class CLandscape;
class HGAttachment;

class ModelViewer : public HGD3DApp, private HGMessageListener {
public:
    ModelViewer();
    ~ModelViewer() override;

    // Loads the model (a game path) and starts the motion (its first one when empty). With a
    // lead motion, the lead starts first and the motion is changed into at once, as the game
    // changes out of the motion it played first: the motion then blends in from the lead's
    // first pose and makes its "#0" blocks. False with the reason when the model has no such
    // motion or cannot be loaded.
    bool Load(const std::string& model, const std::string& motion, const std::string& lead,
              std::string& error);
    // The camera's place, looking at `target` (3D models; screen overlays ignore it).
    void LookFrom(const D3DXVECTOR3& eye, const D3DXVECTOR3& target);
    // Turns the model about y by that many degrees (positive: its front, +z, towards +x).
    void SetTurn(float degrees);
    float GetTurn() const { return m_fTurn; }
    // The perspective the camera draws with, in place of the back buffer's own (after the
    // display is made).
    void SetProjection(const D3DXMATRIX& projection);
    // The checkered floor under the model.
    void ShowFloor(bool shown) { m_Backdrop.ShowFloor(shown); }
    // What the picture is cleared to before the model is drawn.
    void SetBackground(D3DCOLOR colour) { m_Backdrop.SetColour(colour); }
    // The landscape of the stage (0 to 4) behind the model: its ground, its building playing
    // its ambience and its sky. The stage's own lights then light the model, over the game's
    // black ambient, in place of the viewer's light. False with the reason for another number
    // or without a device.
    bool ShowStage(int32_t stage, std::string& error);
    // Paced, each frame waits for its sixtieth of a second and is presented; unpaced, frames
    // follow at once and stay in the back buffer (for pictures).
    void SetPaced(bool paced) { m_bPaced = paced; }

    // Paused, the motion stays on its frame until Step.
    void SetPlaying(bool playing) { m_bPlaying = playing; }
    bool IsPlaying() const { return m_bPlaying; }
    void Step() { m_bStep = true; }
    // Called with the report of every frame shown.
    void OnReport(std::function<void(const std::string&)> report) { m_Report = std::move(report); }

    // What is alive now: "frame 3/40 MOT_1: 2 attachments: HGSpriteAttachment Hand, ...;
    // spheres: HeadSphere ATTACK at (0, 2.1, 0) radius 0.25".
    std::string Report() const;
    // The model's motion object; NULL before Load.
    HGMotionObject* Object() { return m_pObject.get(); }
    // The back buffer as the last frame drew it, opaque; empty when it cannot be read. Read
    // before the frame is presented: in the report, or unpaced.
    GenImage Picture() const;

    HRESULT InitDeviceObjects() override;
    HRESULT RestoreDeviceObjects() override;
    HRESULT StepFrame() override;
    // Shows the frame, 60 frames a second (when paced).
    HRESULT PaceAndPresent() override;
    HRESULT FinalCleanup() override;

private:
    // The viewer's grey ambient and white light without a stage; the stage's lights alone with
    // one.
    void ApplyLighting();
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;
    void Describe(HGMotionObject& object, std::string& attachments, std::string& spheres,
                  int& count) const;

    std::unique_ptr<HGResourceMgr> m_pResources;
    std::unique_ptr<HGScreenCamera> m_pCamera;
    static constexpr D3DCOLOR kAmbient = 0xFF404040;
    std::unique_ptr<HGLightSlot> m_pLight;
    std::unique_ptr<HGMotionObject> m_pObject;
    ViewerBackdrop m_Backdrop;
    // The landscape hangs on the stage node, which the event tree's root steps and draws.
    HGEventObject m_StageNode;
    std::unique_ptr<CLandscape> m_pLandscape;
    float m_fTurn = 0;
    // The kind and sphere kind of every attachment announced, by attachment.
    std::map<const HGAttachment*, const HGAttachmentBlock*> m_mapBlocks;
    D3DXMATRIX m_matView;
    bool m_bPlaying = true;
    bool m_bStep = false;
    bool m_bStarted = false;
    bool m_bPaced = true;
    std::function<void(const std::string&)> m_Report;
    static constexpr std::chrono::steady_clock::duration kFrame = std::chrono::microseconds(16667);
    std::chrono::steady_clock::time_point m_NextFrame = std::chrono::steady_clock::now();
};
