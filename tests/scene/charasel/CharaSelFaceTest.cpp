#include "scene/charasel/CCharaSelFace.h"

#include "engine/render/HGTexture.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/support/GameFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fighter 8's face, at home on (464, 438), on the game's sheet.
class CharaSelFaceTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        m_face.Init(m_resources.get(), 8, 464, 438);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            m_face.Update();
    }

    GameFolder m_folder{HG_GAME_DIR};
    CCharaSelFace m_face;
};

} // namespace

TEST_F(CharaSelFaceTest, ShowsTheFightersFaceAtHomeUntilItDrifts) {
    ASSERT_NE(m_face.GetFaceSprite().GetTextureRecord(), nullptr);
    EXPECT_EQ(m_face.GetFaceSprite().GetCell(), 5 + 8);
    EXPECT_EQ(m_face.GetState(), CCharaSelFace::AT_HOME);
    const ScriptedRand rand({1});
    Steps(50);
    EXPECT_EQ(m_face.GetState(), CCharaSelFace::AT_HOME);
    EXPECT_EQ(m_face.GetX(), 464);
    EXPECT_EQ(m_face.GetY(), 438);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(CharaSelFaceTest, ARestingFaceFliesOffAndRestsAgainByChance) {
    m_face.StartDrift();
    {
        // Not one in 120: it rests.
        const ScriptedRand rand({0, 2, 119});
        Steps(3);
        EXPECT_EQ(m_face.GetState(), CCharaSelFace::RESTING);
    }
    {
        // 121 % 120 == 1: it flies, at (6 * 16384 / 32768 - 3, 6 * 8192 / 32768 - 3).
        const ScriptedRand rand({121, 16384, 8192});
        Steps(1);
    }
    EXPECT_EQ(m_face.GetState(), CCharaSelFace::FLYING);
    EXPECT_FLOAT_EQ(m_face.GetVelocityX(), 0);
    EXPECT_FLOAT_EQ(m_face.GetVelocityY(), -1.5f);
    EXPECT_EQ(m_face.GetY(), 438) << "it starts moving in the next frame";
    {
        const ScriptedRand rand({0});
        Steps(4);
    }
    EXPECT_FLOAT_EQ(m_face.GetY(), 432);
    {
        // It rests, having moved in that frame once more.
        const ScriptedRand rand({1});
        Steps(1);
        EXPECT_EQ(m_face.GetState(), CCharaSelFace::RESTING);
        EXPECT_FLOAT_EQ(m_face.GetY(), 430.5f);
        Steps(1);
        EXPECT_EQ(m_face.GetState(), CCharaSelFace::FLYING);
    }
}

TEST_F(CharaSelFaceTest, AFlyingFaceBouncesOffTheEdgesOfTheScreen) {
    m_face.StartDrift();
    {
        // Flying right and down at the highest speed short of 3 pixels a frame.
        const ScriptedRand rand({1, 32767, 32767});
        Steps(1);
    }
    const float speed = 32767 * 3.0517578125e-05f * 6 - 3;
    ASSERT_FLOAT_EQ(m_face.GetVelocityX(), speed);
    const ScriptedRand rand({0});
    // Down first: it reaches y 480 and turns back up.
    const int down = int(std::ceil((480 - 438) / speed));
    Steps(down - 1);
    EXPECT_LT(m_face.GetY(), 480);
    EXPECT_GT(m_face.GetVelocityY(), 0);
    Steps(1);
    EXPECT_GE(m_face.GetY(), 480);
    EXPECT_LT(m_face.GetVelocityY(), 0) << "turned back";
    const float bottom = m_face.GetY();
    Steps(1);
    EXPECT_LT(m_face.GetY(), bottom);
    // Then right: past x 640 it turns back left.
    while (m_face.GetX() < 640)
        Steps(1);
    EXPECT_LT(m_face.GetVelocityX(), 0);
    // Its sprites follow it in whole pixels.
    const D3DXMATRIX* place = m_face.GetFaceSprite().GetWorldMatrix();
    EXPECT_EQ(place->_41, std::trunc(m_face.GetX()));
    EXPECT_EQ(place->_42, std::trunc(m_face.GetY()));
}

TEST_F(CharaSelFaceTest, ACalledFaceFliesHomeOneAxisAtATimeAtMost30PixelsAFrame) {
    const struct {
        const char* name;
        int axisDraw; // rand() & 1: 0 moves y first, 1 x first
    } cases[] = {{"y first", 0}, {"x first", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCharaSelFace face;
        face.Init(m_resources.get(), 0, 215, 366);
        face.StartDrift();
        {
            // Off to the upper left at 2.8 pixels a frame for 40 frames: (103, 254).
            const ScriptedRand rand({1, 1092, 1092});
            face.Update();
        }
        {
            const ScriptedRand rand({0});
            for (int i = 0; i < 40; ++i)
                face.Update();
        }
        const float x0 = face.GetX(), y0 = face.GetY();
        ASSERT_NEAR(x0, 103, 0.1);
        ASSERT_NEAR(y0, 254, 0.1);
        {
            const ScriptedRand rand({c.axisDraw});
            face.ReturnHome();
        }
        // Called again while returning: it keeps its way and draws nothing.
        const ScriptedRand rand({1 - c.axisDraw});
        face.ReturnHome();
        EXPECT_EQ(face.GetState(), CCharaSelFace::RETURNING);
        // y needs 4 frames (112 pixels), x 4 frames (112 pixels).
        std::vector<std::pair<float, float>> path;
        while (face.GetState() == CCharaSelFace::RETURNING && path.size() < 20) {
            face.Update();
            path.emplace_back(face.GetX(), face.GetY());
        }
        ASSERT_EQ(path.size(), 8u);
        for (size_t i = 0; i < 4; ++i) {
            const float along = std::min(30.0f * float(i + 1), 112.0f);
            const auto [x, y] = path[i];
            if (c.axisDraw == 0) {
                EXPECT_NEAR(x, x0, 0.01) << i;
                EXPECT_NEAR(y, std::min(y0 + along, 366.0f), 0.01) << i;
            } else {
                EXPECT_NEAR(y, y0, 0.01) << i;
                EXPECT_NEAR(x, std::min(x0 + along, 215.0f), 0.01) << i;
            }
        }
        EXPECT_EQ(path.back(), std::make_pair(215.0f, 366.0f));
        EXPECT_EQ(face.GetState(), CCharaSelFace::AT_HOME);
    }
}
