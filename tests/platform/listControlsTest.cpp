#include "platform/CDialog.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three kinds of list a dialog reaches by id: a combo, a list box and a
// list view over a model of its own.
class listsDialog : public CDialog {
public:
    enum { comboId = 1001, listBoxId = 1002, listViewId = 1003 };

    listsDialog() : CDialog(571)
    {
        setDialogSize(200, 80);
        addComboBox(comboId, false, 7, 7, 80, 60);
        addListBox(listBoxId, 7, 25, 80, 40);
        auto* view = addControl(listViewId, new QListView, 100, 25, 80, 40);
        model = new QStringListModel(view);
        view->setModel(model);
    }

    QStringListModel* model;
};

std::vector<std::string> listTexts(const CDialog& d, int id)
{
    std::vector<std::string> all;
    for (int i = 0; i < d.itemCount(id); ++i)
        all.emplace_back(d.itemText(id, i).view());
    return all;
}

// What the dialog tells of a list is what the list holds: its count, each
// row's text, nothing past either end, and the row selected by id.
TEST(listControls, CountTextsAndSelectionAreTheListsOwn)
{
    listsDialog d;
    d.ensureInitialized();
    for (int id : {listsDialog::comboId, listsDialog::listBoxId}) {
        for (const char* text : {"first", "second", "third"})
            d.addItem(id, text);
    }
    d.model->setStringList({"first", "second", "third"});
    const std::vector<std::string> three{"first", "second", "third"};
    for (int id : {listsDialog::comboId, listsDialog::listBoxId, listsDialog::listViewId}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(d.itemCount(id), 3);
        EXPECT_EQ(listTexts(d, id), three);
        EXPECT_EQ(d.itemText(id, 3).view(), "");
        EXPECT_EQ(d.itemText(id, -1).view(), "");
        d.selectItem(id, 2);
        EXPECT_EQ(d.selectedItem(id), 2);
        d.selectItem(id, 0);
        EXPECT_EQ(d.selectedItem(id), 0);
    }

    // A row the model loses is gone from the count at once.
    d.model->removeRows(0, 1);
    EXPECT_EQ(d.itemCount(listsDialog::listViewId), 2);
    EXPECT_EQ(listTexts(d, listsDialog::listViewId), (std::vector<std::string>{"second", "third"}));
    d.model->setStringList({});
    EXPECT_EQ(d.itemCount(listsDialog::listViewId), 0);
    for (int id : {listsDialog::comboId, listsDialog::listBoxId}) {
        d.clearItems(id);
        EXPECT_EQ(d.itemCount(id), 0) << id;
    }
    EXPECT_EQ(d.itemCount(9999), 0);
}

} // namespace
