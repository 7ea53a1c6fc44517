#pragma once
// The main window of the viewer: tool bar, page view, status bar and the
// context menu of the view, and the report's page list that every command
// works from.

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PageList.h"
#include "pdf/PdfBox.h"
#include "platform/qt/RichView.h"
#include "platform/qt/SaveDialog.h"

namespace Ui {
class TPrintPre;
}
class QLabel;
class QMenu;
class QFrame;
class QToolButton;
class QWheelEvent;

class TPrintPre : public QMainWindow {
    Q_OBJECT
public:
    // args: the command line, argument 0 the program file. programFolder:
    // home of the title file and the working files; empty for the folder of
    // the running program file.
    explicit TPrintPre(std::vector<std::string> args, std::string programFolder = {},
                       QWidget* parent = nullptr);
    ~TPrintPre() override;

    // --- Shared data of the window ----------------------------------------
    PageList Pages;
    int PageCount = 0;
    int CurrentPage = 0;
    // The page the view holds alone after a zoom or an export; -1 while it
    // holds all pages.
    int PageShownAlone = -1;
    int PageStride = 81;
    std::string ReportOrientation = "P";
    std::string ReportTitle;
    std::string CloseProgramArg;
    std::vector<std::string> AllPages;
    std::string ProgramFolder;
    int ZoomFontSize = 8;
    int ViewerOutputDirection = 0;  // the printer dialog's copy of OutputDirection
    // The page bar and the caption strip are never shown; only their
    // values are kept.
    int PageBarMaximum = 0;
    int PageBarPosition = 0;
    std::string CaptionStripText;

    // --- Components -------------------------------------------------------
    platform::RichView& RichEdit1() { return *richEdit1_; }
    QToolButton* Button(const char* name) const;  // "ToolButton6", "btnSetup", ...
    QMenu* PopupMenu1() const { return popupMenu1_; }
    QFrame* Shadow() const { return shadow_; }
    QWidget* ViewArea() const;
    QWidget* CoolBar1() const;
    void SetBevelWidth(int width);

    // Caption and status bar texts, single-byte.
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    std::string StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const std::string& text);
    int StatusPanelWidth(int panel) const;
    void SetStatusPanelWidth(int panel, int width);

    const std::vector<std::string>& Arguments() const { return args_; }
    std::string Argument(size_t index) const { return index < args_.size() ? args_[index] : std::string(); }
    std::string AppPath() const;

    // --- Handlers -----------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormPaint();
    void FormActivate();
    void FilterFile();
    void Action1Execute();
    void Action2Execute();
    void Action3Execute();
    void Action4Execute();
    void Action5Execute();
    void PopupMenu1Popup();
    void RichEdit1SelectionChange() {}
    void FormKeyPress() {}

    // PDF export (Export.cpp). While Save As runs, the window ignores its
    // commands: buttons, menu items, keys, the wheel and closing.
    void ToolButton5Click();
    bool ExportRunning() const { return exportRunning_; }
    // The report's pages, one after another, into the open document of PdfBox1.
    void ExportPages();
    TPdfBox& PdfBox1() { return *pdfBox1_; }
    platform::SaveDialog& SaveDialog1() { return saveDialog1_; }

    // Printing (Printing.cpp).
    void ToolButton1Click();
    void ToolButton15Click();
    void btnSetupClick();

    // Page navigation (Navigation.cpp). FormKeyDown sees every key pressed
    // in the window before the focused control; it takes the key as a
    // virtual-key code and sets it to 0 to swallow it.
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void FormKeyDown(int& key);
    void FormMouseWheel();
    void RichEdit1Scroll();
    void RichEdit1ScrollThumb();
    void RichEdit1ScrolledThumb();

    // Zoom and copy (Zoom.cpp).
    void CopyTest1Click();
    void ToolButton4Click();
    void ToolButton8Click();
    void N2Click();

    // Closing (Closing.cpp).
    void ToolButton13Click();
    void RichEdit1KeyPress(int key);
    void ExitPrintPreview1Click();
    void FormClose();
    void FormDestroy();

    // Brings the window to the front, restoring it when minimised (a second
    // start of the program asks for this).
    void BringForward();
    // Runs after every activation that got through (tests, state dump).
    void SetOnActivated(std::function<void()> f) { onActivated_ = std::move(f); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildStatusBar();
    void BuildPopupMenu();
    void ConnectHandlers();
    void SetNavigationButtons(const NavigationButtons& states);
    void FocusWindowChanged(QWindow* window);
    bool WindowInput(QObject* watched, QEvent* event);
    bool WheelToFocusedView(const QWheelEvent* wheel);
    void GoToPage(int page);
    void PageFromView();
    void RefillView();
    static std::unique_ptr<TPdfBox> CreatePdfBox1();
    static platform::SaveDialog CreateSaveDialog1();
    void CloseWaitDialog();

    std::unique_ptr<Ui::TPrintPre> ui_;
    std::unique_ptr<platform::RichView> richEdit1_;
    std::vector<std::string> args_;
    std::string programFolderOverride_;
    std::string caption_;
    QLabel* panels_[3] = {};
    QMenu* popupMenu1_ = nullptr;
    QFrame* shadow_ = nullptr;
    bool shown_ = false;
    bool otherWindowHadFocus_ = false;
    std::function<void()> onActivated_;
    std::unique_ptr<TPdfBox> pdfBox1_ = CreatePdfBox1();
    platform::SaveDialog saveDialog1_ = CreateSaveDialog1();
    bool exportRunning_ = false;
};
