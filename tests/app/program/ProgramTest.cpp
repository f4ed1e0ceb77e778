// The built game program, started as a player starts it: in a folder of its own.
#include "platform/classlib/CSingleInstanceLock.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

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

    // The command that runs the program in the scratch folder (its lock file there too) with
    // the extra environment settings ("-u VAR" first, then "VAR=value"), standard output and
    // error going to output.txt. A sanitizer build does not look for leaks in it: at its end
    // SDL unloads the OpenGL driver, whose allocations then cannot be told from the program's
    // own (the tests that run the program in the test process, with the driver kept loaded,
    // look for them).
    std::string Command(const std::string& environment) const {
        return "env " + environment + " ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR='" +
               m_folder.Path().string() + "' '" HG_GAME_PROGRAM "' > output.txt 2>&1";
    }
    static Outcome Collect(int status) {
        std::ifstream file("output.txt");
        std::string output{std::istreambuf_iterator<char>(file), {}};
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    // Runs the program to its end (two minutes at most).
    Outcome Run(const std::string& environment = "") {
        return Collect(std::system(("timeout 120 " + Command(environment)).c_str()));
    }

    // Starts the program, waits until it runs (its lock file is there: the lock is the first
    // thing it takes, and by then a termination signal is a request to close), then sends it
    // one and waits for its end (a minute at most).
    Outcome RunAndTerminate() {
        std::string lock;
        {
            const ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", m_folder.Path().string());
            lock = CSingleInstanceLock::PathOf("HGale");
        }
        // The file of an earlier run holds no lock but is there.
        std::filesystem::remove(lock);
        const std::string script = "exec " + Command("");
        const char* arguments[] = {"sh", "-c", script.c_str(), nullptr};
        pid_t program = -1;
        if (posix_spawn(&program, "/bin/sh", nullptr, nullptr, const_cast<char**>(arguments),
                        environ) != 0)
            return {-1, "could not start the program"};
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 6000 && !ended && !std::filesystem::exists(lock); ++i) {
            ended = waitpid(program, &status, WNOHANG) == program;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended)
            kill(program, SIGTERM);
        for (int i = 0; i < 6000 && !ended; ++i) {
            ended = waitpid(program, &status, WNOHANG) == program;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            kill(program, SIGKILL);
            waitpid(program, &status, 0);
            return {-1, "the program did not end"};
        }
        return Collect(status);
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
        const Outcome outcome = RunAndTerminate();
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_FALSE(Contains(outcome.output, "Gale:")) << outcome.output;
    }
}

TEST_F(ProgramTest, ASecondCopySaysTheGameRunsAndAsksItToComeToTheFront) {
    const ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", m_folder.Path().string());
    CSingleInstanceLock running("HGale");
    ASSERT_FALSE(running.IsHeldElsewhere());
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "Harrow!Gale is already running.\n");
    EXPECT_TRUE(running.TakeShowRequest());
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
