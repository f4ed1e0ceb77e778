// The build helpers, used by a small project that registers a test program of its own: what the
// project asks of hg_add_test must reach every test CTest runs.
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

struct Outcome {
    int status;
    std::string output;
};

// Runs the command through the shell with both output streams sent to output.txt in the current
// folder, then reads that file back; the status is the exit code, or -1 when the shell did not
// exit normally.
Outcome Shell(const std::string& command) {
    const int result = std::system((command + " > output.txt 2>&1").c_str());
    std::stringstream output;
    output << std::ifstream("output.txt").rdbuf();
    return {WIFEXITED(result) ? WEXITSTATUS(result) : -1, output.str()};
}

} // namespace

TEST(HGBuildTest, EveryEnvironmentEntryAndLabelReachesEachTest) {
    ScratchFolder folder("hg_build");
    // HG_BUILD_HELPERS has to be a string literal, since it is joined to the neighbouring literals
    // at compile time.
    Write("project/CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\n"
                                    "project(Fixture CXX)\n"
                                    "set(CMAKE_CXX_STANDARD 20)\n"
                                    "include(" HG_BUILD_HELPERS ")\n"
                                    "add_library(hg_platform_testing INTERFACE)\n"
                                    "enable_testing()\n"
                                    "add_subdirectory(program)\n");
    Write("project/program/CMakeLists.txt",
          "hg_add_test(test_fixture ENV HG_FIXTURE_FIRST=one HG_FIXTURE_SECOND=two\n"
          "            LABELS slow fixture)\n");
    Write("project/program/EnvironmentTest.cpp",
          "#include <gtest/gtest.h>\n"
          "#include <cstdlib>\n"
          "#include <string>\n"
          "std::string Get(const char* name) {\n"
          "    const char* value = std::getenv(name);\n"
          "    return value ? value : \"(unset)\";\n"
          "}\n"
          "TEST(Fixture, First) { EXPECT_EQ(Get(\"HG_FIXTURE_FIRST\"), \"one\"); }\n"
          "TEST(Fixture, Second) { EXPECT_EQ(Get(\"HG_FIXTURE_SECOND\"), \"two\"); }\n");
    // The single quotes keep a CMake path with spaces as one shell word, and the build runs only
    // if configuring succeeded.
    const Outcome build =
        Shell(std::string("'") + HG_CMAKE + "' -S project -B build -G Ninja && '" + HG_CMAKE +
              "' --build build");
    ASSERT_EQ(build.status, 0) << build.output;

    // Every test, then those of each label.
    for (const char* selection : {"", " -L slow", " -L fixture"}) {
        SCOPED_TRACE(selection);
        // An empty selection runs every test; each label must still select both tests, since both
        // carry both labels, and each test passes only if its own environment entry reached it.
        const Outcome run = Shell(std::string("'") + HG_CTEST + "' --test-dir build" + selection);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("0 tests failed out of 2"), std::string::npos) << run.output;
    }
}
