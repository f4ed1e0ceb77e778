#include "tests/engine/attachment/DrawingKindFixture.h"

#include "engine/attachment/AttachmentLines.h"
#include "engine/attachment/CShadowAttachment.h"
#include "engine/attachment/CSunAttachment.h"
#include "engine/attachment/HGBillBoardAttachment.h"
#include "engine/attachment/HGClipperAttachment.h"
#include "engine/attachment/HGLightAttachment.h"
#include "engine/attachment/HGNumberAttachment.h"
#include "engine/attachment/HGSpriteAttachment.h"
#include "tests/support/BlockBuilder.h"
#include "tests/support/D3DXValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

constexpr uint32_t kSpriteBlue = 0x3060FF, kGlow = 0xFFF080, kGreen = 0x30FF30, kWhite = 0xFFFFFF;

// A block of the kind on the model's root frame with no offset, lines 10 on as given.
HGAttachmentBlock OnRoot(const char* kind, std::vector<CString> rest) {
    std::vector<CString> lines = {kind, "0", "Test", "", "", "Rig", "1", "1 1 1", "0 0 0", "0 0 0"};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return MakeBlock(lines);
}

// The test model with the drawable kinds registered and the priority dictionary loaded; the
// attachments made from its motions are kept by instance name.
class DrawableKindTest : public DrawingKindTest {
protected:
    void SetUp() override {
        DrawingKindTest::SetUp();
        m_receiver.m_Hook = [this](const CString& message, uintptr_t arg, HGMessageSender* sender) {
            if (message == HGMotionMessage::ATTACHMENT_CREATED)
                m_created[reinterpret_cast<const HGAttachmentBlock*>(arg)->GetLine(
                    AttachmentLine::Instance)] = HGAttachment::FromSender(sender);
        };
    }

    // Plays the test model's motion of the kind until its one block attaches, and gives the
    // attachment of that instance name as the kind asked for.
    template <class Kind>
    Kind* Attach(const char* kind, const char* instance) {
        m_rig->ChangeMotion(CString("MOT_ATTACH_") + kind);
        for (int step = 0; step < 10 && !m_created.count(instance); ++step)
            m_rig->AdvanceFrame();
        EXPECT_EQ(m_created.count(instance), 1u) << instance;
        return dynamic_cast<Kind*>(m_created[instance]);
    }
    // The attachment motions turn the spine about y, which would turn screen-pixel drawers out
    // of the depth range; from here on only the arms move.
    void KeepSpineStill() { m_rig->ChangeMotion("MOT_BLEND"); }
    // The model and its attachments drawn by the camera, and read back.
    void Draw(std::initializer_list<HGDrawable*> others = {}) {
        m_rig->Submit();
        for (HGDrawable* other : others)
            other->Submit();
        m_camera.Render();
        ReadBack();
    }

    std::map<CString, HGAttachment*> m_created;
};

} // namespace

TEST_F(DrawableKindTest, TheKindsRegisterUnderTheirNames) {
    const struct {
        const char* name;
        HGAttachmentFactory factory;
    } kinds[] = {
        {"HGSpriteAttachment", &CreateAttachment<HGSpriteAttachment>},
        {"HGBillBoardAttachment", &CreateAttachment<HGBillBoardAttachment>},
        {"HGNumberAttachment", &CreateAttachment<HGNumberAttachment>},
        {"HGClipperAttachment", &CreateAttachment<HGClipperAttachment>},
        {"HGLightAttachment", &CreateAttachment<HGLightAttachment>},
        {"CShadowAttachment", &CreateAttachment<CShadowAttachment>},
        {"CSunAttachment", &CreateAttachment<CSunAttachment>},
    };
    for (const auto& kind : kinds)
        EXPECT_EQ(HGAttachmentRegistry::Find(kind.name), kind.factory) << kind.name;
}

TEST_F(DrawableKindTest, SpriteLinesAreReadExactlyAndWithinTheBlock) {
    using D = HGTextureDrawer;
    const CString sheet = "dat\\Test\\sprites.png";
    const struct {
        const char* name;
        std::vector<CString> lines; // 12 on
        bool textured;
        int16_t cell;
        int32_t horizontal, vertical, flip;
    } cases[] = {
        {"every line",
         {sheet, "3", "RIGHT", "BOTTOM", "1"},
         true,
         3,
         D::ALIGN_RIGHT,
         D::ALIGN_BOTTOM,
         1},
        {"centred",
         {sheet, "1", "CENTER", "CENTER", "0"},
         true,
         1,
         D::ALIGN_CENTER,
         D::ALIGN_CENTER,
         0},
        {"words in lower case",
         {sheet, "2", "right", "bottom", "true"},
         true,
         2,
         D::ALIGN_LEFT,
         D::ALIGN_TOP,
         0},
        {"no texture", {"", "2"}, false, 2, D::ALIGN_LEFT, D::ALIGN_TOP, 0},
        {"a cell no table holds", {sheet, "70000"}, true, -1, D::ALIGN_LEFT, D::ALIGN_TOP, 0},
        {"a block ending early", {}, false, 0, D::ALIGN_LEFT, D::ALIGN_TOP, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CString> lines = {"PR_ALPHA", ""};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        HGSpriteDrawer* drawer =
            Make<HGSpriteAttachment>(OnRoot("HGSpriteAttachment", lines))->GetDrawer();
        EXPECT_EQ(drawer->GetTextureRecord() != nullptr, c.textured);
        EXPECT_EQ(drawer->GetCell(), c.cell);
        EXPECT_EQ(drawer->GetHorizontalAlign(), c.horizontal);
        EXPECT_EQ(drawer->GetVerticalAlign(), c.vertical);
        EXPECT_EQ(drawer->GetFlip(), c.flip);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(DrawableKindTest, BillBoardAndNumberLinesAreReadExactly) {
    const struct {
        const char* face;
        int32_t faceCamera;
    } faces[] = {{"1", 1}, {"0", 1}, {"yes", 1}, {"", 0}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.face);
        HGBillBoardDrawer* drawer =
            Make<HGBillBoardAttachment>(
                OnRoot("HGBillBoardAttachment", {"PR_ALPHA", "", "dat\\Test\\glow.dds", "0", f.face,
                                                 "CENTER", "BOTTOM", "1"}))
                ->GetDrawer();
        EXPECT_EQ(drawer->GetFaceCamera(), f.faceCamera);
        EXPECT_EQ(drawer->GetHorizontalAlign(), HGTextureDrawer::ALIGN_CENTER);
        EXPECT_EQ(drawer->GetVerticalAlign(), HGTextureDrawer::ALIGN_BOTTOM);
        EXPECT_EQ(drawer->GetFlip(), 1);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
    // The billboard's texture line is always read: a missing file is reported.
    Make<HGBillBoardAttachment>(OnRoot("HGBillBoardAttachment", {"PR_ALPHA", ""}));
    EXPECT_EQ(m_boxes.texts, std::vector<std::string>{"HGTextureDrawer::Init failed.\n(no file "
                                                      "name): the file is missing"});

    HGNumberDrawer* number =
        Make<HGNumberAttachment>(
            OnRoot("HGNumberAttachment",
                   {"PR_NORMAL", "", "dat\\Test\\digits.png", "2", "-3", "RIGHT", "CENTER"}))
            ->GetDrawer();
    EXPECT_NE(number->GetTextureRecord(), nullptr);
    EXPECT_EQ(number->GetFirstDigitCell(), 2);
    EXPECT_EQ(number->GetSpacing(), -3);
    EXPECT_EQ(number->GetValue(), 0);
    EXPECT_EQ(number->GetHorizontalAlign(), HGTextureDrawer::ALIGN_RIGHT);
    EXPECT_EQ(number->GetVerticalAlign(), HGTextureDrawer::ALIGN_CENTER);
}

TEST_F(DrawableKindTest, ClipperAndLightLinesAreReadExactly) {
    const int32_t normal = HGPriorityDictionary::Lookup("PR_NORMAL");
    const int32_t alpha = HGPriorityDictionary::Lookup("PR_ALPHA");
    const struct {
        std::vector<CString> lines; // 16 on
        int32_t low, high, mode;
    } clippers[] = {
        {{"PR_NORMAL", "PR_ALPHA", "1"}, normal, alpha, 1},
        {{"PR_NORMAL +2", "PR_NOSUCH", "2"}, normal + 2, HGPriorityDictionary::UNKNOWN_PRIORITY, 0},
        // Past the block's end the lines read empty, as the dictionary's blank lines are named.
        {{}, HGPriorityDictionary::Lookup(""), HGPriorityDictionary::Lookup(""), 0},
    };
    for (const auto& c : clippers) {
        std::vector<CString> lines = {"", "0", "", "", "", ""};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        HGClipperDrawer* clipper =
            Make<HGClipperAttachment>(OnRoot("HGClipperAttachment", lines))->GetDrawer();
        EXPECT_EQ(clipper->GetTextureRecord(), nullptr);
        EXPECT_EQ(clipper->GetLow(), c.low);
        EXPECT_EQ(clipper->GetHigh(), c.high);
        EXPECT_EQ(clipper->m_nPriority, c.low);
        EXPECT_EQ(clipper->GetMode(), c.mode);
    }

    const struct {
        const char* type;
        D3DLIGHTTYPE expected;
    } types[] = {{"DIRECTIONAL", D3DLIGHT_DIRECTIONAL},
                 {"POINT", D3DLIGHT_POINT},
                 {"SPOT", D3DLIGHT_SPOT},
                 {"spot", D3DLIGHT_DIRECTIONAL},
                 {"", D3DLIGHT_DIRECTIONAL}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        HGLightAttachment* light = Make<HGLightAttachment>(
            OnRoot("HGLightAttachment", {t.type, "1 0.5", "0.1 0.2 0.3 0.4", "", "10", "1", "1",
                                         "0.5", "0.25", "0.5", "1", "1"}));
        const D3DLIGHT9& l = light->GetLight();
        EXPECT_EQ(l.Type, t.expected);
        const float colours[3][4] = {
            {l.Diffuse.r, l.Diffuse.g, l.Diffuse.b, l.Diffuse.a},
            {l.Specular.r, l.Specular.g, l.Specular.b, l.Specular.a},
            {l.Ambient.r, l.Ambient.g, l.Ambient.b, l.Ambient.a},
        };
        const float expected[3][4] = {{1, 0.5f, 0, 1}, {0.1f, 0.2f, 0.3f, 1}, {0, 0, 0, 1}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_FLOAT_EQ(colours[i][j], expected[i][j]) << i << " " << j;
        const float numbers[] = {l.Range,        l.Falloff, l.Attenuation0, l.Attenuation1,
                                 l.Attenuation2, l.Theta,   l.Phi};
        const float expectedNumbers[] = {10, 1, 1, 0.5f, 0.25f, 0.5f, 1};
        for (int i = 0; i < 7; ++i)
            EXPECT_FLOAT_EQ(numbers[i], expectedNumbers[i]) << i;
        EXPECT_EQ(light->GetFlag(), 1);
        EXPECT_GE(light->GetLightSlot().GetIndex(), 0);
        m_rig->GetSender()->RemoveListener(light);
        delete light;
    }
}

TEST_F(DrawableKindTest, OnlyTheTextureDrawingKindsGiveADrawer) {
    for (const auto& [kind, instance] :
         {std::pair{"HGSpriteAttachment", "Sprite"}, std::pair{"HGBillBoardAttachment", "Glow"},
          std::pair{"HGNumberAttachment", "Number"}, std::pair{"HGLightAttachment", "Light"},
          std::pair{"HGClipperAttachment", "Clipper"}})
        Attach<HGAttachment>(kind, instance);
    const struct {
        const char* instance;
        bool drawer;
    } cases[] = {
        {"Sprite", true}, {"Glow", true}, {"Number", true}, {"Light", false}, {"Clipper", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instance);
        ASSERT_EQ(m_created.count(c.instance), 1u);
        HGAttachment* attachment = m_created[c.instance];
        auto* drawing =
            HGAttachment::FromSender<HGTextureDrawerAttachment>(attachment->GetSender());
        EXPECT_EQ(drawing != nullptr, c.drawer);
    }
    EXPECT_EQ(HGAttachment::FromSender<HGTextureDrawerAttachment>(m_created["Sprite"]->GetSender())
                  ->GetDrawer(),
              dynamic_cast<HGSpriteAttachment*>(m_created["Sprite"])->GetDrawer());
}

TEST_F(DrawableKindTest, ASpriteFollowsItsFrameInScreenPixels) {
    // Pixels: the model's units are pixels here, the head 2 above its origin and the sprite
    // 0.4 above the head, a 32-pixel cell centred on it, showing a disc of radius 15.
    m_rig->SetWorldMatrix(MatrixTranslation(200, 100, 0));
    auto* sprite = Attach<HGSpriteAttachment>("HGSpriteAttachment", "Sprite");
    ASSERT_NE(sprite, nullptr);
    KeepSpineStill();
    const struct { float x, y; } places[] = {{200, 100}, {300, 150}, {120, 300}};
    for (const auto& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
        if (place.x != 200)
            StepAt(MatrixTranslation(place.x, place.y, 0));
        Draw();
        const int top = static_cast<int>(std::ceil(place.y + 2.4f - 16 - 0.5f));
        const int left = static_cast<int>(place.x) - 16;
        EXPECT_EQ(Lit(kSpriteBlue), (PixelBox{left + 1, top + 1, left + 30, top + 30}));
    }
}

TEST_F(DrawableKindTest, ABillBoardTrailsItsFrameByItsWeight) {
    // The glow hangs from the left arm, centred above it, one unit wide, facing the camera;
    // it follows the arm half the remaining way on each step.
    auto* glow = Attach<HGBillBoardAttachment>("HGBillBoardAttachment", "Glow");
    ASSERT_NE(glow, nullptr);
    const D3DXVECTOR3 arm(-0.3f, 1.85f, 0);
    const float covered[] = {0, 0.5f, 0.75f};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        if (step > 0)
            StepAt(MatrixTranslation(1, 0, 0));
        Draw();
        const float x = arm.x + covered[step];
        const D3DXVECTOR2 left = Project({x - 0.5f, arm.y, 0});
        const D3DXVECTOR2 right = Project({x + 0.5f, arm.y + 1, 0});
        const PixelBox box = Lit(kGlow);
        EXPECT_NEAR(box.left, left.x, 2);
        EXPECT_NEAR(box.right, right.x, 2);
        EXPECT_NEAR(box.bottom, left.y, 2);
        EXPECT_NEAR(box.top, right.y, 2);
    }
}

TEST_F(DrawableKindTest, ANumberShowsItsValueOnItsFrame) {
    // The spine 1.45 above the origin, the number 0.3 above it and 0.3 nearer (the model is
    // moved 0.3 back to keep it at depth 0), its last digit's bottom right corner there: the
    // digit's texel (tx, ty) lands on pixel (x - 23 + tx, y - 31 + ty).
    auto* number = Attach<HGNumberAttachment>("HGNumberAttachment", "Number");
    ASSERT_NE(number, nullptr);
    KeepSpineStill();
    // Digits are 3 by 5 blocks in a cell of 24 by 32 texels, 3 texels in from each side.
    const char* const patterns[][5] = {
        {"###", "# #", "# #", "# #", "###"},
        {"###", "  #", "  #", "  #", "  #"},
    };
    const struct {
        float x, y;
        int32_t value;
        int pattern;
    } cases[] = {{400, 300, 0, 0}, {250, 200, 7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        StepAt(MatrixTranslation(c.x, c.y - 1.75f, 0.3f));
        number->GetDrawer()->SetValue(c.value);
        Draw();
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column) {
                const int tx = 3 + 6 * column + 3;
                const int ty = 3 + (26 * row / 5 + 26 * (row + 1) / 5) / 2;
                const int x = static_cast<int>(c.x) - 23 + tx;
                const int y = static_cast<int>(c.y) - 31 + ty;
                EXPECT_EQ(Rgb(x, y) == kWhite, patterns[c.pattern][row][column] == '#')
                    << row << " " << column;
            }
    }
}

TEST_F(DrawableKindTest, AClipperOnAFrameMasksTheSpritesOfItsRange) {
    // The game's alpha test: transparent texels are not drawn.
    Device()->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    Device()->SetRenderState(D3DRS_ALPHAREF, 1);
    Device()->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    m_rig->SetWorldMatrix(MatrixTranslation(200, 100, 0));
    // The clipper's disc (radius 15) on the spine, masking PR_NORMAL to PR_ALPHA; the sprite
    // (PR_ALPHA) on the head, showing the green square of side 24 about a pixel lower.
    auto* clipper = Attach<HGClipperAttachment>("HGClipperAttachment", "Clipper");
    auto* sprite = Attach<HGSpriteAttachment>("HGSpriteAttachment", "Sprite");
    ASSERT_NE(clipper, nullptr);
    ASSERT_NE(sprite, nullptr);
    KeepSpineStill();
    sprite->GetDrawer()->SetCell(1);
    const struct {
        const char* name;
        float x, y;      // the model's place
        float maskShift; // the clipper's offset from its frame, in pixels: left of the mask's
                         // cell lie other cells of its sheet, right of it the sheet's edge
        bool centre, topLeft, bottomRight, leftEdge, rightEdge; // of the square
    } cases[] = {
        {"the disc cuts the corners", 200, 100, 0, true, false, false, true, true},
        {"moved with the model", 400, 250, 0, true, false, false, true, true},
        {"the disc moved left", 400, 250, -12, true, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clipper->SetLocalMatrix(MatrixTranslation(c.maskShift, 0, 0));
        StepAt(MatrixTranslation(c.x, c.y, 0));
        Draw();
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
        // The square's pixels: x - 12 to x + 11, y - 10 to y + 13.
        EXPECT_EQ(Rgb(x, y + 2) == kGreen, c.centre);
        EXPECT_EQ(Rgb(x - 12, y - 10) == kGreen, c.topLeft);
        EXPECT_EQ(Rgb(x + 11, y + 13) == kGreen, c.bottomRight);
        EXPECT_EQ(Rgb(x - 12, y + 2) == kGreen, c.leftEdge);
        EXPECT_EQ(Rgb(x + 11, y + 2) == kGreen, c.rightEdge);
    }
    // Without the clipper the whole square shows.
    const CString destroy = HGMotionMessage::DESTROY;
    clipper->OnMessage(&destroy, 0, m_rig->GetSender());
    Draw();
    EXPECT_EQ(Lit(kGreen), (PixelBox{388, 240, 411, 263}));
}

TEST_F(DrawableKindTest, ALightShinesFromItsFrameAlongItsZAxis) {
    // A wall in front of the model facing the camera, lit only by the light's diffuse colour.
    class Wall : public HGDrawable {
    public:
        Wall() {
            m_Material = D3DMATERIAL9{};
            m_Material.Diffuse = {1, 1, 1, 1};
        }
        void Draw() override {
            const LitVertex quad[] = {{-2, -1, -2, 0, 0, -1},
                                      {-2, 3, -2, 0, 0, -1},
                                      {2, 3, -2, 0, 0, -1},
                                      {2, -1, -2, 0, 0, -1}};
            IDirect3DDevice9* device = GetRenderDevice();
            const D3DMATRIX identity = Identity();
            device->SetTransform(D3DTS_WORLD, &identity);
            ApplyStates();
            device->SetFVF(kLitFVF);
            device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(LitVertex));
            RestoreStates();
        }
    } wall;
    Device()->SetRenderState(D3DRS_AMBIENT, 0);
    // A motion that keeps the head still, so that each step follows the model's turn.
    m_rig->ChangeMotion("MOT_BLEND");
    // Orange, directional, on the head; the diffuse line lacks its blue.
    const float quarter = D3DX_PI / 2;
    const struct {
        const char* name;
        float turn;           // of the model about y
        const char* rotation; // the light's own turn from its frame (line 8)
        D3DXVECTOR3 direction;
        float brightness;
    } cases[] = {
        {"into the wall", 0, "0 0 0", {0, 0, 1}, 1},
        {"turned a third of a quarter", quarter / 1.5f, "0 0 0", {0.866f, 0, 0.5f}, 0.5f},
        {"along the wall", quarter, "0 0 0", {1, 0, 0}, 0},
        {"turned down about x", 0, "1.5707964 0 0", {0, -1, 0}, 0},
        {"back at the camera", 2 * quarter, "0 0 0", {0, 0, -1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HGAttachmentBlock block =
            MakeBlock({"HGLightAttachment", "0", "Lamp", "", "", "Head", "1", "1 1 1", c.rotation,
                       "0 0 0", "DIRECTIONAL", "1 0.5", "", ""});
        auto light = std::make_unique<HGLightAttachment>(m_rig.get(), &m_receiver, &block);
        m_rig->GetSender()->AddListener(light.get());
        // Until its first "Post" the light shines down, whatever its index lit before.
        wall.Submit();
        m_camera.Render();
        ReadBack();
        EXPECT_EQ(Rgb(320, 120), 0u);
        D3DXMATRIX turn;
        StepAt(*D3DXMatrixRotationY(&turn, c.turn));
        Draw({&wall});
        const D3DVECTOR& direction = light->GetLight().Direction;
        EXPECT_NEAR(direction.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(direction.y, c.direction.y, 1e-3f);
        EXPECT_NEAR(direction.z, c.direction.z, 1e-3f);
        const uint32_t expected = D3DCOLOR_XRGB(static_cast<DWORD>(255 * c.brightness),
                                                static_cast<DWORD>(127.5f * c.brightness), 0);
        EXPECT_TRUE(Near(Rgb(320, 120), expected & 0xFFFFFF, 3)) << std::hex << Rgb(320, 120);
        m_rig->GetSender()->RemoveListener(light.get());
    }
}
