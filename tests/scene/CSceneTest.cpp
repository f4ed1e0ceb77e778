/*
 * Tests the scene machinery: factories registered per SceneKind, CreateScene making the first
 * scene current in g_pCurrentScene, and hand-overs that a scene starts by returning ChangeScene
 * from its update handler. A hand-over is allowed only where FindHandOver has a step, and the
 * step's flags decide whether the session's sounds stop and the resource caches empty.
 * RecordingScene and Recorder write every event and message to one shared log, so a test reads off
 * the order in which scenes are made, walked and deleted in a frame. When a successor cannot be
 * made, the old scene goes, no scene stays current and one message box names the failure.
 */
#include "scene/CScene.h"

#include "engine/render/HGCamera.h"
#include "engine/render/HGRenderer.h"
#include "engine/resource/HGResourceMgr.h"
#include "scene/CGameSession.h"
#include "scene/SceneFactory.h"
#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TestDeviceProvider.h"

#include <gtest/gtest.h>

#include <iterator>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// All ten kinds, for testing every ordered pair of them and for clearing every factory when a test
// ends.
constexpr SceneKind kKinds[] = {SceneKind::Opening,  SceneKind::Title,      SceneKind::CharaSel,
                                SceneKind::PreFight, SceneKind::Stage,      SceneKind::Victory,
                                SceneKind::Gameover, SceneKind::TotalScore, SceneKind::AllClear,
                                SceneKind::NewPanty};

// Notes every event and message it receives in a shared log, and hands over to `next` in its
// `handOverAt`-th update (never when 0).
class RecordingScene : public CScene {
public:
    RecordingScene(HGRenderer* renderer, CGameSession* session, SceneKind kind, std::string name,
                   Log& log)
        : CScene(renderer, session, kind), m_name(std::move(name)), m_log(log) {
        m_log.push_back(m_name + " created");
    }
    ~RecordingScene() override { m_log.push_back(m_name + " deleted"); }

    uint32_t HandleEvent(uint32_t id, uint32_t) override {
        m_log.push_back(m_name + (id == EVT_UPDATE ? " update" : " draw"));
        // The count is at least 1 after the increment, so a handOverAt of 0 never matches and the
        // scene never hands over.
        if (id == EVT_UPDATE && ++m_updates == handOverAt)
            return ChangeScene(next);
        return 1;
    }
    // Returns 0 after logging, so the log shows which scene, if any, a lifecycle message reached.
    uint32_t OnMessage(const CString* message, uintptr_t, HGMessageSender*) override {
        m_log.push_back(m_name + " " + *message);
        return 0;
    }

    int handOverAt = 0;
    SceneKind next = SceneKind::Title;

private:
    std::string m_name;
    Log& m_log;
    int m_updates = 0;
};

// A scene whose own construction runs out of memory after the scene base was built.
class StarvedScene : public CScene {
public:
    // The base constructor has finished when the throw comes, so the base part must be torn down
    // again; the failure test then checks that nothing is left subscribed to the renderer.
    StarvedScene(HGRenderer* renderer, CGameSession* session)
        : CScene(renderer, session, SceneKind::Title) {
        throw std::bad_alloc();
    }
};

// An object of the tree that notes the events it receives.
class Recorder : public HGEventObject {
public:
    Recorder(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    uint32_t HandleEvent(uint32_t id, uint32_t) override {
        m_log.push_back(m_name + (id == EVT_UPDATE ? " update" : " draw"));
        return 1;
    }

private:
    std::string m_name;
    Log& m_log;
};

// The program's tree: Root, the renderer with the back-buffer camera (without surfaces: only
// the walk matters here), the current scene below it; the session with its caches; the
// lifecycle sender; the sound device mixed by hand.
class SceneTest : public SoundTest {
protected:
    // The camera and the renderer's place under Root are set up once per test; the current scene
    // later subscribes below the renderer.
    SceneTest() {
        m_renderer.InsertCamera(&m_camera, 0);
        for (uint32_t id : {EVT_UPDATE, EVT_DRAW})
            Root.Subscribe(&m_renderer, id, 1);
    }
    // Clears every factory, since the registered lambdas capture this fixture and its log and must
    // not outlive it, then takes the renderer off Root.
    ~SceneTest() override {
        for (SceneKind kind : kKinds)
            RegisterSceneFactory(kind, {});
        Root.Unsubscribe(&m_renderer, EVT_ALL);
    }
    void SetUp() override {
        SoundTest::SetUp();
        // The caches are made after the sound test's own set-up, and TearDown drops them before
        // that set-up is undone.
        m_session.m_pResources = std::make_unique<HGResourceMgr>();
    }
    // In the order of the program's shut-down.
    void TearDown() override {
        // The scene goes first, while the caches and the sound device still exist.
        DeleteCurrentScene();
        m_session.m_pResources.reset();
        SoundTest::TearDown();
    }

    // Makes scenes of the kind, named `name`, as the scene classes register themselves.
    void RegisterRecording(SceneKind kind, const std::string& name) {
        RegisterSceneFactory(
            kind, [this, kind, name](HGRenderer* renderer, CGameSession* session) -> CScene* {
                return new RecordingScene(renderer, session, kind, name, m_log);
            });
    }
    // The first scene, made as start-up makes it.
    RecordingScene* Start(SceneKind kind) {
        RegisterRecording(kind, "A");
        CreateScene(kind, &m_renderer, &m_session);
        // Null when no scene was made or the one made is not a RecordingScene, which the tests
        // turn into an assertion failure.
        return dynamic_cast<RecordingScene*>(g_pCurrentScene);
    }
    static void DeleteCurrentScene() {
        delete g_pCurrentScene;
        g_pCurrentScene = nullptr;
    }
    // One frame is one pump of the event queue; the log holds only what that frame did.
    Log Frame() {
        m_log.clear();
        HGEventObject::PumpEvents();
        return m_log;
    }
    // Sends one lifecycle message and returns only what it caused.
    Log Message(const char* text) {
        m_log.clear();
        m_sender.Send(text);
        return m_log;
    }

    Log m_log;
    MessageBoxRecorder m_boxes;
    TestDeviceProvider m_sender;
    HGRenderer m_renderer{EVT_DRAW};
    HGCamera m_camera{"SYSTEM"};
    CGameSession m_session;
};

} // namespace

TEST_F(SceneTest, HandOverInTheMiddleOfAFrame) {
    RecordingScene* first = Start(SceneKind::Opening);
    ASSERT_NE(first, nullptr);
    first->handOverAt = 2;
    first->next = SceneKind::Title;
    RegisterRecording(SceneKind::Title, "B");
    // Below the scene, one of its objects; beside it, another subscriber of the renderer.
    Recorder child("child", m_log), other("other", m_log);
    for (uint32_t id : {EVT_UPDATE, EVT_DRAW}) {
        first->Subscribe(&child, id, 0);
        m_renderer.Subscribe(&other, id, 0);
    }

    // A normal frame: the scene and then its child are updated before the renderer's other
    // subscriber, and draws follow in the same order.
    EXPECT_EQ(Frame(), (Log{"A update", "child update", "other update", "A draw", "child draw",
                            "other draw"}));
    // The change: the successor is made and current before the old scene goes; nothing below
    // the old scene is updated; the new scene waits for the next frame.
    EXPECT_EQ(Frame(), (Log{"A update", "B created", "A deleted", "other update", "other draw"}));
    auto* second = dynamic_cast<RecordingScene*>(g_pCurrentScene);
    ASSERT_NE(second, nullptr);
    // B now comes after other, having joined the renderer's subscribers later.
    EXPECT_EQ(Frame(), (Log{"other update", "B update", "other draw", "B draw"}));
    // Lifecycle messages now reach only the new scene.
    EXPECT_EQ(Message("InvalidateDeviceObjects"), (Log{"B InvalidateDeviceObjects"}));
    EXPECT_TRUE(child.GetPublishers().at(EVT_UPDATE).empty()) << "the old scene left the tree";
    // other lives only in this test, so it leaves the renderer before it is destroyed.
    m_renderer.Unsubscribe(&other, EVT_ALL);
}

TEST_F(SceneTest, SuccessorThatCannotBeMadeEndsTheChainWithAMessage) {
    const struct {
        const char* name;
        SceneKind next;
        SceneFactory factory; // for the next kind
        const char* message;
    } cases[] = {
        {"no scene of the kind is registered",
         SceneKind::Title,
         {},
         "The title scene could not be made."},
        {"the factory gives none", SceneKind::Title,
         [](HGRenderer*, CGameSession*) -> CScene* { return nullptr; },
         "The title scene could not be made."},
        {"out of memory in the successor's constructor", SceneKind::Title,
         [](HGRenderer* renderer, CGameSession* session) -> CScene* {
             // The object throws bad_alloc from its constructor, and the hand-over must turn that
             // into the same message as the other failures.
             return new StarvedScene(renderer, session);
         },
         "The title scene could not be made."},
        {"not a step of the chain", SceneKind::Stage,
         [](HGRenderer*, CGameSession*) -> CScene* {
             // Opening to Stage has no step, so the hand-over must refuse before calling the
             // factory; a call here fails the test.
             ADD_FAILURE() << "made a scene the chain does not lead to";
             return nullptr;
         },
         "The scene chain has no step from the opening to the stage."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.texts.clear();
        // The previous case ended with no current scene, so each case starts from a fresh opening
        // scene.
        RecordingScene* first = Start(SceneKind::Opening);
        ASSERT_NE(first, nullptr);
        first->handOverAt = 1;
        first->next = c.next;
        RegisterSceneFactory(c.next, c.factory);

        // No successor is created: the old scene is deleted and the frame ends there.
        EXPECT_EQ(Frame(), (Log{"A update", "A deleted"}));
        EXPECT_EQ(g_pCurrentScene, nullptr) << "the application closes";
        EXPECT_EQ(m_boxes.texts,
                  std::vector<std::string>{std::string(c.message) + "\nThe game ends."});
        // Nothing stays subscribed to the renderer, so the next frame and the next message reach
        // no scene.
        EXPECT_TRUE(m_renderer.GetSubscribers().at(EVT_UPDATE).empty());
        EXPECT_TRUE(m_renderer.GetSubscribers().at(EVT_DRAW).empty());
        EXPECT_EQ(Frame(), Log{});
        EXPECT_EQ(Message("DeleteDeviceObjects"), Log{});
    }
}

TEST_F(SceneTest, EveryHandOverStopsSoundsAndEmptiesCachesAsItsStepSaysAndNoOtherIsMade) {
    WriteBytes("wav/music.wav", Wave(1, 22050, 16, Samples16({100, 200})));
    WriteBytes("wav/ambience.wav", Wave(1, 22050, 16, Samples16({300, 400})));
    WriteBytes("wav/effect.wav", Wave(1, 22050, 16, Samples16({500, 600})));
    HGSoundContainer* sounds = m_session.m_pResources->GetSoundContainer();
    for (SceneKind from : kKinds) {
        for (SceneKind to : kKinds) {
            SCOPED_TRACE(std::string(SceneName(from)) + " to " + SceneName(to));
            // Null when the chain has no step from one kind to the other; the ten kinds give 100
            // pairs, pairs of the same kind included.
            const SceneHandOver* step = FindHandOver(from, to);
            m_boxes.texts.clear();
            RecordingScene* first = Start(from);
            ASSERT_NE(first, nullptr);
            first->handOverAt = 1;
            first->next = to;
            RegisterRecording(to, "B");
            // Music and ambience are held by the session and the effect by nobody, so the three
            // show the different reach of stopping sounds and of emptying the caches.
            m_session.m_hMusic = sounds->Play("wav\\music.wav", 1);
            m_session.m_hAmbience = sounds->Play("wav\\ambience.wav", 1);
            const HGSoundHandle effect = sounds->Play("wav\\effect.wav", 1);
            const HGSoundHandle music = m_session.m_hMusic, ambience = m_session.m_hAmbience;
            ASSERT_TRUE(sounds->IsPlaying(music) && sounds->IsPlaying(ambience) &&
                        sounds->IsPlaying(effect));

            if (!step) {
                EXPECT_EQ(Frame(), (Log{"A update", "A deleted"}));
                EXPECT_EQ(g_pCurrentScene, nullptr);
                EXPECT_EQ(m_boxes.texts.size(), 1u);
                // The failed hand-over left no scene, so only the sounds need clearing before the
                // next pair.
                sounds->ReleaseAll();
                continue;
            }
            EXPECT_EQ(step->from, from);
            EXPECT_EQ(step->to, to);
            EXPECT_EQ(Frame(), (Log{"A update", "B created", "A deleted"}));
            ASSERT_NE(dynamic_cast<RecordingScene*>(g_pCurrentScene), nullptr);
            EXPECT_TRUE(m_boxes.texts.empty());
            // Stopping concerns the session's two sounds; emptying the caches stops every sound.
            const bool sessionSoundsStop = step->stopsSounds || step->releasesCaches;
            EXPECT_EQ(sounds->IsPlaying(music), !sessionSoundsStop);
            EXPECT_EQ(sounds->IsPlaying(ambience), !sessionSoundsStop);
            EXPECT_EQ(sounds->IsPlaying(effect), !step->releasesCaches);
            // Worked case: a step that empties the caches without stopping sounds silences the
            // music but leaves its handle at the old value; only stopsSounds puts -1 back.
            EXPECT_EQ(m_session.m_hMusic, step->stopsSounds ? -1 : music);
            EXPECT_EQ(m_session.m_hAmbience, step->stopsSounds ? -1 : ambience);

            // Stops every sound and deletes B, so the next pair starts with nothing playing and no
            // current scene.
            sounds->ReleaseAll();
            DeleteCurrentScene();
        }
    }
}

TEST_F(SceneTest, FromTheOpeningTheChainReachesEverySceneAndEverySceneLeadsOn) {
    std::set<SceneKind> reached{SceneKind::Opening};
    // A depth-first walk of the hand-over steps from the opening; insert reports a kind as new
    // only the first time, so each kind is pushed once and the walk ends.
    for (std::vector<SceneKind> next{SceneKind::Opening}; !next.empty();) {
        const SceneKind from = next.back();
        next.pop_back();
        bool leadsOn = false;
        for (SceneKind to : kKinds) {
            if (!FindHandOver(from, to))
                continue;
            leadsOn = true;
            if (reached.insert(to).second)
                next.push_back(to);
        }
        // Every reached scene must have at least one step onward, so no scene is a dead end.
        EXPECT_TRUE(leadsOn) << SceneName(from);
    }
    // All ten kinds were reached from the opening.
    EXPECT_EQ(reached.size(), std::size(kKinds));
}
