#include "platform/qt/VScrollReporter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

namespace platform {

VScrollReporter::VScrollReporter(QScrollBar* bar) : QObject(bar), bar_(bar) {
    bar->installEventFilter(this);
    connect(bar, &QAbstractSlider::actionTriggered, this, &VScrollReporter::Action);
    connect(bar, &QAbstractSlider::sliderReleased, this, [this] {
        Report(scrollcode::ThumbPosition);
        Report(scrollcode::EndScroll);
    });
}

bool VScrollReporter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != bar_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only the left button steps; the right one opens the bar's menu.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) buttonDown_ = true;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
        buttonDown_ = false;
        if (stepping_) {
            stepping_ = false;
            Report(scrollcode::EndScroll);
        }
        break;
    case QEvent::ContextMenu: return ContextMenu(event);
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// The bar's own context menu is run from here, so that its "Scroll here",
// which sets the bar's value without an action, is seen: it is reported as
// the thumb released at that place.
bool VScrollReporter::ContextMenu(QEvent* event) {
    if (!bar_->style()->styleHint(QStyle::SH_ScrollBar_ContextMenu, nullptr, bar_)) return false;
    const QPointer<QScrollBar> bar(bar_);
    const int before = bar_->value();
    actionInMenu_ = false;
    static_cast<QObject*>(bar_)->event(event);
    if (bar.isNull()) return true;  // gone, and this reporter with it
    if (!actionInMenu_ && bar_->value() != before) {
        Report(scrollcode::ThumbPosition);
        Report(scrollcode::EndScroll);
    }
    return true;
}

void VScrollReporter::Action(int action) {
    actionInMenu_ = true;
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = scrollcode::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = scrollcode::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = scrollcode::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = scrollcode::PageDown; break;
    case QAbstractSlider::SliderToMinimum: code = scrollcode::Top; break;
    case QAbstractSlider::SliderToMaximum: code = scrollcode::Bottom; break;
    case QAbstractSlider::SliderMove:
        // A move while the thumb is not held comes from the wheel.
        if (bar_->isSliderDown()) Report(scrollcode::ThumbTrack);
        return;
    default: return;
    }
    Report(code);
    if (buttonDown_)
        stepping_ = true;
    else
        Report(scrollcode::EndScroll);
}

// The bar emits its action before it moves, and the view follows its value
// after that: the code is handed on once the event that caused it is done.
void VScrollReporter::Report(int code) {
    QMetaObject::invokeMethod(
        this, [this, code] {
            if (onScrollCode_) onScrollCode_(code);
        },
        Qt::QueuedConnection);
}

}  // namespace platform
