#pragma once

#include "portsUiFixture.h"

#include "g2driver/editor/CParameterValuesPanel.h"
#include "ports/portTables.h"
#include "ports/ui/CEditSerialPortDialog.h"
#include "ports/ui/CTestPortDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

// The Test Port on the port "Field" of the Modbus station (modbusStation),
// over a line given by its path, showing bytes in hexadecimal.
class modbusTestPort : public portsUi {
protected:
    using testDialog = CTestPortDialog;

    void openTestPort(const std::string& path)
    {
        loadStation(modbusStation());
        gserialPort* field = station::serialPorts().find("Field");
        ASSERT_NE(field, nullptr);
        owner = std::make_unique<CEditSerialPortDialog>(field, field);
        owner->ensureInitialized();
        line.setDevicePath(gstrSlice(path.c_str()));
        line.setSettings(9600, 8, gserialPort::parityNone, 1);
        line.setMinimumDelay(gmilliseconds(0));
        dialog = std::make_unique<testDialog>(owner.get(), &line);
        dialog->ensureInitialized();
        dialog->setChecked(testDialog::showHexId, true);
        dialog->OnShowAsClicked();
    }

    // Sends the command of the device with its parameters' values in the
    // order of their rows; the status shown.
    std::string send(const char* device, const char* command, const std::vector<const char*>& values)
    {
        chooseText(dialog->controlAs<QComboBox>(testDialog::deviceId), device);
        chooseText(dialog->controlAs<QComboBox>(testDialog::commandId), command);
        CParameterValuesPanel* panel = dialog->panel();
        EXPECT_EQ(panel->rowCount(), static_cast<int>(values.size()));
        for (int i = 0; i < panel->rowCount() && i < static_cast<int>(values.size()); ++i)
            panel->row(i)->controlAs<QLineEdit>(1496)->setText(QString::fromLatin1(values[static_cast<size_t>(i)]));
        dialog->sendCommand(testDialog::sendId);
        return text(dialog->controlText(testDialog::statusId));
    }
    std::string shown(int id) const { return dialog->controlAs<QLineEdit>(id)->text().toStdString(); }

    gserialPort line;
    std::unique_ptr<CEditSerialPortDialog> owner;
    std::unique_ptr<testDialog> dialog;
};
