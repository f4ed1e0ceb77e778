/*
 * Runs the data checker over whole data sets: the built game and test sets must report nothing,
 * and copies broken in one way each must report a problem whose text contains an expected part. A
 * Breach pairs a case name, which is also the folder of its copy, with a function that breaks the
 * copy and with the expected text. ExpectReported takes the cases one at a time, copying,
 * breaking, checking and deleting. The cases are grouped by what they break: the test set's
 * models, textures, motions, sounds and scripts; the stages; the fighters' own moves; and the
 * fighters' portraits. A further test checks requests against status scripts.
 */
#include "tools/check/DataChecker.h"

#include "HostFiles.h"
#include "platform/d3dx9/ImageDecoder.h"
#include "tests/support/ScratchFolder.h"
#include "tools/gen/GenImage.h"
#include "tools/gen/GenSound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A way of breaking a data set, and what the checker must then report.
struct Breach {
    // Also used as the relative folder name of the case's copy, so it must be usable as a folder
    // name.
    const char* name;
    // Receives the root of the fresh copy; it runs after the copy is made and before the checker
    // reads it.
    std::function<void(const fs::path& game)> breakIt;
    // Matched as a substring of any one reported problem, so it may be a prefix or any fragment of
    // the message.
    const char* problem;
};

class DataCheckerTest : public ::testing::Test {
protected:
    // Each breach made on a fresh copy of the data set, removed once checked: the game's set is
    // tens of megabytes, and the cases' copies together would fill a small temporary folder.
    static void ExpectReported(const fs::path& set, const std::vector<Breach>& breaches) {
        // The breaches run one after another, each on its own copy made fresh from `set`, so no
        // breach sees another's edits. A breach that also causes other problems still passes,
        // since only containment is checked.
        for (const Breach& breach : breaches) {
            const fs::path game = fs::absolute(breach.name);
            fs::copy(set, game, fs::copy_options::recursive);
            breach.breakIt(game);
            // The case name is printed on failure to tell which breach went unreported.
            EXPECT_THAT(CheckDataSet(game), Contains(HasSubstr(breach.problem))) << breach.name;
            // This runs even when the expectation fails, since EXPECT_THAT does not leave the
            // loop; only one copy is on disk at a time.
            fs::remove_all(game);
        }
    }

    ScratchFolder m_scratch{"datachecker"};
};

} // namespace

// Both unbroken sets must report nothing at all. Without this, an expected problem below could
// already be present before its breach and pass for the wrong reason.
TEST_F(DataCheckerTest, TheBuiltDataSetsKeepTheContract) {
    EXPECT_THAT(CheckDataSet(HG_GAME_DIR), IsEmpty());
    EXPECT_THAT(CheckDataSet(HG_TEST_DATA_DIR), IsEmpty());
}

// Each case breaks a fresh copy of the tests' data set one way.
TEST_F(DataCheckerTest, EveryKindOfBrokenCopyIsReported) {
    // The expected texts write paths with backslashes while the edits use the host's forward
    // slashes, so the checker reports paths in backslash form on this host.
    ExpectReported(
        HG_TEST_DATA_DIR,
        {
            {"missing model texture", [](const fs::path& g) { fs::remove(g / "dat/Test/rig.bmp"); },
             "dat\\Test\\rig.x: texture \"dat\\Test\\rig.bmp\" is missing"},
            {"missing block texture",
             [](const fs::path& g) { fs::remove(g / "dat/Test/glow.dds"); },
             "block 0: texture \"dat\\Test\\glow.dds\" is missing"},
            {"missing fixed texture",
             [](const fs::path& g) { fs::remove(g / "dat/Fighter/Kyotsu/shadow.dds"); },
             "motion \"MOT_ATTACH_CShadowAttachment\", block 0: texture "
             "\"dat\\Fighter\\Kyotsu\\shadow.dds\" is missing"},
            {"bone naming no frame",
             [](const fs::path& g) { Edit(g / "dat/Test/rig.x", "\"Spine\";", "\"Spline\";"); },
             "dat\\Test\\rig.x: bone \"Spline\" names no frame"},
            {"frame hash collision",
             // "HjK" hashes as "Hip" does: ('j' - 'i') * 37 == 'p' - 'K'.
             [](const fs::path& g) { Edit(g / "dat/Test/rig.x", "Frame Prop {", "Frame HjK {"); },
             "dat\\Test\\rig.x: frames \"Hip\" and \"HjK\" have the same name hash"},
            {"model that does not read",
             [](const fs::path& g) {
                 std::string text = ReadHost(g / "dat/Test/rig.x");
                 WriteHost(g / "dat/Test/rig.x", text.substr(0, text.rfind('}')));
             },
             "dat\\Test\\rig.x: line 2: Frame is not closed"},
            {"texture not a power of two",
             [](const fs::path& g) {
                 // 48 is not a power of two while 32 is; the report still names both sides.
                 WriteHost(g / "dat/Test/rig.bmp", EncodeBmp(GenImage(48, 32, 0)));
             },
             "dat\\Test\\rig.bmp: the sides 48x32 are not powers of two"},
            {"not an image", [](const fs::path& g) { WriteHost(g / "dat/Test/limb.dds", "DDS"); },
             "dat\\Test\\limb.dds: unrecognised image format"},
            {"cell outside its texture",
             [](const fs::path& g) {
                 // Appending four lines adds one cell. It is reported as cell 4, so cells count
                 // from 0, and its third number, 999, lies far beyond the 64x64 image.
                 std::ofstream(g / "dat/Test/sprites.tdf", std::ios::app)
                     << "0\r\n0\r\n999\r\n8\r\n";
             },
             "dat\\Test\\sprites.tdf: cell 4 (0, 0, 999, 8) lies outside the 64x64 image"},
            {"cell a block shows is missing",
             [](const fs::path& g) {
                 // The table is rewritten with a single cell, so cell 9, which a block of the test
                 // set shows, no longer exists.
                 WriteHost(g / "dat/Test/digits.tdf", "0\r\n0\r\n24\r\n32\r\n");
             },
             "texture \"dat\\Test\\digits.png\" has no cell 9"},
            {"unknown attachment kind",
             [](const fs::path& g) {
                 Edit(g / "dat/Test/rig.mot", "$HGSpriteAttachment\r\n", "$HGSpriteAttachmnt\r\n");
             },
             "unknown attachment kind \"HGSpriteAttachmnt\""},
            {"frame the model lacks",
             [](const fs::path& g) { Edit(g / "dat/Test/rig.mot", "05$Head\r\n", "05$Heed\r\n"); },
             "frame \"Heed\" is not in the model"},
            {"unknown priority",
             [](const fs::path& g) { Edit(g / "dat/Test/rig.mot", "$PR_ALPHA +1", "$PR_ALFA +1"); },
             "priority \"PR_ALFA\" is not in the priority dictionary"},
            {"priority listed twice",
             [](const fs::path& g) {
                 // Appending a name the dictionary already holds makes it appear twice.
                 std::ofstream(g / "dat/PriorityDictionary.txt", std::ios::app) << "PR_NORMAL\n";
             },
             "dat\\PriorityDictionary.txt: \"PR_NORMAL\" is listed twice"},
            {"motion file problem",
             [](const fs::path& g) {
                 // Only the start of the message is pinned: the motion file's path followed by an
                 // opening parenthesis.
                 Edit(g / "dat/Test/rig.mot", "KeyFrameLength 10", "KeyFrameLength 0");
             },
             "dat\\Test\\rig.mot("},
            {"archive missing", [](const fs::path& g) { fs::remove(g / "dat/Test/Packed.pak"); },
             "model \"dat\\Test\\Packed\\prop.x\" cannot be loaded"},
            {"archive cut short",
             [](const fs::path& g) {
                 // Cutting the last 5 bytes leaves the data of an entry in the archive short.
                 fs::resize_file(g / "dat/Test/Packed.pak",
                                 fs::file_size(g / "dat/Test/Packed.pak") - 5);
             },
             "dat\\Test\\Packed.pak: the data of entry"},
            {"motion of a mesh attachment",
             [](const fs::path& g) { Edit(g / "dat/Test/rig.mot", "$MOT_SPIN", "$MOT_SPUN"); },
             "model \"dat\\Test\\Packed\\prop.x\" has no motion \"MOT_SPUN\""},
            {"missing sound", [](const fs::path& g) { fs::remove(g / "wav/test_tone.wav"); },
             "sound \"wav\\test_tone.wav\" is missing"},
            {"not a sound",
             [](const fs::path& g) { WriteHost(g / "wav/test_tone.wav", "RIFF0000AVI "); },
             "sound \"wav\\test_tone.wav\" is no wave file the game reads"},
            {"effect at full scale",
             [](const fs::path& g) {
                 // The square wave at 0.9 of full scale peaks at 20·log10(0.9) ≈ −0.9 dBFS, far
                 // above the −11.0 dBFS allowed for effects.
                 WriteHost(g / "wav/test_tone.wav",
                           EncodeWave(GenTone(22050, 440, 0.5f, {GenWaveShape::Square, 0.9f})));
             },
             "wav\\test_tone.wav: peaks at -0.9 dBFS (effects: at most -11.0 dBFS)"},
            {"music below the others",
             [](const fs::path& g) {
                 // A sine at 0.05 of full scale has an RMS of 0.05/√2 ≈ 0.0354, that is
                 // 20·log10(0.0354) ≈ −29.0 dBFS, below the music range of −21.8 to −20.2 dBFS.
                 WriteHost(g / "wav/quiet_bgm.wav",
                           EncodeWave(GenTone(22050, 440, 2, {GenWaveShape::Sine, 0.05f})));
             },
             "wav\\quiet_bgm.wav: averages -29.0 dBFS (music: -21.8 to -20.2 dBFS)"},
            {"ambience as loud as music",
             [](const fs::path& g) {
                 // Only the start of the message is pinned; this loud noise must be reported by
                 // its peak.
                 WriteHost(g / "wav/loud_amm.wav",
                           EncodeWave(GenNoise(22050, 2, 0.4f, 1, {.steady = true})));
             },
             "wav\\loud_amm.wav: peaks at"},
            {"pure-blue texel",
             [](const fs::path& g) {
                 GenImage image(8, 8, 0xFF102030);
                 // The texel is pure blue in colour while its alpha is 0x40, and it is still
                 // reported, so a partly transparent texel counts as pure blue too.
                 image.At(5, 2) = 0x400000FF;
                 WriteHost(g / "dat/Test/limb.dds", EncodeDds(image));
             },
             "dat\\Test\\limb.dds: texel (5, 2) is pure blue, which only the judging picture may "
             "be"},
            {"judging picture not pure blue",
             [](const fs::path& g) {
                 GenImage image(8, 8, 0xFF0000FF);
                 // One texel differing in a single step of green from 0xFF0000FF is enough: the
                 // judging picture must be pure blue in every texel.
                 image.At(7, 7) = 0xFF0001FF;
                 WriteHost(g / "dat/Fighter/Kyotsu/judge_hip.bmp", EncodeBmp(image));
             },
             "dat\\Fighter\\Kyotsu\\judge_hip.bmp: texel (7, 7) is not pure blue"},
            {"pure-blue material",
             [](const fs::path& g) {
                 // Setting the material's colour to 0, 0, 1 makes it pure blue; only the start of
                 // the message is pinned.
                 Edit(g / "dat/Test/rig.x", "0.900000;0.750000;0.600000;",
                      "0.000000;0.000000;1.000000;");
             },
             "dat\\Test\\rig.x: material \""},
            {"missing dictionary",
             [](const fs::path& g) { fs::remove(g / "dat/PriorityDictionary.txt"); },
             "dat\\PriorityDictionary.txt: missing"},
            {"command without steps",
             [](const fs::path& g) {
                 // A request name alone on a line, with no steps after it, is reported with the
                 // script's name and its line, and the command is then skipped.
                 std::ofstream(g / "dat/Fighter/Kyotsu/ks_kyotsu.txt", std::ios::app) << "RQ_X\n";
             },
             "ks_kyotsu.txt(37): the command \"RQ_X\" has no steps and is skipped"},
            {"missing command script",
             [](const fs::path& g) { fs::remove(g / "dat/Fighter/Kyotsu/ks_kyotsu.txt"); },
             "the script \"dat\\Fighter\\Kyotsu\\ks_kyotsu.txt\" cannot be read: the file is "
             "missing"},
            {"malformed motive row",
             [](const fs::path& g) {
                 // Changing the height word H to X in a row of the motive table must be reported
                 // by motive and cell number.
                 Edit(g / "dat/Fighter/Kyotsu/ai_kyotsu.txt", "\tM H\t", "\tM X\t");
             },
             "motive \"guardhigh\", cell 9: \"X\" is no height"},
            {"one-word range, which the game reads as ending at 0",
             [](const fs::path& g) {
                 // Inserting a tab and "1.5" after the cell "0 -1000" adds cell 11, a range with a
                 // single bound.
                 Edit(g / "dat/Fighter/Kyotsu/ai_kyotsu.txt", "\tM H\t0 -1000",
                      "\tM H\t0 -1000\t1.5");
             },
             "motive \"guardhigh\", cell 11: the range \"1.5\" has one bound, so it ends at 0: "
             "likely a slip"},
            {"motive script without its default table",
             [](const fs::path& g) {
                 // Renaming the table header leaves the motive script without a table named
                 // ST_DEFAULT.
                 Edit(g / "dat/Fighter/Kyotsu/ai_kyotsu.txt", "BeginAiMotive\tST_DEFAULT\n",
                      "BeginAiMotive\tST_NEUTRAL\n");
             },
             "ai_kyotsu.txt: there is no table \"ST_DEFAULT\""},
        });
}

// Each case breaks a fresh copy of the game's data set in what the stages and the stage
// scene rely on.
TEST_F(DataCheckerTest, EveryBreachOfTheStagesContractIsReported) {
    // A relative path, captured by copy into the [=] lambdas and joined there to each copy's root.
    const fs::path stage = "dat/Stage";
    ExpectReported(
        HG_GAME_DIR,
        {
            {"ground missing",
             [](const fs::path& g) { fs::remove(g / "dat/Landscape/Furoba/FurobaRepeat.dds"); },
             "dat\\Landscape\\Furoba\\FurobaRepeat.dds: missing"},
            {"music missing", [](const fs::path& g) { fs::remove(g / "wav/kamogawa_bgm.wav"); },
             "sound \"wav\\kamogawa_bgm.wav\" is missing"},
            {"ambience that stops",
             [](const fs::path& g) {
                 // Dropping the Loop line after the motion's name and its first number leaves the
                 // ambience motion without a loop.
                 Edit(g / "dat/Landscape/Gion/GionBuilding.mot",
                      "MOT_CREATEAMBIENCE\r\n0\r\nLoop\r\n", "MOT_CREATEAMBIENCE\r\n0\r\n");
             },
             "GionBuilding.mot: has no looping \"MOT_CREATEAMBIENCE\""},
            {"street too narrow for the fight's camera",
             [](const fs::path& g) {
                 // Moving entry 09 from -8 to -6 brings it 2 units nearer the centre, and the
                 // check reports it by its distance from the centre.
                 Edit(g / "dat/Landscape/Gion/GionBuilding.mot", "09$-8 0 0\r\n", "09$-6 0 0\r\n");
             },
             "units from the centre, has the scenery between it and the fight from"},
            {"no floor beyond the ground",
             [](const fs::path& g) {
                 const fs::path model = g / "dat/Landscape/Gion/GionBuilding.x";
                 std::string text = ReadHost(model);
                 // Replacing the first two characters of each match with "5" turns "40.000000;"
                 // into "5.000000;" and "39.999996;" into "5.999996;", pulling the far coordinates
                 // in from about 40 to about 5 or 6.
                 for (const char* far : {"40.000000;", "39.999996;"})
                     for (size_t at; (at = text.find(far)) != std::string::npos;)
                         text.replace(at, 2, "5");
                 WriteHost(model, text);
             },
             "units from the centre, stands over no floor from"},
            {"light drawn through walls that is no billboard",
             [](const fs::path& g) {
                 // The Light attachment becomes a sprite instead of a billboard, while its entries
                 // 01 and 02 stay the same.
                 Edit(g / "dat/Landscape/Ikedaya/IkedayaLights.mot",
                      "00$HGBillBoardAttachment\r\n01$0\r\n02$Light",
                      "00$HGSpriteAttachment\r\n01$0\r\n02$Light");
             },
             "IkedayaLights.mot: the attachment named \"Light\" is no billboard"},
            {"indicator attachment missing",
             [=](const fs::path& g) {
                 // Renaming the attachment leaves the indicator with nothing named PleaseWait2.
                 Edit(g / stage / "indicator.mot", "02$PleaseWait2", "02$Wait2");
             },
             "indicator.mot: makes no PleaseWait2"},
            {"indicator attachment of another kind",
             [=](const fs::path& g) {
                 // ExNum1 keeps its name but becomes a sprite attachment.
                 Edit(g / stage / "indicator.mot", "00$HGNumberAttachment\r\n01$0\r\n02$ExNum1",
                      "00$HGSpriteAttachment\r\n01$0\r\n02$ExNum1");
             },
             "ExNum1 is no HGNumberAttachment"},
            {"bar wider than a texel",
             [=](const fs::path& g) {
                 // The cell's third number goes from 339 to 340, so from 338 it spans two texels
                 // instead of one.
                 Edit(g / stage / "hud.tdf", "338\r\n1\r\n339\r\n", "338\r\n1\r\n340\r\n");
             },
             "Vital1: the bar's cell is not one texel wide"},
            {"bars out of order",
             [=](const fs::path& g) {
                 // Putting Pot1 on the top priority means it no longer draws after the bar before
                 // it.
                 Edit(g / stage / "indicator.mot", "10$PR_HUD_DAMAGE", "10$PR_HUD_TOP");
             },
             "Pot1 does not draw after the bar before it"},
            {"gauge clipper over both gauges",
             [=](const fs::path& g) {
                 // Raising the clipper's priority by one step makes it mask 2 sprites instead of
                 // the gauge alone.
                 Edit(g / stage / "indicator.mot", "17$PR_HUD_GAUGE\r\n", "17$PR_HUD_GAUGE +1\r\n");
             },
             "ExClip1 masks 2 sprites, not the gauge alone"},
            {"a face for every fighter",
             [=](const fs::path& g) {
                 const std::string table = ReadHost(g / stage / "hud.tdf");
                 // The table is cut just before its first line reading 338, dropping every line
                 // from there on; cell 51, which Face1 uses, is among them.
                 WriteHost(g / stage / "hud.tdf", table.substr(0, table.find("\r\n338\r\n")));
             },
             "Face1: texture \"dat\\Stage\\hud.png\" has no cell 51"},
            {"round start that never starts the fight",
             [=](const fs::path& g) {
                 // The frame number 150 becomes 149, so EnableFighterController is no longer sent
                 // on the motion's last frame, which stays 150.
                 Edit(g / stage / "placard.mot", "01$150\r\n", "01$149\r\n");
             },
             "motion \"MOT_ROUNDSTART\" does not send \"EnableFighterController\" once on its last "
             "frame (150)"},
            {"placard drawn into the photographs",
             [=](const fs::path& g) { Edit(g / stage / "placard.mot", "$USER JUDGE", "$JUDGE"); },
             "draws into the \"USER\" camera"},
            {"knock-out that loops",
             [=](const fs::path& g) {
                 // Inserting Loop after MOT_KO and its first number makes the knock-out repeat, so
                 // it never comes to an end.
                 Edit(g / stage / "placard.mot", "MOT_KO\r\n0\r\n", "MOT_KO\r\n0\r\nLoop\r\n");
             },
             "motion \"MOT_KO\" does not come to an end"},
            {"camera that is never handed over",
             [=](const fs::path& g) {
                 // Renaming the mode word means CamChange is no longer sent with ProgramMode.
                 Edit(g / stage / "stageCameraMotion.mot", "06$ProgramMode", "06$Program");
             },
             "does not send \"CamChange\" with \"ProgramMode\" once on its last frame"},
        });
}

// Once status scripts exist, every request of the command and motive scripts must be one of
// theirs, included scripts counting.
TEST_F(DataCheckerTest, RequestsMustBeInSomeStatusScriptOnceThereAreAny) {
    // This test works on one copy and reads one run of the checker for all its expectations.
    const fs::path game = fs::absolute("game");
    fs::copy(HG_GAME_DIR, game, fs::copy_options::recursive);
    // Only the status scripts written here.
    std::vector<fs::path> scripts;
    // The paths are collected first and removed afterwards, so the directory walk never has
    // entries vanish under it.
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(game / "dat/Fighter"))
        if (file.path().filename().string().rfind("sd_", 0) == 0)
            scripts.push_back(file.path());
    for (const fs::path& script : scripts)
        fs::remove(script);
    // create_directories does nothing if the folder is already there.
    fs::create_directories(game / "dat/Fighter/Barrec");
    // This becomes the only status script. It names RQ_NEUTRAL itself and includes more.txt, which
    // names RQ_PUNCH, so both requests must count as known.
    WriteHost(game / "dat/Fighter/Barrec/sd_barrec.txt",
              "BeginStatus\tST_NEUTRAL\tMOT_NEUTRAL\n"
              "INSERT\tST_OTHER\n"
              "RQ_NEUTRAL\tST_NEUTRAL\tEXECUTE\n"
              "INCLUDE\tdat\\Fighter\\Barrec\\more.txt\n");
    WriteHost(game / "dat/Fighter/Barrec/more.txt",
              "BeginStatus\tST_PUNCH\tMOT_PUNCH\nRQ_PUNCH\tST_PUNCH\tEXECUTE\n");
    // A new motive table asks for RQ_TAUNT, which neither written status script names.
    std::ofstream(game / "dat/Fighter/Kyotsu/ai_kyotsu.txt", std::ios::app)
        << "BeginAiMotive\tST_NEUTRAL\ntaunt\tRQ_TAUNT\t0\n";
    const std::vector<std::string> problems = CheckDataSet(game);
    // RQ_DASH is sent by the command script and is named in neither written status script, so it
    // is reported word for word.
    EXPECT_THAT(problems, Contains("dat\\Fighter\\Kyotsu\\ks_kyotsu.txt: the request "
                                   "\"RQ_DASH\" is in no status script"));
    EXPECT_THAT(problems, Contains(HasSubstr("ai_kyotsu.txt, status \"ST_NEUTRAL\", motive "
                                             "\"taunt\": the request \"RQ_TAUNT\" is in no "
                                             "status script")));
    // Neither the request of the status script nor the one of its included file may be reported.
    for (const char* known : {"RQ_NEUTRAL", "RQ_PUNCH"})
        EXPECT_THAT(problems,
                    ::testing::Not(Contains(HasSubstr(std::string("\"") + known + "\" is in no"))));
}

// Each case breaks a fresh copy of the game's data set in what the fighters' own moves rely on.
TEST_F(DataCheckerTest, EveryBreachOfTheOwnMovesContractIsReported) {
    // Joined to each copy's root, as `stage` is in the stages test.
    const fs::path fighter = "dat/Fighter";
    ExpectReported(
        HG_GAME_DIR,
        {
            {"another fighter's create command",
             [=](const fs::path& g) {
                 // Renaming the create command in one motion breaks two rules at once; this case
                 // and the next make the same edit and each expects one of the two problems.
                 Edit(g / fighter / "Barrec/barrec.mot", "05$CreateGrenade", "05$CreateEX1");
             },
             "barrec.x: motion \"MOT_CMD2\": \"CreateEX1\" is no create command of Barrec"},
            {"create command sent by no motion",
             [=](const fs::path& g) {
                 Edit(g / fighter / "Barrec/barrec.mot", "05$CreateGrenade", "05$CreateEX1");
             },
             "barrec.x: no motion of a status sends the create command \"CreateGrenade\""},
            {"create command sent for several frames",
             [=](const fs::path& g) {
                 // Entry 03 before the command goes from 1 to 3, which makes the command go out
                 // for more than one frame.
                 Edit(g / fighter / "Barrec/barrec.mot", "03$1\r\n04$\r\n05$CreateGrenade",
                      "03$3\r\n04$\r\n05$CreateGrenade");
             },
             "sends \"CreateGrenade\" for more than one frame"},
            {"own move the computer never uses",
             [](const fs::path& g) {
                 // The motive script's cmd2 row now asks for RQ_CMD1, so no request sent by both
                 // scripts leads to a status sending CreateCMD2; the problem is reported against
                 // Fendral's status script.
                 Edit(g / "dat/Fighter/Kyotsu/ai_kyotsu.txt", "cmd2\tRQ_CMD2\t", "cmd2\tRQ_CMD1\t");
             },
             "sd_fendral.txt: no request that both the command script and the motive script "
             "send leads to a status that sends \"CreateCMD2\""},
            {"own move no player can type",
             [](const fs::path& g) {
                 // The command script now sends RQ_EX2 where it sent RQ_EX1, so no request sent by
                 // both scripts reaches CreateEX1; the problem is reported against Gastrov's
                 // status script.
                 Edit(g / "dat/Fighter/Kyotsu/ks_kyotsu.txt", "RQ_EX1\t", "RQ_EX2\t");
             },
             "sd_gastrov.txt: no request that both the command script and the motive script "
             "send leads to a status that sends \"CreateEX1\""},
            {"gauge move that costs more than its motion takes",
             [=](const fs::path& g) {
                 // The request's cost goes from 1 to 2 gauge bars, which the check weighs against
                 // the 100 that MOT_EX1 takes from the gauge.
                 Edit(g / fighter / "Corvane/sd_corvane.txt", "RQ_EX1\tST_EX1\tEXECUTE\t1",
                      "RQ_EX1\tST_EX1\tEXECUTE\t2");
             },
             "sd_corvane.txt: status \"ST_GROUND\", request \"RQ_EX1\" costs 2 gauge bar(s), "
             "but \"MOT_EX1\" takes 100 from the gauge"},
            {"move model missing",
             [=](const fs::path& g) { fs::remove(g / fighter / "Pellacor/pellacor_iwa.x"); },
             "pellacor_iwa.x, motion \"MOT_PELLACOR_CMD2\" (\"CreateCMD2\"): the model cannot be "
             "read"},
            {"move motion that loops",
             [=](const fs::path& g) {
                 // Adding Loop after the motion's name and its first number makes the move's
                 // motion repeat.
                 Edit(g / fighter / "Pellacor/pellacor_iwa.mot", "MOT_PELLACOR_CMD2\r\n0\r\n",
                      "MOT_PELLACOR_CMD2\r\n0\r\nLoop\r\n");
             },
             "motion \"MOT_PELLACOR_CMD2\" (\"CreateCMD2\"): loops, and the move must end by "
             "itself"},
            {"grenade that vanishes before it lands",
             [=](const fs::path& g) {
                 const fs::path mot = g / fighter / "Barrec/grenade.mot";
                 std::string text = ReadHost(mot);
                 // Each "KeyFrameLength 6" is replaced in full (16 characters) by "KeyFrameLength
                 // 3". This shortens the grenade's motion to 28 frames, fewer than the 53 needed
                 // to fall from 1.20 up.
                 for (size_t at; (at = text.find("KeyFrameLength 6")) != std::string::npos;)
                     text.replace(at, 16, "KeyFrameLength 3");
                 WriteHost(mot, text);
             },
             "grenade.x, motion \"MOT_DEFAULT\" (\"CreateGrenade\"): lasts 28 frames, fewer than "
             "the 53 the move needs to come down from the fighter's highest point, 1.20 up"},
            {"grenade thrown from a higher jump",
             [=](const fs::path& g) {
                 // The unchanged grenade motion lasts 55 frames, enough for a 53-frame fall from
                 // 1.20. Raising entry 07's middle number from 0.15 to 0.2 moves the highest point
                 // to 2.10, which needs 64 frames.
                 Edit(g / fighter / "Barrec/barrec.mot", "07$0 0.15 0\r\n", "07$0 0.2 0\r\n");
             },
             "grenade.x, motion \"MOT_DEFAULT\" (\"CreateGrenade\"): lasts 55 frames, fewer than "
             "the 64 the move needs to come down from the fighter's highest point, 2.10 up"},
            {"move that never strikes",
             [=](const fs::path& g) {
                 // The sphere word ATTACK becomes DAMAGE, after which no motion of the move makes
                 // an attack sphere.
                 Edit(g / fighter / "Lumivek/Lumivek_geta.mot", "10$ATTACK", "10$DAMAGE");
             },
             "Lumivek_geta.x: no motion of the move \"CreateCMD1\" makes an attack sphere"},
            {"mine that notes its place late",
             [=](const fs::path& g) {
                 // Entry 01 of the position-note attachment goes from 0 to 5, after which no
                 // position is noted from the motion's first frame to its last.
                 Edit(g / fighter / "Quessa/quessa_zirai.mot", "00$CPosNoteAttachment\r\n01$0",
                      "00$CPosNoteAttachment\r\n01$5");
             },
             "(\"CreateCMD2\"): notes no position from its first frame to its last"},
            {"mine whose sphere lingers into the explosion",
             [=](const fs::path& g) {
                 // The sphere's entry 03 goes from 132 to M, after which the sphere lives to the
                 // flight's last frame.
                 Edit(g / fighter / "Quessa/quessa_zirai.mot", "02$Mine\r\n03$132",
                      "02$Mine\r\n03$M");
             },
             "the attack sphere \"Mine\" lives to the flight's last frame"},
            {"trident that never calls the spear",
             [=](const fs::path& g) {
                 // The trident now sends ToP3, so ToP2 is not sent before its last frame.
                 Edit(g / fighter / "Gastrov/gastrov_mitsumata.mot", "05$ToP2", "05$ToP3");
             },
             "does not send \"ToP2\" before its last frame"},
            {"missile from the sky placed late",
             [=](const fs::path& g) {
                 // Entry 01 before Lock goes from 0 to 1, which moves AdjustPos off the motion's
                 // first frame.
                 Edit(g / fighter / "Quessa/quessa_icbm_move.mot", "01$0\r\n02$Lock",
                      "01$1\r\n02$Lock");
             },
             "does not send \"AdjustPos\" on its first frame"},
        });
}

// Each case breaks a fresh copy of the game's data set in its pictures of the fighters, which
// must be portraits of the fighters' models as the data set has them.
TEST_F(DataCheckerTest, EveryPictureOfAFighterMustBeAPortraitOfItsModelAsItIs) {
    const fs::path fighter = "dat/Fighter";
    ExpectReported(
        HG_GAME_DIR,
        {
            {"fighter changed after its pictures were taken",
             [=](const fs::path& g) { Edit(g / fighter / "Barrec/barrec.x", "Frame ", "Frame  "); },
             "dat\\CharaSel\\charaSel.png: the portrait at (3, 99)-(61, 157) was not made from "
             "dat\\Fighter\\Barrec\\barrec.x as the data set has it"},
            {"trunks changed after the pictures were taken",
             [=](const fs::path& g) {
                 // Pellacor's texture becomes a flat 64x64 colour, so the model no longer looks as
                 // it did when the hud portrait was made.
                 WriteHost(g / fighter / "Pellacor/pellacor_hip0.bmp",
                           EncodeBmp(GenImage(64, 64, 0xFF808080)));
             },
             "dat\\Stage\\hud.png: the portrait at (314, 194)-(358, 238) was not made from "
             "dat\\Fighter\\Pellacor\\pellacor.x"},
            {"faces painted without their models",
             [](const fs::path& g) {
                 // The sheet's pixels are decoded and written back as a new PNG with the same
                 // level-0 pixels. The checker must still find no portrait made from barrec.x in
                 // cell 5, so pixels alone do not satisfy it.
                 const fs::path sheet = g / "dat/CharaSel/charaSel.png";
                 const std::string png = ReadHost(sheet);
                 DecodedImage image;
                 std::string error, bytes;
                 // ASSERT_TRUE inside a lambda returning void leaves only the lambda; the copy is
                 // then checked unbroken, and the case fails on the missing problem.
                 ASSERT_TRUE(DecodeImage(png.data(), png.size(), image, error)) << error;
                 GenImage plain(image.info.width, image.info.height, 0);
                 plain.pixels.assign(image.levels[0].pixels.begin(), image.levels[0].pixels.end());
                 ASSERT_TRUE(EncodePng(plain, bytes, error)) << error;
                 WriteHost(sheet, bytes);
             },
             "dat\\CharaSel\\charaSel.png cell 5 shows Barrec but holds no portrait made from "
             "dat\\Fighter\\Barrec\\barrec.x"},
            {"faces swapped",
             [](const fs::path& g) {
                 // The two four-number cells (0, 192, 48, 240) and (52, 192, 100, 240) change
                 // places, so cell 43, which shows Barrec, now covers the portrait made from
                 // Corvane's model.
                 Edit(g / "dat/Stage/hud.tdf", "0\r\n192\r\n48\r\n240\r\n52\r\n192\r\n100\r\n240",
                      "52\r\n192\r\n100\r\n240\r\n0\r\n192\r\n48\r\n240");
             },
             "indicator.mot: dat\\Stage\\hud.png cell 43 shows Barrec but holds a portrait of "
             "dat\\Fighter\\Corvane\\corvayne.x"},
            {"standing picture of another fighter",
             [](const fs::path& g) {
                 // Entry 13 after stand.png goes from 0 to 1, so MOT_1_1 shows a picture that is
                 // not Barrec's portrait.
                 Edit(g / "dat/CharaSel/stand/stand.mot", "stand.png\r\n13$0\r\n",
                      "stand.png\r\n13$1\r\n");
             },
             "stand.mot MOT_1_1: shows no portrait made from dat\\Fighter\\Barrec\\barrec.x"},
        });
}
