#include "support/ui/controlHost.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class mnemonicHost : public controlHost {
public:
    using controlHost::controlHost;
    using CDialog::addButton;
    using CDialog::addEdit;
    using CDialog::addLabel;
};

// A button pressed by its mnemonic shows itself pressed a moment first.
bool pressedSoon(const int& pressed, int count)
{
    return QTest::qWaitFor([&] { return pressed == count; }, 2000);
}

void showActive(CDialog& dialog)
{
    dialog.createModeless();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// A label and a button that mark one letter: the label, met first, keeps
// it and the button marks another letter of its own text, which presses
// it. Once the label goes, the button marks its own letter again; the
// dialog reads its own texts back all the while.
TEST(mnemonicKeys, ControlsShownTogetherKeepAMnemonicEach)
{
    mnemonicHost host;
    QLabel* label = host.addLabel(-1, "&Name:", 7, 9, 40, 8);
    QLineEdit* name = host.addEdit(1001, 50, 7, 100, 12);
    QPushButton* add = host.addButton(1002, "&New...", 160, 7, 50, 14);
    int pressed = 0;
    host.onCommand(1002, [&] { ++pressed; });
    showActive(host);
    EXPECT_EQ(label->text().toStdString(), "&Name:");
    EXPECT_EQ(add->text().toStdString(), "N&ew...");
    EXPECT_EQ(host.controlText(1002).view(), "&New...");

    QTest::keyClick(name, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(pressedSoon(pressed, 1));
    add->setFocus();
    QTest::keyClick(add, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(host.focusWidget(), name);
    EXPECT_EQ(pressed, 1);

    label->hide();
    name->hide();
    QApplication::processEvents();
    EXPECT_EQ(add->text().toStdString(), "&New...");
    QTest::keyClick(add, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(pressedSoon(pressed, 2));
}

} // namespace
