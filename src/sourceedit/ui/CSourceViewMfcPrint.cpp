// Printing: the print dialog, the print preview, the printable area, the
// page count and the pages, each with the document's path above and its
// number below.
#include "sourceedit/ui/CSourceViewMfc.h"

#include "foundation/textEncodings.h"
#include "platform/modalRun.h"
#include "platform/printSetup.h"
#include "platform/screenFit.h"
#include "platform/textCodec.h"
#include "sourceedit/CSourceDoc.h"
#include "sourceedit/ui/CSourceDocMfc.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

namespace {

bool runPrintDialog(QPrinter& printer, bool selectionAvailable, bool& selectionOnly)
{
    if (modalRunsUnattended() || installedModalResponder())
        return false;
    QPrintDialog dialog(&printer, dialogOwner());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionAvailable);
    if (selectionAvailable)
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selectionOnly = dialog.printRange() == QAbstractPrintDialog::Selection;
    return true;
}

CSourceViewMfc::printDialogRunner& printDialog()
{
    static CSourceViewMfc::printDialogRunner runner = runPrintDialog;
    return runner;
}

// A bound on the pages of one job, so that no layout can run for ever.
constexpr int maxPages = 1000000;

// The preview's own Print button, found by the text the preview gives it.
QAction* previewPrintAction(QPrintPreviewDialog& preview)
{
    QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The preview opens at the small size of its contents, its tool bar folded
// up to Page setup and Print: it opens wide enough for the whole tool bar
// and as tall as a page of that width, as far as the screen holds it.
void sizePreview(QPrintPreviewDialog& preview)
{
    int width = preview.sizeHint().width();
    if (auto* tools = preview.findChild<QToolBar*>())
        width = std::max(width, tools->sizeHint().width() + preview.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    fitToScreen(preview, QSize(width, width * 4 / 3));
}

} // namespace

void CSourceViewMfc::setPrintDialogRunner(printDialogRunner runner)
{
    printDialog() = runner ? std::move(runner) : runPrintDialog;
}

CSourcePrintDevice CSourceViewMfc::printDevice(QPrinter& printer)
{
    int resolution = printer.resolution();
    QRect full = printer.pageLayout().fullRectPixels(resolution);
    QRect paint = printer.pageLayout().paintRectPixels(resolution);
    return {full.width(), full.height(), paint.x(), paint.y(), printer.logicalDpiX(), printer.logicalDpiY()};
}

CSourcePageStart& CSourceViewMfc::getPageStart(int page)
{
    size_t index = static_cast<size_t>(std::max(page, 0));
    if (pageStarts_.size() <= index)
        pageStarts_.resize(index + 1);
    return pageStarts_[index];
}

// Each job starts with all pages; the printer and its page setup stay from
// the last one.
bool CSourceViewMfc::askToPrint(QPrinter& printer, bool selectionAvailable, bool& selectionOnly)
{
    printer.setPrintRange(QPrinter::AllPages);
    selectionOnly = false;
    return printDialog()(printer, selectionAvailable, selectionOnly);
}

bool CSourceViewMfc::printChosenPages(QPrinter& printer, bool selectionOnly)
{
    bool range = printer.printRange() == QPrinter::PageRange;
    return print(printer, selectionOnly, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
}

void CSourceViewMfc::runPrintCommand()
{
    QPrinter& printer = sessionPrinter();
    bool selectionOnly = false;
    if (askToPrint(printer, hasSelection(), selectionOnly))
        printChosenPages(printer, selectionOnly && hasSelection());
}

// The preview lays out and draws its pages with print itself, so they are
// the pages Print gives. Its Print button asks with the print dialog of the
// Print command (the whole document, no selection: the preview shows all of
// it) and prints the pages chosen there.
void CSourceViewMfc::runPrintPreview()
{
    QPrinter& printer = sessionPrinter();
    double left, right, top, bottom;
    getPrintMargins(left, right, top, bottom);
    QRect area;
    if (!getPrintArea(printDevice(printer), left, right, top, bottom, area)) {
        reportError(opPrinting, 0, viewErrorMargins);
        return;
    }
    QPrintPreviewDialog preview(&printer, window());
    bool printing = false;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        if (printing)
            printChosenPages(*target, false);
        else
            print(*target, false);
    });
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    if (QAction* printAction = previewPrintAction(preview); printAction && pages) {
        printAction->disconnect(&preview);
        QObject::connect(printAction, &QAction::triggered, &preview, [&] {
            bool selectionOnly = false;
            if (!askToPrint(printer, false, selectionOnly))
                return;
            printing = true;
            pages->print();
            printing = false;
            preview.accept();
        });
    }
    sizePreview(preview);
    runStandardDialog(preview);
}

bool CSourceViewMfc::print(QPrinter& printer, bool selectionOnly, int firstPage, int lastPage)
{
    CSourcePrintDevice device = printDevice(printer);
    double left, right, top, bottom;
    getPrintMargins(left, right, top, bottom);
    if (!getPrintArea(device, left, right, top, bottom, printRect_)) {
        reportError(opPrinting, 0, viewErrorMargins);
        return false;
    }
    OnBeginPrinting(printer);
    beginPrinting(printer);
    pageStarts_.clear();
    int pages = 1;
    while (pages < maxPages && printPage(pages, nullptr, device, printRect_, selectionOnly))
        ++pages;
    int from = firstPage > 0 ? std::min(firstPage, pages) : 1;
    int to = lastPage > 0 ? std::min(lastPage, pages) : pages;
    QPainter painter;
    bool printed = painter.begin(&printer);
    for (int page = from; printed && page <= to; ++page) {
        if (page > from)
            printed = printer.newPage();
        if (printed)
            printPage(page, &painter, device, printRect_, selectionOnly);
    }
    if (painter.isActive())
        painter.end();
    pageStarts_.clear();
    OnEndPrinting();
    if (!printed)
        reportError(opPrinting, 0, 1);
    return printed;
}

// The document's path above the printed text, then the page number below.
void CSourceViewMfc::printPageNumber(int page, QPainter& dc, const CSourcePrintDevice& device, const QRect& printRect)
{
    gstr path = pathAsText(document_ ? document_->pathName() : gstr(""));
    int x = std::max((device.pageWidth - path.length() * printCharWidth) / 2 - device.offsetX, 0);
    int y = printRect.y() - 2 * printLineHeight;
    CSourceDrawState state;
    state.dc = &dc;
    dc.setPen(Qt::black);
    dc.fillRect(QRect(x, y, path.length() * printCharWidth, printLineHeight), Qt::white);
    textOut(state, x, y, path.data(), path.length());
    CSourceView::printPageNumber(page, dc, device, printRect);
}
