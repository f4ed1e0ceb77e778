// The requests that the controllers send, as their scripts say: the players' command script
// and the computer's motive script (with the scripts they include).
#pragma once

#include "fighter/ScriptReader.h"

#include <set>

struct ControllerRequests {
    std::set<CString> players, computer;
};

// Reads both scripts through the game's loaders; the scripts' own checks report their
// problems, so none are kept here.
ControllerRequests ReadControllerRequests(const ScriptSource& source);
