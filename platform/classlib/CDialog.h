// A dialog of the class library: the controls its template lists, the handlers of what they
// tell it, its keyboard interface and its end. The dialog is a window of its own for messages:
// its controls post WM_COMMAND to it and PumpMessages delivers them, one after another, in the
// order they were posted (also those posted by the handlers meanwhile). Drawing the dialog and
// taking the player's input is its host's work (platform/dialog); without a host, a program or
// a test works the controls itself and calls PumpMessages.
#pragma once

#include "platform/classlib/CButton.h"
#include "platform/classlib/CComboBox.h"
#include "platform/classlib/CWnd.h"
#include "platform/win32/MessageBox.h"

#include <memory>
#include <vector>

constexpr UINT WM_INITDIALOG = 0x0110;
// The end codes of OK (IDOK) and Cancel, also the ids of their buttons.
constexpr int IDCANCEL = 2;

// A dialog resource: its caption and its controls, in order (also the order of the keyboard).
struct DialogTemplate {
    LPCSTR caption;
    std::vector<DialogItemTemplate> items;
};

class CDialog : public CWnd {
public:
    explicit CDialog(const DialogTemplate& dialogTemplate);
    ~CDialog() override;

    // Makes the template's controls, shown in `window`, and sends WM_INITDIALOG; when
    // OnInitDialog returns TRUE the first control the keyboard reaches gets the focus.
    void Create(HWND window);
    LPCSTR GetCaption() const { return m_Template.caption; }

    // WM_INITDIALOG. The base returns TRUE.
    virtual BOOL OnInitDialog();
    // IDOK runs OnOK and IDCANCEL OnCancel, whatever the notification. FALSE for the others.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The base ends the dialog with IDOK, resp. IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();
    // WM_INITDIALOG to OnInitDialog; the rest as CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Ends the dialog with this result; the first end counts.
    void EndDialog(int result);
    bool IsEnded() const { return m_bEnded; }
    // The result of EndDialog; -1 before.
    int GetEndCode() const { return m_nEndCode; }
    // Delivers the messages posted to the dialog until none is left.
    void PumpMessages();

    const std::vector<std::unique_ptr<CDialogItem>>& GetItems() const { return m_Items; }
    // The control with that id, or NULL.
    CDialogItem* GetDlgItem(int id) const;
    CComboBox* GetComboBox(int id) const;
    CButton* GetButton(int id) const;
    // The radio buttons that stand next to `radio` in the template, `radio` among them.
    std::vector<CButton*> GetRadioGroup(const CButton* radio) const;

    // The control that has the keyboard, or NULL.
    CDialogItem* GetFocusItem() const { return m_pFocus; }
    void GotoDlgCtrl(CDialogItem* item) { m_pFocus = item; }
    // A key pressed in the dialog (virtual key, with FSHIFT, FCONTROL and FALT), as the dialog
    // manager of Windows takes it: Tab and Shift+Tab move the focus over the enabled controls
    // (a radio group is reached at its checked button); Alt with a mnemonic focuses that
    // control, and clicks it when it is a button; on a drop-down list the arrow keys, Home and
    // End select another item; on a radio group the arrow keys check the neighbour; Space
    // clicks a focused button; Enter clicks the focused push button, else the default one;
    // Escape cancels (IDCANCEL). While a list is open, Enter and Escape close it. TRUE when
    // the key meant something.
    BOOL HandleKeyDown(UINT virtualKey, BYTE modifiers);

private:
    // The index of the item in m_Items, or -1.
    int IndexOf(const CDialogItem* item) const;
    // Where the keyboard lands on the item: a group's checked radio button, enabled controls;
    // NULL for what it cannot reach.
    CDialogItem* TabTarget(CDialogItem* item) const;
    void MoveFocus(bool backwards);
    CDialogItem* FindMnemonic(char letter) const;
    CButton* DefaultButton() const;
    // The item an arrow key, Home or End selects; the radio button an arrow key checks.
    void SelectNeighbour(CComboBox* combo, UINT virtualKey);
    void CheckNeighbour(CButton* radio, UINT virtualKey);

    DialogTemplate m_Template;
    std::vector<std::unique_ptr<CDialogItem>> m_Items;
    CDialogItem* m_pFocus = nullptr;
    bool m_bEnded = false;
    int m_nEndCode = -1;
};
