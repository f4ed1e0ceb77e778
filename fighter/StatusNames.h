// The statuses, requests and events that the game's code names. "RQ_" requests come from the
// controllers, "EX_" events from the fighter itself, the judges and the stage; both reach the
// fighter as "StatusChange". Every other name of a status script is the data's own.
#pragma once

namespace StatusName {
inline constexpr char START[] = "ST_START";
inline constexpr char GUARD[] = "ST_GUARD";
inline constexpr char GUARDSQUAT[] = "ST_GUARDSQUAT";
inline constexpr char GUARDJUMP[] = "ST_GUARDJUMP";
inline constexpr char FUNBARI[] = "ST_FUNBARI";
inline constexpr char FUNBARISQUAT[] = "ST_FUNBARISQUAT";
// The statuses the guard arming sends "EX_GUARD" to.
inline constexpr const char* GUARD_DESTINATIONS[] = {GUARD, GUARDSQUAT, GUARDJUMP};
} // namespace StatusName

namespace RequestName {
inline constexpr char NEUTRAL[] = "RQ_NEUTRAL";
inline constexpr char FORWARD[] = "RQ_FORWARD";
inline constexpr char BACKWARD[] = "RQ_BACKWARD";
inline constexpr char SQUAT[] = "RQ_SQUAT";
inline constexpr char SQUATBACKWARD[] = "RQ_SQUATBACKWARD";
inline constexpr char JUMP[] = "RQ_JUMP";
inline constexpr char JUMPFORWARD[] = "RQ_JUMPFORWARD";
inline constexpr char JUMPBACKWARD[] = "RQ_JUMPBACKWARD";
inline constexpr char THROW[] = "RQ_THROW";
inline constexpr char BEHIND[] = "RQ_BEHIND";
// Asked for by the controllers and turned into one of the five by the hip's elevation.
inline constexpr char SHOT[] = "RQ_SHOT";
inline constexpr const char* SHOTS[] = {"RQ_SHOT1", "RQ_SHOT2", "RQ_SHOT3", "RQ_SHOT4", "RQ_SHOT5"};

inline constexpr char LAND[] = "EX_LAND";
inline constexpr char GETUP[] = "EX_GETUP";
inline constexpr char GUARD[] = "EX_GUARD";
inline constexpr char GUARDEND[] = "EX_GUARDEND";
inline constexpr char FUNBARI[] = "EX_FUNBARI";
// The damage reactions; each comes also with "BACK" appended, for a blow from behind.
inline constexpr const char* DAMAGES[] = {"EX_DAMAGE1",     "EX_DAMAGE2",     "EX_DAMAGE3",
                                          "EX_DAMAGESLASH", "EX_DAMAGETHROW", "EX_DAMAGEKNOCKUP"};
inline constexpr char BACK_SUFFIX[] = "BACK";

} // namespace RequestName

// Whether the name is one of the requests and events above (a damage event with or without
// "BACK" appended included).
bool IsCodeRequestName(const char* name);
