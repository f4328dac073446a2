/*
 * Decodes a MAG picture held in memory into 32-bit pixels. decodeMag runs the steps in a fixed
 * order: readHeader, layoutOf, checkBounds, Decoder, then readPalette and toImage. checkBounds has
 * to come before the decoder and the palette, as both rely on the offsets and sizes it has
 * accepted. The decoder works on lines widened to whole flag bytes, and toImage cuts the real
 * width out of them again. A failure at any step gives no image and leaves its reason in error
 * when the caller passed one.
 */
#include "core/pictures/mag_image.h"

#include "core/pictures/mag_header.h"

namespace velmora {
namespace {

constexpr std::size_t CommentStart = 8;
constexpr std::size_t HeaderSize = 32;
constexpr int ModeOffset = 3;
constexpr unsigned char Mode256Colours = 0x80;
constexpr char CommentEnd = 0x1A;

unsigned byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

int word(std::string_view bytes, std::size_t at)
{
    return static_cast<int>(byteAt(bytes, at) | (byteAt(bytes, at + 1) << 8));
}

std::size_t dword(std::string_view bytes, std::size_t at)
{
    // The upper word is widened before the shift, since a value from 0x8000 up would not fit an
    // int afterwards.
    return word(bytes, at) | (static_cast<std::size_t>(word(bytes, at + 2)) << 16);
}

// The parts of the header the decoder needs. Offsets are from the file's start.
struct Header {
    bool colours256 = false;
    int startX = 0;
    int startY = 0;
    int width = 0;
    int height = 0;
    std::size_t palette = 0;
    std::size_t flagA = 0;
    std::size_t flagB = 0;
    std::size_t flagBSize = 0;
    std::size_t pixelData = 0;
    std::size_t pixelSize = 0;
};

std::optional<Header> readHeader(std::string_view bytes)
{
    auto size = readMagSize(bytes);   // checks signature, comment end and corners
    if (!size)
        return std::nullopt;
    // readMagSize has found this same byte and at least 32 more after it, so the search cannot
    // fail and the fixed reads below stay inside the file.
    std::size_t at = bytes.find(CommentEnd, CommentStart) + 1;
    Header header;
    header.colours256 = (byteAt(bytes, at + ModeOffset) & Mode256Colours) != 0;
    header.startX = word(bytes, at + 4);
    header.startY = word(bytes, at + 6);
    header.width = size->width;
    header.height = size->height;
    header.palette = at + HeaderSize;
    // The stored offsets count from the start of the header, after the comment, so at is added to
    // each.
    header.flagA = at + dword(bytes, at + 12);
    header.flagB = at + dword(bytes, at + 16);
    header.flagBSize = dword(bytes, at + 20);
    header.pixelData = at + dword(bytes, at + 24);
    header.pixelSize = dword(bytes, at + 28);
    return header;
}

// The widened area the streams describe: whole flag bytes per line.
struct Layout {
    int pixelsPerByte = 2;
    int firstX = 0;          // the header's start x within the widened line
    int lineBytes = 0;
    int flagBytesPerLine = 0;
};

// With 16 colours, start x 10 and width 20, align is 8 and pixels 10 to 29 widen to 8 to 31:
// firstX is 2, lineBytes 12 and flagBytesPerLine 3.
Layout layoutOf(const Header& header)
{
    Layout layout;
    layout.pixelsPerByte = header.colours256 ? 1 : 2;
    int align = 4 * layout.pixelsPerByte;   // a flag byte covers four pixel bytes
    int left = header.startX / align * align;
    int right = (header.startX + header.width - 1) / align * align + align;
    layout.firstX = header.startX - left;
    layout.lineBytes = (right - left) / layout.pixelsPerByte;
    layout.flagBytesPerLine = layout.lineBytes / 4;
    return layout;
}

// Reads bytes from one stream; past its end it gives 0 and remembers the overrun.
class Stream {
public:
    // substr throws when the offset lies past the end but merely shortens a size that is too long,
    // so offsets must be checked beforehand.
    Stream(std::string_view bytes, std::size_t offset, std::size_t size)
        : data_(bytes.substr(offset, size)) {}
    std::size_t size() const { return data_.size(); }
    bool overrun() const { return overrun_; }
    unsigned next()
    {
        if (at_ < data_.size())
            return byteAt(data_, at_++);
        overrun_ = true;
        return 0;
    }

private:
    std::string_view data_;
    std::size_t at_ = 0;
    bool overrun_ = false;
};

class BitStream {
public:
    explicit BitStream(Stream& bytes) : bytes_(bytes) {}
    bool next()
    {
        // mask_ starts at 0 and returns to 0 after eight bits, so a byte is fetched only when a
        // bit of it is needed. Bits come highest first.
        if (mask_ == 0) {
            current_ = bytes_.next();
            mask_ = 0x80;
        }
        bool bit = (current_ & mask_) != 0;
        mask_ >>= 1;
        return bit;
    }

private:
    Stream& bytes_;
    unsigned current_ = 0;
    unsigned mask_ = 0;
};

// Rebuilds the widened lines from top to bottom. Flag A says which flags change, flag B holds the
// changes, and the pixel stream holds the bytes that are not copied. The header and layout are
// kept by reference and must outlive the decoder. flagBits_ refers to flagA_, so a copied decoder
// would read from the original's stream.
class Decoder {
public:
    Decoder(std::string_view bytes, const Header& header, const Layout& layout)
        : header_(header), layout_(layout),
          flagA_(bytes, header.flagA, std::string_view::npos),
          flagB_(bytes, header.flagB, header.flagBSize),
          pixels_(bytes, header.pixelData, header.pixelSize),
          flagBits_(flagA_),
          flags_(static_cast<std::size_t>(layout.flagBytesPerLine), 0),
          data_(static_cast<std::size_t>(layout.lineBytes) * static_cast<std::size_t>(header.height))
    {}

    MagError run()
    {
        for (int y = 0; y < header_.height; ++y) {
            updateFlags();
            if (!decodeLine(y))
                return MagError::CopyOutsidePicture;
            // Tested once per line: the zeros given past a stream's end only reach a picture that
            // is then refused.
            if (flagA_.overrun() || flagB_.overrun() || pixels_.overrun())
                return MagError::StreamCut;
        }
        return MagError::None;
    }

    const std::vector<unsigned char>& data() const { return data_; }

private:
    // flags_ carries over from line to line, so a clear bit repeats the flag above, while 0x13
    // XORed with 0x01 becomes 0x12. The bits run on across lines without starting a new byte.
    void updateFlags()
    {
        for (auto& flag : flags_)
            if (flagBits_.next())
                flag ^= static_cast<unsigned char>(flagB_.next());
    }

    bool decodeLine(int y)
    {
        for (std::size_t i = 0; i < flags_.size(); ++i) {
            // The high half of a flag byte covers the first two bytes and the low half the next
            // two: 0x10 copies the first unit and reads the second from the pixel stream.
            if (!decodeUnit(y, static_cast<int>(i) * 4, flags_[i] >> 4)
                || !decodeUnit(y, static_cast<int>(i) * 4 + 2, flags_[i] & 0x0F))
                return false;
        }
        return true;
    }

    // One unit of two bytes at byte x of line y.
    bool decodeUnit(int y, int x, int flag)
    {
        unsigned char* unit = &data_[offset(y, x)];
        if (flag == 0) {
            unit[0] = static_cast<unsigned char>(pixels_.next());
            unit[1] = static_cast<unsigned char>(pixels_.next());
            return true;
        }
        int fromX = x - MagCopyOffsets[flag].unitsLeft * 2;
        int fromY = y - MagCopyOffsets[flag].linesUp;
        // Must precede taking the address, as a negative position would turn into a huge index.
        if (fromX < 0 || fromY < 0)
            return false;
        const unsigned char* from = &data_[offset(fromY, fromX)];
        unit[0] = from[0];
        unit[1] = from[1];
        return true;
    }

    std::size_t offset(int y, int x) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(layout_.lineBytes)
               + static_cast<std::size_t>(x);
    }

    const Header& header_;
    const Layout& layout_;
    Stream flagA_;
    Stream flagB_;
    Stream pixels_;
    BitStream flagBits_;
    std::vector<unsigned char> flags_;
    std::vector<unsigned char> data_;
};

std::vector<std::uint32_t> readPalette(std::string_view bytes, const Header& header)
{
    std::vector<std::uint32_t> palette(header.colours256 ? 256 : 16);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        std::size_t at = header.palette + i * 3;   // green, red, blue
        // Bytes 0x10, 0x20, 0x30 give 0xFF201030, with the top byte making the colour opaque.
        palette[i] = 0xFF000000u | (byteAt(bytes, at + 1) << 16) | (byteAt(bytes, at) << 8)
                     | byteAt(bytes, at + 2);
    }
    return palette;
}

// The colour index of pixel x (in the widened line) from the decoded bytes.
unsigned indexAt(const unsigned char* line, int x, int pixelsPerByte)
{
    if (pixelsPerByte == 1)
        return line[x];
    unsigned byte = line[x / 2];
    // The left pixel sits in the high half: 0x5A gives 5, then 10.
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

MagImage toImage(const Header& header, const Layout& layout, const std::vector<unsigned char>& data,
                 const std::vector<std::uint32_t>& palette)
{
    MagImage image;
    image.width = header.width;
    image.height = header.height;
    image.pixels.reserve(static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height));
    for (int y = 0; y < header.height; ++y) {
        const unsigned char* line = &data[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.lineBytes)];
        for (int x = 0; x < header.width; ++x)
            image.pixels.push_back(palette[indexAt(line, layout.firstX + x, layout.pixelsPerByte)]);
    }
    return image;
}

// Refusals that need no decoding: sizes and offsets against the file.
MagError checkBounds(std::string_view bytes, const Header& header, const Layout& layout)
{
    // Computed in 64 bits because the product of two 16-bit extents can pass the range of int. The
    // limit is applied before Decoder allocates its lines.
    std::int64_t widened = static_cast<std::int64_t>(layout.lineBytes) * layout.pixelsPerByte;
    if (widened * header.height > MaxMagPixels)
        return MagError::TooLarge;
    std::size_t paletteSize = (header.colours256 ? 256u : 16u) * 3u;
    if (header.palette + paletteSize > bytes.size())
        return MagError::PaletteCut;
    if (header.flagA > bytes.size() || header.flagB > bytes.size() || header.pixelData > bytes.size())
        return MagError::StreamOutsideFile;
    // Every line reads its flag A bits; a file too short for them is cut.
    std::size_t flagABits = static_cast<std::size_t>(layout.flagBytesPerLine) * static_cast<std::size_t>(header.height);
    // Rounded up to whole bytes: 3 flag bytes on 5 lines need 15 bits, so 2 bytes. The offset test
    // above keeps the subtraction from wrapping.
    if (bytes.size() - header.flagA < (flagABits + 7) / 8)
        return MagError::StreamCut;
    return MagError::None;
}

} // namespace

std::optional<MagImage> decodeMag(std::string_view bytes, MagError* error)
{
    MagError ignored = MagError::None;
    // Lets the steps below store their result without testing for null each time.
    MagError& result = error ? *error : ignored;
    auto header = readHeader(bytes);
    if (!header) {
        result = MagError::NotMag;
        return std::nullopt;
    }
    Layout layout = layoutOf(*header);
    result = checkBounds(bytes, *header, layout);
    if (result != MagError::None)
        return std::nullopt;
    Decoder decoder(bytes, *header, layout);
    result = decoder.run();
    if (result != MagError::None)
        return std::nullopt;
    return toImage(*header, layout, decoder.data(), readPalette(bytes, *header));
}

} // namespace velmora
