// Page navigation of the main window: the page commands scroll the view to a
// page, and moves of the view itself set the current page from its first
// visible line. One view line per report line: page k starts at view line
// k * PageStride.

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QTextEdit>

#include "app/Unit1.h"
#include "platform/qt/Failure.h"

namespace {

// Virtual-key codes of the keys the window acts on.
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_ESCAPE = 0x1B;

int VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Escape: return VK_ESCAPE;
    default: return -1;  // a key the window does not act on
    }
}

// The buttons after a view move.
NavigationButtons PositionRule(int currentPage, int pageCount) {
    if (currentPage == 0) return {false, false, true, true};
    if (currentPage == pageCount - 1) return {true, true, false, false};
    return {true, true, true, true};
}

}  // namespace

// Keys and wheel turns anywhere in the window, taken as the window receives
// them and before it hands them to the control they are meant for.
bool TPrintPre::WindowInput(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::Wheel) return false;
    if (ExportRunning()) return false;  // the controls still get them
    if (watched == nullptr || watched != static_cast<QObject*>(windowHandle())) return false;
    bool swallowed = false;
    platform::RunGuarded([&] {
        if (type == QEvent::Wheel) {
            FormMouseWheel();
            swallowed = WheelToFocusedView(static_cast<QWheelEvent*>(event));
            return;
        }
        int key = VirtualKey(static_cast<QKeyEvent*>(event)->key());
        if (key < 0) return;
        FormKeyDown(key);
        swallowed = key == 0;
        if (!swallowed && key == VK_ESCAPE && QApplication::focusWidget() == richEdit1_->Widget())
            RichEdit1KeyPress(27);
    });
    return swallowed;
}

// The page becomes the current one, its first line the view's top line.
// The wheel turns the focused control, as the platform of the suite has it,
// not the control under the pointer: when the view has the focus it gets the
// wheel wherever the pointer is in the window.
bool TPrintPre::WheelToFocusedView(const QWheelEvent* wheel) {
    QTextEdit* view = richEdit1_->Widget();
    if (QApplication::focusWidget() != view) return false;
    const QWidget* under = childAt(mapFromGlobal(wheel->globalPosition().toPoint()));
    if (under == view || view->isAncestorOf(under)) return false;
    QWheelEvent copy(view->viewport()->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                     wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                     wheel->phase(), wheel->inverted());
    QApplication::sendEvent(view->viewport(), &copy);
    return true;
}

// While the view holds one page alone (after a zoom or an export), the page
// takes its place there, at the view's size.
void TPrintPre::GoToPage(int page) {
    CurrentPage = page;
    if (PageShownAlone >= 0) {
        RefillView();
    } else {
        const int first = richEdit1_->FirstVisibleLine();
        richEdit1_->LineScroll(PageStride * page - first);
    }
    SetStatusPanelText(0, PageStatusText(CurrentPage, PageCount, Pages));
}

// The page at the top of the view: in a view that holds one page alone, that
// page.
void TPrintPre::PageFromView() {
    if (PageCount == 0) return;  // no page to show
    const int first = PageShownAlone >= 0 ? PageShownAlone * PageStride : 0;
    CurrentPage = std::min((first + richEdit1_->FirstVisibleLine()) / PageStride, PageCount - 1);
    SetStatusPanelText(0, PageStatusText(CurrentPage, PageCount, Pages));
    SetNavigationButtons(PositionRule(CurrentPage, PageCount));
}

// With no page loaded the page commands do nothing.
void TPrintPre::ToolButton6Click() {
    if (PageCount == 0) return;
    Action1Execute();
    if (CurrentPage != 0) GoToPage(0);
}

void TPrintPre::ToolButton7Click() {
    if (PageCount == 0 || CurrentPage == 0) return;
    GoToPage(CurrentPage - 1);
    Action2Execute();
}

void TPrintPre::ToolButton2Click() {
    if (PageCount == 0) return;
    Action3Execute();
    if (CurrentPage == PageCount - 1) return;
    GoToPage(CurrentPage + 1);
    Action3Execute();
}

void TPrintPre::ToolButton3Click() {
    if (PageCount == 0) return;
    Action4Execute();
    if (CurrentPage != PageCount - 1) GoToPage(PageCount - 1);
}

void TPrintPre::FormKeyDown(int& key) {
    switch (key) {
    case VK_PRIOR:
        if (CurrentPage > 0) ToolButton7Click();
        key = 0;
        break;
    case VK_NEXT:
        if (CurrentPage != PageCount - 1) ToolButton2Click();
        key = 0;
        break;
    case VK_END:
        if (PageCount > 1) ToolButton3Click();
        key = 0;
        break;
    case VK_HOME:
        if (PageCount > 1) ToolButton6Click();
        richEdit1_->SetSelStart(0);
        richEdit1_->SetFocus();
        richEdit1_->HideCaret();
        key = 0;
        break;
    case VK_UP:
    case VK_DOWN:
        PageFromView();
        break;
    default: break;
    }
}

// The page shown is the one at the top of the view before the wheel turns
// it: the view handles the wheel after this handler.
void TPrintPre::FormMouseWheel() {
    PageFromView();
    richEdit1_->Widget()->viewport()->update();
    richEdit1_->HideCaret();
    QCoreApplication::processEvents();
}

void TPrintPre::RichEdit1Scroll() { PageFromView(); }
void TPrintPre::RichEdit1ScrollThumb() { PageFromView(); }
void TPrintPre::RichEdit1ScrolledThumb() { PageFromView(); }
