/*
 * Keeps registry-style settings in INI files, one object for each file. A call turns its key and
 * name into strings, picks the file for the hive, then searches the sections held in memory or
 * changes them and writes the whole file anew. Before a search or a change, the file's stat data
 * is compared with that of the last load, and a difference brings a full parse. Pointers into the
 * sections last only until the next load, so lookups copy the text out. The profile functions do
 * the same on the current user's hive, below one fixed key.
 */
#include "platform/settingsStore.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

const char* const companyKey = "Software\\Korvel Viziveridizuva inc.";
const char* const profileKey = "Software\\Korvel Viziveridizuva inc.\\K.O.R.V.E.L. Quillane";

namespace {

// A settings file larger than this is not ours; it is neither read nor
// overwritten.
constexpr off_t maxFileSize = 8 * 1024 * 1024;

std::string toString(const gstrSlice& s) { return std::string(s.view()); }

char hexDigit(int v) { return static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10); }

// Gives -1 for a character that is no hex digit, by which unescape tells a real escape from plain
// text.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Writes exactly two digits, as unescape reads exactly two: a tab becomes \x09.
void appendHexEscape(std::string& out, unsigned char c)
{
    out += "\\x";
    out += hexDigit(c >> 4);
    out += hexDigit(c & 15);
}

// Line breaks, control bytes and backslashes are escaped; blanks at either
// end too, since reading trims them. In names '=' and the characters that
// would start a section, a comment or the default-value mark are escaped.
std::string escape(const std::string& text, bool isName)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // A text of a single blank is at both edges and is written \x20.
        bool atEdge = i == 0 || i + 1 == text.size();
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7F || (c == ' ' && atEdge))
            appendHexEscape(out, c);
        else if (isName && (c == '=' || (i == 0 && (c == '[' || c == ';' || c == '#' || c == '@'))))
            appendHexEscape(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

// Unknown escapes are kept as written, so a hand-written Windows path reads
// as it looks.
std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char n = text[i + 1];
        if (n == '\\' || n == 'n' || n == 'r') {
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : '\\';
            ++i;
        } else if (n == 'x' && i + 3 < text.size() && hexValue(text[i + 2]) >= 0 && hexValue(text[i + 3]) >= 0) {
            // For \x41 this gives 4 * 16 + 1 = 65, an 'A'. The step of 3 and the loop's own step
            // together pass all four characters.
            out += static_cast<char>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3]));
            i += 3;
        } else {
            out += c;
        }
    }
    return out;
}

std::string trimBlanks(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string defaultUserFolder()
{
    // A relative XDG_CONFIG_HOME is passed over, as the XDG base directory rules ask.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

// Makes each folder along the path in turn: for /a/b first /a, then /a/b. Starting at 1 keeps the
// leading slash from giving an empty part, and running up to the size itself takes in the last
// part. A folder that is already there is no failure.
bool makeFolders(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

// One INI file: its sections in file order, read again whenever the file on
// disk changed, written whole through a temporary file.
class settingsStore::hiveFile {
public:
    struct value {
        std::string name;
        std::string text;
    };
    struct section {
        std::string key;
        std::vector<value> values;
    };

    // No folder: a hive that holds nothing and takes no writes.
    hiveFile(const std::string& folder, const char* fileName, bool writable)
        : folder_(folder + "/korvel"), path_(folder_ + "/" + fileName), inert_(folder.empty()),
          writable_(writable && !inert_)
    {
    }

    const std::vector<section>& sections()
    {
        refresh();
        return sections_;
    }

    // The pointer leads into sections_, so the caller must copy the text before anything can load
    // or change this file again.
    const std::string* find(const std::string& key, const std::string& name)
    {
        for (const section& s : sections()) {
            if (s.key != key)
                continue;
            for (const value& v : s.values) {
                if (v.name == name)
                    return &v.text;
            }
        }
        return nullptr;
    }

    // Loads the file again if it changed on disk, so the change is applied to its newest contents
    // and not to an old copy in memory. Gives false when the hive takes no writes, the file is too
    // large or the save fails.
    template <class Change>
    bool modify(Change change)
    {
        if (!writable_)
            return false;
        refresh();
        // A file that is too large was not parsed, so a save would replace all of it with this one
        // change.
        if (tooLarge_)
            return false;
        change(sections_);
        return save();
    }

    // Finds the key's section or appends an empty one. Appending can move the other sections in
    // memory, so references taken earlier must not be used after it.
    static section& sectionOf(std::vector<section>& sections, const std::string& key)
    {
        for (section& s : sections) {
            if (s.key == key)
                return s;
        }
        sections.push_back({key, {}});
        return sections.back();
    }

private:
    // What stat tells of the file at a load. Device and inode can tell a file replaced by a rename
    // from the old one even where size and time agree. The default state stands for a file that is
    // not there.
    struct signature {
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        long long mtimeNs = 0;
        bool operator==(const signature&) const = default;
    };

    signature current() const
    {
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0)
            return {};
        return {true, st.st_dev, st.st_ino, st.st_size,
                static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }

    void refresh()
    {
        signature now = inert_ ? signature{} : current();
        // loaded_ is false at first and after each save, which forces a load whatever the
        // signature says.
        if (loaded_ && now == seen_)
            return;
        loaded_ = true;
        // The signature was taken before the reading, so a change made to the file meanwhile shows
        // up as a difference on the next use.
        seen_ = now;
        sections_.clear();
        tooLarge_ = now.size > maxFileSize;
        if (now.exists && !tooLarge_)
            parse(readAll());
    }

    std::string readAll() const
    {
        std::string text;
        FILE* f = std::fopen(path_.c_str(), "rbe");
        if (!f)
            return text;
        char buffer[8192];
        size_t n;
        // The size is limited here as well, since the file may have grown after the stat.
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() <= static_cast<size_t>(maxFileSize))
            text.append(buffer, n);
        std::fclose(f);
        return text;
    }

    void parse(const std::string& text)
    {
        section* open = nullptr;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            // The last line may come without a line break.
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // The pointer must be taken anew for each line: a section header can grow sections_
            // and move the section that open pointed to.
            open = parseLine(line, open);
        }
    }

    section* parseLine(const std::string& line, section* open)
    {
        // The last bracket ends the key, so a key may itself hold one: [a]b] gives a]b. The key is
        // taken as written, without unescaping, just as serialize writes it.
        size_t close = line.rfind(']');
        if (!line.empty() && line[0] == '[' && close != std::string::npos)
            return &sectionOf(sections_, line.substr(1, close - 1));
        std::string trimmed = trimBlanks(line);
        // Lines before the first section are skipped. Comments and lines without '=' are not held
        // in memory, so the next save leaves them out.
        if (!open || trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            return open;
        size_t eq = trimmed.find('=');
        if (eq == std::string::npos)
            return open;
        std::string name = trimBlanks(trimmed.substr(0, eq));
        // The mark is tested before unescaping: a value really named @ is written \x40 and so is
        // not taken for the default value.
        name = name == "@" ? std::string() : unescape(name);
        // Trimming comes before unescaping, so that a blank written \x20 at either end survives.
        std::string text = unescape(trimBlanks(trimmed.substr(eq + 1)));
        // Of two lines with the same name in a section, the later text wins and keeps the earlier
        // one's place.
        for (value& v : open->values) {
            if (v.name == name) {
                v.text = text;
                return open;
            }
        }
        open->values.push_back({name, text});
        return open;
    }

    std::string serialize() const
    {
        std::string out;
        for (const section& s : sections_) {
            out += "[" + s.key + "]\n";
            for (const value& v : s.values)
                out += (v.name.empty() ? std::string("@") : escape(v.name, true)) + "=" + escape(v.text, false) + "\n";
            out += "\n";
        }
        return out;
    }

    // Writes a new file beside the old one and renames it over the old. Being in the same folder
    // keeps the rename within one file system, so a reader meets either the whole old file or the
    // whole new one.
    bool save()
    {
        if (!makeFolders(folder_))
            return false;
        std::string temp = path_ + ".XXXXXX";
        // mkostemp puts the chosen name into temp itself, which the rename and the unlink below
        // rely on.
        int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return false;
        std::string text = serialize();
        bool ok = writeAll(fd, text);
        // close stands before ok in the condition so that the descriptor is closed even after a
        // failed write.
        ok = ::close(fd) == 0 && ok;
        ok = ok && ::rename(temp.c_str(), path_.c_str()) == 0;
        if (!ok)
            ::unlink(temp.c_str());
        // Read back on next use: the signature of the file just written.
        loaded_ = false;
        // After a failure the change is gone from memory too, since the next use loads what the
        // disk holds.
        return ok;
    }

    static bool writeAll(int fd, const std::string& text)
    {
        size_t done = 0;
        while (done < text.size()) {
            // write may take only part of the text, so the loop goes on from where it stopped; a
            // call broken off by a signal is repeated.
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // The order of these fields matters: the constructor builds path_ from folder_ and writable_
    // from inert_, and members are initialized as declared.
    std::string folder_;
    std::string path_;
    bool inert_;
    bool writable_;
    bool loaded_ = false;
    bool tooLarge_ = false;
    signature seen_;
    std::vector<section> sections_;
};

settingsStore::settingsStore() { setFolders(defaultUserFolder(), "/etc/xdg"); }

// Defined here because destroying the unique_ptr members needs the complete hiveFile, which the
// header only declares.
settingsStore::~settingsStore() = default;

// Replaces all four files and what they had loaded. Nothing is read until the first lookup or
// write.
void settingsStore::setFolders(const std::string& userFolder, const std::string& machineFolder)
{
    user_ = std::make_unique<hiveFile>(userFolder, "HKEY_CURRENT_USER.ini", true);
    machine_ = std::make_unique<hiveFile>(machineFolder, "HKEY_LOCAL_MACHINE.ini", false);
    userClasses_ = std::make_unique<hiveFile>(userFolder, "HKEY_CLASSES_ROOT.ini", true);
    machineClasses_ = std::make_unique<hiveFile>(machineFolder, "HKEY_CLASSES_ROOT.ini", false);
}

// Gives null for a write to the local machine, which makes the write calls return false. For the
// classes root it gives the user's file only; readers look into the machine's file themselves.
settingsStore::hiveFile* settingsStore::fileFor(settingsHive hive, bool forWriting) const
{
    switch (hive) {
    case settingsHive::currentUser: return user_.get();
    case settingsHive::localMachine: return forWriting ? nullptr : machine_.get();
    case settingsHive::classesRoot: return userClasses_.get();
    }
    return nullptr;
}

// For the classes root the fallback goes value by value: a name missing from the user's file is
// found in the machine's, even if the user's file has the key.
std::optional<std::string> settingsStore::lookup(settingsHive hive, const gstrSlice& key, const gstrSlice& name) const
{
    std::string k = toString(key), n = toString(name);
    if (const std::string* text = fileFor(hive, false)->find(k, n))
        return *text;
    if (hive == settingsHive::classesRoot) {
        if (const std::string* text = machineClasses_->find(k, n))
            return *text;
    }
    return std::nullopt;
}

bool settingsStore::keyExists(settingsHive hive, const gstrSlice& key) const
{
    std::string k = toString(key);
    auto holds = [&k](hiveFile& file) {
        for (const hiveFile::section& s : file.sections()) {
            // Asked for A\B, the section A\B\C counts but A\BC does not, as a backslash must
            // follow the prefix. The size test comes first so that there is such a character to
            // look at.
            if (s.key == k || (s.key.size() > k.size() && s.key.compare(0, k.size(), k) == 0 && s.key[k.size()] == '\\'))
                return true;
        }
        return false;
    };
    if (holds(*fileFor(hive, false)))
        return true;
    return hive == settingsHive::classesRoot && holds(*machineClasses_);
}

std::optional<gstr> settingsStore::readString(settingsHive hive, const gstrSlice& key, const gstrSlice& name) const
{
    auto text = lookup(hive, key, name);
    if (!text)
        return std::nullopt;
    return gstr(gstrSlice(text->data(), static_cast<int32_t>(text->size())));
}

std::optional<int> settingsStore::readInt(settingsHive hive, const gstrSlice& key, const gstrSlice& name) const
{
    auto text = lookup(hive, key, name);
    if (!text || text->empty())
        return std::nullopt;
    long long v = 0;
    const char* end = text->data() + text->size();
    // The whole text must be the number: from_chars stops at the first character it can't use, so
    // 12px leaves p short of the end.
    auto [p, ec] = std::from_chars(text->data(), end, v);
    // A double word written unsigned reads back as the same 32 bits.
    if (ec != std::errc() || p != end || v < INT32_MIN || v > UINT32_MAX)
        return std::nullopt;
    // 3000000000 comes back as -1294967296, which has the same 32 bits.
    return static_cast<int>(static_cast<uint32_t>(v));
}

bool settingsStore::writeString(settingsHive hive, const gstrSlice& key, const gstrSlice& name, const gstrSlice& value)
{
    hiveFile* file = fileFor(hive, true);
    std::string k = toString(key), n = toString(name), v = toString(value);
    return file && file->modify([&](std::vector<hiveFile::section>& sections) {
        hiveFile::section& s = hiveFile::sectionOf(sections, k);
        for (hiveFile::value& existing : s.values) {
            if (existing.name == n) {
                existing.text = v;
                return;
            }
        }
        s.values.push_back({n, v});
    });
}

bool settingsStore::writeInt(settingsHive hive, const gstrSlice& key, const gstrSlice& name, int value)
{
    // The longest int, -2147483648, takes 11 characters, so the conversion can't run out of room.
    // No end mark is needed, as the slice carries its length.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    return writeString(hive, key, name, gstrSlice(digits, static_cast<int32_t>(end - digits)));
}

bool settingsStore::deleteValue(settingsHive hive, const gstrSlice& key, const gstrSlice& name)
{
    hiveFile* file = fileFor(hive, true);
    std::string k = toString(key), n = toString(name);
    // Looking first keeps sectionOf from creating a key just to delete from it, and spares a write
    // that would change nothing.
    if (!file || !file->find(k, n))
        return false;
    return file->modify([&](std::vector<hiveFile::section>& sections) {
        auto& values = hiveFile::sectionOf(sections, k).values;
        // The section stays even when its last value goes, so keyExists still finds the key.
        std::erase_if(values, [&n](const hiveFile::value& v) { return v.name == n; });
    });
}

settingsStore& settings()
{
    static settingsStore store;
    return store;
}

gstr profileSectionKey(const gstrSlice& section)
{
    gstr key(profileKey);
    key.append('\\');
    key.append(section);
    return key;
}

// The default also stands in for text that is no 32-bit number, not just for a missing value.
int profileInt(const gstrSlice& section, const gstrSlice& entry, int defaultValue)
{
    return settings().readInt(settingsHive::currentUser, profileSectionKey(section), entry).value_or(defaultValue);
}

gstr profileString(const gstrSlice& section, const gstrSlice& entry, const gstrSlice& defaultValue)
{
    // A stored empty text is returned as it is; the default serves only when the value is missing.
    auto text = settings().readString(settingsHive::currentUser, profileSectionKey(section), entry);
    return text ? std::move(*text) : gstr(defaultValue);
}

bool writeProfileInt(const gstrSlice& section, const gstrSlice& entry, int value)
{
    return settings().writeInt(settingsHive::currentUser, profileSectionKey(section), entry, value);
}

bool writeProfileString(const gstrSlice& section, const gstrSlice& entry, const gstrSlice& value)
{
    return settings().writeString(settingsHive::currentUser, profileSectionKey(section), entry, value);
}

bool deleteProfileValue(const gstrSlice& section, const gstrSlice& entry)
{
    return settings().deleteValue(settingsHive::currentUser, profileSectionKey(section), entry);
}
