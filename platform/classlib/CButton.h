// A push button or a radio button of a dialog. Clicking it (the player, or Click) posts
// BN_CLICKED to the dialog; a radio button is checked first and the other radio buttons of its
// group unchecked. SetCheck changes the mark and posts nothing.
#pragma once

#include "platform/classlib/CDialogItem.h"

constexpr WORD BN_CLICKED = 0;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

class CButton : public CDialogItem {
public:
    using CDialogItem::CDialogItem;

    void SetCheck(int check) { m_nCheck = check; }
    int GetCheck() const { return m_nCheck; }
    bool IsRadio() const { return GetKind() == DialogItemKind::RadioButton; }
    bool IsPushButton() const { return !IsRadio(); }

    // What a click does; a disabled button ignores it.
    void Click();

private:
    int m_nCheck = BST_UNCHECKED;
};
