// The record in which a fighter publishes its state every frame. Each fighter keeps its own and
// a copy of its opponent's; the stage copies it across every fight frame, and the controllers,
// effects and special-move objects read it. It is copied by value, the status name with it.
#pragma once

#include "platform/classlib/CString.h"
#include "platform/d3dx9/D3DXMath.h"

#include <cstdint>

struct CFighterState {
    // The current status (an "ST_" name of the status script); empty until the first switch.
    CString m_Status;
    // Knocked out below 1.
    int32_t m_nVital = 700;
    // Extra damage a good or great photograph of the fighter takes from the vital; drains by
    // 0.2 a frame.
    float m_fPendingDamage = 0;
    // In the arena; y is the height above the floor (y = 0).
    D3DXVECTOR3 m_vPos{0, 0, 0};
    // Where the motion's "Pants" note is: photographs aim at it.
    D3DXVECTOR3 m_vHip{0, 0, 0};
    // Per frame, in the fighter's own frame (turned by the orientation before it moves it).
    D3DXVECTOR3 m_vVelocity{0, 0, 0};
    // The fighter looks along its local +z axis.
    D3DXQUATERNION m_qRot{0, 0, 0, 1};
    // The body's vertical span, relative to y.
    float m_fBodyTop = 1.5f;
    float m_fBodyBottom = 0;
    int32_t m_bGravity = 0;
    // Keeps turning toward an opponent in front of it.
    int32_t m_bFollow = 1;
    // Turns toward the opponent whatever its direction, until the opponent is in front.
    int32_t m_bRefollow = 0;
    // 1 while the opponent is behind the fighter.
    int32_t m_bBehind = 0;
    // Frames until the get-up event.
    int32_t m_nGetupCounter = 0;
    // Heights (1 low, 2 middle, 4 high) of the attacks that alerted the fighter this frame.
    int32_t m_nAlertHeights = 0;
    // Defenceless and photo-opportunity flags, set by the motion for the frame.
    int32_t m_bMuboubi = 0;
    int32_t m_bShutterChance = 0;
    // Frames since the current status began.
    int32_t m_nStatusFrames = 0;
};
