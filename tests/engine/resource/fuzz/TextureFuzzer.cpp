// Fuzzes loading a texture with its cell table through the texture cache: the input's bytes up
// to its first zero byte are the .tdf beside the picture, the rest the picture (any of the
// formats the decoder reads, told apart by their signatures). The cells and the texture's size
// are read back.
#include "engine/resource/HGResourceMgr.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/fuzz/FuzzFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    EnterFuzzFolder();
    if (!FuzzDevice())
        return 0;
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, 0);
    WriteFuzzFile("t/pic.tdf", data, size_t(split - data));
    const uint8_t* picture = split == end ? end : split + 1;
    WriteFuzzFile("t/pic.bmp", picture, size_t(end - picture));

    HGResourceMgr resources;
    HGTexture* texture = resources.GetTextureContainer()->GetTexture("t\\pic.bmp");
    if (texture) {
        int64_t sum = 0;
        for (const HGTextureCell& cell : texture->m_vecCells)
            sum += int64_t(cell.left) + cell.top + cell.right + cell.bottom;
        D3DSURFACE_DESC desc{};
        if (texture->m_pTexture)
            texture->m_pTexture->GetLevelDesc(0, &desc);
        (void)sum;
    }
    resources.ReleaseAll();
    return 0;
}
