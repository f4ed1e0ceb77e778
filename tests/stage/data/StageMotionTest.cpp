// The stage scene's models as the build made them, played as the stage plays them: the camera
// fly-ins keep within the room every stage leaves round the fight and hand the camera over at
// their end, looking at the fight; the placard starts the fight once, at the end of its round
// start, and never draws into the fighters' photographs; the outdoor stages have their suns.
#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGBillBoardAttachment.h"
#include "engine/attachment/HGCameraControllerAttachment.h"
#include "engine/attachment/HGMessageAttachment.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/motion/HGTextNumber.h"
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
    };

    explicit StageListener(HGCamera& camera) : m_Camera(camera) {}

    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override {
        if (*message == HGMotionMessage::ATTACHMENT_CREATED) {
            if (auto* controller = HGAttachment::FromSender<HGCameraControllerAttachment>(sender))
                controller->SetCamera(&m_Camera);
            if (const HGAttachment* made = HGAttachment::FromSender(sender))
                created.push_back({made->GetInstanceName(),
                                   dynamic_cast<const HGBillBoardAttachment*>(made) != nullptr});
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
            D3DXMATRIX place;
            D3DXMatrixInverse(&place, nullptr, m_camera.GetMatrix(D3DTS_VIEW));
            eye = {place._41, place._42, place._43};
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
    photograph.SetSurfaces(m_back, m_depth);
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

// The sun stands above the horizon of at least two stages, each of them outdoors.
TEST_F(StageDataTest, OutdoorStagesHaveASunAboveTheHorizon) {
    int suns = 0;
    for (int id = 0; id < STAGE_COUNT; ++id) {
        HGMotionObject building;
        building.LoadModel(m_resources.get(), GetStageScenery(StageId(id)).BuildingFile(), nullptr,
                           1);
        ASSERT_NE(building.GetModel(), nullptr);
        const HGMotionData& ambience = building.GetModel()->GetMotionMap().at("MOT_CREATEAMBIENCE");
        for (const HGAttachmentBlock& block : ambience.m_vecAttachmentBlocks)
            if (block.GetLine(AttachmentLine::Kind) ==
                GetAttachmentKind(AttachmentKind::Sun).name) {
                ++suns;
                // Turned about x by a negative angle, the sun's direction rises.
                EXPECT_LT(TextToFloat(block.GetLine(SunLine::Pitch).c_str()), 0) << id;
            }
    }
    EXPECT_GE(suns, 2);
}
