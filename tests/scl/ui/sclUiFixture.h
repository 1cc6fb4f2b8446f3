#pragma once

#include "platform/CDialog.h"
#include "platform/printSetup.h"
#include "platform/recordingResponder.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "sourceedit/ui/CSourceViewMfc.h"
#include "store/gstationState.h"
#include "store/stationFile.h"
#include "support/model/stationLines.h"
#include "support/ui/temporarySettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QPrinter>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// While it lives, the session's printer writes a PDF file and the print
// dialog answers Print at once; then the printer is as it was.
class pdfSessionPrinter {
public:
    explicit pdfSessionPrinter(std::string path) : path_(std::move(path)), printer_(sessionPrinter())
    {
        format_ = printer_.outputFormat();
        file_ = printer_.outputFileName();
        layout_ = printer_.pageLayout();
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QString::fromStdString(path_));
        CSourceViewMfc::setPrintDialogRunner([](QPrinter&, bool, bool&) { return true; });
    }
    ~pdfSessionPrinter()
    {
        CSourceViewMfc::setPrintDialogRunner({});
        printer_.setOutputFormat(format_);
        printer_.setOutputFileName(file_);
        printer_.setPageLayout(layout_);
    }
    pdfSessionPrinter(const pdfSessionPrinter&) = delete;
    pdfSessionPrinter& operator=(const pdfSessionPrinter&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    QPrinter& printer_;
    QPrinter::OutputFormat format_;
    QString file_;
    QPageLayout layout_;
};

// The Print button of an open print preview.
inline QAction* previewPrintButton(QDialog& preview)
{
    for (QAction* a : preview.findChildren<QAction*>()) {
        if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
            return a;
    }
    return nullptr;
}

// Settings of the test's own, a user who answers from the test's script, and
// a station emptied again afterwards.
class sclUiTest : public testing::Test {
protected:
    void TearDown() override
    {
        clearObjectDatabase(true);
        closeObjectDatabase();
        stationState() = gstationState{};
    }

    // A station program defined with the fields of a PROGRAM block (one
    // keyword line each, the block's END added).
    static gsclProgram* program(const char* tag, const std::string& fields = "")
    {
        gsclProgram* made = station::programs().define(tag);
        feedLines(fields + "END\n", [made](int token, gstr& value) { return made->loadLine(token, value); });
        return made;
    }

    static void click(CDialog& d, int id) { d.controlAs<QAbstractButton>(id)->click(); }

    std::vector<int> promptIds() const
    {
        std::vector<int> ids;
        for (const shownMessage& m : user.messages)
            ids.push_back(m.promptId);
        return ids;
    }

    temporarySettings store;
    recordingResponder user;
};
