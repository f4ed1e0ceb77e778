/*
 * Tests of how the renderer walks its camera list on each draw event. It makes one pass per
 * enabled camera in list order, with that camera current while the handlers below the renderer
 * run, and puts back the previous current camera afterwards. Other events pass through once,
 * whatever the number of cameras. The cameras have no surfaces, so only the order of passes and
 * the current camera are seen. Cameras removed during a pass are skipped for the rest of it,
 * including one removed in its own pass, while cameras inserted during a pass first draw in the
 * next frame.
 */
#include "engine/render/HGCamera.h"
#include "engine/render/HGRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// A draw handler below the renderer: notes each update and, for each draw, the camera being
// filled.
class DrawRecorder : public HGEventObject {
public:
    uint32_t HandleEvent(uint32_t id, uint32_t) override {
        if (id == EVT_UPDATE)
            ++updates;
        if (id == EVT_DRAW) {
            // "(none)" marks a draw that reached the handler outside any camera pass, so it shows
            // up in the recorded list.
            draws.push_back(g_pCurrentCamera ? g_pCurrentCamera->GetName() : "(none)");
            if (onDraw)
                onDraw();
        }
        return 1;
    }

    int updates = 0;
    std::vector<std::string> draws;
    std::function<void()> onDraw;
};

// Root -> renderer -> recorder, as the game's tree holds them; cameras without surfaces, so
// that only the walk is seen.
class RendererTest : public ::testing::Test {
protected:
    // Subscribes the renderer under Root and the recorder under the renderer for both updates and
    // draws; the four cameras are made up front, though most cases never insert D.
    RendererTest() {
        for (const char* name : {"A", "B", "C", "D"})
            m_cameras[name] = std::make_unique<HGCamera>(name);
        for (uint32_t id : {EVT_UPDATE, EVT_DRAW}) {
            Root.Subscribe(&m_renderer, id, 0);
            m_renderer.Subscribe(&m_recorder, id, 0);
        }
    }
    HGCamera* Camera(const std::string& name) { return m_cameras.at(name).get(); }
    // A frame also expects exactly one update at the recorder, so updates pass through once even
    // with no cameras or several.
    std::vector<std::string> Frame() {
        m_recorder.draws.clear();
        m_recorder.updates = 0;
        HGEventObject::PumpEvents();
        EXPECT_EQ(m_recorder.updates, 1);
        return m_recorder.draws;
    }

    // A map of owned cameras lets a test destroy one mid-frame and check by name whether it still
    // exists.
    std::map<std::string, std::unique_ptr<HGCamera>> m_cameras;
    HGRenderer m_renderer{EVT_DRAW};
    DrawRecorder m_recorder;
};

} // namespace

TEST_F(RendererTest, OneDrawPassPerEnabledCameraInListOrder) {
    // APPEND puts a camera at the end; a number inserts before that position, and one past the end
    // appends, as the cases show.
    constexpr uint32_t kAppend = HGRenderer::APPEND;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, uint32_t>> inserts;
        std::vector<const char*> disabled;
        std::vector<const char*> removed;
        std::vector<std::string> draws;
    };
    const Case cases[] = {
        {"appended", {{"A", kAppend}, {"B", kAppend}, {"C", kAppend}}, {}, {}, {"A", "B", "C"}},
        {"index 0 draws first",
         {{"A", kAppend}, {"B", kAppend}, {"C", 0}},
         {},
         {},
         {"C", "A", "B"}},
        {"inserted before a position",
         {{"A", kAppend}, {"B", kAppend}, {"C", 1}},
         {},
         {},
         {"A", "C", "B"}},
        {"an index past the end appends",
         {{"A", kAppend}, {"C", 5}, {"B", 1}},
         {},
         {},
         {"A", "B", "C"}},
        {"disabled cameras are neither filled nor drawn",
         {{"A", kAppend}, {"B", kAppend}, {"C", kAppend}},
         {"B"},
         {},
         {"A", "C"}},
        {"no enabled camera, no draw handlers", {{"A", kAppend}}, {"A"}, {}, {}},
        {"no camera at all", {}, {}, {}, {}},
        {"removing; a camera not listed changes nothing",
         {{"A", kAppend}, {"B", kAppend}, {"C", kAppend}},
         {},
         {"B", "D"},
         {"A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, index] : c.inserts) {
            // Enabled again at each insert, since an earlier case may have left the camera
            // disabled.
            Camera(name)->SetEnabled(1);
            m_renderer.InsertCamera(Camera(name), index);
        }
        for (const char* name : c.disabled)
            Camera(name)->SetEnabled(0);
        for (const char* name : c.removed)
            m_renderer.RemoveCamera(Camera(name));
        EXPECT_EQ(Frame(), c.draws);
        // After the pump no camera is current, as before it.
        EXPECT_EQ(g_pCurrentCamera, nullptr);
        // All four are removed, listed or not, to empty the list for the next case; removing a
        // camera not in the list changes nothing.
        for (const auto& entry : m_cameras)
            m_renderer.RemoveCamera(entry.second.get());
    }
}

TEST_F(RendererTest, OtherEventsPassThroughAndTheCurrentCameraIsPutBack) {
    m_renderer.InsertCamera(Camera("A"), HGRenderer::APPEND);
    HGCamera outer("OUTER");
    g_pCurrentCamera = &outer;
    // An update is passed on with 1 and makes no pass; the draw event makes one pass for A and is
    // answered with 0.
    EXPECT_EQ(m_renderer.HandleEvent(EVT_UPDATE, 0), 1u);
    EXPECT_EQ(m_renderer.HandleEvent(EVT_DRAW, 0), 0u);
    EXPECT_EQ(g_pCurrentCamera, &outer);
    EXPECT_EQ(m_recorder.draws, std::vector<std::string>{"A"});

    // Another draw event id.
    m_renderer.SetDrawEvent(7);
    // With 7 as the draw event, EVT_DRAW is passed on like any other event and 7 starts the camera
    // passes.
    EXPECT_EQ(m_renderer.HandleEvent(EVT_DRAW, 0), 1u);
    EXPECT_EQ(m_renderer.HandleEvent(7, 0), 0u);
    // The outer camera is a local, so the global must not be left pointing at it.
    g_pCurrentCamera = nullptr;
}

TEST_F(RendererTest, CamerasChangedDuringThePassDrawFromTheNextFrame) {
    for (const char* name : {"A", "B", "C"})
        m_renderer.InsertCamera(Camera(name), HGRenderer::APPEND);
    // Runs once, during A's pass; the check on C stops it running again in the second frame, after
    // C has been erased.
    m_recorder.onDraw = [this] {
        if (g_pCurrentCamera->GetName() != "A" || !m_cameras.count("C"))
            return;
        // A fighter goes: its cameras leave the list and are destroyed; another one comes.
        m_renderer.RemoveCamera(Camera("B"));
        m_renderer.RemoveCamera(Camera("C"));
        m_cameras.erase("C");
        m_renderer.InsertCamera(Camera("D"), HGRenderer::APPEND);
    };
    // B and C, removed mid-pass, are skipped at once, C after being destroyed; D, appended
    // mid-pass, doesn't draw yet.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"A", "D"}));
}

TEST_F(RendererTest, ACameraDestroyedDuringItsOwnPassIsNotDrawn) {
    auto judge = std::make_unique<HGCamera>("JUDGE");
    m_renderer.InsertCamera(judge.get(), HGRenderer::APPEND);
    m_renderer.InsertCamera(Camera("A"), HGRenderer::APPEND);
    m_recorder.onDraw = [&] {
        if (judge && g_pCurrentCamera == judge.get()) {
            // The judge is removed and destroyed while it is the current camera; the renderer
            // clears the current camera right away, as the check below shows.
            m_renderer.RemoveCamera(judge.get());
            judge.reset();
            EXPECT_EQ(g_pCurrentCamera, nullptr);
        }
    };
    // JUDGE is recorded before its removal, and A is still drawn after it, so the walk goes on
    // past the destroyed camera.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"JUDGE", "A"}));
}
