// The fighter's message handler: every message reaches it by name, compared exactly, and the
// first command of that name handles it. Unless a command says otherwise, its argument is the
// address of a string: the text its sender carries.
#include "engine/attachment/HGAttachment.h"
#include "fighter/CFighter.h"
#include "fighter/CHitRecord.h"
#include "fighter/HitJudges.h"

#include <sstream>

namespace {

struct Command {
    const char* name;
    void (CFighter::*handle)(uintptr_t arg, HGMessageSender* sender);
};

const CString* TextOf(uintptr_t arg) {
    return reinterpret_cast<const CString*>(arg);
}

} // namespace

uint32_t CFighter::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    static const Command kCommands[] = {
        {"StatusChange", &CFighter::StatusChangeCommand},
        {"ExecutableStatusChange", &CFighter::ExecutableStatusChangeCommand},
        {"PosNote", &CFighter::PosNoteCommand},
        {"DeleteDeviceObjects", &CFighter::DeleteDeviceObjectsCommand},
        {"InitDeviceObjects", &CFighter::InitDeviceObjectsCommand},
        {JudgeMessage::GUARDED, &CFighter::JudgeCommand<JudgeMessage::GUARDED>},
        {JudgeMessage::REJECTED, &CFighter::JudgeCommand<JudgeMessage::REJECTED>},
        {JudgeMessage::ATTACKED, &CFighter::JudgeCommand<JudgeMessage::ATTACKED>},
        {JudgeMessage::DAMAGED, &CFighter::JudgeCommand<JudgeMessage::DAMAGED>},
        {JudgeMessage::ALERTED, &CFighter::JudgeCommand<JudgeMessage::ALERTED>},
    };
    for (const Command& command : kCommands) {
        if (*message == command.name) {
            (this->*command.handle)(arg, sender);
            break;
        }
    }
    return 0;
}

// A request or event name.
void CFighter::StatusChangeCommand(uintptr_t arg, HGMessageSender*) {
    if (arg)
        OnStatusChange(*TextOf(arg));
}

// Request names separated by white space: each one the current table has becomes EXECUTE.
void CFighter::ExecutableStatusChangeCommand(uintptr_t arg, HGMessageSender*) {
    if (!arg)
        return;
    std::istringstream words(*TextOf(arg));
    std::string request;
    while (words >> request)
        Rewrite(request.c_str(), RequestKind::EXECUTE);
}

// The world position (three floats) of a position note, told apart by its instance name:
// "Pants" is the hip point, "Eye" the photo camera's place, "FighterPos" places the fighter.
void CFighter::PosNoteCommand(uintptr_t arg, HGMessageSender* sender) {
    const HGAttachment* note = HGAttachment::FromSender(sender);
    if (!note || !arg)
        return;
    const D3DXVECTOR3& position = *reinterpret_cast<const D3DXVECTOR3*>(arg);
    const CString& name = note->GetInstanceName();
    if (name == "Pants")
        m_State.m_vHip = position;
    else if (name == "Eye")
        m_vEye = position;
    else if (name == "FighterPos")
        m_State.m_vPos = position;
}

// Sent by the judges through a copy of the fighter's record, with the address of the copy of
// the other side's record. A sphere's custom message may bear the same name but carries text:
// that one is not a judge's message.
template <const char* Message>
void CFighter::JudgeCommand(uintptr_t arg, HGMessageSender* sender) {
    const auto* own = dynamic_cast<const CHitRecord*>(sender);
    const CHitRecord* partner = CHitRecord::FromArgument(arg);
    if (own && partner)
        OnHit(Message, *own, *partner);
}

void CFighter::DeleteDeviceObjectsCommand(uintptr_t, HGMessageSender*) {
    ReleaseDeviceTextures();
}

// The read-back copies and the knock-out photograph come back with the device's objects, so
// that photographs work after the device was made anew.
void CFighter::InitDeviceObjectsCommand(uintptr_t, HGMessageSender*) {
    CreateDeviceTextures();
}
