#include "tools/viewer/PortraitPainter.h"

#include "engine/motion/HGKeyFrame.h"
#include "engine/motion/HGNameKey.h"
#include "tools/viewer/ModelViewer.h"

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;

namespace {

constexpr float kNear = 0.05f, kFar = 100;
constexpr uint32_t kMostSamples = 4; // per side of a texel

constexpr D3DCOLOR kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

float Radians(float degrees) {
    return degrees * D3DX_PI / 180;
}

uint32_t Channel(uint32_t pixel, int shift) {
    return pixel >> shift & 0xFF;
}

// Runs in the game folder and goes back to the folder it was called from.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : m_Before(fs::current_path(m_Failure)) {
        fs::current_path(folder, m_Failure);
    }
    ~InFolder() {
        std::error_code ignored;
        fs::current_path(m_Before, ignored);
    }
    const std::error_code& Failure() const { return m_Failure; }

private:
    std::error_code m_Failure;
    fs::path m_Before;
};

// The place of the shot's aim in the model's pose now: the named frame's origin (the model's
// own without a name), moved by the offset.
bool AimPoint(HGMotionObject& object, const GenPortraitShot& shot, D3DXVECTOR3& aim,
              std::string& error) {
    HGKeyFrame pose;
    object.ComputePose(pose);
    object.ApplyPose(pose);
    aim = shot.offset;
    if (shot.aim.empty())
        return true;
    const HGMeshFrame* frame = object.GetModel()->FindFrame(HGNameKey(shot.aim.c_str()));
    if (!frame) {
        error = "the model has no frame \"" + shot.aim + "\"";
        return false;
    }
    aim +=
        D3DXVECTOR3(frame->m_matCombined._41, frame->m_matCombined._42, frame->m_matCombined._43);
    return true;
}

// The shot's perspective for a picture of `width` by `height` pixels drawn into the top left
// corner of a back buffer of `sides`.
D3DXMATRIX Projection(const GenPortraitShot& shot, float width, float height,
                      const D3DSURFACE_DESC& sides) {
    D3DXMATRIX own, corner;
    D3DXMatrixPerspectiveFovLH(&own, Radians(shot.fov), width / height, kNear, kFar);
    // Clip space x and y from -1..1 of the picture to those of its corner of the back buffer.
    const float sx = width / float(sides.Width), sy = height / float(sides.Height);
    D3DXMatrixIdentity(&corner);
    corner._11 = sx;
    corner._22 = sy;
    corner._41 = sx - 1;
    corner._42 = 1 - sy;
    D3DXMATRIX projection;
    return *D3DXMatrixMultiply(&projection, &own, &corner);
}

} // namespace

PortraitPainter::PortraitPainter(const fs::path& gameFolder)
    : m_GameFolder(fs::absolute(gameFolder)) {}

PortraitPainter::~PortraitPainter() {
    if (!m_pViewer)
        return;
    m_pViewer->CleanupEnvironment();
    m_pViewer->FinalCleanup();
}

bool PortraitPainter::Open(std::string& error) {
    if (m_pViewer)
        return true;
    auto viewer = std::make_unique<ModelViewer>();
    viewer->m_dwCreationWidth = MAX_SIDE;
    viewer->m_dwCreationHeight = MAX_SIDE;
    if (FAILED(viewer->CreateDisplay(nullptr))) {
        error = "the viewer's display cannot be made";
        viewer->FinalCleanup();
        return false;
    }
    viewer->SetPlaying(false);
    m_pViewer = std::move(viewer);
    return true;
}

bool PortraitPainter::Paint(const GenPortraitShot& shot, uint32_t width, uint32_t height,
                            GenImage& picture, std::string& error) {
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
        error = "a portrait is 1 to " + std::to_string(MAX_SIDE) + " texels a side";
        return false;
    }
    const InFolder folder(m_GameFolder);
    if (folder.Failure()) {
        error = m_GameFolder.string() + ": " + folder.Failure().message();
        return false;
    }
    return Open(error) && Draw(shot, width, height, picture, error);
}

bool PortraitPainter::Draw(const GenPortraitShot& shot, uint32_t width, uint32_t height,
                           GenImage& picture, std::string& error) {
    ModelViewer& viewer = *m_pViewer;
    if (!viewer.Load(shot.model, shot.motion, "", error))
        return false;
    HGMotionObject& object = *viewer.Object();
    object.SetFrame(shot.frame);
    viewer.SetTurn(shot.turn);
    D3DXVECTOR3 aim;
    if (!AimPoint(object, shot, aim, error))
        return false;
    // Straight ahead of the model's front and raised by the pitch, as far as makes the height
    // fill the picture.
    const float distance = shot.height / 2 / std::tan(Radians(shot.fov) / 2);
    const D3DXVECTOR3 eye =
        aim +
        D3DXVECTOR3(0, std::sin(Radians(shot.pitch)), -std::cos(Radians(shot.pitch))) * distance;
    viewer.LookFrom(eye, aim);

    const D3DSURFACE_DESC& sides = viewer.m_d3dsdBackBuffer;
    const uint32_t samples =
        std::clamp<uint32_t>(std::min(sides.Width / width, sides.Height / height), 1, kMostSamples);
    const uint32_t drawnWidth = width * samples, drawnHeight = height * samples;
    viewer.SetProjection(Projection(shot, float(drawnWidth), float(drawnHeight), sides));
    GenImage drawn[2] = {GenImage(0, 0, 0), GenImage(0, 0, 0)};
    for (const D3DCOLOR background : {kBlack, kWhite}) {
        viewer.SetBackground(background);
        viewer.StepFrame();
        drawn[background == kWhite] = viewer.Picture();
    }
    if (drawn[0].width < drawnWidth || drawn[0].height < drawnHeight ||
        drawn[1].width != drawn[0].width || drawn[1].height != drawn[0].height) {
        error = "the picture cannot be read back";
        return false;
    }

    // Over black a texel shows its colour times its cover; over white, that plus what the cover
    // leaves of white. Each texel of the portrait averages its samples by their cover.
    picture = GenImage(width, height, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            float cover = 0, sums[3] = {0, 0, 0};
            for (uint32_t sy = 0; sy < samples; ++sy)
                for (uint32_t sx = 0; sx < samples; ++sx) {
                    const uint32_t px = x * samples + sx, py = y * samples + sy;
                    const uint32_t black = drawn[0].At(px, py), white = drawn[1].At(px, py);
                    float left = 0;
                    for (int c = 0; c < 3; ++c) {
                        const int shift = 16 - 8 * c;
                        sums[c] += float(Channel(black, shift));
                        left += float(Channel(white, shift)) - float(Channel(black, shift));
                    }
                    cover += std::clamp(1 - left / 3 / 255, 0.0f, 1.0f);
                }
            const float count = float(samples * samples);
            const float alpha = cover / count;
            uint32_t texel = uint32_t(std::lround(alpha * 255)) << 24;
            for (int c = 0; c < 3 && cover > 0; ++c)
                texel |= uint32_t(std::clamp(std::lround(sums[c] / cover), 0l, 255l))
                         << (16 - 8 * c);
            picture.At(x, y) = texel;
        }
    return true;
}
