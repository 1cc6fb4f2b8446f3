// Keeps the links of src/ layered as its includes are. A header of a lower
// folder may declare what a higher folder defines, and the include check
// cannot see it; the object files can. Every function or object a folder's
// object files leave to the linker is defined in that folder or a lower one,
// and every member of a class is defined in the folder of its class (the
// lowest one that defines any member). The headers of each folder are
// compiled on their own with every inline function kept, so that what inline
// code calls is a use of its header's folder, whoever includes the header.
//
// A weak reference ([[gnu::weak]]) is a use like any other. Functions and
// templates defined in headers are weak symbols in each object that uses
// them, so a folder that uses one defines it too. A template instantiated
// explicitly is weak as well, but only the folder that instantiates it
// defines it: weak definitions count for the uses, unless a folder defines
// the symbol strongly, which is the definition the linker keeps. They do
// not count for the members of a class, whose inline members are defined in
// every folder that uses them.
//
// What it cannot see: a template whose body calls a function of a higher
// folder, when only higher folders instantiate it. The compiler makes code of
// a template's body only where it is instantiated, with that place's
// arguments, so no object of the template's own folder holds it (its
// headers' object included: the template is not instantiated there), and the
// instantiation a higher folder makes is that folder's code, calling its own
// folder or a lower one; at -O3 it is mostly inlined, leaving no symbol of
// its own that could be traced back to the template's header. A call in the
// body that does not depend on the template's arguments names a function
// declared in its folder or a lower one (a declaration above would be an
// include pointing up) and defined above it, which is seen as soon as any
// code of that folder calls it; one that depends on them is the higher
// folder's own choice. Seeing the body alone would take the compiler's
// syntax tree of every header, which GCC gives only as a debugging dump,
// some ten megabytes for a header that includes <string>: more than the
// whole check may cost.

#include "layers/folderRanks.h"
#include "layers/objectFiles.h"
#include "layers/objectFolders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using layers::pointsUp;

struct symbol {
    char type;
    std::string name;
};

struct objectFile {
    std::string path;
    std::string folder;
    std::vector<symbol> symbols;
};

// Defined here for every object file that links this one (nm's classes).
bool isStrongDefinition(char type) { return std::string_view("TDBRGSC").find(type) != std::string_view::npos; }

// Defined here, and perhaps in other objects too: a weak function or object,
// or a unique global.
bool isWeakDefinition(char type) { return std::string_view("WVu").find(type) != std::string_view::npos; }

// Left to the linker, also weakly: a weak reference is null where nothing
// defines it, and calls the definition wherever one is linked in.
bool isUndefined(char type) { return type == 'U' || type == 'w' || type == 'v'; }

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// One line of "nm -A -C" after the file's name and colon: the value (blank
// when undefined), the type letter and the demangled name.
bool parseSymbol(std::string_view line, symbol& out)
{
    size_t at = line.find_first_not_of(' ');
    at = line.find_first_not_of("0123456789abcdefABCDEF", at);
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos || at + 2 >= line.size() || line[at + 1] != ' ')
        return false;
    out = {line[at], std::string(line.substr(at + 2))};
    return true;
}

// One run of nm over every object file; its lines carry their file's name.
std::vector<objectFile> readObjectFiles(const layers::objectFileList& list, const fs::path& root)
{
    std::vector<objectFile> files;
    std::string command = shellQuoted(list.nm) + " -A -C";
    for (const std::string& path : list.objects) {
        layers::objectSource source = layers::sourceOfObject(path, root);
        // A macro list's object is its preprocessed text, with no symbols.
        if (source.name.ends_with(".def"))
            continue;
        files.push_back({path, source.folder, {}});
        command += " " + shellQuoted(path);
    }
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << list.nm;
        return {};
    }
    char* buffer = nullptr;
    size_t capacity = 0;
    size_t current = 0;
    for (ssize_t length; (length = getline(&buffer, &capacity, pipe)) > 0;) {
        std::string_view line(buffer, static_cast<size_t>(length));
        if (line.ends_with('\n'))
            line.remove_suffix(1);
        while (current < files.size() && !(line.starts_with(files[current].path) &&
                                            line.substr(files[current].path.size()).starts_with(':')))
            ++current;
        symbol read;
        if (current < files.size() && parseSymbol(line.substr(files[current].path.size() + 1), read))
            files[current].symbols.push_back(std::move(read));
    }
    free(buffer);
    EXPECT_EQ(pclose(pipe), 0) << list.nm << " could not read every object file: build the libraries first";
    return files;
}

const std::vector<objectFile>& objectFiles()
{
    static const std::vector<objectFile> files = readObjectFiles(layers::objectFiles(), layers::sourceRoot());
    return files;
}

// The lower of two folders; a folder without a rank counts as the highest.
const std::string& lower(const std::string& a, const std::string& b)
{
    return layers::rankOf(a).value_or(INT32_MAX) <= layers::rankOf(b).value_or(INT32_MAX) ? a : b;
}

// The lowest folder that defines each symbol: strongly where any folder
// does, else weakly.
std::map<std::string, std::string> definingFolders(const std::vector<objectFile>& files)
{
    std::map<std::string, std::pair<bool, std::string>> defined; // strong, folder
    for (const objectFile& file : files) {
        for (const symbol& s : file.symbols) {
            bool strong = isStrongDefinition(s.type);
            if (!strong && !isWeakDefinition(s.type))
                continue;
            auto [at, added] = defined.emplace(s.name, std::pair(strong, file.folder));
            if (added || strong > at->second.first)
                at->second = {strong, file.folder};
            else if (strong == at->second.first)
                at->second.second = lower(at->second.second, file.folder);
        }
    }
    std::map<std::string, std::string> folders;
    for (auto& [name, definition] : defined)
        folders.emplace_hint(folders.end(), name, std::move(definition.second));
    return folders;
}

// A demangled name taken apart: "ns::C<int>::f(char const*) const" is the
// scope "ns::C<int>", the name "f", parameters and the qualifiers " const";
// a variable has neither parameters nor qualifiers.
struct qualifiedName {
    std::string scope;
    std::string name;
    bool hasParameters = false;
    std::string qualifiers;
};

// Where the last name of a qualified name starts: after the last "::"
// outside template arguments. An operator's name ("operator<") is the last.
size_t lastNameAt(std::string_view qualified)
{
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < qualified.size(); ++i) {
        if (i == start && qualified.substr(i).starts_with("operator"))
            break;
        char c = qualified[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && qualified.substr(i).starts_with("::"))
            start = ++i + 1;
    }
    return start;
}

qualifiedName splitName(std::string_view symbolName)
{
    qualifiedName split;
    std::string_view head = symbolName;
    if (size_t close = symbolName.rfind(')'); close != std::string_view::npos) {
        int depth = 0;
        for (size_t i = close + 1; i-- > 0;) {
            if (symbolName[i] == ')')
                ++depth;
            else if (symbolName[i] == '(' && --depth == 0) {
                head = symbolName.substr(0, i);
                split.hasParameters = true;
                split.qualifiers = symbolName.substr(close + 1);
                break;
            }
        }
    }
    size_t nameAt = lastNameAt(head);
    split.scope = nameAt >= 2 ? std::string(head.substr(0, nameAt - 2)) : std::string();
    split.name = head.substr(nameAt);
    return split;
}

// Names the compiler makes for a class or a function rather than for a
// declaration of the source.
const std::vector<std::string_view> classPrefixes = {"vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for "};
const std::vector<std::string_view> madePrefixes = {"construction vtable for ", "guard variable for ",
                                                    "non-virtual thunk to ", "virtual thunk to ",
                                                    "covariant return thunk to ", "TLS init function for ",
                                                    "TLS wrapper function for "};

bool isMadeName(std::string_view name)
{
    for (const std::vector<std::string_view>* prefixes : {&classPrefixes, &madePrefixes})
        for (std::string_view prefix : *prefixes)
            if (name.starts_with(prefix))
                return true;
    return false;
}

std::string withoutTemplateArguments(std::string_view name) { return std::string(name.substr(0, name.find('<'))); }

// The scopes that are classes rather than namespaces: those with a
// constructor, a destructor, a virtual table or type information, or a
// const member function, anywhere in the object files.
std::set<std::string> classNames(const std::vector<objectFile>& files)
{
    std::set<std::string> classes;
    for (const objectFile& file : files) {
        for (const symbol& s : file.symbols) {
            for (std::string_view prefix : classPrefixes)
                if (s.name.starts_with(prefix))
                    classes.insert(s.name.substr(prefix.size()));
            if (isMadeName(s.name))
                continue;
            qualifiedName split = splitName(s.name);
            if (!split.hasParameters || split.scope.empty())
                continue;
            std::string className = withoutTemplateArguments(split.scope.substr(lastNameAt(split.scope)));
            if (split.name == className || split.name == "~" + className
                || split.qualifiers.find("const") != std::string::npos)
                classes.insert(split.scope);
        }
    }
    return classes;
}

// Each function or object a folder uses that only folders above it define.
std::vector<std::string> upwardUses(const std::vector<objectFile>& files)
{
    std::map<std::string, std::string> defined = definingFolders(files);
    std::set<std::pair<std::string, std::string>> reported;
    std::vector<std::string> faults;
    for (const objectFile& file : files) {
        for (const symbol& s : file.symbols) {
            auto definition = defined.find(s.name);
            if (!isUndefined(s.type) || definition == defined.end() || !pointsUp(file.folder, definition->second))
                continue;
            if (reported.insert({file.folder, s.name}).second)
                faults.push_back("src/" + file.folder + " uses " + s.name + ", which src/" + definition->second
                                 + " defines above it: move it down, or let the higher folder install it");
        }
    }
    return faults;
}

// What ICU's libraries define and export: their functions and objects.
std::set<std::string> icuSymbols()
{
    std::string command = shellQuoted(KORVEL_NM) + " -D -C --defined-only";
    std::string libraries = KORVEL_ICU_LIBRARIES;
    for (size_t from = 0, to = 0; from < libraries.size(); from = to + 1) {
        to = std::min(libraries.find('|', from), libraries.size());
        command += " " + shellQuoted(libraries.substr(from, to - from));
    }
    std::set<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << KORVEL_NM;
        return names;
    }
    char* buffer = nullptr;
    size_t capacity = 0;
    for (ssize_t length; (length = getline(&buffer, &capacity, pipe)) > 0;) {
        std::string_view line(buffer, static_cast<size_t>(length));
        if (line.ends_with('\n'))
            line.remove_suffix(1);
        symbol read;
        // A library's weak symbols are the templates and inline functions
        // it happened to make, which any caller makes as well.
        if (parseSymbol(line, read) && isStrongDefinition(read.type))
            names.insert(read.name.substr(0, read.name.find('@')));
    }
    free(buffer);
    EXPECT_EQ(pclose(pipe), 0) << command << " failed";
    if (names.empty())
        ADD_FAILURE() << "ICU's libraries define nothing: " << command;
    return names;
}

// Each folder other than platform that uses functions or objects of ICU,
// with what it uses: the window layer reaches ICU through platform alone,
// and the model not at all.
std::vector<std::string> icuUses(const std::vector<objectFile>& files)
{
    static const std::set<std::string> icu = icuSymbols();
    std::map<std::string, std::set<std::string>> used;
    for (const objectFile& file : files) {
        if (file.folder == "platform")
            continue;
        for (const symbol& s : file.symbols) {
            if (isUndefined(s.type) && icu.contains(s.name))
                used[file.folder].insert(s.name);
        }
    }
    std::vector<std::string> faults;
    for (const auto& [folder, names] : used) {
        std::string listed;
        for (const std::string& name : names)
            listed += (listed.empty() ? "" : ", ") + name;
        faults.push_back("src/" + folder + " uses ICU's " + listed
                         + ", which only src/platform may call: reach ICU through platform");
    }
    return faults;
}

TEST(linkRanks, EveryUseOfAnotherFolderPointsDown)
{
    const std::vector<objectFile>& files = objectFiles();
    ASSERT_FALSE(files.empty()) << "the command line names no object file";
    for (const std::string& fault : upwardUses(files))
        ADD_FAILURE() << fault;
}

// The objects of tests/layers/planted: foundation calls a template member
// that store instantiates explicitly, and both call a function defined in a
// foundation header, weak symbols both, of which only the first points up;
// foundation refers weakly to a function of store, and inline code of a
// foundation header that only store includes calls one; so does inline code
// of a platform header that only shell includes, built as the window
// layer's headers are. Shell calls ICU, as platform may, and the inline
// code of ICU's headers in foundation calls it too.
TEST(linkRanks, PlantedUsesAreCaught)
{
    layers::objectFileList planted{KORVEL_NM, {}};
    std::string objects = KORVEL_PLANTED_OBJECTS;
    for (size_t from = 0, to = 0; from < objects.size(); from = to + 1) {
        to = std::min(objects.find('|', from), objects.size());
        planted.objects.push_back(objects.substr(from, to - from));
    }
    std::vector<objectFile> files = readObjectFiles(planted, fs::path(KORVEL_TEST_DATA_DIR) / "layers" / "planted");
    ASSERT_FALSE(files.empty());
    const std::string above = ", which src/store defines above it: move it down, or let the higher folder install it";
    EXPECT_THAT(upwardUses(files),
                testing::UnorderedElementsAre("src/foundation uses counter<int>::next()" + above,
                                              "src/foundation uses storeTotal()" + above,
                                              "src/foundation uses storeCount()" + above,
                                              "src/platform uses shellRefresh(), which src/shell defines above it: "
                                              "move it down, or let the higher folder install it"));
    const std::string icu = ", which only src/platform may call: reach ICU through platform";
    EXPECT_THAT(icuUses(files),
                testing::ElementsAre(testing::AllOf(testing::StartsWith("src/foundation uses ICU's "),
                                                    testing::EndsWith(icu)),
                                     testing::AllOf(testing::StartsWith("src/shell uses ICU's "),
                                                    testing::HasSubstr("ucol_open"), testing::EndsWith(icu))));
}

TEST(linkRanks, EveryMemberIsDefinedInTheFolderOfItsClass)
{
    const std::vector<objectFile>& files = objectFiles();
    ASSERT_FALSE(files.empty()) << "the command line names no object file";
    std::set<std::string> classes = classNames(files);
    std::map<std::string, std::set<std::pair<std::string, std::string>>> membersByClass;
    for (const objectFile& file : files) {
        for (const symbol& s : file.symbols) {
            if (!isStrongDefinition(s.type) || isMadeName(s.name))
                continue;
            std::string scope = splitName(s.name).scope;
            if (classes.contains(scope))
                membersByClass[scope].emplace(file.folder, s.name);
        }
    }
    for (const auto& [className, members] : membersByClass) {
        std::string home = members.begin()->first;
        for (const auto& member : members)
            home = lower(home, member.first);
        for (const auto& [folder, name] : members) {
            if (pointsUp(home, folder))
                ADD_FAILURE() << name << " is defined in src/" << folder << ", above src/" << home
                << ", where the other members of " << className << " are: define it there, or make it a free function of src/"
                              << folder;
        }
    }
}

} // namespace
