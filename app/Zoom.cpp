// Zoom and copy, the commands of the view's context menu. A zoom command
// refills the view with the current page alone at the new size.

#include <QAction>

#include "app/Unit1.h"
#include "platform/qt/Clipboard.h"

namespace {

constexpr int kSmallestZoom = 3;
constexpr int kLargestZoom = 14;
constexpr int kNormalZoom = 8;

}  // namespace

void TPrintPre::PopupMenu1Popup() {
    if (auto* copy = findChild<QAction*>("CopyTest1")) copy->setEnabled(richEdit1_->SelLength() != 0);
}

void TPrintPre::CopyTest1Click() { platform::SetClipboardText(richEdit1_->SelText()); }

// With no page loaded there is nothing to refill the view with: the zoom
// commands then change nothing.
void TPrintPre::ToolButton4Click() {
    if (PageCount == 0 || ZoomFontSize >= kLargestZoom) return;
    ZoomFontSize = ZoomFontSize + 1;
    richEdit1_->SetFontSize(ZoomFontSize);
    RefillView();
}

void TPrintPre::ToolButton8Click() {
    if (PageCount == 0 || ZoomFontSize <= kSmallestZoom) return;
    ZoomFontSize = ZoomFontSize - 1;
    richEdit1_->SetFontSize(ZoomFontSize);
    RefillView();
}

void TPrintPre::N2Click() {
    if (PageCount == 0) return;
    ZoomFontSize = kNormalZoom;
    richEdit1_->SetFontSize(ZoomFontSize);
    RefillView();
}

void TPrintPre::RefillView() {
    richEdit1_->SetVisible(false);
    PageShownAlone = CurrentPage;
    richEdit1_->SetLines(Pages[static_cast<size_t>(CurrentPage)]);
    FilterFile();
    richEdit1_->SetSelStart(0);
    richEdit1_->SetVisible(true);
    richEdit1_->SetFocus();
}
