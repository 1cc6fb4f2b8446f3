/*
 * Lets the user type one regular expression and compiles it when OK is pressed. OnOK compiles into
 * a fresh pattern and, once that is accepted, moves it into the caller's target or keeps it for
 * takePattern. The shown and target patterns are held as plain pointers and must outlive the
 * dialog.
 */
#include "formats/ui/CRegexpEntryDialog.h"

#include "platform/textCodec.h"

#include <QLineEdit>

namespace {

constexpr int invalidPattern = 10225;

} // namespace

CRegexpEntryDialog::CRegexpEntryDialog(int templateId, int newCaptionId, const gregexp* shown, gregexp* target,
                                       QWidget* parent)
    : CDialog(templateId, parent), newCaptionId_(newCaptionId), shown_(shown), target_(target)
{
    bool trigger = templateId == alarmTriggerTemplate;
    setWindowTitle(trigger ? "Edit Alarm Trigger" : "Edit Allowed String");
    setDialogSize(246, 46);
    addLabel(-1, trigger ? "&Alarm trigger:" : "&Allowed string:", 7, 9, 56, 8);
    addEdit(fieldId, 66, 7, 173, 12);
    addButton(IDOK, "OK", 135, 25, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 189, 25, 50, 14);
    QObject::connect(controlAs<QLineEdit>(fieldId), &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(fieldId).isEmpty()); });
}

gstr CRegexpEntryDialog::shownText() const
{
    gstr text;
    if (shown_)
        shown_->toString(text, true);
    return text;
}

bool CRegexpEntryDialog::OnInitDialog()
{
    // An empty field sends no textChanged until it is edited, so the starting state is set by
    // hand.
    enableControl(IDOK, false);
    if (shown_) {
        setControlText(fieldId, shownText());
        enableControl(IDOK, true);
    }
    if (!target_)
        setWindowTitle(toUiText(gstr().loadString(newCaptionId_)));
    return true;
}

// An older alarm trigger that may match nothing is confirmed as it was
// loaded when its text is left alone; any pattern typed here, new or
// changed, may not match nothing.
void CRegexpEntryDialog::OnOK()
{
    gstr text = controlText(fieldId);
    bool older = target_ && target_->allowZeroLength();
    bool keptAsLoaded = older && text == shownText();
    auto compiled = std::make_unique<gregexp>(older);
    // The older flag lets parse take a pattern that may match nothing, so minLength has to refuse
    // changed ones: an older a* left alone passes, but retyped as b* it has minimum length 0 and
    // is refused.
    if (compiled->parse(text.data(), true, false) != 1 || (!keptAsLoaded && compiled->minLength() < 1))
        return (void)refuseField(fieldId, invalidPattern);
    if (target_)
        target_->transferFrom(*compiled);
    else
        made_ = std::move(compiled);
    EndDialog(IDOK);
}
