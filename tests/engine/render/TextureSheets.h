// Texture records made in memory for drawers under test: a managed A8R8G8B8 texture filled
// texel by texel, with its cell table. The set releases the textures it made.
#pragma once

#include "engine/render/HGTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

class TextureSheets {
public:
    TextureSheets() = default;
    TextureSheets(const TextureSheets&) = delete;
    TextureSheets& operator=(const TextureSheets&) = delete;
    ~TextureSheets() { Clear(); }

    // A record of width x height texels (0xAARRGGBB from `texel`) with the cells.
    HGTexture* Make(IDirect3DDevice9* device, UINT width, UINT height,
                    const std::function<uint32_t(UINT, UINT)>& texel,
                    std::vector<HGTextureCell> cells) {
        auto sheet = std::make_unique<HGTexture>();
        EXPECT_EQ(device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                        &sheet->m_pTexture, nullptr),
                  D3D_OK);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(sheet->m_pTexture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x) {
                const uint32_t value = texel(x, y);
                std::memcpy(static_cast<BYTE*>(locked.pBits) + y * size_t(locked.Pitch) + x * 4,
                            &value, 4);
            }
        EXPECT_EQ(sheet->m_pTexture->UnlockRect(0), D3D_OK);
        sheet->m_vecCells = std::move(cells);
        m_sheets.push_back(std::move(sheet));
        return m_sheets.back().get();
    }

    // Releases every texture made and forgets the records.
    void Clear() {
        for (const auto& sheet : m_sheets)
            if (sheet->m_pTexture)
                sheet->m_pTexture->Release();
        m_sheets.clear();
    }

private:
    std::vector<std::unique_ptr<HGTexture>> m_sheets;
};
