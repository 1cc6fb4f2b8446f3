#pragma once

class QAccessibleEvent;

// Assistive technology reads a source view as it read the text editor the
// view stands in for: an editable, multi-line text named for its document,
// with the text interface (the text by offsets, by character, word,
// sentence, line or paragraph, the caret, the selections, the characters'
// places on the screen and their fonts and colours) and the editable text
// interface, whose edits are the document's undoable edits. The text is read
// line by line as it is asked for, so that a document of a million lines
// costs nothing more while nothing reads it (sourceViewText).

// Has the accessible interface of every source view made by the factory;
// installed once, whenever it is called again.
void installSourceViewAccessibility();

// Whether assistive technology, or the receiver below, listens.
bool sourceViewListening();
// Tells assistive technology, or the receiver, of a change in a source view.
void announceSourceView(QAccessibleEvent& event);

// Where the announcements go in place of assistive technology, which the
// offscreen platform never has listen; null to send them to it again.
// Returns the one before.
using sourceViewAnnouncements = void (*)(QAccessibleEvent* event);
sourceViewAnnouncements setSourceViewAnnouncements(sourceViewAnnouncements receiver);
