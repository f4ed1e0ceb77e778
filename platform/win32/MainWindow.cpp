/*
 * Holds one process-wide window handle, set and read without locking.
 */
#include "platform/win32/MainWindow.h"

namespace {
HWND g_mainWindow = nullptr;
}

void SetMainWindowHandle(HWND window) {
    g_mainWindow = window;
}

HWND GetMainWindowHandle() {
    return g_mainWindow;
}
