// Installs the keyboard rules before it makes its application, as the
// editor's benchmark does, types "PRGX" into a field and asks the field for
// the word at its caret and the word before it, as a screen reader does.
// Prints the piece's offsets and the word before: "4 4 PRGX".
#include "platform/keyboardRules.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    installKeyboardRules();
    QApplication app(argc, argv);
    QLineEdit field;
    field.insert(QStringLiteral("PRGX"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    int start = -9;
    int end = -9;
    text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end);
    int ignored = 0;
    QString before = text->textBeforeOffset(-2, QAccessible::WordBoundary, &ignored, &ignored);
    std::printf("%d %d %s\n", start, end, qPrintable(before));
    return 0;
}
