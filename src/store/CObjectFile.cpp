#include "store/CObjectFile.h"

#include "foundation/charClasses.h"
#include "foundation/gfault.h"
#include "foundation/gmessageService.h"
#include "foundation/realFormat.h"
#include "foundation/textEncodings.h"
#include "store/fileReadAhead.h"
#include "store/gkeyword.h"
#include "store/lineFeedMap.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One write call per 64 KB of a saved station.
constexpr size_t writeBufferSize = 65536;
// An open that found something other than a regular file: a FIFO would block
// the reader and a device could deliver bytes without end.
constexpr int notRegularFile = -1;
constexpr int bannerId = 20115;
constexpr int32_t longestText = std::numeric_limits<int32_t>::max() - 1;
// A line is judged by its first word, a keyword of a few dozen bytes at
// most. A word past 64 KB is cut here and refused by what was read, so that a
// file of one endless "word" (a file of NUL bytes) is not read whole first.
constexpr int32_t longestToken = 65536;

bool isWhiteByte(char c) { return charClass::isWhite(c); }

bool parentIsDirectory(const std::string& name)
{
    size_t slash = name.rfind('/');
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int openFailureMessage(int err, const std::string& name)
{
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        return 10060;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 10061;
    case ENOENT:
        return !name.empty() && parentIsDirectory(name) ? 10064 : 10061;
    case EIO:
        return 10063;
    case EMFILE:
    case ENFILE:
        return 10065;
    // A folder is no more a file to open than a pipe is; saying that the
    // user lacks permission would send them to look at its rights.
    case EISDIR:
    case notRegularFile:
        return 10062;
    default:
        return 10066;
    }
}

bool askRetry(int err, const std::string& name, const gstrSlice& path)
{
    int id = openFailureMessage(err, name);
    gstr text;
    text.loadString(id);
    text.replaceAll("%1", pathAsText(path), false, true);
    return messageService().messageBox(text, gbuttons::retryCancel, gicon::none, id) == ganswer::retry;
}

gstr absolutePath(const std::string& name)
{
    std::error_code ec;
    auto full = std::filesystem::absolute(name, ec);
    return gstr(ec ? name.c_str() : full.c_str());
}

// A text that grows by doubling and is cut to its length at the end.
class growingText {
public:
    explicit growingText(int first, int32_t limit = longestText) : limit_(limit)
    {
        if (first >= 0)
            append(static_cast<char>(first));
    }
    bool full() const { return length_ >= limit_; }
    void append(char c)
    {
        if (length_ == text_.length())
            text_.resize(static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(512, text_.length() * int64_t{2}), limit_)));
        *text_.at(length_++) = c;
    }
    bool isEmpty() const { return length_ == 0; }
    gstr take()
    {
        text_.resize(length_);
        return std::move(text_);
    }

private:
    gstr text_;
    int32_t length_ = 0;
    int32_t limit_;
};

} // namespace

// The read block of a text-mode file. It holds raw bytes; CR LF becomes "\n"
// as characters are taken. After a refill the two bytes before the position
// are kept in front, so that the last character (CR LF at most) can always
// be stepped back over.
struct CObjectFile::readBlock {
    static constexpr int size = readBlockSize;
    static constexpr int history = 2;
    // Bytes after the block that a scan may load but never takes.
    static constexpr int slack = 16;

    std::unique_ptr<char[]> bytes; // made on the first read
    std::unique_ptr<lineFeedMap> lineFeeds; // of bytes[0, end)
    int position = 0;              // next byte to take
    int end = 0;                   // bytes held
    int64_t start = 0;             // file position of bytes[0]
    int lastWidth = 0;             // raw bytes of the last character taken; 0 none
    // The first LF at or after lineFrom, found when the line's first word
    // was read, so that its rest is not searched again. It stays the first
    // LF from any position up to it until the bytes move; -1 none known.
    int lineFrom = -1;
    int lineFeed = -1;
    int nulFree = 0;               // bytes before the first NUL held
    // The keyword that came after each keyword the last time, by token: the
    // lines of an object come in the same order object after object, so the
    // next line's keyword is nearly always the one that followed before.
    int lastToken = -1;
    std::unique_ptr<const gkeyword*[]> following;
};

CObjectFile::CObjectFile() = default;

CObjectFile::~CObjectFile() { close(); }

int CObjectFile::open(const gstrSlice& path, int mode, bool binary)
{
    close();
    error_ = 0;
    std::string name(path.view());
    for (;;) {
        int err = tryOpen(name.c_str(), mode);
        if (err == 0)
            break;
        if (!askRetry(err, name, path)) {
            error_ = err;
            return 0;
        }
    }
    start(name, mode, binary);
    return 1;
}

void CObjectFile::openWriting(int fd, const gstrSlice& path)
{
    close();
    error_ = 0;
    fd_ = fd;
    start(std::string(path.view()), modeWrite, false);
}

void CObjectFile::start(const std::string& name, int mode, bool binary)
{
    binary_ = binary;
    readOnly_ = mode == modeRead;
    readAheadWeighed_ = false;
    writtenTo_ = false;
    writing_ = false;
    pending_ = 0;
    writeRoom_ = 0;
    path_ = absolutePath(name);
    if (!binary) {
        block_ = std::make_unique<readBlock>();
        block_->start = ::lseek(fd_, 0, SEEK_CUR);
    }
}

int CObjectFile::tryOpen(const char* name, int mode)
{
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (mode) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case modeReadWrite: flags |= O_RDWR | O_CREAT; break;
    default: throw gfault("invalid mode in CObjectFile::open()");
    }
    int fd = ::open(name, flags, 0666);
    if (fd < 0)
        return errno;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : notRegularFile;
    else if (mode == modeReadWrite && ::lseek(fd, 0, SEEK_END) < 0)
        err = errno;
    else if (int status = ::fcntl(fd, F_GETFL); status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        err = errno;
    if (err != 0) {
        ::close(fd);
        return err;
    }
    fd_ = fd;
    return 0;
}

bool CObjectFile::close()
{
    if (fd_ < 0)
        return error_ == 0;
    // The thread reading ahead is done with the file before it closes.
    readAhead_.reset();
    flushWrites();
    // Write-back errors surface here; a saved file must be on disk before it
    // replaces the one it was written for.
    if (writtenTo_ && error_ == 0 && ::fsync(fd_) != 0)
        fail(errno);
    if (::close(fd_) != 0 && errno != EINTR)
        fail(errno);
    fd_ = -1;
    block_.reset();
    sliceText_.clear();
    pending_ = 0;
    writeRoom_ = 0;
    return error_ == 0;
}

void CObjectFile::fail(int err)
{
    if (error_ == 0)
        error_ = err;
    writeRoom_ = 0;
}

// A station file of a few blocks is read as it is taken; a larger one is
// read ahead on a thread of its own.
void CObjectFile::readAheadWhenLarge()
{
    constexpr int64_t largeFile = 16 * static_cast<int64_t>(readBlockSize);
    if (readAheadWeighed_ || !readOnly_ || fd_ < 0 || error_ != 0)
        return;
    readAheadWeighed_ = true;
    struct stat st {};
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || ::fstat(fd_, &st) != 0 || st.st_size - at < largeFile)
        return;
    try {
        readAhead_ = std::make_unique<fileReadAhead>(fd_);
    } catch (const std::system_error&) {
        // No thread to be had (no memory for its stack): the file is read
        // as a small one is.
    }
}

size_t CObjectFile::readRaw(void* destination, size_t count)
{
    if (readAhead_) {
        int err = 0;
        size_t got = readAhead_->read(static_cast<char*>(destination), count, err);
        if (err != 0)
            fail(err);
        return got;
    }
    auto* out = static_cast<char*>(destination);
    size_t got = 0;
    while (got < count && fd_ >= 0 && error_ == 0) {
        ssize_t n = ::read(fd_, out + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    return got;
}

bool CObjectFile::refill()
{
    readBlock& b = *block_;
    if (!b.bytes) {
        b.bytes = std::make_unique<char[]>(readBlock::size + readBlock::history + readBlock::slack);
        b.lineFeeds = std::make_unique<lineFeedMap>(readBlock::size + readBlock::history);
    }
    int keep = std::min(b.position, readBlock::history);
    int unread = b.end - b.position;
    std::memmove(b.bytes.get(), b.bytes.get() + b.position - keep, static_cast<size_t>(keep + unread));
    b.start += b.position - keep;
    b.position = keep;
    b.end = keep + unread;
    b.lineFrom = -1;
    readAheadWhenLarge();
    size_t n = readRaw(b.bytes.get() + b.end, static_cast<size_t>(readBlock::size + readBlock::history - b.end));
    b.end += static_cast<int>(n);
    b.lineFeeds->mark(b.bytes.get(), b.end);
    const void* nul = std::memchr(b.bytes.get(), '\0', static_cast<size_t>(b.end));
    b.nulFree = nul ? static_cast<int>(static_cast<const char*>(nul) - b.bytes.get()) : b.end;
    return n > 0;
}

bool CObjectFile::handOver(const gstrSlice& text, gstr& into) noexcept
{
    if (text.isNull() || text.data() != sliceText_.data() || text.length() != sliceText_.length())
        return false;
    into.adopt(sliceText_);
    return true;
}

bool CObjectFile::cutShort(const gstrSlice& text) const noexcept
{
    if (valueCut_ && text.data() == sliceText_.data())
        return true;
    if (block_ && block_->bytes) {
        auto at = reinterpret_cast<uintptr_t>(text.data());
        auto from = reinterpret_cast<uintptr_t>(block_->bytes.get());
        if (at >= from && at + static_cast<uintptr_t>(text.length()) <= from + static_cast<uintptr_t>(block_->nulFree))
            return false;
    }
    return text.view().find('\0') != std::string_view::npos;
}

void CObjectFile::startReading()
{
    if (!writing_)
        return;
    flushWrites();
    writing_ = false;
    if (block_) {
        readBlock fresh;
        fresh.bytes = std::move(block_->bytes);
        fresh.lineFeeds = std::move(block_->lineFeeds);
        fresh.following = std::move(block_->following);
        *block_ = std::move(fresh);
        block_->start = ::lseek(fd_, 0, SEEK_CUR);
    }
}

int CObjectFile::readChar()
{
    startReading();
    if (!block_) {
        unsigned char c = 0;
        return readRaw(&c, 1) == 1 ? c : -1;
    }
    readBlock& b = *block_;
    if (b.position == b.end && !refill())
        return -1;
    char c = b.bytes[b.position++];
    b.lastWidth = 1;
    if (c == '\r' && (b.position < b.end || refill()) && b.bytes[b.position] == '\n') {
        ++b.position;
        b.lastWidth = 2;
        return '\n';
    }
    return static_cast<unsigned char>(c);
}

size_t CObjectFile::read(void* destination, size_t count)
{
    startReading();
    if (!block_)
        return readRaw(destination, count);
    auto* out = static_cast<char*>(destination);
    size_t got = 0;
    while (got < count) {
        readBlock& b = *block_;
        if (b.position == b.end && !refill())
            break;
        // Runs without CR are copied whole; a CR goes through readChar.
        const char* from = b.bytes.get() + b.position;
        size_t available = std::min(count - got, static_cast<size_t>(b.end - b.position));
        const void* cr = std::memchr(from, '\r', available);
        size_t run = cr ? static_cast<size_t>(static_cast<const char*>(cr) - from) : available;
        if (run == 0) {
            out[got++] = static_cast<char>(readChar());
            continue;
        }
        std::memcpy(out + got, from, run);
        b.position += static_cast<int>(run);
        b.lastWidth = 1;
        got += run;
    }
    return got;
}

void CObjectFile::unreadChar()
{
    if (!block_) {
        flushWrites();
        if (::lseek(fd_, -1, SEEK_CUR) < 0)
            fail(errno);
        return;
    }
    readBlock& b = *block_;
    if (b.lastWidth == 0)
        throw gfault("nothing to step back over in CObjectFile::unreadChar()");
    b.position -= b.lastWidth;
    b.lastWidth = 0;
}

int64_t CObjectFile::getPosition()
{
    if (block_ && !writing_)
        return block_->start + block_->position;
    return ::lseek(fd_, 0, SEEK_CUR) + static_cast<int64_t>(pending_);
}

const char* CObjectFile::lineFeedInPeek(const char* from, const char* end) const noexcept
{
    // An empty peek may lie outside the block, or there may be none.
    if (from >= end)
        return nullptr;
    const char* bytes = block_->bytes.get();
    int lf = block_->lineFeeds->next(static_cast<int>(from - bytes), static_cast<int>(end - bytes));
    return lf < 0 ? nullptr : bytes + lf;
}

gstrSlice CObjectFile::peekInBlock(int32_t count) const
{
    if (!block_ || !block_->bytes || writing_)
        return gstrSlice("", 0);
    return gstrSlice(block_->bytes.get() + block_->position, std::min(count, block_->end - block_->position));
}

int64_t CObjectFile::getLength()
{
    flushWrites();
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return 0;
    return st.st_size;
}

gstr CObjectFile::readUntil(char delimiter, int first, bool consume)
{
    growingText text(first);
    int c = -1;
    while (!text.full() && (c = readChar()) >= 0) {
        if (c == static_cast<unsigned char>(delimiter)) {
            if (!consume)
                unreadChar();
            break;
        }
        text.append(static_cast<char>(c));
    }
    if (c < 0 && first < 0 && text.isEmpty())
        return gstr();
    return text.take();
}

gstr CObjectFile::readUntil(bool (*predicate)(char), int first, bool consume, int32_t longest)
{
    growingText text(first, longest);
    int c = -1;
    while (!text.full() && (c = readChar()) >= 0) {
        if (predicate(static_cast<char>(c))) {
            if (!consume)
                unreadChar();
            break;
        }
        text.append(static_cast<char>(c));
    }
    if (c < 0 && first < 0 && text.isEmpty())
        return gstr();
    return text.take();
}

gstr CObjectFile::readToken()
{
    int c = -1;
    bool sawWhite = false;
    while ((c = readChar()) >= 0 && c != '\n' && charClass::isWhite(static_cast<char>(c)))
        sawWhite = true;
    if (c < 0)
        return sawWhite ? gstr("") : gstr();
    if (c == '\n') {
        unreadChar();
        return gstr("");
    }
    // Cut like this, the word is refused by what was read.
    return readUntil(isWhiteByte, c, false, longestToken);
}

gstr CObjectFile::readValue()
{
    int c = -1;
    while ((c = readChar()) >= 0 && c != '\n' && charClass::isWhite(static_cast<char>(c))) {
    }
    if (c < 0)
        return gstr();
    if (c == '\n')
        return gstr("");
    gstr value = readUntil('\n', c, true);
    // A line end would have been read before a string this long filled.
    valueCut_ = value.length() >= longestText;
    value.trim();
    return value;
}

void CObjectFile::skipLine()
{
    startReading();
    int lineFeed = 0;
    if (block_ && lineFeedInBlock(lineFeed)) {
        takeLineEnd(lineFeed);
        return;
    }
    int c = -1;
    while ((c = readChar()) >= 0 && c != '\n') {
    }
}

gstrSlice CObjectFile::readTokenSlice()
{
    startReading();
    gstrSlice token;
    int lineFeed = 0;
    if (block_ && (tokenInBlock(token, lineFeed) || (refill() && tokenInBlock(token, lineFeed))))
        return token;
    sliceText_ = readToken();
    return sliceText_;
}

gstrSlice CObjectFile::readValueSlice()
{
    startReading();
    int lineFeed = 0;
    if (!block_ || !lineFeedInBlock(lineFeed)) {
        sliceText_ = readValue();
        return sliceText_;
    }
    return takeRestOfLine(lineFeed);
}

// The rest of the line up to its LF, white space trimmed at both ends; the
// line end taken.
gstrSlice CObjectFile::takeRestOfLine(int lineFeed)
{
    const char* bytes = block_->bytes.get();
    int first = block_->position;
    int last = lineFeed;
    while (first < last && charClass::isWhite(bytes[first]))
        ++first;
    while (last > first && charClass::isWhite(bytes[last - 1]))
        --last;
    takeLineEnd(lineFeed);
    return gstrSlice(bytes + first, last - first);
}

namespace {

// Where the word that starts at from ends: its first white byte, or limit.
// Sixteen bytes are looked at a time, so that a keyword of any length ends
// the loop the same way; the block keeps room for a load past its end.
int wordEnd(const char* bytes, int from, int limit) noexcept
{
#if defined(__SSE2__)
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i four = _mm_set1_epi8(4);
    const __m128i blank = _mm_set1_epi8(' ');
    for (int p = from; p < limit; p += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p));
        // Tab, LF, VT, FF and CR are 9 to 13: less 9, at most 4 unsigned.
        __m128i shifted = _mm_sub_epi8(chunk, nine);
        __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(shifted, four), shifted);
        auto white = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(chunk, blank))));
        if (white)
            return std::min(p + std::countr_zero(white), limit);
    }
    return limit;
#else
    int p = from;
    while (p < limit && !charClass::isWhite(bytes[p]))
        ++p;
    return p;
#endif
}

} // namespace

// The token's line must lie whole in the block, up to its LF; otherwise
// nothing is taken and the caller reads the long way. The LF is searched
// first: the token ends at it or before, so the scans need not look for the
// block's end, and the rest of the line is not searched again.
bool CObjectFile::tokenInBlock(gstrSlice& token, int& lineFeed)
{
    readBlock& b = *block_;
    if (!knownLineFeed(lineFeed))
        return false;
    const char* bytes = b.bytes.get();
    // CR LF ends the line at its CR; a CR elsewhere is white space.
    int lineEnd = lineFeed > b.position && bytes[lineFeed - 1] == '\r' ? lineFeed - 1 : lineFeed;
    int p = b.position;
    while (p < lineEnd && charClass::isWhite(bytes[p]))
        ++p;
    int first = p;
    p = wordEnd(bytes, p, lineEnd);
    // As readToken leaves it: the byte after the token stepped back over.
    b.position = p;
    b.lastWidth = 0;
    token = gstrSlice(bytes + first, p - first);
    return true;
}

// Leaves the file where readTokenSlice, then skipLine or readValueSlice (or
// nothing, for a word that is no keyword) would leave it.
int CObjectFile::keywordLineInBlock(int& token, gstrSlice& value)
{
    startReading();
    gstrSlice word;
    int lineFeed = 0;
    if (!block_ || !tokenInBlock(word, lineFeed))
        return -1;
    if (word.isEmpty() || word[0] == '#') {
        takeLineEnd(lineFeed);
        return 2;
    }
    const gkeyword* keyword = keywordOf(word);
    if (!keyword)
        return 3;
    token = keyword->getToken();
    value = takeRestOfLine(lineFeed);
    return 0;
}

namespace {

// Keywords are short: a loop here costs less than a call.
bool sameShortText(const gstrSlice& a, const gstrSlice& b) noexcept
{
    if (a.length() != b.length())
        return false;
    for (int32_t i = 0; i < a.length(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

// The keyword of the word, tried first against the one that followed the
// previous line's keyword last time; a word of other letters or case is
// looked up as ever.
const gkeyword* CObjectFile::keywordOf(const gstrSlice& word)
{
    readBlock& b = *block_;
    if (!b.following)
        b.following = std::make_unique<const gkeyword*[]>(keywordCount);
    const gkeyword* keyword = nullptr;
    const gkeyword** predicted = b.lastToken >= 0 ? &b.following[b.lastToken] : nullptr;
    if (predicted && *predicted && sameShortText((*predicted)->getText(), word))
        keyword = *predicted;
    else
        keyword = keywordTable().find(word);
    if (predicted && keyword)
        *predicted = keyword;
    b.lastToken = keyword ? keyword->getToken() : -1;
    return keyword;
}

// The first LF from the position in the block, without a refill.
bool CObjectFile::knownLineFeed(int& lineFeed)
{
    readBlock& b = *block_;
    if (b.lineFrom >= 0 && b.lineFrom <= b.position && b.position <= b.lineFeed) {
        lineFeed = b.lineFeed;
        return true;
    }
    if (b.position >= b.end)
        return false;
    int lf = b.lineFeeds->next(b.position, b.end);
    if (lf < 0)
        return false;
    b.lineFrom = b.position;
    b.lineFeed = lf;
    lineFeed = lf;
    return true;
}

// The LF that ends the line being read, refilling the block once when the
// rest of the block holds none.
bool CObjectFile::lineFeedInBlock(int& lineFeed)
{
    for (bool refilled = false;; refilled = true) {
        if (knownLineFeed(lineFeed))
            return true;
        if (refilled || !refill())
            return false;
    }
}

// Takes the line end as readChar would: a CR right before the LF, not yet
// read, makes one character with it.
void CObjectFile::takeLineEnd(int lineFeed)
{
    readBlock& b = *block_;
    b.lastWidth = lineFeed > b.position && b.bytes[lineFeed - 1] == '\r' ? 2 : 1;
    b.position = lineFeed + 1;
}

void CObjectFile::flushWrites()
{
    size_t done = 0;
    while (done < pending_ && error_ == 0) {
        ssize_t n = ::write(fd_, writeBuffer_.get() + done, pending_ - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : EIO);
            break;
        }
        done += static_cast<size_t>(n);
    }
    pending_ = 0;
    // Only a write (putRaw) gives the room back: a flush may come before a
    // read or after the last write.
    writeRoom_ = 0;
}

void CObjectFile::putRaw(const char* bytes, size_t count)
{
    if (!writeBuffer_)
        writeBuffer_ = std::make_unique<char[]>(writeBufferSize);
    writtenTo_ = true;
    if (error_ == 0 && count < writeBufferSize - pending_) {
        std::memcpy(writeBuffer_.get() + pending_, bytes, count);
        pending_ += count;
        return;
    }
    while (count > 0 && error_ == 0) {
        size_t n = std::min(count, writeBufferSize - pending_);
        std::memcpy(writeBuffer_.get() + pending_, bytes, n);
        pending_ += n;
        bytes += n;
        count -= n;
        if (pending_ == writeBufferSize)
            flushWrites();
    }
    writeRoom_ = error_ == 0 ? writeBufferSize - pending_ : 0;
}

bool CObjectFile::startWriting(size_t count)
{
    if (fd_ < 0)
        fail(EBADF);
    if (error_ != 0 || count == 0)
        return false;
    // A file open for reading and writing starts at its end, so nothing was
    // ever read ahead of a write: it goes where the file handle stands.
    writing_ = true;
    return true;
}

// Bytes without a line feed are the same in either mode.
void CObjectFile::putThrough(const char* bytes, size_t count)
{
    if (startWriting(count))
        putRaw(bytes, count);
}

void CObjectFile::writeThrough(const void* bytes, size_t count)
{
    if (!startWriting(count))
        return;
    const auto* p = static_cast<const char*>(bytes);
    const char* end = p + count;
    if (binary_) {
        putRaw(p, count);
        return;
    }
    while (p < end) {
        const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* stop = lf ? static_cast<const char*>(lf) : end;
        putRaw(p, static_cast<size_t>(stop - p));
        if (!lf)
            break;
        putRaw("\r\n", 2);
        p = stop + 1;
    }
}

void CObjectFile::writeQuoted(const gstrSlice& text)
{
    if (gstr::writesBare(text)) {
        writeWithoutLineFeed(text.data(), static_cast<size_t>(text.length()));
        return;
    }
    // The quoted form goes into the buffer piece by piece, without a
    // string of its own: no piece holds a line feed, which is escaped.
    writeWithoutLineFeed("\"", 1);
    for (int32_t i = 0; i < text.length();) {
        int32_t run = gstr::plainRunEnd(text, i, false);
        writeWithoutLineFeed(text.at(i), static_cast<size_t>(run - i));
        if (run == text.length())
            break;
        char escape[16]; // as much as a short piece is copied by
        writeShort(escape, static_cast<size_t>(gstr::escapeOf(text[run], escape)));
        i = run + 1;
    }
    writeWithoutLineFeed("\"", 1);
}

void CObjectFile::writeInt(int32_t value, int ending)
{
    char text[16];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    writeShort(text, static_cast<size_t>(end - text));
    writeEnding(ending);
}

void CObjectFile::writeUnsigned(uint32_t value, int ending)
{
    char text[16];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    writeShort(text, static_cast<size_t>(end - text));
    writeEnding(ending);
}

void CObjectFile::writeReal(double value, int ending)
{
    if (!std::isfinite(value)) {
        fail(EDOM);
        return;
    }
    char text[realFormatSize];
    int n = formatRealExact(text, value);
    writeWithoutLineFeed(text, static_cast<size_t>(n));
    writeEnding(ending);
}

void CObjectFile::writeIpAddress(const uint8_t* address, int ending)
{
    char text[16];
    char* p = text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            *p++ = '.';
        unsigned byte = address[i];
        if (byte >= 100)
            *p++ = static_cast<char>('0' + byte / 100);
        if (byte >= 10)
            *p++ = static_cast<char>('0' + byte / 10 % 10);
        *p++ = static_cast<char>('0' + byte % 10);
    }
    writeShort(text, static_cast<size_t>(p - text));
    writeEnding(ending);
}

void CObjectFile::writeBanner()
{
    writeString(gstr().loadString(bannerId));
    for (int i = 0; i < 4; ++i)
        newLine();
}

void writeStringValue(CObjectFile& file, const gstrSlice& text, int ending)
{
    file.writeQuoted(text);
    file.writeEnding(ending);
}

int readKeywordLine(CObjectFile& file, int& token, gstr& value)
{
    gstrSlice rest;
    int kind = readKeywordLineSlice(file, token, rest);
    if (kind == 0)
        value.assign(rest);
    return kind;
}

int readKeywordLineSlice(CObjectFile& file, int& token, gstrSlice& value)
{
    if (int kind = file.keywordLineInBlock(token, value); kind >= 0)
        return kind;
    gstrSlice word = file.readTokenSlice();
    if (word.isNull())
        return 1;
    if (word.isEmpty() || word[0] == '#') {
        file.skipLine();
        return 2;
    }
    const gkeyword* keyword = keywordTable().find(word);
    if (!keyword)
        return 3;
    token = keyword->getToken();
    gstrSlice rest = file.readValueSlice();
    value = rest.isNull() ? gstrSlice::empty : rest;
    return 0;
}
