#pragma once

#include <QString>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QWidget;

// What the keyboard meets in a window as it stands, for the walk of every
// window (dialogLayoutTest.cpp). Each adds a line to faults for each fault,
// naming the window by where.

// Tab reaches the window's controls in the order a reader sees them. The
// real tab chain (every control it reaches, enabled or not) is compared with
// the places of the controls on the screen: of two controls on one row the
// left one comes first, of two in one column the upper one, and the
// controls of a pane, of a group box or of a widget of several controls
// follow each other, the group taking its place as a whole. Inside such a
// widget (the colour picker) its own order is accepted. This holds of every
// window whoever ordered its chain; of two controls that share neither a row
// nor a column it tells nothing. Which of those comes first (the bands a list
// with fields beside it closes) is the reading order's own rule, held to
// drawn layouts in tests/platform/readingOrderTest.cpp and to Edit Command in
// commandTabOrderTest.cpp, not stated again here.
void collectTabOrderFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);

// No two controls shown together share a mnemonic: buttons, check boxes,
// radio buttons, labels that lead to a control, group boxes and tabs, and
// for a bar docked in a window the window's menus.
void collectMnemonicFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);

// The letters the window's design gives its controls hold: a control shows
// the letter its own text marks, unless another control shown with it is
// given the same letter and shows it; a control that shows another letter
// (and one whose letter the program added) shows none that another control
// is given. Buttons, check boxes, radio buttons, labels that lead to a
// control and group boxes.
void collectOwnLetterFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);

// Alt with each letter a control shows reaches that control and no other,
// and in a window of its own Alt with a letter or digit nobody shows
// reaches nothing: the window is made active and the keys pressed, each
// shortcut a key sets off caught before it acts.
void collectAltLetterFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);

// In each list shown that a keyboard user reaches and whose moves select,
// entered with its first or its last row current and no row selected (as a
// label's letter or Tab leaves it), each key that moves through the rows
// (Up, Down, Home, End, Page Up, Page Down) leaves the row it leads to
// selected. The list's current row, selection and the focus are given back
// after.
void collectListKeyFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);

// The letters the design gives the controls of each dialog and pane: the
// class that makes the control and the control's text, '&' before the
// letter (a line "class<TAB>text" of designLetters.txt, beside the walk). A
// control whose text is not in the table is the program's own, and so is
// its letter.
class designLetterTable {
public:
    struct row {
        std::string dialog;
        QString text;
    };

    static designLetterTable read(const std::string& path);

    // The row of a control of the dialog class: its own text, else its
    // words without the mnemonic and a trailing "..." (a control whose words
    // differ from the design's in that alone is the design's control).
    const row* find(const std::string& dialog, const QString& own) const;

private:
    // The rows of each dialog class.
    std::map<std::string, std::vector<row>> rows_;
};

// Controls shown together that the design gives one letter, by the class
// that makes each and its text (a line "class<TAB>text<TAB>class<TAB>text"
// of designLetterPairs.txt): the one a reader meets first keeps the letter.
class sharedDesignLetters {
public:
    static sharedDesignLetters read(const std::string& path);

    bool named(const std::string& dialog, const QString& text, const std::string& otherDialog,
               const QString& otherText) const;

private:
    std::set<std::pair<std::pair<std::string, QString>, std::pair<std::string, QString>>> pairs_;
};

// In the window as it stands: each control whose text is in the table shows
// the letter and the words the table gives it (of a named pair the second
// may show another letter; a letter the window's tab strips or menus have
// is theirs), two controls given one letter are a named pair, and a control
// of the program's own shows no letter the table gives a control shown with
// it. met collects the rows of the controls met.
void collectDesignLetterFaults(QWidget& window, const std::string& where, const designLetterTable& table,
                               const sharedDesignLetters& pairs,
                               std::set<std::pair<std::string, QString>>& met, std::vector<std::string>& faults);

// Input controls that no label names on screen, by the class that makes
// them and their control ids.
struct unlabelledInput {
    const char* dialog;
    std::vector<int> controls;
};

// Each input control shown (an edit, a combo box, a spin box, a list, a
// text box, a check box or radio button) has a name assistive technology
// reads: its label's, its own text, or an accessible name. An exception
// holds only while no label stands by its control.
void collectUnnamedInputFaults(QWidget& window, const std::string& where, const std::vector<unlabelledInput>& exceptions,
                               std::vector<std::string>& faults);

// Every text assistive technology reads in the window as it stands (each
// control's that gives one: a line edit, a spin box, an editable combo box's
// line edit, a text box, a program's text) answers for every piece, before,
// at and after its start, its middle, its end, -1, the caret (-2) and past
// its end, as the whole text has it (support/ui/textPieceOracle.h); a
// question that never returns ends the walk with the question named.
void collectTextReadingFaults(QWidget& window, const std::string& where, std::vector<std::string>& faults);
