#include "platform/fieldAccessibility.h"

#include "platform/lineEditAccessibility.h"
#include "platform/plainTextAccessibility.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// A spin box's line edit is read through the box, which stands for it, as
// Qt's own factory leaves it.
QAccessibleInterface* fieldInterfaceOf(const QString&, QObject* object)
{
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return qobject_cast<QAbstractSpinBox*>(edit->parent()) ? nullptr : lineEditInterface(*edit);
    if (auto* box = qobject_cast<QAbstractSpinBox*>(object))
        return spinBoxInterface(*box);
    if (auto* text = qobject_cast<QPlainTextEdit*>(object))
        return plainTextInterface(*text);
    return nullptr;
}

void askFieldsFirst()
{
    QAccessible::removeFactory(fieldInterfaceOf);
    QAccessible::installFactory(fieldInterfaceOf);
}

// Waits for the application's first widget, made once Qt's factory is in.
class firstWidgetWatch final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (watched->isWidgetType()) {
            askFieldsFirst();
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// Made a child of the application, it goes with it.
QPointer<firstWidgetWatch> watch;

} // namespace

void readFieldsThroughOwnInterfaces()
{
    if (!qApp)
        return;
    askFieldsFirst();
    if (!watch) {
        watch = new firstWidgetWatch(qApp);
        qApp->installEventFilter(watch);
    }
}
