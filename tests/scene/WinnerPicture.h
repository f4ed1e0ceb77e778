// What the tests of the scenes at the end of an arcade run share: the fighters' counts of
// unlocked pictures in the game's settings.ini, and whether a model wears one of them.
#pragma once

#include "engine/core/HGScrambledSetting.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/Roster.h"

#include <gtest/gtest.h>

// Sets the fighter's count of unlocked pictures in settings.ini.
inline void UnlockPictures(int fighter, int count) {
    WriteScrambledSetting(GetFighterName(fighter).c_str(), "Pants", uint32_t(count),
                          GetSettingsPath());
}

inline CString PicturePath(int fighter, int picture) {
    CString path;
    path.Format(GetHipTexturePattern(fighter).c_str(), picture);
    return path;
}

// The model draws the fighter's picture 0, which it names, as picture `picture`, and no other
// texture in another's place.
inline ::testing::AssertionResult WearsPicture(const HGMotionObject& model,
                                               HGResourceMgr& resources, int fighter, int picture) {
    HGTextureContainer* textures = resources.GetTextureContainer();
    const HGTextureTable expected = {{textures->GetTexture(PicturePath(fighter, 0)),
                                      textures->GetTexture(PicturePath(fighter, picture))}};
    if (model.GetTextureTable() == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the texture table has " << model.GetTextureTable().size()
           << " entries, not picture 0 as " << picture;
}
