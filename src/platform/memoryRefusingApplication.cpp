/*
 * Wraps Qt's delivery of each event in refuseWithoutMemory.
 */
#include "platform/memoryRefusingApplication.h"

#include "foundation/wantOfMemory.h"

memoryRefusingApplication::memoryRefusingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool memoryRefusingApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the delivery is cut short, reporting the event unhandled.
    bool handled = false;
    refuseWithoutMemory([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
