#pragma once
// The printer dialog "Select Printer For Vantrell Reports" of Print Setup:
// the choice between the system's default printer and one printer of the
// system's list, the output direction, and the calibration test pages of
// the suite's print program. Every change is stored at once in the printer
// settings; "Close" stores the selected printer once more and closes it.

#include <QDialog>
#include <QIcon>

#include <functional>
#include <memory>
#include <string>

#include "output/ControlChange.h"
#include "output/RadioGroup.h"

namespace Ui {
class TForm2;
}
class QCheckBox;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the dialog needs of the main window.
struct PrinterDialogHost {
    std::string programFolder;                                // empty: the running program's folder
    std::function<void(const std::string&)> showPrinterName;  // its third status panel
    std::function<void(int)> setOutputDirection;              // its copy of OutputDirection
};

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(PrinterDialogHost host, QWidget* parent = nullptr);
    ~TForm2() override;

    // --- Components -------------------------------------------------------
    RadioGroup& RadioGroup1() { return *radioGroup1_; }
    RadioGroup& RadioGroup2() { return *radioGroup2_; }
    QTreeWidget* ListView1() const;
    QCheckBox* CheckBox1() const;
    QPushButton* Button1() const;
    QPushButton* Button2() const;
    QPushButton* Button3() const;
    QMenu* PopupMenu1() const { return popupMenu1_; }

    // --- Handlers -----------------------------------------------------------
    void FormCreate();
    void ListView1SelectItem(QTreeWidgetItem* item, bool selected);
    void CheckBox1Click();
    void RadioGroup2Click();
    void RadioGroup1Click();
    void Button3Click();
    void ListView1KeyPress(char key);
    void PrintPortraitCalibrationTest1Click();
    void LandscapeCalibrationTest1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    void FillDefaultMode();
    void FillSelectedMode(const std::string& deviceName, bool markFocus);
    QTreeWidgetItem* AddEntry(const std::string& name);
    void SelectEntry(QTreeWidgetItem* item);
    void SetChecked(bool checked);
    void StartCalibrationTest(const char* orientation, const char* thirdLine);

    std::unique_ptr<Ui::TForm2> ui_;
    PrinterDialogHost host_;
    ControlChange change_;
    std::unique_ptr<RadioGroup> radioGroup1_;
    std::unique_ptr<RadioGroup> radioGroup2_;
    QMenu* popupMenu1_ = nullptr;
    QIcon imageList1_;
};

// The dialog while Print Setup shows it; null otherwise.
extern TForm2* Form2;
// The program folder, taken when the dialog is created.
extern std::string AppDir;
// The device name the dialog stored last, and its copy of OutputDirection.
extern std::string DialogDeviceName;
extern int DialogOutputDirection;

// Print Setup: creates the dialog into Form2 (its creation handler runs; a
// failure there is shown and the dialog opens all the same), shows it
// modally, frees it and sets Form2 back to null.
void RunPrintSetup(PrinterDialogHost host, QWidget* parent);

// A list entry's name: the entry without leading and trailing blanks, and
// without the port suffix (from the first " on ").
std::string StripPortSuffix(const std::string& entry);

// The folder of the running program file.
std::string GetAppDir();
