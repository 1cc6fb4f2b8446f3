#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Reads a file ahead on a thread of its own, so that copying the bytes of a
// large station out of the system's cache overlaps the work on the bytes
// read before them. The file is read in order from where it stood, a few
// pieces ahead at most; the thread ends at the end of the file, at a read
// error, when there is no memory for a piece, or when the reader goes. The
// constructor throws std::system_error when no thread can be started.
class fileReadAhead {
public:
    explicit fileReadAhead(int fd);
    ~fileReadAhead();
    fileReadAhead(const fileReadAhead&) = delete;
    fileReadAhead& operator=(const fileReadAhead&) = delete;

    // Up to count bytes in file order; fewer only at the end of the file or
    // at a read error, whose errno is then in error (left alone otherwise):
    // ENOMEM where the thread found no memory for the bytes that follow.
    size_t read(char* out, size_t count, int& error);

private:
    struct piece {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        int error = 0; // the read error that ended the piece
    };

    void run(int fd);
    void readPieces(int fd);
    piece fill(int fd, std::unique_ptr<char[]> bytes);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<piece> ready_;                      // read, in file order
    std::vector<std::unique_ptr<char[]>> spare_;  // taken, to be read into again
    size_t taken_ = 0;                             // bytes of the first ready piece taken
    bool finished_ = false;                        // the last piece is among the ready ones
    bool stopping_ = false;
    bool outOfMemory_ = false;                     // the pieces ready are the last
    std::thread thread_;
};
