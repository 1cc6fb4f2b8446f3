// The forced includes of each object, read from a compile_commands.json as
// CMake writes it: JSON escapes around a shell command, whose paths may hold
// blanks and quotes when the project's folder does.

#include "layers/compileCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using includes = std::map<std::string, std::vector<std::string>>;

TEST(compileCommands, ForcedIncludesAreReadPerObject)
{
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path build = fs::path(KORVEL_TEST_BINARY_DIR) / ("compileCommands" + std::to_string(getpid()));
    fs::create_directories(build);
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before forcedIncludes() opens it.
    std::ofstream(build / "compile_commands.json") << R"([
{
  "directory": "/b",
  "command": "/usr/bin/c++ -I/s -include /b/t.dir/cmake_pch.hxx -o t.dir/a.cpp.o -c /s/a.cpp",
  "file": "/s/a.cpp"
},
{
  "directory": "/b c",
  "command": "c++ -include \"/b c/odd \\\"dir\\\"/cmake_pch.hxx\" -include rel/x.h -o 'u.dir/b c.o' -c \"/s/b c.cpp\"",
  "file": "/s/b c.cpp"
},
{
  "directory": "/b",
  "command": "c++ -o t.dir/plain.cpp.o -c /s/plain.cpp",
  "file": "/s/plain.cpp"
}
]
)";
    // In the second entry \\\" is \" after the JSON step and a plain quote after the shell step;
    // rel/x.h and the object are resolved against "/b c". The third entry has no -include and
    // yields nothing.
    EXPECT_EQ(layers::forcedIncludes(build.string()),
              (includes{{"/b/t.dir/a.cpp.o", {"/b/t.dir/cmake_pch.hxx"}},
                        {"/b c/u.dir/b c.o", {"/b c/odd \"dir\"/cmake_pch.hxx", "/b c/rel/x.h"}}}));
    fs::remove_all(build);
}

TEST(compileCommands, ShellWordsFollowQuotesAndBackslashes)
{
    // The pair '' and the empty command differ: the first gives one empty word, the second none.
    // In 'it'\''s' the quote closes, an escaped quote follows and a new quote opens, all in one
    // word.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a  b\tc", {"a", "b", "c"}},
        {"'a b'\"c d\"e", {"a bc de"}},
        {R"('it'\''s')", {"it's"}},
        {R"("say \"hi\" \\ \$x \n")", {R"(say "hi" \ $x \n)"}},
        {R"(a\ b \'c)", {"a b", "'c"}},
        {"''", {""}},
        {"", {}},
    };
    for (const auto& [command, words] : cases)
        EXPECT_EQ(layers::shellWords(command), words) << command;
}

} // namespace
