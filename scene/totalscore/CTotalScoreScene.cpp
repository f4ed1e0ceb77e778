/*
 * Shows the match's totals on a board model. The constructor computes three bar lengths and a rank
 * from the session, and loads the board and the match winner's fighter. As the board's motion
 * creates attachments, OnMessage writes in the winner's score, sets the rank model's motion and
 * keeps the bar graphs; each PosNote from the winner's place moves the winner there. Step grows
 * the bars, then plays the judging and hiding motions, and the end of the hiding motion hands over
 * to the all-clear scene.
 */
#include "scene/totalscore/CTotalScoreScene.h"

#include "engine/attachment/CPosNoteAttachment.h"
#include "engine/attachment/HGMeshAttachment.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "engine/resource/HGResourceMgr.h"
#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"
#include "scene/WinnerModel.h"
#include "scene/totalscore/TotalScoreData.h"

#include <algorithm>
#include <cstdint>

using namespace TotalScoreData;

namespace {

// How the winner stands on its place: leaning back a little, turned to face the camera.
constexpr float kWinnerLean = 0.2f;
constexpr float kWinnerTurn = 3.5f;

int BarOf(int64_t pixels) {
    return static_cast<int>(std::clamp<int64_t>(pixels, 0, CTotalScoreScene::BAR_LENGTH));
}

// Full while the value stays within `free`, then shorter until it is empty at free + span.
int FallingBar(int64_t value, int64_t free, int64_t span) {
    // With free 4500 and span 5400, 4500 damage keeps BAR_LENGTH, 7200 gives (5400 - 2700) *
    // BAR_LENGTH / 5400, which is half of it, and 9900 or more clamps to 0.
    return BarOf((span - std::max<int64_t>(0, value - free)) * CTotalScoreScene::BAR_LENGTH / span);
}

} // namespace

CTotalScoreScene::BarLengths CTotalScoreScene::ComputeBarTargets(const CGameSession& s) {
    BarLengths bars{};
    bars[GUARD_BAR] = FallingBar(s.m_nDamage, 4500, 5400);
    bars[ATTACK_BAR] = FallingBar(s.m_nFightFrames, 72000, 72000);
    // In tenths: a good photograph counts 7, a great one 10.
    const int64_t photographs = int64_t(s.m_nGreatCount) + s.m_nGoodCount + s.m_nBadCount;
    // With no photographs the shot bar stays 0 from the zeroed array. A bad photograph adds only
    // to the divisor, so 2 great, 1 good and 1 bad give 27 / 40 of BAR_LENGTH.
    if (photographs > 0)
        bars[SHOT_BAR] = BarOf((int64_t(s.m_nGoodCount) * 7 + int64_t(s.m_nGreatCount) * 10) *
                               BAR_LENGTH / (photographs * 10));
    return bars;
}

int CTotalScoreScene::ComputeRank(const BarLengths& bars) {
    const int average = (bars[GUARD_BAR] + bars[ATTACK_BAR] + bars[SHOT_BAR]) / 3;
    // The average truncates: bars 200, 200 and 147 sum to 547, which averages to 182, rank 0.
    return average >= 182 ? 0 : average >= 91 ? 1 : 2;
}

CTotalScoreScene::CTotalScoreScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::TotalScore), m_Targets(ComputeBarTargets(*session)),
      m_nRank(ComputeRank(m_Targets)) {
    HGResourceMgr* resources = session->m_pResources.get();
    m_Board.LoadModel(resources, BOARD_MODEL, this, 1);
    m_Board.ChangeMotion(DEFAULT_MOTION);
    for (const char* motion : {DEFAULT_MOTION, JUDGE_MOTION, HIDE_MOTION})
        if (!CheckShowable(m_Board, motion))
            break;
    // The board's note places the winner, every frame.
    const int fighter = session->m_nFighter[GetMatchWinner(*session)];
    LoadFighterModel(m_Winner, fighter, 0.0f, WINNER_FIRST_MOTION);
    DressInNewestPicture(m_Winner, resources, fighter);
    m_Winner.ChangeMotion(WINNER_MOTION);
}

uint32_t CTotalScoreScene::OnMessage(const CString* message, uintptr_t arg,
                                     HGMessageSender* sender) {
    CScene::OnMessage(message, arg, sender);
    if (GiveScreenCamera(message, sender))
        return 0;
    if (*message == HGMotionMessage::ATTACHMENT_CREATED) {
        OnAttachmentCreated(sender);
    } else if (*message == "PosNote") {
        const auto* note = HGAttachment::FromSender<CPosNoteAttachment>(sender);
        if (!note || note->GetInstanceName() != WINNER_PLACE)
            return 0;
        const auto* place = reinterpret_cast<const D3DXVECTOR3*>(arg);
        D3DXMATRIX lean, turn, move;
        D3DXMatrixRotationX(&lean, kWinnerLean);
        D3DXMatrixRotationY(&turn, kWinnerTurn);
        D3DXMatrixTranslation(&move, place->x, place->y, place->z);
        // With D3DX row vectors, the product first leans the winner about X, then turns it about
        // Y, then moves it to the noted place.
        m_Winner.SetWorldMatrix(lean * turn * move);
    } else {
        // Any other message naming one of the winner's answers switches the winner to the motion
        // of that rank.
        for (int rank = 0; rank < 3; ++rank)
            if (*message == WINNER_ANSWERS[rank])
                m_Winner.ChangeMotion(RANK_MOTIONS[rank]);
    }
    return 0;
}

void CTotalScoreScene::OnAttachmentCreated(HGMessageSender* sender) {
    const HGAttachment* attachment = HGAttachment::FromSender(sender);
    if (!attachment)
        return;
    const CString& name = attachment->GetInstanceName();
    if (name == SCORE_NUMBER) {
        if (auto* number = HGAttachment::FromSender<HGNumberAttachment>(sender))
            number->GetDrawer()->SetValue(m_pSession->m_nScore[GetMatchWinner(*m_pSession)]);
    } else if (name == RANK) {
        if (auto* rank = HGAttachment::FromSender<HGMeshAttachment>(sender))
            rank->GetMotionObject()->ChangeMotion(RANK_MOTIONS[m_nRank]);
    } else {
        for (int bar = 0; bar < BAR_COUNT; ++bar)
            if (name == GRAPHS[bar])
                m_Graphs[bar] = HGAttachment::FromSender<HGFrameAttachment>(sender);
    }
}

bool CTotalScoreScene::GrowBars() {
    bool grew = false;
    for (int bar = 0; bar < BAR_COUNT; ++bar) {
        // Every bar grows by one unit a frame until it reaches its target, and the result stays
        // true while any bar still grows.
        if (m_Shown[bar] < m_Targets[bar]) {
            ++m_Shown[bar];
            grew = true;
        }
        if (HGFrameAttachment* graph = m_Graphs[bar].Get()) {
            D3DXMATRIX length;
            // The graph's local matrix is replaced every frame, with its x scale set to the shown
            // length.
            graph->SetLocalMatrix(*D3DXMatrixScaling(&length, float(m_Shown[bar]), 1.0f, 1.0f));
        }
    }
    return grew;
}

uint32_t CTotalScoreScene::Step() {
    if (CannotShow())
        return ChangeScene(SceneKind::AllClear);
    m_Board.AdvanceFrame();
    m_Winner.AdvanceFrame();
    HGSoundContainer* sounds = m_pSession->m_pResources->GetSoundContainer();
    if (m_Board.GetMotionName() == DEFAULT_MOTION && m_Board.IsMotionEnd()) {
        if (GrowBars()) {
            // Started once when growth begins, and kept until the first frame in which no bar
            // grew.
            if (m_hGraphSound == -1)
                m_hGraphSound = sounds->Play(GRAPH_SOUND, 1);
        } else {
            // That same frame switches to the judging motion, so this branch is not reached again.
            sounds->Stop(m_hGraphSound);
            m_hGraphSound = -1;
            m_Board.ChangeMotion(JUDGE_MOTION);
        }
    }
    // Button 2 counts only after JUDGE_WAIT_FRAMES frames of the judging motion; the motion's end
    // moves on regardless.
    if (m_Board.GetMotionName() == JUDGE_MOTION &&
        ((m_Board.GetFrame() >= JUDGE_WAIT_FRAMES && IsNewlyPressedByEither(KEY_BUTTON2)) ||
         m_Board.IsMotionEnd()))
        m_Board.ChangeMotion(HIDE_MOTION);
    if (m_Board.GetMotionName() == HIDE_MOTION && m_Board.IsMotionEnd())
        return ChangeScene(SceneKind::AllClear);
    return 1;
}
