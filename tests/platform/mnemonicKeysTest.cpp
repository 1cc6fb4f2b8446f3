#include "platform/ownMnemonics.h"
#include "support/ui/controlHost.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
// label with its field, or a button; added when its letter is the
// program's own.
struct lettered {
    const char* text;
    bool label;
    bool added;
};

struct letterCase {
    const char* what;
    std::vector<lettered> controls;
    // The texts shown, in the same order.
    std::vector<const char*> shown;
};

// Which letter each control shows: the design's letters stay where they
// are given, whatever the program added before them; of two controls given
// one letter, the later shows one that no control shows or is given, or
// none.
TEST(mnemonicKeys, EachControlShowsTheLetterTheDesignGivesIt)
{
    const letterCase cases[] = {
        {"an added button met first gives way",
         {{"&New...", false, true}, {"&Name:", true, false}},
         {"N&ew...", "&Name:"}},
        {"an added letter takes none that a later control is given",
         {{"&Edit...", false, true}, {"&Delete", false, true}, {"&Error pattern:", true, false},
          {"&Delay:", true, false}, {"&Tail:", true, false}},
         {"Ed&it...", "De&lete", "&Error pattern:", "&Delay:", "&Tail:"}},
        {"an added letter nobody is given stays",
         {{"&Edit...", false, true}, {"&Name:", true, false}},
         {"&Edit...", "&Name:"}},
        {"of two given one letter, the later takes a free word's first letter",
         {{"&Custom retries:", false, false}, {"&Commands to send:", true, false}, {"&Tag:", true, false}},
         {"&Custom retries:", "Commands to &send:", "&Tag:"}},
        {"a free letter is never one another control is given",
         {{"&Custom retries:", false, false}, {"&Commands sent:", true, false}, {"&Sent:", true, false},
          {"&Other:", true, false}},
         {"&Custom retries:", "Co&mmands sent:", "&Sent:", "&Other:"}},
        {"where no letter is left, none",
         {{"&Ab", false, false}, {"&Ba", false, false}, {"&ab", false, false}},
         {"&Ab", "&Ba", "ab"}},
    };
    for (const letterCase& c : cases) {
        mnemonicHost host(240, 20 + 16 * static_cast<int>(c.controls.size()));
        std::vector<QWidget*> shown;
        int y = 7;
        for (const lettered& control : c.controls) {
            QWidget* w = control.label ? static_cast<QWidget*>(host.addLabel(-1, control.text, 7, y + 2, 80, 8))
                                       : host.addButton(-1, control.text, 7, y, 80, 14);
            if (control.label)
                host.addEdit(-1, 90, y, 100, 12);
            if (control.added)
                markAddedLetter(*w);
            shown.push_back(w);
            y += 16;
        }
        showActive(host);
        for (size_t i = 0; i < shown.size(); ++i) {
            QString text = qobject_cast<QLabel*>(shown[i]) ? qobject_cast<QLabel*>(shown[i])->text()
                                                            : qobject_cast<QPushButton*>(shown[i])->text();
            EXPECT_EQ(text.toStdString(), c.shown[i]) << c.what;
            EXPECT_EQ(ownText(*shown[i]).toStdString(), c.controls[i].text) << c.what;
        }
    }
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
