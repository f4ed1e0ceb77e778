// Helpers for the fighter's tests: status scripts written from rows whose cells are separated by
// "|", a stand-in for the stage that answers the gauge and records what the fighter tells it,
// a fighter that records the requests and events it is sent, and a fixture that makes fighters
// without a device or resource owner from a script in a scratch folder.
#pragma once

#include "fighter/CFighter.h"
#include "tests/fighter/Below.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The rows as the text of a tab-separated script.
inline std::string ScriptText(const std::vector<std::string>& rows) {
    std::string text;
    for (std::string row : rows) {
        std::replace(row.begin(), row.end(), '|', '\t');
        text += row + "\r\n";
    }
    return text;
}

// Writes a file under the current folder; the name uses "\" as the game's paths do.
inline void WriteGameFile(std::string name, const std::string& bytes) {
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::filesystem::path path(name);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Answers "GetExgage" with its bar count and records the names of every message, the reports
// that carry a number with it ("AddScore 400") and what the fighter sends its opponent
// ("ToEnemy StatusChange 'EX_THROWN'"). As the stage does, it keeps the photographs and the
// models that play alone, and hands a photograph's record to the opponent, when it knows one.
class StageProbe : public HGMessageListener {
public:
    ~StageProbe() override {
        for (IDirect3DTexture9* photo : m_vecPhotos)
            photo->Release();
    }

    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender*) override {
        m_vecMessages.push_back(*message);
        if (*message == "GetExgage")
            *reinterpret_cast<uint32_t*>(arg) = m_dwBars;
        for (const char* report : {"StopMotion", "AddScore", "AddExgage", "SubtructExgage"})
            if (*message == report)
                m_vecReports.push_back(*message + " " + std::to_string(static_cast<int32_t>(arg)));
        if (*message == StageMessage::TO_ENEMY) {
            const auto& record = *reinterpret_cast<const ToEnemyRecord*>(arg);
            m_vecReports.push_back("ToEnemy " + record.message + " '" +
                                   *reinterpret_cast<const CString*>(record.argument) + "'");
            if (m_pOpponent)
                m_pOpponent->ReceiveFromEnemy(record.message, record.argument);
        }
        if (*message == StageMessage::STOP_AND_PLAY)
            m_vecStopAndPlay.emplace_back(reinterpret_cast<HGMotionObject*>(arg));
        if (*message == StageMessage::ADD_CAPTURE_HISTORY)
            m_vecPhotos.push_back(reinterpret_cast<IDirect3DTexture9*>(arg));
        if (*message == StageMessage::CAPTURED && m_pOpponent)
            m_pOpponent->OnCaptured(*reinterpret_cast<CaptureRecord*>(arg));
        return 0;
    }

    uint32_t m_dwBars = 0;
    CFighter* m_pOpponent = nullptr;
    std::vector<CString> m_vecMessages;
    std::vector<std::string> m_vecReports;
    std::vector<std::unique_ptr<HGMotionObject>> m_vecStopAndPlay;
    std::vector<IDirect3DTexture9*> m_vecPhotos;
};

// Records the argument of every "StatusChange" before handling it, as a fighter class sees its
// messages before the base.
class RecordingFighter : public CFighter {
public:
    using CFighter::CFighter;

    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override {
        if (*message == "StatusChange")
            m_vecRequests.push_back(arg ? *reinterpret_cast<const CString*>(arg) : CString());
        return CFighter::OnMessage(message, arg, sender);
    }

    std::vector<CString> m_vecRequests;
};

// Sends the fighter "StatusChange" with the name, as a controller does.
inline void Request(CFighter& fighter, const char* name) {
    const CString message("StatusChange"), request(name);
    fighter.OnMessage(&message, reinterpret_cast<uintptr_t>(&request), nullptr);
}

class FighterTest : public ::testing::Test {
protected:
    static constexpr char kScript[] = "dat\\Fighter\\Test\\sd_test.txt";

    // A fighter of that side steered by the script, without models.
    std::unique_ptr<RecordingFighter> Make(const std::vector<std::string>& rows, int16_t side = 0) {
        WriteGameFile(kScript, ScriptText(rows));
        return std::make_unique<RecordingFighter>(nullptr, "", kScript, &m_stage, side, 0, 8);
    }

    // Places the fighter at the position facing along +z, the opponent at its position.
    static void Place(CFighter& fighter, const D3DXVECTOR3& own, const D3DXVECTOR3& opponent) {
        fighter.GetState().m_vPos = own;
        fighter.GetState().m_qRot = {0, 0, 0, 1};
        CFighterState other;
        other.m_vPos = opponent;
        fighter.SetOpponentState(other);
    }

    ScratchFolder m_scratch{"fighter"};
    MessageBoxRecorder m_boxes;
    StageProbe m_stage;
};
