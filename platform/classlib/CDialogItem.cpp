/*
 * Copies a template entry at construction, turning a null text into an empty one. Then it posts
 * the control's events to its dialog as WM_COMMAND.
 */
#include "platform/classlib/CDialogItem.h"

#include "platform/classlib/CDialog.h"

#include <cctype>

CDialogItem::CDialogItem(CDialog* dialog, const DialogItemTemplate& item)
    : m_pDialog(dialog), m_kind(item.kind), m_nID(item.id), m_strText(item.text ? item.text : "") {}

char CDialogItem::GetMnemonic() const {
    for (size_t i = 0; i + 1 < m_strText.size(); ++i) {
        if (m_strText[i] != '&')
            continue;
        if (m_strText[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(m_strText[i + 1])));
        ++i;
    }
    return 0;
}

void CDialogItem::Notify(WORD code) {
    m_pDialog->PostMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(m_nID), code),
                           reinterpret_cast<LPARAM>(this));
}
