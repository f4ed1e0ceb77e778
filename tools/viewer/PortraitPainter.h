// The generator's portrait painter: the model viewer, on a display of its own made at the first
// portrait, draws the shot's model of the data set in the game folder with the game's engine,
// over black and then over white, and the two pictures give each texel's colour and how much of
// it the model covers. Each portrait is drawn at up to four times its size and scaled down, so
// that its outline is smooth.
#pragma once

#include "tools/gen/GenPortrait.h"

#include <filesystem>
#include <memory>

class ModelViewer;

class PortraitPainter : public GenPortraitPainter {
public:
    // The sides of the largest portrait.
    static constexpr uint32_t MAX_SIDE = 1024;

    explicit PortraitPainter(const std::filesystem::path& gameFolder);
    ~PortraitPainter() override;

    // Reads the data set from the game folder (as the current folder while it paints).
    bool Paint(const GenPortraitShot& shot, uint32_t width, uint32_t height, GenImage& picture,
               std::string& error) override;

private:
    bool Open(std::string& error);
    bool Draw(const GenPortraitShot& shot, uint32_t width, uint32_t height, GenImage& picture,
              std::string& error);

    std::filesystem::path m_GameFolder;
    std::unique_ptr<ModelViewer> m_pViewer;
};
