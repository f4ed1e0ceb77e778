/*
 * Tests for the simple attachment kinds and for the registry that maps kind names to factories.
 * SimpleKindTest registers the simple kinds and opens a sound device with manual mixing, and
 * TearDown undoes this in reverse order. Listen puts a hook on the shared receiver that turns each
 * message an attachment sends into a text entry in m_log, and TakeLog hands those entries over and
 * clears them. Each test changes a rig's motion, or adds an attachment built from a block, steps
 * frames, and then checks the log, the sounds, the camera matrices or the read-back pixels.
 */
#include "tests/engine/motion/AttachmentProbe.h"

#include "engine/attachment/CPosNoteAttachment.h"
#include "engine/attachment/CPropertySetAttachment.h"
#include "engine/attachment/HGCameraControllerAttachment.h"
#include "engine/attachment/HGMeshAttachment.h"
#include "engine/attachment/HGMessageAttachment.h"
#include "engine/attachment/HGSoundAttachment.h"
#include "engine/attachment/SimpleAttachmentKinds.h"
#include "engine/sound/HGSoundDevice.h"
#include "platform/dsound/DSound.h"
#include "tests/support/BlockBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "tools/mot/MotionWriter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Log = std::vector<std::string>;

// The registry with the simple kinds and a sound device that mixes only when told to.
class SimpleKindTest : public MotionDrawTest {
protected:
    // The base SetUp runs first so the model and resources exist before the kinds are registered;
    // manual mixing is switched on before the device is made.
    void SetUp() override {
        MotionDrawTest::SetUp();
        RegisterSimpleAttachmentKinds();
        DSoundSetManualMixing(true);
        // The address of a function-local static serves as the window handle value, so it is
        // non-null and the same in every test.
        static int window;
        ASSERT_TRUE(CreateSoundDevice(reinterpret_cast<HWND>(&window)));
    }
    // Sounds in the container are released before the device they play on is destroyed, and mixing
    // goes back to automatic only after that.
    void TearDown() override {
        m_resources->GetSoundContainer()->ReleaseAll();
        DestroySoundDevice();
        DSoundSetManualMixing(false);
        MotionDrawTest::TearDown();
    }

    // Logs the messages the attachments send to the receiver, as "<message> <argument text>"
    // from "<instance>", and keeps each new attachment of the kind asked for.
    template <class Kind>
    void Listen(Kind** created = nullptr) {
        // Every test that calls Listen replaces the receiver's hook, so only the most recent
        // Listen logs.
        m_receiver.m_Hook = [this, created](const CString& message, uintptr_t arg,
                                            HGMessageSender* sender) {
            HGAttachment* from = HGAttachment::FromSender(sender);
            ASSERT_NE(from, nullptr);
            // Creation messages are not logged. When a pointer is given, it is overwritten on each
            // creation with the sender cast to Kind, which is null for other kinds (see the camera
            // controller test).
            if (message == HGMotionMessage::ATTACHMENT_CREATED) {
                if (created)
                    *created = HGAttachment::FromSender<Kind>(sender);
                return;
            }
            std::string entry = message + " from " + from->GetInstanceName();
            // A PosNote argument points to a vector, not text, so only its sender is logged. Any
            // other non-zero argument is read as a CString, giving for example "TestMessage from
            // Message: 1 2 3".
            if (arg && message != "PosNote")
                entry += ": " + *reinterpret_cast<const CString*>(arg);
            m_log.push_back(entry);
        };
    }

    // Swapping with an empty vector returns the entries and leaves m_log empty for the next step.
    Log TakeLog() {
        Log log;
        log.swap(m_log);
        return log;
    }

    Log m_log;
};

} // namespace

// While `empty` lives, none of the kinds in ATTACHMENT_KINDS is found. After
// RegisterSimpleAttachmentKinds, exactly the six names in `simple` are found.
TEST(AttachmentRegistryTest, KnowsTheFourteenKindsByTheirExactNames) {
    EmptyRegistry empty;
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
        EXPECT_EQ(HGAttachmentRegistry::Find(kind.name), nullptr) << kind.name;

    RegisterSimpleAttachmentKinds();
    const std::set<std::string> simple = {"HGMeshAttachment",   "HGMessageAttachment",
                                          "HGSoundAttachment",  "HGCameraControllerAttachment",
                                          "CPosNoteAttachment", "CPropertySetAttachment"};
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
        EXPECT_EQ(HGAttachmentRegistry::Find(kind.name) != nullptr, simple.count(kind.name) == 1)
            << kind.name;
    // The factory stored for a kind is that kind's own CreateAttachment instantiation.
    EXPECT_EQ(HGAttachmentRegistry::Find("HGMeshAttachment"), &CreateAttachment<HGMeshAttachment>);

    // Another kind registers as it comes, and can be taken out again.
    EXPECT_TRUE(
        HGAttachmentRegistry::Register("HGSpriteAttachment", &CreateAttachment<ProbeAttachment>));
    EXPECT_EQ(HGAttachmentRegistry::Find("HGSpriteAttachment"), &CreateAttachment<ProbeAttachment>);
    EXPECT_TRUE(HGAttachmentRegistry::Register("HGSpriteAttachment", nullptr));
    EXPECT_EQ(HGAttachmentRegistry::Find("HGSpriteAttachment"), nullptr);

    // Names are compared exactly; no name outside the fourteen is taken.
    for (const char* name : {"hgmeshattachment", "HGMeshAttachment ", " HGMeshAttachment", "HGMesh",
                             "", "HGTextureDrawer"}) {
        EXPECT_EQ(HGAttachmentRegistry::Find(name), nullptr) << name;
        // Register also refuses these names by returning false, so Find stays null after the
        // attempt.
        EXPECT_FALSE(HGAttachmentRegistry::Register(name, &CreateAttachment<ProbeAttachment>));
        EXPECT_EQ(HGAttachmentRegistry::Find(name), nullptr) << name;
    }
}

// Without registration no block makes an attachment, so the rig never gains a listener.
// HGMessageAttachment is left out of the loop because it is checked afterwards with a factory that
// returns null.
TEST_F(MotionTest, BlocksOfUnregisteredKindsOrEmptyFactoriesMakeNothing) {
    auto rig = MakeRig();
    rig->ChangeMotion("MOT_DEFAULT");
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS) {
        if (CString(kind.name) == "HGMessageAttachment")
            continue;
        SCOPED_TRACE(kind.name);
        rig->ChangeMotion(CString("MOT_ATTACH_") + kind.name);
        for (int i = 0; i < 5; ++i)
            rig->AdvanceFrame();
        EXPECT_EQ(rig->GetFrame(), 2);
        EXPECT_TRUE(rig->GetSender()->GetListeners().empty());
    }
    // A factory that returns null makes nothing: the timing motion's blocks add no listener and
    // leave the probe log empty over twelve steps.
    HGAttachmentRegistry::Register(
        "HGMessageAttachment", [](HGMotionObject*, HGMessageListener*, const HGAttachmentBlock*) {
            return static_cast<HGAttachment*>(nullptr);
        });
    rig->ChangeMotion("MOT_ATTACH_TIMING");
    for (int i = 0; i < 12; ++i)
        rig->AdvanceFrame();
    EXPECT_TRUE(rig->GetSender()->GetListeners().empty());
    EXPECT_TRUE(TakeProbeLog().empty());
}

// The model's message block sends once, when the motion starts, and not again on the next step.
TEST_F(SimpleKindTest, MessageAttachmentsSendTheirMessageWithItsArgumentText) {
    Listen<HGAttachment>();
    auto rig = MakeRig();
    rig->ChangeMotion("MOT_ATTACH_HGMessageAttachment");
    EXPECT_EQ(TakeLog(), Log{"TestMessage from Message: 1 2 3"});
    rig->AdvanceFrame();
    EXPECT_EQ(TakeLog(), Log{});

    // Each timing block sends its instance name on every step it lives for: AtZero (M3) on
    // three steps from frame 0, BlendStart until the motion changes.
    const struct {
        int frame;
        Log log;
    } steps[] = {
        {-6, {"BlendStart"}},
        {-1, {"BlendStart"}},
        {0, {"BlendStart", "AtZero"}},
        {2, {"BlendStart", "AtZero"}},
        {3, {"BlendStart", "First3", "Every3"}},
        {4, {"BlendStart"}},
    };
    rig->ChangeMotion("MOT_ATTACH_TIMING");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.frame);
        // Steps are taken, clearing the log before each one, until the rig reaches the frame. Only
        // the messages from the step that arrived there are compared. If the rig already stands on
        // the frame, as right after ChangeMotion, the log holds what the change itself sent.
        while (rig->GetFrame() != step.frame) {
            TakeLog();
            rig->AdvanceFrame();
        }
        Log expected;
        // Each timing block uses its instance name as both sender and argument text, for example
        // "TimingMessage from AtZero: AtZero".
        for (const std::string& instance : step.log)
            expected.push_back("TimingMessage from " + instance + ": " + instance);
        EXPECT_EQ(TakeLog(), expected);
    }
    // Once the motion changes, even BlendStart stops sending.
    rig->ChangeMotion("MOT_DEFAULT");
    rig->AdvanceFrame();
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(SimpleKindTest, SoundAttachmentsPlayAndStopWithTheirLifetime) {
    HGSoundAttachment* sound = nullptr;
    Listen(&sound);
    auto rig = MakeRig();
    HGSoundContainer* sounds = m_resources->GetSoundContainer();
    // The test model's sound loops until the motion changes ("M").
    rig->ChangeMotion("MOT_ATTACH_HGSoundAttachment");
    ASSERT_NE(sound, nullptr);
    // A handle of -1 would mean no sound was started.
    const HGSoundHandle looped = sound->GetHandle();
    ASSERT_NE(looped, -1);
    rig->AdvanceFrame();
    EXPECT_TRUE(sounds->IsPlaying(looped));
    rig->ChangeMotion("MOT_DEFAULT");
    // Changing the motion stops the looped sound at once, before any further step.
    EXPECT_FALSE(sounds->IsPlaying(looped));

    // A sound of lifetime 1 plays on after its attachment ends; others stop with it.
    struct Case {
        const char* lifetime;
        int steps; // until the attachment ends
        bool playsOn;
    };
    // Lifetime "1" leaves the listeners after 2 steps but keeps playing. Lifetimes "3" and "M2"
    // end after 4 and 3 steps and stop their sound.
    for (const Case& c : {Case{"1", 2, true}, Case{"3", 4, false}, Case{"M2", 3, false}}) {
        SCOPED_TRACE(c.lifetime);
        const HGAttachmentBlock block =
            MakeBlock({"HGSoundAttachment", "0", "S", c.lifetime, "", "wav\\test_noise.wav", "0"});
        auto* attachment = new HGSoundAttachment(rig.get(), &m_receiver, &block);
        rig->GetSender()->AddListener(attachment);
        const HGSoundHandle handle = attachment->GetHandle();
        ASSERT_NE(handle, -1);
        for (int i = 0; i < c.steps; ++i) {
            // The attachment is still a listener before every step up to the one that ends it.
            EXPECT_EQ(rig->GetSender()->GetListeners().size(), 1u);
            rig->AdvanceFrame();
        }
        EXPECT_TRUE(rig->GetSender()->GetListeners().empty());
        EXPECT_EQ(sounds->IsPlaying(handle), c.playsOn);
        // The sound that plays on is stopped so that it does not carry into the next case.
        sounds->Stop(handle);
    }
}

TEST_F(SimpleKindTest, PropertySetsSendTheirFilledLines) {
    Listen<HGAttachment>();
    auto rig = MakeRig();
    rig->ChangeMotion("MOT_ATTACH_CPropertySetAttachment");
    // The fifth line, Refollow, is sent with a null argument, so it is logged without text.
    EXPECT_EQ(TakeLog(),
              (Log{"HeightControl from Property: 0.9 0", "GravityControl from Property: TRUE",
                   "SpeedControl from Property: 0 0.03 0", "FollowControl from Property: TRUE",
                   "Refollow from Property"}));
    rig->AdvanceFrame();
    EXPECT_EQ(TakeLog(), Log{});

    struct Case {
        std::vector<CString> lines; // 5 to 9
        Log log;
    };
    const Case cases[] = {
        {{"", "", "", "", "x"}, {"Refollow from P"}},
        {{"", "", "X 0.1 X"}, {"SpeedControl from P: X 0.1 X"}},
        {{"1 0", "", "", "TRUE"}, {"HeightControl from P: 1 0", "FollowControl from P: TRUE"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Five head lines, then the property lines. A line's position picks the message: Height,
        // Gravity, Speed, Follow and Refollow for positions one to five. Empty or missing lines
        // send nothing, so {"1 0", "", "", "TRUE"} sends Height and Follow only. Text such as "X
        // 0.1 X" is passed on unchecked, and no lines at all sends nothing.
        std::vector<CString> lines = {"CPropertySetAttachment", "0", "P", "1", ""};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const HGAttachmentBlock block = MakeBlock(lines);
        rig->GetSender()->AddListener(new CPropertySetAttachment(rig.get(), &m_receiver, &block));
        rig->AdvanceFrame();
        EXPECT_EQ(TakeLog(), c.log);
    }
}

TEST_F(SimpleKindTest, PositionNotesTellWhereTheyAre) {
    D3DXVECTOR3 noted(0, 0, 0);
    Listen<HGAttachment>();
    auto listen = m_receiver.m_Hook;
    // The previous hook still logs; this one also copies the vector that PosNote points to.
    m_receiver.m_Hook = [&](const CString& message, uintptr_t arg, HGMessageSender* sender) {
        listen(message, arg, sender);
        if (message == "PosNote")
            noted = *reinterpret_cast<const D3DXVECTOR3*>(arg);
    };
    auto rig = MakeRig();
    D3DXMATRIX world;
    rig->SetWorldMatrix(*D3DXMatrixTranslation(&world, 2, 0, 0));
    // The note "Pants" sits on the hip, 1 above the model's origin.
    rig->ChangeMotion("MOT_ATTACH_CPosNoteAttachment");
    EXPECT_EQ(TakeLog(), Log{"PosNote from Pants"});
    // Translation (2, 0, 0) plus the hip's height of 1 gives (2, 1, 0).
    EXPECT_EQ(noted, D3DXVECTOR3(2, 1, 0));
    rig->SetWorldMatrix(*D3DXMatrixTranslation(&world, 0, 0, 5));
    rig->AdvanceFrame();
    EXPECT_EQ(TakeLog(), Log{"PosNote from Pants"});
    // After the move to (0, 0, 5), the next step notes (0, 1, 5).
    EXPECT_EQ(noted, D3DXVECTOR3(0, 1, 5));
}

TEST_F(SimpleKindTest, CameraControllersSteerTheCameraTheyAreGiven) {
    // Receivers check the kind before they use an attachment as a camera controller.
    HGCameraControllerAttachment* controller = nullptr;
    Listen(&controller);
    // A message attachment's creation leaves the pointer null because it is not a camera
    // controller.
    MakeRig()->ChangeMotion("MOT_ATTACH_HGMessageAttachment");
    EXPECT_EQ(controller, nullptr);

    HGCamera camera("SYSTEM");
    auto give = m_receiver.m_Hook;
    // On any message after a controller is created, it is given the camera, but only while it has
    // none.
    m_receiver.m_Hook = [&](const CString& message, uintptr_t arg, HGMessageSender* sender) {
        give(message, arg, sender);
        if (controller && !controller->GetCamera())
            controller->SetCamera(&camera);
    };
    // On the head with weight 0.5, 0.2 above it and 2.5 in front: the camera looks from
    // (0, 2.2, -2.5) along z.
    auto rig = MakeRig();
    rig->ChangeMotion("MOT_ATTACH_HGCameraControllerAttachment");
    ASSERT_NE(controller, nullptr);
    const D3DXVECTOR3 eye(0, 2.2f, -2.5f), ahead(0, 2.2f, 0);
    D3DXVECTOR3 seen;
    // The eye maps to the view-space origin, and a point 2.5 ahead of it maps to depth 2.5.
    D3DXVec3TransformCoord(&seen, &eye, camera.GetMatrix(D3DTS_VIEW));
    EXPECT_NEAR(D3DXVec3Length(&seen), 0, 1e-5);
    D3DXVec3TransformCoord(&seen, &ahead, camera.GetMatrix(D3DTS_VIEW));
    EXPECT_NEAR(seen.z, 2.5f, 1e-5);

    // The owner jumps 4 along x: the camera comes half the way each step.
    D3DXMATRIX world;
    rig->SetWorldMatrix(*D3DXMatrixTranslation(&world, 4, 0, 0));
    // The follow position halves the remaining gap on each step: from 0 to 2 (half of 4), then
    // from 2 to 3 (half of the 2 left).
    for (const float x : {2.0f, 3.0f}) {
        rig->AdvanceFrame();
        EXPECT_NEAR(controller->GetFollowMatrix()._41, x, 1e-4);
        // The controller's world matrix times the view is the identity, so the view is its
        // inverse. The condition i % 5 == 0 picks the diagonal entries 0, 5, 10 and 15.
        const D3DXMATRIX product = controller->GetWorldMatrix() * *camera.GetMatrix(D3DTS_VIEW);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(product.m[i / 4][i % 4], i % 5 == 0 ? 1 : 0, 1e-5) << i;
    }
}

TEST_F(SimpleKindTest, MeshAttachmentsPlayAndDrawTheirModelOnTheirFrame) {
    HGMeshAttachment* mesh = nullptr;
    Listen(&mesh);
    auto rig = MakeRig();
    rig->m_nPriority = 1;
    rig->ChangeMotion("MOT_ATTACH_HGMeshAttachment");
    ASSERT_NE(mesh, nullptr);
    HGMotionObject* inner = mesh->GetMotionObject();
    EXPECT_EQ(inner->GetMotionName(), "MOT_SPIN");
    EXPECT_EQ(inner->GetFrame(), 0);
    rig->AdvanceFrame();
    EXPECT_EQ(inner->GetFrame(), 1);
    // The inner model is placed by the mesh attachment's world matrix.
    EXPECT_EQ(*inner->GetWorldMatrix(), mesh->GetWorldMatrix());

    // The prop's ball (a yellow and blue checker) hangs 0.6 below the right arm's frame; it is
    // drawn with its owner, and not while the owner is hidden.
    const D3DXMATRIX placed = mesh->GetWorldMatrix();
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        // Once hidden, the rig stays hidden; the order of the cases is what matters here.
        if (hidden)
            rig->Hide();
        rig->Submit();
        m_camera.Render();
        ReadBack();
        const uint32_t ball = At(placed._41, placed._42, placed._43 - 0.14f);
        // A tolerance of 40 accepts either checker colour, yellow or navy, around the sampled
        // point.
        const bool checker = Near(ball, 0xFFFF00, 40) || Near(ball, 0x000080, 40);
        EXPECT_EQ(checker, !hidden) << std::hex << ball;
    }
}

TEST_F(SimpleKindTest, MeshAttachmentsOfModelsIncludingEachOtherStop) {
    ScratchFolder folder("mesh_attachments");
    // a's motion attaches b, b's attaches a, c's attaches c itself.
    for (const auto& [model, attached] :
         {std::pair{"a", "b"}, std::pair{"b", "a"}, std::pair{"c", "c"}}) {
        // Each model is a minimal text .x file with only a Root frame, which the attachment blocks
        // hang on.
        WriteFile(std::string("m\\") + model + ".x",
                  std::string("xof 0303txt 0032\nFrame Root {}"));
        HGMotionMap motions;
        // Every MOT_A holds one mesh block, named To<attached>, that loads the other model and
        // plays its MOT_A.
        motions["MOT_A"].m_vecAttachmentBlocks = {MakeBlock(
            {"HGMeshAttachment", "0", std::string("To") + attached, "", "", "Root", "1", "1 1 1",
             "0 0 0", "0 0 0", "PR_NORMAL", "", std::string("m\\") + attached + ".x", "MOT_A"})};
        std::string error;
        ASSERT_TRUE(WriteMotionFile(std::string("m/") + model + ".mot", motions, error)) << error;
    }
    struct Case {
        const char* model;
        Log created; // by instance name, innermost first
    };
    // Loading a: its MOT_A attaches b (Tob), and b's attaches a again (Toa), which reports first.
    // For c, the self-attachment Toc is the only one.
    for (const Case& c : {Case{"m\\a.x", {"Toa", "Tob"}}, Case{"m\\c.x", {"Toc"}}}) {
        SCOPED_TRACE(c.model);
        Log created;
        std::vector<HGMeshAttachment*> meshes;
        m_receiver.m_Hook = [&](const CString& message, uintptr_t, HGMessageSender* sender) {
            if (auto* mesh = HGAttachment::FromSender<HGMeshAttachment>(sender)) {
                created.push_back(mesh->GetInstanceName());
                meshes.push_back(mesh);
            }
            EXPECT_EQ(message, HGMotionMessage::ATTACHMENT_CREATED);
        };
        HGMotionObject rig;
        rig.LoadModel(m_resources.get(), c.model, &m_receiver, 1);
        rig.ChangeMotion("MOT_A");
        EXPECT_EQ(created, c.created);
        // The innermost attachment holds no model, so nothing goes deeper on later steps.
        EXPECT_EQ(meshes.front()->GetMotionObject()->GetModel(), nullptr);
        for (int i = 0; i < 3; ++i)
            rig.AdvanceFrame();
        // Three more steps create no further attachments.
        EXPECT_EQ(created, c.created);
    }
    m_receiver.m_Hook = nullptr;
    // The cut-off chain left nothing in m_boxes.texts.
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(SimpleKindTest, OwnersEndAfterTheCachesWereReleased) {
    // A scene change empties the caches before it deletes the old scene's objects: ending
    // them and their attachments touches no model or sound of the caches.
    std::vector<std::unique_ptr<HGMotionObject>> rigs;
    for (const char* kind : {"HGMeshAttachment", "HGSoundAttachment", "CPosNoteAttachment",
                             "HGCameraControllerAttachment"}) {
        rigs.push_back(MakeRig());
        rigs.back()->ChangeMotion(CString("MOT_ATTACH_") + kind);
        rigs.back()->AdvanceFrame();
        EXPECT_EQ(rigs.back()->GetSender()->GetListeners().size(), 1u) << kind;
    }
    // The caches are emptied first and the objects ended afterwards. Nothing is checked after
    // this, so the test relies on rigs.clear() completing.
    m_resources->ReleaseAll();
    rigs.clear();
}
