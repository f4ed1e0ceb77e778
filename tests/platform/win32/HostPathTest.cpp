#include "platform/win32/HostPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

class HostPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_old = fs::current_path();
        m_dir = fs::temp_directory_path() / ("hostpath_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "Dat" / "Title");
        std::ofstream(m_dir / "Dat" / "Title" / "Title.X") << "x";
        std::ofstream(m_dir / "settings.ini") << "";
        fs::current_path(m_dir);
    }
    void TearDown() override {
        fs::current_path(m_old);
        fs::remove_all(m_dir);
    }
    fs::path m_old, m_dir;
};

TEST_F(HostPathTest, FindsNamesWithoutRegardToCaseFolderByFolder) {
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
    EXPECT_EQ(HostPath(inside), (m_dir / "Dat" / "Title").string());
}
