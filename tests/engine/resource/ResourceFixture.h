// The application object with an off-screen device, a resource manager on it, message boxes
// recorded, and helpers that write data files into a scratch folder.
#pragma once

#include "engine/resource/HGResourceMgr.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class ResourceTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_resources = std::make_unique<HGResourceMgr>();
    }
    void TearDown() override {
        m_resources.reset();
        RenderTest::TearDown();
    }

    HGMeshContainer* Meshes() { return m_resources->GetMeshContainer(); }
    HGTextureContainer* Textures() { return m_resources->GetTextureContainer(); }

    // Writes a file, its folders made first; the name uses "\" as the game's paths do.
    template <class Bytes>
    static void WriteFile(std::string name, const Bytes& bytes) {
        std::replace(name.begin(), name.end(), '\\', '/');
        const std::filesystem::path path(name);
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::unique_ptr<HGResourceMgr> m_resources;
    MessageBoxRecorder m_boxes;
};
