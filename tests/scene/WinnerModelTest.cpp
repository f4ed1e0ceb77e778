// The winner of a run as the scenes at its end show it, with the fighter's pictures written
// into a scratch folder.
#include "scene/WinnerModel.h"

#include "engine/core/HGScrambledSetting.h"
#include "engine/motion/HGMotionObject.h"
#include "fighter/Roster.h"
#include "scene/CGameSession.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/platform/d3dx9/ImageFixtures.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <filesystem>

namespace {

// Every picture file and the Pants setting in these tests belong to this one fighter.
constexpr int kFighter = 3;

// The fighter's hip texture pattern filled in with the picture number, as the resource manager
// names the file.
CString Picture(int picture) {
    CString path;
    path.Format(GetHipTexturePattern(kFighter).c_str(), picture);
    return path;
}

class WinnerModelTest : public ResourceTest {
protected:
    ScratchFolder m_scratch{"winnermodel"};
};

} // namespace

// Side 0 wins only with two wins; every other count gives side 1, so {0, 0}, where nobody has two
// wins, gives 1.
TEST(WinnerSideTest, TheSideWithTwoWinsWonAndOtherwiseSide1) {
    const struct {
        int wins[2], winner;
    } cases[] = {{{2, 0}, 0}, {{2, 1}, 0}, {{1, 2}, 1}, {{0, 2}, 1}, {{0, 0}, 1}};
    for (const auto& c : cases) {
        CGameSession session;
        session.m_nWins[0] = c.wins[0];
        session.m_nWins[1] = c.wins[1];
        EXPECT_EQ(GetMatchWinner(session), c.winner) << c.wins[0] << ":" << c.wins[1];
    }
}

// The newest picture is the unlocked count minus one, so 4 unlocked asks for picture 3; with
// pictures 0 to 2 only, or with picture 0 missing as in {1, 2}, the model keeps its own textures.
TEST_F(WinnerModelTest, TheModelIsDressedInTheNewestPictureOnlyWhenItAndPicture0Exist) {
    const struct {
        int unlocked;
        std::vector<int> pictures; // the picture files there are
        int worn;                  // -1: the model's own
    } cases[] = {
        {2, {0, 1}, 1},
        {4, {0, 1, 2, 3}, 3},
        {4, {0, 1, 2}, -1},
        {3, {1, 2}, -1},
    };
    const Bytes bmp = MakeBmp({2, 2, 24, 0, 40, {}, {}, {Bytes(6, 0x40), Bytes(6, 0x80)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        // Textures loaded in the case before are dropped, so each case loads only from the files
        // written for it.
        m_resources->ReleaseAll();
        // Pictures 0 to 4 cover every file any case writes, so nothing left from the case before
        // is found.
        for (int picture = 0; picture < 5; ++picture) {
            std::string path(Picture(picture).c_str());
            // The pattern may hold backslashes; they become slashes before the file is removed.
            std::replace(path.begin(), path.end(), '\\', '/');
            std::filesystem::remove(path);
        }
        for (int picture : c.pictures)
            WriteFile(std::string(Picture(picture).c_str()), bmp);
        WriteScrambledSetting(GetFighterName(kFighter).c_str(), "Pants", uint32_t(c.unlocked),
                              GetSettingsPath());

        HGMotionObject model;
        DressInNewestPicture(model, m_resources.get(), kFighter);
        HGTextureTable expected;
        // With a picture worn, the table maps picture 0's texture to that picture's; otherwise it
        // stays empty.
        if (c.worn >= 0)
            expected[Textures()->GetTexture(Picture(0))] = Textures()->GetTexture(Picture(c.worn));
        EXPECT_EQ(model.GetTextureTable(), expected);
    }
    // A missing picture file is never reported to the player in a message box.
    EXPECT_TRUE(m_boxes.texts.empty());
}
