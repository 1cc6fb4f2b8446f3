#pragma once

#include <QAccessible>
#include <QString>
#include <string>
#include <vector>

class QPlainTextEdit;

// A piece a reader asks for, as the whole text has it.
struct readerPiece {
    int start;
    int end;
    QString text;
};

// The piece before (side -1), at (0) or after (1) an offset of the whole
// text, found afresh over all of it. A paragraph, a line and the whole text
// are as Qt's own text interface finds them, a line ending at each line
// feed; where the text is shown on rows that wrap its lines, a line is a row,
// rows giving where each starts. Characters, words and sentences lie between
// consecutive edges: the text's ends and where QTextBoundaryFinder finds one
// start or end (Qt's own search never ends at some ends of a text). At the
// text's end lies an empty piece. Offset -1 is the text's end.
readerPiece expectedPiece(const QString& text, QAccessible::TextBoundaryType type, int side, int offset,
                          const std::vector<int>& rows = {});

// Every kind of piece before, at and after the offset (-2 the caret), read
// through the interface, against the whole text it shows; each question
// under a deadline (support/ui/answerDeadline.h). Each piece read otherwise
// is a fault, told by the question and both answers.
std::vector<std::string> pieceFaultsAt(QAccessibleTextInterface* text, const QString& shown, int offset,
                                       const std::vector<int>& rows = {});
void expectPiecesAt(QAccessibleTextInterface* text, const QString& shown, int offset,
                    const std::vector<int>& rows = {});

// Where the rows a text box shows start, found from where it draws a caret
// at each offset.
std::vector<int> shownRows(const QPlainTextEdit& box);
