/*
 * Shows the progress of a load in a modeless window that registers itself as the load's progress
 * receiver when it is initialised and withdraws when destroyed. setRange picks the scale that
 * setPosition then uses, so it must come first for each file.
 */
#include "shell/CLoadingStationDialog.h"

#include "shell/CProgressBar.h"

#include <algorithm>

CLoadingStationDialog::CLoadingStationDialog(QWidget* parent) : CDialog(templateId, parent)
{
    setWindowTitle(QStringLiteral("Loading Station"));
    // It only shows how far the load has come: the keyboard stays with the
    // window the user opened the station from.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setDialogSize(212, 34);
    bar_ = addControl(progressId, new CProgressBar, 7, 7, 198, 20);
    createModeless();
}

CLoadingStationDialog::~CLoadingStationDialog()
{
    // Another receiver may have been installed since; that one is left in place.
    if (loadProgress() == this)
        installLoadProgress(nullptr);
}

bool CLoadingStationDialog::OnInitDialog()
{
    installLoadProgress(this);
    return false;
}

void CLoadingStationDialog::setRange(int64_t length)
{
    length = std::max<int64_t>(length, 0);
    shift_ = 0;
    // A length of 5,000,000,000 needs a shift of 2, giving a range of 1,250,000,000.
    while ((length >> shift_) > 0x7FFFFFFF)
        ++shift_;
    bar_->setRange(static_cast<unsigned>(length >> shift_));
}

int64_t CLoadingStationDialog::setPosition(int64_t position)
{
    bar_->setPosition(static_cast<unsigned>(std::clamp<int64_t>(position >> shift_, 0, 0x7FFFFFFF)));
    return static_cast<int64_t>(bar_->nextFillingPosition() << shift_);
}
