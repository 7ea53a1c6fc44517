// The form's code names its dialog Form3 as the global does: it comes first.
#include "ui_Unit3.h"

#include "output/Unit3.h"

#include <QGuiApplication>
#include <QScreen>

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm3>()) {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    ui_->setupUi(this);
    // The label takes the size of its text, so that all of it shows in the
    // face that stands in for the form's.
    ui_->Label1->adjustSize();
    // A dialog frame with its title only: no system menu, no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TForm3::~TForm3() = default;

void TForm3::SetStayOnTop(bool stayOnTop) { setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop); }
