/*
 * Builds one control object per template entry and routes WM_INITDIALOG and WM_COMMAND to the
 * virtual handlers. Ending only records a flag and a code; nothing here blocks, so the host or
 * caller checks IsEnded after PumpMessages.
 */
#include "platform/classlib/CDialog.h"

CDialog::CDialog(const DialogTemplate& dialogTemplate) : m_Template(dialogTemplate) {}

CDialog::~CDialog() = default;

void CDialog::Create(HWND window) {
    m_hWnd = window;
    // Recreating destroys the previous controls, so pointers to them, the focus among them, become
    // invalid; m_pFocus is reset below.
    m_Items.clear();
    for (const DialogItemTemplate& item : m_Template.items) {
        // DropDownList makes a CComboBox, GroupBox a plain CDialogItem, and every other kind a
        // CButton, which GetComboBox, GetButton and the radio code rely on.
        if (item.kind == DialogItemKind::DropDownList)
            m_Items.push_back(std::make_unique<CComboBox>(this, item));
        else if (item.kind == DialogItemKind::GroupBox)
            m_Items.push_back(std::make_unique<CDialogItem>(this, item));
        else
            m_Items.push_back(std::make_unique<CButton>(this, item));
    }
    m_pFocus = nullptr;
    m_bEnded = false;
    m_nEndCode = -1;
    // With no focus yet, MoveFocus(false) starts after the last item and so lands on the first
    // control the keyboard can reach.
    if (SendMessage(WM_INITDIALOG))
        MoveFocus(false);
}

BOOL CDialog::OnInitDialog() {
    return TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    switch (LOWORD(static_cast<DWORD>(wParam))) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

void CDialog::EndDialog(int result) {
    // A later call, e.g. OnOK after Escape has already cancelled, keeps the first code.
    if (m_bEnded)
        return;
    m_bEnded = true;
    m_nEndCode = result;
}

void CDialog::PumpMessages() {
    PostedMessage posted;
    while (TakePostedMessageFor(this, &posted))
        SendMessage(posted.message, posted.wParam, posted.lParam);
}

CDialogItem* CDialog::GetDlgItem(int id) const {
    for (const auto& item : m_Items)
        if (item->GetDlgCtrlID() == id)
            return item.get();
    return nullptr;
}

CComboBox* CDialog::GetComboBox(int id) const {
    // NULL both when no control has the id and when the control with it is of another kind.
    return dynamic_cast<CComboBox*>(GetDlgItem(id));
}

CButton* CDialog::GetButton(int id) const {
    return dynamic_cast<CButton*>(GetDlgItem(id));
}

std::vector<CButton*> CDialog::GetRadioGroup(const CButton* radio) const {
    const int index = IndexOf(radio);
    if (index < 0 || !radio->IsRadio())
        return {};
    const auto isRadio = [&](int i) {
        return i >= 0 && i < static_cast<int>(m_Items.size()) &&
               m_Items[static_cast<size_t>(i)]->GetKind() == DialogItemKind::RadioButton;
    };
    int first = index;
    // Walks back to the start of the run of adjacent radio buttons; e.g. group box, radio, radio,
    // radio, push with radio at 3 gives first 1 and the group 1 to 3.
    while (isRadio(first - 1))
        --first;
    std::vector<CButton*> group;
    for (int i = first; isRadio(i); ++i)
        group.push_back(static_cast<CButton*>(m_Items[static_cast<size_t>(i)].get()));
    return group;
}

int CDialog::IndexOf(const CDialogItem* item) const {
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i].get() == item)
            return static_cast<int>(i);
    return -1;
}
