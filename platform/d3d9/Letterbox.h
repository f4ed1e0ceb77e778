// Where Present shows the back buffer in the window: as large as fits, keeping its aspect,
// centred, with black bars on the other sides. Coordinates from the window's top-left corner.
#pragma once

struct LetterboxRect {
    int x, y, width, height;
};

LetterboxRect FitKeepingAspect(int windowWidth, int windowHeight, int imageWidth, int imageHeight);
