/*
 * Tests StretchRect and GetRenderTargetData. The fixture adds a 128x128 render-target texture,
 * keeps its level-0 surface and the back buffer, and releases all three in TearDown. The tests
 * make the texture the render target only to clear it, and switch back to the back buffer before
 * drawing or copying.
 */
#include "DrawFixture.h"

#include <chrono>
#include <thread>

namespace {

// A 128x128 render-target texture (its level 0) besides the back buffer.
class CopyTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        ASSERT_EQ(Device()->CreateTexture(128, 128, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                          D3DPOOL_DEFAULT, &m_target, nullptr),
                  D3D_OK);
        ASSERT_EQ(m_target->GetSurfaceLevel(0, &m_targetSurface), D3D_OK);
        ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_backBuffer), D3D_OK);
    }
    // Each held reference is released once, and any left null by a failed SetUp is skipped.
    void TearDown() override {
        for (IUnknown* held :
             {static_cast<IUnknown*>(m_backBuffer), static_cast<IUnknown*>(m_targetSurface),
              static_cast<IUnknown*>(m_target)})
            if (held)
                held->Release();
    }

    IDirect3DTexture9* m_target = nullptr;
    IDirect3DSurface9* m_targetSurface = nullptr;
    IDirect3DSurface9* m_backBuffer = nullptr;
};

} // namespace

TEST_F(CopyTest, StretchRectCopiesARectangleBetweenRenderTargets) {
    // The back buffer: a red square at (100, 50) to (110, 60) on blue.
    ClearTo(0xFF0000FF);
    DrawRect(100, 50, 110, 60, 0xFFFF0000);
    // Source row 2 is y 50, inside the red square. The red x 100 to 110 lies 4 to 14 into the
    // 16-wide source, so it lands at 4 to 14, at 24 to 34 when moved 20 right, and at 8 to 28 when
    // stretched to twice the width.
    const struct {
        const char* name;
        RECT from, to;
        int redLeft, redRight; // the red columns of row 2 of the texture, right exclusive
    } cases[] = {
        {"as it is", {96, 48, 112, 64}, {0, 0, 16, 16}, 4, 14},
        {"moved", {96, 48, 112, 64}, {20, 0, 36, 16}, 24, 34},
        {"twice as wide", {96, 48, 112, 64}, {0, 0, 32, 16}, 8, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Device()->SetRenderTarget(0, m_targetSurface), D3D_OK);
        // The clear is issued while the texture is the render target, so each case starts with a
        // black texture.
        ClearTo(0xFF000000);
        ASSERT_EQ(Device()->SetRenderTarget(0, m_backBuffer), D3D_OK);
        ASSERT_EQ(
            Device()->StretchRect(m_backBuffer, &c.from, m_targetSurface, &c.to, D3DTEXF_POINT),
            D3D_OK);
        const auto texels = ReadRenderTarget(Device(), m_targetSurface);
        ASSERT_EQ(texels.size(), 128u * 128u);
        for (int x = 0; x < 40; ++x) {
            // Red within the copied square, the blue background elsewhere in the destination
            // rectangle, and the black clear outside it.
            const uint32_t expected = x >= c.redLeft && x < c.redRight   ? 0xFF0000u
                                      : x >= c.to.left && x < c.to.right ? 0x0000FFu
                                                                         : 0u;
            EXPECT_EQ(texels[2 * 128 + x] & 0xFFFFFF, expected) << x;
        }
    }

    // Only render targets, within their edges, and not onto themselves.
    IDirect3DTexture9* memory = nullptr;
    ASSERT_EQ(Device()->CreateTexture(128, 128, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &memory,
                                      nullptr),
              D3D_OK);
    IDirect3DSurface9* memorySurface = nullptr;
    ASSERT_EQ(memory->GetSurfaceLevel(0, &memorySurface), D3D_OK);
    const RECT inside{0, 0, 16, 16}, outside{600, 0, 700, 16};
    // These three are refused, in turn: a system-memory destination, a source rectangle past the
    // 640-wide back buffer, and the back buffer as its own destination. With null rectangles,
    // whole surfaces are copied and scaled.
    EXPECT_EQ(Device()->StretchRect(m_backBuffer, &inside, memorySurface, &inside, D3DTEXF_NONE),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(Device()->StretchRect(m_backBuffer, &outside, m_targetSurface, &inside, D3DTEXF_NONE),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(Device()->StretchRect(m_backBuffer, &inside, m_backBuffer, &outside, D3DTEXF_NONE),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(
        Device()->StretchRect(m_backBuffer, nullptr, m_targetSurface, nullptr, D3DTEXF_LINEAR),
        D3D_OK);
    memorySurface->Release();
    memory->Release();
}

TEST_F(CopyTest, GetRenderTargetDataReadsThePictureAsItWasWhenCalled) {
    IDirect3DSurface9* memory = nullptr;
    ASSERT_EQ(Device()->CreateOffscreenPlainSurface(128, 128, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                    &memory, nullptr),
              D3D_OK);
    ASSERT_EQ(Device()->SetRenderTarget(0, m_targetSurface), D3D_OK);
    // Locks the memory surface read-only and returns the first texel without its top byte.
    const auto topLeft = [&] {
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(memory->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        const uint32_t texel = *static_cast<const uint32_t*>(locked.pBits) & 0xFFFFFF;
        EXPECT_EQ(memory->UnlockRect(), D3D_OK);
        return texel;
    };
    // The copy is made of the green picture, whatever is drawn before the lock reads it.
    ClearTo(0xFF00FF00);
    // The copy is taken when it is called; the red clear after it must not show.
    ASSERT_EQ(Device()->GetRenderTargetData(m_targetSurface, memory), D3D_OK);
    ClearTo(0xFFFF0000);
    EXPECT_EQ(topLeft(), 0x00FF00u);
    // A lock without a new copy finds the same pixels; the next copy takes the red picture.
    EXPECT_EQ(topLeft(), 0x00FF00u);
    ASSERT_EQ(Device()->GetRenderTargetData(m_targetSurface, memory), D3D_OK);
    EXPECT_EQ(topLeft(), 0xFF0000u);

    // A lock told not to wait is refused until the copy is done, then reads it.
    ClearTo(0xFF0000FF);
    ASSERT_EQ(Device()->GetRenderTargetData(m_targetSurface, memory), D3D_OK);
    D3DLOCKED_RECT locked{};
    HRESULT hr = D3DERR_WASSTILLDRAWING;
    // At most 10000 tries, each followed by a 1 ms sleep while the copy is still pending.
    for (int tries = 0; tries < 10000 && hr == D3DERR_WASSTILLDRAWING; ++tries) {
        hr = memory->LockRect(&locked, nullptr, D3DLOCK_READONLY | D3DLOCK_DONOTWAIT);
        if (hr == D3DERR_WASSTILLDRAWING)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(hr, D3D_OK);
    EXPECT_EQ(*static_cast<const uint32_t*>(locked.pBits) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(memory->UnlockRect(), D3D_OK);
    // The back buffer is made the render target again, so the texture is not left bound when the
    // fixture releases it.
    ASSERT_EQ(Device()->SetRenderTarget(0, m_backBuffer), D3D_OK);
    memory->Release();
}
