// Fuzzes the attachment lines of a motion file: the input is the body of one attachment block
// (its lines, the kind's name first), put into a motion of a small model. The model is loaded
// through the mesh cache with what its attachments need, the motion played for a while with
// every engine kind registered, and each frame drawn by a camera on the back buffer.
#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "engine/sound/HGSoundDevice.h"
#include "platform/dsound/DSound.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr char kModel[] = "xof 0303txt 0032\n"
                          "Frame Root {\n"
                          " Frame Hand {\n"
                          "  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,1,0,1;; }\n"
                          "  Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n"
                          " }\n"
                          "}\n";

// Takes every message an attachment sends its receiver.
class Receiver : public HGMessageListener {
public:
    uint32_t OnMessage(const CString*, uintptr_t, HGMessageSender*) override { return 0; }
};

// The engine's kinds, a sound device that mixes only when asked and the camera, once.
HGCamera* Setup(IDirect3DDevice9* device) {
    static HGCamera* const camera = [device] {
        RegisterSimpleAttachmentKinds();
        RegisterDrawableAttachmentKinds();
        DSoundSetManualMixing(true);
        static int window;
        CreateSoundDevice(reinterpret_cast<HWND>(&window));
        IDirect3DSurface9 *back = nullptr, *depth = nullptr;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        device->GetDepthStencilSurface(&depth);
        static HGCamera system("SYSTEM");
        system.SetSurfaces(back, depth);
        if (back)
            back->Release();
        if (depth)
            depth->Release();
        return &system;
    }();
    return camera;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16))
        return 0;
    EnterFuzzFolder();
    IDirect3DDevice9* device = FuzzDevice();
    if (!device)
        return 0;
    HGCamera* camera = Setup(device);
    WriteFuzzFile("a/rig.x", kModel, sizeof kModel - 1);
    const std::string motion = "Motion\nMOT_A\n0\nLoop\nKeyFrame\nKeyFrameLength 6\n"
                               "EndKeyFrame\nAttachment\n" +
                               std::string(reinterpret_cast<const char*>(data), size) +
                               "\nEndAttachment\nEndMotion\n";
    WriteFuzzFile("a/rig.mot", motion.data(), motion.size());

    HGResourceMgr resources;
    Receiver receiver;
    {
        HGMotionObject object;
        object.LoadModel(&resources, "a\\rig.x", &receiver, 1);
        object.ChangeMotion("MOT_A");
        g_pCurrentCamera = camera;
        for (int frame = 0; frame < 14; ++frame) {
            object.AdvanceFrame();
            object.Submit();
            camera->Render();
        }
        g_pCurrentCamera = nullptr;
    }
    resources.ReleaseAll();
    return 0;
}
