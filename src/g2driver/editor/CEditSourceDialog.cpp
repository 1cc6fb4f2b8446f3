/*
 * Shows one source in the pane controls and, on OK, builds a new source from them into result_,
 * from which takeResult moves it out. The constructor copies the value kind and count from the
 * owner, and OnInitDialog measures the layout before it shows the member. Until an OK succeeds,
 * takeResult gives null.
 */
#include "g2driver/editor/CEditSourceDialog.h"

#include "g2driver/model/g2driverDataSource.h"
#include "platform/textCodec.h"

namespace {

constexpr int newCaption = 10675;
constexpr int dialogWidth = 300;
constexpr int placeholderHeight = 40;

} // namespace

CEditSourceDialog::CEditSourceDialog(CSourceTypeHostPane& owner, const g2driverDataSource* member, bool isNew,
                                     QWidget* parent)
    : CSourceTypeHostPane(templateId, owner.tables(), parent), owner_(owner), member_(member), isNew_(isNew)
{
    setWindowTitle(QStringLiteral("Edit Source"));
    setDialogSize(dialogWidth, 7 + 16 + placeholderHeight + 7);
    addSourceTypeControls(7, 7, dialogWidth - 72, placeholderHeight);
    addButton(IDOK, "OK", dialogWidth - 60, 7, 53, 14, true);
    addButton(IDCANCEL, "Cancel", dialogWidth - 60, 24, 53, 14);
    keepBesidePane({IDOK, IDCANCEL});
    setValueKind(owner.valueKind());
    setValueCount(owner.valueCount());
}

CEditSourceDialog::~CEditSourceDialog() = default;

bool CEditSourceDialog::OnInitDialog()
{
    measure();
    if (isNew_) {
        gstr caption;
        setWindowTitle(toUiText(caption.loadString(newCaption)));
    }
    showSource(member_, false);
    return true;
}

void CEditSourceDialog::OnOK()
{
    // Without a source the dialog stays open and result_ keeps what it had.
    std::unique_ptr<g2driverDataSource> source = makeSource();
    if (!source)
        return;
    result_ = std::move(source);
    CDialog::OnOK();
}
