/*
 * Tests HGLightSlot, which shares out the device's light indices 0 to MaxActiveLights - 1 among
 * slots. A new slot takes the lowest free index. When none is free it takes the index of the
 * oldest slot still holding one, and that slot is left with -1. Destroying a slot that holds an
 * index frees it. LitSquare draws a square with a white diffuse material facing the lights and
 * returns the centre pixel, so the colour read back shows which lights reach the device. The last
 * test shows RestoreDeviceObjects puts the lights back after a device reset.
 */
#include "RenderFixture.h"
#include "engine/render/HGLightSlot.h"
#include "platform/d3d9/DeviceLoss.h"

#include <memory>
#include <string>

namespace {

D3DLIGHT9 Directional(D3DCOLORVALUE color) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = color;
    light.Direction = {0.0f, 0.0f, 1.0f};
    return light;
}

constexpr D3DCOLORVALUE kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr D3DCOLORVALUE kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr D3DCOLORVALUE kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// A white square facing the camera and its lights, lit by whatever the device has enabled.
class LightSlotTest : public RenderTest {
protected:
    uint32_t LitSquare() {
        const D3DMATRIX projection = PerspectiveFovLH(1.0f, 640.0f / 480.0f, 0.5f, 50.0f);
        EXPECT_EQ(Device()->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
        D3DMATERIAL9 white{};
        white.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        EXPECT_EQ(Device()->SetMaterial(&white), D3D_OK);
        const LitVertex square[] = {{-0.5f, 0.5f, 2, 0, 0, -1},
                                    {0.5f, 0.5f, 2, 0, 0, -1},
                                    {0.5f, -0.5f, 2, 0, 0, -1},
                                    {-0.5f, -0.5f, 2, 0, 0, -1}};
        ClearTo(0xFF000000);
        EXPECT_EQ(Draw(kLitFVF, D3DPT_TRIANGLEFAN, 2, square), D3D_OK);
        ReadBack();
        return Rgb(320, 240);
    }
};

} // namespace

TEST(LightSlotIndexTest, IndicesGoToTheOldestLitSlotWhenAllAreTaken) {
    struct Case {
        const char* name;
        DWORD maxLights;
        // 'n' makes a slot; a digit k destroys the k-th slot made (from 0).
        const char* steps;
        std::vector<int32_t> indices; // of the live slots, oldest first
    };
    // Worked case "a free index before taking one": with 2 lights, slots 0 to 2 get -1, 1 and 0.
    // Destroying slot 1 frees index 1, which slot 3 takes; slot 4 then takes index 0 from slot 2,
    // the oldest holder.
    const Case cases[] = {
        {"one index each", 8, "nnnnnnnn", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a ninth takes the first one's", 8, "nnnnnnnnn", {-1, 1, 2, 3, 4, 5, 6, 7, 0}},
        {"and more keep taking them in turn",
         8,
         "nnnnnnnnnnn",
         {-1, -1, -1, 3, 4, 5, 6, 7, 0, 1, 2}},
        {"a freed index is taken again", 8, "nnnnnnnn3n", {0, 1, 2, 4, 5, 6, 7, 3}},
        {"a free index before taking one", 2, "nnn1nn", {-1, -1, 1, 0}},
        {"a slot without an index frees nothing", 1, "nn0n", {-1, 0}},
        {"a device without lights", 0, "nn", {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDeviceProvider provider; // no device: only the capabilities count
        provider.m_Caps.MaxActiveLights = c.maxLights;
        std::vector<std::unique_ptr<HGLightSlot>> slots;
        // Slots are never erased when destroyed, so a digit always names the k-th slot made, and
        // destroyed ones are skipped when reading.
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'n')
                slots.push_back(std::make_unique<HGLightSlot>());
            else
                slots.at(static_cast<size_t>(*step - '0')).reset();
        }
        std::vector<int32_t> indices;
        for (const auto& slot : slots)
            if (slot)
                indices.push_back(slot->GetIndex());
        EXPECT_EQ(indices, c.indices);
    }
}

// A slot without an index ignores Enable and Disable and keeps its earlier state: first stays
// enabled after losing index 0, while second, holding the index, can be disabled.
TEST(LightSlotIndexTest, ASlotWithoutAnIndexKeepsItsEnabledState) {
    TestDeviceProvider provider;
    {
        HGLightSlot none; // a device without lights
        EXPECT_EQ(none.GetIndex(), -1);
        none.Enable();
        EXPECT_EQ(none.IsEnabled(), 0);
    }
    provider.m_Caps.MaxActiveLights = 1;
    HGLightSlot first;
    EXPECT_EQ(first.IsEnabled(), 1);
    first.Disable();
    first.Enable();
    HGLightSlot second; // takes index 0
    EXPECT_EQ(first.GetIndex(), -1);
    first.Disable();
    EXPECT_EQ(first.IsEnabled(), 1);
    second.Disable();
    EXPECT_EQ(second.IsEnabled(), 0);
}

// Slots 1 to 7 are disabled so only index 0 can light. Slot 8 took index 0 from slot 0, so slot
// 0's later red light never reaches the device and the square stays green.
TEST_F(LightSlotTest, MoreSlotsThanLightsLightWithTheNewestDescriptions) {
    ASSERT_EQ(m_provider.m_Caps.MaxActiveLights, 8u);
    std::vector<std::unique_ptr<HGLightSlot>> slots;
    for (int i = 0; i < 9; ++i)
        slots.push_back(std::make_unique<HGLightSlot>());
    for (size_t i = 1; i < 8; ++i)
        slots[i]->Disable();
    slots[8]->SetLight(Directional(kGreen)); // index 0, taken from the first slot
    slots[0]->SetLight(Directional(kRed));   // the first slot no longer reaches the device
    EXPECT_EQ(LitSquare(), 0x00FF00u);
    slots[0].reset(); // and does not switch off the index it lost
    EXPECT_EQ(LitSquare(), 0x00FF00u);
    // Destroying the slot that holds index 0 turns that light off, so the square goes black.
    slots[8].reset();
    EXPECT_EQ(LitSquare(), 0x000000u);
}

// After the reset, red comes back without blue. RestoreDeviceObjects therefore puts back each
// slot's enabled state as well as its description.
TEST_F(LightSlotTest, LightsComeBackAfterAReset) {
    HGLightSlot red, blue;
    red.SetLight(Directional(kRed));
    blue.SetLight(Directional(kBlue));
    blue.Disable();
    EXPECT_EQ(LitSquare(), 0xFF0000u);

    ASSERT_TRUE(SimulateDeviceLoss(Device()));
    Send("InvalidateDeviceObjects");
    EXPECT_EQ(Device()->TestCooperativeLevel(), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS params = m_device.Params();
    ASSERT_EQ(Device()->Reset(&params), D3D_OK);
    EXPECT_EQ(LitSquare(), 0x000000u); // the reset emptied the light table
    Send("RestoreDeviceObjects");
    EXPECT_EQ(LitSquare(), 0xFF0000u);
}
