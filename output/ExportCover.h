#pragma once
// The cover of the PDF export: a plain rich-text control laid exactly over
// the view, holding a plain copy of the view's text, so that the user does
// not see the view refilled page after page. It goes with this object.

#include <memory>
#include <string>

class QTextEdit;
class QWidget;

class TExportCover {
public:
    // view: the control to cover (its parent becomes the cover's parent);
    // text: the view's text, single-byte, lines joined by CR LF; fontSize:
    // points of the cover's "Courier New".
    TExportCover(QWidget& view, const std::string& text, int fontSize);
    ~TExportCover();
    TExportCover(const TExportCover&) = delete;
    TExportCover& operator=(const TExportCover&) = delete;

    QTextEdit* Widget() const { return widget_.get(); }

private:
    std::unique_ptr<QTextEdit> widget_;
};
