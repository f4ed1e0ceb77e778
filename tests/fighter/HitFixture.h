// Hit records placed by hand for the judges' tests, told apart by their value A, and listeners
// that write what the judges send into one shared log.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "fighter/CFighter.h"
#include "fighter/CHitRecord.h"
#include "tests/support/D3DXValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// One side's listener. Judge messages are logged as "<side> <message> <partner's A>" (and the
// sender must be a copy, not the record itself); custom messages, when asked for, as
// "<side> <message> '<text>'".
class SideLog : public HGMessageListener {
public:
    SideLog(std::string name, std::vector<std::string>& log)
        : m_Name(std::move(name)), m_Log(log) {}

    bool m_bCustomToo = false;

    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override {
        const auto* from = dynamic_cast<CHitRecord*>(sender);
        EXPECT_NE(from, nullptr) << *message;
        EXPECT_FALSE(from && HitRecordRegistry::Contains(from)) << "sent by the record itself";
        if (const CHitRecord* partner = CHitRecord::FromArgument(arg))
            m_Log.push_back(m_Name + " " + *message + " " + std::to_string(partner->GetValueA()));
        else if (m_bCustomToo)
            m_Log.push_back(m_Name + " " + *message + " '" +
                            *reinterpret_cast<const CString*>(arg) + "'");
        return 1;
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

inline CHitValues HitValues(int32_t kind, uint32_t heights, int32_t a,
                            std::vector<std::string> messages = {}) {
    CHitValues values;
    values.m_nKind = kind;
    values.m_dwHeights = heights;
    values.m_nValueA = a;
    messages.resize(4);
    for (size_t i = 0; i < 2; ++i) {
        values.m_strMessages[i] = messages[2 * i];
        values.m_strArguments[i] = messages[2 * i + 1];
    }
    return values;
}

// A sphere of that radius about the centre: its matrix scales the unit-diameter sphere.
inline D3DXMATRIX SphereMatrix(const D3DXVECTOR3& centre, float radius) {
    return MatrixScaling(2 * radius, 2 * radius, 2 * radius) *
           MatrixTranslation(centre.x, centre.y, centre.z);
}

// A record owned by the side, which also listens to it, as a sphere's receiver does.
inline std::unique_ptr<CHitRecord> MakeRecord(SideLog& side, HGMotionObject& source,
                                              const CHitValues& values, const D3DXVECTOR3& centre,
                                              float radius = 0.5f) {
    auto record = std::make_unique<CHitRecord>();
    record->SetUp(nullptr, &side, &source, values);
    record->AddListener(&side);
    record->SetMatrix(SphereMatrix(centre, radius));
    return record;
}

// A record of that kind about the centre, with its values, set up without listeners.
inline std::unique_ptr<CHitRecord> Record(int32_t kind, const D3DXVECTOR3& centre = {0, 0, 0},
                                          int32_t a = 0, int32_t b = 0, int32_t type = 0,
                                          uint32_t heights = 0, int32_t effect = 0) {
    CHitValues values = HitValues(kind, heights, a);
    values.m_nValueB = b;
    values.m_nType = type;
    values.m_nEffect = effect;
    auto record = std::make_unique<CHitRecord>();
    record->SetUp(nullptr, nullptr, nullptr, values);
    record->SetMatrix(SphereMatrix(centre, 0.5f));
    return record;
}

// Delivers a judge's message as the judges do: sent by a record of the fighter's own side,
// with the address of the other side's record.
inline void Judge(CFighter& fighter, const char* message, CHitRecord& own,
                  const CHitRecord& partner) {
    const CString name(message);
    fighter.OnMessage(&name, reinterpret_cast<uintptr_t>(&partner), &own);
}
