// Frames per second of the Direct3D 9 stand-in drawing a scene of the game's size on a 640x480
// back buffer: a few hundred sprites and a mesh of a skinned fighter's size, and the pixel
// read-backs the photographs and the lens flare make. Runs off-screen (SDL_VIDEODRIVER is
// "offscreen" unless set otherwise).
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "tests/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct SpriteVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

struct MeshVertex {
    float x, y, z, nx, ny, nz, u, v;
};

constexpr DWORD kSpriteFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kMeshFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
constexpr int kGrid = 48; // 2,304 vertices, 4,418 triangles

IDirect3DTexture9* CheckerTexture(IDirect3DDevice9* device, UINT size) {
    IDirect3DTexture9* texture = nullptr;
    device->CreateTexture(size, size, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
    for (UINT level = 0; (size >> level) > 0; ++level) {
        const UINT s = size >> level;
        D3DLOCKED_RECT locked;
        texture->LockRect(level, &locked, nullptr, 0);
        for (UINT y = 0; y < s; ++y)
            for (UINT x = 0; x < s; ++x)
                static_cast<uint32_t*>(locked.pBits)[y * s + x] =
                    ((x / 4 + y / 4) % 2) ? 0xFFE0C080 : 0x80406080;
        texture->UnlockRect(level);
    }
    return texture;
}

// A sphere of the size of a skinned fighter, redrawn from a "source" copy each frame as the
// processor skinning does.
class Mesh {
public:
    explicit Mesh(IDirect3DDevice9* device) : m_device(device) {
        for (int j = 0; j < kGrid; ++j)
            for (int i = 0; i < kGrid; ++i) {
                const float theta = 3.14159265f * static_cast<float>(j) / (kGrid - 1);
                const float phi = 6.2831853f * static_cast<float>(i) / (kGrid - 1);
                const float nx = std::sin(theta) * std::cos(phi), ny = std::cos(theta),
                            nz = std::sin(theta) * std::sin(phi);
                m_source.push_back({nx, ny, nz, nx, ny, nz, static_cast<float>(i) / kGrid,
                                    static_cast<float>(j) / kGrid});
            }
        std::vector<uint16_t> indices;
        for (int j = 0; j + 1 < kGrid; ++j)
            for (int i = 0; i + 1 < kGrid; ++i) {
                const auto a = static_cast<uint16_t>(j * kGrid + i);
                const auto b = static_cast<uint16_t>(a + kGrid);
                indices.insert(indices.end(),
                               {a, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(a + 1),
                                static_cast<uint16_t>(b + 1), b});
            }
        m_triangles = static_cast<UINT>(indices.size() / 3);
        device->CreateVertexBuffer(static_cast<UINT>(m_source.size() * sizeof(MeshVertex)), 0,
                                   kMeshFVF, D3DPOOL_MANAGED, &m_vertices, nullptr);
        device->CreateIndexBuffer(static_cast<UINT>(indices.size() * 2), 0, D3DFMT_INDEX16,
                                  D3DPOOL_MANAGED, &m_indices, nullptr);
        void* data = nullptr;
        m_indices->Lock(0, 0, &data, 0);
        std::memcpy(data, indices.data(), indices.size() * 2);
        m_indices->Unlock();
        m_texture = CheckerTexture(device, 256);
    }
    ~Mesh() {
        m_texture->Release();
        m_indices->Release();
        m_vertices->Release();
    }

    void Draw(float angle) {
        void* data = nullptr;
        m_vertices->Lock(0, 0, &data, 0);
        std::memcpy(data, m_source.data(), m_source.size() * sizeof(MeshVertex));
        m_vertices->Unlock();
        const float c = std::cos(angle), s = std::sin(angle);
        const D3DMATRIX world{{{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 4, 1}}};
        m_device->SetTransform(D3DTS_WORLD, &world);
        m_device->SetFVF(kMeshFVF);
        m_device->SetTexture(0, m_texture);
        m_device->SetStreamSource(0, m_vertices, 0, sizeof(MeshVertex));
        m_device->SetIndices(m_indices);
        m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<UINT>(m_source.size()),
                                       0, m_triangles);
    }

private:
    IDirect3DDevice9* m_device;
    std::vector<MeshVertex> m_source;
    IDirect3DVertexBuffer9* m_vertices = nullptr;
    IDirect3DIndexBuffer9* m_indices = nullptr;
    IDirect3DTexture9* m_texture = nullptr;
    UINT m_triangles = 0;
};

// The device as the game leaves it after creation: lit, alpha-tested, trilinear, a camera.
void SetGameDefaults(IDirect3DDevice9* device) {
    D3DMATERIAL9 material{};
    material.Diffuse = material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(&material);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    for (DWORD sampler = 0; sampler < 4; ++sampler)
        for (auto type : {D3DSAMP_MIPFILTER, D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER})
            device->SetSamplerState(sampler, type, D3DTEXF_LINEAR);
    device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 1);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, 0xFF404040);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = {0.3f, -0.5f, 1.0f};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    const float f = 1.0f / std::tan(0.3927f); // a quarter of pi across
    const D3DMATRIX projection{
        {{f * 0.75f, 0, 0, 0, 0, f, 0, 0, 0, 0, 100.0f / 99.0f, 1, 0, 0, -100.0f / 99.0f, 0}}};
    device->SetTransform(D3DTS_PROJECTION, &projection);
}

// Sprites as the texture drawers draw them: one DrawPrimitiveUP each, with the alpha-blend
// preset switched on and back off around it.
void DrawSprites(IDirect3DDevice9* device, IDirect3DTexture9* texture, int count, int frame) {
    device->SetFVF(kSpriteFVF);
    device->SetTexture(0, texture);
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>((i * 37 + frame) % 600) - 0.5f;
        const float y = static_cast<float>((i * 53) % 440) - 0.5f;
        const SpriteVertex quad[] = {{x, y, 0, 1, 0xFFFFFFFF, 0, 0},
                                     {x + 32, y, 0, 1, 0xFFFFFFFF, 1, 0},
                                     {x + 32, y + 32, 0, 1, 0xFFFFFFFF, 1, 1},
                                     {x, y + 32, 0, 1, 0xFFFFFFFF, 0, 1}};
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(SpriteVertex));
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    }
}

void ReportFrames(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SceneFrame(benchmark::State& state) {
    OffscreenDevice device;
    if (FAILED(device.CreateResult())) {
        state.SkipWithError("no device");
        return;
    }
    SetGameDefaults(device.Device());
    Mesh mesh(device.Device());
    IDirect3DTexture9* sprite = CheckerTexture(device.Device(), 32);
    const int sprites = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
        mesh.Draw(0.01f * static_cast<float>(frame));
        DrawSprites(device.Device(), sprite, sprites, frame);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        ++frame;
    }
    ReportFrames(state);
    device->SetTexture(0, nullptr);
    sprite->Release();
}
// Sprites 0: the mesh alone.
BENCHMARK(BM_SceneFrame)
    ->ArgName("sprites")
    ->Arg(0)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Empty frames: the back buffer cleared and presented in a window of the given size.
void EmptyFrames(benchmark::State& state, UINT windowWidth, UINT windowHeight) {
    OffscreenDeviceOptions options;
    options.windowWidth = windowWidth;
    options.windowHeight = windowHeight;
    OffscreenDevice device(options);
    if (FAILED(device.CreateResult())) {
        state.SkipWithError("no device");
        return;
    }
    for (auto _ : state) {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    ReportFrames(state);
}

// In a window of the given width (4:3), which shows the back buffer scaled when it is not
// 640x480 (1280: twice as large).
void BM_EmptyFrame(benchmark::State& state) {
    const auto width = static_cast<UINT>(state.range(0));
    EmptyFrames(state, width, width * 3 / 4);
}
BENCHMARK(BM_EmptyFrame)
    ->ArgName("window")
    ->Arg(640)
    ->Arg(1024)
    ->Arg(1280)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// In a wide window (16:9) of the given width, as full screen on a wide display: the picture
// (960 and 1440 wide) with black bars left and right.
void BM_EmptyFrameWide(benchmark::State& state) {
    const auto width = static_cast<UINT>(state.range(0));
    EmptyFrames(state, width, width * 9 / 16);
}
BENCHMARK(BM_EmptyFrameWide)
    ->ArgName("window")
    ->Arg(1280)
    ->Arg(1920)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One blit of a 640x480 picture onto a back buffer of the given width (4:3), as presenting
// makes it in a window showing the picture that wide: filtered unless the width is a whole
// multiple. The empty frame in such a window less this is what presenting costs beside the
// blit, to be set against the frame at 640.
void BM_ScaledBlit(benchmark::State& state) {
    OffscreenDeviceOptions options;
    options.width = static_cast<UINT>(state.range(0));
    options.height = options.width * 3 / 4;
    options.autoDepthStencil = FALSE;
    OffscreenDevice device(options);
    if (FAILED(device.CreateResult())) {
        state.SkipWithError("no device");
        return;
    }
    IDirect3DTexture9* picture = nullptr;
    IDirect3DSurface9 *pictureSurface = nullptr, *backBuffer = nullptr;
    device->CreateTexture(640, 480, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                          &picture, nullptr);
    picture->GetSurfaceLevel(0, &pictureSurface);
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    const D3DTEXTUREFILTERTYPE filter = options.width % 640 == 0 ? D3DTEXF_POINT : D3DTEXF_LINEAR;
    for (auto _ : state)
        device->StretchRect(pictureSurface, nullptr, backBuffer, nullptr, filter);
    // The last blits drawn before the device goes.
    D3DLOCKED_RECT locked;
    const RECT corner{0, 0, 1, 1};
    backBuffer->LockRect(&locked, &corner, D3DLOCK_READONLY);
    backBuffer->UnlockRect();
    backBuffer->Release();
    pictureSurface->Release();
    picture->Release();
}
BENCHMARK(BM_ScaledBlit)
    ->ArgName("window")
    ->Arg(640)
    ->Arg(960)
    ->Arg(1024)
    ->Arg(1280)
    ->Arg(1440)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The photograph's read-back of a 512x512 render target and the lens flare's 64x64 lock of
// the back buffer.
void BM_ReadBacks(benchmark::State& state) {
    OffscreenDevice device;
    if (FAILED(device.CreateResult())) {
        state.SkipWithError("no device");
        return;
    }
    IDirect3DTexture9 *target = nullptr, *copy = nullptr;
    IDirect3DSurface9 *targetSurface = nullptr, *copySurface = nullptr, *backBuffer = nullptr;
    device->CreateTexture(512, 512, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                          &target, nullptr);
    device->CreateTexture(512, 512, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr);
    target->GetSurfaceLevel(0, &targetSurface);
    copy->GetSurfaceLevel(0, &copySurface);
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    const RECT flare{288, 208, 352, 272};
    for (auto _ : state) {
        device->GetRenderTargetData(targetSurface, copySurface);
        D3DLOCKED_RECT locked;
        backBuffer->LockRect(&locked, &flare, D3DLOCK_READONLY);
        benchmark::DoNotOptimize(locked.pBits);
        backBuffer->UnlockRect();
    }
    backBuffer->Release();
    copySurface->Release();
    targetSurface->Release();
    copy->Release();
    target->Release();
}
BENCHMARK(BM_ReadBacks)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
