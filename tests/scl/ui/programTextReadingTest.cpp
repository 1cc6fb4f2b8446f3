#include "sclUiFixture.h"

#include "scl/ui/CProgramPropertiesDialog.h"
#include "scl/ui/CSclDoc.h"
#include "scl/ui/CSclView.h"
#include "shell/CMainFrame.h"
#include "shell/CStationEditorApp.h"
#include "shell/commandIds.h"
#include "sourceedit/ui/sourceViewAccessibility.h"
#include "support/ui/answerDeadline.h"
#include "support/ui/controlHost.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <memory>

namespace {

std::vector<QAccessible::Event> heardNames;

void hear(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::NameChanged)
        heardNames.push_back(event->type());
}

// The editor as it starts, with every part installed.
struct programTextReading : sclUiTest {
    void SetUp() override
    {
        app = std::make_unique<CStationEditorApp>();
        ASSERT_TRUE(app->InitInstance({"-nologo"}));
        frame = app->mainFrame();
        before = setSourceViewAnnouncements(hear);
    }
    void TearDown() override
    {
        setSourceViewAnnouncements(before);
        heardNames.clear();
        app.reset();
        sclUiTest::TearDown();
    }

    // What assistive technology finds focused in the main window.
    QAccessibleInterface* focusedReading() const
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(frame);
        return window ? window->focusChild() : nullptr;
    }

    std::unique_ptr<CStationEditorApp> app;
    CMainFrame* frame = nullptr;
    sourceViewAnnouncements before = nullptr;
};

// New > Program opens the program's window with the focus in its text: a
// reader finds there an editable text named for the program, which reads
// what is typed and where the caret is.
TEST_F(programTextReading, TheNewProgramsFocusedTextReadsItsCode)
{
    user.scripts.push_back([](CDialog& d) {
        d.setControlText(CProgramPropertiesDialog::tagId, "Start");
        d.sendCommand(IDOK);
    });
    frame->routeCommand(commandIds::newProgram);
    CSclGlobalDoc* doc = CSclGlobalDoc::find(station::programs().find("Start"));
    ASSERT_NE(doc, nullptr);
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, doc->views().at(0));
    typeText(focused, QStringLiteral(u"10 A = 1 ' é"));
    pressKey(focused, Qt::Key_Return);
    typeText(focused, QStringLiteral("20 END"));

    QAccessibleInterface* reading = focusedReading();
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->object(), focused);
    EXPECT_EQ(reading->role(), QAccessible::EditableText);
    EXPECT_EQ(reading->text(QAccessible::Name), QStringLiteral("Start"));
    EXPECT_TRUE(reading->state().focused);
    QAccessibleTextInterface* text = reading->textInterface();
    ASSERT_NE(text, nullptr);
    const QString code = QStringLiteral(u"10 A = 1 ' é\n20 END");
    EXPECT_EQ(text->text(0, text->characterCount()), code);
    EXPECT_EQ(text->cursorPosition(), code.size());
    int start, end;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
              QStringLiteral("20 END"));

    // Renamed, the window and its text are named anew.
    doc->retitle(gstrSlice("Begin"));
    EXPECT_EQ(reading->text(QAccessible::Name), QStringLiteral("Begin"));
    EXPECT_EQ(heardNames.size(), 1u);
}

// New > Program (Shift+F6) starts at its Tag field: "PRGX" typed there
// leaves the caret at the end, where a screen reader asks for the word to
// echo it and reads by words; each answers at once, and nothing changes.
TEST_F(programTextReading, TheNewProgramsTagFieldReadsTheWordTypedAtItsEnd)
{
    bool asked = false;
    user.scripts.push_back([&](CDialog& d) {
        d.show();
        QApplication::processEvents();
        auto* tag = d.controlAs<QLineEdit>(CProgramPropertiesDialog::tagId);
        ASSERT_EQ(QApplication::focusWidget(), tag);
        typeText(tag, QStringLiteral("PRGX"));
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        QAccessibleTextInterface* text = field->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->cursorPosition(), 4);
        int start = -9, end = -9;
        QString before, at, after;
        {
            answerDeadline watch("the word at the caret of New Program's Tag field");
            at = text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end);
            before = text->textBeforeOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end);
            after = text->textAfterOffset(-2, QAccessible::WordBoundary, &start, &end);
        }
        EXPECT_EQ(at, QString());
        EXPECT_EQ(before, QStringLiteral("PRGX"));
        EXPECT_EQ(std::pair(start, end), std::pair(-1, -1)) << "nothing after the last word";
        EXPECT_EQ(tag->text(), QStringLiteral("PRGX"));
        asked = true;
        d.sendCommand(IDCANCEL);
    });
    frame->routeCommand(commandIds::newProgram);
    EXPECT_TRUE(asked);
    EXPECT_EQ(station::programs().find("PRGX"), nullptr);
}

} // namespace
