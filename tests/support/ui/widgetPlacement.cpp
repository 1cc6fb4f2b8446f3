/*
 * Checks how child widgets are laid out and describes as text those that leave their parent's
 * rectangle or overlap a sibling. placementFaults starts collectPlacement at the pane, which goes
 * down into child dialogs, though not into other containers, with one fault list passed along. An
 * empty list means no fault was found.
 */
#include "support/ui/widgetPlacement.h"

#include "platform/CDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <string_view>

std::string nameOf(const QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        text = c->currentText();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    return (w->objectName() + " " + w->metaObject()->className() + " \"" + text + "\"").toStdString();
}

std::string rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

bool drawsNothing(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text().isEmpty() && l->pixmap().isNull();
    // The class name must match exactly, so a subclass that declares Q_OBJECT does not count as a
    // plain widget.
    return std::string_view(w->metaObject()->className()) == "QWidget" && w->children().isEmpty();
}

// The widgets must share one parent, because geometry() is relative to it.
void collectOverlaps(const std::vector<QWidget*>& shown, const std::string& where, std::vector<std::string>& faults)
{
    // Group boxes are left out on both sides of a pair, since they normally surround other
    // controls.
    auto coversNothing = [](const QWidget* w) { return qobject_cast<const QGroupBox*>(w) || drawsNothing(w); };
    for (size_t i = 0; i < shown.size(); ++i) {
        QWidget* w = shown[i];
        if (coversNothing(w))
            continue;
        // Starting at i + 1 reports each pair once.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* other = shown[j];
            // Rectangles that merely touch do not intersect: one at x 0 with width 10 is clear of
            // one at x 10.
            if (coversNothing(other) || !w->geometry().intersects(other->geometry()))
                continue;
            faults.push_back(where + ": " + nameOf(w) + " " + rectText(w->geometry()) + " overlaps " + nameOf(other) +
                             " " + rectText(other->geometry()));
        }
    }
}

namespace {

void collectPlacement(const QWidget& pane, const std::string& where, std::vector<std::string>& faults)
{
    std::vector<QWidget*> shown;
    for (QObject* o : pane.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isVisibleTo tells whether the child would show if the pane did, so the pane need not be
        // on screen. Child windows are skipped, as their geometry is not relative to the pane.
        if (w && !w->isWindow() && w->isVisibleTo(&pane))
            shown.push_back(w);
    }
    for (QWidget* w : shown) {
        if (!drawsNothing(w) && !pane.rect().contains(w->geometry()))
            faults.push_back(where + ": " + nameOf(w) + " " + rectText(w->geometry()) + " outside " +
                             rectText(pane.rect()));
        // A nested dialog is checked against its own rectangle, and the path in where grows by its
        // class name.
        if (dynamic_cast<CDialog*>(w))
            collectPlacement(*w, where + " > " + w->metaObject()->className(), faults);
    }
    collectOverlaps(shown, where, faults);
}

} // namespace

std::vector<std::string> placementFaults(const QWidget& pane)
{
    std::vector<std::string> faults;
    collectPlacement(pane, pane.metaObject()->className(), faults);
    return faults;
}
