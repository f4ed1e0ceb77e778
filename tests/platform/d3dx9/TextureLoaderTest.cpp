/*
 * Builds BMP, PNG and DDS files in memory and checks the D3DX texture loader on an offscreen
 * device. It checks the size, level count and format of the textures made, the texels in each
 * level, and how undecodable files and bad arguments are refused. Create leaves every size, format
 * and filter at the file's default, so each case varies only the file and the level count.
 */
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/d3dx9/D3DXTexture.h"
#include "tests/platform/d3dx9/ImageFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A BMP of one colour (0xRRGGBB) at the given size.
Bytes SolidBmp(LONG width, LONG height, DWORD rgb) {
    BmpDesc image{width, height};
    for (LONG y = 0; y < height; ++y) {
        Bytes row;
        for (LONG x = 0; x < width; ++x)
            row.insert(row.end(), {BYTE(rgb), BYTE(rgb >> 8), BYTE(rgb >> 16)});
        image.rows.push_back(row);
    }
    return MakeBmp(image);
}

// An A8R8G8B8 DDS of 4x2 pixels with three levels, each level of one colour.
Bytes ThreeLevelDds() {
    DdsDesc image{4, 2, 3};
    image.formatFlags = 0x41;
    image.masks[3] = 0xFF000000;
    // The counts follow the chain 4x2, 2x1, 1x1, so each level is filled with its own colour, and
    // the first level carries an alpha of 0x80.
    for (auto [count, color] : {std::pair{8, 0x80FF0000u}, {2, 0xFF00FF00u}, {1, 0xFF0000FFu}})
        for (int i = 0; i < count; ++i)
            Put32(image.data, color);
    return MakeDds(image);
}

class TextureLoaderTest : public ::testing::Test {
protected:
    // Every test needs the device, so a failed creation stops the test before its body runs.
    void SetUp() override { ASSERT_EQ(m_device.CreateResult(), D3D_OK); }

    HRESULT Create(const Bytes& file, UINT mipLevels, IDirect3DTexture9** texture,
                   D3DXIMAGE_INFO* info = nullptr) {
        // The colour key of 0 leaves colour keying off; the last test shows a non-zero key being
        // refused.
        return D3DXCreateTextureFromFileInMemoryEx(
            m_device.Device(), file.data(), static_cast<UINT>(file.size()), D3DX_DEFAULT,
            D3DX_DEFAULT, mipLevels, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
            0, info, nullptr, texture);
    }

    // The texel of a level, read with LockRect.
    static DWORD Texel(IDirect3DTexture9* texture, UINT level, UINT x, UINT y) {
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        DWORD texel;
        // Pitch is the row length in bytes and can exceed width times 4, so rows are stepped by
        // Pitch and columns by 4 bytes, which fits the 32-bit formats these files yield.
        std::memcpy(&texel, static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
        texture->UnlockRect(level);
        return texel;
    }

    OffscreenDevice m_device;
};

TEST_F(TextureLoaderTest, SizesLevelsAndFormatsFollowTheFile) {
    // Sizes round up to powers of two, so 3x5 becomes 4x8. D3DX_DEFAULT builds the whole chain
    // 4x8, 2x4, 1x2, 1x1 of four levels, and asking 9 levels of a 2x2 image gives its two. The
    // BMPs give X8R8G8B8; the RGBA PNG and the DDS give A8R8G8B8.
    const struct {
        const char* name;
        Bytes file;
        UINT mipLevels;
        UINT width, height, levels;
        D3DFORMAT format;
        UINT fileLevels;
    } cases[] = {
        {"sizes rounded up", SolidBmp(3, 5, 0x102030), 1, 4, 8, 1, D3DFMT_X8R8G8B8, 1},
        {"whole chain", SolidBmp(3, 5, 0x102030), D3DX_DEFAULT, 4, 8, 4, D3DFMT_X8R8G8B8, 1},
        {"more levels than the chain", SolidBmp(2, 2, 0), 9, 2, 2, 2, D3DFMT_X8R8G8B8, 1},
        {"alpha", MakePng(2, 2, PNG_FORMAT_RGBA, Bytes(16, 0x80)), 1, 2, 2, 1, D3DFMT_A8R8G8B8, 1},
        {"the file's levels", ThreeLevelDds(), 3, 4, 2, 3, D3DFMT_A8R8G8B8, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXIMAGE_INFO fileInfo{};
        ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(c.file.data(), UINT(c.file.size()), &fileInfo),
                  D3D_OK);
        EXPECT_EQ(fileInfo.MipLevels, c.fileLevels);
        EXPECT_EQ(fileInfo.Format, c.format);
        IDirect3DTexture9* texture = nullptr;
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(Create(c.file, c.mipLevels, &texture, &info), D3D_OK);
        // The info reports the file's width, 3 in the first case, not the texture's 4.
        EXPECT_EQ(info.Width, fileInfo.Width);
        D3DSURFACE_DESC desc;
        ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
        EXPECT_EQ(desc.Width, c.width);
        EXPECT_EQ(desc.Height, c.height);
        EXPECT_EQ(desc.Format, c.format);
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
        // The level count is checked by the last level existing and the one after it failing.
        EXPECT_EQ(texture->GetLevelDesc(c.levels - 1, &desc), D3D_OK);
        EXPECT_EQ(texture->GetLevelDesc(c.levels, &desc), D3DERR_INVALIDCALL);
        texture->Release();
    }
}

TEST_F(TextureLoaderTest, LevelsHoldTheScaledImage) {
    // A 3x1 image of one colour stays that colour at 4x1; a 2x2 checker averages to grey
    // on its second level.
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(Create(SolidBmp(3, 1, 0x4080C0), 1, &texture), D3D_OK);
    for (UINT x = 0; x < 4; ++x)
        EXPECT_EQ(Texel(texture, 0, x, 0), 0xFF4080C0u) << x;
    texture->Release();

    BmpDesc checker{2, 2};
    checker.rows = {{255, 255, 255, 0, 0, 0}, {0, 0, 0, 255, 255, 255}};
    ASSERT_EQ(Create(MakeBmp(checker), D3DX_DEFAULT, &texture), D3D_OK);
    EXPECT_EQ(Texel(texture, 0, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Texel(texture, 0, 1, 0), 0xFF000000u);
    // The four checker texels average 127.5 per channel, which is expected as 0x80.
    EXPECT_EQ(Texel(texture, 1, 0, 0), 0xFF808080u);
    texture->Release();

    ASSERT_EQ(Create(ThreeLevelDds(), 3, &texture), D3D_OK);
    // Each level holds the file's own colour and level 0 keeps its 0x80 alpha, so the levels are
    // taken from the file, not built from level 0.
    EXPECT_EQ(Texel(texture, 0, 3, 1), 0x80FF0000u);
    EXPECT_EQ(Texel(texture, 1, 1, 0), 0xFF00FF00u);
    EXPECT_EQ(Texel(texture, 2, 0, 0), 0xFF0000FFu);
    texture->Release();
}

TEST_F(TextureLoaderTest, UndecodableFilesAreRefusedWithAMessage) {
    Bytes cut = SolidBmp(4, 4, 0);
    cut.resize(cut.size() - 10);
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"no image", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"cut short", cut},
        {"PNG signature only", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-null start value shows that a failed call sets the output to nullptr.
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
        // Standard error is captured so the test can find the message that names the failing
        // function.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Create(c.file, 1, &texture), D3DXERR_INVALIDDATA);
        EXPECT_NE(
            testing::internal::GetCapturedStderr().find("D3DXCreateTextureFromFileInMemoryEx: "),
            std::string::npos);
        EXPECT_EQ(texture, nullptr);
        D3DXIMAGE_INFO info;
        testing::internal::CaptureStderr();
        EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(c.file.data(), UINT(c.file.size()), &info),
                  D3DXERR_INVALIDDATA);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("D3DXGetImageInfoFromFileInMemory: "),
                  std::string::npos);
    }
    IDirect3DTexture9* texture = nullptr;
    // The non-zero colour key yields D3DERR_INVALIDCALL, not D3DXERR_INVALIDDATA, though the
    // one-byte file would not decode either.
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(m_device.Device(), "x", 1, D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN,
                                                  D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                                  0xFF000000, nullptr, nullptr, &texture),
              D3DERR_INVALIDCALL);
}

} // namespace
