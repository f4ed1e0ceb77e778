/*
 * Tests vertex and index buffers through DrawTest's helpers. Each test starts with a managed
 * vertex buffer of two screen-space squares, red at x 0 to 32 and green at x 64 to 96, which are
 * checked at (16, 16) and (80, 16). MakeIndices swaps in a new index buffer, and DrawIndexed binds
 * both buffers and draws a triangle list over a four-vertex range inside one scene. The tests
 * check drawn pixels, the refusal of out-of-range indices and bad calls, rewriting between draws,
 * and culling of runs outside the view.
 */
#include "DrawFixture.h"

#include <cstring>

namespace {

// A lock of offset 0 and size 0 covers the whole buffer. The caller must not pass more bytes than
// the buffer holds, and a failed ASSERT here returns only from Upload.
template <class T>
void Upload(T* buffer, const void* data, UINT size) {
    void* locked = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &locked, 0), D3D_OK);
    std::memcpy(locked, data, size);
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
}

class BufferTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // Two squares: a red one on the left (vertices 0-3), a green one on the right (4-7).
        const ScreenVertex vertices[] = {
            {0, 0, 0, 1, 0xFFFF0000},   {32, 0, 0, 1, 0xFFFF0000},  {32, 32, 0, 1, 0xFFFF0000},
            {0, 32, 0, 1, 0xFFFF0000},  {64, 0, 0, 1, 0xFF00FF00},  {96, 0, 0, 1, 0xFF00FF00},
            {96, 32, 0, 1, 0xFF00FF00}, {64, 32, 0, 1, 0xFF00FF00},
        };
        ASSERT_EQ(Device()->CreateVertexBuffer(sizeof vertices, D3DUSAGE_WRITEONLY, kScreenFVF,
                                               D3DPOOL_MANAGED, &m_vertices, nullptr),
                  D3D_OK);
        Upload(m_vertices, vertices, sizeof vertices);
    }
    // The null checks cover a SetUp or test that stopped before making a buffer.
    void TearDown() override {
        if (m_vertices)
            m_vertices->Release();
        if (m_indices)
            m_indices->Release();
    }
    // The array reference lets sizeof take the whole index data. Any earlier index buffer is
    // released first, so several calls in one test do not leak.
    template <class Index, size_t N>
    void MakeIndices(D3DFORMAT format, const Index (&indices)[N]) {
        if (m_indices)
            m_indices->Release();
        ASSERT_EQ(Device()->CreateIndexBuffer(sizeof indices, 0, format, D3DPOOL_MANAGED,
                                              &m_indices, nullptr),
                  D3D_OK);
        Upload(m_indices, indices, sizeof indices);
    }
    // MinVertexIndex 0 and NumVertices 4 claim vertices baseVertex through baseVertex + 3. The
    // result is returned instead of checked, so tests can expect refusals, and the scene is ended
    // either way.
    HRESULT DrawIndexed(INT baseVertex, UINT startIndex, UINT triangles) {
        IDirect3DDevice9* device = Device();
        EXPECT_EQ(device->SetFVF(kScreenFVF), D3D_OK);
        EXPECT_EQ(device->SetStreamSource(0, m_vertices, 0, sizeof(ScreenVertex)), D3D_OK);
        EXPECT_EQ(device->SetIndices(m_indices), D3D_OK);
        EXPECT_EQ(device->BeginScene(), D3D_OK);
        const HRESULT hr = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, baseVertex, 0, 4,
                                                        startIndex, triangles);
        EXPECT_EQ(device->EndScene(), D3D_OK);
        return hr;
    }

    IDirect3DVertexBuffer9* m_vertices = nullptr;
    IDirect3DIndexBuffer9* m_indices = nullptr;
};

} // namespace

TEST_F(BufferTest, IndexedDrawingFromBuffers) {
    const uint16_t narrow[] = {0, 1, 2, 0, 2, 3};
    const uint32_t wide[] = {0, 1, 2, 0, 2, 3};
    struct Case {
        bool wideIndices;
        INT baseVertex;
        uint32_t left, right;
    };
    // A base of 4 moves indices 0 to 3 onto the green vertices 4 to 7, so the left stays black and
    // the right turns green. The same holds for 16-bit and 32-bit indices.
    const Case cases[] = {{false, 0, 0xFF0000, 0},
                          {false, 4, 0, 0x00FF00},
                          {true, 0, 0xFF0000, 0},
                          {true, 4, 0, 0x00FF00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.wideIndices ? "32" : "16") << "-bit, base " << c.baseVertex);
        if (c.wideIndices)
            MakeIndices(D3DFMT_INDEX32, wide);
        else
            MakeIndices(D3DFMT_INDEX16, narrow);
        ClearTo(0xFF000000);
        EXPECT_EQ(DrawIndexed(c.baseVertex, 0, 2), D3D_OK);
        ReadBack();
        EXPECT_EQ(Rgb(16, 16), c.left);
        EXPECT_EQ(Rgb(80, 16), c.right);
    }
}

TEST_F(BufferTest, IndicesOutsideTheBuffersAreRefused) {
    // The first triangle uses only vertices 0 to 2. The second reaches index 8, past the eight
    // vertices 0 to 7.
    const uint16_t indices[] = {0, 1, 2, 0, 2, 8}; // vertex 8 does not exist
    MakeIndices(D3DFMT_INDEX16, indices);
    EXPECT_EQ(DrawIndexed(0, 0, 1), D3D_OK);
    EXPECT_EQ(DrawIndexed(0, 0, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(DrawIndexed(5, 0, 1), D3D_OK);             // vertices 5 to 7
    EXPECT_EQ(DrawIndexed(6, 0, 1), D3DERR_INVALIDCALL); // 6 + 2 is past the end
    EXPECT_EQ(DrawIndexed(-1, 0, 1), D3DERR_INVALIDCALL);
    // Two triangles from start index 3 need indices 3 to 8, but the buffer holds six.
    EXPECT_EQ(DrawIndexed(0, 3, 2), D3DERR_INVALIDCALL); // past the index buffer

    void* data = nullptr;
    // Both locks fall outside the eight-vertex buffer, one by size and one by offset. The Unlock
    // that follows has no open lock to end.
    EXPECT_EQ(m_vertices->Lock(0, 1000, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_vertices->Lock(200, 0, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_vertices->Unlock(), D3DERR_INVALIDCALL);
    IDirect3DIndexBuffer9* bad = nullptr;
    // Only index formats are accepted for index buffers.
    EXPECT_EQ(Device()->CreateIndexBuffer(12, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &bad, nullptr),
              D3DERR_INVALIDCALL);
    // Only stream 0 can take a buffer here.
    EXPECT_EQ(Device()->SetStreamSource(1, m_vertices, 0, sizeof(ScreenVertex)),
              D3DERR_INVALIDCALL);
}

TEST_F(BufferTest, DrawingFromMemoryUnsetsStreamZero) {
    const uint16_t indices[] = {0, 1, 2};
    MakeIndices(D3DFMT_INDEX16, indices);
    EXPECT_EQ(DrawIndexed(0, 0, 1), D3D_OK);
    // After DrawRect, the indexed draw that just worked is refused, which shows stream 0 was left
    // unset.
    DrawRect(0, 0, 1, 1, 0xFFFFFFFF);
    ASSERT_EQ(Device()->BeginScene(), D3D_OK);
    EXPECT_EQ(Device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1),
              D3DERR_INVALIDCALL);
    ASSERT_EQ(Device()->EndScene(), D3D_OK);
}

TEST_F(BufferTest, BuffersRewrittenBetweenDrawsDrawTheirNewContents) {
    // Each frame locks and rewrites the buffers, as skinning does, and draws from them at once.
    const uint16_t leftSquare[] = {0, 1, 2, 0, 2, 3};
    const uint16_t rightSquare[] = {4, 5, 6, 4, 6, 7};
    MakeIndices(D3DFMT_INDEX16, leftSquare);
    // A zero colour leaves the vertices as they are, and a null index pointer keeps the current
    // index buffer. That is why "and back" expects the yellow from the last recolouring.
    const struct {
        const char* name;
        D3DCOLOR left;           // the colour written into the left square's vertices
        const uint16_t* indices; // written into the index buffer, when given
        uint32_t atLeft, atRight;
    } frames[] = {
        {"as made", 0, nullptr, 0xFF0000, 0},
        {"recoloured", 0xFF0000FF, nullptr, 0x0000FF, 0},
        {"recoloured again", 0xFFFFFF00, nullptr, 0xFFFF00, 0},
        {"the other square's indices", 0, rightSquare, 0, 0x00FF00},
        {"and back", 0, leftSquare, 0xFFFF00, 0},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        if (f.left) {
            void* data = nullptr;
            ASSERT_EQ(m_vertices->Lock(0, 0, &data, 0), D3D_OK);
            auto* vertices = static_cast<ScreenVertex*>(data);
            for (int i = 0; i < 4; ++i)
                vertices[i].color = f.left;
            ASSERT_EQ(m_vertices->Unlock(), D3D_OK);
        }
        if (f.indices)
            Upload(m_indices, f.indices, sizeof leftSquare);
        ClearTo(0xFF000000);
        EXPECT_EQ(DrawIndexed(0, 0, 2), D3D_OK);
        ReadBack();
        EXPECT_EQ(Rgb(16, 16), f.atLeft);
        EXPECT_EQ(Rgb(80, 16), f.atRight);
    }
}

TEST_F(BufferTest, OnlyRunsWhollyBeyondOneSideOfTheViewAreLeftOut) {
    // Transformed squares of vertices in a buffer, drawn through identity transforms: the view
    // holds -1 <= x, y <= 1 and 0 <= z <= 1.
    IDirect3DVertexBuffer9* squares = nullptr;
    ASSERT_EQ(Device()->CreateVertexBuffer(4 * sizeof(ColorVertex), 0, kColorFVF, D3DPOOL_MANAGED,
                                           &squares, nullptr),
              D3D_OK);
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    MakeIndices(D3DFMT_INDEX16, indices);
    // Lighting is off so the vertex colour is drawn as given, and culling is off so winding does
    // not matter.
    ASSERT_EQ(Device()->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    ASSERT_EQ(Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    const struct {
        const char* name;
        float left, right, z;
        bool shown;
    } cases[] = {
        {"every corner outside, on every side", -3, 3, 0.5f, true},
        {"right of the view", 1.5f, 3, 0.5f, false},
        {"moved into the view", -0.5f, 0.5f, 0.5f, true},
        {"beyond the far plane", -0.5f, 0.5f, 2, false},
        {"before the near plane", -0.5f, 0.5f, -1, false},
        {"across the near plane", -0.5f, 0.5f, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each square spans y from -3 to 3. The first case covers the view with every corner
        // outside it, yet it must be drawn, because no single side has all four corners beyond it.
        const ColorVertex square[] = {{c.left, 3, c.z, 0xFF00FF00},
                                      {c.right, 3, c.z, 0xFF00FF00},
                                      {c.right, -3, c.z, 0xFF00FF00},
                                      {c.left, -3, c.z, 0xFF00FF00}};
        Upload(squares, square, sizeof square);
        ClearTo(0xFF000000);
        ASSERT_EQ(Device()->SetFVF(kColorFVF), D3D_OK);
        ASSERT_EQ(Device()->SetStreamSource(0, squares, 0, sizeof(ColorVertex)), D3D_OK);
        ASSERT_EQ(Device()->SetIndices(m_indices), D3D_OK);
        ASSERT_EQ(Device()->BeginScene(), D3D_OK);
        EXPECT_EQ(Device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
        ASSERT_EQ(Device()->EndScene(), D3D_OK);
        ReadBack();
        // (320, 240) is the centre of the 640x480 back buffer.
        EXPECT_EQ(Rgb(320, 240), c.shown ? 0x00FF00u : 0u);
    }
    // The stream is unbound before the buffer is released.
    ASSERT_EQ(Device()->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
    squares->Release();
}
