// The fighter who won the arcade run, as the scenes at its end show it: the side that won the
// last match, and its fighter wearing the newest of its unlocked hip pictures.
#pragma once

class CGameSession;
class HGMessageListener;
class HGMotionObject;
class HGResourceMgr;

// The side that won the match just played: side 0 when it has two wins, else side 1.
int GetMatchWinner(const CGameSession& session);

// Loads the fighter's model into `model` (attachments reporting to `receiver`), to draw at
// "PR_NORMAL", dressed in the fighter's newest unlocked picture: the model names picture 0,
// which is drawn as the newest one. The model keeps its own picture when either picture is
// missing.
void LoadInNewestPicture(HGMotionObject& model, HGResourceMgr* resources, int fighter,
                         HGMessageListener* receiver);
