#include "platform/currentRowKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

#include <memory>

namespace {

bool movesThroughRows(const QKeyEvent& key)
{
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

// A list whose moves select: not the open list of a combo box or of a
// completer, which picks its row on Enter, nor a header.
bool selectsAsItMoves(const QAbstractItemView& view)
{
    QAbstractItemView::SelectionMode mode = view.selectionMode();
    bool selects = mode == QAbstractItemView::SingleSelection || mode == QAbstractItemView::ExtendedSelection ||
                   mode == QAbstractItemView::ContiguousSelection;
    return selects && view.selectionModel() && !qobject_cast<const QHeaderView*>(&view) &&
           view.window()->windowType() != Qt::Popup;
}

class currentRowFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event == passing_ || event->type() != QEvent::KeyPress)
            return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!view || !movesThroughRows(*key) || !selectsAsItMoves(*view))
            return false;
        // The list takes the key first, and its parents if it leaves it;
        // what it did decides.
        QPersistentModelIndex before = view->currentIndex();
        QPointer<QAbstractItemView> still = view;
        std::unique_ptr<QEvent> copy(event->clone());
        QEvent* outer = passing_;
        passing_ = copy.get();
        QApplication::sendEvent(view, copy.get());
        passing_ = outer;
        // Delivered whole: the key goes to no parent again.
        event->accept();
        if (still && before.isValid() && view->currentIndex() == before && selectable(before) &&
            !view->selectionModel()->isSelected(before))
            view->selectionModel()->select(before, QItemSelectionModel::ClearAndSelect | rowsOf(*view));
        return true;
    }

private:
    static bool selectable(const QModelIndex& index)
    {
        Qt::ItemFlags flags = index.flags();
        return flags.testFlag(Qt::ItemIsSelectable) && flags.testFlag(Qt::ItemIsEnabled);
    }

    static QItemSelectionModel::SelectionFlags rowsOf(const QAbstractItemView& view)
    {
        return view.selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                         : QItemSelectionModel::NoUpdate;
    }

    // The key on its way through the list.
    QEvent* passing_ = nullptr;
};

// Made a child of the application, it goes with it.
QPointer<currentRowFilter> filter;

} // namespace

void selectTheCurrentRowByKeys()
{
    if (filter || !qApp)
        return;
    filter = new currentRowFilter(qApp);
    qApp->installEventFilter(filter);
}
