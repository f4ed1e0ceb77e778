/*
 * Performs a click by checking the radio group before posting BN_CLICKED, so the handler sees the
 * new check marks.
 */
#include "platform/classlib/CButton.h"

#include "platform/classlib/CDialog.h"

void CButton::Click() {
    if (!IsWindowEnabled())
        return;
    if (IsRadio())
        for (CButton* radio : GetDialog()->GetRadioGroup(this))
            radio->SetCheck(radio == this ? BST_CHECKED : BST_UNCHECKED);
    Notify(BN_CLICKED);
}
