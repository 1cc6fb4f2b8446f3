#include "platform/readingOrder.h"

#include "platform/CDialog.h"
#include "platform/dialogScroller.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QPushButton>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Controls that touch, or that a grown text pushed a pixel into each other,
// still stand apart.
constexpr int slack = 1;

int endX(const QRect& r) { return r.left() + r.width(); }
int endY(const QRect& r) { return r.top() + r.height(); }

bool takesTab(const QWidget& w) { return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy(); }

enum class unitKind {
    control,
    // A dialog placed on the dialog: its controls are read together.
    pane,
    // A group box with the controls drawn on it.
    box,
    // A widget of several controls, read in its own order.
    composite,
    // A list with its buttons.
    group,
    // The buttons with OK or Cancel, which a dialog makes wherever it likes.
    commands,
};

struct unit {
    unitKind kind = unitKind::control;
    QRect rect;
    QWidget* control = nullptr;
    std::vector<unit> parts;
    // Where the dialog made the control among its others.
    int rank = 0;
};

// The places of the controls of a unit in the order the dialog made them;
// a pane or a widget of its own was made apart, and the buttons that end
// the dialog anywhere: they tell nothing.
void ranksOf(const unit& u, std::vector<int>& ranks)
{
    if (u.kind == unitKind::control)
        ranks.push_back(u.rank);
    else if (u.kind == unitKind::box || u.kind == unitKind::group) {
        for (const unit& part : u.parts)
            ranksOf(part, ranks);
    }
}

QRect unitedPlaces(const std::vector<unit>& units)
{
    QRect all;
    for (const unit& u : units)
        all |= u.rect;
    return all;
}

bool isButton(const unit& u) { return u.kind == unitKind::control && qobject_cast<QPushButton*>(u.control); }

// A button, or the buttons with OK and Cancel, which a dialog stands beside
// its fields where it likes: they close no band.
bool standsAnywhere(const unit& u) { return isButton(u) || u.kind == unitKind::commands; }

bool endsDialog(const unit& u)
{
    int id = CDialog::controlId(u.control);
    return isButton(u) && (id == IDOK || id == IDCANCEL);
}

// Two buttons of a column (one left edge and width, one under the other) or
// of a row (one top and height, side by side), at most gap apart.
bool neighbours(const QRect& a, const QRect& b, int gap)
{
    auto near = [gap](int space) { return space >= -slack && space <= gap; };
    bool column = std::abs(a.left() - b.left()) <= 2 && std::abs(a.width() - b.width()) <= 2 &&
                  (near(b.top() - endY(a)) || near(a.top() - endY(b)));
    bool row = std::abs(a.top() - b.top()) <= 2 && std::abs(a.height() - b.height()) <= 2 &&
               (near(b.left() - endX(a)) || near(a.left() - endX(b)));
    return column || row;
}

// The controls of one level (a dialog, a pane, a box, a group) in reading
// order.
class levelReader {
public:
    levelReader(const std::vector<unit>& units, int line) : units_(units), line_(line) {}

    std::vector<int> order()
    {
        std::vector<int> all(units_.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        return keepRowsAndColumns(read(all));
    }

private:
    // Cuts the units where no unit spans the gap: into columns along x,
    // into bands along y.
    std::vector<std::vector<int>> cut(const std::vector<int>& which, bool columns) const
    {
        auto start = [&](int i) { return columns ? units_[i].rect.left() : units_[i].rect.top(); };
        auto end = [&](int i) { return columns ? endX(units_[i].rect) : endY(units_[i].rect); };
        std::vector<int> sorted = which;
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return start(a) < start(b); });
        std::vector<std::vector<int>> parts;
        int reach = 0;
        for (int i : sorted) {
            if (parts.empty() || start(i) + slack >= reach) {
                parts.emplace_back();
                reach = end(i);
            }
            reach = std::max(reach, end(i));
            parts.back().push_back(i);
        }
        return parts;
    }

    std::vector<int> readEach(const std::vector<std::vector<int>>& parts)
    {
        std::vector<int> read;
        for (const std::vector<int>& part : parts) {
            std::vector<int> inside = this->read(part);
            read.insert(read.end(), inside.begin(), inside.end());
        }
        return read;
    }

    // Bands joined while they still stand in columns: the fields beside a
    // column of buttons are read before the buttons, whatever rows the two
    // happen to share.
    std::vector<std::vector<int>> joinedBands(const std::vector<std::vector<int>>& bands) const
    {
        std::vector<std::vector<int>> blocks;
        for (const std::vector<int>& band : bands) {
            if (!blocks.empty()) {
                std::vector<int> joined = blocks.back();
                joined.insert(joined.end(), band.begin(), band.end());
                if (cut(joined, true).size() > 1) {
                    blocks.back() = std::move(joined);
                    continue;
                }
            }
            blocks.push_back(band);
        }
        return blocks;
    }

    // How many pairs of controls the order reads against the order the
    // dialog made them in.
    int turns(const std::vector<int>& order) const
    {
        std::vector<int> ranks;
        for (int i : order)
            ranksOf(units_[i], ranks);
        int count = 0;
        for (size_t a = 0; a < ranks.size(); ++a) {
            for (size_t b = a + 1; b < ranks.size(); ++b)
                count += ranks[a] > ranks[b] ? 1 : 0;
        }
        return count;
    }

    // The units of each band a gap closes (bandCloses), top down; which
    // whole where no gap closes one.
    std::vector<std::vector<int>> sections(const std::vector<int>& which) const
    {
        std::vector<int> fields;
        for (int i : which) {
            if (!standsAnywhere(units_[i]))
                fields.push_back(i);
        }
        std::vector<std::vector<int>> bands = cut(fields, false);
        std::vector<int> starts;
        for (size_t gap = 0; gap + 1 < bands.size(); ++gap) {
            if (bandCloses(bands, gap))
                starts.push_back(units_[edge(bands[gap + 1], false)].rect.top());
        }
        std::vector<std::vector<int>> parts(starts.size() + 1);
        for (int i : which) {
            int top = units_[i].rect.top();
            parts[std::count_if(starts.begin(), starts.end(), [top](int start) { return top >= start; })].push_back(i);
        }
        std::erase_if(parts, [](const std::vector<int>& part) { return part.empty(); });
        return parts;
    }

    struct column {
        std::vector<int> above;
        std::vector<int> below;
    };

    // The columns of the bands around the gap that still stand in columns,
    // each parted into what stands above the gap and what below it; none
    // where the two bands at the gap stand in no columns.
    std::vector<column> columnsAcross(const std::vector<std::vector<int>>& bands, size_t gap) const
    {
        auto joined = [&](size_t first, size_t last) {
            std::vector<int> all;
            for (size_t b = first; b <= last; ++b)
                all.insert(all.end(), bands[b].begin(), bands[b].end());
            return all;
        };
        auto columnsOf = [&](size_t first, size_t last) { return cut(joined(first, last), true); };
        if (columnsOf(gap, gap + 1).size() < 2)
            return {};
        size_t first = gap;
        size_t last = gap + 1;
        while (first > 0 && columnsOf(first - 1, last).size() > 1)
            --first;
        while (last + 1 < bands.size() && columnsOf(first, last + 1).size() > 1)
            ++last;
        std::vector<int> upper = joined(first, gap);
        std::vector<column> columns;
        for (const std::vector<int>& parts : columnsOf(first, last)) {
            column c;
            for (int i : parts)
                (std::find(upper.begin(), upper.end(), i) != upper.end() ? c.above : c.below).push_back(i);
            columns.push_back(std::move(c));
        }
        return columns;
    }

    // The unit of parts that reaches lowest (bottom), or highest.
    int edge(const std::vector<int>& parts, bool bottom) const
    {
        int far = parts.front();
        for (int i : parts) {
            const QRect& r = units_[i].rect;
            if (bottom ? endY(r) > endY(units_[far].rect) : r.top() < units_[far].rect.top())
                far = i;
        }
        return far;
    }

    // Whether the stack stands beside the tall unit, more than one of it,
    // and ends (bottom) or begins with it.
    bool stackBeside(const std::vector<int>& stack, int tall, bool bottom) const
    {
        const QRect& t = units_[tall].rect;
        const QRect& end = units_[edge(stack, bottom)].rect;
        int shift = bottom ? endY(end) - endY(t) : end.top() - t.top();
        int beside = 0;
        for (int i : stack) {
            int middle = units_[i].rect.center().y();
            beside += middle >= t.top() && middle < endY(t) ? 1 : 0;
        }
        return std::abs(shift) <= line_ && beside > 1;
    }

    // Whether the gap under bands[gap] closes a band: a unit stands beside a
    // stack of others (a list with fields beside it) that ends with it,
    // while the unit's column goes on below the gap; or the stack begins
    // with it right below the gap. Where the columns go on as rows of one
    // another (a grid, a form of two columns, one longer), it closes none.
    bool bandCloses(const std::vector<std::vector<int>>& bands, size_t gap) const
    {
        std::vector<column> columns = columnsAcross(bands, gap);
        for (const column& goesOn : columns) {
            if (goesOn.above.empty() || goesOn.below.empty())
                continue;
            for (const column& c : columns) {
                if (c.below.empty() && stackBeside(c.above, edge(goesOn.above, true), true))
                    return true;
                if (c.above.empty() && stackBeside(c.below, edge(goesOn.below, false), false))
                    return true;
            }
        }
        return false;
    }

    std::vector<int> read(const std::vector<int>& which)
    {
        if (which.size() <= 1)
            return which;
        auto known = read_.find(which);
        if (known != read_.end())
            return known->second;
        // A band a gap closes is read whole before what stands below it.
        if (std::vector<std::vector<int>> closed = sections(which); closed.size() > 1) {
            read_[which] = readEach(closed);
            return read_[which];
        }
        // Each way of cutting the units, by preference: bands joined into
        // columns, columns, bands.
        std::vector<std::vector<int>> ways;
        std::vector<std::vector<int>> bands = cut(which, false);
        if (bands.size() > 1) {
            std::vector<std::vector<int>> blocks = joinedBands(bands);
            if (blocks.size() > 1 && blocks.size() < bands.size())
                ways.push_back(readEach(blocks));
        }
        std::vector<std::vector<int>> columns = cut(which, true);
        if (columns.size() > 1)
            ways.push_back(readEach(columns));
        if (bands.size() > 1)
            ways.push_back(readEach(bands));
        std::vector<int> best = ways.empty() ? rows(which) : ways.front();
        int bestTurns = turns(best);
        for (const std::vector<int>& way : ways) {
            if (int t = turns(way); t < bestTurns) {
                best = way;
                bestTurns = t;
            }
        }
        read_[which] = best;
        return best;
    }

    // Units that no gap parts, which overlap: line by line, each line left
    // to right.
    std::vector<int> rows(std::vector<int> which) const
    {
        std::stable_sort(which.begin(), which.end(), [&](int a, int b) {
            return std::pair(units_[a].rect.top(), units_[a].rect.left()) <
                   std::pair(units_[b].rect.top(), units_[b].rect.left());
        });
        std::vector<std::vector<int>> lines;
        for (int i : which) {
            const QRect& r = units_[i].rect;
            bool onLine = !lines.empty() && std::any_of(lines.back().begin(), lines.back().end(), [&](int j) {
                const QRect& o = units_[j].rect;
                return 2 * (std::min(endY(r), endY(o)) - std::max(r.top(), o.top())) > std::min(r.height(), o.height());
            });
            if (!onLine)
                lines.emplace_back();
            lines.back().push_back(i);
        }
        std::vector<int> read;
        for (std::vector<int>& line : lines) {
            std::stable_sort(line.begin(), line.end(),
                             [&](int a, int b) { return units_[a].rect.left() < units_[b].rect.left(); });
            read.insert(read.end(), line.begin(), line.end());
        }
        return read;
    }

    // Moves on no unit while one that reads before it waits, so that two on
    // a row are read left to right and two in a column top down, however
    // the cuts fell.
    std::vector<int> keepRowsAndColumns(const std::vector<int>& order) const
    {
        std::vector<int> read;
        std::vector<bool> taken(units_.size(), false);
        for (size_t step = 0; step < order.size(); ++step) {
            int next = -1;
            int first = -1;
            for (int i : order) {
                if (taken[i])
                    continue;
                if (first < 0)
                    first = i;
                bool waits = std::any_of(order.begin(), order.end(), [&](int j) {
                    return j != i && !taken[j] && readsBefore(units_[j].rect, units_[i].rect);
                });
                if (!waits) {
                    next = i;
                    break;
                }
            }
            // Units that each read before the other keep the order found.
            if (next < 0)
                next = first;
            taken[next] = true;
            read.push_back(next);
        }
        return read;
    }

    const std::vector<unit>& units_;
    // A line of text: how far apart the ends of a band's columns may stand.
    int line_;
    std::map<std::vector<int>, std::vector<int>> read_;
};

class dialogReader {
public:
    explicit dialogReader(QWidget& root) : root_(root), gap_(root.fontMetrics().height())
    {
        QWidget* window = root.window();
        int place = 0;
        QWidget* w = window;
        do {
            chainPlace_[w] = place++;
            w = w->nextInFocusChain();
        } while (w && w != window);
    }

    std::vector<QWidget*> order()
    {
        std::vector<QWidget*> read;
        readLevel(collect(root_), read);
        return read;
    }

private:
    QRect placeOf(const QWidget& w) const { return QRect(w.mapTo(&root_, QPoint()), w.size()); }

    bool shown(const QWidget& w) const
    {
        return w.window() == root_.window() && w.isVisibleTo(&root_) && !dialogScroller::isScrollBar(w);
    }

    // What a reader sees of a pane: its controls, not its edges.
    QRect contentOf(const QWidget& pane) const
    {
        QRect content;
        for (QObject* child : pane.children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && shown(*w))
                content |= placeOf(*w);
        }
        return content.isEmpty() ? placeOf(pane) : content;
    }

    std::vector<QWidget*> stopsUnder(const QWidget& w) const
    {
        std::vector<QWidget*> stops;
        for (QWidget* inner : w.findChildren<QWidget*>()) {
            if (takesTab(*inner) && shown(*inner))
                stops.push_back(inner);
        }
        return stops;
    }

    // The units of a dialog, pane or group box: its controls as it made
    // them, its panes and its widgets of several controls; then each group
    // box takes what is drawn on it.
    std::vector<unit> collect(QWidget& scope)
    {
        std::vector<unit> units;
        std::vector<unit> boxes;
        for (QObject* child : scope.children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || !shown(*w))
                continue;
            if (qobject_cast<QGroupBox*>(w)) {
                boxes.push_back({unitKind::box, placeOf(*w), w, collect(*w), 0});
                continue;
            }
            if (dynamic_cast<CDialog*>(w)) {
                std::vector<unit> parts = collect(*w);
                if (!parts.empty())
                    units.push_back({unitKind::pane, contentOf(*w), w, std::move(parts), 0});
                continue;
            }
            std::vector<QWidget*> inner = stopsUnder(*w);
            if (inner.empty()) {
                if (takesTab(*w))
                    units.push_back({unitKind::control, placeOf(*w), w, {}, nextRank_++});
                continue;
            }
            if (takesTab(*w))
                inner.push_back(w);
            std::sort(inner.begin(), inner.end(),
                      [&](QWidget* a, QWidget* b) { return chainPlace_[a] < chainPlace_[b]; });
            unit composite{unitKind::composite, placeOf(*w), w, {}, 0};
            for (QWidget* stop : inner)
                composite.parts.push_back({unitKind::control, placeOf(*stop), stop, {}, 0});
            units.push_back(std::move(composite));
        }
        placeInBoxes(units, std::move(boxes));
        return units;
    }

    // The smallest box first, so that a box inside another goes in whole.
    static void placeInBoxes(std::vector<unit>& units, std::vector<unit> boxes)
    {
        std::stable_sort(boxes.begin(), boxes.end(), [](const unit& a, const unit& b) {
            return 1LL * a.rect.width() * a.rect.height() < 1LL * b.rect.width() * b.rect.height();
        });
        for (unit& box : boxes) {
            auto inside = std::stable_partition(units.begin(), units.end(),
                                                [&](const unit& u) { return !box.rect.contains(u.rect.center()); });
            std::move(inside, units.end(), std::back_inserter(box.parts));
            units.erase(inside, units.end());
            if (!box.parts.empty())
                units.push_back(std::move(box));
        }
    }

    // Makes a group of the units at which when no other unit would have to
    // be read between two of them.
    static void formGroup(std::vector<unit>& units, std::vector<size_t> which, unitKind kind)
    {
        if (which.size() < 2)
            return;
        auto in = [&](size_t i) { return std::find(which.begin(), which.end(), i) != which.end(); };
        for (size_t x = 0; x < units.size(); ++x) {
            if (in(x))
                continue;
            bool after = std::any_of(which.begin(), which.end(),
                                     [&](size_t a) { return readsBefore(units[a].rect, units[x].rect); });
            bool before = std::any_of(which.begin(), which.end(),
                                      [&](size_t b) { return readsBefore(units[x].rect, units[b].rect); });
            if (after && before)
                return;
        }
        unit group{kind, QRect(), nullptr, {}, 0};
        std::sort(which.begin(), which.end());
        for (size_t i : which)
            group.parts.push_back(std::move(units[i]));
        for (auto i = which.rbegin(); i != which.rend(); ++i)
            units.erase(units.begin() + static_cast<std::ptrdiff_t>(*i));
        group.rect = unitedPlaces(group.parts);
        units.push_back(std::move(group));
    }

    // OK and Cancel with the buttons stacked or lined up with them.
    void groupEndButtons(std::vector<unit>& units) const
    {
        std::vector<size_t> run;
        for (size_t i = 0; i < units.size(); ++i) {
            if (endsDialog(units[i]))
                run.push_back(i);
        }
        if (run.empty())
            return;
        for (size_t grown = 0; grown < run.size(); ++grown) {
            for (size_t i = 0; i < units.size(); ++i) {
                if (isButton(units[i]) && std::find(run.begin(), run.end(), i) == run.end() &&
                    neighbours(units[run[grown]].rect, units[i].rect, gap_))
                    run.push_back(i);
            }
        }
        formGroup(units, run, unitKind::commands);
    }

    // A list with the buttons right beside it or right under it.
    void groupListButtons(std::vector<unit>& units) const
    {
        for (size_t l = 0; l < units.size(); ++l) {
            if (units[l].kind != unitKind::control || !qobject_cast<QAbstractItemView*>(units[l].control))
                continue;
            const QRect list = units[l].rect;
            std::vector<size_t> group{l};
            for (size_t i = 0; i < units.size(); ++i) {
                const QRect& b = units[i].rect;
                if (!isButton(units[i]) || endsDialog(units[i]))
                    continue;
                bool beside = b.left() - endX(list) >= -slack && b.left() - endX(list) <= gap_ &&
                              b.top() >= list.top() - 2 && endY(b) <= endY(list) + 2;
                bool under = b.top() - endY(list) >= -slack && b.top() - endY(list) <= gap_ &&
                             b.left() >= list.left() - 2 && endX(b) <= endX(list) + 2;
                if (beside || under)
                    group.push_back(i);
            }
            size_t before = units.size();
            formGroup(units, group, unitKind::group);
            // The list moved to the end inside its group: look at the unit
            // that took its place.
            if (units.size() != before)
                l = static_cast<size_t>(-1);
        }
    }

    void readLevel(std::vector<unit> units, std::vector<QWidget*>& read, bool findGroups = true) const
    {
        if (findGroups) {
            groupEndButtons(units);
            groupListButtons(units);
        }
        for (int i : levelReader(units, gap_).order()) {
            unit& u = units[i];
            if (u.kind == unitKind::control)
                read.push_back(u.control);
            else if (u.kind == unitKind::composite) {
                for (const unit& stop : u.parts)
                    read.push_back(stop.control);
            } else
                readLevel(std::move(u.parts), read, u.kind != unitKind::group && u.kind != unitKind::commands);
        }
    }

    QWidget& root_;
    // The farthest a button stands from its neighbour or its list.
    int gap_;
    std::map<const QWidget*, int> chainPlace_;
    int nextRank_ = 0;
};

} // namespace

bool readsBefore(const QRect& a, const QRect& b)
{
    int rows = std::min(endY(a), endY(b)) - std::max(a.top(), b.top());
    if (2 * rows > std::min(a.height(), b.height()))
        return endX(a) <= b.left() + slack;
    int columns = std::min(endX(a), endX(b)) - std::max(a.left(), b.left());
    return columns > slack && endY(a) <= b.top() + slack;
}

std::vector<QWidget*> readingOrder(QWidget& root) { return dialogReader(root).order(); }

void orderTabChain(QWidget& root)
{
    std::vector<QWidget*> read = readingOrder(root);
    if (read.empty())
        return;
    // The chain is a ring through the whole window: the first control goes
    // right after root itself, so that the ring starts there and not at
    // whichever control the dialog made first. Qt links only controls that
    // take the focus.
    Qt::FocusPolicy policy = root.focusPolicy();
    root.setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(&root, read.front());
    root.setFocusPolicy(policy);
    for (size_t i = 1; i < read.size(); ++i)
        QWidget::setTabOrder(read[i - 1], read[i]);
}
