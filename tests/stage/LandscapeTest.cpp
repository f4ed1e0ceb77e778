#include "tests/stage/StageFolderFixture.h"

#include "engine/render/HGCamera.h"
#include "stage/CIkedayaLandscape.h"
#include "stage/StageLandscapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

namespace {

constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kGreen = 0x00FF00, kBlue = 0x0000FF;

// The five stages as the game knows them.
struct StageRow {
    const std::type_info& type;
    const char* word;
    float width, depth;
    int tilesU, tilesV;
    const char* music;
    const char* ambience;
};

// The world point of the stage's ground at the texture coordinates (u, v) of a ground centred
// on the origin: u runs tiles u times from its left edge to its right, v tiles v times from
// its far edge (+z) to its near one.
D3DXVECTOR3 OnGround(const StageRow& stage, float u, float v) {
    return {(u / stage.tilesU - 0.5f) * stage.width, 0, (0.5f - v / stage.tilesV) * stage.depth};
}

const StageRow kStages[] = {
    {typeid(CGionLandscape), "Gion", 12, 20, 2, 8, "wav\\gion_bgm.wav", "wav\\gion_amm.wav"},
    {typeid(CDoujyouLandscape), "Doujyou", 22, 15, 10, 10, "wav\\doujyou_bgm.wav",
     "wav\\doujyou_amm.wav"},
    {typeid(CFurobaLandscape), "Furoba", 18, 18, 5, 5, "wav\\furoba_bgm.wav",
     "wav\\furoba_amm.wav"},
    {typeid(CIkedayaLandscape), "Ikedaya", 15, 15, 7, 7, "wav\\ikedaya_bgm.wav",
     "wav\\ikedaya_amm.wav"},
    {typeid(CKamogawaLandscape), "Kamogawa", 15, 15, 1, 1, "wav\\kamogawa_bgm.wav",
     "wav\\kamogawa_amm.wav"},
};

// A green wall two units high across x = -1..1 at z = 0, seen from both sides, and the spots
// of the ambience's billboards behind it.
const char* const kBuilding = R"(xof 0303txt 0032
Frame Building {
 Mesh Wall {
  4; -1;0;0;, -1;2;0;, 1;2;0;, 1;0;0;;
  2; 4;0,1,2,3;, 4;3,2,1,0;;
  MeshMaterialList { 1; 2; 0, 0;; Material { 0;1;0;1;; 0; 0;0;0;; 0;1;0;; } }
 }
 Frame LightSpot { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, -0.5,1,2,1;; } }
 Frame LampSpot { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0.5,1,2,1;; } }
 Frame FadeSpot { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,1.6,2,1;; } }
}
)";

// A blue box 40 units wide round the origin, seen from inside and out.
const char* const kSky = R"(xof 0303txt 0032
Frame Sky {
 Mesh Dome {
  8; -20;-20;-20;, 20;-20;-20;, -20;20;-20;, 20;20;-20;,
     -20;-20;20;, 20;-20;20;, -20;20;20;, 20;20;20;;
  12; 4;0,2,6,4;, 4;4,6,2,0;, 4;1,3,7,5;, 4;5,7,3,1;, 4;0,1,5,4;, 4;4,5,1,0;,
      4;2,3,7,6;, 4;6,7,3,2;, 4;0,1,3,2;, 4;2,3,1,0;, 4;4,5,7,6;, 4;6,7,5,4;;
  MeshMaterialList { 1; 12; 0,0,0,0,0,0,0,0,0,0,0,0;;
                     Material { 0;0;1;1;; 0; 0;0;0;; 0;0;1;; } }
 }
}
)";

constexpr char kLamps[] = "dat\\Landscape\\lamps.dds";

// A billboard of the lamp sheet (cell 0 yellow, cell 1 magenta), 0.4 units wide, centred on
// its spot.
HGAttachmentBlock Lamp(const char* instance, const char* spot, const char* cell,
                       const char* lifetime = "") {
    return MakeBlock("HGBillBoardAttachment", {instance, spot, "0 0 0", lifetime, "0.4 0.4 0.4"},
                     {"PR_ALPHA", "", kLamps, cell, "1", "CENTER", "CENTER"});
}

// Every stage's folder holds the same small landscape: the wall, the sky box and a ground
// whose two by two texels are red where column and row match and white elsewhere. The
// wall's ambience puts a yellow "Light" and a magenta "Lamp" behind it, a short-lived yellow
// "Light" that ends after two steps, and a lamp of the light kind that is also named "Light".
class LandscapeTest : public StageFolderTest {
protected:
    void SetUp() override {
        StageFolderTest::SetUp();
        WritePriorities({"PR_SKYBOX", "PR_REPEAT", "PR_BUILDING", "PR_ALPHA"});
        WriteTexture(kLamps, 16, 8, {{0, 0, 8, 8, 0xFFFFFF00}, {8, 0, 16, 8, 0xFFFF00FF}},
                     {{0, 0, 8, 8, 0}, {8, 0, 16, 8, 0}});
        HGMotionMap motions;
        motions["MOT_CREATEAMBIENCE"] = MakeMotion({
            Lamp("Light", "LightSpot", "0"),
            Lamp("Lamp", "LampSpot", "1"),
            Lamp("Light", "FadeSpot", "0", "2"),
            MakeBlock("HGLightAttachment", {"Light", "LampSpot"}, {"DIRECTIONAL", "0 0 0"}),
        });
        for (const StageRow& stage : kStages) {
            const std::string folder = std::string("dat\\Landscape\\") + stage.word + "\\";
            const std::string building = folder + stage.word + "Building.x";
            WriteText(building, kBuilding);
            WriteMotions(building, motions);
            WriteText(folder + stage.word + "Sky.x", kSky);
            WriteTexture(folder + stage.word + "Repeat.dds", 2, 2,
                         {{0, 0, 1, 1, 0xFFFF0000},
                          {1, 0, 2, 1, 0xFFFFFFFF},
                          {0, 1, 1, 2, 0xFFFFFFFF},
                          {1, 1, 2, 2, 0xFFFF0000}});
        }
    }

    std::unique_ptr<CLandscape> Make(int stage) {
        return CreateLandscape(stage, m_resources.get(), &m_parent);
    }

    static void Look(HGCamera& camera, const D3DXVECTOR3& eye, const D3DXVECTOR3& at,
                     const D3DXVECTOR3& up = {0, 1, 0}) {
        D3DXMATRIX view;
        camera.SetMatrix(D3DTS_VIEW, *D3DXMatrixLookAtLH(&view, &eye, &at, &up));
    }
    // The colour drawn where the camera sees the world point.
    uint32_t At(HGCamera& camera, float x, float y, float z) const {
        const D3DXVECTOR3 world(x, y, z);
        const D3DXMATRIX viewProjection =
            *camera.GetMatrix(D3DTS_VIEW) * *camera.GetMatrix(D3DTS_PROJECTION);
        D3DXVECTOR3 clip;
        D3DXVec3TransformCoord(&clip, &world, &viewProjection);
        return Rgb(static_cast<int>((clip.x + 1) * 320), static_cast<int>((1 - clip.y) * 240));
    }
    // The landscape's whole draw event for the camera.
    void Draw(CLandscape& landscape, HGCamera& camera) {
        RenderWith(camera, [&] { landscape.HandleEvent(EVT_DRAW, 0); });
    }
    // Only the ground, looked at from straight above its centre (0, 0, 0).
    void DrawGroundFromAbove(CLandscape& landscape) {
        Look(m_camera, {0, 12, 0}, {0, 0, 0}, {0, 0, 1});
        RenderWith(m_camera, [&] { landscape.GetGround()->Submit(); });
    }

    HGEventObject m_parent;
};

} // namespace

TEST_F(LandscapeTest, EachStageIdMakesItsLandscapeWithItsGroundAndSounds) {
    for (int id = 0; id < 5; ++id) {
        const StageRow& stage = kStages[id];
        SCOPED_TRACE(stage.word);
        std::unique_ptr<CLandscape> landscape = Make(id);
        ASSERT_NE(landscape, nullptr);
        const CLandscape& made = *landscape;
        EXPECT_EQ(typeid(made), stage.type);
        CString music, ambience;
        landscape->GetSoundNames(music, ambience);
        EXPECT_EQ(music, stage.music);
        EXPECT_EQ(ambience, stage.ambience);

        // The building moves to the centre; the ground's quad too, keeping its size.
        landscape->SetCenter(3, -2);
        const D3DXMATRIX& building = *landscape->GetBuilding()->GetWorldMatrix();
        EXPECT_EQ(D3DXVECTOR3(building._41, building._42, building._43), D3DXVECTOR3(3, 0, -2));
        EXPECT_EQ(building._11 * building._22 * building._33, 1.0f);
        const D3DXMATRIX& ground = *landscape->GetGround()->GetWorldMatrix();
        EXPECT_EQ(D3DXVECTOR3(ground._11, ground._22, ground._33),
                  D3DXVECTOR3(stage.width, 1, stage.depth));
        EXPECT_EQ(D3DXVECTOR3(ground._41, ground._42, ground._43), D3DXVECTOR3(3, 0, -2));
    }
    EXPECT_TRUE(m_boxes.texts.empty());
    EXPECT_EQ(Make(-1), nullptr);
    EXPECT_EQ(Make(5), nullptr);
}

// The ground's tiles stay where they are in the world when the landscape's centre moves:
// seen from above, each quarter of every tile shows the texel of its place in the world,
// width / tiles u by depth / tiles v units a tile, with the centre at (0, 0) and at (3, -2).
TEST_F(LandscapeTest, GroundTilesStayPutInTheWorldWhileTheCentreMoves) {
    Device()->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
    for (int id = 0; id < 5; ++id) {
        const StageRow& stage = kStages[id];
        SCOPED_TRACE(stage.word);
        std::unique_ptr<CLandscape> landscape = Make(id);
        for (const D3DXVECTOR2 centre : {D3DXVECTOR2(0, 0), D3DXVECTOR2(3, -2)}) {
            SCOPED_TRACE(testing::Message() << "centre " << centre.x << ", " << centre.y);
            landscape->SetCenter(centre.x, centre.y);
            DrawGroundFromAbove(*landscape);
            int checked = 0;
            // The middles of the tiles' quarters: u and v at a quarter and three quarters of
            // each tile.
            for (int halfU = 0; halfU < 4 * stage.tilesU; ++halfU)
                for (int halfV = 0; halfV < 4 * stage.tilesV; ++halfV) {
                    const D3DXVECTOR3 p =
                        OnGround(stage, halfU * 0.5f + 0.25f, halfV * 0.5f + 0.25f);
                    // In view, and on the ground clear of its edges.
                    const bool inView = std::abs(p.x) < 6 && std::abs(p.z) < 4.5f;
                    if (!inView || std::abs(p.x - centre.x) > stage.width / 2 - 0.3f ||
                        std::abs(p.z - centre.y) > stage.depth / 2 - 0.3f)
                        continue;
                    const bool red = halfU % 2 == halfV % 2;
                    EXPECT_EQ(At(m_camera, p.x, 0, p.z), red ? kRed : kWhite) << p.x << ", " << p.z;
                    ++checked;
                }
            EXPECT_GE(checked, 2);
        }
    }
}

// A white texel of the ground in the dark and under a dim grey ambient light: Gion glows
// white, Doujyou, Furoba and Kamogawa glow a quarter and take ten times the ambient light,
// Ikedaya glows a warm red and takes the ambient light once.
TEST_F(LandscapeTest, EachStageLightsItsGroundWithItsMaterial) {
    const struct {
        int id;
        uint32_t dark, dim;
    } cases[] = {
        {0, 0xFFFFFF, 0xFFFFFF}, {1, 0x404040, 0xFFFFFF}, {2, 0x404040, 0xFFFFFF},
        {3, 0x5E4C4C, 0x7E6C6C}, {4, 0x404040, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(kStages[c.id].word);
        std::unique_ptr<CLandscape> landscape = Make(c.id);
        for (const auto& [ambient, expected] :
             {std::pair{0x000000u, c.dark}, std::pair{0x202020u, c.dim}}) {
            Device()->SetRenderState(D3DRS_AMBIENT, ambient);
            DrawGroundFromAbove(*landscape);
            // A white quarter of a tile near the middle.
            const StageRow& stage = kStages[c.id];
            const D3DXVECTOR3 white =
                OnGround(stage, stage.tilesU / 2 + 0.75f, stage.tilesV / 2 + 0.25f);
            const uint32_t seen = At(m_camera, white.x, 0, white.z);
            EXPECT_TRUE(Near(seen, expected, 3)) << std::hex << seen << " ambient " << ambient;
        }
    }
}

TEST_F(LandscapeTest, DrawsGroundThenBuildingThenSkyAndNothingForTheJudge) {
    std::unique_ptr<CLandscape> landscape = Make(STAGE_FUROBA);
    landscape->CreateAmbience();

    g_pCurrentCamera = &m_camera;
    landscape->HandleEvent(EVT_DRAW, 0);
    const std::vector<HGDrawable*>& list = m_camera.GetDrawList();
    // The building's three lamps come with the building.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], landscape->GetGround());
    EXPECT_EQ(list[1], landscape->GetBuilding());
    EXPECT_EQ(list[5], landscape->GetSky());
    m_camera.Render();

    HGCamera judge("JUDGE");
    g_pCurrentCamera = &judge;
    landscape->HandleEvent(EVT_DRAW, 0);
    EXPECT_TRUE(judge.GetDrawList().empty());
}

// Two cameras far apart both see the sky all round them: it is moved to the eye of the
// camera that draws it. The far camera looks away from the ground and the building.
TEST_F(LandscapeTest, SkySurroundsTheEyeOfEachCameraThatDrawsIt) {
    std::unique_ptr<CLandscape> landscape = Make(STAGE_GION);
    HGCamera user("USER");
    m_camera.Share(user);
    Look(m_camera, {0, 1, -5}, {0, 1, 0});
    Look(user, {150, 30, 150}, {150, 30, 151});

    Draw(*landscape, m_camera);
    EXPECT_EQ(Rgb(5, 5), kBlue);
    EXPECT_EQ(Rgb(320, 240), kGreen);
    EXPECT_NE(Rgb(320, 470), kBlue);
    Draw(*landscape, user);
    EXPECT_EQ(Lit(kBlue), kWholeScreen);
    Draw(*landscape, m_camera);
    EXPECT_EQ(Rgb(5, 5), kBlue);
}

// Behind the wall stand a "Light" and a "Lamp": in Ikedaya the light shines through the
// wall, the lamp stays hidden; in Gion both stay hidden. A "Light" that ended is neither
// drawn nor touched, and a light source named "Light" is not taken for a lamp.
TEST_F(LandscapeTest, IkedayaLightsShineThroughNearerGeometry) {
    Look(m_camera, {0, 1, -5}, {0, 1, 0});
    for (const int id : {STAGE_IKEDAYA, STAGE_GION}) {
        SCOPED_TRACE(kStages[id].word);
        const bool shines = id == STAGE_IKEDAYA;
        std::unique_ptr<CLandscape> landscape = Make(id);
        landscape->CreateAmbience();
        landscape->SetCenter(0, 0);
        Draw(*landscape, m_camera);
        const auto lit = [](uint32_t rgb) { return Channel(rgb, 16) > 32; };
        EXPECT_EQ(lit(At(m_camera, -0.5f, 1, 2)), shines);
        EXPECT_EQ(lit(At(m_camera, 0, 1.6f, 2)), shines);
        EXPECT_EQ(At(m_camera, 0.5f, 1, 2), kGreen);

        for (int step = 0; step < 3; ++step)
            landscape->HandleEvent(EVT_UPDATE, 0);
        Draw(*landscape, m_camera);
        EXPECT_EQ(lit(At(m_camera, -0.5f, 1, 2)), shines);
        EXPECT_EQ(At(m_camera, 0, 1.6f, 2), kGreen);
    }
}

TEST_F(LandscapeTest, BuildingStepsOncePerUpdateAndMissingPartsAreLeftOut) {
    std::unique_ptr<CLandscape> landscape = Make(STAGE_KAMOGAWA);
    landscape->HandleEvent(EVT_UPDATE, 0);
    EXPECT_TRUE(landscape->GetBuilding()->GetMotionName().IsEmpty());
    landscape->CreateAmbience();
    EXPECT_EQ(landscape->GetBuilding()->GetMotionName(), "MOT_CREATEAMBIENCE");
    // Made during a frame, the landscape takes its parent's updates from the next frame on.
    m_parent.Dispatch(EVT_UPDATE, 0);
    EXPECT_EQ(landscape->GetBuilding()->GetFrame(), 0);
    HGEventObject::PumpEvents();
    for (int step = 0; step < 3; ++step)
        m_parent.Dispatch(EVT_UPDATE, 0);
    EXPECT_EQ(landscape->GetBuilding()->GetFrame(), 3);

    // A landscape of nothing, and one whose files are missing, still take every call.
    CLandscape empty(m_resources.get(), &m_parent, "", "", "", 10, 10, 1, 1);
    CLandscape missing(m_resources.get(), &m_parent, "dat\\None.x", "dat\\NoSky.x", "dat\\None.dds",
                       10, 10, 1, 1);
    EXPECT_EQ(empty.GetBuilding(), nullptr);
    EXPECT_FALSE(m_boxes.texts.empty());
    for (CLandscape* landscape : {&empty, &missing}) {
        landscape->CreateAmbience();
        landscape->SetCenter(1, 1);
        landscape->HandleEvent(EVT_UPDATE, 0);
        Draw(*landscape, m_camera);
        CString music = "x", ambience = "y";
        landscape->GetSoundNames(music, ambience);
        EXPECT_TRUE(music.IsEmpty() && ambience.IsEmpty());
    }
    EXPECT_EQ(Lit(0), PixelBox{});
}
