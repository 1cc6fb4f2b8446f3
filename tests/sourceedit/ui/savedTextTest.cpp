// The modified flag of a source document follows the text saved through
// Undo and Redo as Qt's undo stack follows its clean index: an undo or redo
// away from the text last saved sets it, one back to that text clears it,
// and once a new command or the undo limit has cut the way back it stays
// set until the next save. Random edits, undos, redos and saves, checked
// step by step against a QUndoStack given the same commands.
#include "sourceedit/CSourceUndoRecord.h"
#include "sourceedit/CSourceUndoReplaceAll.h"
#include "sourceedit/ui/CSourceDocMfc.h"

#include "support/ui/temporarySettings.h"
#include "support/ui/undoOracle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace {

std::string textOf(const CSourceDoc& doc, const char* lineEnd)
{
    std::string out;
    for (int32_t line = 0; line < doc.getLineCount(); ++line) {
        if (line > 0)
            out += lineEnd;
        out.append(doc.lineText(line), static_cast<size_t>(doc.getLineLength(line)));
    }
    return out;
}

// One random command as a view would make it, somewhere in the text; some
// find nothing to replace or would make a line too long, and are refused.
std::unique_ptr<CSourceUndoRecord> randomEdit(const CSourceDoc& doc, std::mt19937& random)
{
    auto pick = [&random](int32_t below) { return static_cast<int32_t>(random() % static_cast<unsigned>(below)); };
    int32_t line = pick(doc.getLineCount());
    int32_t column = pick(doc.getLineLength(line) + 1);
    switch (pick(6)) {
    case 0: return std::make_unique<CSourceUndoChar>(column, line, static_cast<char>('a' + pick(3)), 0);
    case 1: return std::make_unique<CSourceUndoChar>(column, line, '\n', 0);
    case 2: return std::make_unique<CSourceUndoInsert>(column, line, "b\r\nc");
    case 3:
        if (line + 1 < doc.getLineCount() && pick(2))
            return std::make_unique<CSourceUndoDelete>(column, line, 0, line + 1);
        return std::make_unique<CSourceUndoDelete>(0, line, column, line);
    case 4: return std::make_unique<CSourceUndoReplaceAll>(0, 0, -1, -1, "a", "cc");
    default: return std::make_unique<CSourceUndoInsert>(column, line, std::string(1100, 'x').c_str());
    }
}

TEST(savedText, TheModifiedFlagFollowsTheSavedTextAsQtsUndoStackFollowsItsCleanIndex)
{
    temporarySettings folder;
    const std::string path = folder.folder() + "/program.txt";
    constexpr int limit = 6;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        CSourceDocMfc doc;
        doc.undoLimit = limit;
        undoOracle oracle("", limit);
        for (int step = 0; step < 150; ++step) {
            std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            switch (random() % 8) {
            case 0: case 1: case 2: {
                std::string before = textOf(doc, "\n");
                if (doc.execute(randomEdit(doc, random)))
                    oracle.record(before, textOf(doc, "\n"));
                break;
            }
            case 3: case 4:
                doc.undo();
                oracle.undo();
                break;
            case 5:
                doc.redo();
                oracle.redo();
                break;
            default: {
                ASSERT_TRUE(doc.writeFile(path.c_str())) << where;
                std::ifstream in(path, std::ios::binary);
                ASSERT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), textOf(doc, "\r\n")) << where;
                oracle.saved();
            }
            }
            ASSERT_EQ(textOf(doc, "\n"), oracle.shown()) << where;
            ASSERT_EQ(doc.isModified() != 0, oracle.modified()) << where;
            ASSERT_EQ(doc.canUndo() != 0, oracle.canUndo()) << where;
            ASSERT_EQ(doc.canRedo() != 0, oracle.canRedo()) << where;
        }
    }
}

// Undo lists emptied keep what the flag says: a text loaded is clean, and
// one whose changes lost their records stays modified.
TEST(savedText, ATextWhoseRecordsGoStaysAsModifiedAsItWas)
{
    CSourceDocMfc doc;
    ASSERT_TRUE(doc.execute(std::make_unique<CSourceUndoInsert>(0, 0, "abc")));
    doc.clearUndo();
    EXPECT_TRUE(doc.isModified());
    ASSERT_TRUE(doc.execute(std::make_unique<CSourceUndoChar>(3, 0, 'd', 0)));
    doc.undo();
    EXPECT_TRUE(doc.isModified());
    doc.setClean();
    doc.clearUndo();
    EXPECT_FALSE(doc.isModified());
    doc.undoEnabled = 0;
    ASSERT_TRUE(doc.execute(std::make_unique<CSourceUndoChar>(0, 0, 'e', 0)));
    EXPECT_TRUE(doc.isModified());
}

} // namespace
