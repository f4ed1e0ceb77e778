// The end of a cleared arcade run, before the ending: on the board, the winner's score and
// three bars that grow to what the run earned (guard: little damage taken; attack: a quick
// run; shot: well-judged photographs), one pixel a frame all at once, with a whirr while any
// grows; then the rank from their average, to which the winner, wearing its newest picture,
// answers. After the judging has shown for JUDGE_WAIT_FRAMES frames, button 2 of either player
// takes the board away, as its end does; then the all clear follows.
#pragma once

#include "engine/attachment/AttachmentRef.h"
#include "engine/attachment/HGFrameAttachment.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/sound/HGSoundContainer.h"
#include "scene/CScene.h"

#include <array>

class CTotalScoreScene : public CScene {
public:
    enum Bar { GUARD_BAR, ATTACK_BAR, SHOT_BAR, BAR_COUNT };
    // The longest bar, in pixels.
    static constexpr int BAR_LENGTH = 275;
    // Frames of "MOT_JUDGE" (0 to 299) in which button 2 is not read.
    static constexpr int JUDGE_WAIT_FRAMES = 300;

    using BarLengths = std::array<int, BAR_COUNT>;
    // The lengths the bars grow to, from the run's statistics in the session: the guard bar is
    // full up to 4500 damage taken and empty from 9900; the attack bar full up to 72000 frames
    // fought and empty from 144000; the shot bar the share of photographs judged great (good
    // ones counting 0.7), and 0 without photographs. Fractions of a pixel are cut off.
    static BarLengths ComputeBarTargets(const CGameSession& session);
    // The rank of the bars' average (in whole pixels): 0 (A) from 182, 1 (B) from 91, else 2
    // (C).
    static int ComputeRank(const BarLengths& bars);

    // Works out the bars and the rank, loads the board (playing "MOT_DEFAULT") and the winner
    // (wearing its newest picture, standing).
    CTotalScoreScene(HGRenderer* renderer, CGameSession* session);

    // The board's attachments when they are made (of the kinds used; any other is left
    // alone), the winner's place and the rank model's calls for the winner's answer.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // One frame. 0 when the scene has handed over (it no longer exists).
    uint32_t Step() override;
    void SubmitModels() override { SubmitTwoModels(m_Board, m_Winner); }

    int GetBarTarget(Bar bar) const { return m_Targets[bar]; }
    int GetBarShown(Bar bar) const { return m_Shown[bar]; }
    int GetRank() const { return m_nRank; }
    HGSoundHandle GetGraphSound() const { return m_hGraphSound; }
    const HGMotionObject& GetBoard() const { return m_Board; }
    const HGMotionObject& GetWinner() const { return m_Winner; }
    // The bar's graph while it lives; else NULL.
    HGFrameAttachment* GetGraph(Bar bar) const { return m_Graphs[bar].Get(); }

private:
    // Grows every bar that is short of its length by a pixel and stretches its graph; whether
    // any grew.
    bool GrowBars();
    void OnAttachmentCreated(HGMessageSender* sender);

    HGMotionObject m_Board;
    HGMotionObject m_Winner;
    std::array<AttachmentRef<HGFrameAttachment>, BAR_COUNT> m_Graphs;
    BarLengths m_Targets{};
    BarLengths m_Shown{};
    int m_nRank = 0;
    HGSoundHandle m_hGraphSound = -1;
};
