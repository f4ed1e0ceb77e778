/*
 * Tests CGameSession on its own: the values a fresh session starts with, the difficulty it reads
 * from settings.ini when built, which sides are human in each play mode, and the release of
 * captured textures. The textures are CountingTexture objects whose reference count shows how many
 * times the session released each one, both on the DeleteDeviceObjects message from the test's
 * sender and when the session is destroyed.
 */
#include "scene/CGameSession.h"

#include "engine/core/HGScrambledSetting.h"
#include "platform/d3d9/D3D9.h"
#include "platform/win32/PrivateProfile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDeviceProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

// A photograph that counts the references given back to it.
class CountingTexture : public IDirect3DTexture9 {
public:
    // References start at 1 and each Release lowers the count, so a texture released exactly once
    // ends at 0; the other methods return E_NOTIMPL because only the count is checked.
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    HRESULT GetLevelDesc(UINT, D3DSURFACE_DESC*) override { return E_NOTIMPL; }
    HRESULT GetSurfaceLevel(UINT, IDirect3DSurface9**) override { return E_NOTIMPL; }
    HRESULT LockRect(UINT, D3DLOCKED_RECT*, const RECT*, DWORD) override { return E_NOTIMPL; }
    HRESULT UnlockRect(UINT) override { return E_NOTIMPL; }

    ULONG references = 1;
};

class CGameSessionTest : public ::testing::Test {
protected:
    ScratchFolder m_folder{"session"};
    // Sends the device lifecycle messages by name; the session is among its listeners while it
    // lives.
    TestDeviceProvider m_sender;
};

} // namespace

TEST_F(CGameSessionTest, DefaultsAfterConstruction) {
    const CGameSession session;
    EXPECT_EQ(session.m_pResources, nullptr);
    // With no settings.ini in the fresh scratch folder the difficulty is 1.
    EXPECT_EQ(session.m_nDifficulty, 1) << "no settings.ini";
    EXPECT_EQ(session.m_nPlayMode, PLAYMODE_VERSUS);
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(session.m_nFighter[side], 0);
        EXPECT_EQ(session.m_nWins[side], 0);
        EXPECT_EQ(session.m_nScore[side], 0);
        EXPECT_EQ(session.m_nExgage[side], 0);
        EXPECT_EQ(session.m_nPantsIndex[side], 0);
        EXPECT_TRUE(session.m_CaptureHistory[side].empty());
    }
    EXPECT_EQ(session.m_nStage, 0);
    EXPECT_EQ(session.m_nRoundsPlayed, 0);
    EXPECT_TRUE(session.m_ArcadeOrder.empty());
    EXPECT_EQ(session.m_nArcadeIndex, 0);
    EXPECT_EQ(session.m_nFightFrames, 0);
    EXPECT_EQ(session.m_nDamage, 0);
    EXPECT_EQ(session.m_nGreatCount, 0);
    EXPECT_EQ(session.m_nGoodCount, 0);
    EXPECT_EQ(session.m_nBadCount, 0);
    // A sound handle of -1 means no music or ambience is held.
    EXPECT_EQ(session.m_hMusic, -1);
    EXPECT_EQ(session.m_hAmbience, -1);
    EXPECT_FALSE(std::filesystem::exists("settings.ini")) << "the session never writes it";
}

// Values stored with WriteScrambledSetting from 0 to 4 come back as they are; anything above 4, a
// plain unscrambled number, damaged text or an empty value gives the default 1.
TEST_F(CGameSessionTest, DifficultyReadScrambledFromSettings) {
    const struct {
        const char* name;
        std::optional<uint32_t> scrambled; // else the plain text
        const char* plain;
        int expected;
    } cases[] = {
        {"lowest", 0u, nullptr, 0},
        {"stored", 3u, nullptr, 3},
        {"highest", 4u, nullptr, 4},
        {"above the range", 5u, nullptr, 1},
        {"far above", 0xFFFFFFFFu, nullptr, 1},
        {"plain number, not scrambled", std::nullopt, "3", 1},
        {"damaged", std::nullopt, "0123456789ABCDEF0123", 1},
        {"empty", std::nullopt, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scrambled)
            WriteScrambledSetting("HGale", "Difficulty", *c.scrambled, "settings.ini");
        else
            WritePrivateProfileStringA("HGale", "Difficulty", c.plain, "settings.ini");
        // A new session for each case, because the difficulty is read when the session is built.
        EXPECT_EQ(CGameSession().m_nDifficulty, c.expected);
    }
    // Another section's key does not count.
    std::filesystem::remove("settings.ini");
    WriteScrambledSetting("Other", "Difficulty", 3, "settings.ini");
    EXPECT_EQ(CGameSession().m_nDifficulty, 1);
}

TEST_F(CGameSessionTest, HumanSidesByPlayMode) {
    const struct {
        int mode;
        bool side0, side1;
    } cases[] = {
        {PLAYMODE_ARCADE_SIDE0, true, false},
        {PLAYMODE_ARCADE_SIDE1, false, true},
        {PLAYMODE_VERSUS, true, true},
        {PLAYMODE_DEMO, false, false},
    };
    CGameSession session;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        session.m_nPlayMode = c.mode;
        EXPECT_EQ(session.IsHumanSide(0), c.side0);
        EXPECT_EQ(session.IsHumanSide(1), c.side1);
        // Side numbers outside 0 and 1 are never human, in any mode.
        EXPECT_FALSE(session.IsHumanSide(2));
        EXPECT_FALSE(session.IsHumanSide(-1));
    }
}

TEST_F(CGameSessionTest, PhotographsReleasedWhenTheDeviceObjectsGo) {
    CountingTexture a, b, c;
    CGameSession session;
    // Null entries sit in the histories to show they are skipped; the histories hold three and two
    // entries.
    session.m_CaptureHistory[0] = {&a, nullptr, &b};
    session.m_CaptureHistory[1] = {nullptr, &c};

    // Only the device objects' deletion concerns the photographs.
    for (const char* other : {"InvalidateDeviceObjects", "RestoreDeviceObjects",
                              "InitDeviceObjects", "FinalCleanup", "deletedeviceobjects"})
        m_sender.Send(other);
    EXPECT_EQ(session.m_CaptureHistory[0].size(), 3u);
    EXPECT_EQ(session.m_CaptureHistory[1].size(), 2u);

    m_sender.Send("DeleteDeviceObjects");
    for (const CountingTexture* photo : {&a, &b, &c})
        EXPECT_EQ(photo->references, 0u) << "one reference given back, once";
    EXPECT_TRUE(session.m_CaptureHistory[0].empty());
    EXPECT_TRUE(session.m_CaptureHistory[1].empty());

    // Empty histories: nothing more happens.
    m_sender.Send("DeleteDeviceObjects");
    for (const CountingTexture* photo : {&a, &b, &c})
        EXPECT_EQ(photo->references, 0u);
}

TEST_F(CGameSessionTest, PhotographsStillHeldAreReleasedWithTheSession) {
    CountingTexture photo;
    {
        CGameSession session;
        session.m_CaptureHistory[1] = {&photo};
    }
    // The session's destructor released the one texture still held.
    EXPECT_EQ(photo.references, 0u);
    // The session has left the sender.
    EXPECT_TRUE(m_sender.GetListeners().empty());
}
