// The fighter who won the arcade run, as the scenes at its end show it: the side that won the
// last match, and its fighter wearing the newest of its unlocked hip pictures.
#pragma once

class CGameSession;
class HGMotionObject;
class HGResourceMgr;

// The side that won the match just played: side 0 when it has two wins, else side 1.
int GetMatchWinner(const CGameSession& session);

// Dresses the model of the fighter in its newest unlocked picture: the model names picture 0,
// which is then drawn as the newest one. The model keeps its own picture when either picture
// is missing.
void DressInNewestPicture(HGMotionObject& model, HGResourceMgr* resources, int fighter);
