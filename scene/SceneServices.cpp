/*
 * Holds the one SceneServices pointer that Set installs and Get returns.
 */
#include "scene/SceneServices.h"

namespace {
SceneServices* g_pServices = nullptr;
}

void SceneServices::Set(SceneServices* services) {
    g_pServices = services;
}

SceneServices* SceneServices::Get() {
    return g_pServices;
}
