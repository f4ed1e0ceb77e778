// The built game program, started as a player starts it: in a folder of its own.
#include "platform/classlib/CSingleInstanceLock.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status; // exit status; -1 when it did not exit normally
    std::string output;
};

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : m_folder("app_program") {}

    void SetUp() override {
        for (const char* folder : {"dat", "wav"})
            std::filesystem::create_directory_symlink(std::filesystem::path(HG_GAME_DIR) / folder,
                                                      folder);
    }

    // Runs the program in the scratch folder (its lock file there too) with the extra
    // environment settings ("-u VAR" first, then "VAR=value"), and collects standard output
    // and error. A sanitizer build does not look for leaks in it: at its end SDL unloads the
    // OpenGL driver, whose allocations then cannot be told from the program's own (the tests
    // that run the program in the test process, with the driver kept loaded, look for them).
    // With `seconds`, a termination signal asks it to end after that time (the game runs
    // until the player ends it) and the outcome is the program's own.
    Outcome Run(const std::string& environment = "", int seconds = 0) {
        const std::string limit =
            seconds ? "timeout --preserve-status " + std::to_string(seconds) : "timeout 120";
        const std::string command =
            "env " + environment + " ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR='" +
            m_folder.Path().string() + "' " + limit + " '" HG_GAME_PROGRAM "' > output.txt 2>&1";
        const int result = std::system(command.c_str());
        std::ifstream file("output.txt");
        std::string output{std::istreambuf_iterator<char>(file), {}};
        return {WIFEXITED(result) ? WEXITSTATUS(result) : -1, output};
    }

    ScratchFolder m_folder;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST_F(ProgramTest, StartsAndEndsCleanlyOnATerminationSignal) {
    for (const char* settings : {"", "[HGale]\nFullScreen=0\n"}) {
        std::ofstream("settings.ini") << settings;
        const Outcome outcome = Run("", 4);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_FALSE(Contains(outcome.output, "Gale:")) << outcome.output;
    }
}

TEST_F(ProgramTest, ASecondCopyEndsAtOnceWithoutAWord) {
    const ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", m_folder.Path().string());
    CSingleInstanceLock running("HGale");
    ASSERT_FALSE(running.IsHeldElsewhere());
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "");
}

TEST_F(ProgramTest, ProblemsAPlayerCanMeetAreExplained) {
    const struct {
        const char* problem;
        const char* environment;
        bool removeData;
        const char* message;
    } cases[] = {
        {"no video driver", "SDL_VIDEODRIVER=none", false, "No display could be opened"},
        // SDL either fails or falls back to a driver without a screen.
        {"no display", "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY", false,
         "No display could be opened"},
        {"no data", "", true, "The game's data folder \"dat\" is not in the current folder"},
    };
    for (const auto& c : cases) {
        if (c.removeData)
            std::filesystem::remove("dat");
        const Outcome outcome = Run(c.environment);
        EXPECT_EQ(outcome.status, 1) << c.problem;
        EXPECT_TRUE(Contains(outcome.output, c.message)) << c.problem << ": " << outcome.output;
    }
}
