/*
 * Provides the option panes for a checksum: post-processing alone, character size with
 * post-processing, and the start value and final mask of a CRC. Each constructor lays out its
 * controls, createOver embeds the pane hidden at a placeholder of the host dialog, and load fills
 * it from the settings, or with defaults when there are none. The CRC pane also follows changes of
 * kind through setKind and hands out checked values through read; both depend on the same table of
 * standard values and limits.
 */
#include "g2driver/editor/checksumOptionPanes.h"

#include "g2driver/model/g2driverChecksum.h"
#include "platform/settingsStore.h"
#include "shell/CHexDecSpinEdit.h"

#include <QFrame>
#include <QLabel>

namespace {

constexpr const char* settingsSection = "Dialogs\\Edit G2Driver";
constexpr const char* crcHexModeEntry = "CRCHexMode";

// The position of a text is the complement value it stands for, so the order has to stay as it is.
const char* const postProcessingTexts[] = {"None", "1s complement", "2s complement"};
// The position of a text is the word option it stands for, 0 to 6.
const char* const charSizeTexts[] = {"8 bits",
                                     "16 bits (lo-hi byte ordering)",
                                     "16 bits (hi-lo byte ordering)",
                                     "24 bits (lo-hi byte ordering)",
                                     "24 bits (hi-lo byte ordering)",
                                     "32 bits (lo-hi byte ordering)",
                                     "32 bits (hi-lo byte ordering)"};

// The values a CRC kind uses when it is not customized, the largest value its two fields accept,
// and the messages for a refused start value and a refused mask.
struct crcKind {
    uint32_t initial;
    uint32_t finalXor;
    uint32_t highest;
    int initialMessage;
    int finalXorMessage;
};

const crcKind& crcKindOf(int32_t kind)
{
    // Rows follow the order of the kind constants from crc16 on, as the kind less crc16 is the
    // index: crc16 + 1 gives the second row, with start value 65535 and mask 0.
    static const crcKind kinds[] = {
        {0, 0, 65535, 10271, 10273},
        {65535, 0, 65535, 10271, 10273},
        {4294967295u, 4294967295u, 4294967295u, 10275, 10278},
    };
    // A kind outside the CRC range gets the first row, which keeps the index within the table.
    if (kind < g2driverChecksum::crc16 || kind > g2driverChecksum::crc32)
        return kinds[0];
    return kinds[kind - g2driverChecksum::crc16];
}

int storedPostProcessing(const g2driverChecksum* settings)
{
    int complement = settings ? settings->complement() : 0;
    // A stored value without a text in the list, such as 3, is shown as 0, "None".
    return complement >= 0 && complement <= 2 ? complement : 0;
}

} // namespace

CChecksumOptionPaneBase::CChecksumOptionPaneBase(int templateId) : CDialog(templateId) {}

void CChecksumOptionPaneBase::createOver(CDialog& host, int placeholderId)
{
    // The Qt::Widget flag embeds the dialog as a child of the host instead of leaving it a window
    // of its own.
    setParent(&host, Qt::Widget);
    QWidget* placeholder = host.control(placeholderId);
    if (placeholder) {
        // mapTo turns the placeholder's corner into host coordinates, which also holds when the
        // placeholder sits inside another widget of the host.
        move(placeholder->mapTo(&host, QPoint(0, 0)));
        stackUnder(placeholder);
    }
    ensureInitialized();
    hide();
}

void CChecksumOptionPaneBase::addSeparator(int y)
{
    addLabel(-1, "Data Format", 0, y, 50, 8);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Four units down is the middle of the label, which is 8 high: at y 18 the line runs at 22. It
    // ends at 52 + 200 = 252, the width of the panes.
    addControl(-1, line, 52, y + 4, 200, 1);
}

// --- post-processing

CPostProcessingPane::CPostProcessingPane() : CChecksumOptionPaneBase(861)
{
    setDialogSize(252, 30);
    addLabel(-1, "&Post-processing:", 0, 2, 60, 8);
    addComboBox(postProcessingId, false, 64, 0, 100, 60);
    for (const char* text : postProcessingTexts)
        addItem(postProcessingId, text);
    addSeparator(18);
}

void CPostProcessingPane::load(const g2driverChecksum* settings) { setPostProcessing(storedPostProcessing(settings)); }

// --- char size

CCharSizeOptionsPane::CCharSizeOptionsPane() : CChecksumOptionPaneBase(865)
{
    setDialogSize(252, 48);
    addLabel(-1, "&Char size:", 0, 2, 60, 8);
    addComboBox(charSizeId, false, 64, 0, 130, 90);
    for (const char* text : charSizeTexts)
        addItem(charSizeId, text);
    addLabel(-1, "&Post-processing:", 0, 20, 60, 8);
    addComboBox(postProcessingId, false, 64, 18, 100, 60);
    for (const char* text : postProcessingTexts)
        addItem(postProcessingId, text);
    addSeparator(36);
}

void CCharSizeOptionsPane::load(const g2driverChecksum* settings)
{
    // The word option is read only for the sum and lrc kinds; for others, and without settings,
    // the list starts at its first entry.
    bool words = settings && (settings->kind() == g2driverChecksum::sum || settings->kind() == g2driverChecksum::lrc);
    int option = words ? settings->wordOption() : 0;
    selectItem(charSizeId, option >= 0 && option < 7 ? option : 0);
    setPostProcessing(storedPostProcessing(settings));
}

// --- CRC

CCrcOptionsPane::CCrcOptionsPane()
    : CChecksumOptionPaneBase(860), initial_(new CHexDecSpinEdit), finalXor_(new CHexDecSpinEdit)
{
    setDialogSize(252, 62);
    addLabel(-1, "&Initial value:", 0, 2, 60, 8);
    addControl(initialId, initial_, 64, 0, 70, 12);
    addLabel(-1, "&Final xor mask:", 0, 18, 60, 8);
    addControl(finalXorId, finalXor_, 64, 16, 70, 12);
    addRadioButton(showAsDecimalId, "Show as &decimal", 142, 0, 70, 10);
    addRadioButton(showAsHexId, "Show as &hex", 142, 13, 70, 10);
    addCheckBox(customizeId, "Customize algorithm", 0, 34, 100, 10);
    addSeparator(50);
}

CCrcOptionsPane::~CCrcOptionsPane()
{
    // Saves the display mode only if load has set the radio buttons; otherwise a pane that was
    // never filled would overwrite the stored choice with decimal.
    if (loaded_)
        writeProfileInt(settingsSection, crcHexModeEntry, isChecked(showAsHexId) ? 1 : 0);
}

void CCrcOptionsPane::load(const g2driverChecksum* settings)
{
    loaded_ = true;
    int hex = profileInt(settingsSection, crcHexModeEntry, 0) != 0 ? 1 : 0;
    checkRadioButton(showAsHexId, showAsDecimalId, hex ? showAsHexId : showAsDecimalId);
    initial_->setHexMode(hex);
    finalXor_->setHexMode(hex);
    bool customized = false;
    // Without CRC settings kind_ keeps its value and the pane shows that kind's standard values,
    // not customized.
    if (settings && g2driverChecksum::isCrc(settings->kind())) {
        kind_ = settings->kind();
        loadedKind_ = kind_;
        // Kept so that allows can accept these exact values again, even above the limit of the
        // kind.
        loadedInitial_ = settings->initialValue();
        loadedFinalXor_ = settings->finalXor();
        initial_->setValue(settings->initialValue());
        finalXor_->setValue(settings->finalXor());
        const crcKind& standard = crcKindOf(kind_);
        // Customizing is not read as a flag but derived from the values: for the second CRC kind,
        // 65535 and 0 count as standard, while a start value of 0 ticks the box.
        customized = settings->initialValue() != standard.initial || settings->finalXor() != standard.finalXor;
    }
    setChecked(customizeId, customized);
    if (!customized)
        showStandard();
    initial_->setReadOnly(!customized);
    finalXor_->setReadOnly(!customized);
    onCommand(customizeId, [this] { customizeClicked(); });
    for (int id : {showAsDecimalId, showAsHexId})
        onCommand(id, [this] { displayClicked(); });
}

void CCrcOptionsPane::showStandard()
{
    const crcKind& standard = crcKindOf(kind_);
    initial_->setValue(standard.initial);
    finalXor_->setValue(standard.finalXor);
}

void CCrcOptionsPane::setKind(int32_t kind)
{
    // Set before anything else, because showStandard and allows both read kind_.
    kind_ = kind;
    const crcKind& standard = crcKindOf(kind);
    initial_->spin().maximum = standard.highest;
    finalXor_->spin().maximum = standard.highest;
    if (!isChecked(customizeId)) {
        showStandard();
        return;
    }
    for (CHexDecSpinEdit* edit : {initial_, finalXor_}) {
        uint32_t value = 0;
        // Customized values are kept where the new kind allows them and otherwise cut to its low
        // bits, which works because each limit is all ones in binary: 65537 AND 65535 gives 1. A
        // field whose text gives no value is left alone for read to refuse.
        if (edit->getValue(value) && !allows(edit, value))
            edit->setValue(value & standard.highest);
    }
}

// A value above the kind's limit is the element's own under the kind it was
// loaded with: a 16-bit CRC uses its low 16 bits only, so the checksum is
// the same, and an unchanged OK leaves the driver as it was.
bool CCrcOptionsPane::allows(const CHexDecSpinEdit* edit, uint32_t value) const
{
    if (value <= crcKindOf(kind_).highest)
        return true;
    // Each field is compared with its own loaded value. A loaded 65537 passes under its 16-bit
    // kind but not under the other one, where setKind reduces it to 1.
    return kind_ == loadedKind_ && value == (edit == initial_ ? loadedInitial_ : loadedFinalXor_);
}

void CCrcOptionsPane::customizeClicked()
{
    bool customized = isChecked(customizeId);
    // Clearing the box discards typed values. Ticking it changes no value, so editing starts from
    // the standard ones already shown.
    if (!customized)
        showStandard();
    initial_->setReadOnly(!customized);
    finalXor_->setReadOnly(!customized);
}

void CCrcOptionsPane::displayClicked()
{
    // Changes only how both fields show their numbers; the choice is stored when the pane is
    // destroyed.
    int hex = isChecked(showAsHexId) ? 1 : 0;
    initial_->setHexMode(hex);
    finalXor_->setHexMode(hex);
}

bool CCrcOptionsPane::read(uint32_t& initial, uint32_t& finalXor)
{
    const crcKind& standard = crcKindOf(kind_);
    // When not customized, the result comes from the table and the fields are not consulted.
    if (!isChecked(customizeId)) {
        initial = standard.initial;
        finalXor = standard.finalXor;
        return true;
    }
    // getValue has to come first, as it fills the value that allows then tests. The outputs count
    // only when the result is true: if the mask is refused, initial has already been written.
    if (!initial_->getValue(initial) || !allows(initial_, initial))
        return refuseField(initialId, standard.initialMessage);
    if (!finalXor_->getValue(finalXor) || !allows(finalXor_, finalXor))
        return refuseField(finalXorId, standard.finalXorMessage);
    return true;
}
