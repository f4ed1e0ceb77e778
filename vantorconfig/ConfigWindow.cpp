#include "vantorconfig/ConfigWindow.h"

#include "engine/input/HGInputMgr.h"
#include "vantorconfig/BindingNames.h"

#include <imgui.h>

namespace {

const ImVec4 kWaitingColour = {0.85f, 0.45f, 0.10f, 1.0f};

} // namespace

ConfigWindow::ConfigWindow(bool hidden) : m_dialog("VantorConfig", kWidth, kHeight, hidden) {}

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
    const DialogWindow::Requests requests = m_dialog.TakeEvents();
    if (requests.close)
        m_quit = true;
    for (int i = 0; i < requests.escapes; ++i)
        if (model.Escape())
            m_quit = true;
    return !m_quit;
}

void ConfigWindow::Draw(ConfigModel& model) {
    m_dialog.Draw([&] {
        DrawBindings(model);
        DrawButtons(model);
    });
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
