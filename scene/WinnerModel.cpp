/*
 * Finds the match winner from the session's win counts, and swaps a fighter model's first hip
 * picture for its newest unlocked one, building each picture's path from the roster's pattern.
 */
#include "scene/WinnerModel.h"

#include "engine/motion/HGMotionObject.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/Roster.h"
#include "scene/CGameSession.h"

namespace {

constexpr int kWinsOfMatch = 2;

// Fills the fighter's pattern with the picture number; a fighter with three pictures unlocked is
// dressed with picture 2 in place of picture 0.
CString HipPicture(int fighter, int picture) {
    CString path;
    path.Format(GetHipTexturePattern(fighter).c_str(), picture);
    return path;
}

} // namespace

int GetMatchWinner(const CGameSession& session) {
    return session.m_nWins[0] == kWinsOfMatch ? 0 : 1;
}

void DressInNewestPicture(HGMotionObject& model, HGResourceMgr* resources, int fighter) {
    if (!resources || GetHipTexturePattern(fighter).empty())
        return;
    HGTextureContainer* textures = resources->GetTextureContainer();
    HGTexture* named = textures->GetTexture(HipPicture(fighter, 0));
    HGTexture* newest = textures->GetTexture(HipPicture(fighter, GetPantsCount(fighter) - 1));
    if (named && newest)
        model.SetTextureTable({{named, newest}});
}
