/*
 * Finds, for each object of a build, the files its compilation read. The lists come from ninja's
 * dependency log, read through a pipe, or from the make rule beside the object when no ninja
 * program is given. dependenciesOf makes each object's path absolute before the lookup, since the
 * log is keyed that way, and then adds the lists of the precompiled headers forced into that
 * object. What was read of a build stays in a static map for the life of the process, so a rebuild
 * meanwhile goes unnoticed.
 */
#include "layers/objectDependencies.h"

#include "layers/compileCommands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace layers {

namespace {

namespace fs = std::filesystem;

std::string shellQuoted(const std::string& text)
{
    // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string absoluteIn(const std::string& folder, const std::string& path)
{
    // The normalization is textual: "../src/a.h" in "/w/build" becomes "/w/src/a.h". Links are not
    // followed, and the file need not exist.
    return (fs::path(path).is_absolute() ? fs::path(path) : fs::path(folder) / path).lexically_normal().string();
}

// "ninja -t deps": per output a line "<output>: #deps N, deps mtime T
// (VALID)", then one indented line per file, then a blank line.
std::map<std::string, std::vector<std::string>> ninjaLog(const buildFolder& build)
{
    std::map<std::string, std::vector<std::string>> log;
    std::string command = shellQuoted(build.ninja) + " -C " + shellQuoted(build.path) + " -t deps";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << build.ninja;
        return log;
    }
    // The list of the output being read, null between blocks. It points into log, whose entries
    // stay in place while a std::map grows.
    std::vector<std::string>* files = nullptr;
    char* buffer = nullptr;
    size_t capacity = 0;
    for (ssize_t length; (length = getline(&buffer, &capacity, pipe)) > 0;) {
        std::string line(buffer, static_cast<size_t>(length));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            files = nullptr;
        else if (line.starts_with("    ") && files)
            files->push_back(absoluteIn(build.path, line.substr(4)));
        else if (size_t colon = line.find(": #deps "); colon != std::string::npos)
            files = &log[absoluteIn(build.path, line.substr(0, colon))];
    }
    free(buffer);
    EXPECT_EQ(pclose(pipe), 0) << command << " failed";
    return log;
}

// A make rule "<object>: <file> <file>", its lines continued with a
// backslash at their end, blanks in names escaped with a backslash.
std::vector<std::string> dependencyFile(const std::string& object, const buildFolder& build)
{
    std::ifstream in(object + ".d");
    std::stringstream text;
    text << in.rdbuf();
    std::string rule = text.str();
    std::vector<std::string> files;
    size_t colon = rule.find(": ");
    // A file that could not be opened leaves the text empty and ends here too; filesOf reports the
    // empty list.
    if (colon == std::string::npos)
        return files;
    std::string name;
    // Runs one step past the end, where c is a newline, so that a last name without a line break
    // after it is still stored.
    for (size_t i = colon + 2; i <= rule.size(); ++i) {
        char c = i < rule.size() ? rule[i] : '\n';
        if (c == '\\' && i + 1 < rule.size() && rule[i + 1] != '\n' && rule[i + 1] != '\r') {
            name += rule[++i];
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\\') {
            if (!name.empty())
                files.push_back(absoluteIn(build.path, name));
            name.clear();
        } else {
            name += c;
        }
    }
    return files;
}

struct buildRecords {
    std::map<std::string, std::vector<std::string>> log;
    std::map<std::string, std::vector<std::string>> forced;
};

// The real tree's objects and the planted ones are of one build, whose
// records are read once.
const buildRecords& recordsOf(const buildFolder& build)
{
    static std::map<std::string, buildRecords> read;
    // The key is the build's path alone: a later call with the same path gets the first call's
    // records, whatever its ninja says.
    auto [at, added] = read.try_emplace(build.path);
    if (added) {
        if (!build.ninja.empty())
            at->second.log = ninjaLog(build);
        at->second.forced = forcedIncludes(build.path);
    }
    return at->second;
}

std::vector<std::string> filesOf(const std::string& path, const buildFolder& build)
{
    std::vector<std::string> files;
    if (build.ninja.empty()) {
        files = dependencyFile(path, build);
    } else if (auto found = recordsOf(build).log.find(path); found != recordsOf(build).log.end()) {
        files = found->second;
    }
    if (files.empty())
        ADD_FAILURE() << path << " has no dependencies recorded: build it first";
    return files;
}

} // namespace

std::map<std::string, objectDependencies> dependenciesOf(const std::vector<std::string>& objects,
                                                         const buildFolder& build)
{
    const std::map<std::string, std::vector<std::string>>& forced = recordsOf(build).forced;
    std::map<std::string, objectDependencies> found;
    for (const std::string& object : objects) {
        std::string path = absoluteIn(build.path, object);
        // The result is keyed by the object as the caller spelled it, while the records are
        // searched by its absolute path.
        objectDependencies& dependencies = found[object];
        dependencies.files = filesOf(path, build);
        auto headers = forced.find(path);
        if (headers == forced.end())
            continue;
        for (const std::string& header : headers->second) {
            // A forced include may be a plain header, which the object's own list covers; only one
            // with a .gch beside it has a separate list.
            if (fs::exists(header + ".gch")) {
                std::vector<std::string> files = filesOf(header + ".gch", build);
                dependencies.precompiled.insert(dependencies.precompiled.end(), files.begin(), files.end());
            }
        }
    }
    return found;
}

} // namespace layers
