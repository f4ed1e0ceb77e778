// A scratch game folder for the stage's tests: the off-screen device with a resource manager,
// the drawable attachment kinds registered, a camera on the back buffer, and writers of the
// small data files each test describes (models, motions, textures with their cells, the
// priority dictionary).
#pragma once

#include "engine/attachment/DrawableAttachmentKinds.h"
#include "engine/render/HGPriorityDictionary.h"
#include "tests/engine/render/CameraFixture.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/platform/d3dx9/ImageFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "tools/mot/MotionWriter.h"

#include <functional>
#include <string>
#include <vector>

// Where a block puts its attachment: created at frame 0, on the frame, at the offset.
struct BlockPlace {
    CString instance;
    CString frame;
    CString translation = "0 0 0";
    CString lifetime = "";
    CString scale = "1 1 1";
};

// An attachment block: the kind, its place, then its lines from 10 on.
inline HGAttachmentBlock MakeBlock(const char* kind, const BlockPlace& place,
                                   const std::vector<CString>& rest) {
    HGAttachmentBlock block;
    block.m_vecLines = {kind,        "0", place.instance, place.lifetime, "",
                        place.frame, "1", place.scale,    "0 0 0",        place.translation};
    block.m_vecLines.insert(block.m_vecLines.end(), rest.begin(), rest.end());
    return block;
}

// A looping motion of one key frame of ten frames, drawn with the render-state class, that
// makes the blocks at its start.
inline HGMotionData MakeMotion(std::vector<HGAttachmentBlock> blocks,
                               int32_t renderStateClass = RSC_CLEAR) {
    HGMotionData motion;
    HGKeyFrame key;
    key.m_nKeyFrameLength = 10;
    motion.m_vecKeyFrames = {key};
    motion.m_nRSCClass = renderStateClass;
    motion.m_vecAttachmentBlocks = std::move(blocks);
    return motion;
}

// A rectangle of texels of one colour (0xAARRGGBB).
struct TexelRect {
    int left, top, right, bottom;
    uint32_t argb;
};

class StageFolderTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        RegisterDrawableAttachmentKinds();
        ASSERT_TRUE(m_camera.Attach(Device()));
    }
    void TearDown() override {
        g_pCurrentCamera = nullptr;
        ResourceTest::TearDown();
    }

    static void WriteText(const std::string& name, const std::string& text) {
        WriteFile(name, text);
    }
    // The dictionary of the names in drawing order, written and loaded.
    static void WritePriorities(const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += name + "\r\n+10\r\n";
        WriteText("dat\\PriorityDictionary.txt", text);
        ASSERT_EQ(HGPriorityDictionary::Load("dat\\PriorityDictionary.txt"), 1);
    }
    // The model's motion file (the model's name with ".mot").
    static void WriteMotions(const std::string& model, const HGMotionMap& motions) {
        std::string text, error;
        ASSERT_TRUE(FormatMotionFile(motions, text, error)) << error;
        WriteText(model.substr(0, model.rfind('.')) + ".mot", text);
    }
    // A 32-bit texture, transparent black but for the rectangles, and its cell table (the
    // image's name with ".tdf") when cells are given.
    static void WriteTexture(const std::string& name, int width, int height,
                             const std::vector<TexelRect>& rects,
                             const std::vector<TexelRect>& cells = {}) {
        std::vector<uint32_t> texels(static_cast<size_t>(width) * height, 0);
        for (const TexelRect& rect : rects)
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x)
                    texels[static_cast<size_t>(y) * width + x] = rect.argb;
        DdsDesc dds{static_cast<DWORD>(width), static_cast<DWORD>(height)};
        dds.formatFlags = 0x41;
        dds.masks[3] = 0xFF000000;
        for (uint32_t texel : texels)
            Put32(dds.data, texel);
        WriteFile(name, MakeDds(dds));
        if (cells.empty())
            return;
        std::string table;
        for (const TexelRect& cell : cells)
            for (int edge : {cell.left, cell.top, cell.right, cell.bottom})
                table += std::to_string(edge) + "\r\n";
        WriteText(name.substr(0, name.rfind('.')) + ".tdf", table);
    }

    // The camera, made current, is filled by submit and draws; the picture is read back.
    void RenderWith(HGCamera& camera, const std::function<void()>& submit) {
        g_pCurrentCamera = &camera;
        submit();
        camera.Render();
        g_pCurrentCamera = nullptr;
        ReadBack();
    }
    PixelBox Lit(uint32_t rgb, const PixelBox& area = kWholeScreen) const {
        return LitBox(m_pixels, rgb, area);
    }

    ScratchFolder m_folder{"hg_stage_test"};
    BackBufferCamera m_camera;
};
