// Fuzzes building a model, not only reading its file: the input is a .x file, loaded through
// the file layer as the mesh cache loads it (frames, mesh containers with their materials and
// textures, skin and bone links), posed with every frame turned and moved, and drawn on the
// off-screen device, skinned meshes skinned.
#include "engine/motion/CD3DXObject.h"
#include "engine/resource/HGResourceMgr.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    EnterFuzzFolder();
    IDirect3DDevice9* device = FuzzDevice();
    if (!device)
        return 0;
    WriteFuzzFile("m/model.x", data, size);
    HGResourceMgr resources;
    CD3DXObject model;
    model.Load("m\\model.x", &resources);

    HGKeyFrame pose;
    for (const auto& [name, frame] : model.GetFrameMap()) {
        HGFrameKey& key = pose.SetFrameTransform(name);
        key.m_qRotation = {0.0f, 0.38268343f, 0.0f, 0.92387953f};
        key.m_vTranslation = {0.0f, 0.5f, 0.0f};
    }
    model.UpdateFrames(pose);
    device->BeginScene();
    model.Draw(1, nullptr);
    device->EndScene();
    return 0;
}
