#include "vantorconfig/ConfigWindow.h"

#include "engine/input/HGInputMgr.h"
#include "platform/dinput/DIKeyCodes.h"
#include "vantorconfig/BindingNames.h"
#include "vantorconfig/InputCapture.h"

#include <imgui.h>

namespace {

// What waits for the player: a binding waiting for an input, the title of the question.
const ImVec4 kWaitingColour = {0.85f, 0.45f, 0.10f, 1.0f};
constexpr const char* kQuestion = "Save the edits?";
constexpr const char* kSaveFailed = "Could not save keyconfig.dat or settings.ini.";

} // namespace

ConfigWindow::ConfigWindow(bool hidden) : m_dialog("VantorConfig", kWidth, kHeight, hidden) {}

bool ConfigWindow::RunFrame(ConfigModel& model) {
    const DialogWindow::Requests requests = m_dialog.TakeEvents();
    HGInputMgr::Update();
    if (requests.terminate)
        m_quit = true;
    else if (requests.close)
        RequestQuit(model);
    // Escape and the question's keys are read from the same poll as the inputs a binding
    // takes, so that a key is never both bound and taken as a command.
    HandleKeys(model);
    if (m_quit)
        return false;
    Draw(model);
    Present();
    return !m_quit;
}

void ConfigWindow::HandleKeys(ConfigModel& model) {
    if (m_asking) {
        if (WasKeyPressed(DIK_RETURN))
            Apply(Answer::Save, model);
        else if (WasKeyPressed(DIK_D))
            Apply(Answer::Discard, model);
        else if (WasKeyPressed(DIK_ESCAPE))
            Apply(Answer::Cancel, model);
        return;
    }
    if (WasKeyPressed(DIK_ESCAPE)) {
        if (!model.CancelCapture())
            RequestQuit(model);
    } else if (model.TakePressedInput()) {
        m_status.clear();
    }
}

void ConfigWindow::RequestQuit(ConfigModel& model) {
    model.CancelCapture();
    if (model.HasUnsavedEdits())
        m_asking = true;
    else
        m_quit = true;
}

void ConfigWindow::Apply(Answer answer, ConfigModel& model) {
    switch (answer) {
    case Answer::Save:
        m_asking = false;
        if (model.Save())
            m_quit = true;
        else
            m_status = kSaveFailed;
        break;
    case Answer::Discard:
        m_asking = false;
        m_quit = true;
        break;
    case Answer::Cancel:
        m_asking = false;
        break;
    case Answer::None:
        break;
    }
}

void ConfigWindow::Draw(ConfigModel& model) {
    m_dialog.Draw([&] {
        DrawBindings(model);
        DrawButtons(model);
        DrawQuestion(model);
    });
}

void ConfigWindow::DrawBindings(ConfigModel& model) {
    ImGui::TextUnformatted(model.IsCapturing()
                               ? "Press a key or a controller input. Escape cancels."
                               : "Click a binding, then press a key or a controller input.");
    if (!ImGui::BeginTable("bindings", 1 + ConfigModel::kPlayers,
                           ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingStretchProp))
        return;
    ImGui::TableSetupColumn("In the game", ImGuiTableColumnFlags_WidthStretch, 2.0f);
    ImGui::TableSetupColumn("Player 1", ImGuiTableColumnFlags_WidthStretch, 1.0f);
    ImGui::TableSetupColumn("Player 2", ImGuiTableColumnFlags_WidthStretch, 1.0f);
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
        m_status = model.Save() ? "Saved." : kSaveFailed;
    ImGui::SameLine();
    if (ImGui::Button("Quit"))
        RequestQuit(model);
    ImGui::SameLine();
    ImGui::TextUnformatted(m_status.c_str());
}

void ConfigWindow::DrawQuestion(ConfigModel& model) {
    if (m_asking && !ImGui::IsPopupOpen(kQuestion))
        ImGui::OpenPopup(kQuestion);
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(
        ImVec2(viewport->Pos.x + viewport->Size.x / 2, viewport->Pos.y + viewport->Size.y / 2),
        ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::PushStyleColor(ImGuiCol_TitleBg, kWaitingColour);
    ImGui::PushStyleColor(ImGuiCol_TitleBgActive, kWaitingColour);
    const bool open = ImGui::BeginPopupModal(
        kQuestion, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove);
    ImGui::PopStyleColor(2);
    if (!open)
        return;
    ImGui::TextUnformatted("The key bindings or the full-screen setting have changed.\n"
                           "Save them before quitting?");
    ImGui::Spacing();
    Answer answer = Answer::None;
    if (ImGui::Button("Save (Return)"))
        answer = Answer::Save;
    ImGui::SameLine();
    if (ImGui::Button("Discard (D)"))
        answer = Answer::Discard;
    ImGui::SameLine();
    if (ImGui::Button("Cancel (Escape)"))
        answer = Answer::Cancel;
    Apply(answer, model);
    if (!m_asking)
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}
