/*
 * Checks the conversion between positions and character offsets, where each line break counts as
 * one character, against the same text held in a plain string. Fixed cases cover places outside
 * the text and a document without lines. The long random test edits a watchedDoc, which compares
 * the lines before and after each bracket of linesChanging and linesChanged and passes the first
 * changed line on to its offsets. After each step those offsets, never rebuilt, must still agree
 * with the text.
 */
#include "sourceTestDoc.h"

#include "sourceedit/CSourceColumnMap.h"
#include "sourceedit/CSourceTextOffsets.h"
#include "sourceedit/CSourceUndoColumn.h"
#include "sourceedit/CSourceUndoRecord.h"
#include "sourceedit/CSourceUndoReplaceAll.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const CSourceDoc& doc)
{
    std::vector<std::string> lines;
    for (int32_t l = 0; l < doc.getLineCount(); ++l)
        lines.emplace_back(doc.lineText(l), size_t(doc.getLineLength(l)));
    return lines;
}

// A document that holds its changes to what they promise, as a view that
// follows them needs it: nothing changes outside a bracket, and within one
// no line outside the lines it names. Its offsets are told of each change
// as a view's are, and live through all of them.
class watchedDoc : public sourceTestDoc {
public:
    // While the base constructor inserts the text, virtual calls do not reach this class yet. The
    // first lines are therefore taken as the starting state and not checked as a change.
    explicit watchedDoc(const std::string& text) : sourceTestDoc(text), after_(linesOf(*this)) {}

    void linesChanging(int32_t first, int32_t last) override
    {
        // after_ holds the lines as the last bracket left them, so any difference here was made
        // without being told.
        EXPECT_EQ(linesOf(*this), after_) << "the text changed outside a bracket";
        before_ = after_;
        auto count = static_cast<int32_t>(before_.size());
        // The range named may run past the text and is cut to the lines that exist. Without lines,
        // last_ becomes -1 and the loop over the lines after the change has nothing to compare.
        first_ = std::clamp(first, 0, std::max(count - 1, 0));
        last_ = count == 0 ? -1 : std::clamp(last, first_, count - 1);
    }

    void linesChanged() override
    {
        after_ = linesOf(*this);
        auto delta = static_cast<int32_t>(after_.size()) - static_cast<int32_t>(before_.size());
        for (int32_t line = 0; line < first_ && line < int32_t(after_.size()); ++line)
            EXPECT_EQ(after_[size_t(line)], before_[size_t(line)]) << "line " << line << " before the change";
        for (int32_t line = last_ + 1; line < int32_t(before_.size()); ++line)
            EXPECT_EQ(after_[size_t(line + delta)], before_[size_t(line)]) << "line " << line << " after the change";
        // Told after the text has changed, and given the first line that may differ.
        offsets.linesChanged(first_);
    }

    // Every change ended in a bracket.
    bool allTold() const { return linesOf(*this) == after_; }

    CSourceTextOffsets offsets{*this};

private:
    std::vector<std::string> before_;
    std::vector<std::string> after_;
    int32_t first_ = 0;
    int32_t last_ = 0;
};

// The offsets against the text joined by line feeds.
void expectOffsetsOf(CSourceTextOffsets& offsets, const std::string& text, std::mt19937& random)
{
    auto count = static_cast<int64_t>(text.size());
    ASSERT_EQ(offsets.characterCount(), count);
    // Reaches two past either end, so offsets outside the text, which must be clamped, are drawn
    // as well.
    std::uniform_int_distribution<int64_t> anywhere(-2, count + 2);
    for (int i = 0; i < 12; ++i) {
        int64_t offset = anywhere(random);
        int64_t inside = std::clamp<int64_t>(offset, 0, count);
        auto lineStart = static_cast<int64_t>(text.rfind('\n', inside == 0 ? 0 : size_t(inside - 1)));
        // Without an earlier break the line starts at 0; otherwise it starts one behind the break.
        lineStart = inside == 0 || lineStart == int64_t(std::string::npos) ? 0 : lineStart + 1;
        auto line = static_cast<int32_t>(std::count(text.begin(), text.begin() + lineStart, '\n'));
        CSourcePosition at = offsets.positionOf(offset);
        EXPECT_EQ(at, (CSourcePosition{int32_t(inside - lineStart), line})) << offset;
        EXPECT_EQ(offsets.offsetOf(at), inside);
        EXPECT_EQ(offsets.lineStart(line), lineStart);
        int64_t end = anywhere(random);
        int64_t from = std::clamp<int64_t>(std::min(offset, end), 0, count);
        int64_t to = std::clamp<int64_t>(std::max(offset, end), 0, count);
        // The offsets go in unclamped while the expected text is cut with the clamped ones, so
        // text() has to do its own clamping.
        EXPECT_EQ(std::string(offsets.text(std::min(offset, end), std::max(offset, end)).view()),
                  text.substr(size_t(from), size_t(to - from)));
    }
}

TEST(textOffsets, PlacesPastALineOrTheTextStandAtItsEndAndARangeEndTakesTheLineBreak)
{
    sourceTestDoc doc("ab\n\ncd");
    CSourceTextOffsets offsets(doc);
    struct placeCase {
        CSourcePosition place;
        int64_t caret;
        int64_t rangeEnd;
    };
    // Lines start at offsets 0, 3 and 4, and the text ends at 6. A caret at (5,0) stops at 2, but
    // as the end of a range it takes the break and gives 3. The last line has no break to take, so
    // (9,2) is 6 for both.
    const placeCase cases[] = {
        {{1, 0}, 1, 1}, {{2, 0}, 2, 2}, {{5, 0}, 2, 3}, {{0, 1}, 3, 3},  {{1, 1}, 3, 4},
        {{9, 2}, 6, 6}, {{0, 7}, 6, 6}, {{-3, 0}, 0, 0}, {{-1, -1}, 0, 0},
    };
    for (const placeCase& c : cases) {
        EXPECT_EQ(offsets.offsetOf(c.place), c.caret) << c.place.column << "," << c.place.line;
        EXPECT_EQ(offsets.rangeEndOffset(c.place), c.rangeEnd) << c.place.column << "," << c.place.line;
    }
    EXPECT_EQ(offsets.lineEnd(0), 2);
    EXPECT_EQ(offsets.lineEnd(1), 3);
    // A line number past the end gives the start of the last line.
    EXPECT_EQ(offsets.lineStart(9), 4);
    EXPECT_EQ(std::string(offsets.text(1, 5).view()), "b\n\nc");
}

TEST(textOffsets, ADocumentWithoutLinesHasNoCharacters)
{
    // A document on which clear() has not been called, unlike sourceTestDoc, which begins with one
    // empty line.
    class noLines : public CSourceDoc {
        int onLongLine() override { return 0; }
    } doc;
    CSourceTextOffsets offsets(doc);
    EXPECT_EQ(offsets.characterCount(), 0);
    EXPECT_EQ(offsets.positionOf(4), (CSourcePosition{0, 0}));
    EXPECT_EQ(offsets.offsetOf({3, 2}), 0);
    EXPECT_TRUE(offsets.text(0, 5).isEmpty());
}

// Random edits of every kind the views make, their undo and redo, emptying
// and loading: each change is told in a bracket that names every line it
// touches, and offsets kept through all of them read the text as it is.
TEST(textOffsets, EveryChangeOfTheTextIsToldWithItsLinesAndKeptOffsetsFollowIt)
{
    // The fixed seed makes each run go through the same edits.
    std::mt19937 random(20240611);
    // The tabs and the bytes above 127 show whether each byte counts as one character.
    watchedDoc doc("int a;\n\tb = a + 1;\n\n// \xe9t\xe9\n");
    CSourceTabColumns columns(doc, 4);
    const std::string path = testing::TempDir() + "textOffsetsLoad.txt";
    auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    // Reaches up to two lines below the last and three columns past a line's end.
    auto somewhere = [&] {
        int32_t line = pick(doc.getLineCount() + 2);
        return CSourcePosition{pick(doc.getLineLength(line) + 4), line};
    };
    // Takes at least one piece, so text[0] in the typing case exists.
    auto someText = [&] {
        static const char* const pieces[] = {"x", " ", "\t", "\n", "\r\n", "\x80\x9f", "ab", "\xff"};
        std::string text;
        for (int n = pick(5) + 1; n > 0; --n)
            text += pieces[pick(8)];
        return text;
    };
    // Deleting and replacing get their ends in text order; the block deletion below gets its
    // corners as drawn.
    auto ordered = [&](CSourcePosition a, CSourcePosition b) { return isBefore(b, a) ? std::pair{b, a} : std::pair{a, b}; };
    for (int step = 0; step < 1500; ++step) {
        CSourcePosition at = somewhere();
        std::string text = someText();
        gstrSlice slice(text.data(), static_cast<int32_t>(text.size()));
        // The results of execute are not looked at: a refused command has to meet the same
        // promises about brackets and offsets as one that was performed.
        switch (pick(11)) {
        case 0: doc.execute(std::make_unique<CSourceUndoChar>(at.column, at.line, text[0], pick(2))); break;
        case 1: doc.execute(std::make_unique<CSourceUndoInsert>(at.column, at.line, slice)); break;
        case 2: {
            auto [from, to] = ordered(at, somewhere());
            doc.execute(std::make_unique<CSourceUndoDelete>(from.column, from.line, to.column, to.line));
            break;
        }
        case 3: {
            auto [from, to] = ordered(at, somewhere());
            auto record = std::make_unique<CSourceUndoInsert>(from.column, from.line, slice);
            record->setReplaceRange(to);
            doc.execute(std::move(record));
            break;
        }
        case 4: doc.execute(std::make_unique<CSourceUndoColumnInsert>(&columns, at.column, at.line, slice)); break;
        case 5: {
            CSourcePosition to = somewhere();
            doc.execute(std::make_unique<CSourceUndoColumnDelete>(&columns, at.column, at.line, to.column, to.line));
            break;
        }
        // The replacement is a line break, so a single command can add lines in many places.
        case 6: doc.execute(std::make_unique<CSourceUndoReplaceAll>(0, 0, -1, -1, gstrSlice("a"), gstrSlice("\n"))); break;
        case 7:
        case 8: doc.undo(); break;
        case 9: doc.redo(); break;
        default:
            if (pick(8) == 0) {
                doc.clear();
            } else if (pick(4) == 0) {
                // The temporary stream closes at the end of this statement, so the file is
                // complete before it is loaded.
                std::ofstream(path, std::ios::binary) << text << "\r\n" << someText();
                doc.readFile(gstrSlice(path.c_str()));
            }
            break;
        }
        // Catches a change made after the last bracket, which linesChanging would not notice until
        // the next edit.
        ASSERT_TRUE(doc.allTold()) << "step " << step;
        // The assertion inside the helper ends the helper alone; this wrapper also stops the test
        // at the step that failed.
        ASSERT_NO_FATAL_FAILURE(expectOffsetsOf(doc.offsets, doc.text(), random)) << "step " << step;
    }
}

} // namespace
