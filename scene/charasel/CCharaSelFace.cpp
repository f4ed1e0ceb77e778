/*
 * Moves one select-screen face through its states. At home it stays still; resting, it may fly off
 * at a random speed; flying, it bounces between the screen edges and may rest; returning, it walks
 * home one axis at a time. Every Update ends by placing the face, plate and shadow sprites at the
 * truncated position. Submit hands them over plate first and face last.
 */
#include "scene/charasel/CCharaSelFace.h"

#include "engine/core/HGRandom.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/resource/HGResourceMgr.h"
#include "scene/charasel/CharaSelData.h"

#include <algorithm>
#include <cmath>

namespace {

// The screen size in pixels, the far limits that Bounce tests the position against.
constexpr float kScreenWidth = 640, kScreenHeight = 480;
// A flying face's speed along each axis lies in [-kMaxSpeed, kMaxSpeed).
constexpr float kMaxSpeed = 3;

void InitSprite(HGSpriteDrawer& sprite, HGResourceMgr* resources, int cell, const char* priority,
                bool alphaBlend) {
    sprite.Init(resources, CharaSelData::SHEET);
    sprite.SetCell(static_cast<int16_t>(cell));
    sprite.SetAlign(HGTextureDrawer::ALIGN_CENTER, HGTextureDrawer::ALIGN_CENTER);
    sprite.m_nPriority = HGPriorityDictionary::Lookup(priority);
    if (alphaBlend)
        sprite.SetAlphaBlend();
}

void PlaceAt(HGSpriteDrawer& sprite, float x, float y) {
    D3DXMATRIX place;
    sprite.SetWorldMatrix(*D3DXMatrixTranslation(&place, x, y, 0));
}

// Reverses a speed that carries the coordinate further out past either edge.
void Bounce(float value, float limit, float& speed) {
    // Only a speed heading further out is reversed, so a face past an edge turns back instead of
    // flipping every frame while still outside; x = 642 with speed 2 gets speed -2, and the next
    // frame's 640 leaves -2 alone.
    if ((value >= limit && speed > 0) || (value <= 0 && speed < 0))
        speed = -speed;
}

} // namespace

void CCharaSelFace::Init(HGResourceMgr* resources, int fighterId, float homeX, float homeY) {
    InitSprite(m_Face, resources, CharaSelData::FACE_CELL + fighterId, "PR_CHARASEL_FACE", true);
    InitSprite(m_Shadow, resources, CharaSelData::FACE_SHADOW_CELL, "PR_CHARASEL_FACESHADOW", true);
    InitSprite(m_Back, resources, CharaSelData::FACE_BACK_CELL, "PR_CHARASEL_FACEBACK", false);
    m_fHomeX = m_fX = homeX;
    m_fHomeY = m_fY = homeY;
    PlaceSprites();
}

uint32_t CCharaSelFace::HandleEvent(uint32_t id, uint32_t) {
    if (id == EVT_UPDATE)
        Update();
    else if (id == EVT_DRAW)
        Submit();
    return 1;
}

void CCharaSelFace::ReturnHome() {
    if (m_nState == RETURNING)
        return;
    m_nState = RETURNING;
    m_nAxisOrder = HGRand() & 1;
}

void CCharaSelFace::StepHome(float& value, float home) {
    // Clamping at home keeps a step from overshooting, which lets Update's exact equality test end
    // the return; x = 100 with home 40 goes to 70, then to 40.
    if (value < home)
        value = std::min(value + RETURN_SPEED, home);
    else
        value = std::max(value - RETURN_SPEED, home);
}

void CCharaSelFace::Update() {
    switch (m_nState) {
    case RESTING:
        if (HGRand() % CHANGE_CHANCE == 1) {
            m_nState = FLYING;
            // RandomFloat(6) shifted down by 3 gives each axis a speed in [-3, 3).
            m_fVelocityX = RandomFloat(2 * kMaxSpeed) - kMaxSpeed;
            m_fVelocityY = RandomFloat(2 * kMaxSpeed) - kMaxSpeed;
        }
        break;
    case FLYING:
        if (HGRand() % CHANGE_CHANCE == 1)
            m_nState = RESTING;
        m_fX += m_fVelocityX;
        m_fY += m_fVelocityY;
        Bounce(m_fX, kScreenWidth, m_fVelocityX);
        Bounce(m_fY, kScreenHeight, m_fVelocityY);
        break;
    case RETURNING: {
        const bool yFirst = m_nAxisOrder == 0;
        float& first = yFirst ? m_fY : m_fX;
        const float firstHome = yFirst ? m_fHomeY : m_fHomeX;
        // The first axis moves until it is exactly home, and only then does the second move; each
        // frame moves one axis.
        if (first != firstHome)
            StepHome(first, firstHome);
        else if (yFirst)
            StepHome(m_fX, m_fHomeX);
        else
            StepHome(m_fY, m_fHomeY);
        // StepHome lands exactly on home, so both coordinates eventually compare equal and the
        // face settles at AT_HOME.
        if (m_fX == m_fHomeX && m_fY == m_fHomeY)
            m_nState = AT_HOME;
        break;
    }
    default:
        break;
    }
    PlaceSprites();
}

void CCharaSelFace::PlaceSprites() {
    // Truncation keeps the sprites on whole pixels while the position keeps its fraction for the
    // next frame's move.
    const float x = std::trunc(m_fX), y = std::trunc(m_fY);
    PlaceAt(m_Face, x, y);
    PlaceAt(m_Back, x, y);
    PlaceAt(m_Shadow, x, y + SHADOW_DROP);
}

void CCharaSelFace::Submit() {
    m_Back.Submit();
    m_Shadow.Submit();
    m_Face.Submit();
}
