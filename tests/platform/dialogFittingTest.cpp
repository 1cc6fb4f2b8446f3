#include "platform/dialogScroller.h"
#include "platform/screenFit.h"
#include "platform/textRoom.h"

#include "support/ui/controlHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A host that adds controls as a derived dialog does.
class fittingHost : public controlHost {
public:
    using controlHost::controlHost;
    using CDialog::addButton;
    using CDialog::addCheckBox;
    using CDialog::addComboBox;
    using CDialog::addEdit;
    using CDialog::addLabel;
};

TEST(dialogFitting, ADropDownComboIsAsHighAsItsFontNotItsList)
{
    fittingHost host;
    QComboBox* combo = host.addComboBox(1001, false, 10, 10, 80, 100);
    host.addItem(1001, "9600");
    host.selectItem(1001, 0);
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
    EXPECT_EQ(combo->width(), host.dialogUnits(10, 10, 80, 100).width());
}

TEST(dialogFitting, TextsThatDoNotFitGrowTheirControlAndTheDialog)
{
    fittingHost host(60, 40);
    QWidget* controls[] = {
        host.addCheckBox(1001, "Command doesn't expect a response", 4, 4, 20, 8),
        host.addButton(1002, "&Error Handling...", 4, 16, 20, 8),
        host.addLabel(1003, "Don't transmit over network", 4, 28, 20, 4),
    };
    host.show();
    for (QWidget* control : controls) {
        QSize room = textRoom(*control);
        std::string name = control->objectName().toStdString();
        EXPECT_GE(control->width(), room.width()) << name;
        EXPECT_GE(control->height(), room.height()) << name;
        EXPECT_TRUE(host.rect().contains(control->geometry())) << name;
    }
    // A later text fits as well.
    host.setControlText(1003, "A much longer text than the label had when the dialog was built");
    EXPECT_GE(host.control(1003)->width(), textRoom(*host.control(1003)).width());
}

TEST(dialogFitting, ANarrowButtonKeepsItsWidthWhenItsTextFits)
{
    fittingHost host;
    QPushButton* button = host.addButton(1001, "...", 10, 10, 14, 14);
    EXPECT_EQ(button->width(), host.dialogUnits(10, 10, 14, 14).width());
}

TEST(dialogFitting, ALabelsMnemonicUnderlinesAndFocusesTheNextControl)
{
    fittingHost host;
    QLabel* label = host.addLabel(-1, "&Name:", 10, 10, 40, 8);
    QLineEdit* edit = host.addEdit(1001, 50, 10, 80, 12);
    // Without the dialog started, as the panes of a bar are.
    EXPECT_EQ(label->buddy(), edit);

    // A label given its text after the control that follows it was made
    // leads to that control once the dialog starts.
    fittingHost later;
    QLabel* named = later.addLabel(1002, "", 10, 10, 40, 8);
    QLineEdit* field = later.addEdit(1003, 50, 10, 80, 12);
    later.setControlText(1002, "&Value:");
    later.createModeless();
    EXPECT_EQ(named->buddy(), field);
}

// A dialog whose controls reach far below its screen's foot opens no larger
// than the screen leaves for windows; its controls scroll into sight by the
// bar, the wheel and the focus, and once they fit again the bar goes.
TEST(dialogFitting, ADialogTallerThanItsScreenScrollsItsControls)
{
    fittingHost host(200, 40);
    QSize room = clientRoom(host);
    int rows = room.height() / host.dialogUnits(0, 0, 0, 16).height() + 10;
    for (int row = 0; row < rows; ++row)
        host.addEdit(1001 + row, 10, 4 + 16 * row, 100, 12);
    QWidget* last = host.control(1000 + rows);
    host.show();
    QApplication::processEvents();
    EXPECT_LE(host.height(), room.height());
    EXPECT_LE(host.width(), room.width());
    EXPECT_GT(dialogScroller::contentSize(host).height(), room.height());
    EXPECT_GT(last->y(), host.height());
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : host.findChildren<QScrollBar*>()) {
        if (b->isVisible() && b->orientation() == Qt::Vertical)
            bar = b;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->x() + bar->width(), host.width());
    EXPECT_LE(host.control(1001)->geometry().right(), bar->x());

    // The bar at its end shows the last field whole, inside the dialog.
    bar->setValue(bar->maximum());
    EXPECT_TRUE(host.rect().contains(last->geometry()));
    EXPECT_EQ(dialogScroller::scrolledBy(host), QPoint(0, bar->maximum()));
    // The wheel scrolls back up.
    QWheelEvent up(QPointF(5, 5), host.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120 * 100), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&host, &up);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(host.control(1001)->y(), host.dialogUnits(10, 4, 100, 12).y());
    // The focus on the last field brings it into sight.
    host.activateWindow();
    host.focusControl(1000 + rows);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), last);
    EXPECT_TRUE(host.rect().contains(last->geometry()));

    // Fewer controls that fit take the bars away and the controls go back.
    for (int row = 2; row < rows; ++row)
        host.control(1001 + row)->hide();
    host.resize(host.width(), host.dialogUnits(0, 0, 0, 40).height());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(dialogScroller::scrolledBy(host), QPoint());
    EXPECT_EQ(host.control(1001)->y(), host.dialogUnits(10, 4, 100, 12).y());
}

} // namespace
