/*
 * Gives tests a scratch folder on disk and reads or writes whole files as raw bytes, so that line
 * ends can be compared exactly.
 */
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

// A folder of its own for one test, removed with everything in it.
class tempFolder {
public:
    tempFolder() : tempFolder(std::filesystem::temp_directory_path()) {}
    explicit tempFolder(const std::filesystem::path& parent)
    {
        std::string pattern = (parent / "korvelStoreXXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer,
        // which afterwards holds the real folder name.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~tempFolder() { std::filesystem::remove_all(dir_); }
    // A copy would remove the same folder a second time, while the other still uses it.
    tempFolder(const tempFolder&) = delete;
    tempFolder& operator=(const tempFolder&) = delete;

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

inline std::string fileBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void putFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

