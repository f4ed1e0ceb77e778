/*
 * Builds a fighter by roster id through a table of makers, each creating its class with new, so
 * callers never name a fighter class; an id outside the table is refused with an error box.
 */
#include "fighter/FighterFactory.h"

#include "fighter/CBarrec.h"
#include "fighter/CCorvane.h"
#include "fighter/CFendral.h"
#include "fighter/CGastrov.h"
#include "fighter/CLumivek.h"
#include "fighter/CMordelin.h"
#include "fighter/CPellacor.h"
#include "fighter/CQuessa.h"
#include "fighter/CTirelle.h"
#include "fighter/Roster.h"
#include "platform/classlib/AfxMessageBox.h"

#include <string>

namespace {

using Maker = CFighter* (*)(HGResourceMgr*, HGMessageListener*, int16_t, int32_t);

// One instantiation per class gives every table entry the same signature.
template <class Fighter>
CFighter* Make(HGResourceMgr* resources, HGMessageListener* stage, int16_t side, int32_t hipIndex) {
    return new Fighter(resources, stage, side, hipIndex);
}

// By fighter id.
constexpr Maker kMakers[FIGHTER_COUNT] = {
    &Make<CBarrec>,   &Make<CCorvane>,  &Make<CFendral>, &Make<CGastrov>, &Make<CLumivek>,
    &Make<CMordelin>, &Make<CPellacor>, &Make<CQuessa>,  &Make<CTirelle>,
};

} // namespace

CFighter* CreateFighter(int fighterId, HGResourceMgr* resources, HGMessageListener* stage,
                        int16_t side, int32_t hipIndex) {
    // The check comes before indexing: -1 or FIGHTER_COUNT would read outside kMakers.
    if (fighterId < 0 || fighterId >= FIGHTER_COUNT) {
        const std::string text = "There is no fighter " + std::to_string(fighterId) +
                                 ": fighters are numbered 0 to " +
                                 std::to_string(FIGHTER_COUNT - 1) + ".";
        AfxMessageBox(text.c_str(), MB_ICONERROR);
        return nullptr;
    }
    // The table follows id order: id 4 builds a CLumivek.
    return kMakers[fighterId](resources, stage, side, hipIndex);
}
