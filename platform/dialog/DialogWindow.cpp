/*
 * Runs a Dear ImGui UI in one SDL window through its own OpenGL 2.1 context and its own ImGui
 * context. The window is either created here or borrowed from an existing OpenGL window, whose
 * current context is restored on destruction. A frame goes as follows: events reach ImGui through
 * TakeEvents or ProcessEvent, Draw or DrawOverPicture builds and renders the UI, and Present shows
 * it. Each entry point makes its own ImGui context current first. A failure in the constructor
 * leaves a message in m_error and the later members unset, which the destructor takes into
 * account.
 */
#include "platform/dialog/DialogWindow.h"

#include "platform/win32/Window.h"

#include <cstdint>

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace {

// Used both as the ImGui window background and as the OpenGL clear colour, so cleared areas and
// the dialog match.
const ImVec4 kBackground = {0.08f, 0.08f, 0.10f, 1.0f};

// The dialog's OpenGL: version 2.1 with the fixed-function pipeline, double-buffered.
void SetContextAttributes() {
    // These are global SDL settings, read when a window or context is created afterwards.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The glyph ranges are kept as the font atlas takes them.
static_assert(sizeof(ImWchar) == sizeof(uint16_t));

} // namespace

// m_videoStarted is set only once the subsystem has started, so the destructor's SDL_QuitSubSystem
// balances a successful start.
DialogWindow::DialogWindow(const char* title, int width, int height, bool hidden) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = SDL_GetError();
        return;
    }
    m_videoStarted = true;
    // Set before SDL_CreateWindow and SDL_GL_CreateContext read them.
    SetContextAttributes();
    SDL_Window* window =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : 0));
    m_window = HwndFromSDL(window);
    if (!window) {
        m_error = SDL_GetError();
        return;
    }
    StartUI(window);
}

// The caller's current GL window and context are recorded here. With m_ownsWindow false, the
// destructor restores them instead of destroying the window.
DialogWindow::DialogWindow(HWND window)
    : m_window(window), m_ownsWindow(false), m_previousWindow(SDL_GL_GetCurrentWindow()),
      m_previousContext(SDL_GL_GetCurrentContext()) {
    SDL_Window* sdl = SDLFromHwnd(window);
    if (!sdl || !(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL)) {
        m_error = "the window is not drawn with OpenGL";
        return;
    }
    // Set again because a context earlier in the program may have left other values in the global
    // settings.
    SetContextAttributes();
    StartUI(sdl);
}

void DialogWindow::StartUI(SDL_Window* window) {
    // A new context for this UI, separate from any context the window already has. On failure
    // m_imgui stays null, so the destructor skips the ImGui shutdown.
    m_context = SDL_GL_CreateContext(window);
    if (!m_context) {
        m_error = SDL_GetError();
        return;
    }

    IMGUI_CHECKVERSION();
    m_imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the UI's own state is written into the program's folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, m_context);
    ImGui_ImplOpenGL2_Init();
}

DialogWindow::~DialogWindow() {
    if (m_imgui) {
        // The OpenGL2 backend frees its GL objects in the current context, so this window's
        // context is made current first. Teardown runs in reverse order of setup: the backends,
        // then the ImGui context, then the GL context, then the window or the previous context,
        // then video.
        SDL_GL_MakeCurrent(SDLFromHwnd(m_window), m_context);
        ImGui::SetCurrentContext(m_imgui);
        ImGui_ImplOpenGL2_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(m_imgui);
    }
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (!m_ownsWindow)
        SDL_GL_MakeCurrent(m_previousWindow, m_previousContext);
    else if (m_window)
        SDL_DestroyWindow(SDLFromHwnd(m_window));
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DialogWindow::Requests DialogWindow::TakeEvents() {
    ImGui::SetCurrentContext(m_imgui);
    Requests requests;
    // Closing the last window makes SDL send the request to quit right after the close
    // button's event; a termination signal sends it alone.
    bool quit = false, closeButton = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Every event is forwarded to ImGui, including those that also become requests.
        ForwardEvent(event);
        if (event.type == SDL_QUIT)
            requests.close = quit = true;
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                 event.window.windowID == SDL_GetWindowID(SDLFromHwnd(m_window)))
            requests.close = closeButton = true;
        else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE &&
                 !event.key.repeat)
            ++requests.escapes;
    }
    requests.terminate = quit && !closeButton;
    return requests;
}

void DialogWindow::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(m_imgui);
    ForwardEvent(event);
}

// Remembers the last mouse position reported for this window, so that Render can put it back when
// ImGui has no valid mouse position.
void DialogWindow::ForwardEvent(const SDL_Event& event) {
    const Uint32 id = SDL_GetWindowID(SDLFromHwnd(m_window));
    if (event.type == SDL_MOUSEMOTION && event.motion.windowID == id) {
        m_haveMouseEvent = true;
        m_mouseX = static_cast<float>(event.motion.x);
        m_mouseY = static_cast<float>(event.motion.y);
    } else if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
               event.button.windowID == id) {
        m_haveMouseEvent = true;
        m_mouseX = static_cast<float>(event.button.x);
        m_mouseY = static_cast<float>(event.button.y);
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void DialogWindow::Draw(const std::function<void()>& content) {
    SDL_Window* window = SDLFromHwnd(m_window);
    Render(
        [&] {
            const ImGuiViewport* viewport = ImGui::GetMainViewport();
            ImGui::SetNextWindowPos(viewport->Pos);
            ImGui::SetNextWindowSize(viewport->Size);
            ImGui::PushStyleColor(ImGuiCol_WindowBg, kBackground);
            ImGui::Begin(SDL_GetWindowTitle(window), nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings);
            content();
            ImGui::End();
            ImGui::PopStyleColor();
        },
        true);
}

void DialogWindow::DrawOverPicture(const std::function<void()>& content) {
    // Clears only when PaintWindow returns false; otherwise the UI is drawn over what it painted.
    Render(content, !PaintWindow(m_window));
}

// Makes this window's GL and ImGui contexts current, runs one ImGui frame around content, then
// draws it. It does not swap; Present does that.
void DialogWindow::Render(const std::function<void()>& content, bool clear) {
    SDL_Window* window = SDLFromHwnd(m_window);
    SDL_GL_MakeCurrent(window, m_context);
    ImGui::SetCurrentContext(m_imgui);
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Runs after the backend's NewFrame so that the remembered position replaces an invalid one
    // before NewFrame reads it.
    if (!ImGui::IsMousePosValid() && m_haveMouseEvent)
        ImGui::GetIO().MousePos = {m_mouseX, m_mouseY};
    ImGui::NewFrame();
    content();
    ImGui::Render();

    int width = 0, height = 0;
    // The drawable size, not the window size, because the two can differ on high-density displays.
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    if (clear) {
        glClearColor(kBackground.x, kBackground.y, kBackground.z, kBackground.w);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

bool DialogWindow::UseFont(const std::string& path, int index, float pixels,
                           const std::string& text) {
    ImGui::SetCurrentContext(m_imgui);
    // The glyph ranges are the default set plus every character found in text, so characters of
    // the dialog beyond the default set are still rasterised.
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    builder.AddText(text.c_str());
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    // Kept in a member because the font atlas reads the ranges through this pointer when it is
    // built later.
    m_glyphRanges.assign(ranges.begin(), ranges.end());
    ImFontConfig config;
    config.FontNo = index;
    // False when the font file cannot be loaded.
    return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), pixels, &config,
                                                    m_glyphRanges.data()) != nullptr;
}

void DialogWindow::Present() {
    SDL_GL_SwapWindow(SDLFromHwnd(m_window));
}

void DialogWindow::WaitForEvents(int milliseconds) {
    // The null event pointer waits up to the timeout for an event without removing it, so the next
    // poll still sees it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}
