/*
 * Shows a modal message box through a local WindowMessageBox class. The class hosts a DialogWindow
 * on the given window and picks a font that covers the caption, the text and "OK". Run loops until
 * the box is dismissed and every key pressed in it is released. Each pass drains the SDL queue,
 * then draws the box over the window's picture and presents it, and waits a little when no input
 * came. A quit is remembered and posted again by the destructor.
 */
#include "platform/dialog/WindowMessageBox.h"

#include "platform/dialog/DialogWindow.h"
#include "platform/dialog/FontForText.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <set>

namespace {

constexpr float kFontPixels = 17.0f;
// How long a pass waits for input when nothing came.
constexpr int kIdleWaitMilliseconds = 30;
// The box's text wraps at this width, or narrower in a narrow window.
constexpr float kTextWidth = 460.0f;
// Black at alpha 150 of 255, laid over the whole viewport so the picture still shows through,
// darker, under the box.
constexpr ImU32 kDimming = IM_COL32(0, 0, 0, 150);

// The colour of the circle drawn beside the text and the single character drawn in it.
struct Mark {
    ImU32 color;
    const char* sign;
};

Mark MarkOf(UINT type) {
    // Only the bits under 0xF0 are compared with the icon constants, so any other type, including
    // one with no icon, gets the blue "i".
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return {IM_COL32(200, 40, 40, 255), "x"};
    case MB_ICONWARNING:
        return {IM_COL32(220, 170, 20, 255), "!"};
    default:
        return {IM_COL32(40, 110, 210, 255), "i"};
    }
}

class WindowMessageBox {
public:
    WindowMessageBox(HWND window, const std::string& text, const std::string& caption, UINT type)
        : m_host(window), m_text(text), m_caption(caption), m_mark(MarkOf(type)) {
        if (!m_host.IsOpen())
            return;
        // "OK" is included so the button's glyphs are in the font. The found font is used even
        // when it lacks some characters; when none is found, UseFont is not called.
        const std::string shown = caption + text + "OK";
        if (const std::optional<FontFile> font = FindFontFor(shown))
            m_host.UseFont(font->path, font->index, kFontPixels, shown);
    }
    ~WindowMessageBox() {
        if (m_quitRequested)
            PostQuitRequest();
    }
    WindowMessageBox(const WindowMessageBox&) = delete;
    WindowMessageBox& operator=(const WindowMessageBox&) = delete;

    bool IsOpen() const { return m_host.IsOpen(); }

    void Run() {
        // Keys count until released, so the key-up of the Enter or Escape that dismissed the box
        // is taken here and does not reach the program.
        while (!m_dismissed || !m_heldKeys.empty()) {
            bool anyInput = false;
            SDL_Event event;
            SDL_PumpEvents();
            // Unlike ModalDialog, every queued event is taken in one pass; a click does not end
            // the pass.
            while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
                anyInput = anyInput || event.type != SDL_POLLSENTINEL;
                HandleEvent(event);
            }
            // The box is not drawn once it is done, so the next picture is the window's own.
            if (m_dismissed && m_heldKeys.empty())
                break;
            m_host.DrawOverPicture([this] { DrawBox(); });
            m_host.Present();
            if (!anyInput)
                DialogWindow::WaitForEvents(kIdleWaitMilliseconds);
        }
    }

private:
    void HandleEvent(const SDL_Event& event) {
        const Uint32 ownId = SDL_GetWindowID(SDLFromHwnd(m_host.GetWindow()));
        switch (event.type) {
        case SDL_QUIT:
            m_dismissed = m_quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != ownId)
                break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                m_dismissed = m_quitRequested = true;
            else
                m_host.ProcessEvent(event);
            break;
        case SDL_KEYDOWN:
            if (event.key.windowID != ownId)
                break;
            // Every key pressed in the window is recorded, whether or not it dismisses the box.
            m_heldKeys.insert(event.key.keysym.scancode);
            switch (event.key.keysym.scancode) {
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
            case SDL_SCANCODE_SPACE:
            case SDL_SCANCODE_ESCAPE:
                m_dismissed = true;
                break;
            default:
                break;
            }
            break;
        case SDL_KEYUP:
            m_heldKeys.erase(event.key.keysym.scancode);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            m_host.ProcessEvent(event);
            break;
        default:
            break;
        }
    }

    void DrawBox() {
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        ImGui::GetBackgroundDrawList()->AddRectFilled(
            viewport->Pos, {viewport->Pos.x + viewport->Size.x, viewport->Pos.y + viewport->Size.y},
            kDimming);
        // For example, a 1024-pixel-wide viewport gives min(460, 819.2) = 460, and a 400-pixel one
        // gives 320.
        const float wrap = std::min(kTextWidth, viewport->Size.x * 0.8f);
        // The pivot of 0.5, 0.5 puts the window's centre, not its corner, at the viewport's centre
        // each frame.
        ImGui::SetNextWindowPos(
            {viewport->Pos.x + viewport->Size.x * 0.5f, viewport->Pos.y + viewport->Size.y * 0.5f},
            ImGuiCond_Always, {0.5f, 0.5f});
        // The size is capped at the viewport, so auto-resizing around long text cannot grow the
        // box past the window.
        ImGui::SetNextWindowSizeConstraints({0.0f, 0.0f}, viewport->Size);
        // The part after "###" is the window's ID, so its place and size do not depend on the
        // caption shown as its title.
        ImGui::Begin((m_caption + "###MessageBox").c_str(), nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoSavedSettings);
        DrawMark();
        ImGui::SameLine();
        // The wrap width is measured from the cursor after the mark, so the text column is `wrap`
        // wide beside the mark.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
        ImGui::TextUnformatted(m_text.c_str());
        ImGui::PopTextWrapPos();
        const float button = ImGui::CalcTextSize("OK").x + 40.0f;
        // This right-aligns the button: for example, a content edge at x = 500 and a 60-pixel
        // button put it at x = 440.
        ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - button);
        if (ImGui::Button("OK", {button, 0.0f}))
            m_dismissed = true;
        ImGui::End();
    }

    void DrawMark() {
        // The circle's diameter follows the font: a 17-pixel line gives 27.2 pixels.
        const float size = ImGui::GetTextLineHeight() * 1.6f;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const ImVec2 centre = {at.x + size * 0.5f, at.y + size * 0.5f};
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddCircleFilled(centre, size * 0.5f, m_mark.color);
        const ImVec2 sign = ImGui::CalcTextSize(m_mark.sign);
        draw->AddText({centre.x - sign.x * 0.5f, centre.y - sign.y * 0.5f},
                      IM_COL32(255, 255, 255, 255), m_mark.sign);
        // Draw-list calls do not move the cursor, so Dummy reserves the mark's square for SameLine
        // to place the text beside it.
        ImGui::Dummy({size, size});
    }

    DialogWindow m_host;
    std::string m_text;
    std::string m_caption;
    Mark m_mark;
    bool m_dismissed = false;
    bool m_quitRequested = false;
    // Scancodes of the keys pressed in the box and not released yet.
    std::set<int> m_heldKeys;
};

} // namespace

bool ShowMessageBoxInWindow(HWND window, const std::string& text, const std::string& caption,
                            UINT type) {
    WindowMessageBox box(window, text, caption, type);
    // A host that did not open makes the call return false without running the box.
    if (!box.IsOpen())
        return false;
    box.Run();
    return true;
}
