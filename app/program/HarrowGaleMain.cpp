// Harrow!Gale, the game. It runs in its own folder: the current directory holds dat/, wav/,
// settings.ini and keyconfig.dat.
#include "app/CGameApp.h"
#include "app/GameScenes.h"

int main() {
    RegisterGameScenes();
    CGameApp app;
    return AfxWinMain();
}
