#include "fighter/FighterFactory.h"

#include "fighter/Roster.h"
#include "platform/classlib/AfxMessageBox.h"

#include <string>

CFighter* CreateFighter(int fighterId, HGResourceMgr* resources, HGMessageListener* stage,
                        int16_t side, int32_t hipIndex) {
    if (fighterId < 0 || fighterId >= FIGHTER_COUNT) {
        const std::string text = "There is no fighter " + std::to_string(fighterId) +
                                 ": fighters are numbered 0 to " +
                                 std::to_string(FIGHTER_COUNT - 1) + ".";
        AfxMessageBox(text.c_str(), MB_ICONERROR);
        return nullptr;
    }
    return new CFighter(resources, GetFighterModelPath(fighterId), GetStatusScriptPath(fighterId),
                        stage, side, hipIndex, fighterId);
}
