/*
 * Lays out a CDialog's items with Dear ImGui, once per frame, in a window that must already be
 * current, since the underlines and focus frames go to its draw list. DrawDialog first measures
 * every drop-down list's label so that all lists start in one column. It then draws the caption
 * and walks the items in order, pushing each item's index as an ImGui ID so that controls with
 * equal labels stay distinct. Each Draw function renders one kind of control and passes a click on
 * to it as GotoDlgCtrl followed by Click or SelectItem. Each ends in Place, which writes the drawn
 * rectangle back into the control and frames it if it has the focus.
 */
#include "platform/dialog/DialogDrawing.h"

#include "platform/classlib/CDialog.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace {

// Push buttons are at least this wide, as dialog buttons are.
constexpr float kMinButtonWidth = 88.0f;

// A control's text as shown: without its ampersands, with the position of its mnemonic.
struct Label {
    // "&&" becomes one literal '&'. The first single '&' marks the next character as the mnemonic,
    // and any later single '&' is simply dropped. For "Save && &Quit" the text is "Save & Quit"
    // with mnemonic 7 ('Q'). A trailing lone '&' is kept as text.
    explicit Label(const CDialogItem& item) {
        const std::string raw = item.GetText();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '&' && i + 1 < raw.size()) {
                if (raw[i + 1] != '&' && mnemonic < 0)
                    mnemonic = static_cast<int>(text.size());
                ++i;
            }
            text += raw[i];
        }
    }

    // Underlines the mnemonic of the text drawn at `origin`.
    void Underline(ImVec2 origin) const {
        if (mnemonic < 0)
            return;
        const char* start = text.c_str();
        // The underline starts after the width of the text before the mnemonic, spans the width of
        // that one character and lies one font height below the origin.
        const float left = origin.x + ImGui::CalcTextSize(start, start + mnemonic).x;
        const float width = ImGui::CalcTextSize(start + mnemonic, start + mnemonic + 1).x;
        const float y = origin.y + ImGui::GetFontSize();
        ImGui::GetWindowDrawList()->AddLine({left, y}, {left + width, y},
                                            ImGui::GetColorU32(ImGuiCol_Text));
    }

    std::string text;
    int mnemonic = -1;
};

// Each coordinate is cast to LONG, which truncates toward zero.
RECT RectOf(ImVec2 min, ImVec2 max) {
    return {static_cast<LONG>(min.x), static_cast<LONG>(min.y), static_cast<LONG>(max.x),
            static_cast<LONG>(max.y)};
}

// Notes where the control was drawn and frames it when it has the focus.
void Place(CDialog& dialog, CDialogItem& item, ImVec2 min, ImVec2 max) {
    // Called every frame, so the control's rectangle always follows the current layout. The focus
    // frame is drawn 2 pixels outside it.
    item.MoveWindow(RectOf(min, max));
    if (dialog.GetFocusItem() != &item)
        return;
    ImGui::GetWindowDrawList()->AddRect({min.x - 2, min.y - 2}, {max.x + 2, max.y + 2},
                                        ImGui::GetColorU32(ImGuiCol_NavHighlight),
                                        ImGui::GetStyle().FrameRounding, 0, 2.0f);
}

void DrawText(const Label& label) {
    ImGui::TextUnformatted(label.text.c_str());
    // The item rectangle's top-left is where TextUnformatted began the text.
    label.Underline(ImGui::GetItemRectMin());
}

// The caption is drawn in the disabled text colour, and the separator rules off the controls that
// follow it.
void DrawGroupBox(const CDialogItem& item) {
    ImGui::Spacing();
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    DrawText(Label(item));
    ImGui::PopStyleColor();
    ImGui::Separator();
}

// The label is drawn first, then the list at the column labelWidth, stretched to the window's
// right edge.
void DrawList(CDialog& dialog, CComboBox& combo, float labelWidth) {
    ImGui::BeginDisabled(!combo.IsWindowEnabled());
    ImGui::AlignTextToFramePadding();
    DrawText(Label(combo));
    ImGui::SameLine(labelWidth);
    ImGui::SetNextItemWidth(-FLT_MIN);
    // The rectangle is taken before BeginCombo, because once the popup is open the last item
    // rectangle would belong to its rows.
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 max = {min.x + ImGui::CalcItemWidth(), min.y + ImGui::GetFrameHeight()};

    // Whether the list was open in the last frame: it opens by a click, and closes by a
    // choice, a click elsewhere or ShowDropDown(FALSE).
    ImGuiStorage* storage = ImGui::GetStateStorage();
    // The ID sits inside the item-index scope pushed by DrawDialog, so each list keeps its own
    // open flag.
    const ImGuiID openKey = ImGui::GetID("open");
    const bool wasOpen = storage->GetBool(openKey);
    const int selected = combo.GetCurSel();
    const bool open =
        ImGui::BeginCombo("##list", selected == CB_ERR ? "" : combo.GetItemText(selected));
    if (open) {
        // On the frame the popup opens, the control is told it is dropped and receives the focus.
        // On later frames, a control closed by the program (GetDroppedState false) closes the
        // popup, so the control's state wins.
        if (!wasOpen) {
            combo.ShowDropDown(TRUE);
            dialog.GotoDlgCtrl(&combo);
        } else if (!combo.GetDroppedState()) {
            ImGui::CloseCurrentPopup();
        }
        for (int i = 0; i < combo.GetCount(); ++i) {
            ImGui::PushID(i);
            // SelectItem is called only on a change; clicking the current row does nothing.
            if (ImGui::Selectable(combo.GetItemText(i), i == selected) && i != selected)
                combo.SelectItem(i);
            // The first row's rectangle and the row pitch tell the control where its rows were
            // drawn.
            if (i == 0)
                combo.SetDroppedLayout(RectOf(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()),
                                       static_cast<int>(ImGui::GetTextLineHeightWithSpacing()));
            // Only on the opening frame, so keyboard navigation starts at the current choice
            // without being pulled back to it on every frame.
            if (i == selected && !wasOpen)
                ImGui::SetItemDefaultFocus();
            ImGui::PopID();
        }
        ImGui::EndCombo();
    } else if (combo.GetDroppedState()) {
        combo.ShowDropDown(FALSE);
    }
    storage->SetBool(openKey, open);
    ImGui::EndDisabled();
    Place(dialog, combo, min, max);
}

void DrawRadioButton(CDialog& dialog, CButton& radio) {
    const Label label(radio);
    ImGui::BeginDisabled(!radio.IsWindowEnabled());
    if (ImGui::RadioButton(label.text.c_str(), radio.GetCheck() == BST_CHECKED)) {
        dialog.GotoDlgCtrl(&radio);
        radio.Click();
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImGuiStyle& style = ImGui::GetStyle();
    // RadioButton draws its label after a frame-height circle and the inner spacing, lowered by
    // the frame padding; the underline is placed to match.
    label.Underline(
        {min.x + ImGui::GetFrameHeight() + style.ItemInnerSpacing.x, min.y + style.FramePadding.y});
    ImGui::EndDisabled();
    Place(dialog, radio, min, ImGui::GetItemRectMax());
}

float ButtonWidth(const CDialogItem& button) {
    // Never narrower than kMinButtonWidth. "OK" comes out at 88; a long label gets its text width
    // plus padding on both sides.
    return std::max(kMinButtonWidth, ImGui::CalcTextSize(Label(button).text.c_str()).x +
                                         2 * ImGui::GetStyle().FramePadding.x);
}

void DrawPushButton(CDialog& dialog, CButton& button) {
    const bool isDefault = button.GetKind() == DialogItemKind::DefPushButton;
    const Label label(button);
    ImGui::BeginDisabled(!button.IsWindowEnabled());
    // The default button gets a 1-pixel border in the text colour. Each push is popped below in
    // reverse order.
    if (isDefault) {
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
        ImGui::PushStyleColor(ImGuiCol_Border, ImGui::GetStyleColorVec4(ImGuiCol_Text));
    }
    if (ImGui::Button(label.text.c_str(), {ButtonWidth(button), 0})) {
        dialog.GotoDlgCtrl(&button);
        button.Click();
    }
    if (isDefault) {
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
    }
    ImGui::EndDisabled();
    Place(dialog, button, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

bool IsPushButton(const CDialogItem& item) {
    return item.GetKind() == DialogItemKind::PushButton ||
           item.GetKind() == DialogItemKind::DefPushButton;
}

// Starts the row of push buttons that begins at `first`, flush right.
void StartButtonRow(const CDialog& dialog, size_t first) {
    // Sums the widths of the consecutive push buttons from first, plus the spacing between them.
    // Two 88-wide buttons with a spacing of 8 give 184, so the row starts 184 left of the content
    // edge.
    const auto& items = dialog.GetItems();
    float width = 0.0f;
    for (size_t i = first; i < items.size() && IsPushButton(*items[i]); ++i)
        width += (i > first ? ImGui::GetStyle().ItemSpacing.x : 0.0f) + ButtonWidth(*items[i]);
    ImGui::Spacing();
    ImGui::Separator();
    ImGui::Spacing();
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - width);
}

} // namespace

void DrawDialog(CDialog& dialog) {
    const auto& items = dialog.GetItems();
    float labelWidth = 0.0f;
    // Only drop-down lists are measured. The widest label plus the window padding and two item
    // spacings becomes the x offset that SameLine gives each list.
    for (const auto& item : items)
        if (item->GetKind() == DialogItemKind::DropDownList)
            labelWidth = std::max(labelWidth, ImGui::CalcTextSize(Label(*item).text.c_str()).x);
    labelWidth += ImGui::GetStyle().WindowPadding.x + 2 * ImGui::GetStyle().ItemSpacing.x;

    ImGui::TextUnformatted(dialog.GetCaption());
    ImGui::Separator();
    for (size_t i = 0; i < items.size(); ++i) {
        CDialogItem& item = *items[i];
        // For the first item the previous kind counts as GroupBox, so a first radio button never
        // joins the caption's line.
        const DialogItemKind previous = i > 0 ? items[i - 1]->GetKind() : DialogItemKind::GroupBox;
        ImGui::PushID(static_cast<int>(i));
        switch (item.GetKind()) {
        case DialogItemKind::GroupBox:
            DrawGroupBox(item);
            break;
        case DialogItemKind::DropDownList:
            DrawList(dialog, static_cast<CComboBox&>(item), labelWidth);
            break;
        case DialogItemKind::RadioButton:
            // Neighbouring radio buttons share a line.
            if (previous == DialogItemKind::RadioButton)
                ImGui::SameLine();
            DrawRadioButton(dialog, static_cast<CButton&>(item));
            break;
        case DialogItemKind::PushButton:
        case DialogItemKind::DefPushButton:
            // A push button right after another joins its row; otherwise it starts a new
            // right-aligned row, so buttons apart from each other form separate rows.
            if (i > 0 && IsPushButton(*items[i - 1]))
                ImGui::SameLine();
            else
                StartButtonRow(dialog, i);
            DrawPushButton(dialog, static_cast<CButton&>(item));
            break;
        }
        ImGui::PopID();
    }
}
