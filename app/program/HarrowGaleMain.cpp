// Harrow!Gale, the game. It runs in its own folder: the current directory holds dat/, wav/,
// settings.ini and keyconfig.dat.
#include "app/CGameApp.h"

int main() {
    CGameApp app;
    return AfxWinMain();
}
