// Rewrites a PNG with no row filters: the same pixels in a file about as small for our smooth
// pictures, which decodes about three times faster (undoing the Paeth and Sub filters an encoder
// picks costs more than inflating the rows). Usage: png_unfilter IN OUT
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

bool Write(const char* path, const png_image& image, const std::vector<png_byte>& pixels) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const size_t stride = PNG_IMAGE_ROW_STRIDE(image);
    std::vector<png_bytep> rows(image.height);
    for (png_uint_32 y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(&pixels[y * stride]);
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        const int type = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
        png_set_IHDR(png, info, image.width, image.height, 8, type, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_unfilter IN OUT\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "png_unfilter: %s: %s\n", argv[1], image.message);
        return 1;
    }
    image.format = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "png_unfilter: %s: %s\n", argv[1], image.message);
        return 1;
    }
    if (!Write(argv[2], image, pixels)) {
        std::fprintf(stderr, "png_unfilter: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
