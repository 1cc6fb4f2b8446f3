#pragma once

#include "platform/CDialog.h"

#include <functional>
#include <vector>

class CRegisterListBox;
class gregister;
class gtitledObject;

// Add Registers: picks several registers of the station for a source that
// works on a list of them. The caller names the register to leave out and
// puts the registers already chosen into the result; after OK the result
// holds exactly the registers selected, in list order, and, when the list
// knew them, the result's ties: whether each register's text equals the
// one before it.
class CAddRegistersDialog : public CDialog {
public:
    static constexpr int listId = 1308;

    // alarmsOnly lists only registers of level ALARM or LATCHING ALARM.
    explicit CAddRegistersDialog(bool alarmsOnly, QWidget* parent = nullptr);

    void setLeftOut(const gregister* reg) { leftOut_ = reg; }
    std::vector<gregister*>& result() { return result_; }
    // Empty when the list did not know them.
    const std::vector<bool>& resultTies() const { return resultTies_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void listInOrder(const std::vector<gtitledObject*>& ordered, const std::vector<bool>* rowTies,
                     const std::vector<bool>& taken);
    void listReadingTexts(const std::vector<gtitledObject*>& ordered, const std::vector<bool>& taken);

    bool alarmsOnly_;
    const gregister* leftOut_ = nullptr;
    std::vector<gregister*> result_;
    std::vector<bool> resultTies_;
    // Whether the text of each row equals that of the row before it; empty
    // when the list was sorted here.
    std::vector<bool> ties_;
    CRegisterListBox* list_;
};
