/*
 * Turns picture file bytes into a Canvas and a Canvas back into PNG bytes. decodePicture picks a
 * decoder by the leading bytes; the PNG and JPEG paths both unpack into a tight RGB buffer that
 * fromRgbRows copies over, while MAG pixels are unpacked directly. Failures come back as an empty
 * optional, or as an empty string from encodePng. libjpeg reports fatal errors through a callback,
 * so its path leaves by longjmp.
 */
#include "player/picture_codec.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "core/pictures/mag_image.h"
#include "player/headless_host.h"

namespace velmora::player {

namespace {

// Bytes shorter than head give a shorter substr, which compares unequal, so tiny or empty input
// simply doesn't match.
bool startsWith(std::string_view bytes, std::string_view head) { return bytes.substr(0, head.size()) == head; }

// Rows must be packed without padding, three bytes a pixel: in a picture 10 wide, pixel (2, 1)
// starts at (1 * 10 + 2) * 3 = 36.
Canvas fromRgbRows(const unsigned char* rgb, int width, int height)
{
    Canvas c(Size{width, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
            c.setPixel(x, y, Rgb{p[0], p[1], p[2]});
        }
    return c;
}

std::optional<Canvas> decodePng(std::string_view bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // Only the header has been read here, so an oversized picture is refused before its buffer is
    // allocated. The largest accepted one, 8192 x 8192, needs 201,326,592 bytes.
    if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Transparent pixels are composed onto black, as GDI shows a picture without its alpha.
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on image.format, so the format has to be set first; otherwise the
    // buffer would not match what is written into it.
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    png_color black{0, 0, 0};
    // A row stride of 0 means tightly packed rows, as fromRgbRows expects.
    if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return fromRgbRows(rgb.data(), static_cast<int>(image.width), static_cast<int>(image.height));
}

// manager must stay the first member: libjpeg only hands back a pointer to it, and jpegFailed
// casts that to the whole JpegError to find jump.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, and its default ends the process; jumping back turns
// a damaged file into a plain false.
void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Replaces the default that prints to stderr. Damage that libjpeg merely warns about therefore
// passes silently and still yields a picture.
void jpegQuiet(j_common_ptr) {}

// No object with a destructor lives between setjmp and a jump back to it:
// the buffer is reached through a pointer made before.
bool decodeJpegInto(std::string_view bytes, std::vector<unsigned char>* rgb, int* width, int* height)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFailed;
    error.manager.output_message = jpegQuiet;
    // Set before the first call that can fail. info starts zeroed, so destroying it is valid even
    // if creation itself failed.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Must come after jpeg_read_header, which fills in a default, and before
    // jpeg_start_decompress, which fixes the output format.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxPictureSide ||
        info.output_height > kMaxPictureSide || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    rgb->resize(static_cast<std::size_t>(*width) * *height * 3);
    // jpeg_read_scanlines advances output_scanline itself, so the target row is worked out afresh
    // on each pass.
    while (info.output_scanline < info.output_height) {
        unsigned char* row = rgb->data() + static_cast<std::size_t>(info.output_scanline) * *width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<Canvas> decodeJpeg(std::string_view bytes)
{
    auto rgb = std::make_unique<std::vector<unsigned char>>();
    int width = 0, height = 0;
    if (!decodeJpegInto(bytes, rgb.get(), &width, &height))
        return std::nullopt;
    return fromRgbRows(rgb->data(), width, height);
}

std::optional<Canvas> decodeMagPicture(std::string_view bytes)
{
    auto image = decodeMag(bytes);
    if (!image)
        return std::nullopt;
    Canvas c(Size{image->width, image->height});
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x112233 becomes
            // 0x11, 0x22, 0x33.
            std::uint32_t p = image->pixels[static_cast<std::size_t>(y) * image->width + x];
            c.setPixel(x, y, Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                 static_cast<std::uint8_t>(p)});
        }
    return c;
}

} // namespace

std::optional<Canvas> decodePicture(std::string_view bytes)
{
    if (startsWith(bytes, "BM"))
        return decodeBmp(bytes);
    if (startsWith(bytes, "\x89PNG"))
        return decodePng(bytes);
    if (startsWith(bytes, "\xFF\xD8"))
        return decodeJpeg(bytes);
    if (startsWith(bytes, "MAKI02"))
        return decodeMagPicture(bytes);
    return std::nullopt;
}

std::string encodePng(const Canvas& canvas)
{
    Size size = canvas.size();
    if (size.width <= 0 || size.height <= 0)
        return {};
    std::vector<unsigned char> rgb(static_cast<std::size_t>(size.width) * size.height * 3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            Rgb c = canvas.pixel(x, y);
            unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * size.width + x) * 3;
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size.width);
    image.height = static_cast<png_uint_32>(size.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t length = 0;
    // With no output memory this call only reports the length needed; the second call does the
    // writing.
    if (!png_image_write_to_memory(&image, nullptr, &length, 0, rgb.data(), 0, nullptr))
        return {};
    std::string out(length, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &length, 0, rgb.data(), 0, nullptr))
        return {};
    // length now holds the bytes really written, so the string is trimmed to it.
    out.resize(length);
    return out;
}

} // namespace velmora::player
