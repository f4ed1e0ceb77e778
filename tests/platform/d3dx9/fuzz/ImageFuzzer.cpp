// Feeds arbitrary bytes to the image decoders: each must decode or give an error, never crash.
#include "platform/d3dx9/ImageDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageInfo info;
    DecodedImage image;
    std::string error;
    GetImageInfo(data, size, info, error);
    DecodeImage(data, size, image, error);
    return 0;
}
