/*
 * Tests texture creation, upload, locking and sampling on a device from the DrawTest fixture.
 * MakeTexture only creates a texture, and Fill then uploads one mip level row by row from
 * 0xAARRGGBB words. A drawing test follows the same order each time: bind with SetTexture,
 * ClearTo, draw, ReadBack, then inspect with Pixel or Rgb. Tests unbind their textures before
 * Release, because a bound stage holds a reference; some tests check that Release then returns 0.
 * Other tests check which sizes, pools and formats CreateTexture accepts and rounds, how locks are
 * validated, and rendering into a texture and back.
 */
#include "DrawFixture.h"

#include <cstring>

namespace {

// Makes a texture and fills level `level` from rows of 0xAARRGGBB words, top row first.
IDirect3DTexture9* MakeTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels,
                               D3DFORMAT format = D3DFMT_A8R8G8B8, D3DPOOL pool = D3DPOOL_MANAGED) {
    // ASSERT cannot be used in a function that returns a value, so a failed creation is only
    // recorded, and the pointer, which starts as null, is returned as CreateTexture left it.
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(width, height, levels, 0, format, pool, &texture, nullptr),
              D3D_OK);
    return texture;
}

// The word count must match the level's real size after rounding: MakeTexture(100, 60) in the
// managed pool yields 128x64, so level 0 then needs 8192 words.
void Fill(IDirect3DTexture9* texture, UINT level, const std::vector<uint32_t>& texels) {
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
    ASSERT_EQ(texels.size(), static_cast<size_t>(desc.Width) * desc.Height);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
    // Copies one row at a time because the locked Pitch may be wider than Width * 4. The four
    // bytes per texel fit only 32-bit formats such as A8R8G8B8 and X8R8G8B8.
    for (UINT y = 0; y < desc.Height; ++y)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + y * static_cast<size_t>(locked.Pitch),
                    &texels[y * static_cast<size_t>(desc.Width)], desc.Width * 4);
    ASSERT_EQ(texture->UnlockRect(level), D3D_OK);
}

// Adds a helper that draws a textured rectangle in screen coordinates.
class TextureTest : public DrawTest {
protected:
    // A textured screen rectangle, texture coordinates (u0, v0) to (u1, v1).
    void DrawTextured(float left, float top, float right, float bottom, float u0 = 0, float v0 = 0,
                      float u1 = 1, float v1 = 1) {
        // Pre-transformed corners with rhw 1, drawn as a fan of two triangles in the order
        // top-left, top-right, bottom-right, bottom-left. The white diffuse makes stage 0's
        // default MODULATE return the texel colour unchanged.
        const ScreenTexVertex quad[] = {{left, top, 0, 1, 0xFFFFFFFF, u0, v0},
                                        {right, top, 0, 1, 0xFFFFFFFF, u1, v0},
                                        {right, bottom, 0, 1, 0xFFFFFFFF, u1, v1},
                                        {left, bottom, 0, 1, 0xFFFFFFFF, u0, v1}};
        EXPECT_EQ(Draw(kScreenTexFVF, D3DPT_TRIANGLEFAN, 2, quad), D3D_OK);
    }
};

} // namespace

TEST_F(TextureTest, LockedTexelsAreDrawnUprightWithPointSampling) {
    // Every texel is distinct: red is i*16, green is 255 - i*16 and blue is 0x40. For example i =
    // 5 gives 0xFF50AF40.
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i)
        texels[i] = 0xFF000000 | (i * 16) << 16 | (255 - i * 16) << 8 | 0x40;
    IDirect3DTexture9* texture = MakeTexture(Device(), 4, 4, 1);
    Fill(texture, 0, texels);
    ASSERT_EQ(Device()->SetTexture(0, texture), D3D_OK);
    ClearTo(0xFF000000);
    // Each of the 4x4 texels covers a 16x16 block of the 64x64 square, so the pixel at 8 + 16*x is
    // the centre of a texel.
    DrawTextured(0, 0, 64, 64);
    ReadBack();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(8 + 16 * x, 8 + 16 * y), texels[static_cast<size_t>(y * 4 + x)])
                << x << "," << y;
    // A locked rectangle updates only its texels.
    D3DLOCKED_RECT locked{};
    // Locks row 3, columns 2 and 3; pBits points at texel (2, 3), so index 1 is (3, 3), which is
    // texels[15].
    const RECT corner{2, 3, 4, 4};
    ASSERT_EQ(texture->LockRect(0, &locked, &corner, 0), D3D_OK);
    static_cast<uint32_t*>(locked.pBits)[1] = 0xFF123456;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    ClearTo(0xFF000000);
    DrawTextured(0, 0, 64, 64);
    ReadBack();
    EXPECT_EQ(Pixel(8 + 16 * 3, 8 + 16 * 3), 0xFF123456u);
    // The texel beside it in the same locked rectangle keeps its old value, texels[14].
    EXPECT_EQ(Pixel(8 + 16 * 2, 8 + 16 * 3), texels[14]);
    EXPECT_EQ(Device()->SetTexture(0, nullptr), D3D_OK);
    // SetTexture held a reference, so the count reaches 0 only after the texture is unbound.
    EXPECT_EQ(texture->Release(), 0u);
}

// Alpha test passes alpha >= 1, and stage 0 passes texture alpha through by default. A texel whose
// alpha byte is 0 is drawn only if the X8 format makes it opaque.
TEST_F(TextureTest, AnX8TextureSamplesOpaque) {
    ASSERT_EQ(Device()->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
    ASSERT_EQ(Device()->SetRenderState(D3DRS_ALPHAREF, 1), D3D_OK);
    ASSERT_EQ(Device()->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), D3D_OK);
    const std::pair<D3DFORMAT, bool> cases[] = {{D3DFMT_X8R8G8B8, true}, {D3DFMT_A8R8G8B8, false}};
    for (const auto& [format, drawn] : cases) {
        SCOPED_TRACE(format);
        IDirect3DTexture9* texture = MakeTexture(Device(), 1, 1, 1, format);
        Fill(texture, 0, {0x00FFFFFF}); // alpha byte 0
        ASSERT_EQ(Device()->SetTexture(0, texture), D3D_OK);
        ClearTo(0xFF000000);
        DrawTextured(0, 0, 8, 8);
        ReadBack();
        // Only the colour bits are compared; an A8R8G8B8 texel with alpha 0 is discarded, so the
        // cleared black remains.
        EXPECT_EQ(Rgb(4, 4) == 0xFFFFFF, drawn);
        ASSERT_EQ(Device()->SetTexture(0, nullptr), D3D_OK);
        texture->Release();
    }
}

// Textures that can be drawn (managed, or render targets in the default pool) are rounded up to
// powers of two, while system-memory and scratch textures keep their size. Asking for 0 levels
// builds the full chain: 128x64 gives 8 levels, and 3x5 gives the widths 3, 1, 1 over 3 levels.
TEST_F(TextureTest, DrawnTexturesAreRoundedUpToPowersOfTwo) {
    struct Case {
        UINT width, height, levels;
        DWORD usage;
        D3DPOOL pool;
        UINT expectedWidth, expectedHeight, expectedLevels;
    };
    const Case cases[] = {
        {100, 60, 1, 0, D3DPOOL_MANAGED, 128, 64, 1},
        {100, 100, 1, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, 128, 128, 1},
        {256, 256, 1, 0, D3DPOOL_MANAGED, 256, 256, 1},
        {128, 64, 0, 0, D3DPOOL_MANAGED, 128, 64, 8},
        {100, 60, 1, 0, D3DPOOL_SYSTEMMEM, 100, 60, 1},
        {3, 5, 0, 0, D3DPOOL_SCRATCH, 3, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " pool " << c.pool);
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(Device()->CreateTexture(c.width, c.height, c.levels, c.usage, D3DFMT_X8R8G8B8,
                                          c.pool, &texture, nullptr),
                  D3D_OK);
        D3DSURFACE_DESC desc{};
        ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
        EXPECT_EQ(desc.Width, c.expectedWidth);
        EXPECT_EQ(desc.Height, c.expectedHeight);
        EXPECT_EQ(desc.Pool, c.pool);
        EXPECT_EQ(desc.Usage, c.usage);
        // The last level's width halves once per level and stops at 1: 128 >> 7 = 1, and 3 >> 2 =
        // 0 is raised to 1.
        ASSERT_EQ(texture->GetLevelDesc(c.expectedLevels - 1, &desc), D3D_OK);
        EXPECT_EQ(desc.Width, std::max(c.expectedWidth >> (c.expectedLevels - 1), 1u));
        // One level past the end is refused.
        EXPECT_EQ(texture->GetLevelDesc(c.expectedLevels, &desc), D3DERR_INVALIDCALL);
        texture->Release();
    }
}

TEST_F(TextureTest, CreateTextureRefusesWhatItCannotMake) {
    struct Case {
        const char* what;
        UINT width, height, levels;
        DWORD usage;
        D3DFORMAT format;
        D3DPOOL pool;
    };
    // For "too many levels", a 4x4 texture has a full chain of only 3 levels (4, 2, 1), so asking
    // for 4 is refused.
    const Case cases[] = {
        {"empty", 0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED},
        {"too large", 8192, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED},
        {"too many levels", 4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED},
        {"compressed", 4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED},
        {"16-bit", 4, 4, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED},
        {"managed render target", 4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED},
        {"unknown usage", 4, 4, 1, 0x400, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED},
        {"unknown pool", 4, 4, 1, 0, D3DFMT_X8R8G8B8, static_cast<D3DPOOL>(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Preset to non-null so the check below proves that a refused creation writes null into
        // the output.
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
        EXPECT_EQ(Device()->CreateTexture(c.width, c.height, c.levels, c.usage, c.format, c.pool,
                                          &texture, nullptr),
                  D3DERR_INVALIDCALL);
        EXPECT_EQ(texture, nullptr);
    }
}

// Each level has its own colour: level 0 red, level 1 green, level 2 blue. Drawing the 4-texel
// texture at 4, 2 or 1 pixels gives one texel per pixel on level 0, 1 or 2 respectively.
TEST_F(TextureTest, MipLevelsAreChosenByTheMipFilter) {
    IDirect3DTexture9* texture = MakeTexture(Device(), 4, 4, 3);
    Fill(texture, 0, std::vector<uint32_t>(16, 0xFFFF0000));
    Fill(texture, 1, std::vector<uint32_t>(4, 0xFF00FF00));
    Fill(texture, 2, {0xFF0000FF});
    ASSERT_EQ(Device()->SetTexture(0, texture), D3D_OK);
    struct Case {
        DWORD mipFilter;
        float size; // on screen, for 4 texels
        uint32_t expected;
    };
    // LINEAR at size 2 falls exactly on level 1, so it shows green with no blending. NONE always
    // samples level 0, even at size 1.
    const Case cases[] = {
        {D3DTEXF_POINT, 4, 0xFF0000},  {D3DTEXF_POINT, 2, 0x00FF00}, {D3DTEXF_POINT, 1, 0x0000FF},
        {D3DTEXF_LINEAR, 2, 0x00FF00}, {D3DTEXF_NONE, 1, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mipFilter << " " << c.size);
        ASSERT_EQ(Device()->SetSamplerState(0, D3DSAMP_MIPFILTER, c.mipFilter), D3D_OK);
        ClearTo(0xFF000000);
        DrawTextured(0, 0, c.size, c.size);
        ReadBack();
        EXPECT_TRUE(Near(Pixel(0, 0), c.expected, 1)) << std::hex << Pixel(0, 0);
    }
    ASSERT_EQ(Device()->SetTexture(0, nullptr), D3D_OK);
    texture->Release();
}

// A 2x1 texture, red then blue, stretched so that u runs from 0 to 2.
TEST_F(TextureTest, AddressModesWrapOrClamp) {
    IDirect3DTexture9* texture = MakeTexture(Device(), 2, 1, 1);
    Fill(texture, 0, {0xFFFF0000, 0xFF0000FF});
    ASSERT_EQ(Device()->SetTexture(0, texture), D3D_OK);
    // At u = 1.25: WRAP takes 0.25, which is texel 0, red. CLAMP stops at 1, the last texel, blue.
    // MIRROR reflects to 0.75, texel 1, blue.
    const std::pair<DWORD, uint32_t> cases[] = {{D3DTADDRESS_WRAP, 0xFF0000},
                                                {D3DTADDRESS_CLAMP, 0x0000FF},
                                                {D3DTADDRESS_MIRROR, 0x0000FF}};
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(Device()->SetSamplerState(0, D3DSAMP_ADDRESSU, mode), D3D_OK);
        ClearTo(0xFF000000);
        DrawTextured(0, 0, 40, 8, 0, 0, 2, 1); // u from 0 to 2
        ReadBack();
        EXPECT_EQ(Rgb(25, 4), expected); // u = 1.25
    }
    ASSERT_EQ(Device()->SetTexture(0, nullptr), D3D_OK);
    texture->Release();
}

// Rejected locks: a rectangle whose right edge 5 passes the width of 4, a rectangle of zero width,
// a level 2 that does not exist on a 2-level texture, a null output, and an unlock with no lock
// held.
TEST_F(TextureTest, LockingIsChecked) {
    IDirect3DTexture9* managed = MakeTexture(Device(), 4, 4, 2);
    D3DLOCKED_RECT locked{};
    const RECT outside{2, 2, 5, 4};
    const RECT empty{1, 1, 1, 3};
    EXPECT_EQ(managed->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(managed->LockRect(0, &locked, &empty, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(managed->LockRect(2, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(managed->LockRect(0, nullptr, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(managed->UnlockRect(0), D3DERR_INVALIDCALL);
    ASSERT_EQ(managed->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Pitch is 4 texels * 4 bytes = 16 on level 0, and 8 on the 2x2 level 1.
    EXPECT_EQ(locked.Pitch, 16);
    // A level that is already locked cannot be locked again, but another level can be locked
    // meanwhile, and the levels can be unlocked in either order.
    EXPECT_EQ(managed->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(managed->LockRect(1, &locked, nullptr, 0), D3D_OK); // another level
    EXPECT_EQ(locked.Pitch, 8);
    EXPECT_EQ(managed->UnlockRect(1), D3D_OK);
    EXPECT_EQ(managed->UnlockRect(0), D3D_OK);
    managed->Release();

    // A default-pool texture that is not a render target refuses locks, and a render-target level
    // refuses even a read-only lock.
    IDirect3DTexture9* plain = MakeTexture(Device(), 4, 4, 1, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT);
    EXPECT_EQ(plain->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    plain->Release();
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(Device()->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                      D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
    EXPECT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3DERR_INVALIDCALL);
    surface->Release();
    target->Release();

    IDirect3DTexture9* memory = MakeTexture(Device(), 4, 4, 1, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM);
    // System-memory textures can be locked and copied into but not bound for drawing.
    EXPECT_EQ(Device()->SetTexture(0, memory), D3DERR_INVALIDCALL); // cannot be drawn with
    memory->Release();
}

// Renders into a texture with its own depth surface, reads the texels back, then draws the texture
// on the back buffer to show that its top row stays on top.
TEST_F(TextureTest, RenderToATextureAndSampleIt) {
    IDirect3DDevice9* device = Device();
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(128, 128, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                    D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    IDirect3DSurface9* targetSurface = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &targetSurface), D3D_OK);
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(128, 128, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0,
                                                TRUE, &depth, nullptr),
              D3D_OK);
    // The back buffer and its depth surface are kept so that they can be restored after drawing
    // into the texture.
    IDirect3DSurface9* backBuffer = nullptr;
    IDirect3DSurface9* backDepth = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    ASSERT_EQ(device->GetDepthStencilSurface(&backDepth), D3D_OK);

    // Into the texture: black, a blue square in its top-left quarter, depth-tested.
    ASSERT_EQ(device->SetRenderTarget(0, targetSurface), D3D_OK);
    ASSERT_EQ(device->SetDepthStencilSurface(depth), D3D_OK);
    ClearTo(0x00000000);
    DrawRect(0, 0, 64, 64, 0xFF0000FF, 0.5f);
    // Under the default LESSEQUAL depth test, red at depth 0.9 fails wherever blue at 0.5 was
    // already drawn, so only the 64x64 corner stays blue.
    DrawRect(0, 0, 128, 128, 0xFFFF0000, 0.9f); // behind: hidden where the square is
    const auto texels = ReadRenderTarget(device, targetSurface);
    ASSERT_EQ(texels.size(), 128u * 128u);
    // Index 0 is the top-left texel; 63*128+63 is the square's last texel, and 64*128+10 is the
    // first row below the square.
    EXPECT_EQ(texels[0] & 0xFFFFFF, 0x0000FFu); // row 0 is the top
    EXPECT_EQ(texels[63 * 128 + 63] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(texels[64 * 128 + 10] & 0xFFFFFF, 0xFF0000u);
    int blue = 0;
    for (uint32_t texel : texels)
        blue += (texel & 0xFFFFFF) == 0x0000FF;
    // Exactly 64 * 64 = 4096 blue texels: the square and nothing else.
    EXPECT_EQ(blue, 64 * 64);

    // Back on the back buffer, the texture drawn as a sprite appears upright.
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
    ASSERT_EQ(device->SetDepthStencilSurface(backDepth), D3D_OK);
    ASSERT_EQ(device->SetTexture(0, target), D3D_OK);
    ClearTo(0xFF000000);
    DrawTextured(0, 0, 128, 128);
    ReadBack();
    // Blue top-left, with red both below and to the right of it, rules out a vertical flip and a
    // horizontal flip.
    EXPECT_EQ(Rgb(10, 10), 0x0000FFu);
    EXPECT_EQ(Rgb(10, 100), 0xFF0000u);
    EXPECT_EQ(Rgb(100, 10), 0xFF0000u);
    ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);

    // Every surface taken from the texture and the device is released first, so the texture's own
    // Release can reach 0.
    backDepth->Release();
    backBuffer->Release();
    depth->Release();
    targetSurface->Release();
    EXPECT_EQ(target->Release(), 0u);
}

TEST_F(TextureTest, GetRenderTargetDataNeedsAMatchingSystemMemorySurface) {
    IDirect3DDevice9* device = Device();
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    struct Case {
        const char* what;
        UINT width, height;
        D3DFORMAT format;
        D3DPOOL pool;
        HRESULT expected;
    };
    // Only a system-memory surface with the back buffer's size and format accepts the copy; the
    // cases vary one of these properties each.
    const Case cases[] = {
        {"matching", 640, 480, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, D3D_OK},
        {"smaller", 320, 240, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, D3DERR_INVALIDCALL},
        {"other format", 640, 480, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, D3DERR_INVALIDCALL},
        {"scratch", 640, 480, D3DFMT_X8R8G8B8, D3DPOOL_SCRATCH, D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IDirect3DTexture9* copy = MakeTexture(device, c.width, c.height, 1, c.format, c.pool);
        IDirect3DSurface9* level = nullptr;
        ASSERT_EQ(copy->GetSurfaceLevel(0, &level), D3D_OK);
        EXPECT_EQ(device->GetRenderTargetData(backBuffer, level), c.expected);
        // The level is not a render target, so copying it onto itself is refused.
        EXPECT_EQ(device->GetRenderTargetData(level, level), D3DERR_INVALIDCALL);
        level->Release();
        copy->Release();
    }
    backBuffer->Release();
}

// Reads back the result of a Clear while a scene is still open through a read-only lock, then
// writes a pixel through a lock and sees it after EndScene.
TEST_F(TextureTest, ALockableBackBufferCanBeReadDuringTheScene) {
    IDirect3DDevice9* device = Device();
    ClearTo(0xFF000000);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // Covers x 100 to 109 and y 50 to 51, which is 10 * 2 = 20 pixels, all inside the locked area.
    const D3DRECT red{100, 50, 110, 52};
    ASSERT_EQ(device->Clear(1, &red, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    // A 64x64 area whose origin (96, 48) becomes (0, 0) in the locked pointer.
    const RECT area{96, 48, 160, 112};
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(backBuffer->LockRect(&locked, &area, D3DLOCK_READONLY), D3D_OK);
    // A surface that is already locked cannot be locked again, and a second unlock is refused.
    EXPECT_EQ(backBuffer->LockRect(&locked, &area, D3DLOCK_READONLY), D3DERR_INVALIDCALL);
    int count = 0;
    for (int y = 0; y < 64; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) +
                                                            y * locked.Pitch);
        for (int x = 0; x < 64; ++x)
            count += (row[x] & 0xFFFFFF) == 0xFF0000;
    }
    EXPECT_EQ(count, 20);
    // Row 2 and column 4 of the lock are (100, 50) on the screen, the top-left corner of the
    // cleared rectangle.
    const auto* first = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) +
                                                          2 * locked.Pitch);
    EXPECT_EQ(first[4] & 0xFFFFFF, 0xFF0000u); // (100, 50)
    ASSERT_EQ(backBuffer->UnlockRect(), D3D_OK);
    EXPECT_EQ(backBuffer->UnlockRect(), D3DERR_INVALIDCALL);

    // Writing through a lock reaches the back buffer.
    const RECT pixel{5, 6, 6, 7};
    ASSERT_EQ(backBuffer->LockRect(&locked, &pixel, 0), D3D_OK);
    *static_cast<uint32_t*>(locked.pBits) = 0xFF00FF00;
    ASSERT_EQ(backBuffer->UnlockRect(), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    ReadBack();
    EXPECT_EQ(Rgb(5, 6), 0x00FF00u);
    backBuffer->Release();
}

// With presentFlags cleared, the back buffer refuses even a read-only lock, unlike the fixture's
// device above.
TEST(BackBuffer, IsLockableOnlyWhenAskedFor) {
    OffscreenDeviceOptions options;
    options.presentFlags = 0;
    OffscreenDevice device(options);
    ASSERT_EQ(device.CreateResult(), D3D_OK);
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3DERR_INVALIDCALL);
    backBuffer->Release();
}

// Stage 1 keeps stage 0's colour but multiplies in the mask's alpha, and the alpha test then drops
// the masked part. The sprite is opaque yellow and the mask is 2x1.
TEST_F(TextureTest, ASecondStageMasksTheFirstAsTheSpritesDo) {
    IDirect3DDevice9* device = Device();
    IDirect3DTexture9* sprite = MakeTexture(device, 1, 1, 1);
    Fill(sprite, 0, {0xFFFFFF00});
    IDirect3DTexture9* mask = MakeTexture(device, 2, 1, 1);
    Fill(mask, 0, {0xFFFFFFFF, 0x00FFFFFF}); // opaque left, transparent right
    ASSERT_EQ(device->SetTexture(0, sprite), D3D_OK);
    ASSERT_EQ(device->SetTexture(1, mask), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT), D3D_OK);
    ASSERT_EQ(device->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_ALPHAREF, 1), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), D3D_OK);
    // Matches XYZRHW | DIFFUSE | TEX2: 16 bytes of position, 4 of colour and two pairs of texture
    // coordinates, 36 bytes in all, as VertexLayoutTest expects.
    struct Vertex {
        float x, y, z, rhw;
        D3DCOLOR color;
        float u, v, maskU, maskV;
    };
    const Vertex quad[] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0},
                           {64, 0, 0, 1, 0xFFFFFFFF, 1, 0, 1, 0},
                           {64, 16, 0, 1, 0xFFFFFFFF, 1, 1, 1, 1},
                           {0, 16, 0, 1, 0xFFFFFFFF, 0, 1, 0, 1}};
    ClearTo(0xFF000000);
    EXPECT_EQ(Draw(kScreenFVF | D3DFVF_TEX2, D3DPT_TRIANGLEFAN, 2, quad), D3D_OK);
    ReadBack();
    // At x = 10 the mask's u is about 0.16, on its opaque texel; at x = 50 it is about 0.79, on
    // the transparent one, whose alpha of 0 fails the alpha test.
    EXPECT_EQ(Rgb(10, 8), 0xFFFF00u); // the sprite's colour where the mask is opaque
    EXPECT_EQ(Rgb(50, 8), 0u);        // nothing where it is transparent
    ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
    ASSERT_EQ(device->SetTexture(1, nullptr), D3D_OK);
    sprite->Release();
    mask->Release();
}

// The device leaves a texture unit alone while its stage asks for the same again: what it
// remembers must not outlive other textures' uploads (bound on the first unit) or a texture's
// release (whose name OpenGL hands out again).
TEST_F(TextureTest, StagesKeepTheirTexturesThroughOtherTexturesUploadsAndReleases) {
    // Stage 0 stays bound to red throughout; the upload of green between the two draws must not
    // leave green showing on stage 0.
    IDirect3DDevice9* device = Device();
    IDirect3DTexture9* red = MakeTexture(device, 1, 1, 1);
    Fill(red, 0, {0xFFFF0000});
    ASSERT_EQ(device->SetTexture(0, red), D3D_OK);
    ClearTo(0xFF000000);
    DrawTextured(0, 0, 16, 16);
    IDirect3DTexture9* green = MakeTexture(device, 1, 1, 1);
    Fill(green, 0, {0xFF00FF00});
    DrawTextured(16, 0, 32, 16);
    ReadBack();
    EXPECT_EQ(Rgb(8, 8), 0xFF0000u);
    EXPECT_EQ(Rgb(24, 8), 0xFF0000u);

    // The second stage shows its own texture alone.
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE), D3D_OK);
    // Stage 1 selects its own texture, so the quad at 32 to 48 shows green while stage 0 still
    // holds red.
    ASSERT_EQ(device->SetTexture(1, green), D3D_OK);
    DrawTextured(32, 0, 48, 16);
    ASSERT_EQ(device->SetTexture(1, nullptr), D3D_OK);
    EXPECT_EQ(green->Release(), 0u);
    // Created right after green is released, so blue may be given green's old name; stage 1 must
    // still draw blue.
    IDirect3DTexture9* blue = MakeTexture(device, 1, 1, 1);
    Fill(blue, 0, {0xFF0000FF});
    ASSERT_EQ(device->SetTexture(1, blue), D3D_OK);
    DrawTextured(48, 0, 64, 16);
    ReadBack();
    EXPECT_EQ(Rgb(40, 8), 0x00FF00u);
    EXPECT_EQ(Rgb(56, 8), 0x0000FFu);
    ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
    ASSERT_EQ(device->SetTexture(1, nullptr), D3D_OK);
    EXPECT_EQ(red->Release(), 0u);
    EXPECT_EQ(blue->Release(), 0u);
}
