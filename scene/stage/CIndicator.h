// The fight indicator: the heads-up display of a round. Its picture is the model
// "dat\Stage\indicator.x", whose "MOT_DEFAULT" makes sprite, number and clipper attachments
// with fixed instance names; the indicator catches them as they are made (the names ending in
// 1 belong to side 0, those ending in 2 to side 1) and from then on only changes their cells,
// values, visibility and scaling:
//
//   "Face1", "Name1"           the cell of the fighter's face (id + 43) and name (id + 33)
//   "VMark1_1", "VMark1_2"     the marks of the first and second round won
//   "Score1", "ScoreLabel1"    the score and its label, shown for a human side only
//   "PleaseWait1"              shown for a computer side only
//   "Vital1", "Pot1", "Damage1"  the vital bars, scaled along x to whole pixels: BAR_LENGTH at
//                              full vital for a bar cell one pixel wide
//   "ExClip1", "ExNum1"        the clipper over the gauge sprite, scaled along x by the filled
//                              part of the current gauge bar, and the count of full bars
//
// An attachment is used only while it lives and only when it is of the kind its name asks
// for; a name the model lacks is passed over.
#pragma once

#include "engine/attachment/AttachmentRef.h"
#include "engine/attachment/HGFrameAttachment.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"
#include "engine/motion/HGMotionObject.h"

#include <cstdint>

class HGResourceMgr;

class CIndicator : public HGEventObject, public HGMessageListener {
public:
    // A full vital bar in pixels.
    static constexpr int32_t BAR_LENGTH = 259;
    // The gauge's bars: each holds this much, and the gauge shows at most 299 of it (a full
    // gauge of 300 shows three bars and the fourth 0.99 filled).
    static constexpr int32_t GAUGE_BAR = 100;
    static constexpr int32_t GAUGE_SHOWN = 299;
    // The clipper's scale for an empty gauge bar: the mask never collapses to nothing.
    static constexpr float EMPTY_GAUGE_SCALE = 0.001f;
    static constexpr int32_t FACE_CELL = 43;
    static constexpr int32_t NAME_CELL = 33;

    // For side 0 and side 1: the fighter id, whether a human plays it, the fighter's vital
    // now (the full length of its bars) and the rounds it has won. Subscribes to the parent
    // for the update and draw events, loads the model (never drawn by the "USER" and "JUDGE"
    // cameras), plays "MOT_DEFAULT" and updates once.
    CIndicator(HGResourceMgr* resources, HGEventObject* parent, int32_t fighter0, int32_t fighter1,
               int32_t human0, int32_t human1, int32_t vital0, int32_t vital1, int32_t wins0,
               int32_t wins1);
    ~CIndicator() override;

    // Update: Update. Draw: the model is submitted. Always 1.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;
    // "AttachmentCreated": catches the model's attachments by instance name.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // One frame: the model steps, the damage trails shrink by one vital point and the bars
    // take their lengths.
    void Update();
    // The frame's report of both sides: vitals, pending damage, scores and gauges. A fall in
    // vital lengthens the damage trail (a rise shortens it); a negative gauge shows as empty.
    void UpdateGauges(int32_t vital0, int32_t vital1, int32_t pending0, int32_t pending1,
                      int32_t score0, int32_t score1, int32_t gauge0, int32_t gauge1);
    // The side (0 or 1) has won a round: its next win mark shows. Only two marks exist; a
    // further win, or another side, shows nothing.
    void AddWinMark(int32_t side);

    HGMotionObject& GetModel() { return m_Model; }

private:
    struct Side {
        int32_t fighterId = 0;
        int32_t human = 0;
        int32_t fullVital = 0;
        int32_t wins = 0;
        int32_t vital = 0;
        int32_t pendingDamage = 0;
        // Vital lost recently, shrinking by one point a frame.
        float damageTrail = 0;
        AttachmentRef<HGTextureDrawerAttachment> winMarks[2];
        AttachmentRef<HGNumberAttachment> score;
        AttachmentRef<HGNumberAttachment> gaugeCount;
        AttachmentRef<HGFrameAttachment> vitalBar;
        AttachmentRef<HGFrameAttachment> potBar;
        AttachmentRef<HGFrameAttachment> damageBar;
        AttachmentRef<HGFrameAttachment> gaugeClip;
    };

    // Takes the attachment when its name is one of the side's (ending in the side's digit).
    static void Catch(Side& side, const CString& digit, const CString& name,
                      HGMessageSender* sender);
    static void Report(Side& side, int32_t vital, int32_t pendingDamage, int32_t score,
                       int32_t gauge);
    static void UpdateBars(Side& side);

    Side m_Sides[2];
    HGMotionObject m_Model;
};
