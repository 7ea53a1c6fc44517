// Save As: the report into a PDF file that the user names. Page after page
// goes into the view, through the formatting pass, flattened to one format,
// out as the RTF file temp.rtf in the program folder and onto a page of the
// document of PdfBox1. A wait dialog stays in front and a plain copy of the
// view covers it meanwhile.
//
// The window's commands are ignored while the export runs (window messages
// are handled between pages), and a failure leaves nothing behind: the
// document is abandoned, temp.rtf removed, the wait dialog and the cover
// go, and then the message is shown.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdio>
#include <utility>

#include "app/Formatting.h"
#include "app/Unit1.h"
#include "output/ExportCover.h"
#include "output/ExportFileName.h"
#include "output/Unit3.h"
#include "pdf/PdfCanvas.h"
#include "pdf/ProcessMessages.h"
#include "platform/core/CodePage.h"
#include "platform/qt/Failure.h"

namespace {

constexpr char kPrintStyle[] = "PrintStyle";

// Clears the flag when the run ends, however it ends.
class RunFlag {
public:
    explicit RunFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunFlag() { flag_ = false; }
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

// The PDF component of the window with the settings of its form.
std::unique_ptr<TPdfBox> TPrintPre::CreatePdfBox1() {
    SetProcessMessagesHook([] { QCoreApplication::processEvents(); });
    auto box = std::make_unique<TPdfBox>();
    box->SetEmbedFonts(false);
    box->SetImageCompressMode(cpJpeg);
    box->SetJpegQuality(90);
    box->SetLengthUnit(luTenth);
    box->SetNonEmbeddedFonts({"Arial", "Courier New", "Symbol", "Times New Roman"});
    box->SetOrientation(poPortrait);
    box->SetPageHeight(2794);
    box->SetPageWidth(2159);
    box->SetPaperSizeName("Letter");
    box->SetSmartStretchDraw(true);
    box->SetWantShow(false);
    return box;
}

platform::SaveDialog TPrintPre::CreateSaveDialog1() {
    platform::SaveDialog dialog;
    dialog.SetDefaultExt("PDF");
    dialog.SetFilter("PDF Adobe Reader Files|*.PDF");
    dialog.SetTitle("Save Report File as .PDF - Readable by Adobe Reader\xAE");
    return dialog;
}

void TPrintPre::ToolButton5Click() {
    if (ExportRunning()) return;
    const RunFlag running(exportRunning_);
    const std::string workingRtf = AppPath() + "/temp.rtf";
    std::unique_ptr<TExportCover> cover;
    try {
        // The wait dialog in front of every window, not modal; the cover
        // over the view.
        Form3 = new TForm3(this);
        Form3->SetStayOnTop(true);
        Form3->show();
        Form3->activateWindow();
        cover = std::make_unique<TExportCover>(*richEdit1_->Widget(), richEdit1_->Text(), font().pointSize());

        saveDialog1_.SetFileName(codepage::ToUtf8(DefaultExportFileName(ReportTitle, Today())));
        pdfBox1_->SetOrientation(ReportOrientation == "L" ? poLandscape : poPortrait);
        const bool chosen = saveDialog1_.Execute(this);
        Form3->activateWindow();  // the activation goes back to the wait dialog
        if (!chosen) {
            cover.reset();
            CloseWaitDialog();
            return;
        }

        pdfBox1_->SetFileName(saveDialog1_.FileName());
        pdfBox1_->Canvas()->SetStyleParam(kPrintStyle, "LeftMargin", "72");
        pdfBox1_->BeginDoc();
        ExportPages();
        CloseWaitDialog();
        pdfBox1_->EndDoc();

        // The first page alone in the view, formatted.
        richEdit1_->SetLines(PageCount > 0 ? Pages[0] : Page{});
        PageShownAlone = PageCount > 0 ? 0 : -1;
        FilterFile();
        richEdit1_->SetVisible(true);
        cover.reset();
        richEdit1_->SetFocus();
        PageBarPosition = CurrentPage;
        richEdit1_->HideCaret();
    } catch (...) {
        pdfBox1_->Abort();
        std::remove(workingRtf.c_str());
        cover.reset();
        if (Form3) CloseWaitDialog();
        // No activation ran on the way (the main window had the focus): the
        // view still holds a page of the export, hidden. The report comes
        // back as at any activation.
        if (!richEdit1_->Visible() && PageCount > 0) platform::RunGuarded([this] { FormActivate(); });
        throw;
    }
}

void TPrintPre::ExportPages() {
    const std::string workingRtf = AppPath() + "/temp.rtf";
    const int count = PageCount;
    for (int i = 0; i < count; ++i) {
        Action1Execute();
        // The window's messages are handled before the page goes into the
        // view, not between its refill and its save: an activation then (the
        // user clicked the main window) would leave the whole report in the
        // view to be saved as this page.
        QCoreApplication::processEvents();
        // An activation between two pages may have read a shorter report.
        if (i >= static_cast<int>(Pages.size())) break;
        // The view stays hidden behind the cover from here to the last page,
        // so that its text is never laid out on the way: the formatting pass
        // runs without handing the view back to the user.
        richEdit1_->SetVisible(false);
        richEdit1_->SetLines(Pages[static_cast<size_t>(i)]);
        richEdit1_->SetFontName("Courier New");
        FormatPrinterCodes(*richEdit1_, ZoomFontSize);
        richEdit1_->SetSelStart(0);
        // The page in the view's own format alone: the codes are gone, and so
        // are the formats the pass gave.
        richEdit1_->SetLines(SplitTextLines(richEdit1_->Text()));
        richEdit1_->SaveToRtfFile(workingRtf);
        pdfBox1_->Canvas()->WriteRtfFile(workingRtf, kPrintStyle);
        if (i < PageCount - 1) pdfBox1_->NewPage();
        std::remove(workingRtf.c_str());
        richEdit1_->SetSelStart(0);
        SetStatusPanelText(0, PageStatusText(CurrentPage, PageCount, Pages));
    }
}

// Closing the wait dialog gives the activation back to the main window: its
// activation runs at once, unless the main window has the activation already
// (the user clicked it during the export, and the activation ran then). As
// any activation, it shows its own failure and the caller goes on.
void TPrintPre::CloseWaitDialog() {
    TForm3* dialog = std::exchange(Form3, nullptr);
    const bool mainWindowActive = QGuiApplication::focusWindow() == windowHandle();
    dialog->hide();
    delete dialog;
    if (mainWindowActive) return;
    otherWindowHadFocus_ = false;
    platform::RunGuarded([this] { FormActivate(); });
}
