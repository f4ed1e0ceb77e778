/*
 * Tests of the surface copy: copying a rectangle of the back buffer into the copy's own texture,
 * reading it back as it was when copied, refusing an empty area, and giving up and remaking its
 * texture across a device reset. The fixture holds a reference to the back buffer for the copies,
 * and Pixels polls the lock until the copy is ready to read.
 */
#include "RenderFixture.h"
#include "engine/render/HGSurfaceCopy.h"
#include "platform/d3d9/DeviceLoss.h"

#include <chrono>
#include <thread>

namespace {

class SurfaceCopyTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // GetBackBuffer adds a reference, which TearDown releases, and which the reset test
        // releases before resetting.
        ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back), D3D_OK);
    }
    void TearDown() override {
        if (m_back)
            m_back->Release();
        RenderTest::TearDown();
    }

    // The copied pixels, row by row, once the copy is done.
    static std::vector<uint32_t> Pixels(HGSurfaceCopy& copy) {
        D3DLOCKED_RECT locked{};
        std::vector<uint32_t> pixels;
        HRESULT hr = D3DERR_WASSTILLDRAWING;
        // Tries up to 10000 times, a millisecond apart, while the lock reports the copy still
        // being drawn; any other failure, or running out of tries, gives an empty vector.
        for (int tries = 0; tries < 10000 && hr == D3DERR_WASSTILLDRAWING; ++tries) {
            hr = copy.LockPixels(&locked);
            if (hr == D3DERR_WASSTILLDRAWING)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (FAILED(hr))
            return pixels;
        for (LONG y = 0; y < copy.GetCopyHeight(); ++y)
            for (LONG x = 0; x < copy.GetCopyWidth(); ++x)
                pixels.push_back(
                    static_cast<const uint32_t*>(locked.pBits)[y * locked.Pitch / 4 + x] &
                    0xFFFFFF);
        copy.UnlockPixels();
        return pixels;
    }

    IDirect3DSurface9* m_back = nullptr;
};

} // namespace

TEST_F(SurfaceCopyTest, CopiesAnAreaAndReadsItBackAsItWasWhenCopied) {
    HGSurfaceCopy copy(4, 4, true);
    EXPECT_FALSE(copy.HasCopy());
    // A red pixel at (11, 21) on blue.
    ClearTo(0xFF0000FF);
    DrawRect(11, 21, 12, 22, 0xFFFF0000);
    // The area asks for 3 by 6 pixels, but the copy was made 4 by 4, so its height is cut to 4.
    ASSERT_TRUE(copy.Copy(m_back, RECT{10, 20, 13, 26})); // cut to 3 x 4
    ClearTo(0xFF00FF00);                                  // after the copy: not in it
    EXPECT_EQ(copy.GetCopyWidth(), 3);
    EXPECT_EQ(copy.GetCopyHeight(), 4);
    const HGTextureCell& cell = copy.GetTexture()->m_vecCells.at(0);
    EXPECT_EQ(std::vector<int32_t>({cell.left, cell.top, cell.right, cell.bottom}),
              std::vector<int32_t>({0, 0, 3, 4}));
    std::vector<uint32_t> expected(12, 0x0000FF);
    // The red pixel at (11, 21) is one column and one row into the area, index 1 times 3 plus 1 =
    // 4.
    expected[1 * 3 + 1] = 0xFF0000;
    EXPECT_EQ(Pixels(copy), expected);

    // A zero-width area fails and also drops the earlier copy, so nothing can be read back.
    EXPECT_FALSE(copy.Copy(m_back, RECT{10, 20, 10, 26})); // nothing to copy
    EXPECT_FALSE(copy.HasCopy());
    EXPECT_TRUE(Pixels(copy).empty());
}

TEST_F(SurfaceCopyTest, ADeviceResetReleasesTheCopyAndRestoringMakesItAnew) {
    HGSurfaceCopy copy(64, 64, true);
    ClearTo(0xFFFFFFFF);
    ASSERT_TRUE(copy.Copy(m_back, RECT{0, 0, 8, 8}));
    ASSERT_TRUE(SimulateDeviceLoss(Device()));
    Send("InvalidateDeviceObjects");
    EXPECT_FALSE(copy.HasCopy());
    EXPECT_EQ(copy.GetTexture()->m_pTexture, nullptr);
    // The back-buffer reference must go too, since a device with back-buffer references still held
    // can't be reset.
    m_back->Release();
    m_back = nullptr;
    // The copy's default-pool texture is gone: the device can be reset.
    EXPECT_EQ(Device()->TestCooperativeLevel(), D3DERR_DEVICELOST); // then ready for a reset
    D3DPRESENT_PARAMETERS params = m_device.Params();
    ASSERT_EQ(Device()->Reset(&params), D3D_OK);
    Send("RestoreDeviceObjects");
    // The back buffer is fetched again from the reset device.
    ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back), D3D_OK);
    ClearTo(0xFF102030);
    // The remade texture takes a new copy straight away, here 2 by 1 inside its 64 by 64.
    ASSERT_TRUE(copy.Copy(m_back, RECT{0, 0, 2, 1}));
    EXPECT_EQ(Pixels(copy), std::vector<uint32_t>(2, 0x102030));
}
