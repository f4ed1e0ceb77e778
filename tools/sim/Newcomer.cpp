/*
 * Drives player 1's keys from a seeded random plan. Step picks a plan at the start of each
 * 12-frame slot, Keys maps the plan and the slot's frame to binding bits, and Hold turns only the
 * bits that changed into keyboard presses and releases. Release lets every key go and restarts the
 * slot.
 */
#include "tools/sim/Newcomer.h"

#include "engine/input/HGInputMgr.h"
#include "platform/dinput/DInput.h"

namespace {

constexpr int kSlotFrames = 12;
// A button is held this long: a tap.
constexpr int kTapFrames = 4;
// The quarter circle: each direction this long, then the button with the last direction.
constexpr int kCircleStepFrames = 3;
constexpr int kBindings = 8;

} // namespace

Newcomer::Newcomer(unsigned seed, bool idle) : m_Random(seed), m_bIdle(idle) {}

void Newcomer::Choose() {
    // One draw in ten picks the quarter circle; otherwise the seven-way pick gives walk toward,
    // walk away, buttons 1 to 4 (picks 2 to 5) or nothing, each one time in seven.
    std::uniform_int_distribution<int> tenth(0, 9), plan(0, 6), button(0, 3), coin(0, 1);
    m_nButton = 0;
    if (tenth(m_Random) == 0) {
        m_Plan = Plan::QuarterCircle;
        m_bToward = coin(m_Random) == 1;
        m_nButton = button(m_Random);
        return;
    }
    // Walk toward, walk away, one of the four buttons, or nothing.
    const int pick = plan(m_Random);
    if (pick == 0) {
        m_Plan = Plan::Toward;
    } else if (pick == 1) {
        m_Plan = Plan::Away;
    } else if (pick <= 5) {
        m_Plan = Plan::Button;
        m_nButton = pick - 2;
    } else {
        m_Plan = Plan::Nothing;
    }
}

uint8_t Newcomer::Keys(bool onRight) const {
    // Toward is the direction away from the fighter's own side: a fighter on the right walks
    // toward with left.
    const uint8_t toward = onRight ? kLeft : kRight;
    const uint8_t away = onRight ? kRight : kLeft;
    const uint8_t button = static_cast<uint8_t>(kButton1 << m_nButton);
    switch (m_Plan) {
    case Plan::Toward:
        return toward;
    case Plan::Away:
        return away;
    case Plan::Button:
        return m_nFrame < kTapFrames ? button : 0;
    case Plan::QuarterCircle: {
        const uint8_t side = m_bToward ? toward : away;
        // At 3 frames a step, frames 0 to 2 hold down, 3 to 5 down and the side, 6 to 8 the side,
        // and 9 to 11 the side with the button.
        switch (m_nFrame / kCircleStepFrames) {
        case 0:
            return kDown;
        case 1:
            return kDown | side;
        case 2:
            return side;
        default:
            return side | button;
        }
    }
    case Plan::Nothing:
        break;
    }
    return 0;
}

void Newcomer::Step(bool onRight) {
    if (m_bIdle)
        return;
    if (m_nFrame == 0)
        Choose();
    Hold(Keys(onRight));
    // The frame wraps at 12, so the next Step after frame 11 chooses a new plan.
    m_nFrame = (m_nFrame + 1) % kSlotFrames;
}

void Newcomer::Release() {
    Hold(0);
    m_nFrame = 0;
}

void Newcomer::Hold(uint8_t keys) {
    for (int binding = 0; binding < kBindings; ++binding) {
        const uint8_t bit = static_cast<uint8_t>(1 << binding);
        // Only changed bits are pushed, so a key held over many frames sends one press; bindings
        // not on device 0 are skipped.
        if ((keys & bit) == (m_Held & bit))
            continue;
        // Player 1's keys are on the keyboard, device 0.
        const HGKeyBinding key = HGInputMgr::GetBinding(0, binding);
        if (key.wDevice == 0)
            DInputPushKey(static_cast<BYTE>(key.wCode), (keys & bit) != 0);
    }
    m_Held = keys;
}
