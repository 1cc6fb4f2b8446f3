/*
 * Loads and saves documents through real files in a temporary folder and checks the text, the
 * error code, the modified mark and what is left on disk. Failures come in two kinds: a file that
 * cannot be opened makes the call return false, while one that goes wrong later throws a
 * CSourceException with code 2. Loading can also return false with the document filled, when long
 * lines were wrapped. The fixture makes the folder before each test and removes it afterwards, and
 * it holds the object that records the messages shown.
 */
#include "sourceTestDoc.h"

#include "sourceedit/CSourceException.h"
#include "support/model/fileSizeLimit.h"
#include "support/model/ordinaryUser.h"
#include "support/model/recordingMessages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

class sourceFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("sourceFiles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // A test may have taken write permission from the folder, and without it the files inside
        // could not be removed.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder);
    }

    std::string write(const std::string& bytes, const char* name = "source.txt")
    {
        std::string path = (folder / name).string();
        // Binary mode keeps the line ends as given. The stream is a temporary that closes at the
        // end of the statement, so the bytes are in the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::filesystem::path folder;
    recordingMessages messages;
};

TEST_F(sourceFiles, LinesAndTheirEndsComeBackAsTheyWere)
{
    // Mixed line ends, a last line with and without a break, and an empty file; each must be saved
    // byte for byte as it was loaded.
    const char* files[] = {"", "one", "one\r\ntwo\r\n", "a\rb\r\n\r\nlast", "\r\n"};
    for (const char* bytes : files) {
        std::string path = write(bytes);
        sourceTestDoc doc;
        // Set beforehand so that the check below shows that loading clears the mark.
        doc.setModified(1);
        ASSERT_TRUE(doc.readFile(path.c_str())) << bytes;
        EXPECT_FALSE(doc.isModified());
        ASSERT_TRUE(doc.writeFile(path.c_str()));
        EXPECT_EQ(read(path), bytes);
    }
    sourceTestDoc doc;
    doc.readFile(write("x\ny\r\n").c_str());
    // The break at the end of the file opens a third, empty line, hence the final "\n".
    EXPECT_EQ(doc.text(), "x\ny\n");
    doc.readFile(write("").c_str());
    EXPECT_EQ(doc.getLineCount(), 1);
}

TEST_F(sourceFiles, LongLinesAreWrappedAfterOneNotice)
{
    // 2500 characters become 1024, 1024 and 452, and the 1500 that follow become 1024 and 476.
    // With "end" that makes six lines.
    std::string text(2500, 'a');
    text.append("\r\n").append(1500, 'b').append("\r\nend");
    std::string path = write(text);
    sourceTestDoc doc;
    messages.answers.push_back(ganswer::ok);
    // The result is false although the text was loaded; the error code tells wrapping from a real
    // failure.
    EXPECT_FALSE(doc.readFile(path.c_str()));
    EXPECT_EQ(doc.error, CSourceDoc::errorLongLinesWrapped);
    // Two lines are too long, but the user is asked once for the whole file.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].buttons, gbuttons::okCancel);
    EXPECT_EQ(messages.messages[0].icon, gicon::information);
    EXPECT_EQ(messages.lastText(), sourceLongLineNotice);
    ASSERT_EQ(doc.getLineCount(), 6);
    const int lengths[] = {1024, 1024, 452, 1024, 476, 3};
    for (int line = 0; line < 6; ++line)
        EXPECT_EQ(doc.getLineLength(line), lengths[line]) << line;
}

TEST_F(sourceFiles, ALineThatJustFitsIsNeitherLongNorFollowedByAnExtraLine)
{
    // Exactly the length at which lines are wrapped, so neither a notice nor an empty line behind
    // it may appear.
    std::string full(1024, 'x');
    sourceTestDoc doc;
    ASSERT_TRUE(doc.readFile(write(full + "\r\nnext").c_str()));
    EXPECT_EQ(doc.getLineCount(), 2);
    ASSERT_TRUE(doc.readFile(write(full).c_str()));
    EXPECT_EQ(doc.getLineCount(), 1);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(sourceFiles, CancellingTheNoticeEmptiesTheDocument)
{
    sourceTestDoc doc("kept before");
    // No answer is queued here, and the outcome expected is that of a cancelled notice: the
    // earlier text is gone as well.
    EXPECT_FALSE(doc.readFile(write(std::string(1100, 'q')).c_str()));
    EXPECT_EQ(doc.error, CSourceDoc::errorLongLineCancelled);
    EXPECT_EQ(doc.text(), "");
}

TEST_F(sourceFiles, WhatCannotBeOpenedSetsErrorOneAndZeroBytesAreAFileError)
{
    sourceTestDoc doc;
    EXPECT_FALSE(doc.readFile((folder / "missing").c_str()));
    EXPECT_EQ(doc.error, CSourceDoc::errorOpen);
    // A folder exists but cannot be read as a file, so it must give the same error as a missing
    // one.
    EXPECT_FALSE(doc.readFile(folder.c_str()));
    EXPECT_EQ(doc.error, CSourceDoc::errorOpen);

    // The lengths are passed explicitly because a string built from the bare literal would stop at
    // the zero byte.
    for (std::string bytes : {std::string("\0abc", 4), std::string("ab\0cd\r\nef", 9)}) {
        try {
            doc.readFile(write(bytes).c_str());
            // Reached only if readFile returns without throwing.
            ADD_FAILURE() << "no exception";
        } catch (const CSourceException& e) {
            EXPECT_EQ(e.code(), 2);
            EXPECT_STREQ(e.text(), "File error.");
        }
    }
}

TEST_F(sourceFiles, AFileWithoutWritePermissionOpensReadOnlyAndCannotBeSaved)
{
    // Permission bits do not hold root back, so the checks run inside withOrdinaryRights.
    withOrdinaryRights(folder, [&] {
        std::string path = write("text");
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        sourceTestDoc doc;
        ASSERT_TRUE(doc.readFile(path.c_str()));
        EXPECT_TRUE(doc.readOnly);
        EXPECT_FALSE(doc.writeFile(path.c_str()));
        EXPECT_EQ(read(path), "text");
        // Without write permission on the folder no new file can be created in it. That counts as
        // a failure to open, so the result is false and nothing is thrown.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(doc.writeFile((folder / "new.txt").c_str()));
    });
}

TEST_F(sourceFiles, AFailedSaveIsAFileErrorThatKeepsTheMarkAndTheTargetAndLeavesNoTemporaryFile)
{
    struct failure {
        const char* name;
        bool targetIsFolder; // the final rename fails
        rlim_t sizeLimit;    // the write fails, as on a full disk; 0: no limit
    };
    const failure failures[] = {
        {"the final rename: the target is a folder", true, 0},
        {"the write: the disk is full", false, 100},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        // Clears away what the previous case left, so that the listing below shows this case
        // alone.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::string target = (folder / "program.txt").string();
        if (f.targetIsFolder)
            std::filesystem::create_directory(target);
        else
            write("as it was", "program.txt");
        // More than 300 bytes, well over the limit of 100 in the second case, so the save cannot
        // be completed.
        sourceTestDoc doc(std::string(300, 'w') + "\nsecond line");
        doc.setModified(1);
        try {
            // Lives inside the try block, so it is destroyed before the checks that follow,
            // whether or not the save throws.
            std::optional<fileSizeLimit> limit;
            if (f.sizeLimit) {
                limit.emplace(f.sizeLimit);
                ASSERT_TRUE(limit->ok()) << "cannot lower the file-size limit";
            }
            doc.writeFile(target.c_str());
            ADD_FAILURE() << "reported saved";
        } catch (const CSourceException& e) {
            EXPECT_EQ(e.code(), 2);
            EXPECT_STREQ(e.text(), "File error.");
        }
        // The changes are still unsaved, so the mark has to survive the failure.
        EXPECT_TRUE(doc.isModified());
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        // The target must be the sole entry; a temporary file left behind would appear as a second
        // one.
        EXPECT_EQ(left, (std::vector<std::string>{"program.txt"}));
        EXPECT_EQ(std::filesystem::is_directory(target), f.targetIsFolder);
        if (!f.targetIsFolder) {
            EXPECT_EQ(read(target), "as it was");
        }
    }
}

TEST(sourceException, TextIsCutToItsLimit)
{
    CSourceException e(9, std::string(200, 'z').c_str());
    // A text of 200 characters is cut to 120, and a null text below reads as an empty one.
    EXPECT_EQ(std::string(e.text()).size(), 120u);
    CSourceException copy = e;
    EXPECT_EQ(copy.code(), 9);
    EXPECT_STREQ(CSourceException(1, nullptr).text(), "");
}

} // namespace
