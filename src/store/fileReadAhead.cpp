/*
 * Passes a file from a reading thread to the caller through a queue of pieces of up to 1 MiB. The
 * thread fills a piece without holding the mutex, then queues it; read() copies from the front
 * piece and hands each emptied buffer back through spare_. One condition variable serves both
 * sides: the thread waits while four pieces are queued, the reader while none is.
 */
#include "store/fileReadAhead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <unistd.h>

namespace {

constexpr size_t pieceSize = 1024 * 1024;
constexpr size_t piecesAhead = 4;

} // namespace

// thread_ is the last member declared, so the mutex, the queue and the flags exist before run()
// can touch them.
fileReadAhead::fileReadAhead(int fd) : thread_([this, fd] { run(fd); }) {}

fileReadAhead::~fileReadAhead()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Wakes a thread waiting for room in the queue. One that is inside fill() finishes its piece
    // first, and join() waits for that.
    changed_.notify_all();
    thread_.join();
}

fileReadAhead::piece fileReadAhead::fill(int fd, std::unique_ptr<char[]> bytes)
{
    piece p;
    // The read fills the piece: zeroing it first would only touch its memory.
    p.bytes = bytes ? std::move(bytes) : std::make_unique_for_overwrite<char[]>(pieceSize);
    // A read may return less than asked. Going on until the piece is full lets a short piece mean
    // the end of the file or an error, and nothing else.
    while (p.size < pieceSize) {
        ssize_t n = ::read(fd, p.bytes.get() + p.size, pieceSize - p.size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            p.error = errno;
        if (n <= 0)
            break;
        p.size += static_cast<size_t>(n);
    }
    return p;
}

// An allocation that fails on this thread would end the program: the
// reader learns of it instead, once it has taken the bytes read before.
void fileReadAhead::run(int fd)
{
    try {
        readPieces(fd);
    } catch (const std::bad_alloc&) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            outOfMemory_ = true;
            finished_ = true;
        }
        changed_.notify_all();
    }
}

void fileReadAhead::readPieces(int fd)
{
    for (;;) {
        std::unique_ptr<char[]> bytes;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || ready_.size() < piecesAhead; });
            if (stopping_)
                return;
            if (!spare_.empty()) {
                bytes = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        piece p = fill(fd, std::move(bytes));
        // A file of exactly 2 MiB gives two full pieces and then an empty one, which is the last.
        bool last = p.size < pieceSize;
        bool readerWaits = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            readerWaits = ready_.empty();
            ready_.push_back(std::move(p));
            finished_ = last;
        }
        if (readerWaits)
            changed_.notify_all();
        if (last)
            return;
    }
}

size_t fileReadAhead::read(char* out, size_t count, int& error)
{
    size_t got = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    while (got < count) {
        changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
        // The last piece is never popped, so the queue is empty here only after run() has caught
        // bad_alloc.
        if (ready_.empty()) {
            if (outOfMemory_)
                error = ENOMEM;
            break;
        }
        piece& first = ready_.front();
        size_t n = std::min(count - got, first.size - taken_);
        std::memcpy(out + got, first.bytes.get() + taken_, n);
        got += n;
        taken_ += n;
        if (taken_ < first.size)
            continue;
        // The bytes before the error have been handed out by now. The piece stays in front, so a
        // later call copies nothing and reports the same error again.
        if (first.error != 0) {
            error = first.error;
            break;
        }
        if (first.size < pieceSize)
            break;
        taken_ = 0;
        spare_.push_back(std::move(first.bytes));
        // Only a thread with all its pieces ready waits: waking it costs a
        // call into the system, every other time for nothing.
        bool threadWaits = ready_.size() == piecesAhead;
        ready_.pop_front();
        if (threadWaits)
            changed_.notify_all();
    }
    return got;
}
