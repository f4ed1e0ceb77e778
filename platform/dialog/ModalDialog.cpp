/*
 * Runs the pass loop of ModalDialog over a DialogWindow host and a CDialog. RunFrame alternates
 * the dialog's posted messages with SDL events and then draws a frame, and Run repeats it until
 * IsFinished. A cancel sets m_quitRequested, which the destructor turns into a new quit request
 * after the host is done.
 */
#include "platform/dialog/ModalDialog.h"

#include "platform/classlib/CDialog.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/dialog/DialogDrawing.h"
#include "platform/win32/Window.h"

#include <SDL.h>

#include <cstdio>

namespace {

// How long a pass waits for input when nothing came.
constexpr int kIdleWaitMilliseconds = 30;

} // namespace

// Create runs only when the host opened. Otherwise IsOpen stays false and RunModalDialog reports
// the host's error instead of running.
ModalDialog::ModalDialog(CDialog& dialog, HWND window) : m_dialog(dialog), m_host(window) {
    if (m_host.IsOpen())
        m_dialog.Create(window);
}

ModalDialog::~ModalDialog() {
    if (m_quitRequested)
        PostQuitRequest();
}

bool ModalDialog::IsFinished() const {
    // A host that never opened counts as finished, so Run returns at once. An ended dialog stays
    // unfinished while, for example, the Escape that closed it is still held.
    return !IsOpen() || (m_dialog.IsEnded() && m_heldKeys.empty());
}

void ModalDialog::Cancel() {
    m_dialog.EndDialog(IDCANCEL);
    m_quitRequested = true;
}

bool ModalDialog::HandleEvent(const SDL_Event& event) {
    // Events are compared with the host window's SDL id, so window and key events meant for other
    // windows are ignored.
    const Uint32 ownId = SDL_GetWindowID(SDLFromHwnd(m_host.GetWindow()));
    switch (event.type) {
    // A quit request cancels whatever window it came from.
    case SDL_QUIT:
        Cancel();
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != ownId)
            return false;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            Cancel();
        else
            m_host.ProcessEvent(event);
        return false;
    case SDL_KEYDOWN:
        if (event.key.windowID != ownId)
            return false;
        m_heldKeys.insert(event.key.keysym.scancode);
        // Keys pressed after the dialog ended are still recorded, so their releases are awaited,
        // but they are not given to the dialog.
        if (!m_dialog.IsEnded())
            if (const UINT key = VirtualKeyFromScancode(event.key.keysym.scancode))
                m_dialog.HandleKeyDown(key, ModifiersFromKeyMod(event.key.keysym.mod));
        return false;
    case SDL_KEYUP:
        // Releases are not checked against the window: any release clears its key, and erasing a
        // key that was never recorded does nothing.
        m_heldKeys.erase(event.key.keysym.scancode);
        return false;
    case SDL_MOUSEBUTTONDOWN:
        m_host.ProcessEvent(event);
        // Presses in any window reach the UI, but only a press in the host window ends the pass.
        return event.button.windowID == ownId;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        m_host.ProcessEvent(event);
        return false;
    default:
        return false;
    }
}

void ModalDialog::RunFrame() {
    if (IsFinished())
        return;
    m_dialog.PumpMessages();
    bool anyInput = false;
    SDL_Event event;
    // Everything queued by now is taken (SDL_PollEvent would stop at the mark SDL leaves at
    // the end of what one pump brought).
    SDL_PumpEvents();
    // Checking IsFinished before each take leaves the events that come after the dialog finished
    // in the queue for the program.
    while (!IsFinished() &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        // SDL's own mark is no input.
        anyInput = anyInput || event.type != SDL_POLLSENTINEL;
        const bool click = HandleEvent(event);
        m_dialog.PumpMessages();
        if (click)
            break;
    }
    // A finished dialog is not drawn again.
    if (IsFinished())
        return;
    m_host.Draw([&] { DrawDialog(m_dialog); });
    m_host.Present();
    // The changes the frame's clicks set off.
    m_dialog.PumpMessages();
    // A pass that got input returns at once, so a burst of events is not slowed by the wait.
    if (!anyInput)
        DialogWindow::WaitForEvents(kIdleWaitMilliseconds);
}

int ModalDialog::Run() {
    while (!IsFinished())
        RunFrame();
    return m_dialog.GetEndCode();
}

int RunModalDialog(CDialog& dialog, HWND window) {
    ModalDialog modal(dialog, window);
    if (!modal.IsOpen()) {
        std::fprintf(stderr, "The dialog \"%s\" cannot be shown: %s\n", dialog.GetCaption(),
                     modal.GetError().c_str());
        // -1 is returned with the host's error on stderr; the dialog never ran.
        return -1;
    }
    return modal.Run();
}
