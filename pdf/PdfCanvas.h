#pragma once
// The page canvas: the drawing surface of a TPdfBox. It keeps the text state
// of the document being produced, collects the content lines of the page
// under way, and holds the object writer, the font list and the page list of
// the open document. Lengths are whole numbers in the box's document unit, x
// from the left edge, y from the top edge downwards.

#include "pdf/Font.h"
#include "pdf/PdfMeasure.h"
#include "pdf/PdfOutline.h"
#include "pdf/PdfStyle.h"
#include "pdf/PdfTextBox.h"
#include "pdf/PdfStyleColor.h"
#include "pdf/PdfWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPdfBox;
class TPdfFont;
namespace rtf {
class RichEdit;
struct ParaFormat;
}

class TPdfCanvas {
public:
    explicit TPdfCanvas(TPdfBox& box);
    ~TPdfCanvas();
    TPdfCanvas(const TPdfCanvas&) = delete;
    TPdfCanvas& operator=(const TPdfCanvas&) = delete;

    TPdfBox& Box() const { return box_; }
    // Horizontal resolution of the measuring device, pixels per inch.
    std::int32_t LogPixelsX() const { return logPixelsX_; }

    // --- text state ---
    TFont& GetFont() { return font_; }
    const TFont& GetFont() const { return font_; }
    std::int32_t CharSpacing() const { return charSpacing_; }
    // Sets the spacing; a change appends "<points> Tc".
    void SetCharacterSpacing(std::int32_t spacing);
    long double TextAngle() const { return textAngle_; }  // radians
    void SetFontDegreeAngle(long double degrees);
    std::int32_t LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(std::int32_t spacing) { lineSpacing_ = spacing; }
    // Arial 10 black, default character set, no styles; spacing and angle 0.
    void SetDefaultAttributes(bool withBrushAndPen);

    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    void SetX(std::int32_t x) { x_ = x; }
    void SetY(std::int32_t y) { y_ = y; }
    std::int32_t ParagraphCounter() const { return paragraphCounter_; }
    void SetParagraphCounter(std::int32_t n) { paragraphCounter_ = n; }
    std::int32_t TabIndex() const { return tabIndex_; }
    void SetTabIndex(std::int32_t n) { tabIndex_ = n; }

    // --- style sheet ---
    TPdfStyleSheet& Styles() { return styles_; }
    // The style that styled writing uses, or none.
    TPdfStyle* CurrentStyle() const { return currentStyle_; }
    // The style of that name; none for an empty name; created with create,
    // else "Invalid style name" with the name.
    TPdfStyle* FindStyle(std::string_view name, bool create) { return styles_.FindStyle(name, create); }
    // Sets one parameter of the named style, creating the style when missing.
    void SetStyleParam(std::string_view styleName, std::string_view paramName, std::string_view value) {
        styles_.SetStyleParam(styleName, paramName, value);
    }
    // Makes the named style current and applies it (font, character spacing,
    // angle, line spacing); an empty name makes none current and restores the
    // default text attributes.
    void SetStyle(std::string_view name) { SelectStyle(name); }
    void SelectStyle(std::string_view name);

    // --- outline ---
    TBookmark& OutlineRoot() { return outlineRoot_; }
    // A new entry at that level on the page under way; "Bad bookmark level"
    // when the outline has no entry one level above.
    TBookmark& AddBookmark(std::int32_t level);
    // An entry titled title with its destination at (x, y) of the page under way.
    void AddTextBookmark(std::int32_t x, std::int32_t y, const std::string& title, std::int32_t level, bool open);
    // --- text (document units; a line is placed by its top, the baseline
    // lies the font's ascent below it) ---
    // Width of the text in the current font, character spacing included;
    // 1 after the document was abandoned, "Document not opened" when idle.
    std::int32_t TextWidth(std::string_view text);
    // Cell height of the current font (the same for every text); 1 and
    // "Document not opened" as TextWidth.
    std::int32_t TextHeight(std::string_view text);
    // TextHeight of "A" plus LineSpacing.
    std::int32_t LineHeight();
    // One line of text with its underline and strike-out at (x, y), no
    // wrapping. Right-to-left fonts end the text at x.
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text);
    // The current font's character set is Hebrew or Arabic.
    bool IsRightToLeft() const;
    // The PDF font of a font, created and written at its first use in the document.
    TPdfFont& GetPdfFont(const TFont& font);
    // Three numbers 0..1 and a blank each: "0.502 0 1 ".
    static std::string ColorToPdf(TPdfColor color);

    // --- text box and styled writing ---
    // Breaks the text into lines that fit between left (firstLineLeft for the
    // first line) and right, draws them by the alignment (0 left, 1 right,
    // 2 centre) from top downwards and starts new pages at the current
    // style's bottom limit. X is left at the end of the last line, Y at its top.
    void TextBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t firstLineLeft,
                 int alignment, const std::string& text);
    // The widths of the pieces of text in the current font, each exactly its
    // TextWidth, at the cost of one pass over the text.
    TPieceWidth PieceWidths(std::string_view text);
    // Selects styleName when it is not empty, then writes text from (X, Y).
    void Write(const std::string& text, std::string_view styleName);
    // Write, then X to the style's left edge and Y one line height and
    // "SpaceAfter" lower.
    void WriteLn(const std::string& text, std::string_view styleName);
    // Moves X to the next tab stop of the current style, then Write.
    void WriteTab(const std::string& text, std::string_view styleName);
    // Selects styleName when it is not empty, adds "SpaceBefore", moves to
    // the first-line edge, draws the bullet, then writes text.
    void BeginParagraph(const std::string& text, std::string_view styleName);

    // --- RTF rendering ---
    // Writes the text of an RTF file (a plain text file: one paragraph per
    // line) from the current position with its character and paragraph
    // formats, through the style "$" based on styleName (bullets through
    // "$Bullet"). Fails with "File not found" or "File format not supported"
    // and the file name, "Invalid style name" and the style name.
    void WriteRtfFile(const std::string& fileName, const std::string& styleName);

    // --- units ---
    long double UnitsToPoints(std::int32_t length) const;
    // PDF's upward y from the bottom edge.
    long double UnitsToPointsY(std::int32_t y) const;
    // A length of whole points in the document unit, rounded to the nearest
    // whole unit (an exact half to the even neighbour).
    std::int32_t PointsToUnits(std::int32_t points) const;

    // --- the page under way ---
    const std::vector<std::string>& ContentLines() const { return contentLines_; }
    void AppendContentLine(std::string line) { contentLines_.push_back(std::move(line)); }
    // Begins the next page: counts it, writes the character spacing again,
    // fires OnNewPage, sets the position, lets waiting window messages run.
    void StartPage();
    // Writes the content stream and the page object of the page under way.
    void WritePage();
    const std::vector<std::int32_t>& PageObjects() const { return pageObjects_; }

    // --- fonts of the open document, in creation order ---
    const std::vector<std::unique_ptr<TPdfFont>>& Fonts() const { return fonts_; }
    // Adds the font at the end of the list and names it "/F<index>".
    TPdfFont& AddFont(std::unique_ptr<TPdfFont> font);
    // The font of that key, letter case ignored; nullptr when there is none.
    TPdfFont* FindFont(std::string_view key) const;

    // --- the file ---
    void WriteDocumentHead();
    void WriteDocumentTail();
    // Forgets everything of the current document (fonts, numbers, pages,
    // content lines) and returns the text state to its defaults.
    void ResetDocument();

    TPdfObjectWriter& Writer() { return writer_; }
    void WriteLine(std::string_view text) { writer_.WriteLine(text); }
    void WriteBytes(const void* data, std::size_t count) { writer_.WriteBytes(data, count); }
    std::int32_t AllocObjectNumber() { return writer_.AllocObjectNumber(); }
    std::int32_t BeginObject(std::string_view firstLine) { return writer_.BeginObject(firstLine); }
    std::int32_t BeginDictionaryObject() { return writer_.BeginDictionaryObject(); }
    std::int32_t BeginReservedObject(std::int32_t n) { return writer_.BeginReservedObject(n); }
    void EndObject(std::string_view lastLine) { writer_.EndObject(lastLine); }
    void EndDictionaryObject() { writer_.EndDictionaryObject(); }
    static std::string ObjectRef(std::int32_t number) { return TPdfObjectWriter::ObjectRef(number); }

    // The text as a PDF literal string, parentheses included, in visual
    // order for the given right-to-left column.
    static std::string EncodeText(std::string_view text, int rtlColumn);

    // Abandons the open document and raises (TPdfBox::RaiseError).
    [[noreturn]] void RaiseError(const std::string& message, const std::string& context = {});

    // The reserved numbers of every document.
    static constexpr std::int32_t PageTreeObject = 3;
    static constexpr std::int32_t ResourcesObject = 4;

private:
    void WriteInfoDictionary();
    std::int32_t WriteCatalog();
    void WritePageTree();
    void WriteResources();
    void WriteTrailer(std::int32_t catalog, std::int32_t xrefOffset);
    // The outline object of node, then those of its children, in number order.
    void WriteOutline(const TBookmark& node, const TBookmark* prev = nullptr, const TBookmark* next = nullptr);
    struct TTextBoxBookmark {
        std::string Title;
        std::int32_t Level = 0;
    };
    void DrawTextBox(const TTextBand& band, std::int32_t top, const std::string& text,
                     const TTextBoxBookmark* bookmark);
    const platform::MeasuringFont& WidthFont();
    std::int32_t WidthOfPixels(long double pixels, std::size_t count) const;
    // The current style, or one that sets no parameter when none is current.
    const TPdfStyle& WritingStyle() const;
    void WriteBullet();
    // Moves X to the next stop. Past the last stop the line ends and the
    // search starts again on the next line, which begins a paragraph with
    // newParagraph and else goes on with the same one.
    void NextTabStop(const TPdfStyle& style, bool newParagraph);
    // A line of that height at Y passes the style's bottom limit.
    bool PassesBottom(const TPdfStyle& style, std::int32_t lineHeight) const;
    struct TRtfScan;
    const rtf::ParaFormat& RtfParagraph(TRtfScan& scan);
    void WriteRtfRun(TRtfScan& scan, std::size_t length, bool tabAfter, bool lineEnd);
    void WriteRtfTab();
    void DrawTextLine(std::string_view text, long double position, long double thickness, std::int32_t size,
                      long double xp, long double yp);

    TPdfBox& box_;
    std::int32_t logPixelsX_ = TPdfMeasure::PixelsPerInch;
    TFont font_;
    std::int32_t charSpacing_ = 0;
    long double textAngle_ = 0;
    std::vector<std::unique_ptr<TPdfFont>> fonts_;
    // The font GetPdfFont found last, by what its key depends on.
    struct TLastPdfFont {
        std::string name;
        TFontStyles style = 0;
        std::uint8_t charset = 0;
        TPdfFont* font = nullptr;
    } lastPdfFont_;
    std::int32_t lineSpacing_ = 0;
    TPdfObjectWriter writer_;
    std::vector<std::int32_t> pageObjects_;
    std::int32_t paragraphCounter_ = 1;
    std::vector<std::string> contentLines_;
    TPdfStyleSheet styles_;
    TPdfStyle* currentStyle_ = nullptr;
    TBookmark outlineRoot_;
    std::int32_t tabIndex_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    TPdfMeasure measure_;
};
