/*
 * Fills the scene registry with six classes, each under its kind. main runs this before the
 * application exists, so the opening scene the view creates is already registered.
 */
#include "app/GameScenes.h"

#include "scene/SceneFactory.h"
#include "scene/charasel/CCharaSelScene.h"
#include "scene/prefight/CPreFightScene.h"
#include "scene/stage/CStageScene.h"
#include "scene/title/COpeningScene.h"
#include "scene/title/CTitleScene.h"
#include "scene/victory/CVictoryScene.h"

void RegisterGameScenes() {
    RegisterScene<COpeningScene>(SceneKind::Opening);
    RegisterScene<CTitleScene>(SceneKind::Title);
    RegisterScene<CCharaSelScene>(SceneKind::CharaSel);
    RegisterScene<CPreFightScene>(SceneKind::PreFight);
    RegisterScene<CStageScene>(SceneKind::Stage);
    RegisterScene<CVictoryScene>(SceneKind::Victory);
}
