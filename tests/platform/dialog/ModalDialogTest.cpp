/*
 * Drives a settings dialog as a modal loop inside a hidden OpenGL SDL window and checks its
 * layout, drawing, input handling and how it hands the window back. ModalDialog takes a CDialog
 * and the host window. Each RunFrame takes queued SDL events, passes them to the dialog and draws
 * it, so the tests push synthetic mouse, key, quit and window events and then run frames. Pixels
 * are read back from OpenGL and checked against the control rectangles the dialog reports. SetUp
 * makes the window and the program's own GL context, which must be current again once the
 * ModalDialog is gone; events are flushed on both sides so one test's input cannot reach another.
 */
#include "platform/dialog/ModalDialog.h"
#include "platform/classlib/CDialog.h"
#include "platform/d3d9/testing/OffscreenDevice.h"
#include "tests/support/PushedInput.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kList = 10, kWindowed = 20, kFullscreen = 21;

// Items in layout order. The tests expect the list first, then the two radio buttons side by side,
// then OK and Cancel side by side, each row below the last. The group box uses IDC_STATIC and
// never gets focus, so the list is the first control to get the keyboard.
const DialogTemplate kTemplate = {"Settings",
                                  {
                                      {DialogItemKind::GroupBox, IDC_STATIC, "Display"},
                                      {DialogItemKind::DropDownList, kList, "&Resolution:"},
                                      {DialogItemKind::RadioButton, kWindowed, "&Windowed"},
                                      {DialogItemKind::RadioButton, kFullscreen, "&Fullscreen"},
                                      {DialogItemKind::DefPushButton, IDOK, "OK"},
                                      {DialogItemKind::PushButton, IDCANCEL, "Cancel"},
                                  }};

// Fills its list when it starts and notes the selection changes it is told of.
class SettingsDialog : public CDialog {
public:
    SettingsDialog() : CDialog(kTemplate) {}
    // Runs when the dialog is created. Three entries go into the list with item data 0, the first
    // is selected and Windowed is checked; returning TRUE leaves the initial focus to the dialog.
    BOOL OnInitDialog() override {
        for (const char* text : {"640 by 480", "800 by 600", "1024 by 768"})
            GetComboBox(kList)->AddItem(text, 0);
        GetComboBox(kList)->SelectItem(0);
        GetButton(kWindowed)->SetCheck(BST_CHECKED);
        return TRUE;
    }
    // Records the list's current selection on each CBN_SELCHANGE, whose code sits in the high word
    // of wParam, then passes every command on so OK and Cancel still end the dialog. The tests see
    // the start-up selection reported as 0, so `changes` begins as {0}.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(static_cast<DWORD>(wParam)) == CBN_SELCHANGE)
            changes.push_back(GetComboBox(kList)->GetCurSel());
        return CDialog::OnCommand(wParam, lParam);
    }
    // Selections in the order they were reported.
    std::vector<int> changes;
};

// Matches the RGBA, one-byte-per-channel layout asked of glReadPixels.
struct Pixel {
    uint8_t r, g, b, a;
};

// What the window shows, row 0 at the top.
std::vector<Pixel> ReadWindow() {
    std::vector<Pixel> pixels(kWidth * kHeight);
    // OpenGL returns rows bottom first from the context current at the call. The copy flips them
    // so index y * kWidth + x uses the same top-down coordinates as GetWindowRect: GL row 479
    // becomes row 0.
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<Pixel> flipped(pixels.size());
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(&pixels[(kHeight - 1 - y) * kWidth], kWidth, &flipped[y * kWidth]);
    return flipped;
}

// Counts pixels passing `test` in the half-open area [left, right) by [top, bottom). The area must
// lie inside the window, because indexes are not clamped.
int CountIn(const std::vector<Pixel>& pixels, const RECT& area, bool (*test)(const Pixel&)) {
    int count = 0;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            count += test(pixels[static_cast<size_t>(y * kWidth + x)]);
    return count;
}

// Near-white in all three channels counts as text.
bool IsText(const Pixel& p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
// The frame around the focused control.
bool IsFocusFrame(const Pixel& p) {
    return p.b > 200 && p.r < 120 && p.g > 100 && p.g < 200;
}

// Widens a rectangle on every side; growing by 3 takes in the frame drawn just outside a focused
// control.
RECT Grown(const RECT& r, LONG by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

POINT Centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class ModalDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KeepVideoRunning()) << SDL_GetError();
        // Drops events left from earlier tests before the new window exists.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Hidden, so nothing shows on screen. SDL_WINDOW_OPENGL is what lets the dialog draw here,
        // as the last test shows.
        m_window = SDL_CreateWindow("program", 0, 0, kWidth, kHeight,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        // The program's own drawing, current when the dialog starts.
        m_context = SDL_GL_CreateContext(m_window);
        ASSERT_NE(m_context, nullptr) << SDL_GetError();
    }
    // Flushes queued events before the context and window go, so input left by one test cannot
    // reach the next.
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_GL_DeleteContext(m_context);
        SDL_DestroyWindow(m_window);
    }

    HWND Window() const { return HwndFromSDL(m_window); }
    // Presses and releases the left button at a window point, then runs three frames so the dialog
    // handles both events and redraws before the caller checks.
    void Click(ModalDialog& modal, POINT at) {
        PushLeftButton(true, Window(), at.x, at.y);
        PushLeftButton(false, Window(), at.x, at.y);
        for (int frame = 0; frame < 3; ++frame)
            modal.RunFrame();
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    // A fresh dialog per test, so its list and `changes` start empty.
    SettingsDialog m_dialog;
};

} // namespace

TEST_F(ModalDialogTest, DrawsTheDialogInTheWindowAndHandsTheWindowBack) {
    {
        ModalDialog modal(m_dialog, Window());
        ASSERT_TRUE(modal.IsOpen()) << modal.GetError();
        // The dialog is made in the window and its first list has the keyboard.
        EXPECT_EQ(m_dialog.GetSafeHwnd(), Window());
        EXPECT_EQ(m_dialog.GetFocusItem(), m_dialog.GetDlgItem(kList));
        // Three frames with no input: the dialog stays open and only the start-up selection has
        // been reported.
        for (int frame = 0; frame < 3; ++frame)
            modal.RunFrame();
        EXPECT_FALSE(modal.IsFinished());
        EXPECT_EQ(m_dialog.changes, std::vector<int>{0});

        // The controls in template order, down the window, the buttons side by side.
        RECT list, windowed, fullscreen, ok, cancel;
        m_dialog.GetDlgItem(kList)->GetWindowRect(&list);
        m_dialog.GetDlgItem(kWindowed)->GetWindowRect(&windowed);
        m_dialog.GetDlgItem(kFullscreen)->GetWindowRect(&fullscreen);
        m_dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
        m_dialog.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
        // The list spans more than a third of the 640-pixel width, and Cancel reaches past 480
        // pixels.
        EXPECT_GT(list.right - list.left, kWidth / 3);
        EXPECT_LE(list.bottom, windowed.top);
        EXPECT_EQ(windowed.top, fullscreen.top);
        EXPECT_LT(windowed.right, fullscreen.left);
        EXPECT_LE(windowed.bottom, ok.top);
        EXPECT_LT(ok.right, cancel.left);
        EXPECT_GT(cancel.right, kWidth * 3 / 4);

        // The list shows its item, and the focus frame surrounds it and nothing else.
        const std::vector<Pixel> pixels = ReadWindow();
        // More than 50 near-white pixels in the list box show its entry drawn. More than 200 frame
        // pixels within 3 pixels of the list, and none around OK, show that focus is drawn on the
        // list alone.
        EXPECT_GT(CountIn(pixels, list, IsText), 50);
        EXPECT_GT(CountIn(pixels, Grown(list, 3), IsFocusFrame), 200);
        EXPECT_EQ(CountIn(pixels, Grown(ok, 3), IsFocusFrame), 0);
        // The labels at the left.
        EXPECT_GT(CountIn(pixels, {0, list.top, list.left, list.bottom}, IsText), 50);
    }
    // The ModalDialog was destroyed at the closing brace, so the program's context and window must
    // be current again.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), m_context);
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), m_window);
}

TEST_F(ModalDialogTest, AClickOpensAListAndAClickOnAnItemChoosesIt) {
    ModalDialog modal(m_dialog, Window());
    ASSERT_TRUE(modal.IsOpen()) << modal.GetError();
    for (int frame = 0; frame < 3; ++frame)
        modal.RunFrame();
    // Moves focus away first, so the click must also give the list the focus, which is checked
    // below.
    m_dialog.GotoDlgCtrl(m_dialog.GetDlgItem(IDOK));
    CComboBox* list = m_dialog.GetComboBox(kList);
    RECT box;
    list->GetWindowRect(&box);
    Click(modal, Centre(box));
    ASSERT_TRUE(list->GetDroppedState());
    EXPECT_EQ(m_dialog.GetFocusItem(), list);

    RECT first;
    // The dropped list's rectangle, whose top row the test takes as the first item; it must open
    // below the box.
    list->GetDroppedControlRect(&first);
    EXPECT_GE(first.top, box.bottom);
    ASSERT_GT(list->GetItemHeight(), 0);
    // Two item heights below the centre of the first item lands on the third item, index 2.
    const POINT third = {Centre(first).x, Centre(first).y + 2 * list->GetItemHeight()};
    Click(modal, third);
    EXPECT_FALSE(list->GetDroppedState());
    EXPECT_EQ(list->GetCurSel(), 2);
    // After the start-up 0, only the chosen item is reported; opening the list reports nothing.
    EXPECT_EQ(m_dialog.changes, (std::vector<int>{0, 2}));

    // A radio button and then OK, each by a click.
    RECT fullscreen, ok;
    m_dialog.GetDlgItem(kFullscreen)->GetWindowRect(&fullscreen);
    // Checking Fullscreen must clear Windowed, since the two act as one radio group.
    Click(modal, Centre(fullscreen));
    EXPECT_EQ(m_dialog.GetButton(kFullscreen)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_dialog.GetButton(kWindowed)->GetCheck(), BST_UNCHECKED);
    m_dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
    Click(modal, Centre(ok));
    EXPECT_TRUE(modal.IsFinished());
    EXPECT_EQ(m_dialog.GetEndCode(), IDOK);
}

TEST_F(ModalDialogTest, KeysPressedInTheDialogAreReleasedInItToo) {
    ModalDialog modal(m_dialog, Window());
    ASSERT_TRUE(modal.IsOpen()) << modal.GetError();
    // Enter was down before the dialog: its release is taken quietly.
    PushKey(SDL_SCANCODE_RETURN, false, Window());
    // The list has the focus, so Down moves the selection to the second item, reported as 1.
    PushKey(SDL_SCANCODE_DOWN, true, Window());
    PushKey(SDL_SCANCODE_DOWN, false, Window());
    PushKey(SDL_SCANCODE_ESCAPE, true, Window());
    modal.RunFrame();
    EXPECT_EQ(m_dialog.changes, (std::vector<int>{0, 1}));
    EXPECT_EQ(m_dialog.GetEndCode(), IDCANCEL);
    // Ended, but Escape is still down.
    EXPECT_FALSE(modal.IsFinished());
    // Further frames keep the dialog open until Escape's release arrives, so that key-up is not
    // left for the program.
    modal.RunFrame();
    EXPECT_FALSE(modal.IsFinished());

    PushKey(SDL_SCANCODE_ESCAPE, false, Window());
    PushKey(SDL_SCANCODE_K, true, Window());
    // Run keeps taking frames until the dialog finishes. The Escape release finishes it, and the K
    // press queued after that must stay on the SDL queue.
    EXPECT_EQ(modal.Run(), IDCANCEL);
    // What came after is left for the program.
    SDL_Event event;
    ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    EXPECT_EQ(event.type, SDL_KEYDOWN);
    EXPECT_EQ(event.key.keysym.scancode, SDL_SCANCODE_K);
}

TEST_F(ModalDialogTest, ARequestToCloseCancelsAndIsMadeAgainForTheProgram) {
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "close button");
        {
            // A fresh dialog for each pass, because the one before has ended.
            SettingsDialog dialog;
            ModalDialog modal(dialog, Window());
            ASSERT_TRUE(modal.IsOpen()) << modal.GetError();
            if (quit)
                PushQuit();
            else
                PushWindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(m_window));
            // One frame ends the dialog with IDCANCEL, and the quit request is taken off the queue
            // while the dialog is open.
            modal.RunFrame();
            EXPECT_TRUE(modal.IsFinished());
            EXPECT_EQ(dialog.GetEndCode(), IDCANCEL);
            EXPECT_FALSE(SDL_HasEvent(SDL_QUIT));
        }
        // Once the ModalDialog is destroyed, a quit is on the queue again for the program, whether
        // it came from a quit or from the close button. Flushing it keeps the next pass clean.
        EXPECT_TRUE(SDL_HasEvent(SDL_QUIT));
        SDL_FlushEvent(SDL_QUIT);
    }
    // Another window's close button is not the dialog's business.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(m_window) + 100);
    // Enter pressed and released picks the default button, OK, which shows the foreign close event
    // did not end the dialog.
    PushKey(SDL_SCANCODE_RETURN, true, Window());
    PushKey(SDL_SCANCODE_RETURN, false, Window());
    EXPECT_EQ(RunModalDialog(m_dialog, Window()), IDOK);
    EXPECT_FALSE(SDL_HasEvent(SDL_QUIT));
}

TEST_F(ModalDialogTest, AWindowNotDrawnWithOpenGLCannotHostIt) {
    SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr) << SDL_GetError();
    // Without SDL_WINDOW_OPENGL the dialog cannot open: RunModalDialog returns -1 and the
    // program's context stays current.
    EXPECT_EQ(RunModalDialog(m_dialog, HwndFromSDL(plain)), -1);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), m_context);
    SDL_DestroyWindow(plain);
}
