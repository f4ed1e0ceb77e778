// After a lost arcade match: "continue?", yes or no. The question comes in ("MOT_SHOW"; button 2
// skips it) and then offers yes ("MOT_YES") or no ("MOT_NO"); left and right of either player
// move the cursor with a tick, and button 2 decides, with a chime and a fade to black. A yes
// counts the continue in the last digit of the human side's score and fights the same opponent
// again, from the pre-fight; a no ends the run at the title. Presses while the question comes
// in or the picture fades only tick.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "scene/CScene.h"

class CGameoverScene : public CScene {
public:
    // Loads the question, playing "MOT_SHOW", and the fader, playing nothing.
    CGameoverScene(HGRenderer* renderer, CGameSession* session);

    // One frame. 0 when the scene has handed over (it no longer exists).
    uint32_t Step() override;
    void SubmitModels() override { SubmitTwoModels(m_Question, m_Fader); }

    // The score with one more continue counted in its last decimal digit, which stops at 9.
    static int CountContinue(int score);

    const HGMotionObject& GetQuestion() const { return m_Question; }
    const HGMotionObject& GetFader() const { return m_Fader; }

private:
    // The player's presses of this frame.
    void ReadPlayer(int player);
    bool IsFading() const;
    void PlaySound(const char* name);

    HGMotionObject m_Question;
    HGMotionObject m_Fader;
};
