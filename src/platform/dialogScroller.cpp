/*
 * Keeps a dialog window inside its screen and scrolls its child widgets when they need more room.
 * The event filter passes a new size to sizeFor, which keeps it in content_ if it does not fit,
 * shrinks the dialog and has placeBars set up the bars. Wheel and focus changes act on the bars,
 * whose valueChanged signal leads to scrollTo, which moves the controls. A valid content_ marks
 * scrolling, so it is set or cleared before placeBars runs.
 */
#include "platform/dialogScroller.h"

#include "platform/screenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

namespace {

// Marks the bars, so that the dialog's layout passes them by.
const char* const barProperty = "korvelDialogScrollBar";

} // namespace

dialogScroller::dialogScroller(QDialog& dialog) : QObject(&dialog), dialog_(dialog)
{
    dialog.installEventFilter(this);
}

const dialogScroller* dialogScroller::of(const QWidget& dialog)
{
    for (QObject* child : dialog.children()) {
        // The class has no Q_OBJECT macro, so qobject_cast could not single it out.
        if (auto* scroller = dynamic_cast<const dialogScroller*>(child))
            return scroller;
    }
    return nullptr;
}

QSize dialogScroller::contentSize(const QWidget& dialog)
{
    const dialogScroller* scroller = of(dialog);
    return scroller && scroller->scrolls() ? scroller->content_ : dialog.size();
}

QPoint dialogScroller::scrolledBy(const QWidget& dialog)
{
    const dialogScroller* scroller = of(dialog);
    return scroller ? scroller->offset_ : QPoint();
}

bool dialogScroller::isScrollBar(const QWidget& widget) { return widget.property(barProperty).toBool(); }

bool dialogScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &dialog_ || !dialog_.isWindow())
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        // Skips the scroller's own resizes: resizing_ covers an event sent during resize(), the
        // shown_ test one that Qt holds back until a hidden dialog is shown. Taken as a new wish,
        // shown_ would fit and end the scrolling.
        if (resizing_ || (scrolls() && dialog_.size() == shown_))
            return false;
        // The user who drags the frame of a scrolling dialog changes what
        // it shows of its controls, not what they need.
        if (scrolls() && event->spontaneous()) {
            shown_ = dialog_.size();
            placeBars(shown_);
            return false;
        }
        sizeFor(dialog_.size());
        return false;
    case QEvent::Wheel:
        if (!scrolls())
            return false;
        QApplication::sendEvent(vertical_ && vertical_->isVisible() ? vertical_ : horizontal_, event);
        return true;
    case QEvent::ChildAdded:
        // A pane placed in a dialog goes where the dialog's unscrolled
        // controls would be.
        if (scrolls() && !resizing_ && static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
            vertical_->setValue(0);
            horizontal_->setValue(0);
        }
        return false;
    default:
        return false;
    }
}

void dialogScroller::sizeFor(QSize wanted)
{
    QSize room = clientRoom(dialog_);
    bool fits = wanted.width() <= room.width() && wanted.height() <= room.height();
    if (dialog_.isSizeGripEnabled()) {
        if (!fits) {
            // Keeps the resize event this sends from coming back here through the filter.
            resizing_ = true;
            dialog_.resize(wanted.boundedTo(room));
            resizing_ = false;
        }
        return;
    }
    if (fits) {
        if (!scrolls())
            return;
        // With content_ cleared, placeBars gives both bars an empty range; their values drop to 0,
        // and scrollTo puts the controls back in their unscrolled places.
        content_ = QSize();
        placeBars(wanted);
        QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
        return;
    }
    // Tested before content_ is set, so the connection is made once as scrolling starts, not again
    // when a scrolling dialog asks for another size.
    if (!scrolls())
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFocused(now); });
    content_ = wanted;
    int extent = dialog_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &dialog_);
    bool down = wanted.height() > room.height();
    // A bar takes room from the other direction and can make a second bar needed. With room
    // 800x600, bars 16 wide and a wanted 700x700, down is true, 716 fits in 800, and the dialog
    // becomes 716x600.
    bool across = wanted.width() + (down ? extent : 0) > room.width();
    down = down || wanted.height() + (across ? extent : 0) > room.height();
    resizing_ = true;
    dialog_.resize((wanted + QSize(down ? extent : 0, across ? extent : 0)).boundedTo(room));
    resizing_ = false;
    shown_ = dialog_.size();
    placeBars(shown_);
}

// Bars along the edges where the controls reach past the dialog; none once
// they fit.
void dialogScroller::placeBars(QSize shown)
{
    if (!vertical_) {
        // Adding a child sends ChildAdded at once, before both bar pointers are set; the flag
        // keeps the filter from using them.
        resizing_ = true;
        horizontal_ = new QScrollBar(Qt::Horizontal, &dialog_);
        vertical_ = new QScrollBar(Qt::Vertical, &dialog_);
        resizing_ = false;
        for (QScrollBar* bar : {horizontal_, vertical_}) {
            bar->setProperty(barProperty, true);
            bar->hide();
            QObject::connect(bar, &QScrollBar::valueChanged, this,
                             [this] { scrollTo(QPoint(horizontal_->value(), vertical_->value())); });
        }
    }
    int extent = dialog_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &dialog_);
    QSize content = scrolls() ? content_ : shown;
    bool down = content.height() > shown.height();
    bool across = content.width() > shown.width();
    QSize view = shown - QSize(down ? extent : 0, across ? extent : 0);
    down = content.height() > view.height();
    across = content.width() > view.width();
    // For 700x700 in a dialog of 716x600 with bars 16 wide, the view is 700x600 and this range 0
    // to 100. A range that shrinks below the current value lowers it, which scrolls the controls
    // too.
    vertical_->setRange(0, std::max(0, content.height() - view.height()));
    vertical_->setPageStep(view.height());
    vertical_->setSingleStep(dialog_.fontMetrics().height());
    vertical_->setGeometry(view.width(), 0, extent, view.height());
    vertical_->setVisible(down);
    horizontal_->setRange(0, std::max(0, content.width() - view.width()));
    horizontal_->setPageStep(view.width());
    horizontal_->setSingleStep(dialog_.fontMetrics().averageCharWidth() * 4);
    horizontal_->setGeometry(0, view.height(), view.width(), extent);
    horizontal_->setVisible(across);
    for (QScrollBar* bar : {horizontal_, vertical_})
        bar->raise();
}

void dialogScroller::scrollTo(QPoint offset)
{
    QPoint by = offset_ - offset;
    if (by.isNull())
        return;
    offset_ = offset;
    // Only direct children move; what lies inside them goes along. Going from offset 0 to 30 makes
    // by -30, so a control at y 100 lands at 70.
    for (QObject* child : dialog_.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && !isScrollBar(*w))
            w->move(w->pos() + by);
    }
}

// A control that takes the focus out of sight scrolls into it.
void dialogScroller::showFocused(QWidget* focused)
{
    if (!scrolls() || !focused || focused->window() != &dialog_ || isScrollBar(*focused))
        return;
    QRect place(focused->mapTo(&dialog_, QPoint()), focused->size());
    QRect view(0, 0, vertical_->isVisible() ? vertical_->x() : dialog_.width(),
               horizontal_->isVisible() ? horizontal_->y() : dialog_.height());
    // Places are in dialog coordinates as scrolled now, so the overshoot is added to the bar's
    // value: a bottom at 650 in a view ending at 599 scrolls 51 further, as far as the range
    // allows.
    if (place.bottom() > view.bottom())
        vertical_->setValue(vertical_->value() + place.bottom() - view.bottom());
    if (place.top() < view.top())
        vertical_->setValue(vertical_->value() + place.top() - view.top());
    if (place.right() > view.right())
        horizontal_->setValue(horizontal_->value() + place.right() - view.right());
    if (place.left() < view.left())
        horizontal_->setValue(horizontal_->value() + place.left() - view.left());
}
