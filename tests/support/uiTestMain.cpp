// Window-layer tests run on Qt's offscreen platform: no display is needed and
// no window ever appears. Settings go nowhere unless a test gives them a
// temporary folder (support/ui/temporarySettings.h). Model code shows its
// messages through the program's own dialogs, so that a test's
// recordingResponder (platform/recordingResponder.h) sees and answers them;
// one that ends with scripts or answers left over fails its test, and so
// does a script that meets a dialog of another class, throws or fails an
// assertion. Every part of the editor is installed with the keyboard rules
// of its windows, through the one call the program makes before it starts.
#include "app/composition.h"
#include "platform/memoryRefusingApplication.h"
#include "platform/recordingResponder.h"
#include "platform/settingsStore.h"
#include "shell/uiMessageService.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    settings().setFolders({}, {});
    memoryRefusingApplication app(argc, argv);
    installMessageService(&theUiMessageService());
    installEditorParts();
    // A script or answer nobody asked for means the dialog under test never
    // opened, so the checks inside it never ran.
    installResponderHarness({[](const std::string& what) { ADD_FAILURE() << what; },
                             [] { return testing::Test::HasFatalFailure(); }});
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
