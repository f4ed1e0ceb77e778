// The effects under a fighter with a device: their lifetimes frame by frame through the event
// tree, what they draw and where, and the sounds of the hit spark.
#include "CombatFixture.h"
#include "engine/attachment/HGBillBoardAttachment.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "fighter/CCapturedEffect.h"
#include "fighter/CExplosionEffect.h"
#include "fighter/CGuardEffect.h"
#include "fighter/CHitEffect.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/support/D3DXValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::IsEmpty;

namespace {

const std::vector<std::string> kStill = {"BeginStatus|ST_START|MOT_START"};

D3DXVECTOR3 Position(const D3DXMATRIX& world) {
    return {world._41, world._42, world._43};
}

// One frame of the tree: the fighter (subscribed to Root) and the effects under it.
void Frame() {
    HGEventObject::PumpEvents();
}

// The blood model plays a billboard named "BLOOD", a message and another billboard under
// other names, so that only the billboard of that name is changed.
std::string BloodBillBoard(const char* instance) {
    return Block({"HGBillBoardAttachment", "0", instance, "", "", "Hip", "1", "1 1 1", "0 0 0",
                  "0 0 0", "PR_ALPHA", "", "dat\\Fighter\\Kyotsu\\damage.dds", "0", "1", "CENTER",
                  "CENTER", ""});
}

class EffectTest : public CombatTest {
protected:
    std::string BloodMotions() const override {
        return EffectMotion(BloodBillBoard("BLOOD") + BloodBillBoard("Drop") +
                            Block({"HGMessageAttachment", "0", "BLOOD", "", "", "Note", "x"}));
    }

    void SetUp() override {
        CombatTest::SetUp();
        m_fighter = &MakeFighter(0, Motion("MOT_START", 0, ""), kStill);
        Root.Subscribe(m_fighter, EVT_UPDATE, 0);
    }

    // Whether the drawable draws with that render state value.
    DWORD DrawnState(HGDrawable& drawable, D3DRENDERSTATETYPE state) {
        drawable.ApplyStates();
        DWORD value = 0;
        Device()->GetRenderState(state, &value);
        drawable.RestoreStates();
        return value;
    }

    CFighter* m_fighter = nullptr;
};

// A model effect shows its motion's frames 0 to T-1, one an update, and the update after the
// last ends it; it stands still while the fighter's updates are held back.
TEST_F(EffectTest, ModelEffectsPlayTheirMotionOnceAndEnd) {
    const D3DXVECTOR3 place(1, 2, 3);
    const int32_t plain = HGMotionObject().m_nPriority;
    const struct {
        const char* name;
        std::function<CModelEffect*()> make;
        int32_t priority;
        // Where the model stands at each frame.
        std::function<D3DXVECTOR3(int frame)> position;
    } cases[] = {
        {"guard", [&] { return new CGuardEffect(m_fighter, MatrixTranslation(1, 2, 3)); },
         HGPriorityDictionary::Lookup("PR_ALPHA"), [&](int) { return place; }},
        {"explosion", [&] { return new CExplosionEffect(m_fighter, place); }, plain,
         [&](int) { return place; }},
        // The mark follows the hip point, which the test moves every frame.
        {"captured", [&] { return new CCapturedEffect(m_fighter); }, plain,
         [&](int frame) { return D3DXVECTOR3(0, 1, static_cast<float>(frame)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_fighter->GetState().m_vHip = c.position(0);
        CModelEffect* effect = c.make();
        const uint64_t serial = effect->GetLifeSerial();
        HGMotionObject& model = effect->GetModel();
        ASSERT_NE(model.GetModel(), nullptr);
        EXPECT_EQ(model.m_nPriority, c.priority);
        const int32_t length = model.GetModel()->GetMotionMap().at("MOT_DEFAULT").GetTotalLength();
        ASSERT_EQ(length, 30);
        for (int frame = 0; frame < length; ++frame) {
            ASSERT_TRUE(IsListenerAlive(serial)) << frame;
            EXPECT_EQ(model.GetMotionName(), "MOT_DEFAULT");
            EXPECT_EQ(model.GetFrame(), frame);
            EXPECT_TRUE(Position(*model.GetWorldMatrix()) == c.position(frame)) << frame;
            if (frame == 5) {
                m_fighter->BlockEvent(EVT_UPDATE);
                Frame();
                m_fighter->UnblockEvent(EVT_UPDATE);
                EXPECT_EQ(model.GetFrame(), frame);
            }
            m_fighter->GetState().m_vHip = c.position(frame + 1);
            Frame();
        }
        EXPECT_FALSE(IsListenerAlive(serial));
    }
    EXPECT_THAT(m_boxes.texts, IsEmpty());
}

// The spark shrinks from twice its size and fades over ten frames, always added on top of the
// scene and never in the photograph views; the tenth update ends it. It sounds the hit.
TEST_F(EffectTest, AHitSparkShrinksFadesAndEndsOnItsTenthUpdate) {
    HGScreenCamera screen("SYSTEM");
    HGCamera user("USER"), judge("JUDGE");
    auto* spark = new CHitEffect(m_fighter, {1, 2, 3}, 0);
    const uint64_t serial = spark->GetLifeSerial();
    EXPECT_EQ(Playing("wav\\hit.wav"), 1);
    EXPECT_EQ(Playing("wav\\bld.wav"), 0);
    EXPECT_EQ(spark->GetBloodModel().GetModel(), nullptr);
    EXPECT_EQ(spark->GetSpark().m_nPriority, HGPriorityDictionary::Lookup("PR_HIT"));
    EXPECT_EQ(DrawnState(spark->GetSpark(), D3DRS_ZENABLE), 0u);
    EXPECT_EQ(DrawnState(spark->GetSpark(), D3DRS_DESTBLEND), static_cast<DWORD>(D3DBLEND_ONE));

    for (int age = 0; age < CHitEffect::LIFETIME; ++age) {
        ASSERT_TRUE(IsListenerAlive(serial)) << age;
        EXPECT_EQ(spark->GetAge(), age);
        // Drawn from the frame that made it on, only into other views.
        for (HGCamera* camera : std::initializer_list<HGCamera*>{&screen, &user, &judge}) {
            g_pCurrentCamera = camera;
            spark->HandleEvent(EVT_DRAW, 0);
            EXPECT_EQ(camera->GetDrawList().size(), camera == &screen ? 1u : 0u);
            camera->Render();
        }
        g_pCurrentCamera = nullptr;
        const float glow = static_cast<float>(10 - age) / 10;
        const D3DXMATRIX& world = *spark->GetSpark().GetWorldMatrix();
        EXPECT_NEAR(world._11, 1 + glow, 1e-6) << age;
        EXPECT_NEAR(world._22, 1 + glow, 1e-6) << age;
        EXPECT_TRUE(Position(world) == D3DXVECTOR3(1, 2, 3));
        Frame();
    }
    EXPECT_FALSE(IsListenerAlive(serial));
    EXPECT_THAT(m_boxes.texts, IsEmpty());
}

// On the screen the spark fades frame by frame, and it shows through the fighter's body in
// front of it.
TEST_F(EffectTest, TheSparkFadesAndShowsThroughWhatStandsBeforeIt) {
    HGRenderer renderer(EVT_DRAW);
    HGScreenCamera screen("SYSTEM");
    renderer.InsertCamera(&screen, 0);
    renderer.Subscribe(m_fighter, EVT_DRAW, 0);
    Device()->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
    const D3DXVECTOR3 eye(0, 1.2f, -3), at(0, 1.2f, 0), up(0, 1, 0);
    D3DXMATRIX view;
    screen.SetMatrix(D3DTS_VIEW, *D3DXMatrixLookAtLH(&view, &eye, &at, &up));
    m_fighter->GetState().m_vPos = {0, 0, 0};
    CFighterState opponent;
    opponent.m_vPos = {0, 0, 4};
    m_fighter->SetOpponentState(opponent);
    Frame();
    // The colour drawn at each world point, and the sum of its channels.
    const auto draw = [&](std::initializer_list<D3DXVECTOR3> points) {
        renderer.HandleEvent(EVT_DRAW, 0);
        const std::vector<uint32_t> pixels = ReadRenderTarget(Device(), nullptr);
        const D3DXMATRIX viewProjection = view * *screen.GetMatrix(D3DTS_PROJECTION);
        std::vector<uint32_t> colours;
        for (const D3DXVECTOR3& point : points) {
            D3DXVECTOR3 clip;
            D3DXVec3TransformCoord(&clip, &point, &viewProjection);
            const int x = static_cast<int>((clip.x + 1) * 320),
                      y = static_cast<int>((1 - clip.y) * 240);
            colours.push_back(pixels.at(static_cast<size_t>(y * 640 + x)) & 0xFFFFFF);
        }
        return colours;
    };
    const auto brightness = [](uint32_t colour) {
        return (colour & 0xFF) + (colour >> 8 & 0xFF) + (colour >> 16 & 0xFF);
    };
    const D3DXVECTOR3 bodyPoint(0, 1.2f, 0), aside(0.8f, 1.2f, 0);
    const std::vector<uint32_t> before = draw({bodyPoint, aside});
    ASSERT_NE(before[0], 0u);
    ASSERT_EQ(before[1], 0u);

    new CHitEffect(m_fighter, {0, 1.2f, 0.5f}, 0);
    new CHitEffect(m_fighter, aside, 0);
    uint32_t last = 0;
    for (int age = 0; age < CHitEffect::LIFETIME; ++age) {
        const std::vector<uint32_t> shown = draw({bodyPoint, aside});
        SCOPED_TRACE(age);
        for (int shift : {0, 8, 16})
            EXPECT_GE(shown[0] >> shift & 0xFF, before[0] >> shift & 0xFF) << shift;
        EXPECT_GT(brightness(shown[0]), brightness(before[0]));
        if (age > 0) {
            EXPECT_LT(brightness(shown[1]), last);
        }
        last = brightness(shown[1]);
        Frame();
    }
    EXPECT_EQ(draw({aside})[0], 0u);
    renderer.RemoveCamera(&screen);
}

// With blood, the blood model plays turned as the fighter faces, set off at random (drawn z,
// y, x), its "BLOOD" billboards drawn with the alpha test and no depth test, and ends with the
// spark; the blood sound plays instead of the hit.
TEST_F(EffectTest, BloodPlaysWithItsSoundAndEndsWithTheSpark) {
    D3DXQuaternionRotationYawPitchRoll(&m_fighter->GetState().m_qRot, D3DX_PI / 2, 0, 0);
    CHitEffect* spark;
    {
        // RandomFloat(x) is HGRand() / 32768 x: z + 0.15 - 0.15, y + 0 - 0.15, x + 0.05 - 0.1.
        ScriptedRand random({16384, 0, 8192});
        spark = new CHitEffect(m_fighter, {1, 2, 3}, 1);
    }
    const uint64_t serial = spark->GetLifeSerial();
    EXPECT_EQ(Playing("wav\\bld.wav"), 1);
    EXPECT_EQ(Playing("wav\\hit.wav"), 0);
    HGMotionObject& blood = spark->GetBloodModel();
    ASSERT_NE(blood.GetModel(), nullptr);
    EXPECT_EQ(blood.GetMotionName(), "MOT_DEFAULT");
    // Facing +x: the model's forward axis lies along +x.
    ExpectNear(*blood.GetWorldMatrix(),
               MatrixRotationY(D3DX_PI / 2) * MatrixTranslation(0.95f, 1.85f, 3));

    DWORD depthTest = 0, alphaReference = 0;
    Device()->GetRenderState(D3DRS_ZENABLE, &depthTest);
    Device()->GetRenderState(D3DRS_ALPHAREF, &alphaReference);
    int billboards = 0;
    for (HGMessageListener* listener : blood.GetSender()->GetListeners()) {
        auto* billboard = dynamic_cast<HGBillBoardAttachment*>(listener);
        if (!billboard)
            continue;
        ++billboards;
        const bool named = billboard->GetInstanceName() == "BLOOD";
        SCOPED_TRACE(billboard->GetInstanceName());
        EXPECT_EQ(DrawnState(*billboard->GetDrawer(), D3DRS_ZENABLE), named ? 0u : depthTest);
        EXPECT_EQ(DrawnState(*billboard->GetDrawer(), D3DRS_ALPHAREF),
                  named ? 144u : alphaReference);
    }
    EXPECT_EQ(billboards, 2);

    for (int age = 0; age < CHitEffect::LIFETIME; ++age) {
        ASSERT_TRUE(IsListenerAlive(serial));
        EXPECT_EQ(blood.GetFrame(), age + 1);
        Frame();
    }
    EXPECT_FALSE(IsListenerAlive(serial));
    EXPECT_THAT(m_boxes.texts, IsEmpty());
}

// Every effect ends with its fighter, the explosion too.
TEST_F(EffectTest, EveryEffectEndsWithItsFighter) {
    const std::vector<CFighterEffect*> effects = {
        new CGuardEffect(m_fighter, MatrixTranslation(0, 1, 0)),
        new CExplosionEffect(m_fighter, {0, 1, 0}),
        new CCapturedEffect(m_fighter),
        new CHitEffect(m_fighter, {0, 1, 0}, 1),
    };
    std::vector<uint64_t> serials;
    for (CFighterEffect* effect : effects)
        serials.push_back(effect->GetLifeSerial());
    Frame();
    m_fighters.clear();
    for (uint64_t serial : serials)
        EXPECT_FALSE(IsListenerAlive(serial));
}

} // namespace
