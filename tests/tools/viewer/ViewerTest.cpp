#include "tools/viewer/ModelViewer.h"

#include "platform/d3d9/testing/OffscreenDevice.h"
#include "tests/support/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The pixels of the back buffer that are not black.
int LitPixels(IDirect3DDevice9* device) {
    int lit = 0;
    {
        auto px = ReadRenderTarget(device);
        std::map<uint32_t, int> h;
        for (auto p : px)
            h[p]++;
        for (auto& [k, v] : h)
            fprintf(stderr, "%08x %d\n", k, v);
    }
    for (uint32_t pixel : ReadRenderTarget(device))
        lit += (pixel & 0xFFFFFF) != 0;
    return lit;
}

// The program's output and exit status. A sanitizer build does not look for leaks in it: at
// its end SDL unloads the OpenGL driver, whose allocations then cannot be told from the
// program's own (the tests in this process, with the driver kept loaded, look for them).
std::pair<std::string, int> RunViewer(const std::string& arguments) {
    const std::string command = "env ASAN_OPTIONS=detect_leaks=0 timeout 120 " +
                                std::string(HG_VIEWER_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof(buffer), pipe))
        output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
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
// The frames are stepped without presenting them, so the picture stays in the back buffer.
TEST_F(ViewerTest, DrawsTheModelAndReportsEachFrameWithItsAttachmentsAndSpheres) {
    std::string error;
    ASSERT_TRUE(m_viewer.Load("dat\\Test\\rig.x", "MOT_ATTACH_CBoundingSphereAttachment", error))
        << error;
    for (int i = 0; i < 3; ++i)
        m_viewer.StepFrame();
    EXPECT_GT(LitPixels(m_viewer.m_pDevice), 2000);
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

TEST_F(ViewerTest, ShowsAScenesOverlayAndRefusesMotionsTheModelLacks) {
    std::string error;
    EXPECT_FALSE(m_viewer.Load("dat\\Title\\title.x", "MOT_NONE", error));
    EXPECT_THAT(error, HasSubstr("has no motion \"MOT_NONE\"; it has: MOT_HIDE_COMBO"));
    // The title's start once faded in: the sky over the whole picture.
    ASSERT_TRUE(m_viewer.Load("dat\\Title\\title.x", "MOT_START", error)) << error;
    for (int i = 0; i <= 40; ++i)
        m_viewer.StepFrame();
    EXPECT_GT(LitPixels(m_viewer.m_pDevice), 640 * 480 * 9 / 10);
    EXPECT_THAT(m_reports.back(), StartsWith("frame 40/100 MOT_START: 2 attachments: "
                                             "HGSpriteAttachment Back, HGSpriteAttachment Logo"));
}

TEST(ViewerProgramTest, PrintsTheFramesItShowsAndExplainsWhatItCannotShow) {
    const auto [shown, status] =
        RunViewer("--frames 2 " HG_TEST_DATA_DIR " dat/Test/rig.x MOT_BLEND");
    EXPECT_EQ(status, 0) << shown;
    EXPECT_THAT(shown, StartsWith("frame 0/16 MOT_BLEND: 0 attachments; spheres: none\n"
                                  "frame 1/16 MOT_BLEND"));
    const auto [missing, failed] = RunViewer("--frames 2 " HG_TEST_DATA_DIR " dat/Test/nope.x");
    EXPECT_EQ(failed, 1);
    EXPECT_THAT(missing, HasSubstr("the model \"dat\\Test\\nope.x\" cannot be loaded"));
    EXPECT_EQ(RunViewer("--frames").second, 2);
}
