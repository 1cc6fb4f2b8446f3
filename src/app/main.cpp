#include "app/composition.h"
#include "platform/memoryRefusingApplication.h"
#include "platform/textCodec.h"
#include "shell/CStationEditorApp.h"
#include "store/safeSave.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    ignoreFileSizeSignal();
    memoryRefusingApplication qt(argc, argv);
    // Taken from argv (which QApplication left with the arguments it did not
    // use) rather than decoded by Qt, so that a file name that is not UTF-8
    // comes through byte for byte.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << toUiPath(argv[i]);
    installEditorParts();
    CStationEditorApp app;
    if (!app.InitInstance(arguments))
        return 1;
    return QApplication::exec();
}
