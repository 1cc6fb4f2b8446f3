#include "platform/typeAheadKeys.h"

#include "platform/modelTextRuns.h"
#include "platform/typedRows.h"
#include "platform/typedSearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

// What Qt asks of a list to know what a key selects.
struct viewAccess : QAbstractItemView {
    using QAbstractItemView::selectionCommand;
};

// The first enabled row from found on, wrapping, that find finds; -1 for
// none.
template <class Find>
int enabledFrom(QAbstractItemModel& model, const QModelIndex& root, int column, int found, const Find& find)
{
    int first = found;
    while (found >= 0 && !model.flags(model.index(found, column, root)).testFlag(Qt::ItemIsEnabled)) {
        int count = model.rowCount(root);
        found = find(found + 1 < count ? found + 1 : 0);
        if (found == first)
            return -1;
    }
    return found;
}

int viewRowStartingWith(QAbstractItemView& view, const QString& typed, int from, int column)
{
    if (const auto* rows = dynamic_cast<const typedRows*>(&view))
        return rows->rowStartingWith(typed, from, column);
    return modelRowStartingWith(*view.model(), view.rootIndex(), column, typed, from);
}

bool printableText(const QKeyEvent& key)
{
    bool modified = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return !modified && !key.text().isEmpty() && key.text().front().isPrint();
}

// The keys Qt's list searches by: text, where no edit starts with it;
// Space whatever keys are held with it.
bool searchesByKey(const QAbstractItemView& view, const QKeyEvent& key)
{
    if (!(key.key() == Qt::Key_Space || printableText(key)) || !view.model())
        return false;
    QModelIndex current = view.currentIndex();
    bool edits = view.editTriggers().testFlag(QAbstractItemView::AnyKeyPressed) && current.isValid() &&
                 current.flags().testFlag(Qt::ItemIsEditable);
    return !edits;
}

// Space selects the current row first, as the list's selection mode has a
// key select it.
void selectAsSpaceDoes(QAbstractItemView& view, const QKeyEvent& key)
{
    QModelIndex current = view.currentIndex();
    if (key.key() != Qt::Key_Space || !view.selectionModel() || !current.isValid())
        return;
    auto command = &viewAccess::selectionCommand;
    view.selectionModel()->select(current, (view.*command)(current, &key));
}

// A box searches by the letters typed into it while closed: its current
// item becomes the one found, as chosen by the user.
void typeIntoCombo(QComboBox& combo, const QKeyEvent& key)
{
    QAbstractItemModel* model = combo.model();
    int column = combo.modelColumn();
    QModelIndex root = combo.rootModelIndex();
    int current = combo.currentIndex();
    auto find = [&](const QString& typed, int from) {
        return modelRowStartingWith(*model, root, column, typed, from);
    };
    int row = typedSearch::of(*combo.view()).type(key.text(), key.timestamp(), current, combo.count(), find);
    if (row < 0 || row == current)
        return;
    combo.setCurrentIndex(row);
    emit combo.activated(row);
    emit combo.textActivated(combo.itemText(row));
}

// The list or box reads what its search will ask for a moment after it
// took the keyboard, a key or a click: once what it shows is in sight, and
// before a letter is typed. Reading the marks of a list of every register
// of a big station takes a tenth of a second and more, a part at a time
// between the user's events; a letter typed before they are read reads the
// rest as it needs them.
constexpr int readyAfterMs = 100;

// A part of what the list's search will ask for; the next part once the
// events that came meanwhile are handled.
void readyForTyping(QWidget& list)
{
    bool ready = true;
    if (auto* combo = qobject_cast<QComboBox*>(&list)) {
        ready = modelReadyForTyping(*combo->model(), combo->rootModelIndex(), combo->modelColumn());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(&list)) {
        QModelIndex current = view->currentIndex();
        if (const auto* rows = dynamic_cast<const typedRows*>(view))
            ready = rows->readyForTyping();
        else if (view->model())
            ready = modelReadyForTyping(*view->model(), view->rootIndex(), current.isValid() ? current.column() : 0);
    }
    if (!ready)
        QTimer::singleShot(0, &list, [&list] { readyForTyping(list); });
}

bool meetsTheUser(QEvent::Type type)
{
    return type == QEvent::FocusIn || type == QEvent::KeyPress || type == QEvent::MouseButtonPress;
}

class typeAheadFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* list = qobject_cast<QWidget*>(watched);
        if (list && meetsTheUser(event->type()) &&
            (qobject_cast<QComboBox*>(list) || qobject_cast<QAbstractItemView*>(list)))
            QTimer::singleShot(readyAfterMs, list, [list] { readyForTyping(*list); });
        if (event->type() != QEvent::KeyPress || !list || !list->isEnabled())
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
            if (combo->isEditable() || key.key() == Qt::Key_Space || !printableText(key))
                return false;
            typeIntoCombo(*combo, key);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
            if (!searchesByKey(*view, key))
                return false;
            selectAsSpaceDoes(*view, key);
            typeInto(*view, key.text(), key.timestamp());
        } else {
            return false;
        }
        event->accept();
        return true;
    }
};

// Made a child of the application, it goes with it.
QPointer<typeAheadFilter> filter;

} // namespace

int modelRowStartingWith(QAbstractItemModel& model, const QModelIndex& root, int column, const QString& typed,
                         int from)
{
    auto find = [&](int start) {
        if (const auto* rows = dynamic_cast<const typedRows*>(&model))
            return rows->rowStartingWith(typed, start, column);
        return modelTextRuns::of(model, column, root).rowStartingWith(typed, start);
    };
    return enabledFrom(model, root, column, find(from), find);
}

bool modelReadyForTyping(QAbstractItemModel& model, const QModelIndex& root, int column)
{
    if (const auto* rows = dynamic_cast<const typedRows*>(&model))
        return rows->readyForTyping();
    return modelTextRuns::of(model, column, root).readyForTyping();
}

void typeInto(QAbstractItemView& view, const QString& text, quint64 pressedAt)
{
    QAbstractItemModel* model = view.model();
    QModelIndex root = view.rootIndex();
    if (!model || model->columnCount(root) == 0)
        return;
    QModelIndex current = view.currentIndex();
    int column = current.isValid() ? current.column() : 0;
    auto find = [&](const QString& typed, int from) {
        int found = viewRowStartingWith(view, typed, from, column);
        return enabledFrom(*model, root, column, found,
                           [&](int start) { return viewRowStartingWith(view, typed, start, column); });
    };
    int row = typedSearch::of(view).type(text, pressedAt, current.isValid() ? current.row() : -1,
                                         model->rowCount(root), find);
    if (row >= 0)
        view.setCurrentIndex(model->index(row, column, root));
}

void searchListsAsTyped()
{
    if (filter || !qApp)
        return;
    filter = new typeAheadFilter(qApp);
    qApp->installEventFilter(filter);
}
