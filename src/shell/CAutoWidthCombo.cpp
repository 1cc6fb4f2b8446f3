#include "shell/CAutoWidthCombo.h"

#include "platform/sharedListModel.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHash>
#include <QStyle>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A text's width guessed from its characters' own advances, which laid out
// together (kerned, joined) make it at most a little narrower or wider.
class widthGuess {
public:
    explicit widthGuess(const QFontMetrics& metrics) : metrics_(metrics) { latin_.fill(-1); }

    int operator()(const QString& text)
    {
        int width = 0;
        for (QChar c : text)
            width += advance(c);
        return width;
    }

    // How far the laid-out width may stand from a guess.
    static int slack(int guess) { return 2 + guess / 16; }

private:
    int advance(QChar c)
    {
        if (c.unicode() < latin_.size()) {
            int& known = latin_[c.unicode()];
            if (known < 0)
                known = metrics_.horizontalAdvance(c);
            return known;
        }
        auto found = others_.find(c.unicode());
        if (found == others_.end())
            found = others_.insert(c.unicode(), metrics_.horizontalAdvance(c));
        return *found;
    }

    const QFontMetrics& metrics_;
    std::array<int, 256> latin_{};
    QHash<char16_t, int> others_;
};

} // namespace

// Every entry's width is guessed and only those that may be the widest are
// laid out: a list of every register of a big station costs a look at each
// text, where laying out each took seconds.
int CAutoWidthCombo::fitDropDownWidth()
{
    QFontMetrics metrics(font());
    const CSharedListModel* shared = CSharedListModel::of(*this);
    auto textAt = [&](int row) { return shared ? shared->rowText(row) : itemText(row); };
    widthGuess guess(metrics);
    std::vector<int> guesses(static_cast<size_t>(count()));
    for (int row = 0; row < count(); ++row)
        guesses[static_cast<size_t>(row)] = guess(textAt(row));
    int widestText = 0;
    if (!guesses.empty()) {
        auto widestGuess = std::max_element(guesses.begin(), guesses.end());
        widestText = metrics.horizontalAdvance(textAt(static_cast<int>(widestGuess - guesses.begin())));
    }
    for (int row = 0; row < count(); ++row) {
        int g = guesses[static_cast<size_t>(row)];
        if (g + widthGuess::slack(g) >= widestText)
            widestText = std::max(widestText, metrics.horizontalAdvance(textAt(row)));
    }
    int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int widest = count() == 0 ? 0 : widestText + scrollBar + 5;
    view()->setMinimumWidth(widest);
    return widest;
}

void CAutoWidthCombo::showPopup()
{
    fitDropDownWidth();
    QComboBox::showPopup();
}
