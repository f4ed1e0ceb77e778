// The stage scene's models as the build made them, played as the stage plays them: the camera
// fly-ins keep within the room every stage leaves round the fight and hand the camera over at
// their end, looking at the fight; the placard starts the fight once, at the end of its round
// start, and never draws into the fighters' photographs; the outdoor stages have their suns, and
// every stage's strongest light falls on the fighters from the side the fight's camera sees.
#include "engine/attachment/CSunAttachment.h"
#include "engine/attachment/HGBillBoardAttachment.h"
#include "engine/attachment/HGCameraControllerAttachment.h"
#include "engine/attachment/HGLightAttachment.h"
#include "engine/attachment/HGMessageAttachment.h"
#include "engine/motion/HGMotionObject.h"
#include "stage/StageScenery.h"
#include "tests/stage/data/StageDataFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What a model of the stage scene tells the stage: its messages, with the frame they came on,
// and its attachments as they are made. Camera controllers are given the camera.
class StageListener : public HGMessageListener {
public:
    struct Message {
        CString name, argument;
        int32_t frame;
    };
    // An attachment as it was made: its name and whether it is a billboard.
    struct Made {
        CString name;
        bool billboard;
        HGAttachment* attachment; // while its model lives
    };

    explicit StageListener(HGCamera& camera) : m_Camera(camera) {}

    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override {
        if (*message == HGMotionMessage::ATTACHMENT_CREATED) {
            if (auto* controller = HGAttachment::FromSender<HGCameraControllerAttachment>(sender))
                controller->SetCamera(&m_Camera);
            if (HGAttachment* made = HGAttachment::FromSender(sender))
                created.push_back({made->GetInstanceName(),
                                   dynamic_cast<const HGBillBoardAttachment*>(made) != nullptr,
                                   made});
        } else if (HGAttachment::FromSender<HGMessageAttachment>(sender)) {
            messages.push_back({*message, *reinterpret_cast<const CString*>(arg), frame});
        }
        return 0;
    }

    std::vector<Message> messages;
    std::vector<Made> created;
    int32_t frame = 0;

private:
    HGCamera& m_Camera;
};

D3DXMATRIX Translation(const D3DXVECTOR3& at) {
    D3DXMATRIX m;
    return *D3DXMatrixTranslation(&m, at.x, at.y, at.z);
}

// Where the camera stands.
D3DXVECTOR3 Eye(HGCamera& camera) {
    D3DXMATRIX place;
    D3DXMatrixInverse(&place, nullptr, camera.GetMatrix(D3DTS_VIEW));
    return {place._41, place._42, place._43};
}

} // namespace

TEST_F(StageDataTest, CameraFlyInsStayRoundTheFightAndHandOverLookingAtIt) {
    // The stage sets the camera motion on the fight's centre, which starts here.
    const D3DXVECTOR3 centre(0, 1, 0);
    for (const char* motion : {"MOT_STAGESTART1", "MOT_STAGESTART2"}) {
        SCOPED_TRACE(motion);
        StageListener stage(m_camera);
        HGMotionObject camera;
        camera.LoadModel(m_resources.get(), "dat\\Stage\\stageCameraMotion.x", &stage, 1);
        camera.SetWorldMatrix(Translation(centre));
        camera.ChangeMotion(motion);
        D3DXVECTOR3 eye(0, 0, 0), before(0, 0, 0);
        for (int32_t frame = 1; !camera.IsMotionEnd() && frame < 1000; ++frame) {
            stage.frame = frame;
            camera.SetWorldMatrix(Translation(centre));
            camera.AdvanceFrame();
            eye = Eye(m_camera);
            // Within the space every stage keeps free round its centre (the inn's room, 15 units
            // square, under its beams), and never in jumps.
            EXPECT_LT(std::abs(eye.x - centre.x), 7) << frame;
            EXPECT_LT(std::abs(eye.z - centre.z), 7) << frame;
            EXPECT_GT(eye.y, 0.5f) << frame;
            EXPECT_LT(eye.y, 3.2f) << frame;
            const D3DXVECTOR3 moved = eye - before;
            if (frame > 1) {
                EXPECT_LT(D3DXVec3Length(&moved), 0.3f) << frame;
            }
            before = eye;
        }
        ASSERT_TRUE(camera.IsMotionEnd());
        ASSERT_EQ(stage.messages.size(), 1u);
        EXPECT_EQ(stage.messages[0].name, "CamChange");
        EXPECT_EQ(stage.messages[0].argument, "ProgramMode");
        EXPECT_EQ(stage.messages[0].frame, stage.frame);
        // Handed over a few units before the fight, looking at its centre.
        D3DXMATRIX place;
        D3DXMatrixInverse(&place, nullptr, m_camera.GetMatrix(D3DTS_VIEW));
        const D3DXVECTOR3 ahead(place._31, place._32, place._33);
        D3DXVECTOR3 toCentre = centre - eye;
        const float distance = D3DXVec3Length(&toCentre);
        EXPECT_GT(distance, 3.0f);
        EXPECT_LT(distance, 4.5f);
        EXPECT_GT(D3DXVec3Dot(&ahead, D3DXVec3Normalize(&toCentre, &toCentre)),
                  std::cos(5 * D3DX_PI / 180));
    }
}

TEST_F(StageDataTest, PlacardStartsTheFightOnceAndKeepsOutOfThePhotographs) {
    StageListener stage(m_camera);
    HGMotionObject placard;
    placard.LoadModel(m_resources.get(), "dat\\Stage\\placard.x", &stage, 1);
    HGCamera photograph("USER");
    m_camera.Share(photograph);
    const struct {
        const char* motion;
        bool starts;
    } motions[] = {{"MOT_ROUNDSTART", true},
                   {"MOT_ROUNDSTARTDEMO", true},
                   {"MOT_KO", false},
                   {"MOT_DRAW", false}};
    for (const auto& m : motions) {
        SCOPED_TRACE(m.motion);
        stage.messages.clear();
        stage.created.clear();
        stage.frame = 0;
        placard.ChangeMotion(m.motion);
        bool drawn = false;
        for (int32_t frame = 1; !placard.IsMotionEnd() && frame < 1000; ++frame) {
            stage.frame = frame;
            placard.AdvanceFrame();
            // Now and then: something on the screen, nothing in a photograph.
            if (frame % 20 != 0)
                continue;
            Render([&] { placard.Submit(); });
            drawn = drawn || LitBox(m_pixels) != PixelBox{};
            g_pCurrentCamera = &photograph;
            placard.Submit();
            photograph.Render();
            g_pCurrentCamera = nullptr;
            ReadBack();
            EXPECT_EQ(LitBox(m_pixels), PixelBox{}) << frame;
        }
        ASSERT_TRUE(placard.IsMotionEnd());
        EXPECT_TRUE(drawn);
        if (!m.starts) {
            EXPECT_TRUE(stage.messages.empty());
            continue;
        }
        ASSERT_EQ(stage.messages.size(), 1u);
        EXPECT_EQ(stage.messages[0].name, "EnableFighterController");
        EXPECT_EQ(stage.messages[0].frame, stage.frame);
        // The round's number and its badge, which the stage gives the round's cells.
        for (const char* name : {"RoundNumBack", "RoundNumFront"}) {
            const auto made =
                std::find_if(stage.created.begin(), stage.created.end(),
                             [&](const StageListener::Made& a) { return a.name == name; });
            ASSERT_NE(made, stage.created.end()) << name;
            EXPECT_TRUE(made->billboard) << name;
        }
    }
}

// Each stage's building with its ambience made, drawn from the fight's own camera as the round
// starts: the fighters stand 2 units apart along x, and the camera 3 units before the centre
// of the fight, level with it.
class StageAmbienceTest : public StageDataTest {
protected:
    void ShowAmbience(int id, StageListener& stage, HGMotionObject& building) {
        building.LoadModel(m_resources.get(), GetStageScenery(StageId(id)).BuildingFile(), &stage,
                           1);
        ASSERT_NE(building.GetModel(), nullptr);
        building.ChangeMotion("MOT_CREATEAMBIENCE");
        building.AdvanceFrame();
        Look(kEye, kCentre);
        // Two frames: a sun's flare shines by what the frame before showed of the sun.
        for (int frame = 0; frame < 2; ++frame)
            Render([&] { building.Submit(); });
    }

    const D3DXVECTOR3 kCentre{0, 1, 0}, kEye{0, 1, -3};
};

// At least two stages are outdoors, with a sun above the horizon that the fight's camera sees
// whole as the round starts: on the screen and hidden by nothing of the stage, so that its
// flare shines at full brightness and no part of the sun's occlusion test shows.
TEST_F(StageAmbienceTest, OutdoorStagesHaveASunInFullViewOfTheFight) {
    int suns = 0;
    for (int id = 0; id < STAGE_COUNT; ++id) {
        SCOPED_TRACE(GetStageScenery(StageId(id)).word);
        StageListener stage(m_camera);
        HGMotionObject building;
        ShowAmbience(id, stage, building);
        for (const StageListener::Made& made : stage.created)
            if (auto* sun = dynamic_cast<CSunAttachment*>(made.attachment)) {
                ++suns;
                const CLensFlare* flare = sun->GetLensFlare();
                // Turned about x by a negative angle, the sun's direction rises.
                EXPECT_LT(flare->GetPitch(), 0);
                EXPECT_FLOAT_EQ(flare->GetBrightness(), flare->GetIntensity());
            }
    }
    EXPECT_GE(suns, 2);
}

// The fighters face each other across the camera's view: the strongest directional light of
// each stage shines down on the side of them that the camera sees, not on their backs.
TEST_F(StageAmbienceTest, EveryStagesKeyLightFallsOnTheSideTheCameraSees) {
    D3DXVECTOR3 toCamera = kEye - kCentre;
    toCamera.y = 0;
    D3DXVec3Normalize(&toCamera, &toCamera);
    const auto strength = [](const D3DLIGHT9& light) {
        return light.Diffuse.r * 0.3f + light.Diffuse.g * 0.6f + light.Diffuse.b * 0.1f;
    };
    for (int id = 0; id < STAGE_COUNT; ++id) {
        SCOPED_TRACE(GetStageScenery(StageId(id)).word);
        StageListener stage(m_camera);
        HGMotionObject building;
        ShowAmbience(id, stage, building);
        const D3DLIGHT9* key = nullptr;
        for (const StageListener::Made& made : stage.created)
            if (const auto* lamp = dynamic_cast<const HGLightAttachment*>(made.attachment)) {
                const D3DLIGHT9& light = lamp->GetLight();
                if (light.Type == D3DLIGHT_DIRECTIONAL &&
                    (!key || strength(light) > strength(*key)))
                    key = &light;
            }
        ASSERT_NE(key, nullptr);
        D3DXVECTOR3 towards(key->Direction.x, key->Direction.y, key->Direction.z);
        D3DXVec3Normalize(&towards, &towards);
        EXPECT_LT(towards.y, -0.2f);
        // A surface turned to the camera takes at least half of the light's full strength.
        EXPECT_GT(-D3DXVec3Dot(&towards, &toCamera), 0.5f);
    }
}
