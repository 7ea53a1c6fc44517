/*
 * Turns drawing into a PDF file. Content lines gather in memory until WritePage writes them as one
 * stream object followed by a page object; fonts, styles and page numbers stay in lists until
 * ResetDocument drops them. A document runs WriteDocumentHead, then StartPage and WritePage for
 * its pages, then WriteDocumentTail, which writes the last page itself before the closing objects.
 * Objects 1 to 5 are numbered in the head, so pages can refer to the page tree before it is
 * written.
 */
#include "pdf/PdfCanvas.h"

#include "pdf/PdfMath.h"
#include "pdf/PdfBox.h"
#include "pdf/PdfError.h"
#include "pdf/PdfFont.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfRtl.h"
#include "pdf/PdfTime.h"
#include "pdf/ProcessMessages.h"

#include <array>
#include <numbers>
#include <strings.h>

TPdfCanvas::TPdfCanvas(TPdfBox& box) : box_(box) {
    // Both callbacks capture this, so writer and style errors take the same route through the box,
    // which abandons an open document before it raises.
    writer_.SetOnWriteFailure([this] { box_.RaiseError(pdfmsg::WriteError); });
    styles_.SetOnError([this](const std::string& message, const std::string& context) {
        box_.RaiseError(message, context);
    });
    SetDefaultAttributes(false);
}

TPdfCanvas::~TPdfCanvas() {
    ResetDocument();
}

void TPdfCanvas::RaiseError(const std::string& message, const std::string& context) {
    box_.RaiseError(message, context);
}

// --- text state ---

void TPdfCanvas::SetCharacterSpacing(std::int32_t spacing) {
    // Without this return, setting an unchanged value would add a needless Tc line; StartPage has
    // to work around it.
    if (spacing == charSpacing_) return;
    charSpacing_ = spacing;
    AppendContentLine(PdfFloatToStr(UnitsToPoints(spacing)) + " Tc");
}

void TPdfCanvas::SetFontDegreeAngle(long double degrees) {
    textAngle_ = degrees * std::numbers::pi_v<long double> / 180.0L;
}

void TPdfCanvas::SetDefaultAttributes(bool /*withBrushAndPen: no output reads brush or pen*/) {
    font_ = TFont{};
    // Goes through the setter so that a spacing other than 0 is also ended in the page content by
    // a "0 Tc" line.
    SetCharacterSpacing(0);
    SetFontDegreeAngle(0);
    lineSpacing_ = 0;
    currentStyle_ = nullptr;
}

// --- units ---

long double TPdfCanvas::UnitsToPoints(std::int32_t length) const {
    return length * box_.PointsPerUnit();
}

long double TPdfCanvas::UnitsToPointsY(std::int32_t y) const {
    // Measures from the bottom edge, as PDF does: on a page 1000 units high, y 200 becomes 800
    // units before scaling. The cast comes first, so the subtraction can't overflow 32 bits.
    return (static_cast<long double>(box_.PageHeight()) - y) * box_.PointsPerUnit();
}

// --- pages ---

void TPdfCanvas::StartPage() {
    box_.pageCounter_ = pdfmath::Add(box_.pageCounter_, 1);
    // A new content stream starts with PDF's default spacing of 0. Pretending the old value was 0
    // makes the setter write Tc again for any other spacing, and nothing for 0.
    const std::int32_t spacing = charSpacing_;
    charSpacing_ = 0;
    SetCharacterSpacing(spacing);
    if (box_.OnNewPage()) {
        // The handler may select styles of its own, so the style from before is put back and
        // applied again. With no style before, none is current afterwards, but font changes by the
        // handler stay.
        TPdfStyle* const style = currentStyle_;
        box_.OnNewPage()(this);
        // A handler that ended or abandoned the document freed the styles.
        currentStyle_ = styles_.Contains(style) ? style : nullptr;
        if (currentStyle_ != nullptr) currentStyle_->ApplyToCanvas(font_);
    }
    // The position is set after the handler ran, so whatever it drew does not move the start of
    // the page's text.
    if (currentStyle_ != nullptr) {
        x_ = currentStyle_->GetLeft();
        y_ = currentStyle_->GetTopMargin();
    } else {
        x_ = 0;
        y_ = 0;
    }
    ProcessPendingMessages();
}

void TPdfCanvas::WritePage() {
    // The length precedes the stream, so it is summed first: each line counts its bytes plus one
    // for the line end. "BT" and "ET" alone give 3 + 3 = 6.
    std::int32_t length = 0;
    for (const auto& line : contentLines_)
        length = pdfmath::Add(length, pdfmath::Add(static_cast<std::int32_t>(line.size()), 1));
    const std::int32_t contents = BeginDictionaryObject();
    WriteLine("/Length " + PdfIntToStr(length));
    WriteLine(">>");
    WriteLine("stream");
    for (const auto& line : contentLines_) WriteLine(line);
    EndObject("endstream");

    const std::int32_t page = BeginDictionaryObject();
    // Kept in page order for the /Kids list of the page tree.
    pageObjects_.push_back(page);
    WriteLine("/Type/Page");
    WriteLine("/Parent " + ObjectRef(PageTreeObject));
    WriteLine("/MediaBox[ 0 0 " + PdfFloatToStr(UnitsToPoints(box_.PageWidth())) + " " +
              PdfFloatToStr(UnitsToPoints(box_.PageHeight())) + " ]");
    WriteLine("/Contents " + ObjectRef(contents));
    EndDictionaryObject();
    contentLines_.clear();
}

// --- fonts ---

TPdfFont& TPdfCanvas::AddFont(std::unique_ptr<TPdfFont> font) {
    // The name is the index the font is about to get, so the first is /F0. WriteResources rebuilds
    // the names from the positions, so fonts must not be removed or reordered while the document
    // is open.
    font->SetResourceName("/F" + PdfIntToStr(static_cast<std::int64_t>(fonts_.size())));
    fonts_.push_back(std::move(font));
    return *fonts_.back();
}

TPdfFont* TPdfCanvas::FindFont(std::string_view key) const {
    for (const auto& font : fonts_) {
        const std::string& k = font->Key();
        // The sizes are compared first because strncasecmp looks at k.size() characters at most
        // and would accept "AB" as a match for "ABC".
        if (k.size() == key.size() && ::strncasecmp(k.data(), key.data(), k.size()) == 0) return font.get();
    }
    return nullptr;
}

// --- literal strings ---

namespace {

// The escape of each byte of a literal string, or nullptr for a byte that
// stands for itself.
constexpr std::array<const char*, 256> kLiteralEscapes = [] {
    std::array<const char*, 256> escapes{};
    escapes['\b'] = "\\b";
    escapes['\t'] = "\\t";
    escapes['\n'] = "\\n";
    escapes['\f'] = "\\f";
    escapes['\r'] = "\\r";
    escapes['('] = "\\(";
    escapes[')'] = "\\)";
    escapes['\\'] = "\\\\";
    return escapes;
}();

}  // namespace

std::string TPdfCanvas::EncodeText(std::string_view text, int rtlColumn) {
    // Reordering comes before escaping; the other way round, a backslash could end up behind the
    // character it escapes.
    if (rtlColumn != 0) return EncodeText(ReorderRightToLeft(std::string(text), rtlColumn), 0);
    std::string out;
    out.reserve(text.size() + 8);  // room for a few escapes and the operator after it
    out += '(';
    std::size_t plain = 0;  // start of the characters not yet written, none escaped
    for (std::size_t k = 0; k < text.size(); ++k) {
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        const char* const escaped = kLiteralEscapes[static_cast<unsigned char>(text[k])];
        if (escaped == nullptr) continue;
        // Copies the unescaped run in one go. For "a(b" this appends "a" at k = 1, then the
        // escape, and plain becomes 2; the append after the loop adds "b".
        out.append(text, plain, k - plain);
        out += escaped;
        plain = k + 1;
    }
    out.append(text, plain, text.size() - plain);
    out += ')';
    return out;
}

// --- the file ---

void TPdfCanvas::WriteDocumentHead() {
    // Text-state changes made while no document was open (a style selected
    // beforehand) left lines that belong to no page of this document; the
    // first page writes the spacing again itself.
    contentLines_.clear();
    WriteLine("%PDF-1.3");
    // Must be the first object: the trailer refers to the information dictionary as object 1, and
    // the four numbers taken next have to be 2 to 5.
    WriteInfoDictionary();
    for (int i = 0; i < 4; ++i) AllocObjectNumber();  // 2, 3 (page tree), 4 (resources), 5
}

void TPdfCanvas::WriteInfoDictionary() {
    BeginDictionaryObject();
    WriteLine("/CreationDate" + EncodeText(PdfDateText(LocalTimeNow()), 0));
    WriteLine("/Title" + EncodeText(box_.Title(), 0));
    if (!box_.Author().empty()) WriteLine("/Author" + EncodeText(box_.Author(), 0));
    if (!box_.Subject().empty()) WriteLine("/Subject" + EncodeText(box_.Subject(), 0));
    if (!box_.Keywords().empty()) WriteLine("/Keywords" + EncodeText(box_.Keywords(), 0));
    // The conditional yields a temporary string in both cases, and the reference keeps it alive to
    // the end of the method.
    const std::string& producer = box_.Producer().empty() ? std::string(TPdfBox::AboutText) : box_.Producer();
    WriteLine("/Producer" + EncodeText(producer, 0));
    EndDictionaryObject();
}

void TPdfCanvas::WriteDocumentTail() {
    WritePage();
    if (!outlineRoot_.Children().empty()) {
        // Outline entries get their numbers before any is written, so they can refer to later
        // ones. No other object may be begun between here and WriteOutline, or the numbers would
        // no longer match.
        std::int32_t counter = writer_.ObjectCount();
        outlineRoot_.AssignObjectNumbers(counter);
        WriteOutline(outlineRoot_);
    }
    const std::int32_t catalog = WriteCatalog();
    WritePageTree();
    WriteResources();
    // Taken before the table is written, because startxref must give the offset at which the table
    // begins.
    const std::int32_t xrefOffset = writer_.Position();
    writer_.WriteCrossReference();
    WriteTrailer(catalog, xrefOffset);
    writer_.Flush();
}

std::int32_t TPdfCanvas::WriteCatalog() {
    const std::int32_t catalog = BeginDictionaryObject();
    WriteLine("/Type/Catalog");
    WriteLine("/Pages " + ObjectRef(PageTreeObject));
    if (!outlineRoot_.Children().empty()) WriteLine("/Outlines " + ObjectRef(outlineRoot_.ObjectNumber));
    EndDictionaryObject();
    return catalog;
}

void TPdfCanvas::WritePageTree() {
    BeginReservedObject(PageTreeObject);
    WriteLine("/Type/Pages");
    WriteLine("/Kids[");
    for (const std::int32_t page : pageObjects_) WriteLine(ObjectRef(page));
    WriteLine("]");
    // Matches the number of /Kids as long as each StartPage is followed by one WritePage.
    WriteLine("/Count " + PdfIntToStr(box_.PageCounter()));
    // Pages inherit the resources from the tree root, so a font first used on the last page needs
    // no entry in the page objects.
    WriteLine("/Resources " + ObjectRef(ResourcesObject));
    EndDictionaryObject();
}

void TPdfCanvas::WriteResources() {
    BeginReservedObject(ResourcesObject);
    WriteLine("/ProcSet[/PDF/Text/ImageC]");
    WriteLine("/Font<<");
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        WriteLine("/F" + PdfIntToStr(static_cast<std::int64_t>(i)) + " " + ObjectRef(fonts_[i]->FontDictNumber()));
    WriteLine(">>");
    EndDictionaryObject();
}

void TPdfCanvas::WriteTrailer(std::int32_t catalog, std::int32_t xrefOffset) {
    WriteLine("trailer");
    WriteLine("<<");
    // Object 0, the head of the free list, counts too: 20 objects give 21. Widening first keeps
    // the sum from overflowing.
    WriteLine("/Size " + PdfIntToStr(std::int64_t{writer_.ObjectCount()} + 1));
    WriteLine("/Root " + ObjectRef(catalog));
    WriteLine("/Info " + ObjectRef(1));
    WriteLine("/ID[(" + box_.FileId() + ")(" + box_.FileId() + ")]");
    WriteLine(">>");
    WriteLine("startxref");
    WriteLine(PdfIntToStr(xrefOffset));
    WriteLine("%%EOF");
}

void TPdfCanvas::ResetDocument() {
    fonts_.clear();
    // Holds a plain pointer into the font list just cleared, so it must go with it.
    lastPdfFont_ = {};
    styles_.Clear();
    currentStyle_ = nullptr;
    outlineRoot_.Clear();
    writer_.Reset();
    pageObjects_.clear();
    SetDefaultAttributes(true);
    paragraphCounter_ = 1;
    tabIndex_ = 0;  // every line starts without a tab stop
    // Comes after SetDefaultAttributes, which may itself append a "0 Tc" line.
    contentLines_.clear();
}
