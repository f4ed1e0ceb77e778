/*
 * Tests StartProgram and StartConfigProgram. A shell script written into a scratch folder is
 * started and waited for, and its output file is compared with the canonical current folder and
 * with a variable set by a scoped environment guard. A missing program gives -1 and the system's
 * error text. With no program beside the test binary, StartConfigProgram shows exactly one message
 * box naming the path it tried.
 */
#include "scene/title/ConfigProgram.h"

#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace

TEST(ConfigProgramTest, StartsTheProgramInTheCurrentFolderWithTheEnvironment) {
    const ScratchFolder folder("config_program");
    const ScopedEnvironment mark("HG_CONFIG_MARK", "passed on");
    {
        std::ofstream script("program");
        script << "#!/bin/sh\npwd -P > started.txt\necho \"$HG_CONFIG_MARK\" >> started.txt\n";
    }
    // StartProgram can run the script only if it is executable; owner_all sets read, write and
    // execute for the owner.
    fs::permissions("program", fs::perms::owner_all);
    std::string error;
    const pid_t process = StartProgram(fs::absolute("program"), error);
    ASSERT_GT(process, 0) << error;
    int status = 0;
    ASSERT_EQ(waitpid(process, &status, 0), process);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // pwd -P resolves symlinks, so the expected folder is canonicalised too, and each echo adds
    // its own newline.
    EXPECT_EQ(ReadFile("started.txt"),
              fs::canonical(fs::current_path()).string() + "\npassed on\n");
}

TEST(ConfigProgramTest, AProgramThatCannotBeStartedIsExplained) {
    const ScratchFolder folder("config_program");
    std::string error;
    EXPECT_EQ(StartProgram(fs::absolute("missing"), error), -1);
    EXPECT_EQ(error, "No such file or directory");

    // The test program's folder holds no configuration program.
    const MessageBoxRecorder boxes;
    StartConfigProgram();
    ASSERT_EQ(boxes.texts.size(), 1u);
    // The path tried is the running test binary's own folder, read through /proc/self/exe, with
    // VantorConfig appended.
    const std::string expected =
        (fs::read_symlink("/proc/self/exe").parent_path() / "VantorConfig").string();
    EXPECT_NE(boxes.texts[0].find('"' + expected + "\" could not be started: No such file"),
              std::string::npos)
        << boxes.texts[0];
}
