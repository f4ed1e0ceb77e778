// Pictures the viewer saves: PNG files, by the data generator's encoder.
#pragma once

#include "tools/gen/GenImage.h"

#include <string>

// Writes the image to the file (replacing it). False with the reason when it cannot.
bool WritePngFile(const GenImage& image, const std::string& file, std::string& error);
