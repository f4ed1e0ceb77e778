/*
 * Encodes the image to PNG bytes in memory, then writes them in binary over the file; either
 * failure returns false with a reason.
 */
#include "tools/viewer/PngFile.h"

#include <fstream>

bool WritePngFile(const GenImage& image, const std::string& file, std::string& error) {
    std::string bytes;
    if (!EncodePng(image, bytes, error))
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) {
        error = file + " cannot be written";
        return false;
    }
    return true;
}
