/*
 * A press steps once and starts a timer whose ticks step again, with a delta that grows with the
 * time held; release or disabling ends it. The handlers share direction_, which signs the delta,
 * picks the arrow painted sunken and is zero when none is held. An event filter on the buddy moves
 * the control along with it.
 */
#include "platform/CUpDownCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace {

constexpr int firstRepeatMs = 400;
constexpr int repeatMs = 60;

} // namespace

CUpDownCtrl::CUpDownCtrl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 10, 10);
}

void CUpDownCtrl::setBuddy(QWidget* buddy)
{
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (!buddy)
        return;
    QRect r = buddy->geometry();
    // The buddy keeps at least one pixel where it has two or more: 100 wide gives 16 and 84, 10
    // wide gives 9 and 1.
    int width = std::min(arrowsWidth, std::max(r.width() - 1, 1));
    resize(width, r.height());
    buddy->resize(r.width() - width, r.height());
    // Placed by hand, as the filter that would see the buddy's resize is not installed yet.
    followBuddy();
    buddy->installEventFilter(this);
}

bool CUpDownCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followBuddy();
    return QWidget::eventFilter(watched, event);
}

// Glued to the buddy's right edge, as high as the buddy.
void CUpDownCtrl::followBuddy()
{
    if (!buddy_)
        return;
    QRect r = buddy_->geometry();
    // QRect's right() is the last column inside, so a buddy at 10, 84 wide, ends at 93 and the
    // arrows start at 94.
    setGeometry(r.right() + 1, r.top(), width(), r.height());
}

int CUpDownCtrl::OnDeltaPos(int) { return 0; }

// While an arrow is held the steps grow: 1, after two seconds 5, after five
// seconds 20.
int CUpDownCtrl::heldDelta() const
{
    qint64 ms = held_.isValid() ? held_.elapsed() : 0;
    // Held up for 2500 ms, the delta is -5.
    int size = ms >= 5000 ? 20 : ms >= 2000 ? 5 : 1;
    return direction_ * size;
}

void CUpDownCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    direction_ = event->position().y() < height() / 2.0 ? -1 : 1;
    held_.start();
    repeat_.start(firstRepeatMs, this);
    update();
    // Comes last, so that an override that disables the control finds the timer running and stops
    // it through changeEvent.
    OnDeltaPos(direction_);
}

void CUpDownCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        stopRepeating();
    QWidget::mouseReleaseEvent(event);
}

void CUpDownCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != repeat_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (direction_ == 0 || !isEnabled()) {
        stopRepeating();
        return;
    }
    // Replaces the longer first delay, again before the step, so that a stop made within it lasts.
    repeat_.start(repeatMs, this);
    OnDeltaPos(heldDelta());
}

void CUpDownCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        stopRepeating();
    QWidget::changeEvent(event);
}

void CUpDownCtrl::stopRepeating()
{
    repeat_.stop();
    direction_ = 0;
    update();
}

void CUpDownCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    int half = height() / 2;
    // The lower half takes the odd pixel: a height of 21 splits into 10 and 11.
    QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    const QStyle::PrimitiveElement arrows[2] = {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        bool pressed = direction_ == (i == 0 ? -1 : 1);
        button.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &p, this);
        option.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(arrows[i], &option, &p, this);
    }
}
