/*
 * Checks the roster: each fighter id's name and file paths, with empty strings for ids out of
 * range; the pants count kept scrambled in settings.ini under the fighter's section; and the order
 * of arcade opponents. A count that is missing, unreadable or out of range reads as 2. Adding
 * stops at the maximum of 5 without writing the file. A write that fails is shown in a message box
 * and on stderr, and the count stays as it was. The opponent order is checked against fixed seeds
 * and scripted random keys.
 */
#include "fighter/Roster.h"

#include "engine/core/HGRandom.h"
#include "engine/core/HGScrambledSetting.h"
#include "platform/win32/AtomicFile.h"
#include "platform/win32/PrivateProfile.h"
#include "tests/engine/core/ScriptedRand.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool EndsWith(const CString& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(RosterTest, EachFighterHasItsOwnNameAndFilesInItsFolder) {
    std::set<CString> names, files;
    for (int id = 0; id < FIGHTER_COUNT; ++id) {
        SCOPED_TRACE(id);
        const CString name = GetFighterName(id);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        // Every file lies in the fighter's own folder.
        const CString folder = "dat\\Fighter\\" + name + "\\";
        const CString model = GetFighterModelPath(id), hip = GetHipTexturePattern(id),
                      script = GetStatusScriptPath(id);
        for (const CString& path : {model, hip, script}) {
            EXPECT_EQ(path.compare(0, folder.size(), folder), 0) << path;
            EXPECT_TRUE(files.insert(path).second) << path << " twice";
        }
        EXPECT_TRUE(EndsWith(model, ".x")) << model;
        EXPECT_TRUE(EndsWith(hip, "%d.bmp")) << hip;
        // find returns the first '%', so finding it six from the end shows that "%d.bmp" holds the
        // only one.
        EXPECT_EQ(hip.find('%'), hip.size() - 6) << "one number in " << hip;
        EXPECT_TRUE(EndsWith(script, ".txt")) << script;
    }
    for (int id : {-1, FIGHTER_COUNT, 1 << 30}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetFighterName(id), "");
        EXPECT_EQ(GetFighterModelPath(id), "");
        EXPECT_EQ(GetHipTexturePattern(id), "");
        EXPECT_EQ(GetStatusScriptPath(id), "");
    }
    EXPECT_EQ(GetPantsMax(), 5);
}

class PantsTest : public ::testing::Test {
protected:
    // A fixed seed makes every run draw the same random numbers.
    void SetUp() override { HGSrand(3); }
    static std::string Contents() {
        std::ifstream in("settings.ini", std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    ScratchFolder m_dir{"roster"};
};

TEST_F(PantsTest, CountsReadFromTheFighterSection) {
    // Reading a missing file gives the default and does not create the file.
    EXPECT_EQ(GetPantsCount(0), 2); // no settings.ini
    EXPECT_FALSE(fs::exists("settings.ini"));

    // Only 3 and 5 read back as stored; 0, 1, 6 and 0xFFFFFFFF fall back to 2, as does 2 itself.
    const std::pair<uint32_t, int> stored[] = {{0, 2}, {1, 2}, {2, 2},         {3, 3},
                                               {5, 5}, {6, 2}, {0xFFFFFFFF, 2}};
    for (const auto& [value, expected] : stored) {
        SCOPED_TRACE(value);
        WriteScrambledSetting("Corvane", "Pants", value, "settings.ini");
        EXPECT_EQ(GetPantsCount(1), expected);
    }
    // A plain "5", not written scrambled, still reads as 2. Fighter 0 reads its own section, not
    // Corvane's.
    WritePrivateProfileStringA("Corvane", "Pants", "5", "settings.ini");
    EXPECT_EQ(GetPantsCount(1), 2);
    EXPECT_EQ(GetPantsCount(0), 2); // another fighter's section
}

TEST_F(PantsTest, AddingStopsAtTheMaximum) {
    // From the default of 2, the additions give 3, 4 and 5, then stay at 5. The existing
    // FullScreen key must survive each write.
    std::ofstream("settings.ini") << "[HGale]\nFullScreen=0\n";
    const int expected[] = {3, 4, 5, 5, 5};
    for (int count : expected) {
        AddPantsCount(7);
        EXPECT_EQ(GetPantsCount(7), count);
    }
    const std::string full = Contents();
    AddPantsCount(7);
    EXPECT_EQ(Contents(), full); // nothing is written at the maximum
    EXPECT_EQ(GetPrivateProfileIntA("HGale", "FullScreen", 1, "settings.ini"), 0u);
    EXPECT_EQ(GetPantsCount(6), 2);

    // Ids -1 and 9 write nothing, and id 9 reads the default.
    AddPantsCount(-1);
    AddPantsCount(9);
    EXPECT_EQ(Contents(), full);
    EXPECT_EQ(GetPantsCount(9), 2);
}

TEST_F(PantsTest, AnUnlockTheSettingsCannotKeepIsShown) {
    MessageBoxRecorder boxes;
    // A rename that returns -1 makes the write of settings.ini fail. The hook is cleared before
    // the checks so that later tests write normally.
    SetAtomicRenameHook([](const char*, const char*) { return -1; });
    testing::internal::CaptureStderr();
    AddPantsCount(7);
    const std::string reason = testing::internal::GetCapturedStderr();
    SetAtomicRenameHook({});
    EXPECT_EQ(GetPantsCount(7), 2);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"The picture just unlocked could not be "
                                                    "kept: settings.ini cannot be written."});
    EXPECT_NE(reason.find("settings.ini cannot be written"), std::string::npos) << reason;
}

// Any `chosen` below 0 or above 8 empties the order, even though it held 42 and 43. Otherwise the
// order holds ids 0 to 8 without `chosen`, with 8 last unless it was chosen.
TEST(ArcadeOrderTest, OpponentsOfEveryChoice) {
    HGSrand(11);
    for (int chosen = -1; chosen <= 9; ++chosen) {
        SCOPED_TRACE(chosen);
        std::vector<int> order = {42, 43};
        MakeArcadeOrder(chosen, order);
        if (chosen < 0 || chosen > 8) {
            EXPECT_TRUE(order.empty());
            continue;
        }
        std::vector<int> expected;
        for (int id = 0; id < 8; ++id) {
            if (id != chosen)
                expected.push_back(id);
        }
        if (chosen < 8) {
            ASSERT_EQ(order.size(), 8u);
            EXPECT_EQ(order.back(), 8);
            order.pop_back();
        }
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected);
    }
}

// With one constant key for every id, the order stays ascending. Traced with the scripted keys,
// sorting (key, id) gives 4(0), 1(1), 6(1), 7(3), 0(5), 3(5), 5(9), then 8; the ties 1/6 and 0/3
// keep their ids ascending.
TEST(ArcadeOrderTest, EqualKeysKeepAscendingIds) {
    std::vector<int> order;
    {
        ScriptedRand constant({777});
        MakeArcadeOrder(3, order);
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8}));
        MakeArcadeOrder(8, order);
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
    // Keys drawn in id order: ids sort by their keys, ties by id.
    ScriptedRand keys({5, 1, 5, 0, 9, 1, 3});
    MakeArcadeOrder(2, order); // ids 0 1 3 4 5 6 7 get keys 5 1 5 0 9 1 3
    EXPECT_EQ(order, (std::vector<int>{4, 1, 6, 7, 0, 3, 5, 8}));
}

} // namespace
