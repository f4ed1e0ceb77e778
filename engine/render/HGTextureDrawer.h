// The base of the drawables that show a cell of a texture sheet: the texture record (owned by
// the texture cache), the cell index, the alignment of the cell to the drawable's origin and a
// left-right flip. The subclasses turn the cell into geometry in their Draw.
//
// A drawer whose record is missing, whose record has no texture (released with the device's
// objects, or never decoded), or whose cell index lies outside the record's cell table draws
// nothing.
#pragma once

#include "engine/render/HGDrawable.h"
#include "engine/render/HGTextureSource.h"

#include <cstdint>

// Where a cell lies on its texture: its texels and its texture coordinates (texels divided by
// the size of the texture's level-0 surface).
struct HGCellFrame {
    HGTextureCell texels;
    float uL, vT, uR, vB;
    // The level-0 surface's size in texels.
    float textureWidth, textureHeight;

    // Wide enough for any pair of int32 edges.
    int64_t Width() const { return int64_t{texels.right} - texels.left; }
    int64_t Height() const { return int64_t{texels.bottom} - texels.top; }
    // Exchanges the left and right texture coordinates: the cell shows mirrored left-right.
    void Flip();
};

class HGTextureDrawer : public HGDrawable {
public:
    // Alignment codes: which edge (or the centre) of the cell lies on the drawable's origin.
    // Horizontal: ALIGN_LEFT, ALIGN_RIGHT or ALIGN_CENTER; vertical: ALIGN_TOP, ALIGN_BOTTOM or
    // ALIGN_CENTER.
    static constexpr int32_t ALIGN_LEFT = 0;
    static constexpr int32_t ALIGN_TOP = 1;
    static constexpr int32_t ALIGN_RIGHT = 2;
    static constexpr int32_t ALIGN_BOTTOM = 3;
    static constexpr int32_t ALIGN_CENTER = 4;

    HGTextureDrawer() = default;

    // Takes the record of the image from the texture source (the resource manager's texture
    // cache). When there is none, says "HGTextureDrawer::Init failed." in a message box, with
    // the picture's name and why it cannot be had, and keeps no record.
    void Init(HGTextureSource* textures, const CString& textureName);
    // Sets the record directly (a render target's record, for example).
    void SetTexture(HGTexture* record) { m_pTextureRecord = record; }
    HGTexture* GetTextureRecord() const { return m_pTextureRecord; }

    void SetCell(int16_t cell) { m_nCell = cell; }
    int16_t GetCell() const { return m_nCell; }
    // Nonzero: the cell is mirrored left-right.
    void SetFlip(int32_t flip) { m_nFlip = flip; }
    int32_t GetFlip() const { return m_nFlip; }
    void SetAlign(int32_t horizontal, int32_t vertical) {
        m_nHorizontalAlign = horizontal;
        m_nVerticalAlign = vertical;
    }
    int32_t GetHorizontalAlign() const { return m_nHorizontalAlign; }
    int32_t GetVerticalAlign() const { return m_nVerticalAlign; }

    // The current cell's texture coordinates (not flipped). Returns 1; returns 0, leaving the
    // outputs alone, when there is no texture or no such cell.
    int32_t GetCellUV(float* uL, float* vT, float* uR, float* vB) const;
    // The record's texture; NULL when there is no record or it has no texture.
    IDirect3DTexture9* GetTexture() const;

protected:
    // The frame of cell `index` of the record: false when there is no record, the record has no
    // texture, or the index lies outside its cell table.
    bool GetCellFrame(int64_t index, HGCellFrame& frame) const;
    // The current cell's frame, flipped when the flip is set.
    bool GetDrawnCellFrame(HGCellFrame& frame) const;

    // With the device: ApplyStates, the record's texture on stage 0, the vertex format, the
    // primitives from the vertices, RestoreStates.
    void DrawPrimitives(DWORD fvf, D3DPRIMITIVETYPE type, UINT primitives, const void* vertices,
                        UINT stride);

    // The offset in whole pixels that puts the aligned edge of something `size` pixels long on
    // the origin: 0 for the near edge (left, top), -size for the far edge (code farEdge, right
    // or bottom), -(size / 2) for the centre.
    static int64_t AlignPixels(int32_t align, int32_t farEdge, int64_t size);
    // The same as a fraction of the size: 0, 1 or 0.5 of it lies before the origin.
    static float AlignFraction(int32_t align, int32_t farEdge);

    // Moves screen vertices (members x, y, z and rhw) by the alignment offset (ox, oy), then
    // by the world matrix, then by (half, half): each (x, y, z, rhw) is transformed as a
    // 4-vector in place.
    template <class Vertex, size_t N>
    void PlaceOnScreen(Vertex (&vertices)[N], size_t count, int64_t ox, int64_t oy,
                       float half) const {
        D3DXMATRIX align, shift;
        D3DXMatrixTranslation(&align, static_cast<float>(ox), static_cast<float>(oy), 0);
        D3DXMatrixTranslation(&shift, half, half, 0);
        const D3DXMATRIX place = align * m_matWorld * shift;
        for (size_t i = 0; i < count && i < N; ++i) {
            Vertex& vertex = vertices[i];
            D3DXVECTOR4 position(vertex.x, vertex.y, vertex.z, vertex.rhw);
            D3DXVec4Transform(&position, &position, &place);
            vertex.x = position.x;
            vertex.y = position.y;
            vertex.z = position.z;
            vertex.rhw = position.w;
        }
    }

    // The material's diffuse colour as a vertex colour: each channel times 255, truncated.
    D3DCOLOR GetDiffuseColor() const;

    HGTexture* m_pTextureRecord = nullptr;
    int16_t m_nCell = 0;
    int32_t m_nHorizontalAlign = ALIGN_LEFT;
    int32_t m_nVerticalAlign = ALIGN_TOP;
    int32_t m_nFlip = 0;
};
