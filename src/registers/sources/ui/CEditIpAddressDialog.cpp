/*
 * Edits the four bytes of one IP address. The constructor builds the controls, OnInitDialog fills
 * the field, and OnOK stores the bytes that address() returns. Until OnOK accepts the field,
 * address_ holds the address passed in, or zeros if there was none.
 */
#include "registers/sources/ui/CEditIpAddressDialog.h"

#include "platform/textCodec.h"
#include "shell/CIpAddressEdit.h"

#include <QLineEdit>

namespace {

constexpr int addCaption = 10373;
constexpr int badAddress = 10319;

} // namespace

CEditIpAddressDialog::CEditIpAddressDialog(const std::array<uint8_t, 4>* address, bool add, QWidget* parent)
    : CDialog(878, parent), hasAddress_(address != nullptr), add_(add)
{
    if (address)
        address_ = *address;
    setWindowTitle("Edit IP Address");
    setDialogSize(186, 46);
    addOwnLabel(-1, "&IP address:", 7, 9, 44, 8);
    auto* edit = addControl(addressId, new CIpAddressEdit, 54, 7, 70, 12);
    addButton(IDOK, "OK", 129, 7, 50, 14, true);
    addButton(IDCANCEL, "Cancel", 129, 24, 50, 14);
    // Runs on each change of the text, so clearing the field disables OK again.
    QObject::connect(edit, &QLineEdit::textChanged, this,
                     [this] { enableControl(IDOK, !controlText(addressId).isEmpty()); });
}

bool CEditIpAddressDialog::OnInitDialog()
{
    if (add_)
        setWindowTitle(toUiText(gstr().loadString(addCaption)));
    auto* edit = dynamic_cast<CIpAddressEdit*>(control(addressId));
    if (hasAddress_) {
        uint8_t bytes[4] = {address_[0], address_[1], address_[2], address_[3]};
        edit->setAddress(bytes);
    }
    // Without an address nothing has changed the text yet, so the handler above has not set the
    // button's state.
    enableControl(IDOK, hasAddress_);
    return true;
}

void CEditIpAddressDialog::OnOK()
{
    uint8_t bytes[4];
    // On a refusal the base OnOK is not reached and address_ keeps its former bytes.
    if (!dynamic_cast<CIpAddressEdit*>(control(addressId))->getAddress(bytes, true)) {
        refuseField(addressId, badAddress);
        return;
    }
    address_ = {bytes[0], bytes[1], bytes[2], bytes[3]};
    CDialog::OnOK();
}
