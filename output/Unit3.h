#pragma once
// The wait dialog of the PDF export: a small dialog frame without a close
// box, centred on the screen, that asks the user to wait while the export
// writes the file. The user cannot close it (Esc and the window manager's
// close request do nothing); the export removes it.

#include <QDialog>

#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Keeps the dialog in front of every other window (set before it shows).
    void SetStayOnTop(bool stayOnTop);

protected:
    void reject() override {}

private:
    std::unique_ptr<Ui::TForm3> ui_;
};

// The wait dialog while an export runs; none otherwise.
extern TForm3* Form3;
