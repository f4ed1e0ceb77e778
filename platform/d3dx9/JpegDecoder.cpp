// JPEG images through libjpeg. libjpeg reports fatal errors by calling an exit function, which
// here jumps back into ReadJpeg; ReadJpeg creates nothing with a destructor, so the jump skips
// no clean-up.
#include "platform/d3dx9/ImageFormats.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr decoder) {
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(decoder->err);
    errors->manager.format_message(decoder, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (corrupt data that libjpeg can still decode) are not written anywhere.
void OnMessage(j_common_ptr, int) {}

bool Acceptable(const jpeg_decompress_struct& decoder, std::string& error) {
    if (decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK) {
        return ImageError(error, "JPEG", "CMYK images are not supported");
    }
    return CheckImageSize("JPEG", decoder.image_width, decoder.image_height, error);
}

// The header into info and, when level is given, the pixels into it.
bool ReadJpeg(ImageBytes file, ImageInfo& info, ImageLevel* level, std::string& error) {
    jpeg_decompress_struct decoder;
    JpegErrors errors;
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnError;
    errors.manager.emit_message = OnMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&decoder);
        return ImageError(error, "JPEG", errors.message);
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&decoder, TRUE);
    const bool acceptable = Acceptable(decoder, error);
    if (acceptable) {
        info = ImageInfo{decoder.image_width, decoder.image_height, 1, D3DXIFF_JPG, false};
    }
    if (!acceptable || !level) {
        jpeg_destroy_decompress(&decoder);
        return acceptable;
    }
    // Grey images stay grey (one sample per pixel); everything else comes as RGB.
    decoder.out_color_space = decoder.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    level->width = decoder.image_width;
    level->height = decoder.image_height;
    level->pixels.resize(size_t{level->width} * level->height);
    jpeg_start_decompress(&decoder);
    JSAMPARRAY row =
        decoder.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&decoder), JPOOL_IMAGE,
                                  decoder.output_width * decoder.output_components, 1);
    while (decoder.output_scanline < decoder.output_height) {
        DWORD* out = &level->pixels[size_t{decoder.output_scanline} * level->width];
        jpeg_read_scanlines(&decoder, row, 1);
        for (JDIMENSION x = 0; x < decoder.output_width; ++x) {
            const JSAMPLE* s = &row[0][x * decoder.output_components];
            const DWORD r = s[0];
            const DWORD g = decoder.output_components == 3 ? s[1] : r;
            const DWORD b = decoder.output_components == 3 ? s[2] : r;
            out[x] = 0xFF000000 | r << 16 | g << 8 | b;
        }
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

} // namespace

bool DecodeJpeg(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
                std::string& error) {
    if (!levels) {
        return ReadJpeg(file, info, nullptr, error);
    }
    ImageLevel level;
    if (!ReadJpeg(file, info, &level, error)) {
        return false;
    }
    levels->assign(1, std::move(level));
    return true;
}
