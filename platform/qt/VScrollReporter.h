#pragma once
// The vertical scroll codes of the user's scroll-bar actions, reported after
// the view has moved. Qt's scroll-bar actions map to the codes as follows:
// arrow clicks are LineUp/LineDown, clicks in the track PageUp/PageDown, the
// bar's Top/Bottom commands Top/Bottom, each followed by EndScroll when the
// mouse button is released (or at once when no button is held); dragging the
// thumb reports ThumbTrack for every move, then ThumbPosition and EndScroll at
// its release, and so does "Scroll here" of the bar's context menu. Scrolling
// that the program does itself, the caret moving the view, and the mouse
// wheel report nothing.

#include <QObject>

#include <functional>

class QScrollBar;

namespace platform {

namespace scrollcode {
constexpr int LineUp = 0;
constexpr int LineDown = 1;
constexpr int PageUp = 2;
constexpr int PageDown = 3;
constexpr int ThumbPosition = 4;
constexpr int ThumbTrack = 5;
constexpr int Top = 6;
constexpr int Bottom = 7;
constexpr int EndScroll = 8;
}  // namespace scrollcode

class VScrollReporter : public QObject {
    Q_OBJECT
public:
    // Watches the bar; the reporter is a child of the bar.
    explicit VScrollReporter(QScrollBar* bar);

    void SetOnScrollCode(std::function<void(int code)> handler) { onScrollCode_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ContextMenu(QEvent* event);
    void Action(int action);
    void Report(int code);

    QScrollBar* bar_;
    std::function<void(int)> onScrollCode_;
    bool buttonDown_ = false;  // the left button, which repeats arrow and track steps
    bool stepping_ = false;
    bool actionInMenu_ = false;
};

}  // namespace platform
