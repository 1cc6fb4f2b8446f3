#include "support/model/stationLines.h"

#include "store/CObjectFile.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// A scratch file of its own in the temporary folder (TMPDIR, else /tmp),
// removed with it.
class scratchFile {
public:
    scratchFile()
    {
        std::string name = (std::filesystem::temp_directory_path() / "korvelLinesXXXXXX").string();
        int fd = ::mkstemp(name.data());
        if (fd < 0)
            throw std::runtime_error("mkstemp failed");
        ::close(fd);
        path_ = name;
    }
    ~scratchFile() { ::unlink(path_.c_str()); }
    scratchFile(const scratchFile&) = delete;
    scratchFile& operator=(const scratchFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Far above any station a test writes (a few kilobytes, a benchmark's some
// megabytes).
constexpr rlim_t writtenTextLimit = rlim_t(256) << 20;

// The scratch file of the writer running, for the signal's handler.
char boundedPath[4096];

[[noreturn]] void onTooLarge(int)
{
    static constexpr char reason[] = "writtenText: the writer wrote past 256 MiB, far more than any station "
                                     "of a test: a writer that does not end? The test program stops here.\n";
    (void)!::write(STDERR_FILENO, reason, sizeof reason - 1);
    ::unlink(boundedPath);
    ::_exit(3);
}

// While it lives, a file the process writes cannot grow past the text's
// limit: a writer under test that does not end (a fault in its loop) would
// otherwise fill the disk. The write past it ends the test program with the
// reason, its scratch file removed, as nothing can stop the writer's loop.
// A lower limit a test has set (a full disk's) stays as it is.
class writeBound {
public:
    explicit writeBound(const std::string& path)
    {
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0 ||
            (old_.rlim_cur != RLIM_INFINITY && old_.rlim_cur <= writtenTextLimit))
            return;
        std::strncpy(boundedPath, path.c_str(), sizeof boundedPath - 1);
        previous_ = std::signal(SIGXFSZ, onTooLarge);
        rlimit lowered = old_;
        lowered.rlim_cur = writtenTextLimit;
        bound_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~writeBound()
    {
        if (!bound_)
            return;
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    writeBound(const writeBound&) = delete;
    writeBound& operator=(const writeBound&) = delete;

private:
    rlimit old_{};
    bool bound_ = false;
    void (*previous_)(int) = nullptr;
};

} // namespace

std::string writtenText(const std::function<void(CObjectFile&)>& write)
{
    scratchFile scratch;
    CObjectFile file;
    if (file.open(gstrSlice(scratch.path().c_str()), CObjectFile::modeWrite, false) != 1)
        throw std::runtime_error("cannot open the scratch file");
    bool closed = false;
    {
        writeBound bound(scratch.path());
        write(file);
        closed = file.close();
    }
    if (!closed)
        throw std::runtime_error("cannot write the scratch file");
    std::ifstream in(scratch.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    return text;
}

namespace {

bool keywordLineFollows(CObjectFile& file)
{
    for (;;) {
        int token = -1;
        gstr value;
        int kind = readKeywordLine(file, token, value);
        if (kind != 2)
            return kind != 1;
    }
}

std::vector<gloadStatus> feed(const std::string& text, const std::function<gloadStatus(int token, gstr& value)>& receive,
                              bool untilRefused)
{
    scratchFile scratch;
    {
        std::ofstream out(scratch.path(), std::ios::binary);
        out << text;
    }
    CObjectFile file;
    if (file.open(gstrSlice(scratch.path().c_str()), CObjectFile::modeRead, false) != 1)
        throw std::runtime_error("cannot open the scratch file");
    std::vector<gloadStatus> answers;
    for (;;) {
        int token = -1;
        gstr value;
        int kind = readKeywordLine(file, token, value);
        if (kind == 1)
            break;
        if (kind == 2)
            continue;
        if (kind == 3) {
            file.skipLine();
            answers.push_back(-1);
        } else {
            answers.push_back(receive(token, value));
        }
        if (untilRefused && answers.back() != gload::accepted) {
            if (keywordLineFollows(file))
                answers.push_back(refusedEarly);
            break;
        }
    }
    file.close();
    return answers;
}

} // namespace

std::vector<gloadStatus> feedLines(const std::string& text,
                                   const std::function<gloadStatus(int token, gstr& value)>& receive)
{
    return feed(text, receive, false);
}

std::vector<gloadStatus> feedUntilRefused(const std::string& text,
                                          const std::function<gloadStatus(int token, gstr& value)>& receive)
{
    return feed(text, receive, true);
}
