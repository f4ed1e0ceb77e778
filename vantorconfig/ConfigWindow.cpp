#include "vantorconfig/ConfigWindow.h"

#include "engine/input/HGInputMgr.h"
#include "vantorconfig/BindingNames.h"

#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace {

const ImVec4 kWaitingColour = {0.85f, 0.45f, 0.10f, 1.0f};
const ImVec4 kBackground = {0.08f, 0.08f, 0.10f, 1.0f};

} // namespace

ConfigWindow::ConfigWindow(Uint32 extraFlags) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    m_videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_window = SDL_CreateWindow("VantorConfig", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kWidth, kHeight, SDL_WINDOW_OPENGL | extraFlags);
    if (!m_window)
        return;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
        return;

    IMGUI_CHECKVERSION();
    m_imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the UI's own state is written into the game's folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(m_window, m_context);
    ImGui_ImplOpenGL2_Init();
}

ConfigWindow::~ConfigWindow() {
    if (m_imgui) {
        ImGui::SetCurrentContext(m_imgui);
        ImGui_ImplOpenGL2_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(m_imgui);
    }
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool ConfigWindow::RunFrame(ConfigModel& model) {
    if (!HandleEvents(model))
        return false;
    HGInputMgr::Update();
    if (model.TakePressedInput())
        m_status.clear();
    Draw(model);
    Present();
    return !m_quit;
}

bool ConfigWindow::HandleEvents(ConfigModel& model) {
    ImGui::SetCurrentContext(m_imgui);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT)
            m_quit = true;
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                 event.window.windowID == SDL_GetWindowID(m_window))
            m_quit = true;
        else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE &&
                 !event.key.repeat && model.Escape())
            m_quit = true;
    }
    return !m_quit;
}

void ConfigWindow::Draw(ConfigModel& model) {
    SDL_GL_MakeCurrent(m_window, m_context);
    ImGui::SetCurrentContext(m_imgui);
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kBackground);
    ImGui::Begin("VantorConfig", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    DrawBindings(model);
    DrawButtons(model);
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::Render();

    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(kBackground.x, kBackground.y, kBackground.z, kBackground.w);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

void ConfigWindow::Present() {
    SDL_GL_SwapWindow(m_window);
}

void ConfigWindow::DrawBindings(ConfigModel& model) {
    ImGui::TextUnformatted(model.IsCapturing()
                               ? "Press a key or a controller input. Escape cancels."
                               : "Click a binding, then press a key or a controller input.");
    if (!ImGui::BeginTable("bindings", 1 + ConfigModel::kPlayers,
                           ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingStretchSame))
        return;
    ImGui::TableSetupColumn("Input");
    ImGui::TableSetupColumn("Player 1");
    ImGui::TableSetupColumn("Player 2");
    ImGui::TableHeadersRow();
    for (int index = 0; index < ConfigModel::kBindings; ++index) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(BindingLabel(index));
        for (int player = 0; player < ConfigModel::kPlayers; ++player) {
            ImGui::TableNextColumn();
            ImGui::PushID(player * ConfigModel::kBindings + index);
            const bool waiting = model.IsCapturing(player, index);
            if (waiting)
                ImGui::PushStyleColor(ImGuiCol_Button, kWaitingColour);
            const std::string text =
                waiting ? "Press an input..." : DescribeBinding(model.GetBinding(player, index));
            if (ImGui::Button(text.c_str(), ImVec2(-FLT_MIN, 0)))
                model.StartCapture(player, index);
            if (waiting)
                ImGui::PopStyleColor();
            ImGui::PopID();
        }
    }
    ImGui::EndTable();
}

void ConfigWindow::DrawButtons(ConfigModel& model) {
    ImGui::Spacing();
    bool fullScreen = model.IsFullScreen();
    if (ImGui::Checkbox("Full screen", &fullScreen)) {
        model.SetFullScreen(fullScreen);
        m_status.clear();
    }
    ImGui::Separator();
    if (ImGui::Button("Default keys")) {
        model.RestoreDefaultBindings();
        m_status.clear();
    }
    ImGui::SameLine();
    if (ImGui::Button("Save"))
        m_status = model.Save() ? "Saved." : "Could not save keyconfig.dat or settings.ini.";
    ImGui::SameLine();
    if (ImGui::Button("Quit"))
        m_quit = true;
    ImGui::SameLine();
    ImGui::TextUnformatted(m_status.c_str());
}
