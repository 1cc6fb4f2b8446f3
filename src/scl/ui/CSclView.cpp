/*
 * Adds to the source view what SCL needs: colours, fonts, keyword help, a context menu and, for
 * station programs, the pasting of tags picked in a dialog. Accelerator keys and menu choices
 * become command ids, which are offered to the view, its document, the frame and the application
 * in turn until one takes them; the enabled state of a menu item is asked along the same chain. A
 * picked tag goes into the text through insertText() as one undo record. Colours are looked up in
 * the shared SCL table at each request.
 */
#include "scl/ui/CSclView.h"

#include "foundation/charClasses.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/legacyTables.h"
#include "platform/helpViewer.h"
#include "platform/modalRun.h"
#include "platform/textCodec.h"
#include "ports/portTables.h"
#include "registers/registerTables.h"
#include "scl/gsclTokenizer.h"
#include "scl/sclTables.h"
#include "scl/ui/CG2DriverProgramEditor.h"
#include "scl/ui/CPasteCascadeTagDialogs.h"
#include "scl/ui/CPasteRegisterTagDialog.h"
#include "scl/ui/CSclDoc.h"
#include "scl/ui/sclColourTable.h"
#include "scl/ui/sclMenus.h"
#include "shell/applicationServices.h"
#include "shell/commandIds.h"
#include "shell/mainWindow.h"
#include "sourceedit/CSourceUndoRecord.h"
#include "sourceedit/sourceColour.h"
#include "sourceedit/sourceEditorSettings.h"
#include "sourceedit/ui/sourceUiColours.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPrinter>
#include <cstdlib>

namespace {

constexpr int fallbackFontHeight = 10;
constexpr int printFontPoints = 10;
constexpr int marginCells = 2;
constexpr int keyboardMenuOffset = 5;
constexpr int lineTextId = 32857;

// The screen fonts are made once, by the first SCL view that is shown.
bool firstView = true;

// An empty runner, as at the start, means that the menu is really shown.
CSclView::contextMenuRunner& menuRunner()
{
    static CSclView::contextMenuRunner runner;
    return runner;
}

// Without a display nobody could choose: the menu would wait for ever.
int runMenu(QMenu& menu, const QPoint& at)
{
    // A runner that has been set replaces the menu altogether. Its answer is used as the command
    // id, with 0 for no choice.
    if (const CSclView::contextMenuRunner& runner = menuRunner())
        return runner(menu, at);
    if (modalRunsUnattended())
        return 0;
    QAction* chosen = menu.exec(at);
    // A dismissed menu gives no action. The id is the data that openContextMenu() stored in the
    // action.
    return chosen ? chosen->data().toInt() : 0;
}

// Letters and digits of any script, as the run-time's classification of the
// user's code page says.
bool isLetterOrDigit(char c)
{
    if (charClass::isAlnum(c))
        return true;
    // An ASCII character refused above is settled; the rest need the code page. The cast matters
    // where char is signed: byte 0xE9 would be -23 there and pass for a value below 0x80.
    if (static_cast<unsigned char>(c) < 0x80)
        return false;
    QString text = toUiText(gstrSlice(&c, 1));
    return !text.isEmpty() && text.at(0).isLetterOrNumber();
}

// The signs accepted besides letters and digits belong to the keyword, so looking up help for a
// word that ends in $ passes the $ on too.
bool isKeywordChar(char c) { return isLetterOrDigit(c) || c == '_' || c == '$' || c == '%' || c == '#'; }

} // namespace

CSclView::CSclView(CSclDoc* document, QWidget* parent) : CSourceViewMfc(document, parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

CSclView::~CSclView() = default;

// The constructor accepts nothing but a CSclDoc, which is what the unchecked cast rests on.
CSclDoc* CSclView::sclDocument() const { return static_cast<CSclDoc*>(document()); }

void CSclView::setContextMenuRunner(contextMenuRunner runner) { menuRunner() = std::move(runner); }

void CSclView::OnInitialUpdate()
{
    if (firstView) {
        int height = QFontInfo(QApplication::font()).pixelSize();
        // At 72 dots per inch a point is one pixel, so the pixel size of the application font
        // serves unchanged as the height.
        createScreenFonts(height != 0 ? std::abs(height) : fallbackFontHeight, 72);
        firstView = false;
    }
    CSourceViewMfc::OnInitialUpdate();
    marginColumns = marginCells;
    // The margin is set after the base has done its initial update, so the metrics have to be
    // worked out again.
    recalcMetrics();
}

void CSclView::OnBeginPrinting(QPrinter& printer)
{
    // The fonts are made for the printer's resolution before the base begins printing, and
    // OnEndPrinting() deletes them after the base has ended it, so they exist for the whole run.
    createPrintFonts(printFontPoints, printer.logicalDpiY());
    CSourceViewMfc::OnBeginPrinting(printer);
}

void CSclView::OnEndPrinting()
{
    CSourceViewMfc::OnEndPrinting();
    deletePrintFonts();
}

// Margins take the colour of scroll bars.
void CSclView::beginDraw(int32_t firstLine, const QRect& clip, QPainter& dc, CSourceDrawState& state)
{
    // The margin fields have to be filled in before the base gets the state to draw with.
    state.marginSet = true;
    state.marginBrush = sourceColour(systemColourRef(sysColourIndexScrollBar));
    CSourceViewMfc::beginDraw(firstLine, clip, dc, state);
}

const CSourceTokenStyle* CSclView::getTokenStyle(int kind)
{
    CSourceTokenInfoArray& table = sclColourTable();
    // The answer points into the shared table, not to a copy, so it should not be kept while the
    // table is being replaced. A kind outside the table gives null.
    return kind >= 0 && kind < table.size() ? &table[kind] : nullptr;
}

// The source editor's default with what the user chose for plain text (the
// first entry of the table), in the shared Courier New fonts.
const CSourceTokenStyle& CSclView::getDefaultStyle()
{
    // Starting from the base style at each call drops what an earlier call set. Otherwise a
    // plain-text colour that the user has since taken back would stay.
    static_cast<CSourceTokenStyle&>(defaultStyle_) = sourceBaseDefaultStyle();
    CSourceTokenInfoArray& table = sclColourTable();
    if (table.size() > 0) {
        const CSourceTokenInfo& plain = table[0];
        uint32_t colour = 0;
        // Where the table entry supplies no colour, the one from the base style remains.
        if (plain.getForeground(colour, 0))
            defaultStyle_.setColour(CSourceTokenStyle::screenForegroundColour, colour, 1);
        if (plain.getBackground(colour, 0))
            defaultStyle_.setColour(CSourceTokenStyle::screenBackgroundColour, colour, 1);
    }
    defaultStyle_.setFontStyle(CSourceTokenStyle::fontNormal, 0);
    defaultStyle_.setFontStyle(CSourceTokenStyle::fontNormal, 1);
    return defaultStyle_;
}

// The & counts as part of a word here but not of a keyword: in &abc the word is all four
// characters, while help is looked up for abc.
int CSclView::isWordChar(char c) { return isKeywordChar(c) || c == '&'; }

// --- commands ---

bool CSclView::onCommand(int id)
{
    switch (id) {
    case findKeywordCommand: OnFindKeyword(); return true;
    case goToLineCommand: goToLine(); return true;
    case selectAllCommand: OnSelectAll(); return true;
    default: return CSourceViewMfc::onCommand(id);
    }
}

bool CSclView::onUpdateCommand(commandState& state)
{
    CSclDoc* doc = sclDocument();
    switch (state.id) {
    case findKeywordCommand: state.enable(canFindKeyword()); return true;
    case goToLineCommand: state.enable(); return true;
    case selectAllCommand:
        // A single empty line is the one case with nothing to select.
        state.enable(doc && (doc->getLineCount() > 1 || doc->getLineLength(0) > 0));
        return true;
    case overwriteIndicator:
    // For these indicators enabled mirrors the overwrite setting; it does not say whether a
    // command can run.
    case frameOverwriteIndicator: state.enable(sourceEditorOverwrite); return true;
    case lineIndicator: {
        gstr text;
        // Lines count from 0 inside the editor and from 1 for the user.
        text.format(lineTextId, caret.line + 1);
        state.enable();
        state.setText(text);
        return true;
    }
    default: return CSourceViewMfc::onUpdateCommand(state);
    }
}

bool CSclView::canFindKeyword() const
{
    // Without a selection the word at the caret will do. A selection has to lie within one line
    // and must not be a block, because its text is used as the keyword unchanged.
    return !hasSelection() || (selStart.line == selEnd.line && !blockSelection);
}

gstr CSclView::keywordAtCaret()
{
    CSclDoc* doc = sclDocument();
    if (!doc)
        return gstr("");
    if (hasSelection())
        return doc->getText(selStart, selEnd);
    const char* text = doc->lineText(caret.line);
    int32_t length = doc->getLineLength(caret.line);
    // A caret beyond the end of the line touches no word. A column equal to the length is let
    // through, so that a caret right behind the last word still finds it.
    if (length == 0 || caret.column > length)
        return gstr("");
    int32_t start = caret.column;
    // The word is widened from the caret in both directions. In "PRINT x" with the caret at column
    // 5, start moves back to 0 and end stays at 5 because of the space, which gives PRINT. With no
    // keyword character on either side the result is empty.
    while (start > 0 && isKeywordChar(text[start - 1]))
        --start;
    int32_t end = caret.column;
    while (end < length && isKeywordChar(text[end]))
        ++end;
    return gstr(gstrSlice(text + start, end - start));
}

void CSclView::OnFindKeyword()
{
    if (!canFindKeyword())
        return;
    gstr keyword = keywordAtCaret();
    applicationServices* app = theApplication();
    if (app)
        setHelpFile(app->sclHelpPath());
    // The help file is a shared setting, so the main one is put back right after the call; later
    // help requests would otherwise look in the SCL help.
    showHelp(helpCommand::keyword, 0, keyword);
    if (app)
        setHelpFile(app->mainHelpPath());
}

void CSclView::OnSelectAll()
{
    CSclDoc* doc = sclDocument();
    if (!doc)
        return;
    int32_t last = doc->lastLine();
    // These functions take the column first and then the line. The selection starts at the top and
    // is extended to the end of the last line, where the caret goes as well.
    setSelectionPoint(0, 0);
    extendSelection(doc->getLineLength(last), last);
    setCaretPosition(doc->getLineLength(last), last);
    ensureCaretVisible();
    viewport()->update();
}

void CSclView::insertText(const gstrSlice& text)
{
    // A block selection is not replaced: the text then goes in at the caret.
    bool selection = hasSelection() && !blockSelection;
    CSourcePosition at = selection ? selStart : caret;
    auto record = std::make_unique<CSourceUndoInsert>(at.column, at.line, text);
    // The replaced range travels in the same record as the new text, so replacing is one step for
    // undo.
    if (selection)
        record->setReplaceRange(selEnd);
    // If the edit is refused, the code below must not run, and the selection is left for the user.
    if (!execute(std::move(record), opEditing))
        return;
    if (selection)
        clearSelection();
    // Both positions join the caret, so that no point from before the insertion is left as the
    // start of a selection.
    selStart = anchor = caret;
}

// --- routing, keys and the context menu ---

commandTarget* CSclView::frameCommands() const
{
    // The view can stand in the main window or in the driver program editor, and each has its own
    // commands. Under another window the answer is null, which the routing skips.
    QWidget* top = window();
    if (auto* main = dynamic_cast<mainWindow*>(top))
        return &main->commands();
    if (auto* editor = dynamic_cast<CG2DriverProgramEditor*>(top))
        return &editor->commands();
    return nullptr;
}

void CSclView::routeCommand(int id)
{
    applicationServices* app = theApplication();
    // The order decides who wins: the first target that answers true ends the search, and a
    // command nobody takes is dropped.
    commandTarget* targets[] = {this, document(), frameCommands(), app ? &app->commands() : nullptr};
    for (commandTarget* t : targets) {
        if (t && t->onCommand(id))
            return;
    }
}

commandState CSclView::commandStateOf(int id)
{
    commandState state;
    state.id = id;
    applicationServices* app = theApplication();
    // The order has to match routeCommand(), so that the state comes from the target that would
    // also run the command.
    commandTarget* targets[] = {this, document(), frameCommands(), app ? &app->commands() : nullptr};
    for (commandTarget* t : targets) {
        if (t && t->onUpdateCommand(state))
            return state;
    }
    return state;
}

void CSclView::keyPressEvent(QKeyEvent* event)
{
    // Shift must be the sole modifier; Ctrl+Shift+F10 is left to the tests below.
    bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (shiftF10 || event->key() == Qt::Key_Menu) {
        openContextMenu(viewport()->mapToGlobal(QPoint(keyboardMenuOffset, keyboardMenuOffset)));
        return;
    }
    // Accelerators are looked up before the base sees the key, which would otherwise treat it as
    // editing input. The enabled state is not asked here, so OnFindKeyword() needs its own test.
    if (int command = sclMenus::acceleratorCommand(event->key(), static_cast<int>(event->modifiers()))) {
        routeCommand(command);
        return;
    }
    CSourceViewMfc::keyPressEvent(event);
}

void CSclView::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for by other means than the mouse opens near the top left corner of the text,
    // as it does for Shift+F10.
    QPoint at = event->reason() == QContextMenuEvent::Mouse
                    ? event->globalPos()
                    : viewport()->mapToGlobal(QPoint(keyboardMenuOffset, keyboardMenuOffset));
    openContextMenu(at);
}

void CSclView::openContextMenu(const QPoint& globalPosition)
{
    QMenu menu(this);
    sclMenus::fillMenu(menu, sclMenus::contextMenu(getContextMenuId()), [this](QMenu& owner, int id, const char* text) {
        QAction* action = owner.addAction(QString::fromLatin1(text));
        action->setData(id);
        // The states are asked once, while the menu is being filled, so they reflect the caret and
        // selection at that moment.
        action->setEnabled(commandStateOf(id).enabled);
    });
    // The command is routed after the menu has closed, so a dialog it opens does not run inside
    // the menu.
    if (int chosen = runMenu(menu, globalPosition))
        routeCommand(chosen);
}

// --- the two views ---

CSclLocalView::CSclLocalView(CSclDoc* document, QWidget* parent) : CSclView(document, parent) {}

int CSclLocalView::getContextMenuId() const { return sclMenus::driverContextMenu; }

// --- the station program view and its Paste Special commands ---

namespace {

enum pasteCommand : int {
    pastePortTag = commandIds::pastePortTag,
    pasteRegisterTag = commandIds::pasteRegisterTag,
    pasteProgramTag = commandIds::pasteProgramTag,
    pasteDeviceTag = commandIds::pasteDeviceTag,
    pasteCommandTag = commandIds::pasteCommandTag,
    pasteDataObjectTag = commandIds::pasteDataObjectTag,
    pasteDriverProgramTag = commandIds::pasteDriverProgramTag,
    pasteResponseTag = commandIds::pasteResponseTag,
    pasteMessageTag = commandIds::pasteMessageTag,
    pasteReplyTag = commandIds::pasteReplyTag,
    pasteParameterTag = commandIds::pasteParameterTag,
};

template <class Table>
bool holdsObjects(const Table& table)
{
    return table.count() > 0;
}

// Whether the station has what the picker of the command offers.
bool pasteEnabled(int command)
{
    // Most pickers need a serial port as well as a driver of the right kind. A station with a port
    // and legacy drivers alone enables devices, commands, responses, messages and replies, but
    // neither data objects nor driver programs.
    bool ports = holdsObjects(station::serialPorts());
    bool g2 = holdsObjects(station::g2Drivers());
    bool legacy = holdsObjects(station::legacyDrivers());
    switch (command) {
    case pastePortTag: return ports;
    case pasteRegisterTag: return holdsObjects(station::registers());
    case pasteProgramTag: return holdsObjects(station::programs());
    case pasteDeviceTag:
    case pasteCommandTag: return ports && (g2 || legacy);
    case pasteDataObjectTag:
    case pasteDriverProgramTag: return ports && g2;
    case pasteResponseTag:
    case pasteMessageTag:
    case pasteReplyTag: return ports && legacy;
    case pasteParameterTag: return holdsObjects(station::legacyParameters());
    default: return false;
    }
}

// The picker of the command, made without a parent; null for another
// command.
std::unique_ptr<CPasteTagDialog> makePasteDialog(int command)
{
    // There is no case for pasteRegisterTag, which gives null here; pasteTag() deals with it
    // beforehand.
    switch (command) {
    case pastePortTag: return std::make_unique<CPasteSerialPortTagDialog>();
    case pasteProgramTag: return std::make_unique<CPasteProgramTagDialog>();
    case pasteParameterTag: return std::make_unique<CPasteLegacyParameterTagDialog>();
    case pasteDeviceTag: return std::make_unique<CPasteSerialDeviceTagDialog>();
    case pasteCommandTag: return std::make_unique<CPasteCommandTagDialog>(false);
    // Commands and replies share one dialog class, as do responses and messages below; the flag
    // tells them apart.
    case pasteReplyTag: return std::make_unique<CPasteCommandTagDialog>(true);
    case pasteResponseTag: return std::make_unique<CPasteLegacyResponseTagDialog>(false);
    case pasteMessageTag: return std::make_unique<CPasteLegacyResponseTagDialog>(true);
    case pasteDataObjectTag: return std::make_unique<CPasteDataObjectTagDialog>();
    case pasteDriverProgramTag: return std::make_unique<CPasteDriverProgramTagDialog>();
    default: return nullptr;
    }
}

bool isPasteCommand(int id)
{
    // A paste command missing from this list would go to CSclView instead and never reach
    // pasteTag(), even with a picker of its own.
    switch (id) {
    case pastePortTag: case pasteRegisterTag: case pasteProgramTag: case pasteDeviceTag: case pasteCommandTag:
    case pasteDataObjectTag: case pasteDriverProgramTag: case pasteResponseTag: case pasteMessageTag:
    case pasteReplyTag: case pasteParameterTag: return true;
    default: return false;
    }
}

} // namespace

CSclGlobalView::CSclGlobalView(CSclDoc* document, QWidget* parent) : CSclView(document, parent) {}

int CSclGlobalView::getContextMenuId() const { return sclMenus::stationContextMenu; }

bool CSclGlobalView::onCommand(int id)
{
    // The test comes before the base is asked, so paste commands are handled in this view; the
    // driver program view has no such override.
    if (!isPasteCommand(id))
        return CSclView::onCommand(id);
    pasteTag(id);
    return true;
}

bool CSclGlobalView::onUpdateCommand(commandState& state)
{
    if (!isPasteCommand(state.id))
        return CSclView::onUpdateCommand(state);
    state.enable(pasteEnabled(state.id));
    return true;
}

void CSclGlobalView::pasteTag(int command)
{
    // The register picker is built here directly, since makePasteDialog() does not offer it.
    if (command == pasteRegisterTag) {
        CPasteRegisterTagDialog dialog;
        if (dialog.DoModal() == IDOK)
            insertText(dialog.result());
        return;
    }
    std::unique_ptr<CPasteTagDialog> dialog = makePasteDialog(command);
    // The text is read while the dialog object still exists. Cancel inserts nothing and leaves no
    // undo record.
    if (dialog && dialog->DoModal() == IDOK)
        insertText(dialog->result());
}
