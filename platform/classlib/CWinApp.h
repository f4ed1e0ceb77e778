// The class library's application: the program's one application object, its document
// templates and its message loop over SDL's events with idle processing.
//
// The loop delivers posted messages (CWnd::PostMessage) and SDL's events as window messages:
// SDL_QUIT (also sent on SIGINT and SIGTERM) and a window's close button send WM_CLOSE, to the
// main window and to the window's frame; a key pressed with the modifiers of an accelerator of
// the main window sends its WM_COMMAND to the main window (held keys do not repeat it); a key
// released sends WM_KEYUP to the window with the focus. Keys the program does not use
// (VirtualKeyFromScancode) send nothing. Whenever nothing is waiting the loop calls OnIdle;
// when that returns FALSE the loop waits for the next message or event, at most
// IDLE_WAIT_MILLISECONDS, and then calls OnIdle again.
#pragma once

#include "platform/classlib/CSingleDocTemplate.h"
#include "platform/classlib/CWnd.h"

#include <memory>
#include <vector>

union SDL_Event;

class CWinApp {
public:
    static constexpr DWORD IDLE_WAIT_MILLISECONDS = 50;

    // Becomes the application (AfxGetApp) until destroyed.
    explicit CWinApp(LPCSTR appName);
    // Deletes the templates, their documents and frames.
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up; FALSE ends the program. The base returns TRUE.
    virtual BOOL InitInstance();
    // The last step of the program; returns its exit code (that of AfxPostQuitMessage).
    virtual int ExitInstance();
    // Called whenever no message is waiting; `count` counts the calls since the last message.
    // TRUE to be called again at once. The base returns FALSE.
    virtual BOOL OnIdle(LONG count);
    // The message loop, until AfxPostQuitMessage; returns ExitInstance().
    virtual int Run();

    // Takes the template (owned from now on).
    void AddDocTemplate(CSingleDocTemplate* docTemplate);
    // What a program started without a document does: opens a new one with the first template.
    // FALSE when there is no template or its windows could not be made.
    BOOL ProcessShellCommand();

    // Delivers the next posted message or SDL event; FALSE when nothing is waiting.
    BOOL PumpMessage();

    CWnd* m_pMainWnd = nullptr;
    LPCSTR m_pszAppName;

private:
    friend void AfxPostQuitMessage(int exitCode);

    void DispatchEvent(const SDL_Event& event);

    std::vector<std::unique_ptr<CSingleDocTemplate>> m_Templates;
    bool m_bQuit = false;
    int m_nExitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Ends the message loop once the current message has been handled.
void AfxPostQuitMessage(int exitCode);

// Runs the application: InitInstance, then the message loop. When InitInstance fails, the
// main window (if it was made) is destroyed and ExitInstance runs; the result is then 1. SDL's
// events (and with them its handling of SIGINT and SIGTERM) start before InitInstance.
int AfxWinMain();
