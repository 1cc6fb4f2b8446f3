#include "platform/altLetterKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

class altLetterFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers modifiers = key->modifiers();
        if (!modifiers.testFlag(Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        QString text = key->text();
        if (text.size() != 1 || !text.at(0).isLetterOrNumber())
            return false;
        // Ignored and held back, the key goes on to the control's parent,
        // which the filter holds back as well.
        key->ignore();
        return true;
    }
};

// Made a child of the application, it goes with it.
QPointer<altLetterFilter> filter;

} // namespace

void keepAltLettersFromControls()
{
    if (filter || !qApp)
        return;
    filter = new altLetterFilter(qApp);
    qApp->installEventFilter(filter);
}
