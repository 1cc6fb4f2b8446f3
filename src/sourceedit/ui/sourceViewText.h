#pragma once

#include "platform/textPieces.h"
#include "sourceedit/CSourcePosition.h"
#include "sourceedit/CSourceTextOffsets.h"

#include <QString>
#include <cstdint>
#include <vector>

class CSourceDoc;
class CSourceViewMfc;

// What assistive technology reads of a source view: the document's text as
// characters, the caret's offset and the selected ranges; and, while it
// listens, the events that tell it what changed, each change once: the text
// that went and the text that came, where the caret went, what is selected,
// the view's new name. Its lines are the document's, read as a piece of the
// text needs them.
class sourceViewText final : public linedText {
public:
    sourceViewText(CSourceViewMfc& view, const CSourceDoc& document);

    CSourceTextOffsets& offsets() { return offsets_; }
    int64_t characterCount() override { return offsets_.characterCount(); }
    int32_t lineCount() override { return offsets_.lineCount(); }
    int32_t lineOf(int64_t offset) override { return offsets_.positionOf(offset).line; }
    int64_t lineStart(int32_t line) override { return offsets_.lineStart(line); }
    QString text(int64_t start, int64_t end) override;
    int64_t caretOffset() override;
    // A stream selection is one range; a block one range on each line where
    // it covers characters, the columns its copy takes. None without a
    // selection. Kept until the selection or the text changes, so that a
    // reader that walks a block's ranges reads its lines once.
    const std::vector<textRange>& selections();

    // Around each change of the document's text, the lines numbered as they
    // are before it.
    void linesChanging(int32_t first, int32_t last);
    void linesChanged();
    // The text may read otherwise in every line (the tab width changed, the
    // document was refreshed).
    void textRefreshed();
    // After anything that may have moved the caret or changed the selection.
    void caretMayHaveMoved();
    void nameChanged();

private:
    // What the view's caret and selection were when told last.
    struct viewPlaces {
        CSourcePosition caret;
        CSourcePosition selStart;
        CSourcePosition selEnd;
        int blockSelection = 0;

        friend bool operator==(const viewPlaces&, const viewPlaces&) = default;
    };
    viewPlaces placesNow() const;
    std::vector<textRange> selectedRanges();

    CSourceViewMfc& view_;
    const CSourceDoc& document_;
    CSourceTextOffsets offsets_;
    // The change under way: its first line, and while assistive technology
    // listens, its last, the line count and the lines' text before it.
    int32_t changeFirst_ = 0;
    bool changeTold_ = false;
    int32_t changeLast_ = 0;
    int32_t linesBefore_ = 0;
    QString textBefore_;
    // The selected ranges, and the places and text they were read from.
    std::vector<textRange> selections_;
    viewPlaces selectionPlaces_;
    bool selectionsRead_ = false;
    // What assistive technology was told last.
    viewPlaces toldPlaces_;
    bool textChanged_ = true;
    int64_t toldCursor_ = 0;
    std::vector<textRange> toldSelections_;
};
