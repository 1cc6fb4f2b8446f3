// Tab through Edit Command, opened as a user opens it: the Template box,
// which stands beside the Parameters list, comes before the rows of the
// template's values drawn under the list; and the walk's Tab rule tells the
// order the dialog once had, with the rows read first, from the one it has.
#include "shell/mainFrameFixture.h"

#include "keyboardChecks.h"

#include "g2driver/editor/CDriverCommandsPane.h"
#include "g2driver/editor/CEditCommandDialog.h"
#include "g2driver/editor/CEditG2DeviceDriverDialog.h"
#include "g2driver/editor/CParameterValuesPanel.h"
#include "platform/readingOrder.h"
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

// The order Tab took before: down the list's column to the rows of values,
// then OK and Cancel, and only then the controls beside the list and the
// Template box. The walk's rule finds it, and nothing in the order Tab
// takes now.
TEST_F(commandTabOrder, TheWalksRuleTellsTheRowsReadBeforeTheTemplate)
{
    bool looked = false;
    editCommand([&](C& c) {
        looked = true;
        std::vector<std::string> faults;
        collectTabOrderFaults(c, "Edit Command", faults);
        EXPECT_EQ(faults, std::vector<std::string>{});

        // Then, the rows under the list and left of the controls beside it
        // went with the list's column.
        std::vector<QWidget*> beside;
        for (int id : {C::customTimeoutId, C::timeoutId, C::customBufferSizeId, C::bufferSizeId, C::customRetriesId,
                       C::retriesId, C::templateComboId})
            beside.push_back(c.control(id));
        int besideLeft = c.control(C::customTimeoutId)->x();
        std::vector<QWidget*> commands{c.control(IDOK), c.control(IDCANCEL)};
        auto among = [](const std::vector<QWidget*>& set, QWidget* w) {
            return std::find(set.begin(), set.end(), w) != set.end();
        };
        std::vector<QWidget*> column, rest;
        for (QWidget* w : readingOrder(c)) {
            QRect place(w->mapTo(&c, QPoint()), w->size());
            bool underTheList = inValueRow(c, w) && place.right() < besideLeft;
            if (among(beside, w) || among(commands, w))
                continue;
            (rest.empty() && (!inValueRow(c, w) || underTheList) ? column : rest).push_back(w);
        }
        std::vector<QWidget*> before = column;
        for (const std::vector<QWidget*>* part : {&commands, &beside, &rest})
            before.insert(before.end(), part->begin(), part->end());
        for (size_t i = 1; i < before.size(); ++i)
            QWidget::setTabOrder(before[i - 1], before[i]);
        faults.clear();
        collectTabOrderFaults(c, "Edit Command", faults);
        std::string all;
        for (const std::string& fault : faults)
            all += fault + "\n";
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& fault) {
            return fault.find("before QComboBox \"Te&mplate:\"") != std::string::npos &&
                   fault.find("in a band above it") != std::string::npos;
        })) << all;
    });
    EXPECT_TRUE(looked);
}

} // namespace
