#include "tools/viewer/ModelViewer.h"

#include "platform/d3d9/testing/OffscreenDevice.h"
#include "platform/d3dx9/ImageDecoder.h"
#include "stage/StageScenery.h"
#include "tests/support/GameFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchFolder.h"
#include "tools/viewer/ContactSheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

constexpr uint32_t kBackground = ViewerBackdrop::kBackground;

// A picture: the back buffer, or a PNG file the program wrote.
struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x] | 0xFF000000; }
    // The pixels of the rectangle [left, right) x [top, bottom) that are not the background.
    int Drawn(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) const {
        int drawn = 0;
        for (uint32_t y = top; y < bottom; ++y)
            for (uint32_t x = left; x < right; ++x)
                drawn += At(x, y) != kBackground;
        return drawn;
    }
    int Drawn() const { return Drawn(0, 0, width, height); }
    // The first row from the top with a drawn pixel in [left, right); height when none.
    uint32_t TopDrawn(uint32_t left, uint32_t right, uint32_t top, uint32_t bottom) const {
        for (uint32_t y = top; y < bottom; ++y)
            if (Drawn(left, y, right, y + 1))
                return y;
        return height;
    }
};

Picture BackBuffer(IDirect3DDevice9* device) {
    return {640, 480, ReadRenderTarget(device)};
}

Picture ReadPng(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    DecodedImage image;
    std::string error;
    if (!DecodeImage(bytes.data(), bytes.size(), image, error)) {
        ADD_FAILURE() << file << ": " << error;
        return {};
    }
    return {image.info.width, image.info.height,
            std::vector<uint32_t>(image.levels[0].pixels.begin(), image.levels[0].pixels.end())};
}

std::pair<std::string, int> RunViewer(const std::string& arguments) {
    return RunProgram(HG_VIEWER_PROGRAM, arguments);
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KeepVideoRunning());
        ASSERT_EQ(m_viewer.CreateDisplay(nullptr), S_OK);
        m_viewer.OnReport([this](const std::string& line) { m_reports.push_back(line); });
    }
    void TearDown() override {
        m_viewer.CleanupEnvironment();
        m_viewer.FinalCleanup();
    }

    GameFolder m_game{HG_TEST_DATA_DIR};
    ModelViewer m_viewer;
    std::vector<std::string> m_reports;
};

} // namespace

// The frames are stepped without presenting them, so the picture stays in the back buffer.
TEST_F(ViewerTest, DrawsTheModelAndReportsEachFrameWithItsAttachmentsAndSpheres) {
    std::string error;
    ASSERT_TRUE(
        m_viewer.Load("dat\\Test\\rig.x", "MOT_ATTACH_CBoundingSphereAttachment", "", error))
        << error;
    for (int i = 0; i < 3; ++i)
        m_viewer.StepFrame();
    EXPECT_GT(BackBuffer(m_viewer.m_pDevice).Drawn(), 2000);
    ASSERT_EQ(m_reports.size(), 3u);
    EXPECT_THAT(m_reports[0], StartsWith("frame 0/20 MOT_ATTACH_CBoundingSphereAttachment: 1 "
                                         "attachment: CBoundingSphereAttachment HeadSphere"));
    // The head's frame stands 2 above the ground; the sphere block scales the unit sphere by
    // 0.5.
    EXPECT_THAT(m_reports[2], HasSubstr("spheres: HeadSphere ATTACK at (0, 2, 0) radius 0.25"));

    // Paused, frames are drawn but the motion stays and nothing is reported; a step moves on.
    m_viewer.SetPlaying(false);
    m_viewer.StepFrame();
    EXPECT_EQ(m_reports.size(), 3u);
    m_viewer.Step();
    m_viewer.StepFrame();
    ASSERT_EQ(m_reports.size(), 4u);
    EXPECT_THAT(m_reports[3], StartsWith("frame 3/20"));
}

// Every frame starts from the background: looking away leaves nothing of the model behind.
// The floor lies under the model, below the horizon, and hides it from below.
TEST_F(ViewerTest, EveryFrameIsDrawnAfreshOverTheBackgroundAndTheFloor) {
    std::string error;
    ASSERT_TRUE(m_viewer.Load("dat\\Test\\rig.x", "MOT_DEFAULT", "", error)) << error;
    m_viewer.StepFrame();
    ASSERT_GT(BackBuffer(m_viewer.m_pDevice).Drawn(), 2000);
    m_viewer.LookFrom({0, 1.2f, -5}, {0, 1.2f, -10});
    m_viewer.StepFrame();
    EXPECT_EQ(BackBuffer(m_viewer.m_pDevice).Drawn(), 0);

    m_viewer.LookFrom({0, 1.2f, -5}, {0, 1, 0});
    m_viewer.ShowFloor(true);
    m_viewer.StepFrame();
    const Picture picture = BackBuffer(m_viewer.m_pDevice);
    EXPECT_EQ(picture.At(10, 10), kBackground);
    const auto floor = ::testing::AnyOf(ViewerBackdrop::kFloorLight, ViewerBackdrop::kFloorDark);
    for (uint32_t x : {10u, 320u, 630u})
        EXPECT_THAT(picture.At(x, 470), floor) << x;

    // From below, the floor hides the whole model: nearer surfaces hide farther ones.
    m_viewer.LookFrom({0, -0.5f, -2}, {0, 3, 0});
    m_viewer.StepFrame();
    const Picture below = BackBuffer(m_viewer.m_pDevice);
    int hidden = 0;
    for (uint32_t y = 0; y < below.height; ++y)
        for (uint32_t x = 0; x < below.width; ++x)
            hidden += !::testing::Matches(::testing::AnyOf(kBackground, floor))(below.At(x, y));
    EXPECT_EQ(hidden, 0);
}

// Played first, a motion starts at its frame 0 and its "#0" blocks are never due; led by
// another motion it blends in from its first frame and makes them, as in the game.
TEST_F(ViewerTest, ALeadMotionMakesTheBlocksOfTheBlendInsStart) {
    const struct {
        const char* lead;
        const char* first;
    } cases[] = {
        {"", "frame 0/10 MOT_ATTACH_TIMING: 1 attachment: HGMessageAttachment AtZero;"},
        {"MOT_BLEND",
         "frame -6/10 MOT_ATTACH_TIMING: 1 attachment: HGMessageAttachment BlendStart"},
    };
    for (const auto& c : cases) {
        m_reports.clear();
        std::string error;
        ASSERT_TRUE(m_viewer.Load("dat\\Test\\rig.x", "MOT_ATTACH_TIMING", c.lead, error)) << error;
        m_viewer.StepFrame();
        ASSERT_EQ(m_reports.size(), 1u);
        EXPECT_THAT(m_reports[0], StartsWith(c.first)) << c.lead;
    }
    std::string error;
    EXPECT_FALSE(m_viewer.Load("dat\\Test\\rig.x", "MOT_ATTACH_TIMING", "MOT_NONE", error));
    EXPECT_THAT(error, HasSubstr("has no motion \"MOT_NONE\""));
}

// A stage stands behind the model: its sky, building and ground leave nothing of the
// background, and the model is lit by the stage's own lights over the game's black ambient.
TEST_F(ViewerTest, AStageStandsBehindTheModelAndLightsIt) {
    std::string error;
    EXPECT_FALSE(m_viewer.ShowStage(STAGE_COUNT, error));
    EXPECT_THAT(error, HasSubstr("there is no stage 5"));
    ASSERT_TRUE(m_viewer.ShowStage(STAGE_DOUJYOU, error)) << error;
    ASSERT_TRUE(m_viewer.Load("dat\\Test\\rig.x", "MOT_DEFAULT", "", error)) << error;
    m_viewer.StepFrame();
    EXPECT_GT(BackBuffer(m_viewer.m_pDevice).Drawn(), 640 * 480 * 99 / 100);
    DWORD ambient = 1;
    ASSERT_EQ(m_viewer.m_pDevice->GetRenderState(D3DRS_AMBIENT, &ambient), D3D_OK);
    EXPECT_EQ(ambient, 0u);
}

TEST_F(ViewerTest, ShowsAScenesOverlayAndRefusesMotionsTheModelLacks) {
    std::string error;
    EXPECT_FALSE(m_viewer.Load("dat\\Title\\title.x", "MOT_NONE", "", error));
    EXPECT_THAT(error, HasSubstr("has no motion \"MOT_NONE\"; it has: MOT_HIDE_COMBO"));
    // The title's start once faded in: the sky over the whole picture.
    ASSERT_TRUE(m_viewer.Load("dat\\Title\\title.x", "MOT_START", "", error)) << error;
    for (int i = 0; i <= 40; ++i)
        m_viewer.StepFrame();
    EXPECT_GT(BackBuffer(m_viewer.m_pDevice).Drawn(), 640 * 480 * 9 / 10);
    EXPECT_THAT(m_reports.back(), StartsWith("frame 40/100 MOT_START: 2 attachments: "
                                             "HGSpriteAttachment Back, HGSpriteAttachment Logo"));
}

// The program runs on the off-screen video driver (the tests' environment).
TEST(ViewerProgramTest, PrintsTheFramesItShowsAndExplainsWhatItCannotShow) {
    const auto [shown, status] =
        RunViewer("--frames 2 " HG_TEST_DATA_DIR " dat/Test/rig.x MOT_BLEND");
    EXPECT_EQ(status, 0) << shown;
    EXPECT_THAT(shown, StartsWith("frame 0/16 MOT_BLEND: 0 attachments; spheres: none\n"
                                  "frame 1/16 MOT_BLEND"));
    const auto [missing, failed] = RunViewer("--frames 2 " HG_TEST_DATA_DIR " dat/Test/nope.x");
    EXPECT_EQ(failed, 1);
    EXPECT_THAT(missing, HasSubstr("the model \"dat\\Test\\nope.x\" cannot be loaded"));
    for (const char* wrong : {"--frames", "--png a.png --sheet b.png " HG_TEST_DATA_DIR " m.x",
                              "--every 0 " HG_TEST_DATA_DIR " m.x"})
        EXPECT_EQ(RunViewer(wrong).second, 2) << wrong;
}

// The rest pose stands square to the camera, with the prop box beside its right hand: turned
// half round, the box stands on the picture's left. The file is written in the folder the
// program started in, the frame asked for only.
TEST(ViewerProgramTest, WritesThePictureOfTheFrameAskedForTurnedAsAsked) {
    ScratchFolder scratch("viewer_png");
    for (const char* turn : {"0", "180"}) {
        const auto [shown, status] = RunViewer(std::string("--png rig.png --at 3 --turn ") + turn +
                                               " " HG_TEST_DATA_DIR " dat/Test/rig.x MOT_HOLD");
        ASSERT_EQ(status, 0) << shown;
        EXPECT_THAT(shown, HasSubstr("frame 3/11"));
        EXPECT_THAT(shown, Not(HasSubstr("frame 4/11")));
        const Picture picture = ReadPng("rig.png");
        ASSERT_EQ(picture.width, 640u);
        ASSERT_EQ(picture.height, 480u);
        const int left = picture.Drawn(0, 0, 280, 480), right = picture.Drawn(360, 0, 640, 480);
        if (std::string(turn) == "0")
            EXPECT_GT(right, left + 1000);
        else
            EXPECT_GT(left, right + 1000);
        std::remove("rig.png");
    }
    const auto [late, failed] =
        RunViewer("--png rig.png --at 40 " HG_TEST_DATA_DIR " dat/Test/rig.x MOT_HOLD");
    EXPECT_EQ(failed, 1);
    EXPECT_THAT(late, HasSubstr("frame 40 was not shown; the last was frame 10"));
    EXPECT_FALSE(std::ifstream("rig.png").good());
}

// Every fifth frame and the last, side by side at half size: frames 0, 5 and 10 of the hold,
// which crouches down to its last frame, its head lower in each; the ground parts the pictures.
// --frames may end the sheet sooner.
TEST(ViewerProgramTest, WritesAContactSheetOfTheMotion) {
    ScratchFolder scratch("viewer_sheet");
    const auto [shown, status] =
        RunViewer("--sheet hold.png --every 5 " HG_TEST_DATA_DIR " dat/Test/rig.x MOT_HOLD");
    ASSERT_EQ(status, 0) << shown;
    const Picture sheet = ReadPng("hold.png");
    constexpr uint32_t gap = ContactSheet::kGap, width = 320, height = 240;
    ASSERT_EQ(sheet.width, 3 * (width + gap) + gap);
    ASSERT_EQ(sheet.height, height + 2 * gap);
    std::vector<uint32_t> heads;
    for (uint32_t tile = 0; tile < 3; ++tile) {
        const uint32_t left = gap + tile * (width + gap);
        EXPECT_EQ(sheet.At(left - 1, gap + height / 2), ContactSheet::kGround);
        // The model stands in the middle of its picture, the label's corner aside.
        EXPECT_GT(sheet.Drawn(left + width / 3, gap, left + 2 * width / 3, gap + height), 500);
        EXPECT_EQ(sheet.At(left + width - 2, gap + 2), kBackground);
        heads.push_back(sheet.TopDrawn(left + width / 3, left + 2 * width / 3, gap, gap + height));
    }
    EXPECT_GT(heads[1], heads[0] + 4);
    EXPECT_GT(heads[2], heads[1] + 4);

    // Cut short by --frames, the sheet ends with the last frame shown: frames 0 and 3.
    const auto [cut, cutStatus] = RunViewer(
        "--sheet cut.png --every 10 --frames 4 " HG_TEST_DATA_DIR " dat/Test/rig.x MOT_HOLD");
    ASSERT_EQ(cutStatus, 0) << cut;
    EXPECT_EQ(ReadPng("cut.png").width, 2 * (width + gap) + gap);
}
