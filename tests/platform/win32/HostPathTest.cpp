/*
 * Checks that HostPath maps a Windows-style path onto existing files by matching each folder and
 * file name without regard to case, turning backslashes into slashes and dropping a leading ".\",
 * while parts that are not found keep their given spelling. SetUp builds the files the cases look
 * for.
 */
#include "platform/win32/HostPath.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class HostPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories("Dat/Title");
        std::ofstream("Dat/Title/Title.X") << "x";
        std::ofstream("settings.ini") << "";
    }
    ScratchFolder m_scratch{"hostpath"};
    // Must stay declared after m_scratch, since it binds to the path m_scratch holds.
    const fs::path& m_dir = m_scratch.Path();
};

TEST_F(HostPathTest, FindsNamesWithoutRegardToCaseFolderByFolder) {
    // Dat and Title exist and take their on-disk case even when the last part is missing; names
    // with no match at all only have their separators changed.
    const std::pair<const char*, const char*> cases[] = {
        {"dat\\title\\title.x", "Dat/Title/Title.X"},
        {"DAT\\TITLE\\TITLE.X", "Dat/Title/Title.X"},
        {".\\dat\\Title\\title.x", "Dat/Title/Title.X"},
        {"Dat/Title/Title.X", "Dat/Title/Title.X"},
        {"settings.ini", "settings.ini"},
        {"dat\\title\\missing.x", "Dat/Title/missing.x"},
        {"nothing\\at\\all", "nothing/at/all"},
        {"", ""},
    };
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(HostPath(in), expected);
    }
}

TEST_F(HostPathTest, AbsolutePathsKeepTheirRoot) {
    const std::string inside = (m_dir / "dat" / "title").string();
    // The root is kept as given, and only the parts below it are matched against the disk.
    EXPECT_EQ(HostPath(inside), (m_dir / "Dat" / "Title").string());
}
