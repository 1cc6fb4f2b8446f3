// Reads any bytes as an image library. Every image that loads must encode
// to run-length data no longer than the shortest coding allows, which decodes
// to the same picture.
#include "app/stationModel.h"
#include "foundation/gmessageService.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gimageLibrary.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class quietMessages final : public gmessageService {
public:
    // Nobody is there to answer during a run, so a box that offers more than ok is always
    // cancelled.
    ganswer messageBox(const gstrSlice&, gbuttons buttons, gicon, int) override
    {
        return buttons == gbuttons::ok ? ganswer::ok : ganswer::cancel;
    }
    bool enterText(gstr&, bool) override { return false; }
    // A list that only informs is accepted, one that asks a question is declined.
    bool warningList(const gstrSlice&, bool question) override { return !question; }
};

// Hands out bytes it does not own, so the buffer must outlive it.
class memorySource final : public gbyteSource {
public:
    memorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t read(void* destination, size_t count) override
    {
        // at_ never passes size_, so the subtraction cannot wrap: with 10 bytes, 8 of them read, a
        // request for 4 gets 2 and the next gets 0.
        size_t n = count < size_ - at_ ? count : size_ - at_;
        // Returns before memcpy, which must not be given a null pointer even for a count of zero,
        // as an empty input may have.
        if (n == 0)
            return 0;
        std::memcpy(destination, data_ + at_, n);
        at_ += n;
        return n;
    }
    uint64_t remaining() override { return size_ - at_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void checkRecoding(const gbitmap& image)
{
    std::vector<uint8_t> coded = image.encode();
    if (coded.size() > image.getDataLength())
        std::abort();
    gbitmap again("again");
    if (!again.decode(image.width(), image.height(), coded.data(), coded.size()))
        std::abort();
    if (again.pixels() != image.pixels() || again.hasMask() != image.hasMask())
        std::abort();
    // Equal pixels and an equal hasMask() do not show that the same places are transparent, so
    // each pixel is asked.
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x) {
            if (again.isTransparent(x, y) != image.isTransparent(x, y))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static because the installed pointer must stay valid from one run to the next.
    static quietMessages messages;
    installMessageService(&messages);
    installStationModel();
    memorySource source(data, size);
    imageLibrary().loadFrom(source, "fuzz.kil");
    if (const gbitmap* placeholder = imageLibrary().getPlaceholder())
        checkRecoding(*placeholder);
    jhashTypedIterator<gbitmap> it(imageLibrary().table());
    gbitmap* image = nullptr;
    while (it.get(image))
        checkRecoding(*image);
    // The library is shared by all runs in the process; emptying it keeps one input's images out
    // of the next.
    imageLibrary().clear();
    return 0;
}
