// The dialog's keyboard interface: focus, mnemonics, and the keys each kind of control takes.
#include "platform/classlib/CDialog.h"

#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/KeyState.h"

namespace {

// Up and Left step backwards through lists and radio groups; Down and Right step forwards.
bool IsBackward(UINT virtualKey) {
    return virtualKey == VK_UP || virtualKey == VK_LEFT;
}

bool IsArrow(UINT virtualKey) {
    return virtualKey == VK_UP || virtualKey == VK_DOWN || virtualKey == VK_LEFT ||
           virtualKey == VK_RIGHT;
}

} // namespace

CDialogItem* CDialog::TabTarget(CDialogItem* item) const {
    if (item->GetKind() == DialogItemKind::GroupBox)
        return nullptr;
    auto* button = dynamic_cast<CButton*>(item);
    if (!button || !button->IsRadio())
        return item->IsWindowEnabled() ? item : nullptr;
    // A radio group is one stop: its checked button, else its first enabled one.
    CButton* stop = nullptr;
    for (CButton* radio : GetRadioGroup(button)) {
        if (!radio->IsWindowEnabled())
            continue;
        if (radio->GetCheck() == BST_CHECKED) {
            stop = radio;
            break;
        }
        if (!stop)
            stop = radio;
    }
    // Every other button of the group gives NULL, so Tab stops once per group; a checked but
    // disabled button is passed over and the first enabled one becomes the stop.
    return stop == button ? button : nullptr;
}

void CDialog::MoveFocus(bool backwards) {
    const int count = static_cast<int>(m_Items.size());
    if (count == 0)
        return;
    // With no focus, the start is set so the first step lands on item 0 going forwards or on the
    // last item going backwards.
    const int start = m_pFocus ? IndexOf(m_pFocus) : (backwards ? 0 : count - 1);
    for (int step = 1; step <= count; ++step) {
        // Wraps both ways: with 5 items, start 4 forwards gives 0, and start 0 backwards gives (-1
        // % 5 + 5) % 5 = 4; the current item is tried last, so the focus stays when nothing else
        // is reachable.
        const int index = ((start + (backwards ? -step : step)) % count + count) % count;
        if (CDialogItem* target = TabTarget(m_Items[static_cast<size_t>(index)].get())) {
            m_pFocus = target;
            return;
        }
    }
}

// The letter comes upper case from the virtual key, matching GetMnemonic; the first enabled
// control in template order wins.
CDialogItem* CDialog::FindMnemonic(char letter) const {
    for (const auto& item : m_Items)
        if (item->GetKind() != DialogItemKind::GroupBox && item->IsWindowEnabled() &&
            item->GetMnemonic() == letter)
            return item.get();
    return nullptr;
}

CButton* CDialog::DefaultButton() const {
    for (const auto& item : m_Items)
        if (item->GetKind() == DialogItemKind::DefPushButton)
            return static_cast<CButton*>(item.get());
    return nullptr;
}

void CDialog::SelectNeighbour(CComboBox* combo, UINT virtualKey) {
    // last is -1 for an empty list, so no wanted index passes the range check below.
    const int last = combo->GetCount() - 1;
    const int current = combo->GetCurSel();
    int wanted = current;
    if (virtualKey == VK_HOME)
        wanted = 0;
    else if (virtualKey == VK_END)
        wanted = last;
    else if (IsBackward(virtualKey))
        wanted = current == CB_ERR ? 0 : current - 1;
    else
        wanted = current == CB_ERR ? 0 : current + 1;
    // There is no wrap-around, and re-selecting is avoided; e.g. 3 items with item 2 selected,
    // Down wants 3 and nothing is posted; with no selection any arrow selects item 0.
    if (wanted >= 0 && wanted <= last && wanted != current)
        combo->SelectItem(wanted);
}

void CDialog::CheckNeighbour(CButton* radio, UINT virtualKey) {
    // The search below assumes radio is in the group, which holds for a radio button of this
    // dialog.
    const std::vector<CButton*> group = GetRadioGroup(radio);
    const int size = static_cast<int>(group.size());
    int index = 0;
    while (group[static_cast<size_t>(index)] != radio)
        ++index;
    for (int step = 1; step < size; ++step) {
        // Unlike a list, the group wraps: in a group of 3, Down on the last checks the first;
        // disabled neighbours are passed over, and when all others are disabled nothing changes.
        const int next = ((index + (IsBackward(virtualKey) ? -step : step)) % size + size) % size;
        CButton* neighbour = group[static_cast<size_t>(next)];
        if (neighbour->IsWindowEnabled()) {
            m_pFocus = neighbour;
            // The key acts as a player's click: it checks the neighbour, unchecks the rest and
            // posts BN_CLICKED.
            neighbour->Click();
            return;
        }
    }
}

BOOL CDialog::HandleKeyDown(UINT virtualKey, BYTE modifiers) {
    // Either cast is NULL when the focus is of the other kind, and both are NULL without a focus.
    auto* combo = dynamic_cast<CComboBox*>(m_pFocus);
    auto* button = dynamic_cast<CButton*>(m_pFocus);
    // Alt, Escape, Tab and Enter through the default button still work when the focus is missing
    // or disabled; Space and the arrow keys need it usable.
    const bool usable = m_pFocus && m_pFocus->IsWindowEnabled();

    if (modifiers & FALT) {
        // Only letters are mnemonics; the virtual key of a letter is its upper-case character
        // code.
        CDialogItem* target = virtualKey >= 'A' && virtualKey <= 'Z'
                                  ? FindMnemonic(static_cast<char>(virtualKey))
                                  : nullptr;
        if (!target)
            return FALSE;
        // An open list is closed when the focus leaves it.
        if (combo)
            combo->ShowDropDown(FALSE);
        m_pFocus = target;
        if (auto* clicked = dynamic_cast<CButton*>(target))
            clicked->Click();
        return TRUE;
    }

    // An open list takes Enter and Escape to close.
    if (combo && combo->GetDroppedState() && (virtualKey == VK_RETURN || virtualKey == VK_ESCAPE)) {
        combo->ShowDropDown(FALSE);
        return TRUE;
    }
    switch (virtualKey) {
    case VK_ESCAPE:
        // Posted rather than calling OnCancel, so the cancel is handled after the messages already
        // queued.
        PostMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED));
        return TRUE;
    case VK_RETURN: {
        // A focused, enabled push button takes Enter itself; otherwise, also with a list or a
        // radio focused, the DefPushButton does. If that button is disabled, Click ignores it, yet
        // the key counts as handled.
        CButton* pressed = usable && button && button->IsPushButton() ? button : DefaultButton();
        if (!pressed)
            return FALSE;
        pressed->Click();
        return TRUE;
    }
    case VK_TAB:
        if (combo)
            combo->ShowDropDown(FALSE);
        // FSHIFT reverses the direction.
        MoveFocus((modifiers & FSHIFT) != 0);
        return TRUE;
    case VK_SPACE:
        if (!usable || !button)
            return FALSE;
        button->Click();
        return TRUE;
    default:
        break;
    }
    if (!usable)
        return FALSE;
    if (combo && (IsArrow(virtualKey) || virtualKey == VK_HOME || virtualKey == VK_END)) {
        SelectNeighbour(combo, virtualKey);
        return TRUE;
    }
    if (button && button->IsRadio() && IsArrow(virtualKey)) {
        CheckNeighbour(button, virtualKey);
        return TRUE;
    }
    // Other keys, e.g. letters without Alt, are left to the caller.
    return FALSE;
}
