/*
 * Turns run-length image records into a pixel array plus an optional mask, and back again.
 * readFromLibrary reads the header and data and hands them to decode, which builds into local
 * buffers and publishes them only once the whole coding has proved valid; encode walks the
 * published arrays. A station image can hold the library image it pushed out, and restoreDisplaced
 * moves that picture back into the same object.
 */
#include "screens/model/gbitmap.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int paletteSize = 216;

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

int16_t bigEndian16(const uint8_t* p) { return static_cast<int16_t>(uint16_t(p[0]) << 8 | uint16_t(p[1])); }

// The fewest bytes run-length data of that size can take: one pair per 256
// pixels of each row.
int64_t shortestCoding(int64_t width, int64_t height) { return 2 * height * ((width + 255) / 256); }

} // namespace

gbitmap::gbitmap(const gstrSlice& name) : jhashNamedObject(name) {}

// The displaced image is owned here; the pointer is null when there is none.
gbitmap::~gbitmap() { delete displaced_; }

bool gbitmap::decode(int64_t width, int64_t height, const uint8_t* data, size_t length)
{
    // The old picture goes first, so each failing return below leaves the image undecoded. The
    // generation moves on even then, because the picture has changed.
    decoded_ = false;
    pixels_.clear();
    mask_.clear();
    hasMask_ = false;
    ++generation_;
    int64_t count = width * height;
    if (width < 0 || height < 0 || width > maximumSide || height > maximumSide || count > maximumPixels)
        return false;
    // Data too short to cover the picture, or longer than one pair per
    // pixel, cannot be right: refused before anything is allocated.
    if (int64_t(length) < shortestCoding(width, height) || int64_t(length) > 2 * count)
        return false;
    // Both buffers start at zero, so transparent runs need only mark the mask and their pixels
    // keep index 0.
    std::vector<uint8_t> pixels(size_t(count), 0);
    std::vector<uint8_t> mask(size_t(count), 0);
    bool anyTransparent = false;
    size_t at = 0;
    for (int64_t row = 0; row < height; ++row) {
        int64_t left = width;
        uint8_t* line = pixels.data() + row * width;
        uint8_t* maskLine = mask.data() + row * width;
        while (left > 0) {
            // at never passes length, so the unsigned subtraction cannot wrap.
            if (length - at < 2)
                return false;
            uint8_t value = data[at];
            // The stored byte is the count less one: 0 means one pixel, 255 means 256.
            int64_t run = int64_t(data[at + 1]) + 1;
            at += 2;
            if ((value >= paletteSize && value != transparent) || run > left)
                return false;
            int64_t x = width - left;
            if (value == transparent) {
                std::fill_n(maskLine + x, run, uint8_t(1));
                anyTransparent = true;
            } else {
                std::fill_n(line + x, run, value);
            }
            left -= run;
        }
    }
    // Bytes left over after the last row make the data invalid too. A picture of zero width or
    // height passes with no data at all.
    if (at != length)
        return false;
    width_ = static_cast<int32_t>(width);
    height_ = static_cast<int32_t>(height);
    pixels_ = std::move(pixels);
    if (anyTransparent)
        mask_ = std::move(mask);
    hasMask_ = anyTransparent;
    decoded_ = true;
    return true;
}

std::vector<uint8_t> gbitmap::encode() const
{
    std::vector<uint8_t> out;
    if (!decoded_)
        return out;
    // The coding read is most often the one written again; no coding is
    // longer than a pair a pixel.
    out.reserve(std::min<size_t>(dataLength_, 2 * pixels_.size()));
    // A row with transparent pixels is read through a copy that holds the
    // transparent value in their place.
    std::vector<uint8_t> masked(hasMask_ ? size_t(width_) : 0);
    const size_t width = size_t(width_);
    for (size_t y = 0; y < size_t(height_); ++y) {
        const uint8_t* line = pixels_.data() + y * width;
        if (hasMask_) {
            const uint8_t* mask = mask_.data() + y * width;
            for (size_t x = 0; x < width; ++x)
                masked[x] = mask[x] ? transparent : line[x];
            line = masked.data();
        }
        for (size_t x = 0; x < width;) {
            const uint8_t value = line[x];
            // The limit of 256 keeps the count within its byte, and the limit of width keeps a run
            // inside its row. A row of 300 equal pixels becomes runs of 256 and 44, with count
            // bytes 255 and 43.
            const size_t end = std::min(x + 256, width);
            size_t next = x + 1;
            while (next < end && line[next] == value)
                ++next;
            out.push_back(value);
            out.push_back(static_cast<uint8_t>(next - x - 1));
            x = next;
        }
    }
    return out;
}

bool gbitmap::readFromLibrary(gbyteSource& source)
{
    uint8_t header[12];
    if (source.read(header, sizeof header) != sizeof header)
        return false;
    int32_t x = bigEndian16(header);
    int32_t y = bigEndian16(header + 2);
    int32_t w = bigEndian16(header + 4);
    int32_t h = bigEndian16(header + 6);
    uint32_t length = bigEndian32(header + 8);
    // The length is checked against what the file still holds before it
    // sizes a buffer.
    if (length > source.remaining())
        return false;
    std::vector<uint8_t> data(length);
    if (length != 0 && source.read(data.data(), length) != length)
        return false;
    // The header gives the reference point within the picture, while bounds_ holds the corners
    // relative to that point. With x = 3 and w = 10 the left is -3 and the right 7, still ten
    // pixels wide. The 16-bit inputs cannot overflow these sums.
    bounds_ = grect{-x, -y, w - x, h - y};
    dataLength_ = length;
    return decode(bounds_.width(), bounds_.height(), data.data(), data.size());
}

// Ownership of the displaced image passes to this one; null means that nothing was displaced.
void gbitmap::markFromStation(gbitmap* displaced) noexcept
{
    fromStation_ = true;
    displaced_ = displaced;
}

// Swapping the vectors avoids copying and cannot throw. The other image is left with this one's
// old pixels, so it is fit only for deletion. The station mark and the displaced pointer are not
// touched here.
void gbitmap::takeContent(gbitmap& other) noexcept
{
    bounds_ = other.bounds_;
    dataLength_ = other.dataLength_;
    decoded_ = other.decoded_;
    width_ = other.width_;
    height_ = other.height_;
    pixels_.swap(other.pixels_);
    mask_.swap(other.mask_);
    hasMask_ = other.hasMask_;
    // Counts this image's own generation up instead of taking the other's, which might equal a
    // number a drawing surface has already seen.
    ++generation_;
}

bool gbitmap::restoreDisplaced()
{
    if (!displaced_)
        return false;
    // The content moves rather than the object, so pointers to this image stay valid.
    takeContent(*displaced_);
    delete displaced_;
    displaced_ = nullptr;
    fromStation_ = false;
    return true;
}
