// Tab through Edit Command, opened as a user opens it: the Template box,
// which stands beside the Parameters list, comes before the rows of the
// template's values drawn under the list.
#include "shell/mainFrameFixture.h"

#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CEditCommandDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "shell/CObjectListCtrl.h"
#include "shell/CSelectDialog.h"
#include "shell/CValueRowDialog.h"

#include <QApplication>
#include <QtTest/QTest>

#include <algorithm>

namespace {

using Pane = CDriverCommandsPane;
using C = CEditCommandDialog;

class commandTabOrder : public mainFrameTest {
protected:
    // Edit... on the meter's command in the Edit Device Driver dialog its
    // list window opens; the script looks at Edit Command.
    void editCommand(std::function<void(C&)> script)
    {
        open(std::string(KORVEL_TEST_DATA_DIR) + "/g2driver/model/fixtures/meter.stn");
        CSelectDialog* drivers = frame->listWindowAt(mainWindow::deviceDrivers);
        ASSERT_NE(drivers, nullptr);
        drivers->show();
        drivers->list().selectRow(0);
        user.scripts.push_back([this, script](CEditG2DeviceDriverDialog& d) {
            Pane& pane = d.commandsPane();
            pane.selectItem(Pane::commandListId, 0);
            user.scripts.push_back([script](C& c) {
                c.show();
                QApplication::processEvents();
                script(c);
                c.sendCommand(IDCANCEL);
            });
            pane.sendCommand(Pane::editCommandId);
            d.sendCommand(IDCANCEL);
        });
        drivers->sendCommand(CSelectDialog::editId);
        drivers->hide();
    }

    // The controls of the rows of the template's values.
    static bool inValueRow(const C& c, const QWidget* w)
    {
        for (int i = 0; i < c.valuesPanel().rowCount(); ++i) {
            if (c.valuesPanel().row(i)->isAncestorOf(w))
                return true;
        }
        return false;
    }
};

TEST_F(commandTabOrder, TemplateComesBeforeTheRowsOfItsValues)
{
    bool looked = false;
    editCommand([&](C& c) {
        looked = true;
        ASSERT_GT(c.valuesPanel().rowCount(), 0);
        QWidget* combo = c.control(C::templateComboId);
        std::vector<QWidget*> reached;
        c.focusControl(C::tagId);
        for (QWidget* w = c.focusWidget(); w && std::find(reached.begin(), reached.end(), w) == reached.end();
             w = c.focusWidget()) {
            reached.push_back(w);
            QTest::keyClick(w, Qt::Key_Tab);
        }
        auto at = [&](QWidget* w) { return std::find(reached.begin(), reached.end(), w) - reached.begin(); };
        auto firstRow = std::find_if(reached.begin(), reached.end(), [&](QWidget* w) { return inValueRow(c, w); });
        ASSERT_NE(firstRow, reached.end());
        EXPECT_LT(at(c.control(parameterListEditor::newId)), at(combo));
        EXPECT_LT(at(combo), firstRow - reached.begin());
        EXPECT_LT(at(c.control(C::customTimeoutId)), at(combo));
    });
    EXPECT_TRUE(looked);
}

} // namespace
