// Harrow!Gale, the game. It runs in its own folder: the current directory holds dat/, wav/,
// settings.ini and keyconfig.dat.
#include "app/CGameApp.h"
#include "scene/SceneFactory.h"
#include "scene/stage/CStageScene.h"
#include "scene/title/COpeningScene.h"
#include "scene/title/CTitleScene.h"

int main() {
    RegisterScene<COpeningScene>(SceneKind::Opening);
    RegisterScene<CTitleScene>(SceneKind::Title);
    RegisterScene<CStageScene>(SceneKind::Stage);
    CGameApp app;
    return AfxWinMain();
}
