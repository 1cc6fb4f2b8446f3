#include "support/ui/controlHost.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A dialog that adds buttons as a derived dialog does.
class buttonHost : public controlHost {
public:
    using controlHost::controlHost;
    using CDialog::addButton;
};

// A pane: a dialog placed inside another window (a bar, a page, a pane of
// a dialog), with an edit and a default button of its own.
struct embeddedPane {
    explicit embeddedPane(QWidget& window) : pane(120, 40)
    {
        pane.setParent(&window);
        edit = pane.add(1001, new QLineEdit, 4, 4, 60, 12);
        pane.addButton(IDOK, "Apply", 70, 4, 40, 14, true);
        pane.show();
    }

    buttonHost pane;
    QLineEdit* edit;
};

} // namespace

// Escape and Enter typed into a pane are the window's around it: a dialog
// ends as its Cancel or default button says, a frame ignores them, and the
// pane stays as it was in both.
TEST(embeddedPane, EscapeAndEnterGoToTheWindowAroundIt)
{
    struct {
        int key;
        bool inDialog;
        int dialogResult;
    } const cases[] = {
        {Qt::Key_Escape, true, IDCANCEL}, {Qt::Key_Return, true, IDOK}, {Qt::Key_Enter, true, IDOK},
        {Qt::Key_Escape, false, 0},       {Qt::Key_Return, false, 0},   {Qt::Key_Enter, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << (c.inDialog ? " in a dialog" : " in a frame"));
        buttonHost dialog(240, 80);
        dialog.addButton(IDOK, "OK", 130, 4, 50, 14, true);
        dialog.addButton(IDCANCEL, "Cancel", 130, 22, 50, 14);
        QMainWindow frame;
        QWidget* window = c.inDialog ? static_cast<QWidget*>(&dialog) : &frame;
        embeddedPane inside(*window);
        window->show();
        QTest::keyClick(inside.edit, static_cast<Qt::Key>(c.key));
        EXPECT_FALSE(inside.pane.hasEnded());
        EXPECT_FALSE(inside.pane.isHidden());
        EXPECT_EQ(dialog.hasEnded(), c.inDialog);
        EXPECT_EQ(dialog.hasEnded() ? dialog.endResult() : 0, c.dialogResult);
    }
}
