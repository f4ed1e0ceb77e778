/*
 * Matches the name's text against every request and event name the code sends, list by list, and
 * answers true on the first match.
 */
#include "fighter/StatusNames.h"

#include <string>

bool IsCodeRequestName(const char* name) {
    using namespace RequestName;
    const std::string text(name);
    for (const char* code :
         {NEUTRAL, FORWARD, BACKWARD, SQUAT, SQUATBACKWARD, JUMP, JUMPFORWARD, JUMPBACKWARD, THROW,
          BEHIND, SHOT, LAND, GETUP, GUARD, GUARDEND, FUNBARI})
        if (text == code)
            return true;
    for (const char* shot : SHOTS)
        if (text == shot)
            return true;
    // Each damage name is tried twice, so "EX_DAMAGE1BACK" matches as well as "EX_DAMAGE1".
    for (const char* damage : DAMAGES)
        if (text == damage || text == std::string(damage) + BACK_SUFFIX)
            return true;
    return false;
}
