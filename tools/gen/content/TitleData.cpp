// The opening and the title, built of screen sprites on frames-only models (positions in
// pixels of the 640 by 480 picture):
// - dat\Opening\animvelk.x, "MOT_DEFAULT": gusts sweep over a night sky, the game's name
//   grows out of them and a blade's flash crosses it; five seconds, faded in and out;
// - dat\Title\title.x: "MOT_START" brings in the name, "MOT_PUSHBUTTON" blinks "PRESS
//   BUTTON", "MOT_SHOW_COMBO" slides in the menu on its panel ("Finger", which trails the
//   menu) and then the pointer ("FingerMove", the model dat\Title\finger.x, whose "MOT_1" to
//   "MOT_4" point at the four items), "MOT_HIDE_COMBO" fades everything out;
// - dat\Title\notimplemented.x, an empty model;
// - their textures, the texts drawn with the generator's own font, and the title music.
#include "tools/gen/GenBlocks.h"
#include "tools/gen/GenFont.h"
#include "tools/gen/GenTimeline.h"
#include "tools/gen/content/GameData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr char kOpening[] = "dat\\Opening\\";
constexpr char kTitle[] = "dat\\Title\\";

// The 256 by 256 backgrounds are stretched over the picture.
const D3DVECTOR kBackgroundScale{640.0f / 256, 480.0f / 256, 1};

// The name as both models show it.
constexpr char kName[] = "Harrow!Gale";

std::string Path(const char* folder, const char* file) {
    return std::string(folder) + file;
}

// A frames-only model: the root and its children at rest positions (x, y).
GenFrame Overlay(const std::string& root,
                 const std::vector<std::pair<std::string, D3DXVECTOR2>>& children) {
    GenFrame frame = MakeGenFrame(root);
    for (const auto& [name, at] : children) {
        D3DXMATRIX place;
        D3DXMatrixTranslation(&place, at.x, at.y, 0);
        frame.children.push_back(MakeGenFrame(name, place));
    }
    return frame;
}

// A motion of screen sprites: alpha-blended, with its key frames' brightness when faded.
HGMotionData OverlayMotion(int32_t length, bool loop, int32_t blendFrames,
                           const std::vector<GenTrack>& tracks,
                           const std::vector<GenFadePoint>& fade = {{0, 1}}) {
    HGMotionData motion;
    motion.m_dwLoop = loop ? 1 : 0;
    motion.m_nBlendFrames = blendFrames;
    motion.m_nRSCClass = RSC_ALPHANORM;
    motion.m_dwEnableMaterialControl = fade.empty() ? 0 : 1;
    motion.m_vecKeyFrames = GenKeyFrames(length, tracks, fade);
    return motion;
}

struct SpriteDesc {
    GenBlockHead head;
    std::string frame;
    std::string priority;
    std::string texture;
    int cell;
    D3DVECTOR offset{0, 0, 0};
    std::string horizontal = "CENTER", vertical = "CENTER";
    float weight = 1;
    D3DVECTOR scale{1, 1, 1};
    D3DVECTOR rotation{0, 0, 0};
};

HGAttachmentBlock Sprite(const SpriteDesc& s) {
    return GenSpriteBlock(s.head, {s.frame, s.weight, s.scale, s.rotation, s.offset},
                          {s.priority, ""}, {s.texture, s.cell, s.horizontal, s.vertical, false});
}

// A sound that plays to its end once its frame comes.
HGAttachmentBlock Sound(const std::string& timing, const std::string& wave) {
    return GenSoundBlock({timing, "", "1"}, wave, false);
}

// Light, slanted streaks of wind over a background, fading out towards their left ends.
void AddStreaks(GenImage& image, const std::vector<D3DXVECTOR3>& streaks, uint32_t colour) {
    for (const D3DXVECTOR3& s : streaks) // x where it ends, y there, length
        for (int i = 0; i < int(s.z); ++i) {
            const int x = int(s.x) - i, y = int(std::lround(s.y - i * 0.18f));
            if (x < 0 || y < 0 || x >= int(image.width) || y >= int(image.height))
                continue;
            uint32_t& pixel = image.At(uint32_t(x), uint32_t(y));
            pixel = MixColour(pixel, colour, 0.45f * (1 - float(i) / s.z));
        }
}

// A box with rounded corners.
void FillRoundedBox(GenImage& image, const GenCell& box, int radius, uint32_t colour) {
    FillRect(image, {box.left + radius, box.top, box.right - radius, box.bottom}, colour);
    FillRect(image, {box.left, box.top + radius, box.right, box.bottom - radius}, colour);
    const float r = float(radius);
    for (const float x : {float(box.left) + r, float(box.right) - r})
        for (const float y : {float(box.top) + r, float(box.bottom) - r})
            FillDisc(image, x, y, r, colour);
}

// --- The opening -------------------------------------------------------------------------

enum OpeningCell { OPENING_NAME, OPENING_STREAK, OPENING_SLASH };

void AddOpeningTextures(GenDataSet& set) {
    GenImage sky(256, 256, 0);
    for (uint32_t y = 0; y < sky.height; ++y)
        for (uint32_t x = 0; x < sky.width; ++x)
            sky.At(x, y) = MixColour(0xFF02040C, 0xFF142850, float(y) / 255);
    // A few stars, always the same.
    uint32_t seed = 7;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t x = (seed >> 8) % 256, y = (seed >> 20) % 160;
        sky.At(x, y) = MixColour(sky.At(x, y), 0xFFFFFFFF, 0.5f + float(i % 3) * 0.2f);
    }
    set.Texture(Path(kOpening, "openingback.png"), sky);

    GenImage sheet(512, 128, 0);
    const GenTextStyle name{7, 3, 0xFFFFFFFF, 0xFF8CCBFF, 0xFF061030};
    std::vector<GenCell> cells(3);
    cells[OPENING_NAME] = DrawText(sheet, 0, 0, kName, name);
    cells[OPENING_STREAK] = {0, 64, 256, 68};
    PaintGradient(sheet, {0, 64, 128, 68}, 0x00C0E8FF, 0xFFFFFFFF, true);
    PaintGradient(sheet, {128, 64, 256, 68}, 0xFFFFFFFF, 0x00C0E8FF, true);
    cells[OPENING_SLASH] = {0, 80, 256, 86};
    PaintGradient(sheet, {0, 80, 256, 83}, 0x0080C0FF, 0xFFFFFFFF, true);
    PaintGradient(sheet, {0, 83, 256, 86}, 0xFFFFFFFF, 0x0080C0FF, true);
    set.Texture(Path(kOpening, "opening.png"), sheet, cells);
}

void AddOpening(GenDataSet& set) {
    const std::string sheet = Path(kOpening, "opening.png");
    const GenFrame frames = Overlay("Opening", {{"Back", {0, 0}},
                                                {"Streak0", {320, 150}},
                                                {"Streak1", {320, 260}},
                                                {"Streak2", {320, 340}},
                                                {"Name", {320, 240}},
                                                {"Slash", {320, 240}}});
    // Each gust crosses the picture from right to left in 50 frames.
    const auto gust = [](const char* frame, int32_t start) {
        return GenTrack{frame, {{start, 1000, 0}, {start + 50, -1000, 0}}};
    };
    HGMotionData motion =
        OverlayMotion(300, false, 0,
                      {gust("Streak0", 10),
                       gust("Streak1", 35),
                       gust("Streak2", 60),
                       {"Name", {{90, 0, 0, 0}, {120, 0, 0, 1.15f}, {135, 0, 0, 1}}},
                       {"Slash", {{150, -1000, -483}, {172, 1000, 483}}}},
                      {{0, 0}, {30, 1}, {240, 1}, {299, 0}});
    const auto sprite = [&](const char* frame, int cell, int above, D3DVECTOR scale,
                            D3DVECTOR rotation = {0, 0, 0}) {
        SpriteDesc look{{"0", frame, ""}, frame, "PR_ALPHA +" + std::to_string(above), sheet, cell};
        look.scale = scale;
        look.rotation = rotation;
        return Sprite(look);
    };
    SpriteDesc back{{"0", "Back", ""}, "Back", "PR_ALPHA", Path(kOpening, "openingback.png"), 0};
    back.horizontal = back.vertical = "";
    back.scale = kBackgroundScale;
    motion.m_vecAttachmentBlocks = {
        Sprite(back),
        sprite("Streak0", OPENING_STREAK, 1, {2.5f, 1, 1}),
        sprite("Streak1", OPENING_STREAK, 1, {3, 1.5f, 1}),
        sprite("Streak2", OPENING_STREAK, 1, {2, 1, 1}),
        sprite("Name", OPENING_NAME, 2, {1, 1, 1}),
        sprite("Slash", OPENING_SLASH, 3, {3, 1, 1}, {0, 0, 0.45f}),
    };
    set.Model(Path(kOpening, "animvelk.x"), frames, {{"MOT_DEFAULT", motion}});
    AddOpeningTextures(set);
}

// --- The title ---------------------------------------------------------------------------

enum TitleCell {
    TITLE_NAME,
    TITLE_PRESS,
    TITLE_ITEM0,
    TITLE_POINTER = TITLE_ITEM0 + 4,
    TITLE_PANEL
};

// The menu's items from its top, each this far below the one before.
const char* const kItems[4] = {"ARCADE", "VERSUS", "CONFIG", "QUIT"};
constexpr float kItemSpacing = 44;
// The pointer's tip, left of the items.
constexpr float kPointerX = -14;

void AddTitleTextures(GenDataSet& set) {
    GenImage sky(256, 256, 0);
    for (uint32_t y = 0; y < sky.height; ++y)
        for (uint32_t x = 0; x < sky.width; ++x) {
            uint32_t colour = MixColour(0xFF0A1028, 0xFF4A0C1C, float(y) / 255);
            // A low moon with its glow (round once stretched), and hills in front of it.
            const float d = std::hypot((float(x) - 216) * kBackgroundScale.x / kBackgroundScale.y,
                                       float(y) - 150);
            if (d < 50)
                colour = MixColour(colour, 0xFFF4E6C0, 0.3f * (1 - d / 50) * (1 - d / 50));
            if (d < 17)
                colour = MixColour(colour, 0xFFF4E6C0, 0.85f);
            const float hill = 196 + 10 * std::sin(float(x) / 19) + 6 * std::sin(float(x) / 7);
            if (float(y) > hill)
                colour = 0xFF0C0608;
            sky.At(x, y) = colour;
        }
    AddStreaks(sky, {{250, 40, 120}, {180, 70, 90}, {230, 105, 140}, {120, 128, 80}}, 0xFFFFFFFF);
    set.Texture(Path(kTitle, "titleback.png"), sky);

    GenImage sheet(512, 512, 0);
    std::vector<GenCell> cells(TITLE_PANEL + 1);
    const GenTextStyle name{7, 3, 0xFFFFF2B0, 0xFFE07818, 0xFF200808};
    cells[TITLE_NAME] = DrawText(sheet, 0, 0, kName, name);
    const GenTextStyle press{3, 2, 0xFFFFFFFF, 0xFFB0C8FF, 0xFF101830};
    cells[TITLE_PRESS] = DrawText(sheet, 0, 64, "PRESS BUTTON", press);
    const GenTextStyle item{4, 2, 0xFFFFFFFF, 0xFFFFD060, 0xFF281008};
    for (int i = 0; i < 4; ++i)
        cells[TITLE_ITEM0 + i] = DrawText(sheet, 0, 100 + 40 * i, kItems[i], item);

    // The pointer: a triangle pointing right, its tip at the cell's right edge.
    cells[TITLE_POINTER] = {256, 96, 288, 128};
    for (int row = 0; row < 32; ++row) {
        const int reach = 16 - std::abs(row - 16);
        FillRect(sheet, {256, 96 + row, 256 + 2 * reach, 97 + row}, 0xFF281008);
        if (row >= 3 && row <= 29)
            FillRect(sheet, {259, 96 + row, 256 + 2 * reach - 3, 97 + row},
                     MixColour(0xFFFFF2B0, 0xFFE07818, float(row) / 31));
    }

    // The menu's panel: a dark glass with a gold rim.
    cells[TITLE_PANEL] = {0, 256, 256, 456};
    FillRoundedBox(sheet, cells[TITLE_PANEL], 14, 0xE0C09040);
    FillRoundedBox(sheet, {3, 259, 253, 453}, 11, 0xB0100C20);
    set.Texture(Path(kTitle, "title.png"), sheet, cells);
}

void AddPointer(GenDataSet& set) {
    const std::string sheet = Path(kTitle, "title.png");
    const GenFrame frames = Overlay("Pointer", {{"Hand", {0, 0}}});
    HGMotionMap motions;
    HGMotionData& show = motions["MOT_SHOW"] =
        OverlayMotion(1, false, 0, {{"Hand", {{0, kPointerX, 0}}}}, {});
    SpriteDesc hand{{"0", "Hand", ""}, "Hand", "PR_ALPHA +3", sheet, TITLE_POINTER};
    hand.horizontal = "RIGHT";
    show.m_vecAttachmentBlocks = {Sprite(hand)};
    // Item n - 1: the pointer glides there and then nods towards it.
    for (int n = 1; n <= 4; ++n) {
        const float y = kItemSpacing * float(n - 1);
        HGMotionData& point = motions["MOT_" + std::to_string(n)] = OverlayMotion(
            40, true, 6,
            {{"Hand", {{0, kPointerX, y}, {20, kPointerX - 8, y}, {39, kPointerX, y}}}}, {});
        point.m_vecAttachmentBlocks = {Sound("#0", "wav\\cursormov.wav")};
    }
    set.Model(Path(kTitle, "finger.x"), frames, motions);
}

void AddTitle(GenDataSet& set) {
    const std::string sheet = Path(kTitle, "title.png");
    const GenFrame frames = Overlay(
        "Title",
        {{"Back", {0, 0}}, {"Logo", {320, 140}}, {"Press", {320, 360}}, {"Menu", {262, 270}}});
    HGMotionMap motions;

    HGMotionData& start = motions["MOT_START"] = OverlayMotion(
        100, false, 0, {{"Logo", {{0, 0, -30, 2.4f}, {40, 0, 0, 1}}}}, {{0, 0}, {40, 1}});
    SpriteDesc back{{"0", "Back", ""}, "Back", "PR_ALPHA", Path(kTitle, "titleback.png"), 0};
    back.horizontal = back.vertical = "";
    back.scale = kBackgroundScale;
    start.m_vecAttachmentBlocks = {
        Sprite(back), Sprite({{"0", "Logo", ""}, "Logo", "PR_ALPHA +1", sheet, TITLE_NAME})};

    // "PRESS BUTTON" shows for 40 frames of every 60.
    HGMotionData& push = motions["MOT_PUSHBUTTON"] = OverlayMotion(60, true, 8, {});
    push.m_vecAttachmentBlocks = {
        Sprite({{"R0", "Press", "M40"}, "Press", "PR_ALPHA +2", sheet, TITLE_PRESS})};

    // The menu slides in from the right; its panel trails it; the pointer comes once the
    // panel has all but caught up.
    HGMotionData& show = motions["MOT_SHOW_COMBO"] =
        OverlayMotion(36, false, 0, {{"Menu", {{0, 400, 0}, {18, 0, 0}}}});
    SpriteDesc panel{{"0", "Finger", ""}, "Menu", "PR_ALPHA +1", sheet, TITLE_PANEL};
    panel.horizontal = panel.vertical = "";
    panel.offset = {-56, -34, 0};
    panel.weight = 0.25f;
    show.m_vecAttachmentBlocks = {Sound("0", "wav\\decide.wav"), Sprite(panel)};
    for (int i = 0; i < 4; ++i) {
        SpriteDesc item{{"0", kItems[i], ""}, "Menu", "PR_ALPHA +2", sheet, TITLE_ITEM0 + i};
        item.horizontal = "";
        item.offset = {0, kItemSpacing * float(i), 0};
        show.m_vecAttachmentBlocks.push_back(Sprite(item));
    }
    show.m_vecAttachmentBlocks.push_back(GenMeshBlock({"30", "FingerMove", "M"}, {"Menu"},
                                                      {"PR_ALPHA +3", ""}, Path(kTitle, "finger.x"),
                                                      "MOT_SHOW"));

    HGMotionData& hide = motions["MOT_HIDE_COMBO"] =
        OverlayMotion(40, false, 0, {}, {{0, 1}, {36, 0}});
    hide.m_vecAttachmentBlocks = {Sound("0", "wav\\decide.wav")};

    set.Model(Path(kTitle, "title.x"), frames, motions);
    set.Model(Path(kTitle, "notimplemented.x"), MakeGenFrame("NotImplemented"), {});
    AddPointer(set);
    AddTitleTextures(set);
}

// About 26 seconds in A minor: a square-wave tune over a pulsing triangle bass.
void AddTitleMusic(GenDataSet& set) {
    using Phrase = std::vector<std::pair<int, float>>; // keys and beats
    const Phrase a = {{69, 1}, {72, 1}, {76, 2}, {74, 1}, {72, 1}, {71, 2}, {69, 1}, {71, 1},
                      {72, 1}, {74, 1}, {76, 4}, {77, 1}, {76, 1}, {74, 2}, {72, 1}, {74, 1},
                      {76, 2}, {74, 1}, {72, 1}, {71, 1}, {68, 1}, {69, 4}};
    const Phrase b = {{72, 1}, {74, 1}, {76, 1}, {79, 1}, {81, 2}, {79, 2}, {77, 1},
                      {76, 1}, {74, 1}, {77, 1}, {76, 4}, {72, 1}, {74, 1}, {76, 1},
                      {72, 1}, {71, 2}, {68, 2}, {69, 2}, {71, 2}, {72, 2}, {76, 2}};
    const std::vector<int> roots = {45, 41, 43, 45, 41, 43, 40, 45, 48, 43, 41, 48,
                                    45, 40, 41, 40, 45, 41, 43, 45, 41, 43, 40, 45};
    std::vector<GenNote> tune, bass;
    for (const Phrase* phrase : {&a, &b, &a})
        for (const auto& [key, beats] : *phrase)
            tune.push_back({GenKeyFrequency(key), beats});
    tune.push_back({GenKeyFrequency(69), 8});
    for (int root : roots)
        for (int octave : {0, 12, 0, 12})
            bass.push_back({GenKeyFrequency(root + octave), 1});
    bass.push_back({GenKeyFrequency(45), 8});
    constexpr float kBeat = 0.25f;
    set.Sound("wav\\title_bgm.wav",
              GenMix(GenMelody(22050, tune, kBeat, 0.22f, GenWaveShape::Square),
                     GenMelody(22050, bass, kBeat, 0.35f, GenWaveShape::Triangle)));
}

} // namespace

void BuildTitleData(GenDataSet& set) {
    AddOpening(set);
    AddTitle(set);
    AddTitleMusic(set);
}
