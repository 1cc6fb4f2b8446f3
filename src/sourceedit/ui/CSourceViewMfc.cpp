/*
 * Ties the text-editing engine to a Qt scroll area: Qt events arrive here, are reduced to pixels,
 * key codes and bytes, and go on to engine handlers such as onKeyDown, onChar and onLButtonDown.
 * The scroll bars count columns and lines, not pixels, so ranges, scrolling and text painting need
 * charWidth and lineHeight above zero, and the code falls back to plain repaints until then. Key,
 * mouse and input method handlers first open an inputScope, from which isModifierDown answers the
 * engine. After each event has been handled, the accessible text is asked to look at the caret
 * again.
 */
#include "sourceedit/ui/CSourceViewMfc.h"

#include "platform/modalRun.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"
#include "shell/commandIds.h"
#include "sourceedit/CSourceDoc.h"
#include "sourceedit/sourceEditorSettings.h"
#include "sourceedit/ui/CSourceDocMfc.h"
#include "sourceedit/ui/sourceUiColours.h"
#include "sourceedit/ui/sourceViewAccessibility.h"
#include "sourceedit/ui/sourceViewText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>

CSourceViewMfc::CSourceViewMfc(CSourceDocMfc* document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), notFoundPrefix_("Cannot find the string '")
{
    // Both bars stay visible, so a change of range cannot show or hide one and so alter the
    // viewport size from which updateScrollRanges works out the ranges.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt does not erase the viewport before a paint event with this set, so paintEvent must cover
    // every pixel it is asked for, even on its early return.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true);
    QObject::connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
                     [this](int action) { onHorizontalAction(action); });
    installSourceViewAccessibility();
    // The document may be null: the view then has no accessible text and is registered nowhere,
    // which is why the methods below test document_ before using it.
    if (document_) {
        accessibleText_ = std::make_unique<sourceViewText>(*this, *document_);
        document_->addSourceView(this);
    }
}

// document_ is a plain pointer that is used here once more, so the document must outlive its
// views.
CSourceViewMfc::~CSourceViewMfc()
{
    if (document_)
        document_->removeSourceView(this);
}

CSourceDoc* CSourceViewMfc::getDocument() { return document_; }

QWidget* CSourceViewMfc::getWindow() { return viewport(); }

void CSourceViewMfc::OnInitialUpdate()
{
    // Set here as well as tested in showEvent, so a view initialised by its creator is not
    // initialised again when it is first shown.
    initialised_ = true;
    recalcMetrics();
    viewport()->setAcceptDrops(true);
    viewport()->update();
}

void CSourceViewMfc::OnUpdate(const void*, int hintKind, const CSourceHint* hint)
{
    // A non-zero kind without a hint has no change to describe, so it falls through to the full
    // refresh like kind 0.
    if (hintKind != 0 && hint) {
        onDocumentChanged(*hint);
    } else {
        if (accessibleText_)
            accessibleText_->textRefreshed();
        recalcMetrics();
        viewport()->update();
    }
    // Comes after both branches, so the accessible text learns of a full text refresh before it is
    // asked about the caret.
    if (accessibleText_)
        accessibleText_->caretMayHaveMoved();
}

int CSourceViewMfc::askContinueSearch(const gstrSlice&) { return 0; }

void CSourceViewMfc::OnBeginPrinting(QPrinter&) {}

void CSourceViewMfc::OnEndPrinting() {}

// Outside an input event (a command, a timer) no key counts as held: what
// the keyboard last reported belongs to some other event.
bool CSourceViewMfc::isModifierDown(Qt::KeyboardModifier modifier)
{
    return inInput_ && inputModifiers_.testFlag(modifier);
}

// --- scrolling ---

void CSourceViewMfc::getScrollPosition(int32_t& column, int32_t& line)
{
    column = horizontalScrollBar()->value();
    line = verticalScrollBar()->value();
}

void CSourceViewMfc::scrollTo(int32_t column, int32_t line)
{
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    column = std::clamp(column, 0, horizontal->maximum());
    line = std::clamp(line, 0, vertical->maximum());
    horizontal->setValue(column);
    vertical->setValue(line);
    updateCaretVisibility();
}

// The framework's scroll step. With a fixed margin only the text right of it
// moves; the whole window is drawn again either way, and the caret follows.
void CSourceViewMfc::scrollContentsBy(int dx, int dy)
{
    // The caret's rectangle is marked for repainting before placeCaret below puts the caret in its
    // new place; otherwise a trace of it could stay behind.
    if (hasKeyboardFocus)
        viewport()->update(caretShape().rect());
    bool fixedMargin = isOptionSet(sourceOptionMargin) && isOptionSet(sourceOptionFixedMargin);
    // Shifting pixels would carry a fixed margin along with the text, and without metrics there is
    // no pixel distance to shift by, so both cases repaint everything.
    if (fixedMargin || charWidth <= 0 || lineHeight <= 0) {
        viewport()->update();
    } else {
        // dx and dy are in scroll bar units, here columns and lines. With a lineHeight of 16,
        // scrolling three lines down gives dy = -3 and shifts the picture up by 48 pixels.
        viewport()->scroll(dx * charWidth, dy * lineHeight);
    }
    if (hasKeyboardFocus)
        placeCaret();
}

// Page left and right move ten columns.
void CSourceViewMfc::onHorizontalAction(int action)
{
    // Qt sends actionTriggered after it has set the slider position but before value() follows, so
    // value() is still the old column and setting the slider position replaces Qt's own page step.
    // From column 5 with a maximum of 12, a page right ends at 12 and a page left at 0.
    QScrollBar* bar = horizontalScrollBar();
    if (action == QAbstractSlider::SliderPageStepAdd)
        bar->setSliderPosition(std::min(bar->value() + 10, bar->maximum()));
    else if (action == QAbstractSlider::SliderPageStepSub)
        bar->setSliderPosition(std::max(bar->value() - 10, 0));
}

void CSourceViewMfc::updateScrollRanges()
{
    // Setting a range can clip the value and so call back into the view through scrollContentsBy;
    // the flag makes a nested call return at once. It must be cleared on every way out after this
    // point.
    if (rangesBusy_ || charWidth <= 0 || lineHeight <= 0)
        return;
    rangesBusy_ = true;
    // One less than the whole cells that fit: 807 pixels at 8 per column give 100 - 1 = 99. A
    // viewport narrower than one cell gives -1, hence the lower limits applied below.
    visibleColumns = viewport()->width() / charWidth - 1;
    visibleLines = viewport()->height() / lineHeight - 1;
    int32_t count = document_ ? document_->getLineCount() : 0;
    int32_t maxLength = document_ ? document_->maxLineLength : 0;
    // The last position is the maximum less the page plus one.
    int horizontalMax = std::max(getTabWidth() * maxLength + visibleColumns - 2, 0);
    // Lets the last line scroll up to the top of the window. With 200 lines and visibleLines 29
    // this is 227, and the range set below ends at 227 - 29 + 1 = 199, the index of the last line.
    // An empty document gives 27 - 29 + 1 = -1, which is raised to 0.
    int verticalMax = std::max(count + visibleLines - 2, 0);
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    int oldColumn = horizontal->value();
    horizontal->setPageStep(std::max(visibleColumns, 1));
    // The width allows for a longest line made wholly of tabs: with a tab width of 4, a
    // maxLineLength of 80 and 99 visible columns, horizontalMax is 417 and the last column 319.
    horizontal->setRange(0, std::max(horizontalMax - std::max(visibleColumns, 0) + 1, 0));
    vertical->setPageStep(std::max(visibleLines, 1));
    vertical->setRange(0, std::max(verticalMax - std::max(visibleLines, 0) + 1, 0));
    if (horizontal->value() != oldColumn)
        updateCaretVisibility();
    rangesBusy_ = false;
}

// --- painting and input ---

bool CSourceViewMfc::event(QEvent* event)
{
    // The base class calls the specific handler from here, so the caret is looked at after the
    // handler has had the chance to move it.
    bool handled = QAbstractScrollArea::event(event);
    if (accessibleText_)
        accessibleText_->caretMayHaveMoved();
    return handled;
}

bool CSourceViewMfc::viewportEvent(QEvent* event)
{
    bool handled = QAbstractScrollArea::viewportEvent(event);
    if (accessibleText_)
        accessibleText_->caretMayHaveMoved();
    return handled;
}

void CSourceViewMfc::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    if (charWidth <= 0 || lineHeight <= 0) {
        // A paint can come before the metrics are known. The background is still filled, since Qt
        // has erased nothing.
        painter.fillRect(event->rect(), sourceColour(getBackgroundBrush()));
        return;
    }
    draw(painter);
    // Takes off the clip, and with it one that draw may have left set, before the marker and the
    // caret go over the text. Qt still confines the painting to the region being repainted.
    painter.setClipping(false);
    // A column of -1 means no marker. Exclusive-or drawing relies on the text beneath having just
    // been redrawn: applied twice to the same pixels it would wipe the marker out.
    if (dropMarker_.column >= 0) {
        // Inverted through the halftone, as the marker always was.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(dropMarkerRect(dropMarker_), halftoneBrush(Qt::white, Qt::black));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    paintCaret(painter);
}

void CSourceViewMfc::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (charWidth > 0 && lineHeight > 0)
        updateScrollRanges();
}

void CSourceViewMfc::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (!initialised_)
        OnInitialUpdate();
}

// Refusing the focus change makes Qt pass Tab and Shift+Tab on to keyPressEvent, so they reach the
// engine as characters.
bool CSourceViewMfc::focusNextPrevChild(bool) { return false; }

namespace {

// Zero means the key is not one of these; keyPressEvent then tries characterOf, and last the text
// of the event.
int virtualKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Escape: return CSourceView::keyEscape;
    case Qt::Key_PageUp: return CSourceView::keyPageUp;
    case Qt::Key_PageDown: return CSourceView::keyPageDown;
    case Qt::Key_End: return CSourceView::keyEnd;
    case Qt::Key_Home: return CSourceView::keyHome;
    case Qt::Key_Left: return CSourceView::keyLeft;
    case Qt::Key_Up: return CSourceView::keyUp;
    case Qt::Key_Right: return CSourceView::keyRight;
    case Qt::Key_Down: return CSourceView::keyDown;
    case Qt::Key_Insert: return CSourceView::keyInsert;
    case Qt::Key_Delete: return CSourceView::keyDelete;
    default: return 0;
    }
}

int characterOf(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return '\b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return '\t';
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    default: return 0;
    }
}

} // namespace

void CSourceViewMfc::keyPressEvent(QKeyEvent* event)
{
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // Qt reports Shift+Tab as a key of its own. characterOf turns it into a plain tab, so Shift is
    // forced on here to let the engine tell the two apart.
    if (event->key() == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    // Must be in place before any engine handler is called, since the engine learns of Shift,
    // Control and Alt through isModifierDown.
    inputScope scope(*this, modifiers);
    if (int key = virtualKeyOf(event->key())) {
        onKeyDown(key);
        return;
    }
    if (int c = characterOf(event->key())) {
        onChar(c);
        return;
    }
    // Control or Alt alone make commands and menu keys, not characters;
    // both together (AltGr) type.
    bool typing = modifiers.testFlag(Qt::ControlModifier) == modifiers.testFlag(Qt::AltModifier);
    // Sends on keys without text, such as Shift alone, and command keys: Ctrl+S has Control set
    // and Alt clear, so it is not typing. A plain letter has both clear and goes on to
    // typeCharacters.
    if (event->text().isEmpty() || !typing) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    typeCharacters(event->text());
}

void CSourceViewMfc::typeCharacters(const QString& text)
{
    gstr bytes = fromUiText(text);
    for (int32_t i = 0; i < bytes.length(); ++i) {
        // Control characters are dropped. The cast to unsigned matters where char is signed: byte
        // 0xE9 would read as -23 there and be dropped too. A character encoded as several bytes
        // makes one onChar call per byte.
        if (static_cast<unsigned char>(bytes[i]) >= 0x20)
            onChar(static_cast<unsigned char>(bytes[i]));
    }
}

// Characters composed by an input method arrive here, not as key presses.
void CSourceViewMfc::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text is typed as if no modifier were held, whatever keys were used to compose it.
    inputScope scope(*this, Qt::NoModifier);
    typeCharacters(event->commitString());
    event->accept();
}

void CSourceViewMfc::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    onSetFocus();
}

void CSourceViewMfc::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    onKillFocus();
}

void CSourceViewMfc::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    inputScope scope(*this, event->modifiers());
    QPoint at = event->position().toPoint();
    CSourcePosition position = pointToPosition(at.x(), at.y());
    // The point yields a display column, in which a tab may span several; the selection is kept in
    // text columns, so the column is converted before the two are compared.
    position.column = displayToText(position.column, position.line);
    if (hasSelection() && at.x() >= marginOffset()
        && isInSelection(position, selStart, selEnd, blockSelection != 0)) {
        // A press on selected text may be the start of a drag or just a click, so the engine is
        // not told yet. mouseMoveEvent starts the drag, or mouseReleaseEvent settles it as a
        // click.
        dragPending_ = true;
        pressPoint_ = at;
        return;
    }
    onLButtonDown(at.x(), at.y());
}

void CSourceViewMfc::mouseMoveEvent(QMouseEvent* event)
{
    inputScope scope(*this, event->modifiers());
    QPoint at = event->position().toPoint();
    // While the press is undecided, moves are kept from the engine, which has not seen the button
    // go down.
    if (dragPending_) {
        if (dragBandLeft(at))
            startDrag();
        return;
    }
    onMouseMove(at.x(), at.y());
}

void CSourceViewMfc::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    inputScope scope(*this, event->modifiers());
    if (dragPending_) {
        dragPending_ = false;
        // No drag took place, so this borrows the no-effect branch of endDrag, which places the
        // caret where the button was pressed.
        endDrag(Qt::IgnoreAction, pressPoint_);
        return;
    }
    onLButtonUp();
}

// Qt sends this in place of the second press, so the engine gets no onLButtonDown for it, while
// the release that follows still arrives in mouseReleaseEvent.
void CSourceViewMfc::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    inputScope scope(*this, event->modifiers());
    QPoint at = event->position().toPoint();
    onLButtonDblClk(at.x(), at.y());
}

// --- commands ---

bool CSourceViewMfc::onCommand(int id)
{
    if (!document_)
        return false;
    switch (id) {
    case commandIds::cut: cut(); return true;
    case commandIds::copy: copy(); return true;
    case commandIds::paste: paste(); return true;
    case commandIds::find: openFindDialog(false); return true;
    case commandIds::replace: openFindDialog(true); return true;
    case commandIds::findAgain: findAgain(); return true;
    case commandIds::toggleBookmark: document_->toggleBookmark(caret.line); return true;
    case commandIds::nextBookmark:
    case commandIds::previousBookmark: {
        int32_t line = id == commandIds::nextBookmark ? document_->nextBookmark(caret.line)
                                                 : document_->previousBookmark(caret.line);
        // The bookmark calls may answer with the caret's own line; the caret then keeps its column
        // instead of jumping to the line's start.
        if (line != caret.line)
            moveCaret(0, line, 0);
        return true;
    }
    case commandIds::clearAllBookmarks: document_->clearBookmarks(); return true;
    case commandIds::print: runPrintCommand(); return true;
    case commandIds::printPreview: runPrintPreview(); return true;
    default: return false;
    }
}

// Answers for the same ids as onCommand, so a command added to one switch needs its case in the
// other.
bool CSourceViewMfc::onUpdateCommand(commandState& state)
{
    if (!document_)
        return false;
    switch (state.id) {
    case commandIds::cut:
    case commandIds::copy: state.enable(hasSelection()); return true;
    case commandIds::paste: {
        const QMimeData* data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
        state.enable(data && data->hasText());
        return true;
    }
    case commandIds::find:
    case commandIds::replace:
    case commandIds::toggleBookmark:
    case commandIds::print:
    case commandIds::printPreview: state.enable(); return true;
    case commandIds::findAgain: state.enable(!lastSearchText().isEmpty()); return true;
    case commandIds::nextBookmark:
    case commandIds::previousBookmark:
    case commandIds::clearAllBookmarks: state.enable(document_->hasBookmarks()); return true;
    default: return false;
    }
}

// --- errors ---

namespace {

// Gives 26 as "1a (26)"; a negative value shows its unsigned bit pattern first, so -123 becomes
// "ffffff85 (-123)".
gstr hexAndDecimal(int value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%x (%d)", static_cast<unsigned>(value), value);
    return gstr(text);
}

} // namespace

// The order of the tests decides the message. The two known document errors win over the
// operation, so a paste into a read-only document is reported as read-only and not as a clipboard
// error. Whatever matches no case shows both codes.
void CSourceViewMfc::reportError(int operation, int documentError, int viewError)
{
    gstr text;
    bool clipboard = operation == opCut || operation == opPaste || operation == opCopy;
    if (documentError == CSourceDoc::errorLineTooLong) {
        text.assign("Command failed. Maximum line length exceeded.");
    } else if (documentError == CSourceDoc::errorReadOnly) {
        text.assign("Command failed. Document is read-only.");
    } else if (clipboard && viewError == viewErrorClipboardMemory) {
        text.assign("Clipboard memory error.");
    } else if (clipboard) {
        text.assign("Clipboard error: ");
        text.append(hexAndDecimal(viewError));
        text.append(".");
    } else if (operation == opPrinting && viewError == viewErrorMargins) {
        text.assign("Invalid printing margins.");
    } else if (operation == opPrinting) {
        text.assign("Printing error: ");
        text.append(hexAndDecimal(viewError));
        text.append(".");
    } else {
        text.assign("Command failed. Doc error ");
        text.append(hexAndDecimal(documentError));
        text.append(". View error ");
        text.append(hexAndDecimal(viewError));
        text.append(".");
    }
    messageBox(text, gbuttons::ok, gicon::error);
}
