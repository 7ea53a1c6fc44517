#include "app/Sizer.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLayout>

#include "app/Unit1.h"

void FitViewerToScreen(TPrintPre& form, QSize screen) {
    QFont font("Courier new", 9);
    font.setStyleHint(QFont::TypeWriter);
    const int letters = form.ReportOrientation == "P" ? 115 : 147;
    const int width = QFontMetrics(font).horizontalAdvance(QString(letters, QChar('W')));

    QWidget* view = form.RichEdit1().Widget();
    QWidget* area = form.ViewArea();
    // The size a maximised window gets, also where no window manager
    // maximises it.
    form.resize(screen);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    if (screen.width() == 800) {
        form.SetBevelWidth(1);
        form.Shadow()->hide();
        view->setGeometry(area->rect());
        view->setProperty("fillsArea", true);
        return;
    }
    form.setMinimumSize(0, 0);
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The view's place is given in window coordinates; the view area starts
    // below the cool bar.
    const QMargins margins = form.centralWidget()->layout()->contentsMargins();
    const int areaLeft = margins.left();
    const int areaTop = margins.top() + form.CoolBar1()->minimumHeight();
    const QRect bounds((screen.width() - width) / 2 - areaLeft,
                       form.CoolBar1()->minimumHeight() + 6 - areaTop, width, screen.height() - 135);
    view->setGeometry(bounds);
    form.Shadow()->setGeometry(bounds.translated(6, 6));
    form.Shadow()->show();
    form.Shadow()->lower();
    form.RichEdit1().HideCaret();
}
