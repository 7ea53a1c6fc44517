#include "platform/qt/VScrollReporter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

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
    if (watched == bar_) {
        if (event->type() == QEvent::MouseButtonPress) {
            buttonDown_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            buttonDown_ = false;
            if (stepping_) {
                stepping_ = false;
                Report(scrollcode::EndScroll);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void VScrollReporter::Action(int action) {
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
