// The form's generated code names its widget Form2 too: it comes before the
// global of that name.
#include "ui_SelectPrinter.h"

#include "output/SelectPrinter.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include "output/PrinterSettings.h"
#include "output/SystemPrinters.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/Process.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Registry.h"
#include "platform/qt/Failure.h"

TForm2* Form2 = nullptr;
std::string AppDir;
std::string DialogDeviceName;
int DialogOutputDirection = 0;

namespace {

namespace ps = printer_settings;

const char kPrinterPanel[] = "Vantrell Printer: ";
const char kNoDefaultPrinter[] = "There is no default printer";

// Widgets hold Unicode while settings and printer names are single-byte texts; each crossing goes
// through this function or FromQt.
QString Qt8(const std::string& text) { return QString::fromStdString(codepage::ToUtf8(text)); }
std::string FromQt(const QString& text) { return codepage::FromUtf8(text.toStdString()); }

// Each read and write opens the key with a settings object of its own.
void WriteInteger(const char* name, int value) {
    platform::Registry registry;
    registry.OpenKey(ps::kKey, true);
    registry.WriteInteger(name, value);
    registry.CloseKey();
}

void WriteString(const char* name, const std::string& value) {
    platform::Registry registry;
    registry.OpenKey(ps::kKey, true);
    registry.WriteString(name, value);
    registry.CloseKey();
}

std::string ReadDeviceName() {
    platform::Registry registry;
    registry.OpenKey(ps::kKey, true);
    return registry.ReadString(ps::kDeviceName);
}

}  // namespace

// " Laser on lp0 " gives "Laser", while "Canon" stays whole because blanks must surround the "on".
// Trimming first means the suffix cannot match at position 0, so only a blank entry gives an empty
// name.
std::string StripPortSuffix(const std::string& entry) {
    const std::string name = TrimBlanks(entry);
    const auto on = name.find(" on ");
    return on == std::string::npos ? name : name.substr(0, on);
}

std::string GetAppDir() { return platform::ProgramFolder(); }

TForm2::TForm2(PrinterDialogHost host, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()), host_(std::move(host)) {
    ui_->setupUi(this);
    // A tool window: small title bar with a close box, nothing else.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(350, 338);
    // Needs the fixed size set above: on a 1920 x 1080 screen at the origin the centres are (959,
    // 539) and (174, 168), which puts the corner at (785, 371).
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // Both groups keep a reference to change_, which is declared before them in the class and so
    // is destroyed after them.
    radioGroup2_ = std::make_unique<RadioGroup>(
        ui_->RadioGroup2, std::vector<QRadioButton*>{ui_->RadioGroup2Item0, ui_->RadioGroup2Item1}, change_);
    radioGroup1_ = std::make_unique<RadioGroup>(
        ui_->RadioGroup1, std::vector<QRadioButton*>{ui_->RadioGroup1Item0, ui_->RadioGroup1Item1}, change_);
    for (QRadioButton* item : {ui_->RadioGroup1Item0, ui_->RadioGroup1Item1})
        item->setToolTip(ui_->RadioGroup1->toolTip());

    QTreeWidget* list = ui_->ListView1;
    list->header()->setSectionsClickable(false);
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    // The selection stays visible while another control has the focus.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
    list->installEventFilter(this);
    imageList1_ = style()->standardIcon(QStyle::SP_FileDialogDetailedView);

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName("PopupMenu1");
    popupMenu1_->addAction(ui_->PrintPortraitCalibrationTest1);
    popupMenu1_->addAction(ui_->LandscapeCalibrationTest1);
    // Connected last, so that nothing set up above, by the form's own initial states for instance,
    // reaches a handler.
    ConnectHandlers();
}

// Defined here because the unique_ptr to Ui::TForm2 needs the complete type, which the header only
// declares.
TForm2::~TForm2() = default;

QTreeWidget* TForm2::ListView1() const { return ui_->ListView1; }
QCheckBox* TForm2::CheckBox1() const { return ui_->CheckBox1; }
QPushButton* TForm2::Button1() const { return ui_->Button1; }
QPushButton* TForm2::Button2() const { return ui_->Button2; }
QPushButton* TForm2::Button3() const { return ui_->Button3; }

void TForm2::ConnectHandlers() {
    radioGroup1_->SetOnClick([this] { RadioGroup1Click(); });
    radioGroup2_->SetOnClick([this] { RadioGroup2Click(); });
    // Unlike clicked, toggled also reports a change made by the program, so a tick removed through
    // SetChecked arrives here too.
    connect(ui_->CheckBox1, &QCheckBox::toggled, this, [this] { change_.Run([this] { CheckBox1Click(); }); });
    connect(ui_->ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto selected = ui_->ListView1->selectedItems();
        // Clearing the list for a refill also changes the selection, to nothing; without this test
        // first() would be taken from an empty list.
        if (!selected.isEmpty()) change_.Run([this, item = selected.first()] { ListView1SelectItem(item, true); });
    });
    connect(ui_->ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popupMenu1_->exec(ui_->ListView1->viewport()->mapToGlobal(at));
    });
    const auto portrait = platform::Guarded([this] { PrintPortraitCalibrationTest1Click(); });
    const auto landscape = platform::Guarded([this] { LandscapeCalibrationTest1Click(); });
    connect(ui_->Button1, &QPushButton::clicked, this, portrait);
    connect(ui_->PrintPortraitCalibrationTest1, &QAction::triggered, this, portrait);
    connect(ui_->Button2, &QPushButton::clicked, this, landscape);
    connect(ui_->LandscapeCalibrationTest1, &QAction::triggered, this, landscape);
    connect(ui_->Button3, &QPushButton::clicked, this, platform::Guarded([this] { Button3Click(); }));
}

// Unless the creation made the list the active control, the first control
// in tab order, the output group, has the focus when the dialog opens.
void TForm2::showEvent(QShowEvent* event) {
    // focusWidget() answers even before the window is visible, so the setFocus at the end of
    // FormCreate counts here.
    if (!focusWidget()) radioGroup1_->SetFocus();
    QDialog::showEvent(event);
}

// Esc closes the dialog only from the list (ListView1KeyPress).
void TForm2::keyPressEvent(QKeyEvent* event) {
    // QDialog would close itself on Esc; accepting the key here stops that. An Esc typed in the
    // list is consumed by eventFilter and does not get this far.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees the list's events before the list does. Key presses are offered to ListView1KeyPress and,
// except for Esc, still go on to the list; focus-in is carried out here completely.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->ListView1 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows, and characters beyond ASCII are left to the list
        // alone, so the narrowing to char loses nothing.
        if (text.size() == 1 && text[0].unicode() < 0x80) {
            const char key = static_cast<char>(text[0].unicode());
            platform::RunGuarded([this, key] { ListView1KeyPress(key); });
            if (key == 27) return true;
        }
    }
    if (watched == ui_->ListView1 && event->type() == QEvent::FocusIn) {
        // The list puts no focus mark on an entry of its own accord when it
        // takes the focus.
        QTreeWidget* list = ui_->ListView1;
        const bool marked = list->currentIndex().isValid();
        // The cast reaches event() through QObject, where it is public; the virtual call still
        // runs the list's own version. A direct call passes no event filters, so this does not
        // recurse, and returning true keeps the list from handling the event twice.
        static_cast<QObject*>(list)->event(event);
        // Takes back the current entry the list has just given itself; NoUpdate leaves the
        // selection as it was.
        if (!marked) list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Loads the stored settings into the controls. It must run after the constructor, because setting
// the radio groups relies on the connected handlers, and the settings those handlers write are
// read beforehand.
void TForm2::FormCreate() {
    AppDir = host_.programFolder.empty() ? GetAppDir() : host_.programFolder;
    platform::Registry registry;
    registry.OpenKey(ps::kKey, true);
    std::string name = registry.ReadString(ps::kDeviceName);
    const int useDefault = registry.ReadInteger(ps::kUseDefault);
    // "Use Selected Printer" is a change: its handler fills the list.
    radioGroup2_->SetItemIndex(useDefault != 0 ? 0 : 1);
    if (useDefault != 0) name = SystemDefaultPrinter();
    DialogOutputDirection = registry.ReadInteger(ps::kOutputDirection);
    // SetItemIndex clamps, so a stored 5 chooses item 1, and a stored -1 leaves both buttons
    // unchecked without running the click handler.
    radioGroup1_->SetItemIndex(DialogOutputDirection);
    registry.CloseKey();
    if (useDefault != 0) {
        // Filled explicitly, since SetItemIndex does nothing when item 0 is already chosen. The
        // exception comes after the fill, so the dialog opens with a disabled, empty list.
        FillDefaultMode();
        if (name.empty()) throw Exception(kNoDefaultPrinter);
        return;
    }
    // This fill also sets the focus mark, which the one in RadioGroup2Click leaves out. Each fill
    // clears the list first, so repeating it doubles no entry.
    FillSelectedMode(name, true);
    ui_->ListView1->setFocus(Qt::OtherFocusReason);
}

void TForm2::ListView1SelectItem(QTreeWidgetItem* item, bool selected) {
    if (!item || !selected) return;
    const std::string name = FromQt(item->text(0));
    DialogDeviceName = name;
    WriteString(ps::kDeviceName, name);
    if (host_.showPrinterName) host_.showPrinterName(kPrinterPanel + name);
    // Choosing another printer removes the tick, and CheckBox1Click then stores that the default
    // is not used. Choosing the default printer does not set the tick.
    if (name != SystemDefaultPrinter()) SetChecked(false);
}

void TForm2::CheckBox1Click() {
    const bool ticked = ui_->CheckBox1->isChecked();
    // Stored before the default printer is looked up, so the choice stays stored even when the
    // lookup ends in the exception below.
    WriteInteger(ps::kUseDefault, ticked ? 1 : 0);
    if (!ticked) return;
    const std::string defaultPrinter = SystemDefaultPrinter();
    if (defaultPrinter.empty()) throw Exception(kNoDefaultPrinter);
    QTreeWidget* list = ui_->ListView1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* entry = list->topLevelItem(i);
        if (FromQt(entry->text(0)) != defaultPrinter) continue;
        // The entry's name equals the default printer's, so ListView1SelectItem does not remove
        // the tick that led here.
        SelectEntry(entry);
        list->selectionModel()->setCurrentIndex(list->indexFromItem(entry), QItemSelectionModel::NoUpdate);
        list->scrollToItem(entry, QAbstractItemView::EnsureVisible);
        return;
    }
}

void TForm2::RadioGroup2Click() {
    const bool selectedPrinter = radioGroup2_->ItemIndex() == 1;
    bool noDefault = false;
    if (selectedPrinter) {
        FillSelectedMode(ReadDeviceName(), false);
    } else {
        FillDefaultMode();
        // FillDefaultMode adds an entry exactly when there is a default printer, so an empty list
        // means there is none.
        noDefault = ui_->ListView1->topLevelItemCount() == 0;
    }
    // Written after the fill, so this value stands over one stored by handlers the fill sets off,
    // and before the exception, so the mode is kept even without a default printer.
    WriteInteger(ps::kUseDefault, selectedPrinter ? 0 : 1);
    if (noDefault) throw Exception(kNoDefaultPrinter);
}

// Runs only for a button turned on, so the index is 0 or 1. The setting, the global and the host's
// copy are updated together; the host's function is optional, and calling an empty one would
// throw.
void TForm2::RadioGroup1Click() {
    const int index = radioGroup1_->ItemIndex();
    WriteInteger(ps::kOutputDirection, index);
    DialogOutputDirection = index;
    if (host_.setOutputDirection) host_.setOutputDirection(index);
}

void TForm2::Button3Click() {
    const auto selected = ui_->ListView1->selectedItems();
    // With nothing selected, the stored name stays as it was.
    if (!selected.isEmpty()) {
        DialogDeviceName = FromQt(selected.first()->text(0));
        WriteString(ps::kDeviceName, DialogDeviceName);
    }
    // Cancels nothing: changes are already stored, and RunPrintSetup ignores the result of exec().
    reject();
}

void TForm2::ListView1KeyPress(char key) {
    // Goes through the button so that Esc takes the same guarded path as a mouse click.
    if (key == 27) ui_->Button3->click();
}

void TForm2::PrintPortraitCalibrationTest1Click() {
    StartCalibrationTest("P", "80 Line Height X 111 Characters Width");
}

void TForm2::LandscapeCalibrationTest1Click() {
    StartCalibrationTest("L", "65 Line Height X 137 Characters Width");
}

// The print program prints the page itself; whether it starts is not looked at.
void TForm2::StartCalibrationTest(const char* orientation, const char* thirdLine) {
    // AppDir is set by the first step of FormCreate, so it must have run before a test page is
    // requested.
    platform::StartProgram({AppDir + "/darvik.exe", "TEST", orientation}, AppDir);
    const std::string text = std::string("A Test Page has been sent to your printer.\n") +
                             "Output should consist of a single page.\n" + thirdLine + "\n\n" +
                             "If your printer prints more than one page please contact Vantrell Technical Support.";
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), Qt8(text), QMessageBox::Ok, this);
    box.exec();
}

// Default mode: the default printer's entry alone, as the system lists it,
// selected, in a disabled list of the button face colour. Without a default
// printer the list stays empty and nothing is stored.
void TForm2::FillDefaultMode() {
    QTreeWidget* list = ui_->ListView1;
    list->clear();
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    list->setPalette(palette);
    // This stops the user, not the program: SelectEntry works through the selection model, which
    // does not look at the widget's enabled state.
    list->setEnabled(false);
    const std::string defaultPrinter = SystemDefaultPrinter();
    if (!defaultPrinter.empty()) SelectEntry(AddEntry(defaultPrinter));
}

// Selected mode: every printer under its name; the one matching the stored
// name (both without blanks around them) selected and scrolled into view
// (where some of it shows, it shows enough).
void TForm2::FillSelectedMode(const std::string& deviceName, bool markFocus) {
    QTreeWidget* list = ui_->ListView1;
    list->clear();
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    list->setPalette(palette);
    list->setEnabled(true);
    const std::string wanted = TrimBlanks(deviceName);
    QTreeWidgetItem* match = nullptr;
    for (const auto& printer : SystemPrinterNames()) {
        QTreeWidgetItem* entry = AddEntry(StripPortSuffix(printer));
        // The first match wins: "Laser on lp0" and "Laser on lp1" are both listed as "Laser", and
        // the upper one is selected. Without a match nothing is selected and the stored name is
        // not touched.
        if (!match && FromQt(entry->text(0)) == wanted) match = entry;
    }
    if (!match) return;
    SelectEntry(match);
    if (!list->visualItemRect(match).intersects(list->viewport()->rect())) list->scrollToItem(match);
    if (!markFocus) return;
    // The focus mark alone scrolls nothing (the list would scroll to it
    // when it is shown).
    list->setAutoScroll(false);
    list->selectionModel()->setCurrentIndex(list->indexFromItem(match), QItemSelectionModel::NoUpdate);
    list->setAutoScroll(true);
}

// The constructor appends the entry to the list, which owns it; the next clear() deletes it, so
// the returned pointer must not be kept across a refill.
QTreeWidgetItem* TForm2::AddEntry(const std::string& name) {
    auto* entry = new QTreeWidgetItem(ui_->ListView1, QStringList{Qt8(name)});
    entry->setIcon(0, imageList1_);
    return entry;
}

// Replaces the selection with this one entry but does not move the current index; callers that
// want the focus mark set it themselves.
void TForm2::SelectEntry(QTreeWidgetItem* item) {
    QTreeWidget* list = ui_->ListView1;
    change_.Make([list, item] {
        list->selectionModel()->select(list->indexFromItem(item),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

void TForm2::SetChecked(bool checked) {
    if (ui_->CheckBox1->isChecked() == checked) return;
    change_.Make([this, checked] { ui_->CheckBox1->setChecked(checked); });
}

void RunPrintSetup(PrinterDialogHost host, QWidget* parent) {
    Form2 = new TForm2(std::move(host), parent);
    // Form2 is assigned before this because the lambda captures nothing and reaches the dialog
    // through the global.
    platform::RunGuarded([] { Form2->FormCreate(); });
    Form2->exec();
    // exec() returns only once the dialog is closed, so its modal run is over before it is freed.
    delete Form2;
    Form2 = nullptr;
}
