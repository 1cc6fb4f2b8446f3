/*
 * Reads a build's compile_commands.json and finds the files that each object's command forces in
 * with -include. The text passes through two decoders in turn: jsonObjects() undoes the JSON
 * escapes and yields string members, then shellWords() splits the command member into words.
 * forcedIncludes() picks the -o and -include operands out of those words and makes them absolute
 * against the entry's directory. The order matters, since the shell's quotes are themselves
 * escaped in the JSON.
 */
#include "layers/compileCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace layers {

namespace {

namespace fs = std::filesystem;

// Appends the code as one, two or three bytes; four hex digits give at most 0xffff, so no longer
// form is needed. For 0xe9 the lead byte is 0xc0 | 3 = 0xc3 and the next 0x80 | 0x29 = 0xa9.
void appendUtf8(std::string& text, unsigned code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        text += static_cast<char>(0xe0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The JSON string that starts at the quote at text[at]; at ends after its
// closing quote.
std::string jsonString(const std::string& text, size_t& at)
{
    std::string value;
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (text[at] != '\\' || at + 1 >= text.size()) {
            value += text[at];
            continue;
        }
        switch (char escaped = text[++at]) {
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 'u':
            appendUtf8(value, static_cast<unsigned>(std::stoul(text.substr(at + 1, 4), nullptr, 16)));
            // Leaves at on the last hex digit; the loop's own step then moves past it.
            at += 4;
            break;
        // A quote, a backslash or a slash stands for itself.
        default: value += escaped;
        }
    }
    ++at;
    return value;
}

// The string members of each object of the array CMake writes: directory,
// command and file.
std::vector<std::map<std::string, std::string>> jsonObjects(const std::string& text)
{
    std::vector<std::map<std::string, std::string>> objects;
    std::map<std::string, std::string> current;
    std::string key;
    for (size_t at = 0; at < text.size();) {
        char c = text[at];
        if (c == '"') {
            std::string word = jsonString(text, at);
            // An empty key means the next string is a member's name; otherwise it is the value,
            // and taking the key empties it for the next member.
            if (key.empty())
                key = std::move(word);
            else
                current[std::exchange(key, {})] = std::move(word);
        } else {
            if (c == '}')
                objects.push_back(std::exchange(current, {}));
            // Drops a name whose value was no string, as in "n": 5, so that the next name isn't
            // stored as its value. Commas inside strings never get here, as jsonString() consumes
            // them.
            if (c == ',' || c == '}')
                key.clear();
            ++at;
        }
    }
    return objects;
}

std::string absoluteIn(const std::string& folder, const std::string& path)
{
    // Normalizes by spelling alone, without asking the disk: "/b" and "x/../a.o" give "/b/a.o".
    return (fs::path(path).is_absolute() ? fs::path(path) : fs::path(folder) / path).lexically_normal().string();
}

} // namespace

std::vector<std::string> shellWords(const std::string& command)
{
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word being empty, so that '' still counts as a word.
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < command.size(); ++i) {
        char c = command[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
        } else if (quote == '"') {
            // Between double quotes a backslash escapes only a quote, a backslash, $ or a
            // backtick; before another character, as in \n, both characters stay.
            if (c == '"')
                quote = 0;
            else if (c == '\\' && i + 1 < command.size() && std::string_view("\"\\$`").find(command[i + 1]) != std::string_view::npos)
                word += command[++i];
            else
                word += c;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            inWord = true;
            // A quote opens or closes without ending the word, so 'a b'"c d"e is the single word a
            // bc de.
            if (c == '\'' || c == '"')
                quote = c;
            else if (c == '\\' && i + 1 < command.size())
                word += command[++i];
            else
                word += c;
        }
    }
    // The last word has no blank after it to push it.
    if (inWord)
        words.push_back(word);
    return words;
}

std::map<std::string, std::vector<std::string>> forcedIncludes(const std::string& buildPath)
{
    std::map<std::string, std::vector<std::string>> found;
    fs::path file = fs::path(buildPath) / "compile_commands.json";
    std::ifstream in(file);
    if (!in) {
        ADD_FAILURE() << "cannot read " << file << ", which CMake writes (CMAKE_EXPORT_COMPILE_COMMANDS)";
        return found;
    }
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& entry : jsonObjects(text.str())) {
        auto directory = entry.find("directory");
        auto command = entry.find("command");
        if (directory == entry.end() || command == entry.end())
            continue;
        std::vector<std::string> words = shellWords(command->second);
        std::string output;
        std::vector<std::string> included;
        // Stops before the last word, so an option found here has an operand at i + 1.
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i] == "-o")
                output = absoluteIn(directory->second, words[++i]);
            else if (words[i] == "-include")
                included.push_back(absoluteIn(directory->second, words[++i]));
        }
        if (!output.empty() && !included.empty())
            found[output] = std::move(included);
    }
    return found;
}

} // namespace layers
