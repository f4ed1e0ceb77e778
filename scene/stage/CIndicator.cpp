/*
 * Keeps the fight indicator's attachments in step with the round. The constructor records both
 * sides and loads the model. The model's attachment-created messages reach OnMessage, and Catch
 * files each one into its side's references or hides it at once. Each update event steps the
 * model, shrinks the damage trails and rescales the three vital bars through UpdateBars and
 * ScaleBar. The owner passes each frame's report to UpdateGauges, which feeds Report: it grows the
 * trail, sets the score and scales the gauge clipper. AddWinMark shows marks as rounds are won.
 */
#include "scene/stage/CIndicator.h"

#include <algorithm>
#include <cmath>

namespace {

// Scales a frame attachment along x; the frame it hangs on places it.
void ScaleAlongX(HGFrameAttachment* attachment, float scale) {
    // A bar or clipper the model never made leaves its reference empty, and its scaling is
    // skipped.
    if (!attachment)
        return;
    D3DXMATRIX scaling;
    attachment->SetLocalMatrix(*D3DXMatrixScaling(&scaling, scale, 1, 1));
}

// Scales a bar to its length for that much of the full vital: whole pixels, BAR_LENGTH at
// full vital, none at no vital or below (a negative scale would draw the bar mirrored) and
// never beyond the full bar.
void ScaleBar(HGFrameAttachment* bar, double vital, int32_t fullVital) {
    // With vital 350 of 700, trunc(350*259/700) = trunc(129.5) = 129 pixels; 720 of 700 gives
    // 266.4, capped at 259. A full vital of 0 leaves every bar at zero length and avoids a
    // division by zero.
    double length = 0;
    if (fullVital > 0 && vital > 0)
        length = std::min(std::trunc(vital * CIndicator::BAR_LENGTH / fullVital),
                          double{CIndicator::BAR_LENGTH});
    ScaleAlongX(bar, static_cast<float>(length));
}

// Only sprite attachments yield a drawer; for the other names this is null and is not used.
HGTextureDrawer* DrawerOf(HGMessageSender* sender) {
    auto* attachment = HGAttachment::FromSender<HGTextureDrawerAttachment>(sender);
    return attachment ? attachment->GetDrawer() : nullptr;
}

} // namespace

CIndicator::CIndicator(HGResourceMgr* resources, HGEventObject* parent, int32_t fighter0,
                       int32_t fighter1, int32_t human0, int32_t human1, int32_t vital0,
                       int32_t vital1, int32_t wins0, int32_t wins1) {
    parent->Subscribe(this, EVT_UPDATE, 1);
    parent->Subscribe(this, EVT_DRAW, 1);
    const int32_t fighters[2] = {fighter0, fighter1}, humans[2] = {human0, human1},
                  vitals[2] = {vital0, vital1}, wins[2] = {wins0, wins1};
    for (int side = 0; side < 2; ++side) {
        m_Sides[side].fighterId = fighters[side];
        m_Sides[side].human = humans[side];
        // The vital passed in becomes the bars' full length, so the bars start full whatever that
        // vital is.
        m_Sides[side].fullVital = m_Sides[side].vital = vitals[side];
        m_Sides[side].wins = wins[side];
    }
    m_Model.LoadModel(resources, "dat\\Stage\\indicator.x", this, 1);
    m_Model.ExcludeCamera("USER");
    m_Model.ExcludeCamera("JUDGE");
    m_Model.ChangeMotion("MOT_DEFAULT");
    // Scales whatever bars were caught so far to the starting vital before the first report
    // arrives.
    Update();
}

CIndicator::~CIndicator() = default;

uint32_t CIndicator::HandleEvent(uint32_t id, uint32_t) {
    if (id == EVT_UPDATE)
        Update();
    else if (id == EVT_DRAW)
        m_Model.Submit();
    return 1;
}

uint32_t CIndicator::OnMessage(const CString* message, uintptr_t, HGMessageSender* sender) {
    // Every other message is ignored and answered with 0.
    if (*message != HGMotionMessage::ATTACHMENT_CREATED)
        return 0;
    const HGAttachment* attachment = HGAttachment::FromSender(sender);
    if (!attachment)
        return 0;
    // Each attachment is offered to both sides, and only the side whose digit ends the name takes
    // it: "Face1" goes to side 0, "Face2" to side 1.
    Catch(m_Sides[0], "1", attachment->GetInstanceName(), sender);
    Catch(m_Sides[1], "2", attachment->GetInstanceName(), sender);
    return 0;
}

void CIndicator::Catch(Side& side, const CString& digit, const CString& name,
                       HGMessageSender* sender) {
    HGTextureDrawer* drawer = DrawerOf(sender);
    // For fighter 3, the face shows cell 46 and the name cell 36.
    if (name == "Face" + digit) {
        if (drawer)
            drawer->SetCell(static_cast<int16_t>(side.fighterId + FACE_CELL));
    } else if (name == "Name" + digit) {
        if (drawer)
            drawer->SetCell(static_cast<int16_t>(side.fighterId + NAME_CELL));
    } else if (name == "ScoreLabel" + digit) {
        if (drawer && !side.human)
            drawer->Hide();
    } else if (name == "PleaseWait" + digit) {
        if (drawer && side.human)
            drawer->Hide();
    } else if (name == "Score" + digit) {
        // The score reference is kept even for a computer side, so Report still sets the value of
        // the hidden number.
        auto* score = HGAttachment::FromSender<HGNumberAttachment>(sender);
        side.score = score;
        if (score && !side.human)
            score->GetDrawer()->Hide();
    } else if (name == "ExNum" + digit) {
        side.gaugeCount = HGAttachment::FromSender<HGNumberAttachment>(sender);
    } else if (name == "Vital" + digit) {
        side.vitalBar = HGAttachment::FromSender<HGFrameAttachment>(sender);
    } else if (name == "Pot" + digit) {
        side.potBar = HGAttachment::FromSender<HGFrameAttachment>(sender);
    } else if (name == "Damage" + digit) {
        side.damageBar = HGAttachment::FromSender<HGFrameAttachment>(sender);
    } else if (name == "ExClip" + digit) {
        side.gaugeClip = HGAttachment::FromSender<HGFrameAttachment>(sender);
    } else {
        // "VMark1_1" is mark 0 and "VMark1_2" is mark 1. A mark is hidden when it is made unless
        // the wins brought in reach it: with 1 win, "_1" shows and "_2" is hidden.
        for (int mark = 0; mark < 2; ++mark)
            if (name == "VMark" + digit + "_" + std::to_string(mark + 1)) {
                side.winMarks[mark] = HGAttachment::FromSender<HGTextureDrawerAttachment>(sender);
                if (drawer && side.wins < mark + 1)
                    drawer->Hide();
            }
    }
}

void CIndicator::Update() {
    m_Model.AdvanceFrame();
    for (Side& side : m_Sides) {
        // The trail loses one vital point per frame and never goes below 0, which also clears a
        // trail made negative by a rise in vital.
        side.damageTrail = std::max(side.damageTrail - 1.0f, 0.0f);
        UpdateBars(side);
    }
}

void CIndicator::UpdateBars(Side& side) {
    const double vital = side.vital;
    // Vital 500, pending 40 and trail 30 scale the vital bar for 460, the damage bar for 530 and
    // the pot bar for 500.
    ScaleBar(side.vitalBar.Get(), vital - side.pendingDamage, side.fullVital);
    ScaleBar(side.damageBar.Get(), vital + side.damageTrail, side.fullVital);
    ScaleBar(side.potBar.Get(), vital, side.fullVital);
}

void CIndicator::UpdateGauges(int32_t vital0, int32_t vital1, int32_t pending0, int32_t pending1,
                              int32_t score0, int32_t score1, int32_t gauge0, int32_t gauge1) {
    Report(m_Sides[0], vital0, pending0, score0, gauge0);
    Report(m_Sides[1], vital1, pending1, score1, gauge1);
}

void CIndicator::Report(Side& side, int32_t vital, int32_t pendingDamage, int32_t score,
                        int32_t gauge) {
    // The difference is taken in 64 bits so that extreme vitals cannot overflow. A fall from 500
    // to 450 adds 50 to the trail.
    side.damageTrail += static_cast<float>(int64_t{side.vital} - vital);
    side.vital = vital;
    side.pendingDamage = pendingDamage;
    if (HGNumberAttachment* number = side.score.Get())
        number->GetDrawer()->SetValue(score);
    gauge = std::max(gauge, 0);
    // Gauge 250 gives 0.5 and a count of 2. Gauge 300 is capped at 299, giving 0.99, while the
    // count uses the uncapped 300 and shows 3. Gauge 200 gives 0, raised to EMPTY_GAUGE_SCALE.
    const float filled = static_cast<float>(std::min(gauge, GAUGE_SHOWN) % GAUGE_BAR) * 0.01f;
    ScaleAlongX(side.gaugeClip.Get(), std::max(filled, EMPTY_GAUGE_SCALE));
    if (HGNumberAttachment* count = side.gaugeCount.Get())
        count->GetDrawer()->SetValue(gauge / GAUGE_BAR);
}

void CIndicator::AddWinMark(int32_t side) {
    if (side < 0 || side > 1)
        return;
    Side& winner = m_Sides[side];
    // The bound keeps wins from indexing past the two marks. Wins still rises, so later calls stay
    // out of range and show nothing.
    if (winner.wins >= 0 && winner.wins < 2)
        if (HGTextureDrawerAttachment* mark = winner.winMarks[winner.wins].Get())
            mark->GetDrawer()->Show();
    ++winner.wins;
}
