#include "app/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <sys/stat.h>

#include "app/Formatting.h"
#include "app/Sizer.h"
#include "platform/core/CodePage.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Registry.h"
#include "platform/qt/Failure.h"
#include "ui_Unit1.h"

namespace {

const char kPrinterKey[] = "\\Software\\Vantrell\\Ver36\\Printer";
const char kCaption[] = "Vantrell Report Viewer";
const QColor kSilver(0xC0, 0xC0, 0xC0);

// Texts inside the window class are single-byte; this is the way to Qt, by UTF-8. StatusPanelText
// goes the opposite way.
QString Qt8(const std::string& text) { return QString::fromStdString(codepage::ToUtf8(text)); }

}  // namespace

TPrintPre::TPrintPre(std::vector<std::string> args, std::string programFolder, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TPrintPre>()),
      args_(std::move(args)),
      programFolderOverride_(std::move(programFolder)),
      caption_(kCaption) {
    // The form's font by a face of the same widths where the original is
    // not installed, so that the tool bar's captions fit their buttons.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    // The pointers in ui_ are filled in here, so nothing above this call may use them.
    ui_->setupUi(this);
    // Minimise and maximise, no close command in the title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, kSilver);
    setPalette(silver);
    // The silver palette above replaces the Window colour; with the Button role the tool bar
    // doesn't take it on.
    ui_->CoolBar1->setBackgroundRole(QPalette::Button);

    // Created before the view because Qt stacks later siblings above earlier ones: the frame lies
    // beneath the page.
    shadow_ = new QFrame(ui_->ViewArea);
    shadow_->setObjectName("Shape1");
    // The selector repeats the object name set above; if one changes, the other must follow or the
    // style no longer applies.
    shadow_->setStyleSheet("QFrame#Shape1 { background: rgb(128,128,128); border: 1px solid black; }");
    shadow_->hide();

    richEdit1_ = std::make_unique<platform::RichView>(ui_->ViewArea);
    QTextEdit* view = richEdit1_->Widget();
    view->setObjectName("RichEdit1");
    view->setGeometry(224, 60 - 42, 489, 441);
    QPalette info = view->palette();
    info.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    view->setPalette(info);
    view->setFrameShape(QFrame::Panel);
    view->setFrameShadow(QFrame::Raised);
    SetBevelWidth(10);
    richEdit1_->SetFontName("Courier New");
    richEdit1_->SetFontSize(8);
    richEdit1_->SetLines({"RichEdit1"});
    ui_->ViewArea->installEventFilter(this);

    BuildStatusBar();
    BuildPopupMenu();
    ConnectHandlers();

    // FormCreate sets this again; set here, it already holds for a window whose FormCreate hasn't
    // run.
    ProgramFolder = AppPath();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TPrintPre::FocusWindowChanged);
    // Keys and the wheel reach the window before its controls.
    qApp->installEventFilter(this);
}

// The window is destroyed on every road to the end of the program.
TPrintPre::~TPrintPre() {
    // Taken off first: QObject would drop the filter only after ui_ and richEdit1_ are destroyed,
    // and eventFilter uses both.
    qApp->removeEventFilter(this);
    FormDestroy();
}

// Searches all descendants by object name; the result is null when no tool button bears the name.
QToolButton* TPrintPre::Button(const char* name) const { return findChild<QToolButton*>(name); }

QWidget* TPrintPre::ViewArea() const { return ui_->ViewArea; }

QWidget* TPrintPre::CoolBar1() const { return ui_->CoolBar1; }

void TPrintPre::SetBevelWidth(int width) { richEdit1_->Widget()->setLineWidth(width); }

void TPrintPre::BuildStatusBar() {
    const int widths[3] = {150, 150, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        // Plain text keeps Qt from reading markup into a printer name or page text.
        panels_[i]->setTextFormat(Qt::PlainText);
        if (i < 2) panels_[i]->setFixedWidth(widths[i]);
        else panels_[i]->setMinimumWidth(widths[i]);
        // Only the last panel has a stretch factor, so it takes the width that the two fixed
        // panels of 150 leave.
        ui_->StatusBar1->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    ui_->StatusBar1->setSizeGripEnabled(false);
}

// The menu shows the form's own actions; what they do is connected in ConnectHandlers. The
// separators are named so that they can be found as children.
void TPrintPre::BuildPopupMenu() {
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName("PopupMenu1");
    popupMenu1_->addAction(ui_->CopyTest1);
    popupMenu1_->addSeparator()->setObjectName("N4");
    popupMenu1_->addAction(ui_->PrintSelectedText1);
    popupMenu1_->addAction(ui_->ZoomOut1);
    popupMenu1_->addSeparator()->setObjectName("N1");
    popupMenu1_->addAction(ui_->N2);
    popupMenu1_->addSeparator()->setObjectName("N3");
    popupMenu1_->addAction(ui_->PrintReport1);
    popupMenu1_->addAction(ui_->ExitPrintPreview1);
    richEdit1_->SetPopupMenu(popupMenu1_, platform::Guarded([this] { PopupMenu1Popup(); }));
    richEdit1_->SetOnScroll(platform::Guarded([this] { RichEdit1Scroll(); }));
    richEdit1_->SetOnScrollThumb(platform::Guarded([this] { RichEdit1ScrollThumb(); }));
    richEdit1_->SetOnScrolledThumb(platform::Guarded([this] { RichEdit1ScrolledThumb(); }));
}

// Ties buttons and menu actions to member functions by two tables. The export check runs at the
// moment of the click, so a command is dropped while Save As is open and works again afterwards.
void TPrintPre::ConnectHandlers() {
    struct Binding {
        QToolButton* button;
        void (TPrintPre::*handler)();
        QStyle::StandardPixmap icon;
    };
    const Binding buttons[] = {
        {ui_->ToolButton1, &TPrintPre::ToolButton1Click, QStyle::SP_FileIcon},
        {ui_->ToolButton15, &TPrintPre::ToolButton15Click, QStyle::SP_FileDialogDetailedView},
        {ui_->btnSetup, &TPrintPre::btnSetupClick, QStyle::SP_FileDialogListView},
        {ui_->ToolButton5, &TPrintPre::ToolButton5Click, QStyle::SP_DialogSaveButton},
        {ui_->ToolButton6, &TPrintPre::ToolButton6Click, QStyle::SP_MediaSkipBackward},
        {ui_->ToolButton7, &TPrintPre::ToolButton7Click, QStyle::SP_MediaSeekBackward},
        {ui_->ToolButton2, &TPrintPre::ToolButton2Click, QStyle::SP_MediaSeekForward},
        {ui_->ToolButton3, &TPrintPre::ToolButton3Click, QStyle::SP_MediaSkipForward},
        {ui_->ToolButton13, &TPrintPre::ToolButton13Click, QStyle::SP_DialogCloseButton},
    };
    for (const auto& b : buttons) {
        b.button->setIcon(style()->standardIcon(b.icon));
        // The handler is copied into the lambda because the table is a local array, gone when this
        // method returns.
        connect(b.button, &QToolButton::clicked, this, platform::Guarded([this, h = b.handler] {
                    if (!ExportRunning()) (this->*h)();
                }));
    }
    // Go by the handlers, not by the action names: PrintSelectedText1 enlarges the type by one
    // point, ZoomOut1 reduces it by one, and N2 sets it back to 8.
    const std::pair<QAction*, void (TPrintPre::*)()> items[] = {
        {ui_->CopyTest1, &TPrintPre::CopyTest1Click},
        {ui_->PrintSelectedText1, &TPrintPre::ToolButton4Click},
        {ui_->ZoomOut1, &TPrintPre::ToolButton8Click},
        {ui_->N2, &TPrintPre::N2Click},
        {ui_->ExitPrintPreview1, &TPrintPre::ExitPrintPreview1Click},
    };
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, platform::Guarded([this, h = handler] {
                    if (!ExportRunning()) (this->*h)();
                }));
}

// The single-byte text is kept in caption_, so Caption() gives back exactly what was set, without
// the doubled mark.
void TPrintPre::SetCaption(const std::string& caption) {
    caption_ = caption;
    // "[*]" is Qt's mark for unsaved changes; doubled it shows as it is.
    setWindowTitle(Qt8(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

std::string TPrintPre::StatusPanelText(int panel) const {
    return codepage::FromUtf8(panels_[panel]->text().toStdString());
}

void TPrintPre::SetStatusPanelText(int panel, const std::string& text) { panels_[panel]->setText(Qt8(text)); }

// A fixed width sets minimum and maximum alike, so the maximum is the width asked for even while
// the panel is hidden or not yet laid out. Panel 2 reports Qt's default maximum until a width is
// set.
int TPrintPre::StatusPanelWidth(int panel) const { return panels_[panel]->maximumWidth(); }

// Width 0 hides the panel as well, and a later positive width brings it back.
void TPrintPre::SetStatusPanelWidth(int panel, int width) {
    panels_[panel]->setFixedWidth(width);
    panels_[panel]->setVisible(width > 0);
}

std::string TPrintPre::AppPath() const {
    return programFolderOverride_.empty() ? platform::ProgramFolder() : programFolderOverride_;
}

void TPrintPre::FormCreate() {
    // Only an exact "L" gives landscape; a missing argument or any other text means portrait.
    const bool landscape = Argument(3) == "L";
    ReportOrientation.assign(1, landscape ? 'L' : 'P');
    const QScreen* screen = QGuiApplication::primaryScreen();
    FitViewerToScreen(*this, screen ? screen->size() : QSize(1024, 768));

    platform::Registry registry;
    std::string deviceName;
    // If the key can't be opened the name stays empty and the panel shows just the label.
    if (registry.OpenKey(kPrinterKey, true)) deviceName = registry.ReadString("DeviceName");
    std::string printer = "Vantrell Printer: ";
    printer += deviceName;
    SetStatusPanelText(2, printer);
    // Written only where the value is missing, so an earlier choice is kept.
    if (!registry.ValueExists("OutputDirection")) registry.WriteInteger("OutputDirection", 0);
    registry.CloseKey();

    ZoomFontSize = 8;
    ProgramFolder = AppPath();
}

void TPrintPre::FormShow() { setWindowState(windowState() | Qt::WindowMaximized); }

void TPrintPre::FormPaint() { richEdit1_->HideCaret(); }

// Each showing maximises the window, but only the first queues an activation. The zero timer lets
// the showing finish and the event loop take over before the report is loaded.
void TPrintPre::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
    if (!shown_) {
        shown_ = true;
        // The first activation follows the first showing of the window.
        QTimer::singleShot(0, this, platform::Guarded([this] { FormActivate(); }));
    }
}

void TPrintPre::closeEvent(QCloseEvent* event) {
    // An ignored close event leaves the window open, so the export never loses the window it works
    // from.
    if (ExportRunning()) {
        event->ignore();
        return;
    }
    platform::RunGuarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

bool TPrintPre::eventFilter(QObject* watched, QEvent* event) {
    // Input goes first; true ends the event here, before the focused control gets it.
    if (WindowInput(watched, event)) return true;
    // Events of ViewArea come by twice, through its own filter and the one on the application, so
    // what is done here must bear repeating.
    if (watched == ui_->ViewArea) {
        if (event->type() == QEvent::Resize && richEdit1_->Widget()->property("fillsArea").toBool())
            richEdit1_->Widget()->setGeometry(ui_->ViewArea->rect());
        if (event->type() == QEvent::Paint) FormPaint();
    }
    return QMainWindow::eventFilter(watched, event);
}

// The activation runs again when the window takes the focus back from
// another non-modal window of the program (not from a modal dialog, a menu,
// or another program).
void TPrintPre::FocusWindowChanged(QWindow* window) {
    // Null means no window of the program has the focus. The flag stays as it was, so a detour
    // through another program doesn't cancel a pending activation.
    if (!window) return;
    if (window == windowHandle()) {
        const bool again = otherWindowHadFocus_ && shown_;
        // Cleared before activating: FormActivate handles events and takes the focus itself, and
        // must not set off a second run.
        otherWindowHadFocus_ = false;
        if (again) platform::RunGuarded([this] { FormActivate(); });
        return;
    }
    otherWindowHadFocus_ = window->modality() == Qt::NonModal && window->type() != Qt::Popup &&
                           window->type() != Qt::ToolTip;
}

void TPrintPre::FormActivate() {
    QPalette silver = palette();
    silver.setColor(QPalette::Window, kSilver);
    setPalette(silver);
    PageStride = PageStrideFor(ReportOrientation);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    richEdit1_->SetVisible(false);
    CloseProgramArg.clear();

    const std::string titleFile = ProgramFolder + "/Casbrel.cbl";
    struct stat st {};
    if (::stat(titleFile.c_str(), &st) == 0) {
        const auto title = LoadTextFile(titleFile);
        if (!title.empty()) {
            ReportTitle = title[0];
            SetCaption(std::string(kCaption) + "  - - - " + title[0]);
        }
        if (title.size() >= 2) CloseProgramArg = title[1];
    }

    SetStatusPanelWidth(1, 0);
    // No page may be read from an earlier report once this one is loading.
    PageCount = 0;
    PageShownAlone = -1;
    Pages.clear();
    AllPages.clear();
    const auto lines = LoadTextFile(Argument(1));
    CaptionStripText = Argument(1);
    Pages = SplitIntoPages(lines, PageStride);
    PageCount = static_cast<int>(Pages.size());
    CurrentPage = 0;
    if (SwapsDisplayLines(Argument(2))) SwapDisplayLines(Pages);
    PageBarMaximum = PageCount - 1;
    PageBarPosition = 0;
    CurrentPage = 0;
    AllPages = BuildAllPages(Pages);

    richEdit1_->SetReadOnly(true);
    richEdit1_->SetLines(AllPages);
    FilterFile();
    SetStatusPanelText(0, PageStatusText(CurrentPage, PageCount, Pages));
    richEdit1_->SetSelStart(0);
    if (PageCount > 1) Action1Execute();
    else Action5Execute();

    richEdit1_->SetVisible(true);
    richEdit1_->SetFocus();
    raise();
    activateWindow();
    richEdit1_->SetFocus();
    if (onActivated_) onActivated_();
}

// Formats whatever text the view holds, so SetLines must come first. FormActivate and RefillView
// both end their filling with it.
void TPrintPre::FilterFile() {
    FormatPrinterCodes(*richEdit1_, ZoomFontSize);
    richEdit1_->SetEnabled(true);
    richEdit1_->SetSelStart(0);
    // Waiting events are handled here, in the middle of the caller's work, so Pages, PageCount and
    // CurrentPage must already agree.
    QCoreApplication::processEvents();
    richEdit1_->SetVisible(true);
    richEdit1_->SetFocus();
    richEdit1_->Repaint();
}

// The button numbers don't follow the page order: 6 and 7 go back, 2 and 3 go forward.
void TPrintPre::SetNavigationButtons(const NavigationButtons& states) {
    ui_->ToolButton6->setEnabled(states.first);
    ui_->ToolButton7->setEnabled(states.prior);
    ui_->ToolButton2->setEnabled(states.next);
    ui_->ToolButton3->setEnabled(states.last);
}

// The five actions only enable or disable buttons; the number picks the case in
// ActionButtonStates, and the page stays.
void TPrintPre::Action1Execute() { SetNavigationButtons(ActionButtonStates(1, CurrentPage, PageCount)); }
void TPrintPre::Action2Execute() { SetNavigationButtons(ActionButtonStates(2, CurrentPage, PageCount)); }
void TPrintPre::Action3Execute() { SetNavigationButtons(ActionButtonStates(3, CurrentPage, PageCount)); }
void TPrintPre::Action4Execute() { SetNavigationButtons(ActionButtonStates(4, CurrentPage, PageCount)); }
void TPrintPre::Action5Execute() { SetNavigationButtons(ActionButtonStates(5, CurrentPage, PageCount)); }

void TPrintPre::BringForward() {
    // Swaps the minimised flag for the maximised one and keeps the others, so the window comes
    // back at full size.
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    show();
    raise();
    activateWindow();
}
