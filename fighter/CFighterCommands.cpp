// The fighter's message handler: every message reaches it by name, compared exactly, and the
// first command of that name handles it. Unless a command says otherwise, its argument is the
// address of a string: the text its sender carries. Texts of several values are read word by
// word, words separated by white space; a word that is not there reads as empty.
#include "engine/attachment/CPosNoteAttachment.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/motion/HGTextNumber.h"
#include "fighter/CBoundingSphereAttachment.h"
#include "fighter/CFighter.h"
#include "fighter/CHitRecord.h"
#include "fighter/HitJudges.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t kGetupFrames = 60;
constexpr char kFlagOn[] = "TRUE";
// "SpeedControl": the word that leaves a component as it is.
constexpr char kKeep[] = "X";
constexpr char kStopAndPlayName[] = "EXEFF";
constexpr char kStopAndPlayModel[] = "dat\\Fighter\\Kyotsu\\exeff\\exeff.x";
constexpr char kStopAndPlayMotion[] = "MOT_DEFAULT";

struct Command {
    const char* name;
    void (CFighter::*handle)(uintptr_t arg, HGMessageSender* sender);
};

// The text a command carries; empty when it carries none.
const CString& TextOf(uintptr_t arg) {
    static const CString kNone;
    return arg ? *reinterpret_cast<const CString*>(arg) : kNone;
}

std::vector<std::string> WordsOf(const CString& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The word at the index, or the empty word past the end.
const std::string& Word(const std::vector<std::string>& words, size_t index) {
    static const std::string kEmpty;
    return index < words.size() ? words[index] : kEmpty;
}

// As atof reads it; a text that reads as infinite or not a number is 0, so that a misspelt
// value can never carry such a number into the fighter's place and motion.
float Number(const std::string& text) {
    const float value = TextToFloat(text.c_str());
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

uint32_t CFighter::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    static const Command kCommands[] = {
        {"StatusChange", &CFighter::StatusChangeCommand},
        {"ExecutableStatusChange", &CFighter::ExecutableStatusChangeCommand},
        {"HeightControl", &CFighter::HeightControlCommand},
        {"GravityControl", &CFighter::GravityControlCommand},
        {"SpeedControl", &CFighter::SpeedControlCommand},
        {"RotControl", &CFighter::RotControlCommand},
        {"FollowControl", &CFighter::FollowControlCommand},
        {"Refollow", &CFighter::RefollowCommand},
        {JudgeMessage::GUARDED, &CFighter::JudgeCommand<JudgeMessage::GUARDED>},
        {JudgeMessage::REJECTED, &CFighter::JudgeCommand<JudgeMessage::REJECTED>},
        {JudgeMessage::ATTACKED, &CFighter::JudgeCommand<JudgeMessage::ATTACKED>},
        {JudgeMessage::DAMAGED, &CFighter::JudgeCommand<JudgeMessage::DAMAGED>},
        {JudgeMessage::ALERTED, &CFighter::JudgeCommand<JudgeMessage::ALERTED>},
        {"ForceFollow", &CFighter::ForceFollowCommand},
        {"ForceLost", &CFighter::ForceLostCommand},
        {"SetGetupCounter", &CFighter::SetGetupCounterCommand},
        {"Shot", &CFighter::ShotCommand},
        {"PosNote", &CFighter::PosNoteCommand},
        {"DeleteDeviceObjects", &CFighter::DeleteDeviceObjectsCommand},
        {"InitDeviceObjects", &CFighter::InitDeviceObjectsCommand},
        {"ChainBreaked", &CFighter::ChainBreakedCommand},
        {"Muboubi", &CFighter::MuboubiCommand},
        {"ShutterChance", &CFighter::ShutterChanceCommand},
        {StageMessage::TO_ENEMY, &CFighter::ToEnemyCommand},
        {"CreateStopAndPlay", &CFighter::CreateStopAndPlayCommand},
        {StageMessage::ADD_EXGAGE, &CFighter::AddExgageCommand},
        {StageMessage::SUBTRUCT_EXGAGE, &CFighter::SubtructExgageCommand},
        {"ChangeDestStatus", &CFighter::ChangeDestStatusCommand},
        {HGMotionMessage::ATTACHMENT_CREATED, &CFighter::AttachmentCreatedCommand},
    };
    for (const Command& command : kCommands) {
        if (*message == command.name) {
            (this->*command.handle)(arg, sender);
            break;
        }
    }
    return 0;
}

void CFighter::ReceiveFromEnemy(const CString& message, uintptr_t arg) {
    // The read-back textures are the device's business alone: an opponent's motion must not
    // take away this fighter's photographs.
    if (message == "DeleteDeviceObjects" || message == "InitDeviceObjects")
        return;
    OnMessage(&message, arg, nullptr);
}

// A request or event name.
void CFighter::StatusChangeCommand(uintptr_t arg, HGMessageSender*) {
    OnStatusChange(TextOf(arg));
}

// Request names: each one the current table has becomes EXECUTE.
void CFighter::ExecutableStatusChangeCommand(uintptr_t arg, HGMessageSender*) {
    for (const std::string& request : WordsOf(TextOf(arg)))
        Rewrite(request.c_str(), RequestKind::EXECUTE);
}

// The top and the bottom of the body's vertical span, relative to the feet.
void CFighter::HeightControlCommand(uintptr_t arg, HGMessageSender*) {
    const std::vector<std::string> words = WordsOf(TextOf(arg));
    m_State.m_fBodyTop = Number(Word(words, 0));
    m_State.m_fBodyBottom = Number(Word(words, 1));
}

// "TRUE" switches gravity on, any other text off.
void CFighter::GravityControlCommand(uintptr_t arg, HGMessageSender*) {
    ControlGravity(m_State, TextOf(arg));
}

void CFighter::ControlGravity(CFighterState& state, const CString& text) {
    state.m_bGravity = text == kFlagOn ? 1 : 0;
}

// The velocity's x, y and z in the fighter's own frame: a number each, or "X" to keep it. An
// empty text changes nothing.
void CFighter::SpeedControlCommand(uintptr_t arg, HGMessageSender*) {
    ControlSpeed(m_State, TextOf(arg));
}

void CFighter::ControlSpeed(CFighterState& state, const CString& text) {
    if (text.IsEmpty())
        return;
    const std::vector<std::string> words = WordsOf(text);
    float* components[] = {&state.m_vVelocity.x, &state.m_vVelocity.y, &state.m_vVelocity.z};
    for (size_t i = 0; i < std::size(components); ++i)
        if (Word(words, i) != kKeep)
            *components[i] = Number(Word(words, i));
}

// Turns the fighter about the vertical by that many radians; an empty text changes nothing.
void CFighter::RotControlCommand(uintptr_t arg, HGMessageSender*) {
    const CString& text = TextOf(arg);
    if (text.IsEmpty())
        return;
    D3DXQUATERNION yaw;
    D3DXQuaternionRotationYawPitchRoll(&yaw, Number(text), 0, 0);
    D3DXQuaternionMultiply(&m_State.m_qRot, &m_State.m_qRot, &yaw);
}

// "TRUE": the fighter keeps turning toward an opponent in front of it; any other text: not.
void CFighter::FollowControlCommand(uintptr_t arg, HGMessageSender*) {
    m_State.m_bFollow = TextOf(arg) == kFlagOn ? 1 : 0;
}

// Turns toward the opponent wherever it is, until the opponent is in front.
void CFighter::RefollowCommand(uintptr_t, HGMessageSender*) {
    m_State.m_bRefollow = 1;
    m_State.m_bBehind = 0;
}

// Faces the opponent at once. On the opponent's own spot there is no direction to face, and
// the fighter keeps its orientation.
void CFighter::ForceFollowCommand(uintptr_t, HGMessageSender*) {
    const D3DXVECTOR3 toward = m_OpponentState.m_vPos - m_State.m_vPos;
    if (toward.x != 0 || toward.z != 0)
        m_State.m_qRot = Facing(toward);
    m_State.m_bBehind = 0;
}

// Turns its back on the opponent at once.
void CFighter::ForceLostCommand(uintptr_t, HGMessageSender*) {
    const D3DXVECTOR3 away = m_State.m_vPos - m_OpponentState.m_vPos;
    if (away.x != 0 || away.z != 0)
        m_State.m_qRot = Facing(away);
    m_State.m_bBehind = 1;
}

void CFighter::SetGetupCounterCommand(uintptr_t, HGMessageSender*) {
    m_State.m_nGetupCounter = kGetupFrames;
}

// Asks for a photograph; one under way goes on and this one is dropped.
void CFighter::ShotCommand(uintptr_t, HGMessageSender*) {
    if (m_nShotState == 0)
        m_nShotState = 1;
}

// The world position (three floats) of a position note, told apart by its instance name:
// "Pants" is the hip point, "Eye" the photo camera's place, "FighterPos" places the fighter.
// Only a position note sends a position: the same name from another attachment carries text.
void CFighter::PosNoteCommand(uintptr_t arg, HGMessageSender* sender) {
    const auto* note = HGAttachment::FromSender<CPosNoteAttachment>(sender);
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

// The textures go with the device's objects; the pictures on show are kept meanwhile.
void CFighter::DeleteDeviceObjectsCommand(uintptr_t, HGMessageSender*) {
    KeepPhotos();
    ReleaseDeviceTextures();
}

// The read-back copies and the finish texture come back with the device's objects, so that
// photographs work after the device was made anew, and the photographs on show with them.
void CFighter::InitDeviceObjectsCommand(uintptr_t, HGMessageSender*) {
    CreateDeviceTextures();
    RestorePhotos();
}

// The chain of hits ends when the opponent is back on the floor; one in the air goes on.
void CFighter::ChainBreakedCommand(uintptr_t, HGMessageSender*) {
    if (m_OpponentState.m_vPos.y == 0)
        m_nComboCount = 0;
}

void CFighter::MuboubiCommand(uintptr_t, HGMessageSender*) {
    m_State.m_bMuboubi = 1;
}

void CFighter::ShutterChanceCommand(uintptr_t, HGMessageSender*) {
    m_State.m_bShutterChance = 1;
}

// A message name and its text for the opponent, which the stage hands over.
void CFighter::ToEnemyCommand(uintptr_t arg, HGMessageSender*) {
    const std::vector<std::string> words = WordsOf(TextOf(arg));
    const CString argument(Word(words, 1));
    ToEnemyRecord record;
    record.message = Word(words, 0);
    record.argument = reinterpret_cast<uintptr_t>(&argument);
    const CString name(StageMessage::TO_ENEMY);
    Send(&name, reinterpret_cast<uintptr_t>(&record));
}

// "EXEFF": the model that plays alone while the fight waits, placed as the fighter is; the
// stage owns it from then on, so a fighter without a stage makes none.
void CFighter::CreateStopAndPlayCommand(uintptr_t arg, HGMessageSender*) {
    if (TextOf(arg) != kStopAndPlayName || !m_pStage)
        return;
    auto* effect = new HGMotionObject;
    effect->LoadModel(m_pParent, kStopAndPlayModel, this, 1);
    effect->ChangeMotion(kStopAndPlayMotion);
    effect->SetWorldMatrix(*m_Model.GetWorldMatrix());
    const CString name(StageMessage::STOP_AND_PLAY);
    Send(&name, reinterpret_cast<uintptr_t>(effect));
}

// An amount of gauge for the stage to add, as atoi reads it.
void CFighter::AddExgageCommand(uintptr_t arg, HGMessageSender*) {
    Report(StageMessage::ADD_EXGAGE, TextToInt(TextOf(arg).c_str()));
}

// An amount of gauge for the stage to take away, as atoi reads it.
void CFighter::SubtructExgageCommand(uintptr_t arg, HGMessageSender*) {
    Report(StageMessage::SUBTRUCT_EXGAGE, TextToInt(TextOf(arg).c_str()));
}

// Pairs of a request and a status: each request the current table has goes to that status. A
// word without its pair is left over.
void CFighter::ChangeDestStatusCommand(uintptr_t arg, HGMessageSender*) {
    const std::vector<std::string> words = WordsOf(TextOf(arg));
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        const auto found = m_Requests.find(words[i]);
        if (found != m_Requests.end())
            found->second.m_strDestination = words[i + 1];
    }
}

// A new attachment of one of the fighter's models. After a knock-out a new hit sphere is taken
// out of the judging at once. The combo counter's number shows the count; the drawers of the
// viewfinder and the finish display are kept for the photographs. An attachment is taken for
// what its name promises only when it is of a kind that can be.
void CFighter::AttachmentCreatedCommand(uintptr_t, HGMessageSender* sender) {
    const HGAttachment* attachment = HGAttachment::FromSender(sender);
    if (!attachment)
        return;
    auto* sphere = HGAttachment::FromSender<CBoundingSphereAttachment>(sender);
    if (sphere && (m_State.m_nVital < 1 || m_OpponentState.m_nVital < 1)) {
        UnregisterHitRecord(sphere->GetHitRecord());
        return;
    }
    const CString& name = attachment->GetInstanceName();
    if (name == "ComboNum") {
        if (auto* number = HGAttachment::FromSender<HGNumberAttachment>(sender))
            number->GetDrawer()->SetValue(m_nComboCount);
        return;
    }
    const std::pair<const char*, AttachmentRef<HGTextureDrawerAttachment>*> drawers[] = {
        {"Photo", &m_PhotoDrawer},
        {"PhotoRank", &m_PhotoRankDrawer},
        {"FinishPhoto", &m_FinishPhotoDrawer},
        {"FinishPhotoEffect", &m_FinishPhotoEffectDrawer},
    };
    for (const auto& [drawerName, drawer] : drawers) {
        if (name == drawerName) {
            *drawer = HGAttachment::FromSender<HGTextureDrawerAttachment>(sender);
            ShowPhotos();
        }
    }
}
