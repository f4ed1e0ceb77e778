// Fighters with a device, caches and sound for the combat tests, in a scratch folder holding
// what the fighters and their effects load: the test data set's model as the fighter and as
// the effect models (each playing a "MOT_DEFAULT" of thirty frames at rest), the test data
// set's glow as the hit spark, its sounds as the hit and blood sounds, and every attachment
// kind registered.
#pragma once

#include "FighterFiles.h"
#include "FighterFixture.h"
#include "engine/attachment/HGAttachmentRegistry.h"
#include "engine/render/HGPriorityDictionary.h"
#include "engine/sound/HGSoundDevice.h"
#include "fighter/CHitRecord.h"
#include "fighter/GameAttachmentKinds.h"
#include "platform/dsound/DSound.h"
#include "tests/engine/resource/ResourceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CombatTest : public ResourceTest {
protected:
    static constexpr char kModel[] = "dat\\Fighter\\Test\\test.x";
    static constexpr char kKyotsu[] = "dat\\Fighter\\Kyotsu\\";

    static std::string EffectMotion(const std::string& blocks = "") {
        return Motion("MOT_DEFAULT", 0, blocks, 30);
    }
    // The blood model's motions.
    virtual std::string BloodMotions() const { return EffectMotion(); }

    void SetUp() override {
        ResourceTest::SetUp();
        DSoundSetManualMixing(true);
        static int window;
        ASSERT_TRUE(CreateSoundDevice(reinterpret_cast<HWND>(&window)));
        for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
            m_savedKinds.push_back(HGAttachmentRegistry::Find(kind.name));
        RegisterGameAttachmentKinds();

        WriteGameFile("dat\\PriorityDictionary.txt", "PR_NORMAL\nPR_ALPHA\nPR_HIT\nPR_COMBO\n");
        HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
        const std::string kyotsu = kKyotsu;
        for (const char* model : {"combo.x", "guard.x", "captured.x", "explosion.x"})
            InstallTestModel(kyotsu + model, EffectMotion());
        InstallTestModel(kyotsu + "damage_blood.x", BloodMotions());
        for (const char* model : {"finder.x", "finish.x"})
            WriteGameFile(kyotsu + model, EmptyModel());
        CopyTestFile("dat/Test/glow.dds", kyotsu + "damage.dds");
        CopyTestFile("wav/test_tone.wav", "wav\\hit.wav");
        CopyTestFile("wav/test_noise.wav", "wav\\bld.wav");
    }
    void TearDown() override {
        m_fighters.clear();
        for (size_t i = 0; i < m_savedKinds.size(); ++i)
            HGAttachmentRegistry::Register(ATTACHMENT_KINDS[i].name, m_savedKinds[i]);
        m_resources->GetSoundContainer()->ReleaseAll();
        DestroySoundDevice();
        DSoundSetManualMixing(false);
        ResourceTest::TearDown();
    }

    // A fighter of the test model with those motions and that status script.
    CFighter& MakeFighter(int16_t side, const std::string& motions,
                          const std::vector<std::string>& script) {
        InstallTestModel(kModel, motions);
        const std::string scriptPath =
            "dat\\Fighter\\Test\\sd_test" + std::to_string(side) + ".txt";
        WriteGameFile(scriptPath, ScriptText(script));
        m_fighters.push_back(std::make_unique<CFighter>(
            m_resources.get(), kModel, scriptPath.c_str(), &m_stages[side], side, 0, 8));
        return *m_fighters.back();
    }

    // How many instances of the sound play now: the sound cache plays at most three at once.
    int Playing(const char* sound) {
        HGSoundContainer* sounds = m_resources->GetSoundContainer();
        std::vector<HGSoundHandle> more;
        for (HGSoundHandle handle; more.size() < 3 && (handle = sounds->Play(sound, 0)) != -1;)
            more.push_back(handle);
        for (HGSoundHandle handle : more)
            sounds->Stop(handle);
        return 3 - static_cast<int>(more.size());
    }

    ScratchFolder m_scratch{"combat"};
    StageProbe m_stages[2];
    std::vector<HGAttachmentFactory> m_savedKinds;
    std::vector<std::unique_ptr<CFighter>> m_fighters;
};
