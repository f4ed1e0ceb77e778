// A control of a dialog (CDialog): its template entry (kind, id, text), whether it is enabled,
// and where the dialog's host drew it. A control tells its dialog what happened to it with a
// WM_COMMAND posted to the dialog: LOWORD(wParam) the control's id, HIWORD(wParam) the
// notification code, lParam the control.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

class CDialog;

// What a control of a dialog template is.
enum class DialogItemKind {
    // A frame with a caption around the controls that follow it, up to the next group box.
    GroupBox,
    // A drop-down list: a closed box showing its selected item, whose list opens on request.
    DropDownList,
    // One of the radio buttons that follow each other in the template: checking one unchecks
    // the others.
    RadioButton,
    PushButton,
    // The push button that Enter presses.
    DefPushButton,
};

// One control of a dialog template. In the text an ampersand marks the next letter as the
// control's mnemonic (Alt with that letter reaches it); "&&" is a plain ampersand.
struct DialogItemTemplate {
    DialogItemKind kind;
    int id;
    LPCSTR text;
};

// The id of controls the dialog does not address (group boxes).
constexpr int IDC_STATIC = -1;

class CDialogItem {
public:
    CDialogItem(CDialog* dialog, const DialogItemTemplate& item);
    virtual ~CDialogItem() = default;
    CDialogItem(const CDialogItem&) = delete;
    CDialogItem& operator=(const CDialogItem&) = delete;

    int GetDlgCtrlID() const { return m_nID; }
    DialogItemKind GetKind() const { return m_kind; }
    // The text as the template gives it, with its ampersands.
    LPCSTR GetText() const { return m_strText.c_str(); }
    // The mnemonic letter in upper case; 0 when the text has none.
    char GetMnemonic() const;
    void EnableWindow(BOOL enable) { m_bEnabled = enable != FALSE; }
    BOOL IsWindowEnabled() const { return m_bEnabled; }

    // Where the dialog's host last drew the control, in the client coordinates of the
    // dialog's window (all zero before it is drawn).
    void MoveWindow(const RECT& rect) { m_rcWindow = rect; }
    void GetWindowRect(RECT* rect) const { *rect = m_rcWindow; }

protected:
    // Posts the notification to the dialog.
    void Notify(WORD code);
    CDialog* GetDialog() const { return m_pDialog; }

private:
    CDialog* m_pDialog;
    DialogItemKind m_kind;
    int m_nID;
    std::string m_strText;
    bool m_bEnabled = true;
    RECT m_rcWindow{};
};
