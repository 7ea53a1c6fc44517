#pragma once
// The read-only rich-text view of the report, over a QTextEdit.
//
// The interface speaks the rich-edit control's language: texts are
// single-byte (Windows-1252) strings, converted only inside this class, and a
// text position counts characters of the whole text from 0 with every line
// break counting as two characters (CR LF), as positions in the report text
// do. Lines are the paragraphs of the document.
//
// The selection is the widget's own: what the program selects the user sees,
// and what the user selects (mouse, Shift + caret keys, Ctrl+A) the program
// reads. Ctrl+C copies the selection as plain text.
//
// Scrolling: the first visible line and line scrolling count lines of the
// text whatever their heights; the view reports the user's moves of its
// scroll bar through OnScroll, OnScrollThumb and OnScrolledThumb, raised after
// it has moved (its own line scrolls raise none). Printing into a page
// rectangle and saving as RTF work on Document().

#include <QTextBlock>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace platform {

class LastLineAtTop;

// Character style bits of the selection, as the rich edit names them.
enum FontStyle : unsigned {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

// The widget of the view. Kept as its own class so that behaviour of the
// widget itself (scroll notifications) can be added by overriding.
class RichTextWidget : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextWidget(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class RichView {
public:
    // Character attributes at one position of the text.
    struct Attributes {
        int size = 0;         // points
        unsigned style = 0;   // FontStyle bits
    };

    // A view with a parent must be destroyed before its parent.
    explicit RichView(QWidget* parent = nullptr);
    ~RichView();
    RichView(const RichView&) = delete;
    RichView& operator=(const RichView&) = delete;

    RichTextWidget* Widget() const { return widget_; }
    // The text. While the view is hidden it is detached from the widget and
    // has no layout, so that filling and formatting it costs no relayout per
    // change; showing the view lays it out once.
    QTextDocument* Document() const { return doc_.get(); }

    // --- Text and lines -------------------------------------------------
    int LineCount() const;
    std::string Line(int index) const;
    // Replaces the text of one line (its attributes go with it).
    void SetLine(int index, const std::string& text);
    // Replaces each byte `from` by `to` in every line, as reading each line
    // and putting it back would; a line that changes takes the attributes of
    // its first character.
    void ReplaceInLines(char from, char to);
    // Replaces the whole text, one line per paragraph, in the view's font.
    // When the text is longer than MaxLength() the view keeps the lines that
    // fit whole and "RichEdit line insertion error" is raised.
    void SetLines(const std::vector<std::string>& lines);
    void Clear();
    std::string Text() const;  // lines joined by CR LF
    int TextLength() const;    // each line break counts as two
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }

    // Forward search from `start` to the end of the text, ignoring case;
    // the position found or -1.
    int FindText(const std::string& text, int start) const;

    // Writes the lines with their character formats as an RTF file, one
    // paragraph per line. When the file cannot be created or written raises
    // Exception "Cannot create file "<path>". <system's reason>" and leaves
    // no file behind.
    void SaveToRtfFile(const std::string& path) const;

    // --- Selection ------------------------------------------------------
    int SelStart() const;
    void SetSelStart(int position);  // also empties the selection
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;
    void ClearSelection();  // deletes the selected text
    // Attributes of the selection: read from its first character, written to
    // all of it. SetSelStyle sets exactly the given bits.
    int SelSize() const { return AttributesAt(SelStart()).size; }
    void SetSelSize(int points);
    unsigned SelStyle() const { return AttributesAt(SelStart()).style; }
    void SetSelStyle(unsigned style);
    Attributes AttributesAt(int position) const;

    // --- The control ----------------------------------------------------
    void SetFontName(const std::string& family);
    int FontSize() const;
    void SetFontSize(int points);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetFocus();
    void HideCaret();
    void Repaint();
    // The context menu; onPopup runs each time before it opens.
    void SetPopupMenu(QMenu* menu, std::function<void()> onPopup);

    // --- Scrolling ------------------------------------------------------
    // The view scrolls on until its last line stands at the top, so that
    // every line can be brought to the top, the last page's first one too;
    // the scroll bar's range says so (the text itself holds no extra room).

    // The topmost line that is at least partly visible (0-based).
    int FirstVisibleLine() const;
    // Scrolls by `lines` lines, positive downwards, so that the line that
    // many lines below (above) the first visible one becomes the top line;
    // the view stops at the ends of its text.
    void LineScroll(int lines);
    // The user's scroll-bar actions, by scroll code: thumb released
    // (ThumbPosition), thumb dragged (ThumbTrack), every other code.
    void SetOnScroll(std::function<void()> f) { onScroll_ = std::move(f); }
    void SetOnScrollThumb(std::function<void()> f) { onScrollThumb_ = std::move(f); }
    void SetOnScrolledThumb(std::function<void()> f) { onScrolledThumb_ = std::move(f); }

private:
    int ToDocument(int position) const;
    int ToView(int documentPosition) const;
    QTextCursor Selection() const;
    QTextBlock BlockOfLine(int index) const;
    void Forget() const;  // drops the remembered places when lines come and go
    bool HoldsPlainLines(const std::vector<std::string>& lines) const;
    void SetSelection(const QTextCursor& cursor);
    void Attach();
    void Detach();

    void ScrollCode(int code);

    RichTextWidget* widget_;  // owned by the parent given, else by this object
    bool ownsWidget_;
    LastLineAtTop* lastLineAtTop_;  // a child of the widget
    std::unique_ptr<QTextDocument> doc_;
    std::unique_ptr<QTextDocument> spare_;  // what the widget holds while detached
    bool attached_ = true;
    QTextCursor cursor_;  // the selection while detached
    int maxLength_;
    // Remembered places that make sequential access cheap.
    mutable QTextBlock hint_;
    mutable int hintNumber_ = 0;
    mutable QTextBlock lineBlock_;
    mutable int lineNumber_ = -1;
    std::function<void()> onScroll_;
    std::function<void()> onScrollThumb_;
    std::function<void()> onScrolledThumb_;
};

}  // namespace platform
