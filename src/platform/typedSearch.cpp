/*
 * Turns key presses into a row by growing a typed prefix and passing it to the caller's row
 * finder. The search lives in a child object of the list, which a later call finds again and which
 * dies with the list. Whether the pause ends the old prefix is settled before searching.
 */
#include "platform/typedSearch.h"

#include <QApplication>
#include <QObject>

#include <algorithm>
#include <utility>

namespace {

// A list's search, kept by an object the list owns.
class heldSearch final : public QObject {
public:
    using QObject::QObject;
    typedSearch search;
};

} // namespace

typedSearch& typedSearch::of(QObject& list)
{
    for (QObject* child : list.children()) {
        if (auto* held = dynamic_cast<heldSearch*>(child))
            return held->search;
    }
    return (new heldSearch(&list))->search;
}

int typedSearch::type(const QString& text, quint64 pressedAt, int current, int count, const rowFinder& rowFrom)
{
    quint64 lastPressedAt = std::exchange(lastPressedAt_, pressedAt);
    if (count <= 0)
        return -1;
    int after = current >= 0 && current + 1 < count ? current + 1 : 0;
    qint64 paused = pressedAt != 0 && lastPressedAt != 0 && pressedAt >= lastPressedAt
                        ? static_cast<qint64>(pressedAt - lastPressedAt)
                        : (searchEnded_.isValid() ? searchEnded_.elapsed() : -1);
    if (text.isEmpty() || paused < 0 || paused > QApplication::keyboardInputInterval()) {
        typed_ = text;
        from_ = after;
    } else {
        typed_ += text;
    }
    // The list may have shrunk since from_ was set, hence the cap.
    int found = rowFrom(typed_, std::min(from_, count - 1));
    bool sameKey = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
    // When "aa" finds nothing, "a" is sought after the current row.
    if (found < 0 && sameKey)
        found = rowFrom(QString(typed_.back()), after);
    searchEnded_.start();
    return found;
}
