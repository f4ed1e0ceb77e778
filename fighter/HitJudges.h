// The two judges the stage runs once per fight frame, over every record of HitRecordRegistry.
// Each first finds every meeting and only then sends its messages, through copies of the
// records, so that spheres ending on those messages cannot disturb the judging. A message goes
// to every listener of the sending record (the sphere, its receiver, whoever claimed it) with
// the address of the partner record's copy as the argument and the sending copy as the sender.
//
// Spheres of one owner never meet, and all spheres made by one motion object are one attack.
#pragma once

#include "platform/classlib/CString.h"

namespace JudgeMessage {
// To the guard sphere's side: its guard stopped an attack.
inline constexpr char GUARDED[] = "Guarded";
// To the attack's side: the attack was guarded.
inline constexpr char REJECTED[] = "Rejected";
// To the attack's side: the attack hit.
inline constexpr char ATTACKED[] = "Attacked";
// To the damage sphere's side: it was hit.
inline constexpr char DAMAGED[] = "Damaged";
// To the damage sphere's side: an attack's warning zone touches it.
inline constexpr char ALERTED[] = "Alerted";
} // namespace JudgeMessage

// Whether the message ends the spheres it names ("Guarded", "Rejected", "Attacked", "Damaged").
bool IsSphereEndingMessage(const CString& message);

// How the alert judge keeps a fighter from being warned twice over. False: once a fighter's
// warning zone has warned the other side in a frame, that fighter is not warned itself in the
// same frame, so of two fighters that warn each other at once only the one met first is
// warned; every warning zone of an attack still warns, so their heights add up. True: each
// attack warns one damage sphere a frame, and both sides of a trade are warned.
//
// False is the game's rule: in a trade the side met first may guard while the other is caught
// in its own attack, and the guard heights of several warning zones add up.
inline constexpr bool ALERT_ONCE_PER_ATTACK = false;

// Every alert sphere against every damage sphere of another owner: "Alerted" to the damage
// sphere's side, one per meeting. No heights, no custom messages, nothing switched off.
void JudgeAlert();

// Attack spheres first against guard spheres of another owner that share a height, then
// against damage spheres of another owner. An attack gives at most one result a frame, and
// once it was guarded or hit every attack sphere it has is switched off. Then, for the guards
// found, "Guarded" from each guard sphere (with its first custom message), then "Rejected" from
// each guarded attack (with its second); for the hits, "Attacked" from each hitting attack (with
// its first), then "Damaged" from each damage sphere hit (with its first).
void JudgeHits();
