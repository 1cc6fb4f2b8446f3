#include "platform/ownMnemonics.h"
#include "support/ui/controlHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class mnemonicHost : public controlHost {
public:
    using controlHost::controlHost;
    using CDialog::addButton;
    using CDialog::addCheckBox;
    using CDialog::addComboBox;
    using CDialog::addEdit;
    using CDialog::addLabel;
    using CDialog::addListBox;
    using CDialog::addListButton;
    using CDialog::addOwnLabel;
    using CDialog::addRadioButton;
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

// Alt with a letter or digit that no control has types nothing, into any
// kind of field, with Shift too; without Alt the key types.
TEST(mnemonicKeys, AltWithALetterNoControlHasTypesNothing)
{
    struct field {
        const char* what;
        std::function<QWidget*()> make;
        std::function<QString(QWidget*)> text;
    } fields[] = {
        {"line edit", [] { return new QLineEdit; }, [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
        {"multi-line edit", [] { return new QPlainTextEdit; },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
        {"spin box",
         [] {
             auto* spin = new QSpinBox;
             spin->setMaximum(1000);
             return spin;
         },
         [](QWidget* w) { return static_cast<QSpinBox*>(w)->text(); }},
        {"editable combo box",
         [] {
             auto* combo = new QComboBox;
             combo->setEditable(true);
             return combo;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
    };
    for (const field& f : fields) {
        mnemonicHost host;
        QWidget* w = host.add(1001, f.make(), 10, 10, 100, 14);
        showActive(host);
        w->setFocus();
        QTest::keyClicks(w, "12");
        QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
        QTest::keyClick(w, Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(w, Qt::Key_3, Qt::AltModifier);
        EXPECT_EQ(f.text(w).toStdString(), "12") << f.what;
        QTest::keyClick(w, Qt::Key_4);
        EXPECT_EQ(f.text(w).toStdString(), "124") << f.what;
    }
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

// A control as a letter case places it, in reading order top down: a
// label with its field, a button, a check box or a radio button; added when
// its letter is the program's own, which the helpers that make a list's
// buttons and a field's own label mark.
enum class holderKind { label, button, check, radio };

struct lettered {
    holderKind is;
    const char* text;
    bool added;
};

struct letterCase {
    const char* what;
    std::vector<lettered> controls;
    // The texts shown, in the same order.
    std::vector<const char*> shown;
};

QWidget* addLettered(mnemonicHost& host, const lettered& control, int y)
{
    switch (control.is) {
    case holderKind::label: {
        QLabel* label = control.added ? host.addOwnLabel(-1, control.text, 7, y + 2, 80, 8)
                                      : host.addLabel(-1, control.text, 7, y + 2, 80, 8);
        host.addEdit(-1, 90, y, 100, 12);
        return label;
    }
    case holderKind::button:
        return control.added ? host.addListButton(-1, control.text, 7, y, 80, 14)
                             : host.addButton(-1, control.text, 7, y, 80, 14);
    case holderKind::check:
    case holderKind::radio: {
        QWidget* box = control.is == holderKind::check
                           ? static_cast<QWidget*>(host.addCheckBox(-1, control.text, 7, y, 120, 10))
                           : host.addRadioButton(-1, control.text, 7, y, 120, 10);
        if (control.added)
            markAddedLetter(*box);
        return box;
    }
    }
    return nullptr;
}

// Which letter each control shows: the design's letters stay where they
// are given, whatever the program added before them; of two controls given
// one letter, the later shows one that no control shows or is given, or
// none. Buttons, check boxes, radio buttons and labels alike.
TEST(mnemonicKeys, EachControlShowsTheLetterTheDesignGivesIt)
{
    const letterCase cases[] = {
        {"an added button met first gives way",
         {{holderKind::button, "&New...", true}, {holderKind::label, "&Name:", false}},
         {"N&ew...", "&Name:"}},
        {"an added letter takes none that a later control is given",
         {{holderKind::button, "&Edit...", true}, {holderKind::button, "&Delete", true}, {holderKind::label, "&Error pattern:", false},
          {holderKind::label, "&Delay:", false}, {holderKind::label, "&Tail:", false}},
         {"Ed&it...", "De&lete", "&Error pattern:", "&Delay:", "&Tail:"}},
        {"an added letter nobody is given stays",
         {{holderKind::button, "&Edit...", true}, {holderKind::label, "&Name:", false}},
         {"&Edit...", "&Name:"}},
        {"an added label gives way to a button",
         {{holderKind::label, "&Tag:", true}, {holderKind::button, "&Test", false}},
         {"T&ag:", "&Test"}},
        {"of two given one letter, the later takes a free word's first letter",
         {{holderKind::check, "&Custom retries:", false}, {holderKind::label, "&Commands to send:", false},
          {holderKind::label, "&Tag:", false}},
         {"&Custom retries:", "Commands to &send:", "&Tag:"}},
        {"a free letter is never one another control is given",
         {{holderKind::check, "&Custom retries:", false}, {holderKind::label, "&Commands sent:", false},
          {holderKind::radio, "&Sent", false}, {holderKind::label, "&Other:", false}},
         {"&Custom retries:", "Co&mmands sent:", "&Sent", "&Other:"}},
        {"a check box and a radio button keep the design's letters from an added button",
         {{holderKind::button, "&Duplicate...", true}, {holderKind::check, "&Don't log", false},
          {holderKind::radio, "D&uplicate row", false}},
         {"Du&plicate...", "&Don't log", "D&uplicate row"}},
        {"an added check box and radio button give way",
         {{holderKind::check, "&Enable", true}, {holderKind::radio, "&Off", true}, {holderKind::button, "&Edit", false},
          {holderKind::label, "&Offset:", false}},
         {"E&nable", "O&ff", "&Edit", "&Offset:"}},
        {"where no letter is left, none",
         {{holderKind::button, "&Ab", false}, {holderKind::radio, "&Ba", false}, {holderKind::check, "&ab", false}},
         {"&Ab", "&Ba", "ab"}},
    };
    for (const letterCase& c : cases) {
        mnemonicHost host(240, 20 + 16 * static_cast<int>(c.controls.size()));
        std::vector<QWidget*> shown;
        int y = 7;
        for (const lettered& control : c.controls) {
            shown.push_back(addLettered(host, control, y));
            y += 16;
        }
        showActive(host);
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shownText(*shown[i]).toStdString(), c.shown[i]) << c.what;
            EXPECT_EQ(ownText(*shown[i]).toStdString(), c.controls[i].text) << c.what;
            EXPECT_EQ(hasAddedLetter(*shown[i]), c.controls[i].added) << c.what;
        }
    }
}

// Alt with the letter a check box or radio button shows checks it; the
// letter its text gave, which a label met first keeps, leads to the label's
// field.
TEST(mnemonicKeys, AltReachesTheCheckBoxOrRadioButtonByTheLetterItShows)
{
    mnemonicHost host;
    host.addLabel(-1, "&Value:", 7, 9, 40, 8);
    QLineEdit* value = host.addEdit(1001, 50, 7, 100, 12);
    QCheckBox* box = host.addCheckBox(1002, "&Verbose", 7, 25, 80, 10);
    QRadioButton* radio = host.addRadioButton(1003, "&Loud", 7, 39, 80, 10);
    showActive(host);
    ASSERT_EQ(box->text().toStdString(), "V&erbose");
    QTest::keyClick(value, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked(); }, 2000));
    QTest::keyClick(box, Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return radio->isChecked(); }, 2000));
    QTest::keyClick(radio, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(host.focusWidget(), value);
}

// A field, list or box a label names on screen is named by it for
// assistive technology, whether the label has a letter or not (a letter
// leads past a static text to the field); so is one a check box whose text
// ends as a label's switches. A label or box that does not stand by the
// field made after it names nothing.
TEST(mnemonicKeys, EachFieldIsNamedByTheLabelThatNamesItOnScreen)
{
    struct fieldCase {
        const char* what;
        std::function<QWidget*(mnemonicHost&)> make;
        const char* name;
    } cases[] = {
        {"a label with a letter, left of an edit",
         [](mnemonicHost& h) {
             h.addLabel(-1, "&Tag:", 7, 9, 40, 8);
             return h.addEdit(1001, 50, 7, 100, 12);
         },
         "Tag:"},
        {"a label without a letter, left of an edit",
         [](mnemonicHost& h) {
             h.addLabel(-1, "Tag:", 7, 9, 40, 8);
             return h.addEdit(1001, 50, 7, 100, 12);
         },
         "Tag:"},
        {"a label above a list",
         [](mnemonicHost& h) {
             h.addLabel(-1, "Alarm &triggers:", 7, 7, 100, 8);
             return h.addListBox(1001, 7, 17, 100, 50);
         },
         "Alarm triggers:"},
        {"a label with a letter past the static text beside it",
         [](mnemonicHost& h) {
             h.addLabel(-1, "&Commands to send:", 7, 7, 70, 8);
             h.addLabel(-1, "(Sent when the port is opened)", 80, 7, 120, 8);
             return h.addListBox(1001, 7, 17, 150, 50);
         },
         "Commands to send:"},
        {"a label left of a combo box",
         [](mnemonicHost& h) {
             h.addLabel(-1, "Other values:", 7, 9, 50, 8);
             return h.addComboBox(1001, false, 60, 7, 100, 60);
         },
         "Other values:"},
        {"a check box whose text ends as a label's",
         [](mnemonicHost& h) {
             h.addCheckBox(-1, "Use fi&xed width:", 7, 9, 70, 10);
             return h.addEdit(1001, 80, 7, 40, 12);
         },
         "Use fixed width:"},
        {"a radio button whose text ends as a label's, above a list",
         [](mnemonicHost& h) {
             h.addRadioButton(-1, "&Only these:", 7, 7, 70, 10);
             return h.addListBox(1001, 7, 19, 100, 40);
         },
         "Only these:"},
        {"a check box whose text ends as a label's, far above the field",
         [](mnemonicHost& h) {
             h.addCheckBox(-1, "Use fi&xed width:", 7, 9, 70, 10);
             return h.addEdit(1001, 7, 60, 40, 12);
         },
         ""},
        {"a check box whose text ends as a label's, right of the field",
         [](mnemonicHost& h) {
             h.addCheckBox(-1, "Use fi&xed width:", 60, 9, 70, 10);
             return h.addEdit(1001, 7, 7, 40, 12);
         },
         ""},
        {"a check box whose text ends as a label's, on the row below the field",
         [](mnemonicHost& h) {
             h.addCheckBox(-1, "Use fi&xed width:", 7, 25, 70, 10);
             return h.addEdit(1001, 80, 7, 40, 12);
         },
         ""},
        {"a check box that does not name its neighbour",
         [](mnemonicHost& h) {
             h.addCheckBox(-1, "Enable", 7, 9, 40, 10);
             return h.addEdit(1001, 50, 7, 40, 12);
         },
         ""},
        {"a unit after the field of the row above",
         [](mnemonicHost& h) {
             h.addLabel(-1, "Timeout:", 7, 9, 40, 8);
             h.addEdit(-1, 50, 7, 40, 12);
             h.addLabel(-1, "s", 94, 9, 10, 8);
             return h.addEdit(1001, 50, 23, 40, 12);
         },
         ""},
    };
    for (const fieldCase& c : cases) {
        mnemonicHost host;
        QWidget* field = c.make(host);
        showActive(host);
        EXPECT_EQ(field->accessibleName().toStdString(), c.name) << c.what;
    }
}

// The name follows the label's text as the dialog changes it; a name the
// dialog gave the field stays.
TEST(mnemonicKeys, AFieldsNameFollowsItsLabelUnlessTheDialogNamedIt)
{
    mnemonicHost host;
    QLabel* label = host.addLabel(1001, "&Responses:", 7, 7, 100, 8);
    QListWidget* list = host.addListBox(1002, 7, 17, 100, 50);
    host.addLabel(-1, "&Name:", 120, 9, 30, 8);
    QLineEdit* name = host.addEdit(1003, 150, 7, 60, 12);
    name->setAccessibleName(QStringLiteral("Title"));
    showActive(host);
    EXPECT_EQ(list->accessibleName().toStdString(), "Responses:");
    host.setControlText(1001, "&Messages:");
    QApplication::processEvents();
    EXPECT_EQ(label->buddy(), list);
    EXPECT_EQ(list->accessibleName().toStdString(), "Messages:");
    EXPECT_EQ(name->accessibleName().toStdString(), "Title");
}

// A tab strip's letters are its own: a control given the same letter
// shows another.
TEST(mnemonicKeys, ATabStripKeepsItsLetters)
{
    mnemonicHost host;
    auto* tabs = host.add(-1, new QTabBar, 7, 7, 200, 14);
    tabs->addTab(QStringLiteral("&Objects"));
    QLabel* label = host.addLabel(-1, "&Options:", 7, 30, 60, 8);
    host.addEdit(1001, 70, 28, 100, 12);
    showActive(host);
    EXPECT_EQ(label->text().toStdString(), "O&ptions:");
}

// Where a control's own letter and every letter before its last are taken,
// it marks its last letter; the others keep theirs.
TEST(mnemonicKeys, AConflictOnlyTheLastLetterResolvesTakesIt)
{
    mnemonicHost host;
    const char* texts[] = {"&Tea", "&Eat", "&Ate", "&Tax"};
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < 4; ++i)
        buttons.push_back(host.addButton(1001 + i, texts[i], 7 + 55 * i, 7, 50, 14));
    showActive(host);
    std::vector<std::string> shown;
    for (QPushButton* button : buttons)
        shown.push_back(button->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"&Tea", "&Eat", "&Ate", "Ta&x"}));
}

// A dialog a window opens is a window of its own: each marks its own
// letters, whatever the other marks.
TEST(mnemonicKeys, ADialogAWindowOpensIsAWindowOfItsOwn)
{
    mnemonicHost host;
    QPushButton* below = host.addButton(1001, "&New...", 10, 10, 50, 14);
    host.addButton(1002, "&Close", 10, 30, 50, 14);
    showActive(host);
    mnemonicHost opened;
    opened.setParent(&host, Qt::Dialog);
    QPushButton* above = opened.addButton(1001, "&New...", 10, 10, 50, 14);
    opened.createModeless();
    // The window below lays out again, with the dialog open above it.
    host.control(1002)->hide();
    QApplication::processEvents();
    EXPECT_EQ(below->text().toStdString(), "&New...");
    EXPECT_EQ(above->text().toStdString(), "&New...");
}

} // namespace
