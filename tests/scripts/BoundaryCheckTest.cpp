// The check of the source tree's rules, run on small trees that break them in known places.
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// The check's exit status, or -1 if it did not exit normally, and the breaches it printed.
struct Outcome {
    int status;
    std::set<std::string> places; // "file:line" of every breach reported
};

class BoundaryCheckTest : public ::testing::Test {
protected:
    // Write and Check both use relative paths, tree and output.txt.
    BoundaryCheckTest() : m_folder("boundary_check") {}

    // Writes a file of the checked tree, which lies in the folder "tree".
    static void Write(const std::string& name, const std::string& text) {
        // Names use forward slashes and go under tree, and any folders on the way are created.
        const std::filesystem::path path = std::filesystem::path("tree") / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // A tree that keeps every rule: SDL and OpenGL in the platform layer and the tests, and
    // includes that run downward.
    static void WriteCleanTree() {
        // The clean tree allows SDL and OpenGL calls under platform and tests, and includes such
        // as engine/render to engine/core and platform, or scene to engine, d3dapp, fighter and
        // stage.
        Write("platform/win32/Window.cpp", "#include <SDL.h>\nvoid F() { SDL_Init(0); }\n");
        Write("platform/d3d9/Draw.cpp", "void G() { glClear(0); }\n");
        Write("tests/engine/DrawTest.cpp", "#include \"engine/render/HGCamera.h\"\n"
                                           "void T() { SDL_PushEvent(nullptr); }\n");
        Write("engine/render/HGCamera.cpp", "#include \"engine/core/HGEventObject.h\"\n"
                                            "#include \"platform/d3d9/D3D9.h\"\n"
                                            "#include \"HGCamera.h\"\n");
        Write("scene/CScene.cpp", "#include \"engine/render/HGRenderer.h\"\n"
                                  "#include \"d3dapp/HGD3DApp.h\"\n"
                                  "#include \"fighter/CFighter.h\"\n"
                                  "#include \"stage/CStage.h\"\n");
        Write("app/CAppForm.cpp", "#include \"scene/CScene.h\"\n#include \"d3dapp/HGD3DApp.h\"\n");
        Write("tools/check/ScriptCheck.cpp", "#include \"fighter/Roster.h\"\n"
                                             "#include \"stage/StageScenery.h\"\n"
                                             "#include \"d3dapp/HGD3DApp.h\"\n");
        Write("vantorconfig/Config.cpp", "#include \"engine/input/HGInputDevice.h\"\n");
    }

    static Outcome Check() {
        // HG_CHECK_BOUNDARIES holds the script's path; only standard output is kept, in
        // output.txt, and errors are dropped.
        const std::string command =
            std::string("bash '") + HG_CHECK_BOUNDARIES + "' tree > output.txt 2>/dev/null";
        const int result = std::system(command.c_str());
        // WEXITSTATUS is read only when the shell exited normally; a signal gives -1.
        Outcome outcome{WIFEXITED(result) ? WEXITSTATUS(result) : -1, {}};
        std::ifstream output("output.txt");
        for (std::string line; std::getline(output, line);) {
            // Keeps each line up to its second colon, which is "file:line"; a line with fewer than
            // two colons is kept whole.
            const size_t first = line.find(':');
            const size_t second = line.find(':', first + 1);
            outcome.places.insert(line.substr(0, second));
        }
        return outcome;
    }

    ScratchFolder m_folder;
};

} // namespace

TEST_F(BoundaryCheckTest, ATreeThatKeepsTheRulesPasses) {
    WriteCleanTree();
    const Outcome outcome = Check();
    EXPECT_EQ(outcome.status, 0);
    // A clean tree prints nothing and exits with 0.
    EXPECT_TRUE(outcome.places.empty());
}

// Each written file breaks a rule at known lines, so the expected set names exactly those places,
// with status 1. Lines that keep the rules, such as HGPlanted.cpp including its own header or the
// blank first line of CStage.cpp, must not be named.
TEST_F(BoundaryCheckTest, EachBreachIsNamedByFileAndLine) {
    WriteCleanTree();
    Write("engine/core/HGPlanted.cpp", "#include \"engine/core/HGPlanted.h\"\n\n"
                                       "void Planted() { SDL_Delay(1); }\n");
    Write("scene/CDraw.cpp", "void D() {\n    glClearColor(0, 0, 0, 0);\n}\n");
    Write("app/Window.cpp", "#include <GL/gl.h>\n");
    Write("engine/render/HGUp.cpp", "#include \"engine/resource/HGResourceMgr.h\"\n"
                                    "#include \"d3dapp/HGD3DApp.h\"\n");
    Write("platform/d3d9/Up.cpp", "#include \"engine/core/HGFile.h\"\n");
    Write("stage/CStage.cpp", "\n#include \"app/CAppForm.h\"\n#include \"scene/CScene.h\"\n");
    Write("fighter/CFighter.cpp", "#include \"stage/CStage.h\"\n");
    Write("tools/gen/Gen.cpp", "#include \"app/CAppForm.h\"\n");
    Write("app/Tool.cpp", "#include \"tools/check/Check.h\"\n");
    Write("vantorconfig/Up.cpp", "#include \"fighter/Roster.h\"\n");
    const Outcome outcome = Check();
    EXPECT_EQ(outcome.status, 1);
    // HGUp.cpp is named at both of its includes, while HGCamera.cpp in the clean tree includes
    // engine/core and platform with no breach.
    EXPECT_EQ(outcome.places, (std::set<std::string>{
                                  "engine/core/HGPlanted.cpp:3",
                                  "scene/CDraw.cpp:2",
                                  "app/Window.cpp:1",
                                  "engine/render/HGUp.cpp:1",
                                  "engine/render/HGUp.cpp:2",
                                  "platform/d3d9/Up.cpp:1",
                                  "stage/CStage.cpp:2",
                                  "stage/CStage.cpp:3",
                                  "fighter/CFighter.cpp:1",
                                  "tools/gen/Gen.cpp:1",
                                  "app/Tool.cpp:1",
                                  "vantorconfig/Up.cpp:1",
                              }));
}
