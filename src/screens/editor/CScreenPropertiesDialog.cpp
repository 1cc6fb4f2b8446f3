/*
 * Edits the properties of a screen, creates a new one, or copies an existing one, depending on the
 * source and target it was given. The same screen in both means editing, no source means a new
 * screen, and a source without a target means a copy. Input is gathered in the controls and in
 * working copies of the colour and the program call, and the OK handler writes it to the target
 * after the sizes pass their checks. A new or copied screen is then opened in its own window.
 */
#include "screens/editor/CScreenPropertiesDialog.h"

#include "platform/modalRun.h"
#include "platform/systemColours.h"
#include "resources/stringTable.h"
#include "screens/editor/CColorDialog.h"
#include "screens/editor/screenDocuments.h"
#include "screens/model/fscreen.h"
#include "screens/model/screenTables.h"
#include "shell/CProgramCombo.h"
#include "shell/CSpinEdit.h"
#include "shell/programArgumentsDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace {

constexpr int editCaption = 10055;
constexpr int badHeight = 10087;
constexpr int badWidth = 13000;
constexpr int heightRange = 13011;
constexpr int tagTaken = 10257;
constexpr uint32_t newHeight = 500;
constexpr uint32_t newWidth = 750;

uint32_t windowColour() { return refFromColour(systemColour(sysColour::window)); }

} // namespace

CScreenPropertiesDialog::CScreenPropertiesDialog(fscreen* source, fscreen* target, QWidget* parent)
    : CDialog(549, parent), source_(source), target_(target)
{
    setWindowTitle(QStringLiteral("New Screen"));
    setDialogSize(230, 170);
    addLabel(-1, "&Tag:", 7, 9, 40, 8);
    addEdit(tagId, 55, 7, 168, 12);
    addLabel(-1, "&Name:", 7, 25, 40, 8);
    addEdit(nameId, 55, 23, 168, 12);
    addGroupBox(-1, "Initial Size", 7, 40, 105, 48);
    addLabel(-1, "&Height:", 14, 54, 35, 8);
    addControl(heightId, new CUnsignedSpinEdit, 50, 52, 55, 12);
    addLabel(-1, "&Width", 14, 70, 35, 8);
    addControl(widthId, new CUnsignedSpinEdit, 50, 68, 55, 12);
    addCheckBox(dialogId, "&Dialog", 120, 44, 100, 10);
    addCheckBox(localId, "D&on't transmit over network", 120, 57, 105, 10);
    addCheckBox(showId, "Show screen &initially", 120, 70, 100, 10);
    addCheckBox(customColourId, "Custom background &colour", 7, 96, 110, 10);
    addButton(setColourId, "Set Co&lour...", 120, 94, 60, 14);
    addLabel(-1, "Ac&kowledge program:", 7, 116, 80, 8);
    // The combo is given the address of ackCall_, the same object the arguments dialog edits, so
    // both work on one call.
    addControl(programId, new CProgramCombo(&ackCall_), 7, 126, 150, 100);
    addButton(argumentsId, "Ar&guments...", 163, 125, 60, 14);
    addButton(IDOK, "OK", 115, 150, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 173, 150, 50, 14);

    // A screen needs a tag, so OK is available only while the field has text.
    connect(controlAs<QLineEdit>(tagId), &QLineEdit::textChanged, this,
            [this] { enableControl(IDOK, !controlText(tagId).isEmpty()); });
    onCommand(dialogId, [this] { OnDialogClicked(); });
    onCommand(customColourId, [this] { enableControl(setColourId, isChecked(customColourId)); });
    onCommand(setColourId, [this] { chooseColour(); });
    connect(controlAs<QComboBox>(programId), &QComboBox::currentIndexChanged, this, [this] { enableArguments(); });
    onCommand(argumentsId, [this] {
        if (editProgramArguments(ackCall_, nullptr))
            update();
    });
}

bool CScreenPropertiesDialog::OnInitDialog()
{
    // The window colour is the starting point for the colour dialog when the source has no
    // background of its own.
    background_ = windowColour();
    if (source_) {
        fillFromSource();
    } else {
        // Needed explicitly because the tag field starts empty, and textChanged has not fired to
        // disable the button.
        enableControl(IDOK, false);
        dynamic_cast<CUnsignedSpinEdit*>(control(heightId))->setValue(newHeight);
        dynamic_cast<CUnsignedSpinEdit*>(control(widthId))->setValue(newWidth);
    }
    // Runs after fillFromSource, so that ackCall_ already holds the source's program call.
    dynamic_cast<CProgramCombo*>(control(programId))->fill(true);
    for (int id : {heightId, widthId})
        dynamic_cast<CUnsignedSpinEdit*>(control(id))->spin().minimum = 1;
    // The signal handlers react only to later changes, so the dependent controls are brought in
    // line once here.
    enableControl(setColourId, isChecked(customColourId));
    OnDialogClicked();
    enableArguments();
    // By the usual OnInitDialog convention, false says the focus is already set, which
    // fillFromSource does.
    return source_ == nullptr;
}

void CScreenPropertiesDialog::fillFromSource()
{
    const fscreen& s = *source_;
    bool editing = source_ == target_;
    setControlText(tagId, s.getTag());
    // When editing, a screen without a title shows its tag as the name. A copy asks for the bare
    // title, since it will get a tag of its own.
    setControlText(nameId, s.getTitle(editing));
    dynamic_cast<CUnsignedSpinEdit*>(control(heightId))->setValue(static_cast<uint32_t>(s.getHeight()));
    dynamic_cast<CUnsignedSpinEdit*>(control(widthId))->setValue(static_cast<uint32_t>(s.getWidth()));
    if (s.getBackground().isSet()) {
        setChecked(customColourId, true);
        const gcolor& c = s.getBackground();
        // Packed with red in the lowest byte: red 1, green 2 and blue 3 give 0x030201. OnOK
        // unpacks it in the same order.
        background_ = c.red() | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
    }
    setChecked(dialogId, !s.isInMenu());
    setChecked(showId, s.isInMenu() && s.isShown());
    // The show box is cleared and disabled for a dialog screen, so its shown flag is kept here and
    // would otherwise be lost on OK.
    dialogShown_ = !s.isInMenu() && s.isShown();
    setChecked(localId, s.isLocal());
    ackCall_.assign(s.getAckCall());
    if (editing) {
        setWindowTitle(QString::fromLatin1(stringTableText(editCaption)));
        // The tag of an existing screen cannot be changed here, so the focus goes to the name.
        controlAs<QLineEdit>(tagId)->setReadOnly(true);
        focusControl(nameId);
    } else {
        focusControl(tagId);
    }
}

void CScreenPropertiesDialog::OnDialogClicked()
{
    bool dialog = isChecked(dialogId);
    if (dialog)
        setChecked(showId, false);
    enableControl(showId, !dialog);
}

// For a dialog screen this returns the remembered flag, not the box: one that was shown when
// loaded stays shown although its box is clear.
bool CScreenPropertiesDialog::shown() const { return isChecked(dialogId) ? dialogShown_ : isChecked(showId); }

void CScreenPropertiesDialog::enableArguments()
{
    // Both the first entry and an empty choice, index -1, leave the button disabled.
    enableControl(argumentsId, controlAs<QComboBox>(programId)->currentIndex() > 0);
}

void CScreenPropertiesDialog::chooseColour()
{
    CColorDialog dialog(background_);
    if (dialog.DoModal() == IDOK)
        background_ = dialog.getColor();
}

// A size must keep the far edge of the screen, counted from its near edge,
// within the coordinates: a larger one would wrap round to a small screen.
// The message of a size too large names the sizes that fit. The size shown
// is taken as it is: the screen then keeps its edges.
bool CScreenPropertiesDialog::readSize(int id, uint32_t& value, int unreadableId, int rangeId, int32_t nearEdge,
                                       int64_t shown)
{
    auto* edit = dynamic_cast<CUnsignedSpinEdit*>(control(id));
    // With the near edge at 100 the largest size is 2147483647 - 100 = 2147483547. The subtraction
    // is done in 64 bits because a negative near edge pushes the result past the 32-bit signed
    // range.
    const int64_t largest = std::min<int64_t>(int64_t(std::numeric_limits<int32_t>::max()) - nearEdge,
                                              std::numeric_limits<uint32_t>::max());
    const bool read = edit->getValue(value);
    // Without a source the caller passes -1 as the shown size, which no unsigned value can equal.
    if (read && (value <= largest || value == shown))
        return true;
    // The width uses one message for both failures, so even unreadable text gets the limit filled
    // in. The height has a separate message for unreadable text.
    if (read || unreadableId == rangeId) {
        gstr text;
        refuseField(id, text.format(rangeId, static_cast<uint32_t>(largest)), rangeId);
    } else {
        refuseField(id, unreadableId);
    }
    edit->selectAll();
    return false;
}

void CScreenPropertiesDialog::OnOK()
{
    gstr tag = controlText(tagId);
    gstr name = controlText(nameId);
    uint32_t height = 0;
    uint32_t width = 0;
    // A new screen starts at the origin.
    grect bounds = target_ ? target_->getBounds() : grect{};
    if (bounds.isEmpty())
        bounds = grect{0, 0, 0, 0};
    // The height is checked first and a failure skips the width, so one message appears at a time.
    // Returning before CDialog::OnOK keeps the dialog open.
    if (!readSize(heightId, height, badHeight, heightRange, bounds.top, source_ ? source_->getHeight() : -1) ||
        !readSize(widthId, width, badWidth, badWidth, bounds.left, source_ ? source_->getWidth() : -1))
        return;
    // The screen is defined only once both sizes are valid, so a refused size leaves no half-made
    // screen behind. If define fails, target_ stays null and the user can try another tag.
    if (!target_) {
        fscreen* made = station::screens().define(tag);
        if (!made) {
            messageBox(tagTaken, gbuttons::ok, gicon::warning);
            return;
        }
        target_ = made;
    }
    // A name left as it was keeps a title that equals the tag.
    if (name != target_->getTitle(false))
        target_->setTitle(name == tag ? gstrSlice::empty : gstrSlice(name));
    // Stays unset when the custom colour box is clear, which is how a screen without its own
    // background is stored.
    gcolor ground;
    if (isChecked(customColourId))
        ground.set(background_ & 0xFF, (background_ >> 8) & 0xFF, (background_ >> 16) & 0xFF);
    auto* programs = dynamic_cast<CProgramCombo*>(control(programId));
    // The arguments may already have been edited in ackCall_, so the chosen program is put in just
    // before the call is stored.
    ackCall_.setProgram(programs->selectedProgram());
    target_->setScreenProperties(static_cast<int32_t>(height), static_cast<int32_t>(width),
                                 isChecked(dialogId) ? 0 : 1, isChecked(localId) ? 1 : 0, shown() ? 1 : 0,
                                 ground, ackCall_);
    // True for a new or copied screen. Objects are copied before the window opens, and an edited
    // screen is left for the caller to refresh.
    if (source_ != target_) {
        if (source_)
            target_->copyObjectsFrom(*source_, false);
        openScreenDocument(*target_);
    }
    CDialog::OnOK();
}
