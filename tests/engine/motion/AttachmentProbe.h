// Test helpers for motion objects and attachments: one log that probe attachments and a
// recording receiver write to, a probe attachment kind with a hook that runs inside its
// handler, a scoped registration of a kind, and a fixture with the test model's folder.
#pragma once

#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/attachment/HGDrawableAttachment.h"
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "engine/motion/HGMotionObject.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/support/GameFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline std::vector<std::string> g_probeLog;

inline void ProbeLog(const std::string& entry) {
    g_probeLog.push_back(entry);
}

inline std::vector<std::string> TakeProbeLog() {
    std::vector<std::string> log;
    log.swap(g_probeLog);
    return log;
}

// Logs "<instance> <message> <owner's frame>" for every message that its bases let through
// and "deleted <instance>" when it is freed. The hook runs inside the handler; the handler
// writes to the attachment after it, so a freed attachment shows up under AddressSanitizer.
class ProbeAttachment : public HGDrawableAttachment {
public:
    using Hook = std::function<void(ProbeAttachment&, const CString& message)>;

    ProbeAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                    const HGAttachmentBlock* block)
        : HGDrawableAttachment(owner, receiver, block) {
        ++s_nLive;
    }
    ~ProbeAttachment() override {
        --s_nLive;
        ProbeLog("deleted " + GetInstanceName());
    }

    uint32_t HandleMessage(const CString* message, uintptr_t arg,
                           HGMessageSender* sender) override {
        if (!HGDrawableAttachment::HandleMessage(message, arg, sender))
            return 0;
        std::string entry = GetInstanceName() + " " + *message;
        if (GetOwner())
            entry += " " + std::to_string(GetOwner()->GetFrame());
        ProbeLog(entry);
        if (*message == HGMotionMessage::POST && arg)
            m_LastPost = *reinterpret_cast<const HGPostArgs*>(arg);
        if (s_Hook)
            s_Hook(*this, *message);
        ++m_nHandled;
        return 1;
    }

    inline static int s_nLive = 0;
    inline static Hook s_Hook;
    int m_nHandled = 0;
    HGPostArgs m_LastPost{};
};

// Logs "created <instance>" for "AttachmentCreated" and "<message> <argument text>" for the
// messages of message attachments; runs a hook after logging.
class RecordingReceiver : public HGMessageListener {
public:
    using Hook = std::function<void(const CString& message, uintptr_t arg, HGMessageSender*)>;

    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override {
        if (*message == HGMotionMessage::ATTACHMENT_CREATED)
            ProbeLog("created " + reinterpret_cast<const HGAttachmentBlock*>(arg)->GetLine(2));
        else
            m_vecOther.push_back(*message);
        if (m_Hook)
            m_Hook(*message, arg, sender);
        return 0;
    }

    Hook m_Hook;
    std::vector<CString> m_vecOther;
};

// Registers a factory for a kind while it lives; the kind's earlier factory comes back after.
class KindOverride {
public:
    KindOverride(const char* kind, HGAttachmentFactory factory)
        : m_kind(kind), m_previous(HGAttachmentRegistry::Find(kind)) {
        HGAttachmentRegistry::Register(kind, factory);
    }
    KindOverride(const KindOverride&) = delete;
    KindOverride& operator=(const KindOverride&) = delete;
    ~KindOverride() { HGAttachmentRegistry::Register(m_kind, m_previous); }

private:
    const char* m_kind;
    HGAttachmentFactory m_previous;
};

// The resource fixture with the generated data set as the current folder and the test model's
// message blocks made probes.
class MotionTest : public ResourceTest {
protected:
    static constexpr char kRig[] = "dat\\Test\\rig.x";

    void SetUp() override {
        ResourceTest::SetUp();
        HGFile::s_strKey = HG_ARCHIVE_KEY;
        m_game = std::make_unique<GameFolder>(HG_GAME_DIR);
        g_probeLog.clear();
        ProbeAttachment::s_Hook = nullptr;
    }
    void TearDown() override {
        ProbeAttachment::s_Hook = nullptr;
        EXPECT_EQ(ProbeAttachment::s_nLive, 0);
        m_game.reset();
        ResourceTest::TearDown();
    }

    // A motion object of the test model reporting to the receiver.
    std::unique_ptr<HGMotionObject> MakeRig() {
        auto rig = std::make_unique<HGMotionObject>();
        rig->LoadModel(m_resources.get(), kRig, &m_receiver, 0);
        EXPECT_NE(rig->GetModel(), nullptr);
        return rig;
    }

    KindOverride m_probes{"HGMessageAttachment", &CreateAttachment<ProbeAttachment>};
    RecordingReceiver m_receiver;
    std::unique_ptr<GameFolder> m_game;
};
