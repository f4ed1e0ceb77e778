// The bonus after the ending, when the run unlocked a picture: the fighter who won shows off the
// picture just unlocked ("MOT_NEWPANTY") inside the bonus frame, whose "MOT_DEFAULT" sets how
// long the scene lasts; then the opening follows. The frame's camera controller frames the
// fighter.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "scene/CScene.h"

class CNewPantyScene : public CScene {
public:
    // Loads the frame and the winner's fighter, wearing its newest picture.
    CNewPantyScene(HGRenderer* renderer, CGameSession* session);

    // The frame's camera controller gets the back-buffer camera.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // One frame. 0 when the scene has handed over (it no longer exists).
    uint32_t Step() override;
    void SubmitModels() override { SubmitTwoModels(m_Frame, m_Fighter); }

    const HGMotionObject& GetFrameModel() const { return m_Frame; }
    const HGMotionObject& GetFighter() const { return m_Fighter; }

private:
    HGMotionObject m_Frame;
    HGMotionObject m_Fighter;
};
