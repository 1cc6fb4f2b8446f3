#include "platform/printSetup.h"

#include "platform/modalRun.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>

QPrinter& sessionPrinter()
{
    // Made on first use and gone with the application: a printer outliving
    // it would tear down its print engine without one.
    static QPrinter* printer = nullptr;
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] {
            delete printer;
            printer = nullptr;
        });
    }
    return *printer;
}

bool runPrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&sessionPrinter(), parent);
    return runStandardDialog(dialog) == QDialog::Accepted;
}
