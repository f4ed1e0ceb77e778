// Hit sphere attachments made from blocks on motion objects without models, and their records.
#include "HitFixture.h"
#include "fighter/CBoundingSphereAttachment.h"
#include "fighter/HitJudges.h"
#include "tests/support/BlockBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The lines a frame attachment reads, then the sphere's own.
HGAttachmentBlock SphereBlock(const std::vector<CString>& sphereLines, const char* scale = "1 1 1",
                              const char* translation = "0 0 0") {
    // The first ten lines are the frame attachment's: the scale at index 7 and the translation at
    // index 9. The sphere's lines follow: kind, heights, attack type, A, B, effect, flag, then
    // name and argument pairs for up to two messages, as the cases below read them.
    HGAttachmentBlock block;
    block.m_vecLines = {"CBoundingSphereAttachment",
                        "0",
                        "Sphere",
                        "",
                        "",
                        "Spine",
                        "1",
                        scale,
                        "0 0 0",
                        translation};
    block.m_vecLines.insert(block.m_vecLines.end(), sphereLines.begin(), sphereLines.end());
    return block;
}

// Made as a motion object makes it: listening to its owner.
CBoundingSphereAttachment* MakeSphere(HGMotionObject& owner, HGMessageListener* receiver,
                                      const HGAttachmentBlock& block) {
    // Listening to the owner lets the model's messages, such as "FrameChange" and DESTROY, reach
    // the sphere. The sphere is ended either by DeleteSelf or by the model's DESTROY.
    auto* sphere = new CBoundingSphereAttachment(&owner, receiver, &block);
    owner.GetSender()->AddListener(sphere);
    return sphere;
}

// The message goes to every listener of the model, so each sphere still listening to it ends, and
// its record with it.
void Destroy(HGMotionObject& model) {
    const CString destroy(HGMotionMessage::DESTROY);
    model.GetSender()->Send(&destroy, 0);
}

class HitSphereTest : public ::testing::Test {
protected:
    // Both models are destroyed before the check, so any sphere a test leaves alive is ended. An
    // empty registry afterwards shows that ending a sphere takes its record out.
    void TearDown() override {
        Destroy(m_attackerModel);
        Destroy(m_defenderModel);
        EXPECT_TRUE(HitRecordRegistry::GetRecords().empty());
    }

    std::vector<std::string> m_log;
    // Both sides write into the one log, prefixed "A" or "D", so a test can check the order in
    // which the two fighters heard their messages.
    SideLog m_attacker{"A", m_log}, m_defender{"D", m_log};
    HGMotionObject m_attackerModel, m_defenderModel;
};

TEST_F(HitSphereTest, ABlockGivesTheRecordItsValues) {
    struct Values {
        int32_t kind = 0;
        uint32_t heights = 0;
        int32_t type = 0, a = 0, b = 0, effect = 0, flag = 0;
        std::vector<CString> messages = {"", "", "", ""};
    };
    // Heights add up without repeats: "MID" gives 2, "LOW MID" gives 3, "HIGH HIGH" gives 4 and
    // "LOW HIGH" gives 5. Tabs and doubled spaces are skipped. "-3x" reads as -3, "2147483648"
    // stops at 2147483647, and unreadable or missing lines leave the default. An unknown kind such
    // as "THROW" as the first line gives kind 0, while "THROW" as the third line gives type 4.
    const struct {
        std::vector<CString> lines;
        Values values;
    } cases[] = {
        {{"GUARD", "LOW HIGH", "SLASH", "12", "40", "BLOOD", "1", "Hit", "h", "Miss", "m"},
         {2, 5, 3, 12, 40, 1, 1, {"Hit", "h", "Miss", "m"}}},
        {{"ALERT", "HIGH HIGH", "KNOCKUP", "-3x", "", "NORMAL", "0"}, {3, 4, 5, -3}},
        {{"DAMAGE", "\tLOW  MID ", "2", " 7", "2147483648", "", "11"}, {1, 3, 1, 7, 2147483647}},
        // Misspelt words: an attack of the first type, no heights, plain.
        {{"attack!", "low MIDDLE", "4", "abc", "9", "blood", "yes"}, {0, 0, 0, 0, 9}},
        {{"THROW"}, {}},
        {{"ATTACK", "MID", "THROW"}, {0, 2, 4}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? CString("(none)") : c.lines[0]);
        auto* sphere = MakeSphere(m_attackerModel, &m_attacker, SphereBlock(c.lines));
        const CHitRecord& record = *sphere->GetHitRecord();
        EXPECT_EQ(record.GetKind(), c.values.kind);
        EXPECT_EQ(record.GetHeightMask(), c.values.heights);
        EXPECT_EQ(record.GetAttackType(), c.values.type);
        EXPECT_EQ(record.GetValueA(), c.values.a);
        EXPECT_EQ(record.GetValueB(), c.values.b);
        EXPECT_EQ(record.GetEffect(), c.values.effect);
        EXPECT_EQ(record.GetFlag(), c.values.flag);
        EXPECT_EQ(std::vector<CString>({record.GetMessageName(0), record.GetMessageArgument(0),
                                        record.GetMessageName(1), record.GetMessageArgument(1)}),
                  c.values.messages);
        // A new record is registered, active, owned by the receiver and sourced from the model,
        // and it lists the sphere before the receiver.
        EXPECT_TRUE(HitRecordRegistry::Contains(&record));
        EXPECT_EQ(record.IsActive(), 1u);
        EXPECT_EQ(record.GetOwner(), &m_attacker);
        EXPECT_EQ(record.GetSource(), &m_attackerModel);
        EXPECT_THAT(record.GetListeners(), ElementsAre(sphere, &m_attacker));
        // Each case's sphere is ended before the next one is made, so its record does not outlive
        // the case.
        sphere->DeleteSelf();
    }
}

// The scale sets the size; every "FrameChange" brings the record to where the sphere is.
TEST_F(HitSphereTest, TheRecordIsWhereTheSphereIs) {
    // With scale 2 the radius reads 1.0, and the centre is the block's translation.
    auto* sphere =
        MakeSphere(m_attackerModel, &m_attacker, SphereBlock({"DAMAGE"}, "2 2 2", "1 2 3"));
    const CHitRecord& record = *sphere->GetHitRecord();
    EXPECT_EQ(record.GetRadius(), 1.0f);
    EXPECT_TRUE(record.GetCentre() == D3DXVECTOR3(1, 2, 3));

    // Changing the local matrix alone leaves the record where it was; it moves only when the
    // owner's frame is set.
    sphere->SetLocalMatrix(SphereMatrix({4, 5, 6}, 0.25f));
    EXPECT_TRUE(record.GetCentre() == D3DXVECTOR3(1, 2, 3));
    m_attackerModel.SetFrame(0);
    EXPECT_TRUE(record.GetCentre() == D3DXVECTOR3(4, 5, 6));
    EXPECT_EQ(record.GetRadius(), 0.25f);

    // Taken out of the registry, it still follows but meets nothing.
    UnregisterHitRecord(sphere->GetHitRecord());
    EXPECT_FALSE(HitRecordRegistry::Contains(&record));
    // The fist's frame is set while the sphere is still at (4, 5, 6); the sphere is then moved to
    // (7, 8, 9) before the judging. The empty log afterwards shows that no message reached either
    // side.
    auto* fist = MakeSphere(m_defenderModel, &m_defender, SphereBlock({"ATTACK", "MID"}));
    fist->SetLocalMatrix(SphereMatrix({4, 5, 6}, 0.25f));
    m_defenderModel.SetFrame(0);
    sphere->SetLocalMatrix(SphereMatrix({7, 8, 9}, 0.25f));
    m_attackerModel.SetFrame(0);
    EXPECT_TRUE(record.GetCentre() == D3DXVECTOR3(7, 8, 9));
    JudgeHits();
    EXPECT_THAT(m_log, IsEmpty());
}

// A sphere named in a judge's message ends before its fighter hears the message, which still
// reaches the fighter through the judge's copy, with the custom message after it. A warning
// ends nothing.
TEST_F(HitSphereTest, JudgeMessagesEndTheSpheresTheyName) {
    const struct {
        const char* defence;
        std::vector<std::string> log;
    } cases[] = {
        {"GUARD",
         {"D Guarded 0 (2 left)", "D GuardMsg (2 left)", "A Rejected 0 (1 left)",
          "A Second (1 left)"}},
        {"DAMAGE",
         {"A Attacked 0 (2 left)", "A First (2 left)", "D Damaged 0 (1 left)",
          "D GuardMsg (1 left)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defence);
        std::vector<std::string> log;
        // Each entry is the message, the value A of the record passed as its argument (if any),
        // and the registry's size when it was heard. For GUARD, "D Guarded 0 (2 left)" shows the
        // guard sphere had already ended while the attack and warning spheres remained.
        struct Side : HGMessageListener {
            Side(const char* name, std::vector<std::string>& log) : name(name), log(log) {}
            uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender*) override {
                // FromArgument gives the record whose address is the argument, or nullptr for
                // another pointer, as the copy test checks with a CString.
                const CHitRecord* partner = CHitRecord::FromArgument(arg);
                log.push_back(name + " " + *message +
                              (partner ? " " + std::to_string(partner->GetValueA()) : "") + " (" +
                              std::to_string(HitRecordRegistry::GetRecords().size()) + " left)");
                return 1;
            }
            std::string name;
            std::vector<std::string>& log;
        } attacker("A", log), defender("D", log);
        MakeSphere(m_defenderModel, &defender,
                   SphereBlock({c.defence, "MID", "", "", "", "", "", "GuardMsg", "g"}));
        MakeSphere(m_attackerModel, &attacker,
                   SphereBlock({"ATTACK", "MID", "", "", "", "", "", "First", "1", "Second", "2"}));
        MakeSphere(m_attackerModel, &attacker, SphereBlock({"ALERT", "MID"}));
        JudgeAlert();
        // The warning is judged first, and only the DAMAGE defence logs a message from it.
        // Clearing the log leaves just what JudgeHits sends.
        EXPECT_EQ(log.size(), c.defence == CString("DAMAGE") ? 1u : 0u);
        log.clear();
        JudgeHits();
        EXPECT_EQ(log, c.log);
        // The warning zone is all that is left.
        EXPECT_EQ(HitRecordRegistry::GetRecords().size(), 1u);
        // The attacker model's single remaining listener is the warning sphere, which the Destroy
        // below ends before the next case.
        EXPECT_EQ(m_attackerModel.GetSender()->GetListeners().size(), 1u);
        EXPECT_THAT(m_defenderModel.GetSender()->GetListeners(), IsEmpty());
        Destroy(m_attackerModel);
    }
}

// A copy hears what its record would and is not judged; it leaves the record alone.
TEST_F(HitSphereTest, ACopyKeepsTheListenersButIsNotJudged) {
    m_defender.m_bCustomToo = true;
    auto record = MakeRecord(m_defender, m_defenderModel, HitValues(CHitRecord::DAMAGE, 0, 4), {});
    {
        // The copy lists the same listener, is never registered, and is still recognised by
        // FromArgument. Its end at the close of this block must leave the original registered with
        // its listener.
        const CHitRecord copy(*record);
        EXPECT_THAT(copy.GetListeners(), ElementsAre(&m_defender));
        EXPECT_FALSE(HitRecordRegistry::Contains(&copy));
        EXPECT_EQ(copy.GetValueA(), 4);
        EXPECT_EQ(CHitRecord::FromArgument(reinterpret_cast<uintptr_t>(&copy)), &copy);
    }
    EXPECT_TRUE(HitRecordRegistry::Contains(record.get()));
    EXPECT_THAT(record->GetListeners(), ElementsAre(&m_defender));
    const CString text("text");
    EXPECT_EQ(CHitRecord::FromArgument(reinterpret_cast<uintptr_t>(&text)), nullptr);
}

} // namespace
