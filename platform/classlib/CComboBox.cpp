/*
 * Keeps items and the selection in memory. SelectItem is the only method here that sets an index,
 * and it posts CBN_SELCHANGE even when the same item is selected again. SelectItemData goes
 * through it.
 */
#include "platform/classlib/CComboBox.h"

int CComboBox::AddItem(LPCSTR text, DWORD_PTR data) {
    m_Items.push_back({text, data});
    return GetCount() - 1;
}

void CComboBox::ResetContent() {
    m_Items.clear();
    // Clears the selection without posting CBN_SELCHANGE.
    m_nCurSel = CB_ERR;
}

BOOL CComboBox::ContainsText(LPCSTR text) const {
    for (const Item& item : m_Items)
        if (item.text == text)
            return TRUE;
    return FALSE;
}

BOOL CComboBox::SelectItem(int index) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_nCurSel = index;
    Notify(CBN_SELCHANGE);
    return TRUE;
}

BOOL CComboBox::SelectItemData(DWORD_PTR data) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == data)
            return SelectItem(i);
    return FALSE;
}

DWORD_PTR CComboBox::GetSelectedItemData() const {
    return HasSelection() ? GetItemData(m_nCurSel) : 0;
}

void CComboBox::SetDroppedLayout(const RECT& firstItem, int itemHeight) {
    m_rcDropped = firstItem;
    m_nItemHeight = itemHeight;
}
