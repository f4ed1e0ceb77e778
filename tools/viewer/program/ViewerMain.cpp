// hgview [options] <game folder> <model> [motion]
//
// Shows a model of the data set in the game folder (a game path, "dat\Title\title.x" or
// "dat/Title/title.x") playing one motion (its first when none is named) in a window, drawn by
// the game's own engine over a neutral grey, and prints a line per frame shown: the frame, the
// attachments alive and the hit spheres. Screen overlays (the opening, the title) show as the
// scenes show them.
//
// Keys: Enter pauses and plays on; Space steps one frame (and pauses); Left and Right turn the
// model by 15 degrees; Escape closes.
//   --frames N     closes after N frames
//   --paused       starts paused
//   --eye X,Y,Z    places the camera (by default at 0,1.2,-5)
//   --look X,Y,Z   the point the camera looks at (by default 0,1,0)
//   --turn DEG     turns the model about y (fighters look along +z, away from the camera)
//   --floor        a checkered floor of half-unit squares on y = 0
//   --stage N      the landscape of stage N (0 to 4) behind the model
//   --lead MOT     starts MOT first and changes into the motion at once, as the game does: the
//                  motion blends in and makes its "#0" blocks
//   --png FILE     writes the picture of motion frame --at (0) as a PNG file and exits
//   --sheet FILE   writes a contact sheet of the motion, every --every (4) frames from the first
//                  shown and the last (the motion's, or the last of --frames), as a PNG file and
//                  exits
// The pictures need no window on the screen (SDL_VIDEODRIVER=offscreen runs without a display).
#include "platform/classlib/KeyState.h"
#include "tools/shell/DisplayToolApp.h"
#include "tools/viewer/ContactSheet.h"
#include "tools/viewer/ModelViewer.h"
#include "tools/viewer/PngFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr char kUsage[] =
    "usage: hgview [--frames N] [--paused] [--eye X,Y,Z] [--look X,Y,Z] [--turn DEG] [--floor]\n"
    "              [--stage N] [--lead MOT] [--png FILE [--at FRAME] | --sheet FILE [--every N]]\n"
    "              <game folder> <model> [motion]\n";

struct Options {
    std::string folder, model, motion, lead;
    long frames = 0; // 0: until closed
    bool paused = false;
    D3DXVECTOR3 eye{0, 1.2f, -5}, look{0, 1, 0};
    float turn = 0;
    bool floor = false;
    std::optional<int32_t> stage;
    // A picture file (absolute: the program moves into the game folder) and its frame, or a
    // contact sheet and its spacing.
    std::string png, sheet;
    long at = 0, every = 4;

    bool TakesPictures() const { return !png.empty() || !sheet.empty(); }
};

bool ParseNumber(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == 0;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> names;
    long number = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--paused") {
            options.paused = true;
            continue;
        }
        if (arg == "--floor") {
            options.floor = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            names.push_back(arg);
            continue;
        }
        // Every other option takes a value.
        if (!value)
            return false;
        ++i;
        if (arg == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 1)
                return false;
        } else if (arg == "--eye" || arg == "--look") {
            D3DXVECTOR3& p = arg == "--eye" ? options.eye : options.look;
            if (std::sscanf(value, "%f,%f,%f", &p.x, &p.y, &p.z) != 3)
                return false;
        } else if (arg == "--turn") {
            if (std::sscanf(value, "%f", &options.turn) != 1)
                return false;
        } else if (arg == "--stage") {
            if (!ParseNumber(value, number))
                return false;
            options.stage = static_cast<int32_t>(number);
        } else if (arg == "--lead") {
            options.lead = value;
        } else if (arg == "--png") {
            options.png = std::filesystem::absolute(value).string();
        } else if (arg == "--at") {
            if (!ParseNumber(value, options.at))
                return false;
        } else if (arg == "--sheet") {
            options.sheet = std::filesystem::absolute(value).string();
        } else if (arg == "--every") {
            if (!ParseNumber(value, options.every) || options.every < 1)
                return false;
        } else {
            return false;
        }
    }
    if (names.size() < 2 || names.size() > 3 || (!options.png.empty() && !options.sheet.empty()))
        return false;
    options.folder = names[0];
    options.model = names[1];
    std::replace(options.model.begin(), options.model.end(), '/', '\\');
    if (names.size() == 3)
        options.motion = names[2];
    return true;
}

// The turn of one press of Left or Right, in degrees.
constexpr float kTurnStep = 15;

class ViewerApp;

class ViewerFrame : public DisplayToolFrame {
public:
    explicit ViewerFrame(ViewerApp& app);
    void OnKeyUp(UINT key, UINT, UINT) override;

private:
    ViewerApp& m_App;
};

class ViewerApp : public DisplayToolApp {
public:
    explicit ViewerApp(const Options& options)
        : DisplayToolApp("hgview", m_Viewer), m_Options(options) {}

    BOOL InitInstance() override {
        if (!CreateFrameAndDisplay(std::make_unique<ViewerFrame>(*this)))
            return FALSE;
        m_pFrame->SetWindowText(("hgview " + m_Options.model).c_str());
        // Pictures are drawn into the back buffer of the hidden window, as fast as they come.
        if (!m_Options.TakesPictures()) {
            m_pFrame->ShowWindow();
            m_pFrame->SetFocus();
        }
        m_Viewer.LookFrom(m_Options.eye, m_Options.look);
        m_Viewer.SetTurn(m_Options.turn);
        m_Viewer.ShowFloor(m_Options.floor);
        m_Viewer.SetPlaying(!m_Options.paused || m_Options.TakesPictures());
        m_Viewer.SetPaced(!m_Options.TakesPictures());
        m_Viewer.OnReport([this](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            if (m_Options.TakesPictures())
                TakePictures();
        });
        std::string error;
        if ((m_Options.stage && !m_Viewer.ShowStage(*m_Options.stage, error)) ||
            !m_Viewer.Load(m_Options.model, m_Options.motion, m_Options.lead, error)) {
            std::fprintf(stderr, "hgview: %s\n", error.c_str());
            return FALSE;
        }
        return TRUE;
    }

    BOOL OnIdle(LONG) override {
        if (!m_Viewer.m_bActive)
            return FALSE;
        m_Viewer.RenderCycle();
        if (m_Options.frames && ++m_nShown >= m_Options.frames)
            AfxPostQuitMessage(0);
        return TRUE;
    }

    ModelViewer& Viewer() { return m_Viewer; }

private:
    // After each frame shown: the picture of the frame asked for, or the sheet's pictures up to
    // the last frame (the motion's, or the last of --frames). The program ends when its file is
    // written, or fails when the last frame passes without the frame asked for.
    void TakePictures() {
        const HGMotionObject* object = m_Viewer.Object();
        if (!object || m_bDone)
            return;
        const bool last =
            object->IsMotionEnd() || (m_Options.frames && m_nShown + 1 >= m_Options.frames);
        const int32_t frame = object->GetFrame();
        if (!m_Options.png.empty() && frame == m_Options.at)
            return Finish(m_Viewer.Picture(), m_Options.png);
        if (!m_Options.sheet.empty() && (m_nSheetFrames++ % m_Options.every == 0 || last))
            m_Sheet.Add(m_Viewer.Picture(), frame);
        if (!last)
            return;
        if (!m_Options.sheet.empty())
            return Finish(m_Sheet.Compose(), m_Options.sheet);
        std::fprintf(stderr, "hgview: frame %ld was not shown; the last was frame %d\n",
                     m_Options.at, frame);
        m_bDone = true;
        AfxPostQuitMessage(1);
    }

    void Finish(const GenImage& picture, const std::string& file) {
        std::string error = "the picture cannot be read back";
        const bool written = !picture.pixels.empty() && WritePngFile(picture, file, error);
        if (!written)
            std::fprintf(stderr, "hgview: %s\n", error.c_str());
        m_bDone = true;
        AfxPostQuitMessage(written ? 0 : 1);
    }

    Options m_Options;
    ModelViewer m_Viewer;
    long m_nShown = 0;
    ContactSheet m_Sheet;
    long m_nSheetFrames = 0;
    bool m_bDone = false;
};

void ViewerFrame::OnKeyUp(UINT key, UINT, UINT) {
    ModelViewer& viewer = m_App.Viewer();
    if (key == VK_RETURN) {
        viewer.SetPlaying(!viewer.IsPlaying());
    } else if (key == VK_SPACE) {
        viewer.SetPlaying(false);
        viewer.Step();
    } else if (key == VK_LEFT || key == VK_RIGHT) {
        viewer.SetTurn(viewer.GetTurn() + (key == VK_RIGHT ? kTurnStep : -kTurnStep));
    } else if (key == VK_ESCAPE) {
        SendMessage(WM_CLOSE);
    }
}

ViewerFrame::ViewerFrame(ViewerApp& app) : DisplayToolFrame(app), m_App(app) {}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::error_code failure;
    std::filesystem::current_path(options.folder, failure);
    if (failure) {
        std::fprintf(stderr, "hgview: %s: %s\n", options.folder.c_str(), failure.message().c_str());
        return 2;
    }
    ViewerApp app(options);
    return AfxWinMain();
}
