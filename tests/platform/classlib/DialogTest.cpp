/*
 * Tests the template-built dialog: its drop-down lists, radio group, push buttons, keyboard
 * navigation and end code. RecordingDialog records every WM_COMMAND as an (id, notification code)
 * pair and can run a test's reaction to each one. Take pumps the queued messages before handing
 * back what was recorded, so notifications such as CBN_SELCHANGE are seen in the order the
 * dialog's queue delivers them. The fixture creates the dialog once per test and fills each of the
 * three lists with "a", "b" and "c".
 */
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/KeyState.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// kThird comes after the radio buttons in the template, so it also comes after them in Tab order.
constexpr int kFirst = 10, kSecond = 11, kThird = 12, kWindowed = 20, kFullscreen = 21;

// Item order sets the Tab order and the radio group. "&" marks the mnemonic letter used with Alt
// in the key tests, and "&&" stands for a literal ampersand.
const DialogTemplate kTemplate = {"Test",
                                  {
                                      {DialogItemKind::GroupBox, IDC_STATIC, "Lists"},
                                      {DialogItemKind::DropDownList, kFirst, "&First:"},
                                      {DialogItemKind::DropDownList, kSecond, "&Second:"},
                                      {DialogItemKind::GroupBox, IDC_STATIC, "Mode && more"},
                                      {DialogItemKind::RadioButton, kWindowed, "&Windowed"},
                                      {DialogItemKind::RadioButton, kFullscreen, "F&ullscreen"},
                                      {DialogItemKind::DropDownList, kThird, "&Third:"},
                                      {DialogItemKind::DefPushButton, IDOK, "OK"},
                                      {DialogItemKind::PushButton, IDCANCEL, "Cancel"},
                                  }};

// A dialog that notes every command it is sent, and lets a test react to them.
class RecordingDialog : public CDialog {
public:
    RecordingDialog() : CDialog(kTemplate) {}

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word of wParam is the control id and the high word is the notification code.
        const auto id = LOWORD(static_cast<DWORD>(wParam));
        const auto code = HIWORD(static_cast<DWORD>(wParam));
        commands.emplace_back(id, code);
        // A control names itself; Escape's cancel comes from no control.
        if (lParam) {
            // For a control's notification, lParam is that control's window.
            EXPECT_EQ(lParam, reinterpret_cast<LPARAM>(GetDlgItem(id)));
        }
        if (onCommand)
            onCommand(id, code);
        // Forwarding to the base class keeps the recording from changing what the dialog itself
        // does with the command.
        return CDialog::OnCommand(wParam, lParam);
    }

    // The commands since the last call.
    std::vector<std::pair<int, int>> Take() {
        // Pumping first matters because selection notifications arrive through the queue, not
        // inside the call that selected.
        PumpMessages();
        return std::exchange(commands, {});
    }

    std::vector<std::pair<int, int>> commands;
    std::function<void(int id, int code)> onCommand;
};

using Commands = std::vector<std::pair<int, int>>;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Calling Create again starts the dialog afresh and leaves the lists empty, as the later
        // test shows, so the items are added after it.
        m_dialog.Create(nullptr);
        // Each item's data is its letter's code, so SelectItemData('b') picks index 1.
        for (int id : {kFirst, kSecond, kThird})
            for (const char* text : {"a", "b", "c"})
                m_dialog.GetComboBox(id)->AddItem(text, static_cast<DWORD_PTR>(text[0]));
    }

    CComboBox* List(int id) const { return m_dialog.GetComboBox(id); }
    CButton* Button(int id) const { return m_dialog.GetButton(id); }
    // Gives 0 when no control has the focus.
    int Focus() const {
        return m_dialog.GetFocusItem() ? m_dialog.GetFocusItem()->GetDlgCtrlID() : 0;
    }
    // Drives key handling directly. modifiers takes flags such as FALT or FSHIFT.
    void Key(UINT key, BYTE modifiers = 0) { m_dialog.HandleKeyDown(key, modifiers); }

    RecordingDialog m_dialog;
};

} // namespace

TEST_F(DialogTest, ListOperations) {
    CComboBox* list = List(kFirst);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_FALSE(list->HasSelection());
    EXPECT_EQ(list->GetCurSel(), CB_ERR);
    // With nothing selected, GetCurSel gives CB_ERR and the selected item's data reads as 0.
    EXPECT_EQ(list->GetSelectedItemData(), 0u);

    EXPECT_TRUE(list->SelectItemData('b'));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetSelectedItemData(), DWORD_PTR{'b'});
    EXPECT_FALSE(list->SelectItemData('z'));
    EXPECT_FALSE(list->SelectItem(3));
    EXPECT_FALSE(list->SelectItem(-1));
    // The failed selections keep index 1 and send nothing, so only the one successful selection is
    // recorded.
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(m_dialog.Take(), (Commands{{kFirst, CBN_SELCHANGE}}));

    // Texts are compared whole and exactly, however long.
    const std::string longText(300, 'x');
    // The new item goes after "a", "b" and "c", at index 3.
    EXPECT_EQ(list->AddItem(longText.c_str(), 0), 3);
    EXPECT_TRUE(list->ContainsText(longText.c_str()));
    EXPECT_FALSE(list->ContainsText((longText + "y").c_str()));
    // Matching is case-sensitive, so "A" is not found.
    EXPECT_FALSE(list->ContainsText("A"));
    EXPECT_TRUE(list->ContainsText("a"));

    // Clearing the list also drops the selection and sends no notification.
    list->ResetContent();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_FALSE(list->HasSelection());
    EXPECT_FALSE(list->SelectItem(0));
    EXPECT_TRUE(m_dialog.Take().empty());
}

TEST_F(DialogTest, SelectionsRunTheirHandlersInTurnThroughTheDialogsQueue) {
    // The first list's handler selects in the third; the selection made before it in the
    // second still comes first.
    m_dialog.onCommand = [&](int id, int) {
        // Run while the queue is being pumped, this selection is queued behind the one already
        // made in the second list.
        if (id == kFirst)
            List(kThird)->SelectItem(2);
    };
    CWnd other;
    List(kFirst)->SelectItem(0);
    // A message posted to a window other than the dialog does not go through the dialog's pump.
    other.PostMessage(WM_COMMAND, 7);
    List(kSecond)->SelectItem(1);
    EXPECT_EQ(
        m_dialog.Take(),
        (Commands{{kFirst, CBN_SELCHANGE}, {kSecond, CBN_SELCHANGE}, {kThird, CBN_SELCHANGE}}));
    // What was posted to another window waits for the program's message loop.
    PostedMessage posted{};
    // The posted message is the only one waiting and is addressed to the other window.
    ASSERT_TRUE(TakePostedMessage(&posted));
    EXPECT_EQ(posted.pWnd, &other);
    EXPECT_FALSE(HavePostedMessage());
}

TEST_F(DialogTest, ButtonsCheckTheirGroupAndEndTheDialog) {
    Button(kFullscreen)->SetCheck(BST_CHECKED);
    EXPECT_TRUE(m_dialog.Take().empty()); // SetCheck tells nothing

    // A click checks this button, unchecks the other one in its group and sends BN_CLICKED.
    Button(kWindowed)->Click();
    EXPECT_EQ(Button(kWindowed)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Button(kFullscreen)->GetCheck(), BST_UNCHECKED);
    Button(kFullscreen)->EnableWindow(FALSE);
    Button(kFullscreen)->Click();
    // A disabled button ignores the click and sends nothing.
    EXPECT_EQ(Button(kFullscreen)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(m_dialog.Take(), (Commands{{kWindowed, BN_CLICKED}}));

    EXPECT_FALSE(m_dialog.IsEnded());
    // The end code is -1 while the dialog has not ended.
    EXPECT_EQ(m_dialog.GetEndCode(), -1);
    Button(IDCANCEL)->Click();
    Button(IDOK)->Click();
    m_dialog.Take();
    EXPECT_TRUE(m_dialog.IsEnded());
    // The Cancel click ended the dialog, so the later OK click leaves the code at IDCANCEL.
    EXPECT_EQ(m_dialog.GetEndCode(), IDCANCEL); // the first end counts

    // Creating the dialog again starts it afresh, with the first control focused.
    m_dialog.Create(nullptr);
    EXPECT_FALSE(m_dialog.IsEnded());
    EXPECT_EQ(List(kFirst)->GetCount(), 0);
    EXPECT_EQ(Focus(), kFirst);
    EXPECT_STREQ(m_dialog.GetCaption(), "Test");
    EXPECT_EQ(m_dialog.GetDlgItem(99), nullptr);
    // GetButton gives null for an id that belongs to a list, as it does for an unknown id.
    EXPECT_EQ(m_dialog.GetButton(kFirst), nullptr);
}

// Trace: starting on kFirst, Tab goes to kSecond, then into the radio group at its checked
// kFullscreen, skipping kWindowed. It skips the disabled kThird, visits IDOK and IDCANCEL, and
// wraps to kFirst. Shift+Tab walks the same ring in reverse.
TEST_F(DialogTest, TabVisitsTheEnabledControlsAndARadioGroupOnce) {
    Button(kFullscreen)->SetCheck(BST_CHECKED);
    List(kThird)->EnableWindow(FALSE);
    EXPECT_EQ(Focus(), kFirst);
    std::vector<int> forward, backward;
    for (int i = 0; i < 5; ++i) {
        Key(VK_TAB);
        forward.push_back(Focus());
    }
    EXPECT_EQ(forward, (std::vector<int>{kSecond, kFullscreen, IDOK, IDCANCEL, kFirst}));
    for (int i = 0; i < 5; ++i) {
        Key(VK_TAB, FSHIFT);
        backward.push_back(Focus());
    }
    EXPECT_EQ(backward, (std::vector<int>{IDCANCEL, IDOK, kFullscreen, kSecond, kFirst}));

    // A group without a checked button is reached at its first enabled one.
    Button(kFullscreen)->SetCheck(BST_UNCHECKED);
    Button(kWindowed)->EnableWindow(FALSE);
    Key(VK_TAB);
    Key(VK_TAB);
    // From kFirst, the first Tab reaches kSecond and the second enters the group at kFullscreen,
    // its only enabled button.
    EXPECT_EQ(Focus(), kFullscreen);
    EXPECT_TRUE(m_dialog.Take().empty());
}

TEST_F(DialogTest, KeysOnTheFocusedControl) {
    struct Step {
        UINT key;
        BYTE modifiers;
        int focus;
        Commands commands;
    };
    // The steps share state. In the list, Down from no selection picks index 0, Right goes to 1
    // and End to 2. Down at the end and Up at index 0 change nothing and send nothing, which
    // leaves index 0 for the check at the end. Alt+Q and a bare 'W' match no mnemonic, so focus
    // stays put. Right from kWindowed checks kFullscreen, and Down wraps back to kWindowed. Tab
    // now reaches kThird because it is enabled in this test.
    const Step steps[] = {
        // Arrows, Home and End move the selection of a list, and say so only on a change.
        {VK_DOWN, 0, kFirst, {{kFirst, CBN_SELCHANGE}}}, // nothing selected: the first item
        {VK_RIGHT, 0, kFirst, {{kFirst, CBN_SELCHANGE}}},
        {VK_END, 0, kFirst, {{kFirst, CBN_SELCHANGE}}},
        {VK_DOWN, 0, kFirst, {}},
        {VK_HOME, 0, kFirst, {{kFirst, CBN_SELCHANGE}}},
        {VK_UP, 0, kFirst, {}},
        // Alt and a mnemonic: a list gets the focus, a button is also clicked.
        {'S', FALT, kSecond, {}},
        {'U', FALT, kFullscreen, {{kFullscreen, BN_CLICKED}}},
        {'F', FALT, kFirst, {}},
        {'Q', FALT, kFirst, {}},
        {'W', 0, kFirst, {}},
        // Arrows in a radio group check the neighbour, around the end.
        {'W', FALT, kWindowed, {{kWindowed, BN_CLICKED}}},
        {VK_RIGHT, 0, kFullscreen, {{kFullscreen, BN_CLICKED}}},
        {VK_DOWN, 0, kWindowed, {{kWindowed, BN_CLICKED}}},
        {VK_SPACE, 0, kWindowed, {{kWindowed, BN_CLICKED}}},
        // Enter presses a focused push button, else the default one.
        {VK_TAB, 0, kThird, {}},
        {VK_TAB, 0, IDOK, {}},
        {VK_TAB, 0, IDCANCEL, {}},
        {VK_RETURN, 0, IDCANCEL, {{IDCANCEL, BN_CLICKED}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message()
                     << "key " << step.key << " modifiers " << int(step.modifiers));
        Key(step.key, step.modifiers);
        // Each step checks both where the focus ends and exactly the commands that key produced.
        EXPECT_EQ(Focus(), step.focus);
        EXPECT_EQ(m_dialog.Take(), step.commands);
    }
    EXPECT_EQ(List(kFirst)->GetCurSel(), 0);
    EXPECT_EQ(Button(kWindowed)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_dialog.GetEndCode(), IDCANCEL);
}

// The first Enter or Escape only closes the open list and leaves the dialog running. The second
// one ends the dialog with IDOK or IDCANCEL.
TEST_F(DialogTest, EnterAndEscapeCloseAnOpenListFirst) {
    const struct {
        UINT key;
        int endCode;
    } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Creating the dialog again clears the end code left by the previous case.
        m_dialog.Create(nullptr);
        List(kFirst)->ShowDropDown(TRUE);
        Key(c.key);
        EXPECT_FALSE(List(kFirst)->GetDroppedState());
        m_dialog.Take();
        EXPECT_FALSE(m_dialog.IsEnded());
        Key(c.key);
        m_dialog.Take();
        EXPECT_EQ(m_dialog.GetEndCode(), c.endCode);
    }
    // Alt and a mnemonic close it too, as Tab does.
    List(kFirst)->ShowDropDown(TRUE);
    // The focus goes to the open list first, so Alt+S moves it from there to kSecond.
    m_dialog.GotoDlgCtrl(List(kFirst));
    Key('S', FALT);
    EXPECT_FALSE(List(kFirst)->GetDroppedState());
}

TEST(KeyStateTest, TheDialogsKeysHaveVirtualKeys) {
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_TAB), VK_TAB);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_SPACE), VK_SPACE);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_F2), VK_F2);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_HOME), VK_HOME);
    // F3 has no virtual key in the mapping, so it gives 0.
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_F3), 0u);
}
