/*
 * Runs the configuration program's frames. Each frame drains the window's events, polls input
 * once, lets HandleKeys turn that poll into answers or a new binding, then draws with Dear ImGui
 * and presents. Two modal questions, a duplicate binding and save-before-quit, are driven by the
 * model's duplicate and m_asking. A key and a click on the same answer both lead to the same model
 * call or Apply. m_quit ends the loop, and m_status shows the last save's outcome until the next
 * edit.
 */
#include "vantorconfig/ConfigWindow.h"

#include "engine/core/HGDifficultySetting.h"
#include "engine/input/HGInputMgr.h"
#include "platform/dinput/DIKeyCodes.h"
#include "vantorconfig/BindingNames.h"
#include "vantorconfig/InputCapture.h"

#include <imgui.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

// What waits for the player: a binding waiting for an input, the title of a question.
const ImVec4 kWaitingColour = {0.85f, 0.45f, 0.10f, 1.0f};
// These titles are also the ImGui popup identifiers, so each must stay unique and unchanged from
// frame to frame.
constexpr const char* kSaveQuestion = "Save the edits?";
constexpr const char* kDuplicateQuestion = "Bound twice";
constexpr const char* kSaveFailed = "Could not save keyconfig.dat or settings.ini.";
// The difficulties of the computer opponents, from the easiest.
constexpr const char* kDifficulties[HG_DIFFICULTY_MAX - HG_DIFFICULTY_MIN + 1] = {
    "Easy", "Normal", "Hard", "Very hard", "Hardest"};

// A question in a window of its own in the middle, over the rest, its title in the colour of
// what waits for the player; shown while `open`. The index of the answer clicked, else -1;
// the question closes with an answer, or when it is no longer open.
int AskQuestion(const char* title, bool open, const std::string& text,
                std::initializer_list<const char*> answers) {
    // The popup is opened once, on the first frame its question is open, and stays open until
    // closed below.
    if (open && !ImGui::IsPopupOpen(title))
        ImGui::OpenPopup(title);
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(
        ImVec2(viewport->Pos.x + viewport->Size.x / 2, viewport->Pos.y + viewport->Size.y / 2),
        ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // The colours are popped right after BeginPopupModal, so only this question's title bar takes
    // them.
    ImGui::PushStyleColor(ImGuiCol_TitleBg, kWaitingColour);
    ImGui::PushStyleColor(ImGuiCol_TitleBgActive, kWaitingColour);
    const bool shown = ImGui::BeginPopupModal(
        title, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove);
    ImGui::PopStyleColor(2);
    // EndPopup is skipped here because it pairs only with a BeginPopupModal that returned true.
    if (!shown)
        return -1;
    ImGui::TextUnformatted(text.c_str());
    ImGui::Spacing();
    int chosen = -1;
    int index = 0;
    for (const char* answer : answers) {
        if (index > 0)
            ImGui::SameLine();
        if (ImGui::Button(answer))
            chosen = index;
        ++index;
    }
    // Closing when no longer `open` lets an answer given by key, which changes the state behind
    // `open`, close the popup on the next frame.
    if (chosen >= 0 || !open)
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return chosen;
}

} // namespace

ConfigWindow::ConfigWindow(bool hidden) : m_dialog("VantorConfig", kWidth, kHeight, hidden) {}

bool ConfigWindow::RunFrame(ConfigModel& model) {
    const DialogWindow::Requests requests = m_dialog.TakeEvents();
    HGInputMgr::Update();
    // A termination ends at once, even with unsaved edits; the close button goes through the save
    // question.
    if (requests.terminate)
        m_quit = true;
    else if (requests.close)
        RequestQuit(model);
    // Escape and the question's keys are read from the same poll as the inputs a binding
    // takes, so that a key is never both bound and taken as a command.
    HandleKeys(model);
    // If events or keys ended the program, this frame is not drawn.
    if (m_quit)
        return false;
    Draw(model);
    Present();
    // Drawing can set m_quit too (Quit, or an answer clicked in the save question), so it is read
    // again.
    return !m_quit;
}

void ConfigWindow::HandleKeys(ConfigModel& model) {
    // While the save question is open, keys only answer it and no binding can take an input.
    if (m_asking) {
        if (WasKeyPressed(DIK_RETURN))
            Apply(Answer::Save, model);
        else if (WasKeyPressed(DIK_D))
            Apply(Answer::Discard, model);
        else if (WasKeyPressed(DIK_ESCAPE))
            Apply(Answer::Cancel, model);
        return;
    }
    // While a duplicate is pending, TakePressedInput is not called, so no further binding changes
    // until it is resolved.
    if (model.GetDuplicate()) {
        if (WasKeyPressed(DIK_RETURN))
            model.KeepDuplicate();
        else if (WasKeyPressed(DIK_ESCAPE))
            model.PickAgain();
        return;
    }
    // Escape is checked before the model takes an input, so it cancels a wait rather than becoming
    // a binding; with nothing waiting, it asks to quit.
    if (WasKeyPressed(DIK_ESCAPE)) {
        if (!model.CancelCapture())
            RequestQuit(model);
    } else if (model.TakePressedInput()) {
        // A new binding clears the status so that "Saved." no longer shows after a later edit.
        m_status.clear();
    }
}

void ConfigWindow::RequestQuit(ConfigModel& model) {
    // Ending any wait and dropping the duplicate question keeps them from overlapping the save
    // question; the input bound twice stays bound to both.
    model.CancelCapture();
    model.KeepDuplicate();
    if (model.HasUnsavedEdits())
        m_asking = true;
    else
        m_quit = true;
}

void ConfigWindow::Apply(Answer answer, ConfigModel& model) {
    switch (answer) {
    case Answer::Save:
        m_asking = false;
        // When saving fails, the question closes and the status line shows the failure. The
        // program keeps running so the player can try again or quit.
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
    }
}

void ConfigWindow::Draw(ConfigModel& model) {
    m_dialog.Draw([&] {
        // The questions are drawn last so their modal windows lie over the table and buttons.
        DrawBindings(model);
        DrawButtons(model);
        DrawDuplicate(model);
        DrawQuestion(model);
    });
}

void ConfigWindow::DrawBindings(ConfigModel& model) {
    ImGui::TextUnformatted(model.IsCapturing()
                               ? "Press a key or a controller input. Escape cancels."
                               : "Click a binding, then press a key or a controller input.");
    // When BeginTable returns false, EndTable must not be called, so the method returns here.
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
        ImGui::TextUnformatted(BindingLabel(index).c_str());
        for (int player = 0; player < ConfigModel::kPlayers; ++player) {
            ImGui::TableNextColumn();
            // Example: player 1, binding 3 gets ID 11. A unique ID per button is needed because
            // several buttons can show the same text, such as "(none)".
            ImGui::PushID(player * ConfigModel::kBindings + index);
            const bool waiting = model.IsCapturing(player, index);
            if (waiting)
                ImGui::PushStyleColor(ImGuiCol_Button, kWaitingColour);
            const std::string text =
                waiting ? "Press an input..." : DescribeBinding(model.GetBinding(player, index));
            // A width of -FLT_MIN stretches the button across its column.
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
    // Checkbox edits the local copy and returns true only on a click, and only then is the model
    // changed.
    if (ImGui::Checkbox("Full screen", &fullScreen)) {
        model.SetFullScreen(fullScreen);
        m_status.clear();
    }
    ImGui::SameLine(0, ImGui::GetFontSize() * 3);
    ImGui::TextUnformatted("Difficulty:");
    for (int difficulty = HG_DIFFICULTY_MIN; difficulty <= HG_DIFFICULTY_MAX; ++difficulty) {
        ImGui::SameLine();
        // The table is indexed from HG_DIFFICULTY_MIN, so that difficulty shows as "Easy" at index
        // 0.
        if (ImGui::RadioButton(kDifficulties[difficulty - HG_DIFFICULTY_MIN],
                               model.GetDifficulty() == difficulty)) {
            model.SetDifficulty(difficulty);
            m_status.clear();
        }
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

void ConfigWindow::DrawDuplicate(ConfigModel& model) {
    const std::optional<ConfigModel::Duplicate>& duplicate = model.GetDuplicate();
    std::string text;
    if (duplicate) {
        char line[160];
        std::snprintf(
            line, sizeof line, "%s is already %s of Player %d.\n",
            DescribeBinding(model.GetBinding(duplicate->player, duplicate->index)).c_str(),
            BindingName(duplicate->other), duplicate->player + 1);
        text = line;
        std::snprintf(line, sizeof line, "Keep it for both, or pick another input for %s?",
                      BindingName(duplicate->index));
        text += line;
    }
    // The open flag follows the model's duplicate, so a duplicate resolved by key closes this
    // popup on the next frame.
    switch (AskQuestion(kDuplicateQuestion, duplicate.has_value(), text,
                        {"Keep both (Return)", "Pick again (Escape)"})) {
    case 0:
        model.KeepDuplicate();
        break;
    case 1:
        model.PickAgain();
        break;
    default:
        break;
    }
}

void ConfigWindow::DrawQuestion(ConfigModel& model) {
    const int answer = AskQuestion(kSaveQuestion, m_asking,
                                   "The key bindings or the settings have changed.\n"
                                   "Save them before quitting?",
                                   {"Save (Return)", "Discard (D)", "Cancel (Escape)"});
    // The answers are in the same order as the buttons passed to AskQuestion, so the returned
    // index picks the right one.
    const Answer answers[] = {Answer::Save, Answer::Discard, Answer::Cancel};
    if (answer >= 0)
        Apply(answers[answer], model);
}
