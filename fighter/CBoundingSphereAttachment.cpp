/*
 * Builds a hit sphere's record from its attachment block and keeps the record's matrix on the
 * attachment's world matrix. The constructor reads the block through ReadValues, which maps words
 * to list indices with WordIndex and height words to bits with ReadHeights, then hands the values
 * to the record's SetUp. HandleMessage lets the frame attachment's handler run first, deletes the
 * sphere on an ending message and otherwise refreshes the matrix on FrameChange.
 */
#include "fighter/CBoundingSphereAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/motion/HGTextNumber.h"
#include "fighter/HitJudges.h"

#include <iterator>
#include <sstream>
#include <string>

namespace {

// The index of the word in the list; 0 for a word that is none of them.
template <size_t N>
int32_t WordIndex(const CString& word, const char* const (&words)[N]) {
    // A linear scan where the first match wins. Because 0 is also the answer for no match, unknown
    // text reads as the list's first word.
    for (size_t i = 0; i < N; ++i)
        if (word == words[i])
            return static_cast<int32_t>(i);
    return 0;
}

// The height words stand in the order of their bits: low 1, middle 2, high 4.
uint32_t ReadHeights(const CString& line) {
    std::istringstream words(line);
    uint32_t heights = 0;
    std::string word;
    // Each blank-separated word is checked against every height word. Repeats set the same bit
    // again, so "LOW LOW HIGH" gives 1 | 4 = 5.
    while (words >> word)
        for (size_t i = 0; i < std::size(attachment_fields::kHeights); ++i)
            if (word == attachment_fields::kHeights[i])
                heights |= 1u << i;
    return heights;
}

} // namespace

CBoundingSphereAttachment::CBoundingSphereAttachment(HGMotionObject* owner,
                                                     HGMessageListener* receiver,
                                                     const HGAttachmentBlock* block)
    : HGFrameAttachment(owner, receiver, block) {
    // The values are read before SetUp. The matrix is set right after, so the record has a place
    // before the first FrameChange.
    m_Record.SetUp(this, receiver, owner, ReadValues(*block));
    m_Record.SetMatrix(GetWorldMatrix());
    if (receiver)
        m_Record.AddListener(receiver);
}

CString CBoundingSphereAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::BoundingSphere).name;
}

CHitValues CBoundingSphereAttachment::ReadValues(const HGAttachmentBlock& block) {
    using Line = BoundingSphereLine;
    using namespace attachment_fields;
    CHitValues values;
    values.m_nKind = WordIndex(block.GetLine(Line::Kind), kSphereKinds);
    values.m_dwHeights = ReadHeights(block.GetLine(Line::Heights));
    values.m_nType = WordIndex(block.GetLine(Line::Type), kAttackTypes);
    values.m_nValueA = TextToInt(block.GetLine(Line::ValueA).c_str());
    values.m_nValueB = TextToInt(block.GetLine(Line::ValueB).c_str());
    values.m_nEffect = WordIndex(block.GetLine(Line::Effect), kEffects);
    // Only the exact text "1" sets the flag; " 1" or "true" leave 0.
    values.m_nFlag = block.GetLine(Line::Flag) == "1" ? 1 : 0;
    // Pairs of block line numbers, message then argument, so the loop fills the two message slots
    // in order.
    const size_t messageLines[2][2] = {{Line::Message1, Line::Argument1},
                                       {Line::Message2, Line::Argument2}};
    for (size_t i = 0; i < std::size(messageLines); ++i) {
        values.m_strMessages[i] = block.GetLine(messageLines[i][0]);
        values.m_strArguments[i] = block.GetLine(messageLines[i][1]);
    }
    return values;
}

uint32_t CBoundingSphereAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                                  HGMessageSender* sender) {
    // A 0 from the frame attachment's handler is passed on at once, skipping the ending check and
    // the matrix update.
    if (!HGFrameAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (IsSphereEndingMessage(*message)) {
        // Nothing of the attachment is touched after DeleteSelf; the method returns straight away.
        DeleteSelf();
        return 0;
    }
    if (*message == HGMotionMessage::FRAME_CHANGE)
        m_Record.SetMatrix(GetWorldMatrix());
    return 1;
}
