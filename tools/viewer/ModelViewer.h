// The viewer's engine side: one model of a data set playing one motion, drawn each frame by
// the game's own engine into the back buffer of the Direct3D application object, with a line
// per frame saying what is alive: the frame, the attachments and the hit spheres.
//
// Use: chdir into the game folder, CreateDisplay (a window of its own when m_hWnd is NULL),
// Load, then RenderCycle per frame; CleanupEnvironment and FinalCleanup at the end.
#pragma once

#include "d3dapp/HGD3DApp.h"
#include "engine/core/HGMessageSender.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGLightSlot.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

class HGAttachment;

class ModelViewer : public HGD3DApp, private HGMessageListener {
public:
    ModelViewer();
    ~ModelViewer() override;

    // Loads the model (a game path) and starts the motion (its first one when empty). False
    // with the reason when the model has no such motion or cannot be loaded.
    bool Load(const std::string& model, const std::string& motion, std::string& error);
    // The camera's place, looking at `target` (3D models; screen overlays ignore it).
    void LookFrom(const D3DXVECTOR3& eye, const D3DXVECTOR3& target);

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

    HRESULT InitDeviceObjects() override;
    HRESULT RestoreDeviceObjects() override;
    HRESULT StepFrame() override;
    // Shows the frame, 60 frames a second.
    HRESULT PaceAndPresent() override;
    HRESULT FinalCleanup() override;

private:
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;
    void Describe(HGMotionObject& object, std::string& attachments, std::string& spheres,
                  int& count) const;

    std::unique_ptr<HGResourceMgr> m_pResources;
    std::unique_ptr<HGScreenCamera> m_pCamera;
    std::unique_ptr<HGLightSlot> m_pLight;
    std::unique_ptr<HGMotionObject> m_pObject;
    // The kind and sphere kind of every attachment announced, by attachment.
    std::map<const HGAttachment*, const HGAttachmentBlock*> m_mapBlocks;
    D3DXMATRIX m_matView;
    bool m_bPlaying = true;
    bool m_bStep = false;
    bool m_bStarted = false;
    std::function<void(const std::string&)> m_Report;
    static constexpr std::chrono::steady_clock::duration kFrame = std::chrono::microseconds(16667);
    std::chrono::steady_clock::time_point m_NextFrame = std::chrono::steady_clock::now();
};
