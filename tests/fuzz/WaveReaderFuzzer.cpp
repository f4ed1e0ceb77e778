// Fuzzes loading a wave into a sample and playing it: the input is the wave's bytes, read
// through the memory-file path (as a program resource), then mixed for a few frames.
// The corpus holds waves written by tests/engine/sound/WaveFixtures.h: well-formed ones of
// each format and the malformed kinds the reader refuses.
#include "engine/sound/HGSoundDevice.h"
#include "platform/win32/Resource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

HGSoundDevice* Device() {
    static int window;
    static const bool created = [] {
        DSoundSetManualMixing(true);
        return CreateSoundDevice(reinterpret_cast<HWND>(&window));
    }();
    return created ? g_pSoundDevice : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    HGSoundDevice* device = Device();
    if (!device)
        return 0;
    const char* name = "nowhere\\fuzz.wav";
    AddProgramResource(name, "WAVE", std::vector<BYTE>(data, data + size));
    HGSoundSample* created = nullptr;
    if (FAILED(device->CreateSample(&created, name, 0, DS3DALG_DEFAULT, 2)))
        return 0;
    std::unique_ptr<HGSoundSample> sample(created);
    sample->Play(1, 0, DSBPLAY_LOOPING, 0, -1, 0);
    std::vector<int16_t> out(2 * 1024);
    DSoundRender(device->GetDirectSound(), out.data(), 1024);
    return 0;
}
