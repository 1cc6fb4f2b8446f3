/*
 * Carries pictures between the image library and the IMAGE blocks of a station file. On load the
 * fields gather bounds, length and base64 text, and afterLoad decodes them and offers the picture
 * to the library. On save beginImageCollection comes first, then collectImageForSave lends library
 * images to new objects, which writeFields encodes. The handedOver_ flag decides who deletes the
 * picture, and both paths end by releasing the pictures before the table is emptied.
 */
#include "screens/model/gimage.h"

#include "foundation/jbase64.h"
#include "foundation/jhashIterator.h"
#include "foundation/valueParsers.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gimageLibrary.h"
#include "screens/model/screenTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"

#include <algorithm>
#include <vector>

gimage::gimage() = default;

gimage::gimage(const gimage& other) : gtitledObject(other) {}

// A picture still held here is withdrawn from the library if it was handed over. Objects whose
// picture should stay there must be released first, which leaves image_ null and makes this a
// no-op.
gimage::~gimage()
{
    if (image_ && handedOver_)
        imageLibrary().removeStationImage(image_);
    else
        delete image_;
}

const gobjectType* gimage::getObjectType() const { return &objectTypes::image(); }

void gimage::lend(gbitmap* image) noexcept
{
    image_ = image;
    // Marks the picture as the library's, so release only forgets the pointer.
    handedOver_ = true;
}

void gimage::release() noexcept
{
    if (!handedOver_)
        delete image_;
    image_ = nullptr;
}

// BOUNDS and SIZE may come in either order; whichever is first creates the picture under this
// object's tag.
gbitmap& gimage::ensureImage()
{
    if (!image_)
        image_ = new gbitmap(getTag());
    return *image_;
}

void gimage::writeFields(CObjectFile& file, int indent) const
{
    gtitledObject::writeFields(file, indent);
    if (!image_)
        return;
    if (!image_->getBounds().isEmpty()) {
        gkeyword::byToken(kw::BOUNDS).writeKey(file, indent);
        image_->getBounds().write(file, 1);
    }
    std::vector<uint8_t> data = image_->encode();
    if (data.empty())
        return;
    // SIZE counts the encoded bytes before base64, the number afterLoad compares with what the
    // decoder yields.
    gkeyword::byToken(kw::SIZE).writeKey(file, indent);
    file.writeUnsigned(static_cast<uint32_t>(data.size()), 1);
    jbase64Encoder encoder;
    encoder.write(data.data(), data.size());
    encoder.flush();
    std::vector<char> text(encoder.available());
    encoder.read(text.data(), text.size());
    // The last line takes the remainder: 268 characters make lines of 120, 120 and 28.
    for (size_t at = 0; at < text.size(); at += bitmapLineLength) {
        gkeyword::byToken(kw::BITMAP).writeKey(file, indent);
        file.writeBytes(text.data() + at, static_cast<int32_t>(std::min<size_t>(bitmapLineLength, text.size() - at)));
        file.newLine();
    }
}

gloadStatus gimage::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::BOUNDS: return loadBounds(value);
    case kw::SIZE: return loadSize(value);
    case kw::BITMAP:
        // One decoder serves all BITMAP lines, so their text is joined in file order.
        if (!decoder_)
            decoder_ = std::make_unique<jbase64Decoder>();
        decoder_->write(value.data(), static_cast<size_t>(value.length()));
        return gload::accepted;
    default: return gtitledObject::loadField(token, value);
    }
}

gloadStatus gimage::loadBounds(const gstr& value)
{
    gbitmap& image = ensureImage();
    if (!image.getBounds().isEmpty())
        return gload::alreadyLoaded;
    grect bounds;
    if (bounds.parse(value.data()) != itemResult::end)
        return gload::invalidValue;
    image.setBounds(bounds);
    return gload::accepted;
}

gloadStatus gimage::loadSize(const gstr& value)
{
    gbitmap& image = ensureImage();
    if (sizeLoaded_)
        return gload::alreadyLoaded;
    uint32_t length = 0;
    // The value must parse to its end, and a length of 0 is refused.
    if (parseUnsignedItem(value.data(), length) != itemResult::end || length == 0)
        return gload::invalidValue;
    image.setDataLength(length);
    sizeLoaded_ = true;
    return gload::accepted;
}

void gimage::afterLoad()
{
    // Each early return leaves handedOver_ false, so isComplete reports the object as incomplete
    // and the picture remains its own to delete.
    if (!image_ || !sizeLoaded_ || !decoder_)
        return;
    decoder_->flush();
    // No more than the text gave: the length is never trusted to size the
    // buffer on its own.
    size_t length = image_->getDataLength();
    if (decoder_->available() < length)
        return;
    std::vector<uint8_t> data(length);
    decoder_->read(data.data(), length);
    decoder_.reset();
    const grect& bounds = image_->getBounds();
    if (!image_->decode(bounds.width(), bounds.height(), data.data(), data.size()))
        return;
    // If the library does not take the picture, it still belongs to this object and is deleted on
    // release.
    if (imageLibrary().insertStationImage(image_))
        handedOver_ = true;
}

bool gimage::isComplete() const { return image_ && handedOver_; }

namespace {

// The number of the save whose images are being collected.
uint32_t imageCollection = 1;

template <class F>
void forEachImageObject(F&& f)
{
    jhashTypedIterator<gimage> it(station::images());
    gimage* object = nullptr;
    while (it.get(object))
        f(*object);
}

} // namespace

// A new number makes the marks left on images by the previous save stale, so takeInto accepts them
// again.
void beginImageCollection() { ++imageCollection; }

void collectImageForSave(gbitmap* image)
{
    // An image already taken under the current number is skipped, so one shown by several drawings
    // costs a single table lookup.
    if (!image || !image->takeInto(imageCollection))
        return;
    gimage* object = station::images().define(image->getName());
    if (!object)
        return;
    object->setObjectType(objectTypes::image());
    object->lend(image);
}

void finishImageLoad()
{
    // Must precede deleteAll: the destructor would otherwise take the handed-over pictures out of
    // the library.
    forEachImageObject([](gimage& object) { object.release(); });
    station::images().deleteAll();
}

// After a save the pictures are all lent ones, so the same steps drop the pointers and delete none
// of them.
void releaseImageObjects() { finishImageLoad(); }

void removeStationImages() { imageLibrary().removeStationImages(); }
