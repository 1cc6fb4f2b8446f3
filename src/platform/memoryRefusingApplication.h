#pragma once

#include <QApplication>

// The program's application. Qt carries no exception through its event
// loop: an event whose handler runs out of memory (a click, a key, a paint,
// a timer) is refused here, where the event was handed to it, with the
// message that says so (foundation/wantOfMemory.h), and the program goes on.
// Commands and dialog buttons refuse their own the same way before Qt's
// code would meet the exception: the frame's command routing
// (CMainFrame::routeCommand) and a dialog's command (CDialog::sendCommand).
class memoryRefusingApplication final : public QApplication {
public:
    memoryRefusingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
