// PNG images through libpng's simplified reading interface, which turns every colour type,
// palette, bit depth and transparency chunk into 8-bit BGRA bytes: 0xAARRGGBB words on this
// little-endian machine.
#include "platform/d3dx9/ImageFormats.h"

#include <bit>
#include <png.h>

static_assert(std::endian::native == std::endian::little, "BGRA bytes must form 0xAARRGGBB");

bool DecodePng(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
               std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&] {
        ImageError(error, "PNG", image.message);
        png_image_free(&image);
        return false;
    };
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        return fail();
    }
    if (!CheckImageSize("PNG", image.width, image.height, error)) {
        png_image_free(&image);
        return false;
    }
    info = ImageInfo{image.width, image.height, 1, D3DXIFF_PNG,
                     (image.format & PNG_FORMAT_FLAG_ALPHA) != 0};
    if (!levels) {
        png_image_free(&image);
        return true;
    }
    image.format = PNG_FORMAT_BGRA;
    ImageLevel level{info.width, info.height, {}};
    level.pixels.resize(size_t{level.width} * level.height);
    if (!png_image_finish_read(&image, nullptr, level.pixels.data(), 0, nullptr)) {
        return fail();
    }
    levels->assign(1, std::move(level));
    return true;
}
