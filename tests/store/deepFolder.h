#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Folders nested so deep in top that their path is longer than the system
// lets one call name: made, read and removed one folder at a time from
// held descriptors, as nothing that names them by their whole path can.
// Removed, with the files of its deepest folder, as it goes.
class deepFolder {
public:
    deepFolder(const std::string& top, int depth, size_t nameLength = 100)
        : top_(top), name_(nameLength, 'f'), depth_(depth), path_(top)
    {
        int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < depth && fd >= 0; ++i) {
            ::mkdirat(fd, name_.c_str(), 0755);
            int next = ::openat(fd, name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
            path_ += "/" + name_;
        }
        if (fd < 0)
            throw std::runtime_error("cannot make the deep folder in " + top);
        ::close(fd);
    }
    ~deepFolder()
    {
        std::vector<int> chain{::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
        while (static_cast<int>(chain.size()) <= depth_ && chain.back() >= 0)
            chain.push_back(::openat(chain.back(), name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (chain.back() >= 0) {
            for (const std::string& entry : entries())
                ::unlinkat(chain.back(), entry.c_str(), 0);
        }
        for (size_t i = chain.size() - 1; i > 0; --i) {
            if (chain[i] >= 0)
                ::close(chain[i]);
            ::unlinkat(chain[i - 1], name_.c_str(), AT_REMOVEDIR);
        }
        if (chain[0] >= 0)
            ::close(chain[0]);
    }
    deepFolder(const deepFolder&) = delete;
    deepFolder& operator=(const deepFolder&) = delete;

    // The deepest folder's path.
    const std::string& path() const { return path_; }
    // The name of each of its folders.
    const std::string& folderName() const { return name_; }

    // The bytes of a file in the deepest folder; empty when it cannot be read.
    std::string bytesOf(const std::string& name) const
    {
        int folder = openDeepest();
        int fd = folder >= 0 ? ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        if (folder >= 0)
            ::close(folder);
        std::string bytes;
        char block[4096];
        ssize_t n = 0;
        while (fd >= 0 && (n = ::read(fd, block, sizeof block)) > 0)
            bytes.append(block, static_cast<size_t>(n));
        if (fd >= 0)
            ::close(fd);
        return bytes;
    }

    // The names in the deepest folder.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        int folder = openDeepest();
        DIR* listing = folder >= 0 ? ::fdopendir(folder) : nullptr;
        while (listing) {
            const dirent* entry = ::readdir(listing);
            if (!entry)
                break;
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        if (listing)
            ::closedir(listing);
        else if (folder >= 0)
            ::close(folder);
        return names;
    }

    // Renames the deepest folder, from and to a name in the folder above it
    // (its own name is folderName()); false when it cannot.
    bool renameDeepest(const std::string& from, const std::string& to) const
    {
        int parent = openLevel(depth_ - 1);
        bool renamed = parent >= 0 && ::renameat(parent, from.c_str(), parent, to.c_str()) == 0;
        if (parent >= 0)
            ::close(parent);
        return renamed;
    }

private:
    int openDeepest() const { return openLevel(depth_); }

    // The folder that many levels below top.
    int openLevel(int level) const
    {
        int fd = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < level && fd >= 0; ++i) {
            int next = ::openat(fd, name_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = next;
        }
        return fd;
    }

    std::string top_;
    std::string name_;
    int depth_;
    std::string path_;
};
