// A drop-down list of a dialog: items, each a text with a value (its item data), and at most
// one of them selected. Selecting an item, by the program or by the player, posts
// CBN_SELCHANGE to the dialog, so that the dialog's handlers run one after another through
// its message queue, in the order the selections were made.
#pragma once

#include "platform/classlib/CDialogItem.h"

#include <string>
#include <vector>

constexpr WORD CBN_SELCHANGE = 1;
// GetCurSel without a selection.
constexpr int CB_ERR = -1;

class CComboBox : public CDialogItem {
public:
    using CDialogItem::CDialogItem;

    // Appends an item; returns its index.
    int AddItem(LPCSTR text, DWORD_PTR data);
    // Removes every item; nothing is selected afterwards.
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_Items.size()); }
    LPCSTR GetItemText(int index) const { return m_Items[static_cast<size_t>(index)].text.c_str(); }
    DWORD_PTR GetItemData(int index) const { return m_Items[static_cast<size_t>(index)].data; }
    // Whether an item has exactly this text.
    BOOL ContainsText(LPCSTR text) const;

    // Selects the item and posts CBN_SELCHANGE; FALSE (nothing changes) for an index out of
    // range.
    BOOL SelectItem(int index);
    // Selects the first item whose data is `data`, as SelectItem; FALSE when there is none.
    BOOL SelectItemData(DWORD_PTR data);
    // The selected item's index, or CB_ERR.
    int GetCurSel() const { return m_nCurSel; }
    BOOL HasSelection() const { return m_nCurSel != CB_ERR; }
    // The selected item's data; 0 without a selection.
    DWORD_PTR GetSelectedItemData() const;

    // Whether the list is open. The dialog's host opens it when the player asks and notes it
    // here; ShowDropDown(FALSE) asks the host to close it.
    void ShowDropDown(BOOL show) { m_bDropped = show != FALSE; }
    BOOL GetDroppedState() const { return m_bDropped; }
    // Where the host drew the open list: the rectangle of its first item's row, and the
    // distance from one row to the next (client coordinates of the dialog's window).
    void SetDroppedLayout(const RECT& firstItem, int itemHeight);
    void GetDroppedControlRect(RECT* rect) const { *rect = m_rcDropped; }
    int GetItemHeight() const { return m_nItemHeight; }

private:
    struct Item {
        std::string text;
        DWORD_PTR data;
    };
    std::vector<Item> m_Items;
    int m_nCurSel = CB_ERR;
    bool m_bDropped = false;
    RECT m_rcDropped{};
    int m_nItemHeight = 0;
};
