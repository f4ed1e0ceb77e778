/*
 * Tests DecodeImage and GetImageInfo on small BMP, PNG, JPEG and DDS files built in memory by
 * ImageFixtures.h. A decode fills an ImageInfo and one level per mip, each a vector of 0xAARRGGBB
 * DWORDs with the top row first. DecodeCases lists the well-formed files with the info and pixels
 * each must give; lossy JPEG cases carry a per-channel tolerance. A table of damaged files checks
 * the error text and that the output object is left untouched. It also checks that GetImageInfo
 * fails exactly when the header itself is bad. A last test tries every shorter cut of each good
 * file and requires any failure to come with a message.
 */
#include "platform/d3dx9/ImageDecoder.h"

#include "tests/platform/d3dx9/ImageFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

namespace {

// Opaque ARGB colours, used both as expected pixels and, through Bgr, as file bytes.
constexpr DWORD R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, K = 0xFF000000;

// Writes the low three bytes of each colour blue first, as a 24-bit bitmap row holds them, and
// drops alpha: 0xFF123456 becomes 56 34 12.
Bytes Bgr(std::initializer_list<DWORD> pixels) {
    Bytes b;
    for (DWORD p : pixels) {
        b.insert(b.end(),
                 {static_cast<BYTE>(p), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p >> 16)});
    }
    return b;
}

// Writes each value little-endian in bytesEach bytes, dropping any higher bytes: Words(2,
// {0x0410}) gives 10 04.
Bytes Words(int bytesEach, std::initializer_list<DWORD> values) {
    Bytes b;
    for (DWORD v : values) {
        for (int i = 0; i < bytesEach; ++i) {
            b.push_back(static_cast<BYTE>(v >> (8 * i)));
        }
    }
    return b;
}

// The expected size and pixels of one mip level.
struct Level {
    UINT width, height;
    std::vector<DWORD> pixels;
};

struct DecodeCase {
    const char* name;
    Bytes file;
    ImageInfo info;
    std::vector<Level> levels;
    int tolerance = 0; // per channel, for lossy files
};

// DecodeImage and GetImageInfo must report the same info for each file here, and the decode must
// give the listed pixels for every level.
std::vector<DecodeCase> DecodeCases() {
    // Rows are given top first; MakeBmp stores them bottom-up unless the height is negative, so
    // both 24-bit cases expect the same pixels.
    const std::vector<Bytes> rows24 = {Bgr({R, G, B}), Bgr({W, K, 0xFF123456})};
    const std::vector<DWORD> pixels24 = {R, G, B, W, K, 0xFF123456};
    // Shared by two 2x1 bitmaps without alpha.
    const ImageInfo bmp32{2, 1, 1, D3DXIFF_BMP, false};
    // A 4x2 image with three levels needs 8 + 2 + 1 = 11 pixels, the eleven words below. Because
    // of the alpha mask, 0x00FFFFFF keeps alpha 0.
    DdsDesc mips{.width = 4, .height = 2, .mipCount = 3, .formatFlags = 0x41};
    mips.masks[3] = 0xFF000000;
    mips.data = Words(
        4, {R, G, B, W, K, 0x80102030, 0x00FFFFFF, 0xFF000001, 0x7F7F7F7F, 0x01020304, 0xAABBCCDD});
    // With no alpha mask the top byte is ignored and alpha comes out 0xFF: 0xAA445566 becomes
    // 0xFF445566.
    DdsDesc x8{.width = 2, .height = 1, .data = Words(4, {0x00112233, 0xAA445566})};
    // 0x0410 holds green 32 of 63 and blue 16 of 31; scaled to 0..255 and rounded these are 0x82
    // and 0x84, giving 0xFF008284.
    DdsDesc r5g6b5{.width = 2,
                   .height = 1,
                   .bits = 16,
                   .masks = {0xF800, 0x07E0, 0x001F, 0},
                   .data = Words(2, {0xF800, 0x0410})};
    // Alpha is the top bit: 0x7C00 has it clear, so its red comes out with alpha 0, while 0x801F
    // is opaque blue.
    DdsDesc a1r5g5b5{.width = 2,
                     .height = 1,
                     .formatFlags = 0x41,
                     .bits = 16,
                     .masks = {0x7C00, 0x03E0, 0x001F, 0x8000},
                     .data = Words(2, {0x7C00, 0x801F})};
    // Each 4-bit channel is repeated to fill 8 bits: 0xF840 gives alpha FF, red 88, green 44 and
    // blue 00.
    DdsDesc a4r4g4b4{.width = 1,
                     .height = 1,
                     .formatFlags = 0x41,
                     .bits = 16,
                     .masks = {0x0F00, 0x00F0, 0x000F, 0xF000},
                     .data = Words(2, {0xF840})};
    // The bytes 33 22 11 under the default masks read as red 11, green 22 and blue 33.
    DdsDesc r8g8b8{.width = 1, .height = 1, .bits = 24, .data = Words(3, {0x112233})};
    // Luminance reads its red mask, whatever the other colour masks hold.
    DdsDesc l8{.width = 1,
               .height = 1,
               .formatFlags = 0x20000,
               .bits = 8,
               .masks = {0xFF, 0xFF00, 0x12345678, 0},
               .data = {0x7F}};
    // 0x8080 out of 65535 scales down to 0x80.
    DdsDesc l16{.width = 1,
                .height = 1,
                .formatFlags = 0x20000,
                .bits = 16,
                .masks = {0xFFFF, 0, 0, 0},
                .data = Words(2, {0x8080})};
    // The low byte is luminance and the high byte alpha: 0x80FF gives 0x80FFFFFF and 0xFF10 gives
    // 0xFF101010.
    DdsDesc a8l8{.width = 2,
                 .height = 1,
                 .formatFlags = 0x20001,
                 .bits = 16,
                 .masks = {0xFF, 0, 0, 0xFF00},
                 .data = Words(2, {0x80FF, 0xFF10})};
    // 0x3C splits into alpha 3 and luminance C, and each nibble is repeated to give 0x33 and 0xCC.
    DdsDesc a4l4{.width = 1,
                 .height = 1,
                 .formatFlags = 0x20001,
                 .bits = 8,
                 .masks = {0x0F, 0, 0, 0xF0},
                 .data = {0x3C}};
    // Only alpha is stored, so the colour is black: 0x40 gives 0x40000000.
    DdsDesc a8{.width = 2,
               .height = 1,
               .formatFlags = 0x2,
               .bits = 8,
               .masks = {0, 0, 0, 0xFF},
               .data = {0x40, 0xFF}};
    return {
        {"24-bit bitmap, bottom-up",
         MakeBmp({.width = 3, .height = 2, .rows = rows24}),
         {3, 2, 1, D3DXIFF_BMP, false},
         {{3, 2, pixels24}}},
        {"24-bit bitmap, top-down",
         MakeBmp({.width = 3, .height = -2, .rows = rows24}),
         {3, 2, 1, D3DXIFF_BMP, false},
         {{3, 2, pixels24}}},
        {"32-bit bitmap ignores its fourth byte",
         MakeBmp(
             {.width = 2, .height = 1, .bits = 32, .rows = {Words(4, {0x80FF0000, 0x0000FF00})}}),
         bmp32,
         {{2, 1, {R, G}}}},
        {"32-bit bitmap with an alpha mask",
         MakeBmp({.width = 2,
                  .height = 1,
                  .bits = 32,
                  .compression = 3,
                  .headerSize = 124,
                  .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                  .rows = {Words(4, {0x80FF0000, 0x0000FF00})}}),
         {2, 1, 1, D3DXIFF_BMP, true},
         {{2, 1, {0x80FF0000, 0x0000FF00}}}},
        {"16-bit bitmap, 5 bits a channel",
         MakeBmp({.width = 4,
                  .height = 1,
                  .bits = 16,
                  .rows = {Words(2, {0x7C00, 0x03E0, 0x001F, 0x4210})}}),
         {4, 1, 1, D3DXIFF_BMP, false},
         {{4, 1, {R, G, B, 0xFF848484}}}},
        {"16-bit bitmap with 5-6-5 masks after the header",
         MakeBmp({.width = 2,
                  .height = 1,
                  .bits = 16,
                  .compression = 3,
                  .masks = {0xF800, 0x07E0, 0x001F},
                  .rows = {Words(2, {0xF800, 0x0410})}}),
         bmp32,
         {{2, 1, {R, 0xFF008284}}}},
        {"8-bit palette; an index beyond it is black",
         MakeBmp({.width = 4,
                  .height = 1,
                  .bits = 8,
                  .palette = {0xFF0000, 0x00FF00, 0x0000FF},
                  .rows = {{0, 1, 2, 7}}}),
         {4, 1, 1, D3DXIFF_BMP, false},
         {{4, 1, {R, G, B, K}}}},
        {"4-bit palette",
         MakeBmp({.width = 3,
                  .height = 1,
                  .bits = 4,
                  .palette = {0xFF0000, 0x00FF00, 0x0000FF},
                  .rows = {{0x01, 0x20}}}),
         {3, 1, 1, D3DXIFF_BMP, false},
         {{3, 1, {R, G, B}}}},
        {"1-bit palette, first pixel in the high bit",
         MakeBmp({.width = 9,
                  .height = 1,
                  .bits = 1,
                  .palette = {0x000000, 0xFFFFFF},
                  .rows = {{0xB0, 0x80}}}),
         {9, 1, 1, D3DXIFF_BMP, false},
         {{9, 1, {W, K, W, W, K, K, K, K, W}}}},
        {"PNG with alpha",
         MakePng(2, 1, PNG_FORMAT_RGBA, {255, 0, 0, 128, 0, 0, 255, 255}),
         {2, 1, 1, D3DXIFF_PNG, true},
         {{2, 1, {0x80FF0000, B}}}},
        {"PNG without alpha",
         MakePng(2, 1, PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}),
         {2, 1, 1, D3DXIFF_PNG, false},
         {{2, 1, {0xFF010203, 0xFF040506}}}},
        {"grey PNG",
         MakePng(2, 1, PNG_FORMAT_GRAY, {0, 200}),
         {2, 1, 1, D3DXIFF_PNG, false},
         {{2, 1, {K, 0xFFC8C8C8}}}},
        {"JPEG",
         MakeJpeg(8, 8, 3,
                  [] {
                      // 64 pixels of red 200, green 100 and blue 50, that is 0xC8, 0x64 and 0x32;
                      // JPEG is lossy, so this case allows 4 per channel.
                      Bytes b;
                      for (int i = 0; i < 64; ++i) {
                          b.insert(b.end(), {200, 100, 50});
                      }
                      return b;
                  }()),
         {8, 8, 1, D3DXIFF_JPG, false},
         {{8, 8, std::vector<DWORD>(64, 0xFFC86432)}},
         4},
        {"grey JPEG",
         MakeJpeg(8, 8, 1, Bytes(64, 90)),
         {8, 8, 1, D3DXIFF_JPG, false},
         {{8, 8, std::vector<DWORD>(64, 0xFF5A5A5A)}},
         2},
        {"DDS A8R8G8B8 with its mip levels",
         MakeDds(mips),
         {4, 2, 3, D3DXIFF_DDS, true},
         {{4, 2, {R, G, B, W, K, 0x80102030, 0x00FFFFFF, 0xFF000001}},
          {2, 1, {0x7F7F7F7F, 0x01020304}},
          {1, 1, {0xAABBCCDD}}}},
        {"DDS X8R8G8B8",
         MakeDds(x8),
         {2, 1, 1, D3DXIFF_DDS, false},
         {{2, 1, {0xFF112233, 0xFF445566}}}},
        {"DDS R5G6B5", MakeDds(r5g6b5), {2, 1, 1, D3DXIFF_DDS, false}, {{2, 1, {R, 0xFF008284}}}},
        {"DDS A1R5G5B5",
         MakeDds(a1r5g5b5),
         {2, 1, 1, D3DXIFF_DDS, true},
         {{2, 1, {0x00FF0000, B}}}},
        {"DDS A4R4G4B4", MakeDds(a4r4g4b4), {1, 1, 1, D3DXIFF_DDS, true}, {{1, 1, {0xFF884400}}}},
        {"DDS R8G8B8", MakeDds(r8g8b8), {1, 1, 1, D3DXIFF_DDS, false}, {{1, 1, {0xFF112233}}}},
        {"DDS L8", MakeDds(l8), {1, 1, 1, D3DXIFF_DDS, false}, {{1, 1, {0xFF7F7F7F}}}},
        {"DDS L16", MakeDds(l16), {1, 1, 1, D3DXIFF_DDS, false}, {{1, 1, {0xFF808080}}}},
        {"DDS A8L8",
         MakeDds(a8l8),
         {2, 1, 1, D3DXIFF_DDS, true},
         {{2, 1, {0x80FFFFFF, 0xFF101010}}}},
        {"DDS A4L4", MakeDds(a4l4), {1, 1, 1, D3DXIFF_DDS, true}, {{1, 1, {0x33CCCCCC}}}},
        {"DDS A8, black", MakeDds(a8), {2, 1, 1, D3DXIFF_DDS, true}, {{2, 1, {0x40000000, K}}}},
    };
}

// Compares field by field so that a failure names the field that differs; a is the result and e
// the expectation.
void ExpectInfo(const ImageInfo& a, const ImageInfo& e) {
    EXPECT_EQ(a.width, e.width);
    EXPECT_EQ(a.height, e.height);
    EXPECT_EQ(a.mipLevels, e.mipLevels);
    EXPECT_EQ(a.fileFormat, e.fileFormat);
    EXPECT_EQ(a.hasAlpha, e.hasAlpha);
}

// True when each of the four bytes, alpha included, differs by at most tolerance: 0xFFC96130 is
// near 0xFFC86432 with tolerance 4, since the largest gap is 3, in green.
bool Near(DWORD a, DWORD e, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((e >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

// A PNG whose header claims another size, with the header's checksum made to match.
Bytes PngClaiming(DWORD width, DWORD height) {
    // A valid 1x1 RGB PNG whose IHDR is rewritten below.
    Bytes png = MakePng(1, 1, PNG_FORMAT_RGB, {0, 0, 0});
    // After the 8-byte signature, the 4-byte length and the IHDR type, width sits at bytes 16 to
    // 19 and height at 20 to 23, both big-endian.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<BYTE>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<BYTE>(height >> (24 - 8 * i));
    }
    // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is stored
    // big-endian at 29. With a matching CRC the decoder reaches the size check instead of
    // rejecting the checksum.
    const uLong crc = crc32(0, &png[12], 17);
    for (int i = 0; i < 4; ++i) {
        png[29 + i] = static_cast<BYTE>(crc >> (24 - 8 * i));
    }
    return png;
}

} // namespace

TEST(ImageDecoderTest, DecodesEveryFormatIntoArgbRowsFromTheTop) {
    for (const auto& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        std::string error;
        // The error text is shown only when a decode fails.
        ASSERT_TRUE(DecodeImage(c.file.data(), c.file.size(), image, error)) << error;
        ExpectInfo(image.info, c.info);
        ImageInfo info;
        // The header-only read must agree with the full decode for every file.
        ASSERT_TRUE(GetImageInfo(c.file.data(), c.file.size(), info, error)) << error;
        ExpectInfo(info, c.info);
        // One level per mip, so this also checks the mip count.
        ASSERT_EQ(image.levels.size(), c.levels.size());
        for (size_t l = 0; l < c.levels.size(); ++l) {
            SCOPED_TRACE(l);
            EXPECT_EQ(image.levels[l].width, c.levels[l].width);
            EXPECT_EQ(image.levels[l].height, c.levels[l].height);
            ASSERT_EQ(image.levels[l].pixels.size(), c.levels[l].pixels.size());
            for (size_t i = 0; i < c.levels[l].pixels.size(); ++i) {
                // Each channel is compared within the case's tolerance, which is 0 for lossless
                // files.
                EXPECT_PRED3(Near, image.levels[l].pixels[i], c.levels[l].pixels[i], c.tolerance)
                    << "pixel " << i;
            }
        }
    }
}

TEST(ImageDecoderTest, UndecodableImagesGiveAMessage) {
    // 2x2 and 24-bit, so each 6-byte row is padded to 8 and the file is 14 + 40 + 16 = 70 bytes.
    // The patches below hit the pixel offset at 10, the header size at 14, width at 18, height at
    // 22, bit count at 28 and compression at 30.
    const Bytes bmp = MakeBmp({.width = 2, .height = 2, .rows = {Bgr({R, G}), Bgr({B, W})}});
    // Writes the given bytes over the copy from offset at onward.
    auto patched = [](Bytes b, size_t at, std::initializer_list<BYTE> with) {
        std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    // Keeps the first size bytes. Dropping one byte from the bitmap removes only padding of the
    // last row stored, and that still counts as truncated.
    auto cut = [](Bytes b, size_t size) {
        b.resize(size);
        return b;
    };
    // Twelve samples of 7 make a 2x2 RGB image. Six bytes written 20 from its end land in the last
    // chunk before the 12-byte IEND chunk, so the header still reads.
    const Bytes png = MakePng(2, 2, PNG_FORMAT_RGB, Bytes(12, 7));
    const Bytes jpeg = MakeJpeg(8, 8, 1, Bytes(64, 90));
    // A block-compressed format is named by its four-character code, which the message quotes.
    DdsDesc dxt{.width = 4, .height = 4, .formatFlags = 0x4, .fourCC = "DXT1", .data = Bytes(8)};
    DdsDesc cube{.width = 1, .height = 1, .caps2 = 0xFE00, .data = Bytes(24)};
    // A 4x4 chain ends at 1x1 after three levels (16 + 4 + 1 = 21 pixels), so four levels are too
    // many even though all 21 pixels of data are present.
    DdsDesc tooManyMips{.width = 4, .height = 4, .mipCount = 4, .data = Bytes(4 * 21)};
    // Three levels need 21 pixels, that is 84 bytes, but only 80 are given.
    DdsDesc shortMips{.width = 4, .height = 4, .mipCount = 3, .data = Bytes(4 * 20)};
    DdsDesc wide{.width = 1, .height = 1, .bits = 64, .data = Bytes(8)};
    // Zero width and no pixel data.
    DdsDesc empty{.width = 0, .height = 4};
    DdsDesc dx10{.width = 4, .height = 4, .formatFlags = 0x4, .fourCC = "DX10", .data = Bytes(64)};
    DdsDesc yuv{.width = 1, .height = 1, .formatFlags = 0x200, .data = Bytes(4)};
    DdsDesc noMasks{.width = 1, .height = 1, .masks = {0, 0, 0, 0}, .data = Bytes(4)};
    DdsDesc wideLuminance{.width = 1,
                          .height = 1,
                          .formatFlags = 0x20000,
                          .bits = 8,
                          .masks = {0xFF00, 0, 0, 0},
                          .data = Bytes(1)};
    DdsDesc wideAlpha{.width = 1,
                      .height = 1,
                      .formatFlags = 0x41,
                      .bits = 16,
                      .masks = {0xF800, 0x07E0, 0x001F, 0x10000},
                      .data = Bytes(2)};
    const struct {
        const char* name;
        Bytes file;
        const char* message;
        bool headerReadable = false; // the fault lies in the pixel data only
    } cases[] = {
        {"nothing", {}, "unrecognised image format"},
        {"GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, "unrecognised image format"},
        {"bitmap header cut short", cut(bmp, 30), "BMP: the file is truncated"},
        {"bitmap OS/2 header", patched(bmp, 14, {12, 0, 0, 0}), "header of 12 bytes"},
        {"bitmap RLE", patched(bmp, 30, {1}),
         "BMP: RLE-compressed bitmaps are not read; uncompressed bitmaps of 1, 4, 8, 16, 24 or 32 "
         "bits, with or without bit fields, are read"},
        {"bitmap embedded JPEG", patched(bmp, 30, {4}), "JPEG-compressed bitmaps are not read"},
        {"bitmap embedded PNG", patched(bmp, 30, {5}), "PNG-compressed bitmaps are not read"},
        {"bitmap other compression", patched(bmp, 30, {9}), "compression 9 are not read"},
        {"bitmap 2-bit", patched(bmp, 28, {2}), "2-bit pixels are not read"},
        {"bitmap mask outside the pixel",
         MakeBmp({.width = 1,
                  .height = 1,
                  .bits = 16,
                  .compression = 3,
                  .masks = {0xF800, 0x07E0, 0x1001F},
                  .rows = {Bytes(2)}}),
         "BMP: a bit field mask lies outside the 16-bit pixel"},
        {"bitmap 24-bit bit fields", patched(bmp, 30, {3}), "bit fields need 16- or 32-bit"},
        {"bitmap zero width", patched(bmp, 18, {0, 0, 0, 0}), "image size 0x2 is not supported"},
        {"bitmap huge", patched(bmp, 18, {0, 0, 1, 0}), "image size 65536x2 is not supported"},
        {"bitmap most negative height", patched(bmp, 22, {0, 0, 0, 0x80}),
         "image size 2x2147483648 is not supported"},
        {"bitmap pixels cut short", cut(bmp, bmp.size() - 1), "BMP: the pixel data is truncated"},
        {"bitmap pixels beyond the file", patched(bmp, 10, {0xFF, 0xFF, 0, 0}),
         "the pixel data is truncated"},
        {"PNG signature only", cut(png, 8), "PNG: "},
        {"PNG damaged data", patched(png, png.size() - 20, {1, 2, 3, 4, 5, 6}), "PNG: ", true},
        {"PNG beyond the size limit", PngClaiming(20000, 20000),
         "PNG: image size 20000x20000 is not supported"},
        {"JPEG start only", cut(jpeg, 3), "JPEG: "},
        {"JPEG garbage", {0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37, 0x00}, "JPEG: "},
        {"DDS header cut short", cut(MakeDds(shortMips), 100), "DDS: the header is truncated"},
        {"DDS block-compressed", MakeDds(dxt),
         "DDS: the compressed format \"DXT1\" is not read; uncompressed RGB, luminance and alpha "
         "pixels of 8 to 32 bits with the classic header are read"},
        {"DDS DX10 header", MakeDds(dx10), "DDS: files with a DX10 header are not read; "},
        {"DDS cube map", MakeDds(cube), "cube and volume textures are not read"},
        {"DDS YUV", MakeDds(yuv), "the pixel format (flags 0x200) is not read"},
        {"DDS without masks", MakeDds(noMasks), "the pixel format gives no channel masks"},
        {"DDS luminance mask outside the pixel", MakeDds(wideLuminance),
         "the luminance mask 0x0000FF00 lies outside the 8-bit pixel"},
        {"DDS alpha mask outside the pixel", MakeDds(wideAlpha),
         "the alpha mask 0x00010000 lies outside the 16-bit pixel"},
        {"DDS more levels than the chain", MakeDds(tooManyMips),
         "4 mip levels for a 4x4 image; at most 3"},
        {"DDS levels cut short", MakeDds(shortMips), "DDS: the pixel data is truncated"},
        {"DDS 64-bit pixels", MakeDds(wide), "DDS: 64-bit pixels are not read"},
        {"DDS zero width", MakeDds(empty), "image size 0x4 is not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        // A sentinel: after a failed decode it must still read 77.
        image.info.width = 77;
        std::string error;
        EXPECT_FALSE(DecodeImage(c.file.data(), c.file.size(), image, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(image.info.width, 77u) << "the output is left alone";
        ImageInfo info;
        error.clear();
        // GetImageInfo succeeds only in the cases whose damage lies past the header, and error
        // stays empty only then.
        EXPECT_EQ(GetImageInfo(c.file.data(), c.file.size(), info, error), c.headerReadable);
        EXPECT_EQ(error.empty(), c.headerReadable);
    }
}

// Every prefix from 0 bytes up to one byte short of the whole file is tried. A prefix may still
// decode, but a failure with an empty message fails the test.
TEST(ImageDecoderTest, EveryCutOfAGoodFileDecodesOrFailsWithAMessage) {
    for (const auto& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        for (size_t size = 0; size < c.file.size(); ++size) {
            DecodedImage image;
            std::string error;
            if (!DecodeImage(c.file.data(), size, image, error)) {
                EXPECT_FALSE(error.empty()) << size;
            }
        }
    }
}
