/*
 * Describes the SCL menus, tool bar and shortcut keys as constant tables and hands them out as
 * spans. The tables carry only command ids and texts; running a command is left to the caller.
 * fillMenu turns a table into a QMenu, using the level of each entry to decide which submenu it
 * goes into. acceleratorCommand looks up a pressed key in a table of its own, so a shortcut shown
 * in a menu text and the key that works are kept in separate places.
 */
#include "scl/ui/sclMenus.h"

#include "shell/commandIds.h"

#include <QMenu>
#include <algorithm>
#include <Qt>
#include <initializer_list>
#include <vector>

namespace sclMenus {

namespace {

// An entry is a level, a command and a text. Command 0 with no text is a separator; command 0 with
// a text opens a submenu, whose entries follow one level deeper, as under Legacy Objects. The
// letter after & is the access key, and no two entries of the same level share one here.
constexpr menuEntry stationContext[] = {
    {1, commandIds::cut, "Cu&t"},
    {1, commandIds::copy, "&Copy"},
    {1, commandIds::paste, "&Paste"},
    {1, 0, nullptr},
    {1, commandIds::print, "Pri&nt..."},
    {1, 0, nullptr},
    {1, commandIds::pastePortTag, "Paste P&ort Tag..."},
    {1, commandIds::pasteRegisterTag, "Paste &Register Tag..."},
    {1, commandIds::pasteProgramTag, "Paste Pro&gram Tag..."},
    {1, 0, nullptr},
    {1, commandIds::pasteDeviceTag, "Paste &Device Tag..."},
    {1, commandIds::pasteCommandTag, "Paste Co&mmand Tag..."},
    {1, commandIds::pasteDataObjectTag, "Paste Data Ob&ject Tag..."},
    {1, commandIds::pasteDriverProgramTag, "Paste Dri&ver Program Tag..."},
    {1, 0, nullptr},
    {1, commandIds::sclLanguageHelp, "&Language Help..."},
    {1, commandIds::findKeyword, "&Keyword Help..."},
    {1, 0, nullptr},
    {1, commandIds::properties, "Propert&ies..."},
    {1, commandIds::sclSyntaxColours, "Synta&x Colours..."},
    {1, 0, nullptr},
    {1, 0, "Legacy Objects"},
    {2, commandIds::pasteResponseTag, "Paste Re&sponse Tag..."},
    {2, commandIds::pasteMessageTag, "Paste Messag&e Tag..."},
    {2, commandIds::pasteReplyTag, "Paste Repl&y Tag..."},
    {2, commandIds::pasteParameterTag, "Paste Parameter Tag..."},
};

// Flat, with no submenu. Data Object Tag has the access key O here but J in the station menu,
// where Port Tag takes O.
constexpr menuEntry driverContext[] = {
    {1, commandIds::cut, "Cu&t"},
    {1, commandIds::copy, "&Copy"},
    {1, commandIds::paste, "&Paste"},
    {1, 0, nullptr},
    {1, commandIds::print, "Pri&nt..."},
    {1, 0, nullptr},
    {1, commandIds::pasteCommandTag, "Paste Co&mmand Tag..."},
    {1, commandIds::pasteDataObjectTag, "Paste Data &Object Tag..."},
    {1, commandIds::pasteProgramTag, "Paste Pro&gram Tag..."},
    {1, 0, nullptr},
    {1, commandIds::sclLanguageHelp, "&Language Help..."},
    {1, commandIds::findKeyword, "&Keyword Help..."},
    {1, 0, nullptr},
    {1, commandIds::properties, "Propert&ies..."},
    {1, commandIds::sclSyntaxColours, "Synta&x Colours..."},
};

// Level 0 entries are the titles of the menu bar. This table does not suit fillMenu, which raises
// level 0 to 1: a title would become a submenu and its level 1 entries would land beside it, not
// in it. The keys after \t repeat those in accelerators, so a changed key has to be changed in
// both.
constexpr menuEntry editorMenu[] = {
    {0, 0, "&File"},
    {1, commandIds::closeWindow, "&Close Window"},
    {1, 0, nullptr},
    {1, commandIds::print, "&Print...\tCtrl+P"},
    {1, commandIds::printPreview, "Print Pre&view"},
    {1, commandIds::printSetup, "P&rint Setup..."},
    {1, 0, nullptr},
    {1, commandIds::closeEditor, "C&lose Editor"},

    {0, 0, "&Edit"},
    {1, commandIds::undo, "&Undo\tCtrl+Z"},
    {1, commandIds::redo, "&Redo"},
    {1, 0, nullptr},
    {1, commandIds::cut, "Cu&t\tCtrl+X"},
    {1, commandIds::copy, "&Copy\tCtrl+C"},
    {1, commandIds::paste, "&Paste\tCtrl+V"},
    {1, 0, "Paste Spec&ial"},
    {2, commandIds::pasteCommandTag, "&Command Tag..."},
    {2, commandIds::pasteDataObjectTag, "&Object Tag..."},
    {2, commandIds::pasteProgramTag, "Pro&gram Tag..."},
    {1, commandIds::selectAll, "Select &All\tCtrl+A"},
    {1, 0, nullptr},
    {1, commandIds::goToLine, "Go To Li&ne...\tCtrl+L"},
    {1, commandIds::find, "&Find...\tCtrl+F"},
    {1, commandIds::findAgain, "Find A&gain\tCtrl+G"},
    {1, commandIds::replace, "R&eplace...\tCtrl+H"},
    {1, 0, nullptr},
    {1, commandIds::toggleBookmark, "Toggle &Bookmark\tCtrl+B"},
    {1, commandIds::previousBookmark, "Pre&vious Bookmark"},
    {1, commandIds::nextBookmark, "Ne&xt Bookmark"},
    {1, commandIds::clearAllBookmarks, "Clear All Boo&kmarks"},
    {1, 0, nullptr},
    {1, commandIds::properties, "Pr&operties...\tAlt+Enter"},
    {1, commandIds::sclSyntaxColours, "SCL S&yntax Colours..."},

    {0, 0, "&Window"},
    {1, commandIds::viewMainToolBar, "Show &Tool Bar"},
    {1, commandIds::viewStatusBar, "Show &Status Bar"},
    {1, 0, nullptr},
    {1, commandIds::cascade, "&Cascade"},
    {1, commandIds::tileHorizontally, "Tile &Horizontally"},
    {1, commandIds::tileVertically, "Tile &Vertically"},
    {1, commandIds::arrangeIcons, "&Arrange Icons"},
    {1, commandIds::closeAll, "Close Al&l"},

    {0, 0, "&Help"},
    {1, commandIds::helpContents, "&Quillane..."},
    {1, commandIds::sclLanguageHelp, "&SCL Language..."},
    {1, commandIds::findKeyword, "&Find Keyword...\tCtrl+F1"},
    {1, 0, nullptr},
    {1, commandIds::about, "&About K.O.R.V.E.L..."},
};

// The Paste Special submenu, the bookmarks and the colours item, which the
// main frame's Edit menu and a station program's own Edit menu both hold.
constexpr menuEntry pasteSpecial[] = {
    {1, 0, "Paste Spec&ial"},
    {2, commandIds::pastePortTag, "&Port Tag..."},
    {2, commandIds::pasteRegisterTag, "&Register Tag..."},
    {2, commandIds::pasteProgramTag, "Pro&gram Tag..."},
    {2, commandIds::pasteDeviceTag, "&Device Tag..."},
    {2, commandIds::pasteCommandTag, "&Command Tag..."},
    {2, commandIds::pasteDataObjectTag, "Data &Object Tag..."},
    {2, commandIds::pasteDriverProgramTag, "Dri&ver Program Tag..."},
    {2, 0, "Legacy Objects"},
    {3, commandIds::pasteResponseTag, "Re&sponse Tag..."},
    {3, commandIds::pasteMessageTag, "Messag&e Tag..."},
    {3, commandIds::pasteReplyTag, "Repl&y Tag..."},
    {3, commandIds::pasteParameterTag, "Parameter Tag..."},
};

// editorMenu holds its own copy of these entries, so a new text or key belongs in both tables.
constexpr menuEntry bookmarks[] = {
    {1, commandIds::toggleBookmark, "Toggle &Bookmark\tCtrl+B"},
    {1, commandIds::previousBookmark, "Pre&vious Bookmark"},
    {1, commandIds::nextBookmark, "Ne&xt Bookmark"},
    {1, commandIds::clearAllBookmarks, "Clear All Boo&kmarks"},
};

constexpr menuEntry syntaxColours[] = {{1, commandIds::sclSyntaxColours, "SCL S&yntax Colours..."}};

// An array of one entry, so that joined can take it as a part like the others.
constexpr menuEntry separator[] = {{1, 0, nullptr}};

constexpr menuEntry searchItems[] = {
    {1, commandIds::goToLine, "Go To Li&ne...\tCtrl+L"},
    {1, commandIds::find, "&Find...\tCtrl+F"},
    {1, commandIds::findAgain, "Find A&gain\tCtrl+G"},
    {1, commandIds::replace, "R&eplace...\tCtrl+H"},
};

constexpr menuEntry propertiesItem[] = {{1, commandIds::properties, "Pr&operties...\tAlt+Return"}};

// Copies the entries in the order of the parts. The texts are not copied, so the strings behind
// the pointers must outlive the result.
std::vector<menuEntry> joined(std::initializer_list<std::span<const menuEntry>> parts)
{
    std::vector<menuEntry> entries;
    for (std::span<const menuEntry> part : parts)
        entries.insert(entries.end(), part.begin(), part.end());
    return entries;
}

// A bare 0 is enough for a gap here, as there is no text to tell it from a submenu.
constexpr int editorToolbar[] = {
    commandIds::cut, commandIds::copy, commandIds::paste, 0, commandIds::print, 0, commandIds::helpContents,
    commandIds::findKeyword, 0, commandIds::undo, commandIds::redo, 0, commandIds::toggleBookmark,
    commandIds::nextBookmark, commandIds::previousBookmark, commandIds::clearAllBookmarks, 0, commandIds::cascade,
    commandIds::tileHorizontally, commandIds::tileVertically
};

// The main Enter key and the one on the keypad are different keys in Qt, Key_Return and Key_Enter,
// so Properties needs a row for each.
constexpr accelerator accelerators[] = {
    {Qt::Key_A, Qt::ControlModifier, commandIds::selectAll},
    {Qt::Key_B, Qt::ControlModifier, commandIds::toggleBookmark}, {Qt::Key_C, Qt::ControlModifier, commandIds::copy},
    {Qt::Key_F, Qt::ControlModifier, commandIds::find}, {Qt::Key_G, Qt::ControlModifier, commandIds::findAgain},
    {Qt::Key_H, Qt::ControlModifier, commandIds::replace}, {Qt::Key_L, Qt::ControlModifier, commandIds::goToLine},
    {Qt::Key_P, Qt::ControlModifier, commandIds::print}, {Qt::Key_V, Qt::ControlModifier, commandIds::paste},
    {Qt::Key_F1, Qt::ControlModifier, commandIds::findKeyword},
    {Qt::Key_Return, Qt::AltModifier, commandIds::properties}, {Qt::Key_Enter, Qt::AltModifier, commandIds::properties},
    {Qt::Key_X, Qt::ControlModifier, commandIds::cut}, {Qt::Key_Z, Qt::ControlModifier, commandIds::undo},
};

} // namespace

std::span<const menuEntry> contextMenu(int id)
{
    if (id == stationContextMenu)
        return stationContext;
    if (id == driverContextMenu)
        return driverContext;
    // An empty span is harmless to fillMenu, which then adds nothing.
    return {};
}

std::span<const menuEntry> driverEditorMenu() { return editorMenu; }

std::span<const menuEntry> documentEditMenu()
{
    // Static, because the returned span owns nothing and needs the vector to stay alive. The list
    // is joined on the first call and reused, so later changes in what editMenuBasics() returns
    // would not show.
    static const std::vector<menuEntry> entries =
        joined({editMenuBasics(), pasteSpecial, separator, searchItems, separator, bookmarks, separator,
                syntaxColours, separator, propertiesItem});
    return entries;
}

std::span<const menuEntry> pasteSpecialMenu() { return pasteSpecial; }

std::span<const menuEntry> bookmarkItems() { return bookmarks; }

std::span<const menuEntry> syntaxColoursItem() { return syntaxColours; }

std::span<const int> driverEditorToolbar() { return editorToolbar; }


int acceleratorCommand(int key, int modifiers)
{
    // Qt also sets a flag for keypad keys; without this mask Alt with the keypad's Enter would not
    // match its row. Shift stays in the mask, so the match is exact: Ctrl+C gives copy, while
    // Ctrl+Shift+C finds no row and gives 0.
    constexpr int relevant = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    for (const accelerator& a : accelerators) {
        if (a.key == key && a.modifiers == (modifiers & relevant))
            return a.command;
    }
    return 0;
}

void fillMenu(QMenu& menu, std::span<const menuEntry> entries,
              const std::function<void(QMenu&, int, const char*)>& addCommand)
{
    // The menu that takes the entries of each level: the last submenu opened
    // one level up.
    QMenu* ownerOf[5] = {nullptr, &menu, nullptr, nullptr, nullptr};
    // For pasteSpecial, the level 1 title opens a submenu kept in ownerOf[2], which takes the
    // level 2 entries. Legacy Objects, at level 2, opens another kept in ownerOf[3] for the level
    // 3 entries. A submenu goes on taking entries of its level until another one replaces it, even
    // after entries of a lower level.
    for (const menuEntry& e : entries) {
        // Keeps the index inside the array: level 3 can still open a submenu, stored in
        // ownerOf[4], but deeper entries are treated as level 3 and so never reach it.
        int level = std::clamp(e.level, 1, 3);
        // An entry whose level has no open submenu goes into the top menu instead of being lost.
        QMenu* owner = ownerOf[level] ? ownerOf[level] : &menu;
        // Separators are tested first, since they share command 0 with submenus and have no text
        // to use as a title.
        if (e.command == 0 && !e.text)
            owner->addSeparator();
        else if (e.command == 0)
            ownerOf[level + 1] = owner->addMenu(QString::fromLatin1(e.text));
        else
            addCommand(*owner, e.command, e.text);
    }
}

} // namespace sclMenus
