#pragma once

#include "g2driver/editor/CCommandsToSendPage.h"

class CEditDeviceDialog;
class gcommandSequence;
class gdevice;

// A page of the Edit Device dialog: rows are sequence entries addressed to
// devices of the serial port being edited, edited with the Edit Poll dialog.
class CDeviceCommandsToSendPage : public CCommandsToSendPageBase {
public:
    explicit CDeviceCommandsToSendPage(CEditDeviceDialog& owner);
    ~CDeviceCommandsToSendPage() override;

    // A copy of each entry against the serial port dialog's working tables;
    // the device's own commands show no device.
    void fill(const gcommandSequence& sequence, gdevice* device);
    // The rows go to the (emptied) sequence in order; rows without a device
    // get the device.
    void collect(gcommandSequence& sequence, gdevice* device);
    void removeAll();

protected:
    bool runEditor(void* start, void* edit, void*& made) override;
    gstr describeItem(const void* item) const override;
    void deleteItem(void* item) override;

private:
    CEditDeviceDialog& owner_;
};
