// Handlers that change the motion of, or destroy, the motion object that is sending to them.
// Run under AddressSanitizer, these also show that no freed attachment or object is touched.
#include "AttachmentProbe.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// MOT_ATTACH_TIMING from MOT_DEFAULT, advanced to the frame given (blend-in from -6).
std::unique_ptr<HGMotionObject> TimingAt(std::unique_ptr<HGMotionObject> rig, int frame) {
    rig->ChangeMotion("MOT_DEFAULT");
    rig->ChangeMotion("MOT_ATTACH_TIMING");
    while (rig->GetFrame() != frame)
        rig->AdvanceFrame();
    TakeProbeLog();
    return rig;
}

} // namespace

TEST_F(MotionTest, MotionChangeFromInsideFrameChangeEndsTheOuterStep) {
    // At frame 3 the listeners are BlendStart (M), AtZero (M3, at its end), First3 and Every3
    // (lifetime 1, just created). The hooked one changes to MOT_BLEND (blend 4) during the
    // step's "FrameChange"; the later listeners hear only the new motion's messages.
    struct Case {
        const char* hooked;
        Log step, next;
    };
    const Case cases[] = {
        {"BlendStart",
         {"created First3", "created Every3", "BlendStart FrameChange 3", "First3 MotionChange -4",
          "Every3 MotionChange -4", "First3 FrameChange -4", "Every3 FrameChange -4",
          "deleted BlendStart", "deleted AtZero"},
         {"deleted First3", "deleted Every3"}},
        {"Every3",
         {"created First3", "created Every3", "BlendStart FrameChange 3", "First3 FrameChange 3",
          "Every3 FrameChange 3", "First3 MotionChange -4", "Every3 MotionChange -4",
          "deleted AtZero", "deleted BlendStart", "deleted First3", "deleted Every3"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hooked);
        auto rig = TimingAt(MakeRig(), 2);
        ProbeAttachment::s_Hook = [&c](ProbeAttachment& probe, const CString& message) {
            if (probe.GetInstanceName() == c.hooked && message == HGMotionMessage::FRAME_CHANGE &&
                probe.GetOwner()->GetFrame() == 3)
                probe.GetOwner()->ChangeMotion("MOT_BLEND");
        };
        rig->AdvanceFrame();
        EXPECT_EQ(TakeProbeLog(), c.step);
        EXPECT_EQ(rig->GetMotionName(), "MOT_BLEND");
        EXPECT_EQ(rig->GetFrame(), -4);
        rig->AdvanceFrame();
        EXPECT_EQ(TakeProbeLog(), c.next);
        EXPECT_EQ(rig->GetSender()->GetListeners().size(), 0u);
        ProbeAttachment::s_Hook = nullptr;
    }
}

TEST_F(MotionTest, OwnerDestroyedByItsOwnAttachmentsMessage) {
    // At frame 1 the listeners are BlendStart and AtZero; the hooked one deletes the owner.
    struct Case {
        const char* hooked;
        Log log;
    };
    const Case cases[] = {
        {"BlendStart", {"BlendStart FrameChange 1", "deleted BlendStart", "deleted AtZero"}},
        {"AtZero",
         {"BlendStart FrameChange 1", "AtZero FrameChange 1", "deleted BlendStart",
          "deleted AtZero"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hooked);
        HGMotionObject* rig = TimingAt(MakeRig(), 0).release();
        ProbeAttachment::s_Hook = [&c](ProbeAttachment& probe, const CString& message) {
            if (probe.GetInstanceName() == c.hooked && message == HGMotionMessage::FRAME_CHANGE)
                delete probe.GetOwner();
        };
        rig->AdvanceFrame();
        EXPECT_EQ(TakeProbeLog(), c.log);
        EXPECT_EQ(ProbeAttachment::s_nLive, 0);
        ProbeAttachment::s_Hook = nullptr;
    }
}

TEST_F(MotionTest, ReceiverActingOnAttachmentCreated) {
    // The receiver destroys the owner, or changes its motion to MOT_DEFAULT, when it hears of
    // the attachment; the step creates no more of the old motion's attachments and sends no
    // "FrameChange". A new attachment that ends with the motion ends; one that does not lives
    // on until its lifetime is over.
    struct Case {
        const char* trigger;
        bool destroy;
        int frame;    // where the step starts
        bool restart; // the step: MOT_ATTACH_TIMING again, else a frame
        Log step, next;
    };
    const Case cases[] = {
        {"AtZero", true, -1, false, {"created AtZero", "deleted BlendStart", "deleted AtZero"}, {}},
        {"BlendStart",
         false,
         0,
         true,
         {"created BlendStart", "deleted BlendStart", "deleted AtZero", "deleted BlendStart"},
         {}},
        {"First3",
         false,
         2,
         false,
         {"created First3", "First3 MotionChange 0", "deleted BlendStart", "deleted AtZero"},
         {"First3 FrameChange 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        HGMotionObject* rig = TimingAt(MakeRig(), c.frame).release();
        m_receiver.m_Hook = [&c, rig](const CString& message, uintptr_t arg, HGMessageSender*) {
            if (message != HGMotionMessage::ATTACHMENT_CREATED ||
                reinterpret_cast<const HGAttachmentBlock*>(arg)->GetLine(2) != c.trigger)
                return;
            if (c.destroy)
                delete rig;
            else
                rig->ChangeMotion("MOT_DEFAULT");
        };
        if (c.restart)
            rig->ChangeMotion("MOT_ATTACH_TIMING");
        else
            rig->AdvanceFrame();
        EXPECT_EQ(TakeProbeLog(), c.step);
        m_receiver.m_Hook = nullptr;
        if (!c.destroy) {
            EXPECT_EQ(rig->GetMotionName(), "MOT_DEFAULT");
            rig->AdvanceFrame();
            EXPECT_EQ(TakeProbeLog(), c.next);
            delete rig;
        }
        TakeProbeLog();
        EXPECT_EQ(ProbeAttachment::s_nLive, 0);
    }
}
