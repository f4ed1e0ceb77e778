// The special moves' tests: a fighter of the test model (and an opponent) with a device and
// caches, in a scratch folder that holds the test data set's special-move models under the
// game's names (dat\Fighter\Barrec\9milli.x and so on, with the common explosion model), and
// helpers that send the moves what the judges and the fighter send.
#pragma once

#include "Below.h"
#include "CombatFixture.h"
#include "StageStandIn.h"
#include "fighter/CSpecialMove.h"
#include "tests/support/D3DXValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline const std::vector<std::string> kStill = {"BeginStatus|ST_START|MOT_START"};

// Standing, a fighter can be hit anywhere within 1 of its hip.
inline std::string StandingMotion() {
    return Motion("MOT_START", 0,
                  Block({"CBoundingSphereAttachment", "0", "Body", "M", "", "Hip", "1", "2 2 2",
                         "0 0 0", "0 0 0", "DAMAGE", "LOW MID HIGH"}));
}

inline D3DXVECTOR3 PositionOf(const D3DXMATRIX& world) {
    return {world._41, world._42, world._43};
}

// Where the model's forward (+z) and up (+y) axes point; their lengths are its scale.
inline D3DXVECTOR3 ForwardOf(const D3DXMATRIX& world) {
    return {world._31, world._32, world._33};
}
inline D3DXVECTOR3 UpOf(const D3DXMATRIX& world) {
    return {world._21, world._22, world._23};
}

// Keeps where a motion object stood at each of its steps (each "FrameChange" it sends).
class PathRecorder : public HGMessageListener {
public:
    explicit PathRecorder(HGMotionObject& model) : m_Model(model) {
        model.GetSender()->AddListener(this);
    }

    uint32_t OnMessage(const CString* message, uintptr_t, HGMessageSender*) override {
        if (*message == "FrameChange")
            m_vecPath.push_back(PositionOf(*m_Model.GetWorldMatrix()));
        return 1;
    }

    HGMotionObject& m_Model;
    std::vector<D3DXVECTOR3> m_vecPath;
};

// Every model of the test data set's dat\Test\Moves under dat\Fighter.
inline void InstallMoveModels() {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(HG_TEST_DATA_DIR) / "dat/Test/Moves";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path to = fs::path("dat/Fighter") / fs::relative(entry.path(), from);
        fs::create_directories(to.parent_path());
        fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
    }
}

class SpecialMoveTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        InstallMoveModels();
        m_fighter = &MakeFighter(0, StandingMotion(), kStill);
        m_opponent = &MakeFighter(1, StandingMotion(), kStill);
        Root.Subscribe(m_fighter, EVT_UPDATE, 0);
    }
    void TearDown() override {
        m_stage.reset();
        CombatTest::TearDown();
        EXPECT_TRUE(HitRecordRegistry::GetRecords().empty());
        EXPECT_THAT(m_boxes.texts, ::testing::IsEmpty());
    }

    // Stands the fighter at the place facing along the yaw (0: +z), the opponent at its place.
    void Pose(const D3DXVECTOR3& place, float yaw, const D3DXVECTOR3& opponent) {
        m_fighter->GetState().m_vPos = place;
        D3DXQuaternionRotationYawPitchRoll(&m_fighter->GetState().m_qRot, yaw, 0, 0);
        CFighterState other = m_opponent->GetState();
        other.m_vPos = opponent;
        m_fighter->SetOpponentState(other);
    }

    // Runs the judges between the two fighters every frame from now on.
    void Judge() {
        Root.Unsubscribe(m_fighter, EVT_UPDATE);
        m_stage = std::make_unique<StageStandIn>(*m_fighter, *m_opponent);
    }

    // Sends the move a message as a judge does: from a hit record, about another.
    static void Strike(CSpecialMove& move, const char* message) {
        CHitRecord partner;
        const CString name(message);
        move.OnMessage(&name, reinterpret_cast<uintptr_t>(&partner), &partner);
    }

    // Sends the move "DestroyFighter" as its fighter does.
    void EndFighter(CSpecialMove& move) {
        const CString destroy("DestroyFighter");
        move.OnMessage(&destroy, 0, m_fighter);
    }

    // One frame of the tree; the fighter and what hangs under it.
    static void Frame() { HGEventObject::PumpEvents(); }

    // Frames until the object of that life serial is gone, at most the limit (else 0).
    static int FramesUntilGone(uint64_t serial, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (!IsListenerAlive(serial))
                return frame;
        }
        return 0;
    }

    std::vector<CSpecialMove*> Moves() { return Below<CSpecialMove>(*m_fighter); }

    CFighter* m_fighter = nullptr;
    CFighter* m_opponent = nullptr;
    std::unique_ptr<StageStandIn> m_stage;
};
