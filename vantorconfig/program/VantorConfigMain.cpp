// VantorConfig: the game's key bindings, full-screen setting and difficulty, edited in a small
// window and saved into keyconfig.dat and settings.ini in the current directory.
#include "engine/core/HGRandom.h"
#include "engine/input/HGInputMgr.h"
#include "platform/win32/MainWindow.h"
#include "vantorconfig/ConfigWindow.h"

#include <cstdio>
#include <ctime>

int main() {
    ConfigWindow window;
    if (!window.IsOpen()) {
        std::fprintf(stderr, "VantorConfig: %s\n", window.GetError().c_str());
        return 1;
    }
    // The scrambled difficulty takes random bits.
    HGSrand(static_cast<unsigned>(std::time(nullptr)));
    SetMainWindowHandle(window.Window());
    HGInputMgr::Init();
    ConfigModel model;
    model.Load();
    // Waiting for events keeps the program idle; controllers are polled at least every 16 ms.
    while (window.RunFrame(model))
        DialogWindow::WaitForEvents(16);
    HGInputMgr::Release();
    SetMainWindowHandle(nullptr);
    return 0;
}
