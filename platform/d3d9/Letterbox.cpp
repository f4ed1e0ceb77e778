/*
 * Fits an image into a window at the largest integer size that keeps its aspect, centred, with a
 * zero rectangle for any non-positive size.
 */
#include "platform/d3d9/Letterbox.h"

LetterboxRect FitKeepingAspect(int windowWidth, int windowHeight, int imageWidth, int imageHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || imageWidth <= 0 || imageHeight <= 0)
        return {0, 0, 0, 0};
    // Compare windowWidth / windowHeight with imageWidth / imageHeight without rounding.
    const long long wide = static_cast<long long>(windowWidth) * imageHeight;
    const long long tall = static_cast<long long>(windowHeight) * imageWidth;
    int width = windowWidth;
    int height = windowHeight;
    // Example: a window of 800 by 600 and an image of 640 by 360 give wide 288000 and tall 384000,
    // so height becomes 288000 / 640 = 450 and y becomes (600 - 450) / 2 = 75.
    if (wide > tall)
        width = static_cast<int>(tall / imageHeight);
    else if (wide < tall)
        height = static_cast<int>(wide / imageWidth);
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}
