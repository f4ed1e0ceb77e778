#include "fighter/CHumanController.h"

#include "engine/input/HGInputMgr.h"

#include <utility>

CHumanController::CHumanController(HGMessageListener* fighter, CanExecuteFunc canExecute,
                                   int16_t side, const CString& scriptPath)
    : CFighterController(fighter, std::move(canExecute)), m_nSide(side),
      m_nFrameCount(0), m_PreviousInput{}, m_pPending(nullptr), m_nCountdown(-1) {
    std::vector<CString> problems;
    const bool read = LoadCommandScript(scriptPath, m_Commands, problems);
    ReportScriptProblems(scriptPath, read, problems);
    NoteScript(scriptPath, read);
    SortCommands(m_Commands);
}

uint32_t CHumanController::HandleEvent(uint32_t id, uint32_t) {
    if (id == EVT_UPDATE)
        Step();
    return 1;
}

int32_t CHumanController::DirectionFromKeys(bool left, bool up, bool right, bool down) {
    // Indexed by left 1, up 2, right 4, down 8.
    static constexpr int32_t DIRECTIONS[16] = {0, 4, 8, 7, 6, 4, 9, 7, 2, 1, 8, 7, 3, 3, 9, 7};
    return DIRECTIONS[(left ? 1 : 0) | (up ? 2 : 0) | (right ? 4 : 0) | (down ? 8 : 0)];
}

int32_t CHumanController::MirrorDirection(int32_t direction) {
    switch (direction) {
    case 1:
    case 4:
    case 7:
        return direction + 2;
    case 3:
    case 6:
    case 9:
        return direction - 2;
    default:
        return direction;
    }
}

void CHumanController::Step() {
    std::array<BYTE, 8> keys;
    HGInputMgr::GetKeys(m_nSide, 1, keys.data());
    Step(keys);
}

void CHumanController::Step(const std::array<BYTE, 8>& keys) {
    ++m_nFrameCount;
    int32_t direction = DirectionFromKeys(keys[0], keys[1], keys[2], keys[3]);
    // Left and right are seen from the fighter: swapped when it stands on the right, and
    // swapped back when its opponent is behind it as well.
    if ((GetOwnState().m_bBehind != 0) != (GetRightSide() != 0))
        direction = MirrorDirection(direction);

    std::array<int32_t, 5> input = {direction};
    for (int32_t button = 0; button < 4; ++button)
        input[1 + button] = keys[4 + button] ? COMMAND_BUTTON_FIRST + button : COMMAND_NONE;
    // Buttons from the last to the first, then the direction: a button pressed in the same
    // update as the stick moves comes first.
    for (size_t entry : {4, 3, 2, 1, 0}) {
        if (input[entry] == COMMAND_NONE || input[entry] == m_PreviousInput[entry])
            continue;
        m_History.push_back({m_nFrameCount, direction, input[entry]});
        if (m_History.size() > HISTORY_LENGTH)
            m_History.erase(m_History.begin());
    }

    MatchCommands();
    bool sent = false;
    if (m_nCountdown != -1) {
        if (m_nCountdown == 0) {
            SendRequest(m_pPending->request);
            m_pPending = nullptr;
            sent = true;
        }
        --m_nCountdown;
    }
    if (!sent)
        SendHoldCommand(direction);
    m_PreviousInput = input;
}

bool CHumanController::Matches(const CommandRecord& command, const std::vector<InputEvent>& gaps) {
    const size_t offset = gaps.size() - command.steps.size();
    for (size_t i = 0; i < command.steps.size(); ++i) {
        const CommandStep& step = command.steps[i];
        const InputEvent& event = gaps[offset + i];
        if (event.value != step.input || event.frame > step.frames)
            return false;
    }
    const int32_t qualifier = command.steps.front().qualifier;
    return qualifier == COMMAND_NONE || qualifier == gaps[offset].direction;
}

void CHumanController::MatchCommands() {
    // Each event's frame becomes the frames from it to the next event, the newest's the
    // frames from it to now.
    std::vector<InputEvent> gaps = m_History;
    for (size_t i = 0; i < gaps.size(); ++i)
        gaps[i].frame =
            (i + 1 < gaps.size() ? m_History[i + 1].frame : m_nFrameCount) - m_History[i].frame;
    // Only an event of this update completes a command.
    if (gaps.empty() || gaps.back().frame != 0)
        return;
    // From the last (longest) command to the first.
    for (auto command = m_Commands.rbegin(); command != m_Commands.rend(); ++command) {
        if (command->steps.size() > gaps.size() || !Matches(*command, gaps) ||
            !CanExecute(command->request))
            continue;
        if (!m_pPending || ReplacesPendingCommand(*m_pPending, *command)) {
            m_pPending = &*command;
            m_nCountdown = command->steps.back().frames;
        }
    }
}

void CHumanController::SendHoldCommand(int32_t direction) {
    for (const CommandRecord& command : m_Commands) {
        const CommandStep& step = command.steps.front();
        if (step.input != COMMAND_NONE)
            return;
        if (step.qualifier == direction) {
            SendRequest(command.request);
            return;
        }
    }
}
