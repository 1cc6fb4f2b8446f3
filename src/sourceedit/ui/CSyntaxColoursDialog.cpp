/*
 * Lets the user edit the colours and font style of listed items in a working table held in memory.
 * The constructor builds the controls and wires their signals: a row change runs showItem, which
 * loads the item into the combos, and a choice in a combo runs a choose method, which writes
 * straight back into table or background. itemEntry turns a list row into a table entry for both
 * directions. The combos and palette_ must hold the same colours in the same order, which
 * setPalette sees to. apply is the hook through which a deriving class takes the result.
 */
#include "sourceedit/ui/CSyntaxColoursDialog.h"

#include "platform/textCodec.h"
#include "resources/stringTable.h"
#include "sourceedit/sourceColour.h"
#include "sourceedit/ui/CColourCombo.h"

#include <QComboBox>
#include <QListWidget>

namespace {

constexpr uint32_t systemWindow = systemColourRef(sysColourIndexWindow);
constexpr uint32_t systemWindowText = systemColourRef(sysColourIndexWindowText);

gstr tableText(int id)
{
    // A missing string becomes an empty one, so gstr is not built from a null pointer.
    const char* text = stringTableText(id);
    return gstr(text ? text : "");
}

} // namespace

const std::vector<uint32_t>& CSyntaxColoursDialog::defaultPalette()
{
    static const std::vector<uint32_t> palette = {
        rgbColour(0, 0, 128),     rgbColour(0, 0, 255),     rgbColour(128, 128, 128), rgbColour(0, 255, 255),
        rgbColour(0, 255, 0),     rgbColour(0, 128, 0),     rgbColour(255, 255, 0),   rgbColour(255, 0, 0),
        rgbColour(255, 0, 255),   rgbColour(128, 0, 0),     rgbColour(128, 0, 128),   rgbColour(255, 255, 255),
        rgbColour(192, 192, 192), rgbColour(128, 128, 128), rgbColour(0, 0, 0),       rgbColour(128, 128, 0),
    };
    return palette;
}

CSyntaxColoursDialog::CSyntaxColoursDialog(int templateId, QWidget* parent)
    : CDialog(templateId, parent), background(systemWindow)
{
    setWindowTitle("SCL Syntax Colours");
    // The combos are as wide as their longest entry, "System Window Colour".
    setDialogSize(290, 130);
    addLabel(-1, "&Item:", 7, 7, 100, 8);
    addListBox(itemListId, 7, 17, 110, 106);
    addLabel(foregroundLabelId, "&Foreground:", 126, 7, 100, 8);
    foreground_ = addControl(foregroundId, new CColourCombo, 126, 17, 100, 100);
    addLabel(backgroundLabelId, "&Background:", 126, 37, 100, 8);
    background_ = addControl(backgroundId, new CColourCombo, 126, 47, 100, 100);
    addLabel(fontStyleLabelId, "&Font style:", 126, 67, 100, 8);
    fontStyle_ = addControl(fontStyleId, new CFontStyleCombo, 126, 77, 100, 60);
    addButton(IDOK, "OK", 233, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 233, 24, 50, 14);
    addButton(applyId, "&Apply", 233, 41, 50, 14);
    onCommand(applyId, [this] { apply(); });
    // A row of -1, which Qt sends when no row is current, is dropped by showItem.
    QObject::connect(controlAs<QListWidget>(itemListId), &QListWidget::currentRowChanged,
                     [this](int row) { showItem(row); });
    // activated reports a user's choice only, so the setCurrentIndex calls in showItem do not
    // write back into the table.
    QObject::connect(foreground_, &QComboBox::activated, [this](int entry) { chooseForeground(entry); });
    QObject::connect(background_, &QComboBox::activated, [this](int entry) { chooseBackground(entry); });
    QObject::connect(fontStyle_, &QComboBox::activated, [this](int entry) { chooseFontStyle(entry); });
}

CSyntaxColoursDialog::~CSyntaxColoursDialog() = default;

bool CSyntaxColoursDialog::OnInitDialog()
{
    gstr styles = tableText(401);
    size_t from = 0;
    std::string_view all = styles.view();
    // The test is <= so that the text after the last line break counts even when it is empty:
    // "a\nb" gives two entries, "a\n" gives "a" and an empty one, and an empty string gives one
    // empty entry.
    while (from <= all.size()) {
        size_t end = all.find('\n', from);
        std::string_view line = all.substr(from, end == std::string_view::npos ? all.size() - from : end - from);
        fontStyle_->addItem(toUiText(gstrSlice(line.data(), static_cast<int32_t>(line.size()))));
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
    windowColourText_ = tableText(402);
    textColourText_ = tableText(403);
    defaultText_ = tableText(404);
    setPalette(defaultPalette().data(), static_cast<int>(defaultPalette().size()));
    return true;
}

void CSyntaxColoursDialog::setItemNames(const gstrSlice& names)
{
    clearItems(itemListId);
    std::string_view all = names.view();
    size_t from = 0;
    // Row numbers are item numbers here, so a stray line break in the names would add an item and
    // shift the later ones against itemMap_.
    while (from <= all.size()) {
        size_t end = all.find('\n', from);
        std::string_view name = all.substr(from, end == std::string_view::npos ? all.size() - from : end - from);
        addItem(itemListId, gstrSlice(name.data(), static_cast<int32_t>(name.size())));
        if (end == std::string_view::npos)
            break;
        from = end + 1;
    }
}

void CSyntaxColoursDialog::setItemMap(const int* entries, int count) { itemMap_.assign(entries, entries + count); }

// Each colour combo: its first text entry, then one entry per colour.
void CSyntaxColoursDialog::setPalette(const uint32_t* colours, int count)
{
    // Kept for showColour, which searches it for the entry to select.
    palette_.assign(colours, colours + count);
    for (CColourCombo* combo : {foreground_, background_}) {
        combo->resetColours();
        // Entry 0 has no text yet: showItem names it to suit the item. It shifts the colours by
        // one, so colours[0] is entry 1.
        combo->addItem(QString());
        combo->addColours(colours, count);
    }
}

void CSyntaxColoursDialog::selectItem(int item) { CDialog::selectItem(itemListId, item); }

int CSyntaxColoursDialog::currentItem() const { return selectedItem(itemListId); }

// Does nothing here: the choose methods have already changed table and background, and a deriving
// class overrides this to use them.
void CSyntaxColoursDialog::apply() {}

void CSyntaxColoursDialog::OnOK()
{
    apply();
    CDialog::OnOK();
}

// Returns a pointer into table, so edits through it change the working table directly; null means
// the item has no entry. With a map of {0, 0, 5}, item 2 gives &table[5] if the table has at least
// six entries.
CSourceTokenInfo* CSyntaxColoursDialog::itemEntry(int item)
{
    if (item == 1)
        return table.size() > 0 ? &table[0] : nullptr;
    // The lower bound is tested first, so a negative item never reaches the cast to size_t, which
    // would make it huge.
    if (item < 2 || size_t(item) >= itemMap_.size())
        return nullptr;
    int entry = itemMap_[size_t(item)];
    return entry >= 0 && entry < table.size() ? &table[entry] : nullptr;
}

void CSyntaxColoursDialog::enableColours(bool foreground, bool backgroundToo, bool style)
{
    enableControl(foregroundId, foreground);
    enableControl(foregroundLabelId, foreground);
    enableControl(backgroundId, backgroundToo);
    enableControl(backgroundLabelId, backgroundToo);
    enableControl(fontStyleId, style);
    enableControl(fontStyleLabelId, style);
}

// The palette entry of a set colour, else the first entry; a colour outside
// the palette leaves the selection as it was.
void CSyntaxColoursDialog::showColour(CColourCombo& combo, uint32_t colour, bool set)
{
    if (!set) {
        combo.setCurrentIndex(0);
        return;
    }
    // The 1 allows for the text entry ahead of the colours.
    combo.selectColour(colour, palette_.data(), static_cast<int>(palette_.size()), 1);
}

void CSyntaxColoursDialog::showItem(int item)
{
    if (item < 0)
        return;
    // Must come before itemEntry, which gives null for item 0.
    if (item == 0) {
        enableColours(false, true, false);
        background_->setItemText(0, toUiText(windowColourText_));
        showColour(*background_, background, background != systemWindow);
        return;
    }
    CSourceTokenInfo* info = itemEntry(item);
    if (!info)
        return;
    uint32_t colour = 0;
    if (item == 1) {
        enableColours(true, true, false);
        foreground_->setItemText(0, toUiText(textColourText_));
        background_->setItemText(0, toUiText(windowColourText_));
        info->getForeground(colour, 0);
        // For the default style a system reference counts as not set and shows as entry 0, the
        // reverse of what chooseForeground stores for that entry.
        showColour(*foreground_, colour, !isSystemColour(colour));
        colour = 0;
        info->getBackground(colour, 0);
        showColour(*background_, colour, !isSystemColour(colour));
        return;
    }
    enableColours(true, true, true);
    foreground_->setItemText(0, toUiText(defaultText_));
    background_->setItemText(0, toUiText(defaultText_));
    // Here the return value says whether the style has a colour of its own; if not, entry 0 shows
    // the default text.
    bool set = info->getForeground(colour, 0);
    showColour(*foreground_, colour, set);
    colour = 0;
    set = info->getBackground(colour, 0);
    showColour(*background_, colour, set);
    int style = info->getFontStyle(0);
    // Styles 1 to 3 are their own entry numbers; anything else, such as 0 or 4, shows as entry 0.
    fontStyle_->setCurrentIndex(style >= 1 && style <= 3 ? style : 0);
}

void CSyntaxColoursDialog::chooseForeground(int entry)
{
    int item = currentItem();
    CSourceTokenInfo* info = itemEntry(item);
    if (!info || item < 1)
        return;
    uint32_t colour = foreground_->entryColour(entry);
    // The default style is always given a colour, so entry 0 becomes a system reference. Other
    // items pass entry != 0 as the last argument, so entry 0 marks the colour as not set, which
    // showItem reads back.
    if (item == 1)
        info->setColour(CSourceTokenStyle::screenForegroundColour, entry == 0 ? systemWindowText : colour, 1);
    else
        info->setColour(CSourceTokenStyle::screenForegroundColour, colour, entry != 0);
}

void CSyntaxColoursDialog::chooseBackground(int entry)
{
    int item = currentItem();
    uint32_t colour = background_->entryColour(entry);
    // The window background lives in its own field, not in the table, so it is stored before the
    // table entry is looked up.
    if (item == 0) {
        background = entry == 0 ? systemWindow : colour;
        return;
    }
    CSourceTokenInfo* info = itemEntry(item);
    if (!info)
        return;
    if (item == 1)
        info->setColour(CSourceTokenStyle::screenBackgroundColour, entry == 0 ? systemWindow : colour, 1);
    else
        info->setColour(CSourceTokenStyle::screenBackgroundColour, colour, entry != 0);
}

void CSyntaxColoursDialog::chooseFontStyle(int entry)
{
    CSourceTokenInfo* info = itemEntry(currentItem());
    // Font styles start at item 2, in step with showItem, which disables the combo for items 0 and
    // 1.
    if (!info || currentItem() < 2)
        return;
    info->setFontStyle(static_cast<uint8_t>(entry), 0, entry != 0);
}
