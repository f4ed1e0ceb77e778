// The data checker's checks of the commands that motions send to their fighter: through message
// attachments, the custom messages of hit spheres and the lines of property sets. Each command
// takes its text as the fighter reads it, and a text that reads other than the data meant is
// reported:
// - "StatusChange": one request of the status scripts; "ExecutableStatusChange": requests of
//   them; "ChangeDestStatus": pairs of such a request and a status of the scripts;
// - "HeightControl": two numbers; "SpeedControl": three, each a number or "X"; "RotControl":
//   one; "AddExgage", "SubtructExgage": one whole number;
// - "GravityControl", "FollowControl": "TRUE" or "FALSE" (anything else also switches off);
// - "CreateStopAndPlay": "EXEFF";
// - "ToEnemy": a command and the one word of its text, which is checked as that command's;
// - messages only the game itself sends ("PosNote", "AttachmentCreated", the judges' and the
//   device's) are never sent by data.
// Other names are not the fighter's base commands and are left to their receivers.
#pragma once

#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGMotionData.h"

#include <set>
#include <string>
#include <vector>

// The block lines that carry a command to the fighter, with its text: message attachments and
// the two custom messages of hit spheres.
struct CommandLines {
    const char* kind;
    size_t name, argument;
};
inline constexpr CommandLines COMMAND_LINES[] = {
    {"HGMessageAttachment", MessageLine::Message, MessageLine::Argument},
    {"CBoundingSphereAttachment", BoundingSphereLine::Message1, BoundingSphereLine::Argument1},
    {"CBoundingSphereAttachment", BoundingSphereLine::Message2, BoundingSphereLine::Argument2},
};

// The names the fighters' status scripts give their statuses and requests.
struct StatusScriptNames {
    std::set<std::string> statuses;
    std::set<std::string> requests;
};

// What is wrong with the command's text; empty when nothing is or the name is no base command.
std::string CommandProblem(const std::string& command, const std::string& text,
                           const StatusScriptNames& names);

// Appends "<where>, block <n>: <what>" for every malformed command the motion sends.
void CheckMotionCommands(const std::string& where, const HGMotionData& motion,
                         const StatusScriptNames& names, std::vector<std::string>& problems);
