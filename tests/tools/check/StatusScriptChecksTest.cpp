/*
 * Tests the data checker by building a small game folder on disk, a sound one that yields no
 * problems, and then breaking it one way at a time. SetUp writes two fighters, Tirelle and Quessa,
 * with the same motions, a one-triangle model, five hip pictures and a status script. Both status
 * scripts only include one common script. The fixture also writes shared command, motive and
 * priority files. Tests change files with WriteHost, Edit, Append or fs::remove and then call
 * CheckDataSet on the game folder. The breach test calls SetUp again before each case, so every
 * case starts from the sound set.
 */
#include "tools/check/DataChecker.h"

#include "HostFiles.h"
#include "tests/support/ScratchFolder.h"
#include "tools/gen/GenImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Rewrites the whole file with the text added at its end, so a case can add a whole status block
// or motion after the existing ones.
void Append(const fs::path& path, const std::string& text) {
    WriteHost(path, ReadHost(path) + text);
}

// Every motion places the hip and eye notes a fighter's motions must place.
std::string Motion(const std::string& name, const std::string& blocks = "") {
    std::string notes;
    for (const char* note : {"Pants", "Eye"})
        notes += "Attachment\n00$CPosNoteAttachment\n01$#0\n02$" + std::string(note) +
                 "\n03$M\n04$\n05$Root\n06$1\n07$1 1 1\n08$0 0 0\n09$0 0 0\nEndAttachment\n";
    // Layout of one motion: its name, a 0 line, a single key frame of length 10, the two notes,
    // then any extra blocks, for example messages.
    return "Motion\n" + name + "\n0\nKeyFrame\nKeyFrameLength 10\nEndKeyFrame\n" + notes + blocks +
           "EndMotion\n";
}

// A fighter's model: one triangle showing its hip picture 0.
std::string FighterModel(const std::string& hipPicture) {
    // A text .x file with an identity root frame and a mesh "Hips" of three vertices and one face
    // (0,2,1). Its single material names hipPicture as its texture, which is the filename the "hip
    // picture 0 on no material" case renames.
    return "xof 0303txt 0032\nFrame Root {\nFrameTransformMatrix {\n"
           "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n}\n"
           "Mesh Hips {\n3;\n0.0;0.0;0.0;,\n1.0;0.0;0.0;,\n0.0;1.0;0.0;;\n1;\n3;0,2,1;;\n"
           "MeshMaterialList {\n1;\n1;\n0;\nMaterial {\n1.0;1.0;1.0;1.0;;\n5.0;\n0.0;0.0;0.0;;\n"
           "0.0;0.0;0.0;;\nTextureFilename {\n\"" +
           hipPicture + "\";\n}\n}\n}\n}\n}\n";
}

std::string Message(const std::string& when, const std::string& name, const std::string& text) {
    return "Attachment\n00$HGMessageAttachment\n01$" + when + "\n02$M\n03$1\n04$\n05$" + name +
           "\n06$" + text + "\nEndAttachment\n";
}

// A data set of two fighters sharing one common status script, each a model of one triangle
// wearing its hip pictures. ST_HITTABLE only serves to be
// inserted; ST_FEINT is reached by the punch's "ChangeDestStatus", ST_GUARD by the guard arming;
// the punch's motion ends it. The controllers' command script sends "RQ_PUNCH".
class StatusScriptChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The priority dictionary holds only PR_NORMAL.
        WriteHost(m_game / "dat/PriorityDictionary.txt", "PR_NORMAL\n");
        // Both fighters get the same motion text. Only MOT_PUNCH carries messages: the
        // ChangeDestStatus one names ST_FEINT as a destination, and the StatusChange one sends
        // EX_END, which leaves ST_PUNCH.
        const std::string motions =
            Motion("MOT_START") + Motion("MOT_NEUTRAL") +
            Motion("MOT_PUNCH", Message("2", "ChangeDestStatus", "RQ_PUNCH ST_FEINT") +
                                    Message("9", "StatusChange", "EX_END"));
        for (const std::string name : {"Tirelle/tirelle", "Quessa/quessa"}) {
            // Keeps the part after the slash, so "Tirelle/tirelle" gives "tirelle" and the model
            // shows "tirelle_hip0.bmp".
            const std::string file = name.substr(name.find('/') + 1);
            WriteHost(m_game / "dat/Fighter" / (name + ".x"), FighterModel(file + "_hip0.bmp"));
            WriteHost(m_game / "dat/Fighter" / (name + ".mot"), motions);
            // Writes hip pictures 0 to 4, each 8x8 of one colour. The "hip picture missing" case
            // deletes Quessa's picture 4.
            for (int picture = 0; picture < 5; ++picture)
                WriteHost(m_game / "dat/Fighter" /
                              (name + "_hip" + std::to_string(picture) + ".bmp"),
                          EncodeBmp(GenImage(8, 8, 0xFF803020)));
        }
        // Each fighter's script is a single INCLUDE row with a backslash path and a CRLF ending,
        // so its statuses all come from the common script.
        for (const char* script : {"Tirelle/sd_tirelle.txt", "Quessa/sd_quessa.txt"})
            WriteHost(m_game / "dat/Fighter" / script,
                      "INCLUDE\tdat\\Fighter\\Kyotsu\\sd_common.txt\r\n");
        // ST_START leads to ST_NEUTRAL, which leads to ST_PUNCH on RQ_PUNCH, and EX_END brings
        // ST_PUNCH back. ST_HITTABLE is only named by INSERT rows. ST_GUARD is reached through the
        // guard reaction, as stated in the fixture comment.
        WriteHost(m_common, "BeginStatus\tST_START\tMOT_START\n"
                            "RQ_NEUTRAL\tST_NEUTRAL\tEXECUTE\n"
                            "BeginStatus\tST_HITTABLE\n"
                            "EX_DAMAGE1\tST_NEUTRAL\tREALTIME\n"
                            "BeginStatus\tST_NEUTRAL\tMOT_NEUTRAL\n"
                            "INSERT\tST_HITTABLE\n"
                            "RQ_PUNCH\tST_PUNCH\tEXECUTE\n"
                            "EX_GUARD\tST_NEUTRAL\tREJECT\n"
                            "BeginStatus\tST_PUNCH\tMOT_PUNCH\n"
                            "INSERT\tST_HITTABLE\n"
                            "RQ_PUNCH\tST_PUNCH\tREJECT\n"
                            "EX_END\tST_NEUTRAL\tREALTIME\n"
                            "BeginStatus\tST_FEINT\tMOT_NEUTRAL\n"
                            "RQ_NEUTRAL\tST_NEUTRAL\tEXECUTE\n"
                            "BeginStatus\tST_GUARD\tMOT_NEUTRAL\n"
                            "EX_GUARDEND\tST_NEUTRAL\tREALTIME\n");
        // A header row starting with '#', then one command that sends RQ_PUNCH.
        WriteHost(m_commands, "# command\tsteps\nRQ_PUNCH\tV\n");
        WriteHost(m_motives, "BeginAiMotive\tST_DEFAULT\nwait\tRQ_NEUTRAL\t10\n");
    }

    // Members initialize in declaration order, so m_scratch must stay first because every path
    // below is built from its Path().
    ScratchFolder m_scratch{"statuschecks"};
    const fs::path m_game = m_scratch.Path() / "game";
    const fs::path m_common = m_game / "dat/Fighter/Kyotsu/sd_common.txt";
    const fs::path m_commands = m_game / "dat/Fighter/Kyotsu/ks_kyotsu.txt";
    const fs::path m_motives = m_game / "dat/Fighter/Kyotsu/ai_kyotsu.txt";
    // Only Tirelle's motions, so the motion cases expect Tirelle's names in their reports.
    const fs::path m_motions = m_game / "dat/Fighter/Tirelle/tirelle.mot";
};

} // namespace

// The first check is the baseline; after that, the only sender of RQ_PUNCH is moved from one
// source to another.
TEST_F(StatusScriptChecksTest, SoundScriptsKeepTheContract) {
    EXPECT_THAT(CheckDataSet(m_game), IsEmpty());

    // Requests may also come from the motive script, through an include, or from the
    // opponent's motions.
    WriteHost(m_commands, "");
    WriteHost(m_motives, "INCLUDE\tdat\\Fighter\\Kyotsu\\ai.txt\n");
    WriteHost(m_game / "dat/Fighter/Kyotsu/ai.txt",
              "BeginAiMotive\tST_DEFAULT\nhit\tRQ_PUNCH\t10\nEndAiMotive\n");
    EXPECT_THAT(CheckDataSet(m_game), IsEmpty());
    // ai.txt now sends nothing. The third check passes only because Quessa's new MOT_THROW sends
    // RQ_PUNCH to the opponent through a ToEnemy message.
    WriteHost(m_game / "dat/Fighter/Kyotsu/ai.txt", "BeginAiMotive\tST_DEFAULT\n");
    Append(m_game / "dat/Fighter/Quessa/quessa.mot",
           Motion("MOT_THROW", Message("1", "ToEnemy", "StatusChange RQ_PUNCH")));
    EXPECT_THAT(CheckDataSet(m_game), IsEmpty());
}

TEST_F(StatusScriptChecksTest, EveryBreachIsReported) {
    const fs::path tirelle = m_game / "dat/Fighter/Tirelle/sd_tirelle.txt";
    const struct {
        const char* name;
        std::function<void()> breakIt;
        const char* problem;
    } cases[] = {
        {"destination that is no status",
         [&] { Edit(m_common, "EX_END\tST_NEUTRAL", "EX_END\tST_NONE"); },
         "sd_tirelle.txt: status \"ST_PUNCH\", request \"EX_END\": destination \"ST_NONE\" is "
         "no status"},
        {"no start", [&] { Edit(m_common, "ST_START\tMOT_START", "ST_BEGIN\tMOT_START"); },
         "sd_tirelle.txt: there is no status \"ST_START\""},
        {"unreachable status",
         [&] { Append(m_common, "BeginStatus\tST_LONELY\tMOT_NEUTRAL\nRQ_NEUTRAL\tST_START\n"); },
         "sd_tirelle.txt: status \"ST_LONELY\" cannot be reached from ST_START"},
        {"status never left", [&] { Edit(m_motions, "06$EX_END", "06$EX_OVER"); },
         "sd_tirelle.txt: status \"ST_PUNCH\" is never left"},
        {"request nothing sends",
         [&] { Append(m_common, "BeginStatus\tST_NEUTRAL\tMOT_NEUTRAL\nRQ_KICK\tST_PUNCH\n"); },
         "sd_tirelle.txt: status \"ST_NEUTRAL\", request \"RQ_KICK\": nothing sends this "
         "request"},
        {"include that does not resolve", [&] { Edit(tirelle, "sd_common.txt", "sd_commons.txt"); },
         "sd_tirelle.txt(1): cannot open \"dat\\Fighter\\Kyotsu\\sd_commons.txt\""},
        {"malformed row",
         [&] { Edit(m_common, "BeginStatus\tST_START", "RQ_EARLY\nBeginStatus\tST_START"); },
         "dat\\Fighter\\Kyotsu\\sd_common.txt(1): request \"RQ_EARLY\" stands outside a status "
         "block"},
        {"motion the model lacks",
         [&] { Edit(m_common, "ST_FEINT\tMOT_NEUTRAL", "ST_FEINT\tMOT_FEINT"); },
         "status \"ST_FEINT\" plays \"MOT_FEINT\", which dat\\Fighter\\Tirelle\\tirelle.x lacks"},
        {"no start motion", [&] { Edit(m_motions, "MOT_START\n", "MOT_BEGIN\n"); },
         "dat\\Fighter\\Tirelle\\tirelle.x: no motion \"MOT_START\""},
        {"script missing", [&] { fs::remove(tirelle); },
         "dat\\Fighter\\Tirelle\\sd_tirelle.txt: missing"},
        {"hip picture 0 on no material",
         [&] { Edit(m_game / "dat/Fighter/Tirelle/tirelle.x", "tirelle_hip0", "tirelle_hip1"); },
         "dat\\Fighter\\Tirelle\\tirelle.x: no material shows the hip picture "
         "\"tirelle_hip0.bmp\""},
        {"hip picture missing", [&] { fs::remove(m_game / "dat/Fighter/Quessa/quessa_hip4.bmp"); },
         "dat\\Fighter\\Quessa\\quessa.x: hip picture \"dat\\Fighter\\Quessa\\quessa_hip4.bmp\" "
         "is missing"},
        {"motion without the eye note", [&] { Edit(m_motions, "02$Eye\n", "02$Eyes\n"); },
         "dat\\Fighter\\Tirelle\\tirelle.x: motion \"MOT_START\" places no position note "
         "\"Eye\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewrites every fixture file, which undoes the previous case's edit or deletion in the
        // same scratch folder.
        SetUp();
        c.breakIt();
        const std::vector<std::string> problems = CheckDataSet(m_game);
        // Exactly one report must contain the expected text, so a breach reported twice fails just
        // as one not reported does. Other, unrelated reports are not counted.
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(c.problem) != p.npos; }),
                  1)
            << ::testing::PrintToString(problems);
    }
}
