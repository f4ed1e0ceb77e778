#include "engine/render/CLensFlare.h"

#include "engine/render/HGCamera.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/render/HGRenderDevice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 480;
// Half the side of the area read back around the sun's point, and of the test square drawn
// over it (a pixel wider on each side, so that the square covers the whole area).
constexpr float kAreaHalf = 32;
constexpr float kSquareHalf = 33;
// The most samples the area holds: every second pixel of every second row of 64 x 64.
constexpr float kFullCount = 1024;
// The farthest depth: the test square marks its pixels with it.
constexpr float kFarthest = 1;

struct FlareElement {
    const char* texture;
    float along; // from the sun's point (0) to the screen centre (1)
    float size;
    bool scaledByDistance;
};

constexpr FlareElement kElements[CLensFlare::ELEMENT_COUNT] = {
    {"dat\\Landscape\\Kyotsu\\sun\\sun_0.bmp", -0.5f, 0.3f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_1.bmp", 0.0f, 0.9f, false},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_4.bmp", 0.4f, 0.5f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_4.bmp", 0.6f, 0.3f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_3.bmp", 0.8f, 0.15f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_2.bmp", 1.0f, 0.5f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_4.bmp", 1.3f, 0.3f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_3.bmp", 1.4f, 0.7f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_4.bmp", 1.6f, 0.4f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_0.bmp", 2.1f, 0.8f, true},
    {"dat\\Landscape\\Kyotsu\\sun\\sun_5.bmp", 2.3f, 1.4f, true},
};
constexpr char kTestTexture[] = "dat\\Landscape\\Kyotsu\\sun\\suntest.bmp";
// The cell of every element's texture that shows the element.
constexpr int16_t kElementCell = 1;

// A sprite placed by scaling its cell (in x and y) and moving it to (x, y) on screen.
D3DXMATRIX ScreenPlacement(float scale, float x, float y) {
    D3DXMATRIX scaling, move;
    D3DXMatrixScaling(&scaling, scale, scale, 0);
    D3DXMatrixTranslation(&move, x, y, 0);
    return scaling * move;
}

// The integer part of the value, within 0 .. limit.
LONG ClampedPixel(float value, float limit) {
    return static_cast<LONG>(std::clamp(value, 0.0f, limit));
}

// The size of the current camera's render surface within the 640 x 480 screen; false when
// there is none.
bool CameraSurfaceSize(float* width, float* height) {
    IDirect3DSurface9* surface = g_pCurrentCamera ? g_pCurrentCamera->GetRenderSurface() : nullptr;
    D3DSURFACE_DESC desc{};
    if (!surface || FAILED(surface->GetDesc(&desc)))
        return false;
    // The screen is 640 x 480, and nothing is counted beyond the surface's own edges.
    *width = std::min(kScreenWidth, static_cast<float>(desc.Width));
    *height = std::min(kScreenHeight, static_cast<float>(desc.Height));
    return true;
}

// The pixels from (x - half, y - half) to (x + half, y + half), integer parts, within the
// surface.
RECT AreaAround(float x, float y, float half, float width, float height) {
    return {ClampedPixel(x - half, width), ClampedPixel(y - half, height),
            ClampedPixel(x + half, width), ClampedPixel(y + half, height)};
}

// A sample of the area: a pre-transformed point on one pixel.
struct SamplePoint {
    float x, y, z, rhw;
};

} // namespace

CSunTestSquare::CSunTestSquare() {
    // The mark: the farthest depth over whatever lies behind, and the colour kept as it is.
    SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // The samples: passing only where the mark is still there, and changing nothing.
    m_Samples.SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    m_Samples.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    m_Samples.SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    m_Samples.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    m_Samples.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_Samples.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    m_Samples.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
}

void CSunTestSquare::Draw() {
    HGSpriteDrawer::Draw();
    m_bMarked = true;
}

bool CSunTestSquare::TakeMark() {
    const bool marked = m_bMarked;
    m_bMarked = false;
    return marked;
}

void CSunTestSquare::DrawSamples(const RECT& area) {
    IDirect3DDevice9* device = GetRenderDevice();
    if (!device)
        return;
    std::array<SamplePoint, static_cast<size_t>(kFullCount)> points;
    UINT count = 0;
    for (LONG y = area.top; y < area.bottom && y - area.top < 2 * kAreaHalf; y += 2)
        for (LONG x = area.left; x < area.right && x - area.left < 2 * kAreaHalf; x += 2)
            points[count++] = {static_cast<float>(x), static_cast<float>(y), kFarthest, 1};
    if (count == 0)
        return;
    m_Samples.ApplyStates();
    device->SetTexture(0, nullptr);
    device->SetFVF(D3DFVF_XYZRHW);
    device->DrawPrimitiveUP(D3DPT_POINTLIST, count, points.data(), sizeof(SamplePoint));
    m_Samples.RestoreStates();
}

void CLensFlare::Init(HGTextureSource* textures, float pitch, float yaw, float intensity) {
    m_fPitch = pitch;
    m_fYaw = yaw;
    m_fIntensity = intensity;
    const int32_t elementPriority = HGPriorityDictionary::Lookup("PR_LENSFLARE");
    for (int i = 0; i < ELEMENT_COUNT; ++i) {
        HGSpriteDrawer& element = m_Elements[i];
        element.Init(textures, kElements[i].texture);
        element.m_nPriority = elementPriority;
        element.SetAlign(HGTextureDrawer::ALIGN_CENTER, HGTextureDrawer::ALIGN_CENTER);
        element.SetCell(kElementCell);
        element.SetAddBlend();
    }
    m_TestSprite.Init(textures, kTestTexture);
    m_TestSprite.m_nPriority = HGPriorityDictionary::Lookup("PR_SUNTESTSPRITE");
    m_TestSprite.SetAlign(HGTextureDrawer::ALIGN_LEFT, HGTextureDrawer::ALIGN_TOP);
    m_nPriority = HGPriorityDictionary::Lookup("PR_SUNTEST");
}

bool CLensFlare::ProjectSun(float* x, float* y, float* depth) const {
    if (!g_pCurrentCamera)
        return false;
    const D3DXMATRIX& view = *g_pCurrentCamera->GetMatrix(D3DTS_VIEW);
    const D3DXMATRIX& projection = *g_pCurrentCamera->GetMatrix(D3DTS_PROJECTION);
    D3DXMATRIX camera;
    if (!D3DXMatrixInverse(&camera, nullptr, &view))
        return false;
    D3DXMATRIX pitch, yaw, eye;
    D3DXMatrixRotationX(&pitch, m_fPitch);
    D3DXMatrixRotationY(&yaw, m_fYaw);
    D3DXMatrixTranslation(&eye, camera._41, camera._42, camera._43);
    const D3DXMATRIX toScreen = pitch * yaw * eye * view * projection;
    const D3DXVECTOR4 ahead(0, 0, 1, 1);
    D3DXVECTOR4 clip;
    D3DXVec4Transform(&clip, &ahead, &toScreen);
    // Behind the camera (w not above 0) the divide would mirror the sun onto the screen.
    if (!(clip.w > 0))
        return false;
    const float px = clip.x / clip.w, py = clip.y / clip.w, pz = clip.z / clip.w;
    if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(pz))
        return false;
    *x = px * (kScreenWidth / 2) + kScreenWidth / 2;
    *y = py * -(kScreenHeight / 2) + kScreenHeight / 2;
    *depth = pz;
    return true;
}

int32_t CLensFlare::Submit() {
    if (!HGDrawable::Submit())
        return 0;
    // The camera has not drawn this frame yet: the count asked for in the last one has been
    // sent on its way with that frame. Nothing asked for counts nothing.
    DWORD count = 0;
    if (m_Query.TakeCount(&count))
        m_nCount = static_cast<int32_t>(count);
    else if (!m_Query.IsPending())
        m_nCount = 0;
    for (HGSpriteDrawer& element : m_Elements)
        element.Submit();
    // The test texture's cell is one texel: scaled up it becomes a square of 66 pixels, at the
    // farthest depth.
    float x, y, depth;
    if (ProjectSun(&x, &y, &depth)) {
        D3DXMATRIX place = ScreenPlacement(2 * kSquareHalf, x - kSquareHalf, y - kSquareHalf);
        place._43 = kFarthest;
        m_TestSprite.SetWorldMatrix(place);
        m_TestSprite.Submit();
    }
    return 1;
}

void CLensFlare::PlaceElements(float x, float y, float brightness) {
    D3DMATERIAL9 material{};
    material.Diffuse = {brightness, brightness, brightness, 1.0f};
    const float dx = kScreenWidth / 2 - x, dy = kScreenHeight / 2 - y;
    // 1.4 at the screen centre, 0.4 in its corners.
    const float distanceFactor = (400 - std::sqrt(dx * dx + dy * dy)) * 0.0025f + 0.4f;
    for (int i = 0; i < ELEMENT_COUNT; ++i) {
        const FlareElement& place = kElements[i];
        HGSpriteDrawer& element = m_Elements[i];
        element.Show();
        element.SetMaterial(material);
        const float size = place.scaledByDistance ? place.size * distanceFactor : place.size;
        element.SetWorldMatrix(ScreenPlacement(size, x + place.along * dx, y + place.along * dy));
    }
}

void CLensFlare::Draw() {
    float x, y, depth, width, height;
    RECT area{};
    if (CameraSurfaceSize(&width, &height) && ProjectSun(&x, &y, &depth) && depth >= 0)
        area = AreaAround(x, y, kAreaHalf, width, height);
    const bool onScreen = area.left != area.right && area.top != area.bottom;
    // A count still on its way is taken once it has arrived, rather than replaced.
    if (m_TestSprite.TakeMark() && onScreen && m_Query.Begin()) {
        m_TestSprite.DrawSamples(area);
        m_Query.End();
    }
    const int32_t count = onScreen ? m_nCount : 0;
    if (count == 0) {
        for (HGSpriteDrawer& element : m_Elements)
            element.Hide();
        m_fBrightness = 0;
        return;
    }
    m_fBrightness = static_cast<float>(count) * m_fIntensity * (1 / kFullCount);
    PlaceElements(x, y, m_fBrightness);
}
