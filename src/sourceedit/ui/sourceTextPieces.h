#pragma once

#include "sourceedit/ui/sourceViewText.h"

#include <QAccessible>
#include <cstdint>

// Which piece of the text a reader asks for: the one before the piece that
// holds an offset, that piece, or the one after it.
enum class sourcePieceSide { before, at, after };

// The pieces a reader reads a source view's text by. A line or paragraph is
// a line of the document with its line break; the whole text is one piece
// (read at an offset only). Characters, words and sentences lie between
// edges: the text's start and end, and where QTextBoundaryFinder finds a
// character, word or sentence start or end. So the blanks between two
// words are a piece too, and may run over many lines: the search reads the
// lines around the offset, and a line more wherever an edge it needs lies
// past them. At the text's end lies an empty piece.
//
// Offset -1 is the text's end. An offset outside the text, or a piece that
// is not there, gives {-1, -1}.
sourceTextRange sourceTextPiece(sourceViewText& text, QAccessible::TextBoundaryType type, sourcePieceSide side,
                                int64_t offset);
