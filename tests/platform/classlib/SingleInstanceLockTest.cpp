/*
 * Tests CSingleInstanceLock, which uses a lock file per name so that one holder at a time runs,
 * and a show pipe through which a later start asks the holder to come forward. The fixture points
 * XDG_RUNTIME_DIR at a scratch folder for each test, so the lock and pipe files land there, and
 * restores it afterwards.
 */
#include "platform/classlib/CSingleInstanceLock.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class SingleInstanceLockTest : public ::testing::Test {
protected:
    // m_folder is declared before m_runtimeDir, so it is built first and its path is ready when
    // the environment variable is set.
    SingleInstanceLockTest()
        : m_folder("classlib_lock"), m_runtimeDir("XDG_RUNTIME_DIR", m_folder.Path().string()) {}

    ScratchFolder m_folder;
    ScopedEnvironment m_runtimeDir;
};

} // namespace

TEST_F(SingleInstanceLockTest, OneHolderAtATime) {
    {
        CSingleInstanceLock first("Game");
        EXPECT_FALSE(first.IsHeldElsewhere());
        EXPECT_TRUE(std::filesystem::exists(m_folder.Path() / "Game.lock"));
        // A second lock on the same name sees it held even within the same process, while a
        // different name is independent.
        CSingleInstanceLock second("Game");
        EXPECT_TRUE(second.IsHeldElsewhere());
        CSingleInstanceLock other("OtherGame");
        EXPECT_FALSE(other.IsHeldElsewhere());
    }
    // The lock file stays behind and holds nothing.
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path() / "Game.lock"));
    // With every earlier lock destroyed, the name is free again although its file remains.
    CSingleInstanceLock again("Game");
    EXPECT_FALSE(again.IsHeldElsewhere());
}

// A start that finds the lock held asks the holder to show itself; the holder sees each round
// of requests once. The holder's pipe goes with it.
TEST_F(SingleInstanceLockTest, ALaterStartAsksTheHolderToShowItself) {
    {
        CSingleInstanceLock holder("Game");
        CSingleInstanceLock later("Game");
        ASSERT_TRUE(later.IsHeldElsewhere());
        EXPECT_FALSE(holder.TakeShowRequest());
        // Two requests before a take coalesce: the holder sees true once, then false.
        EXPECT_TRUE(later.AskHolderToShow());
        EXPECT_TRUE(later.AskHolderToShow());
        EXPECT_TRUE(holder.TakeShowRequest());
        EXPECT_FALSE(holder.TakeShowRequest());
        // The holder asks nobody, not even itself.
        EXPECT_FALSE(holder.AskHolderToShow());
        EXPECT_FALSE(holder.TakeShowRequest());
    }
    // Destroying the holder removes its show pipe.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "Game.show"));

    // A pipe left behind by a holder that did not end cleanly is made anew by the next one.
    ASSERT_EQ(mkfifo((m_folder.Path() / "Game.show").c_str(), 0600), 0);
    CSingleInstanceLock holder("Game");
    // The temporary lock lives only for this full expression, which is long enough to send the
    // request.
    EXPECT_TRUE(CSingleInstanceLock("Game").AskHolderToShow());
    EXPECT_TRUE(holder.TakeShowRequest());
}

TEST_F(SingleInstanceLockTest, AProgramStartedByTheHolderDoesNotKeepTheLock) {
    auto holder = std::make_unique<CSingleInstanceLock>("Game");
    ASSERT_FALSE(holder->IsHeldElsewhere());
    pid_t child = 0;
    char sleepProgram[] = "sleep";
    char seconds[] = "30";
    char* arguments[] = {sleepProgram, seconds, nullptr};
    // The child inherits the process state but must not keep the lock: once the holder is gone, a
    // new lock must find the name free while sleep still runs.
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);
    holder.reset();
    EXPECT_FALSE(CSingleInstanceLock("Game").IsHeldElsewhere());
    // The child is killed and reaped so that no process outlives the test.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(SingleInstanceLockTest, TheLockFileLiesInTheRuntimeFolderElseInTheTemporaryFolder) {
    // Under the runtime folder the file is Name.lock; without the variable it is Name-uid.lock in
    // the temporary folder.
    EXPECT_EQ(CSingleInstanceLock::PathOf("HGale"), (m_folder.Path() / "HGale.lock").string());
    const ScopedEnvironment none("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(
        CSingleInstanceLock::PathOf("HGale"),
        (std::filesystem::temp_directory_path() / ("HGale-" + std::to_string(getuid()) + ".lock"))
            .string());
}

TEST_F(SingleInstanceLockTest, WithoutALockFileTheProgramMayRun) {
    // A runtime folder that does not exist leaves no lock file to take, and the lock still reports
    // the name as free.
    const ScopedEnvironment missing("XDG_RUNTIME_DIR", (m_folder.Path() / "missing").string());
    CSingleInstanceLock lock("Game");
    EXPECT_FALSE(lock.IsHeldElsewhere());
}
