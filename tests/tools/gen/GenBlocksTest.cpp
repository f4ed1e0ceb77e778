/*
 * Checks that each block generator puts its values on the line numbers where its attachment kind
 * reads them, and that kind lookup by name is exact. All blocks share one head, placement, drawing
 * and cell look. The loop checks the shared lines according to the kind's base, then each case's
 * own lines, then that the block has no lines past the highest one expected.
 */
#include "tools/gen/GenBlocks.h"
#include "engine/attachment/AttachmentKinds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const GenBlockHead kHead{"R#2", "Name", "M3"};
const GenPlacement kPlace{"Hip", 0.5f, {1, 2, 3}, {0.25f, 0, -1}, {0, 1.5f, -2}};
const GenDrawing kDrawing{"PR_ALPHA +1", "USER JUDGE"};
// The true flag is written as "1", as the sprite and clipper cases expect.
const GenCellLook kLook{"dat\\Test\\a.png", 3, "RIGHT", "CENTER", true};

} // namespace

// Each kind's values on the lines where the kind reads them.
TEST(GenBlocksTest, EveryKindPutsItsValuesOnItsLines) {
    const struct {
        HGAttachmentBlock block;
        AttachmentKind kind;
        std::map<size_t, std::string> lines;
    } cases[] = {
        {GenMeshBlock(kHead, kPlace, kDrawing, "dat\\m.x", "MOT_A"),
         AttachmentKind::Mesh,
         {{12, "dat\\m.x"}, {13, "MOT_A"}}},
        {GenMessageBlock(kHead, "Msg", "1 2"), AttachmentKind::Message, {{5, "Msg"}, {6, "1 2"}}},
        {GenSphereBlock(kHead, kPlace,
                        {"GUARD", "LOW HIGH", "THROW", 12, -40, "BLOOD", true, "A", "a", "B", "b"}),
         AttachmentKind::BoundingSphere,
         {{10, "GUARD"},
          {11, "LOW HIGH"},
          {12, "THROW"},
          {13, "12"},
          {14, "-40"},
          {15, "BLOOD"},
          {16, "1"},
          {17, "A"},
          {18, "a"},
          {19, "B"},
          {20, "b"}}},
        {GenSpriteBlock(kHead, kPlace, kDrawing, kLook),
         AttachmentKind::Sprite,
         {{12, "dat\\Test\\a.png"}, {13, "3"}, {14, "RIGHT"}, {15, "CENTER"}, {16, "1"}}},
        {GenBillBoardBlock(kHead, kPlace, kDrawing, kLook, false),
         AttachmentKind::BillBoard,
         {{12, "dat\\Test\\a.png"}, {13, "3"}, {14, ""}, {15, "RIGHT"}, {16, "CENTER"}, {17, "1"}}},
        {GenCameraControllerBlock(kHead, kPlace), AttachmentKind::CameraController, {}},
        {GenSoundBlock(kHead, "wav\\a.wav", true),
         AttachmentKind::Sound,
         {{5, "wav\\a.wav"}, {6, "1"}}},
        {GenPropertySetBlock(kHead, {"0.9 0", "", "0 0.1 0", "TRUE", true}),
         AttachmentKind::PropertySet,
         {{5, "0.9 0"}, {6, ""}, {7, "0 0.1 0"}, {8, "TRUE"}, {9, "1"}}},
        {GenPosNoteBlock(kHead, kPlace), AttachmentKind::PosNote, {}},
        {GenNumberBlock(kHead, kPlace, kDrawing, {"dat\\n.png", 10, 24, "", "BOTTOM"}),
         AttachmentKind::Number,
         {{12, "dat\\n.png"}, {13, "10"}, {14, "24"}, {15, ""}, {16, "BOTTOM"}}},
        {GenShadowBlock(kHead, kPlace), AttachmentKind::Shadow, {}},
        {GenLightBlock(kHead, kPlace,
                       {"SPOT",
                        {1, 0.5f, 0},
                        {0, 0, 0},
                        {0.2f, 0.2f, 0.2f},
                        10,
                        1,
                        1,
                        0.5f,
                        0,
                        0.25f,
                        1.5f,
                        true}),
         AttachmentKind::Light,
         {{10, "SPOT"},
          {11, "1 0.5 0"},
          {12, "0 0 0"},
          {13, "0.2 0.2 0.2"},
          {14, "10"},
          {15, "1"},
          {16, "1"},
          {17, "0.5"},
          {18, "0"},
          {19, "0.25"},
          {20, "1.5"},
          {21, "1"}}},
        {GenClipperBlock(kHead, kPlace, {kLook, "PR_NORMAL", "PR_ALPHA -1", true}),
         AttachmentKind::Clipper,
         {{10, "dat\\Test\\a.png"},
          {11, "3"},
          {12, "RIGHT"},
          {13, "CENTER"},
          {14, "1"},
          {15, ""},
          {16, "PR_NORMAL"},
          {17, "PR_ALPHA -1"},
          {18, "1"}}},
        {GenSunBlock(kHead, -0.5f, 1.25f, 2),
         AttachmentKind::Sun,
         {{5, "-0.5"}, {6, "1.25"}, {7, "2"}}},
    };
    // A set, so a kind covered twice adds nothing, and the count check at the end fails unless
    // every kind appears.
    std::set<std::string> kinds;
    for (const auto& c : cases) {
        const AttachmentKindInfo& kind = GetAttachmentKind(c.kind);
        SCOPED_TRACE(kind.name);
        kinds.insert(kind.name);
        const HGAttachmentBlock& b = c.block;
        EXPECT_EQ(b.GetLine(0), kind.name);
        EXPECT_EQ(b.GetLine(1), "R#2");
        EXPECT_EQ(b.GetLine(2), "Name");
        EXPECT_EQ(b.GetLine(3), "M3");
        // Every non-Plain base carries the placement, and Drawable adds the drawing on top of it.
        if (kind.base != AttachmentBase::Plain) {
            EXPECT_EQ(b.GetLine(5), "Hip");
            EXPECT_EQ(b.GetLine(6), "0.5");
            EXPECT_EQ(b.GetLine(7), "1 2 3");
            EXPECT_EQ(b.GetLine(8), "0.25 0 -1");
            EXPECT_EQ(b.GetLine(9), "0 1.5 -2");
        }
        if (kind.base == AttachmentBase::Drawable) {
            EXPECT_EQ(b.GetLine(10), "PR_ALPHA +1");
            EXPECT_EQ(b.GetLine(11), "USER JUDGE");
        }
        // The highest line the block should have. It starts at 9 for Frame kinds, so the camera,
        // position-note and shadow blocks must have exactly 10 lines. For Sun, lines up to 7 give
        // 8 lines.
        size_t last = kind.base == AttachmentBase::Frame ? 9 : 4;
        for (const auto& [line, text] : c.lines) {
            EXPECT_EQ(b.GetLine(line), text) << "line " << line;
            last = std::max(last, line);
        }
        // No line past the kind's own.
        EXPECT_EQ(b.m_vecLines.size(), std::max<size_t>(last + 1, 5));
    }
    EXPECT_EQ(kinds.size(), ATTACHMENT_KIND_COUNT);
}

// Matching is case-sensitive and rejects trailing spaces and the empty name.
TEST(GenBlocksTest, KindsAreFoundByTheirExactNames) {
    for (const AttachmentKindInfo& kind : ATTACHMENT_KINDS)
        EXPECT_EQ(FindAttachmentKind(kind.name), &kind);
    EXPECT_EQ(FindAttachmentKind("hgspriteattachment"), nullptr);
    EXPECT_EQ(FindAttachmentKind("HGSpriteAttachment "), nullptr);
    EXPECT_EQ(FindAttachmentKind(""), nullptr);
}
