// A scripted player new to the game, at player 1's keys: every 12 frames it picks at random
// what to do for the next 12: walk toward or away from the opponent, tap one of the four
// buttons, roll a quarter circle (down, down and a side, the side) into a button (one time
// in ten), or nothing. The keys go through the input layer as the keyboard makes them, so
// that the human controller reads them as it reads a player's. A seed makes the same player.
#pragma once

#include <cstdint>
#include <random>

class Newcomer {
public:
    // An idle player presses nothing at all.
    Newcomer(unsigned seed, bool idle);

    // Presses and lets go of keys for the next frame; `onRight` is whether its fighter stands
    // on the right of the screen, as the player sees it.
    void Step(bool onRight);
    // Lets go of every key and starts a new slot with the next step (at a round's end).
    void Release();

private:
    enum class Plan { Toward, Away, Button, QuarterCircle, Nothing };
    // Bits of the player's eight bindings: left, up, right, down, buttons 1 to 4.
    static constexpr uint8_t kLeft = 1, kRight = 4, kDown = 8, kButton1 = 16;

    void Choose();
    // The keys held in frame `m_nFrame` of the slot.
    uint8_t Keys(bool onRight) const;
    void Hold(uint8_t keys);

    std::mt19937 m_Random;
    bool m_bIdle;
    int m_nFrame = 0; // of the slot
    Plan m_Plan = Plan::Nothing;
    int m_nButton = 0;      // 0 to 3
    bool m_bToward = false; // the quarter circle's side
    uint8_t m_Held = 0;
};
