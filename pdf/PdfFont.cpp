/*
 * Prepares one font for the document and writes the PDF objects that describe it. The constructor
 * settles names, key and character set without output; LoadMetrics then measures the font, fixes
 * scale_ and the character range, and writes the objects through the canvas. The object numbers
 * gathered on the way link them, so the font dictionary comes last. The resource name has to be
 * set before LoadMetrics, since the dictionary contains it.
 */
#include "pdf/PdfFont.h"

#include "pdf/PdfBox.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfError.h"
#include "pdf/PdfFilters.h"
#include "pdf/PdfFontEncoding.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfMath.h"
#include "pdf/PdfText.h"
#include "platform/core/CodePage.h"

namespace {

constexpr std::int32_t kMeasuringPoints = 100;

bool IsNameDelimiter(unsigned char c) {
    switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}':
    case '/': case '%': case '#':
        return true;
    default:
        return false;
    }
}

}  // namespace

TPdfFont::TPdfFont(TPdfCanvas& canvas, const TFont& source)
    : request_{source.Name, 0, source.Has(fsBold), source.Has(fsItalic), source.Charset},
      canvas_(canvas),
      fontName_(source.Name) {
    symbolic_ = canvas_.Box().IsSymbolFont(fontName_);
    SelectCharset(source);
    key_ = FontKey(source);
    baseFontName_ = BaseFontName(source);
}

std::string TPdfFont::BaseFontName(const TFont& font) {
    std::string name = platform::InstalledFontName(font.Name);
    if (name.empty()) name = font.Name;
    if (font.Has(fsBold) && font.Has(fsItalic)) name += ",BoldItalic";
    else if (font.Has(fsBold)) name += ",Bold";
    else if (font.Has(fsItalic)) name += ",Italic";
    return name;
}

std::string TPdfFont::FontKey(const TFont& font) {
    return BaseFontName(font) + "|" + PdfIntToStr(font.Charset);
}

std::string TPdfFont::EscapeName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char ch : name) {
        // Plain char may be signed; the cast makes byte 0xE9 compare as 233 and escape as "#E9".
        const auto c = static_cast<unsigned char>(ch);
        if (c < 33 || c > 126 || IsNameDelimiter(c)) {
            out += '#';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::vector<std::string> TPdfFont::WidthsLines(const std::vector<std::int32_t>& widths) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        line += PdfIntToStr(widths[i]);
        line += ' ';
        // Taking the line out leaves it empty for the next 16. Twenty widths give lines of 16 and
        // 4; 32 give two lines, with no empty third.
        if (i % 16 == 15) lines.push_back(std::exchange(line, {}));
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Exactly one of 4 (symbolic) and 32 (nonsymbolic) is set, as PDF requires; the other bits add
// independently. A nonsymbolic italic font with pitchAndFamily 0x12 gives 32 + 2 + 64 = 98.
std::int32_t TPdfFont::DescriptorFlags(bool symbolic, unsigned pitchAndFamily, bool italic) {
    std::int32_t flags = symbolic ? 4 : 32;
    if (pitchAndFamily & 0x10) flags += 2;
    if (pitchAndFamily & 0x40) flags += 8;
    if (italic) flags += 64;
    return flags;
}

std::uint8_t TPdfFont::CharsetOfCodePage(int codePage) {
    switch (codePage) {
    case 1250: return 238;
    case 1251: return 204;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    // Other code pages, 1252 among them, get the ANSI set, for which no encoding object is
    // written.
    default: return 0;
    }
}

void TPdfFont::SelectCharset(const TFont& source) {
    charset_ = source.Charset;
    // DEFAULT has no encoding table or right-to-left column of its own, so it is resolved first:
    // on code page 1255 it becomes 177, and column 2 is prepared. request_ keeps the set as given.
    if (charset_ == DEFAULT_CHARSET) charset_ = CharsetOfCodePage(codepage::SystemAnsiCodePage());
    rtlColumn_ = RightToLeftColumn(charset_);
    EnsureRTLColumn(rtlColumn_);
}

std::int32_t TPdfFont::Scaled(long double value) const {
    return pdfmath::RoundHalfEven(value * scale_);
}

void TPdfFont::LoadMetrics() {
    const int pixelsPerInch = canvas_.LogPixelsX();
    // The size must be in request_ before a MeasuringFont is built; EmbedFontFile and WriteWidths
    // build theirs from the same request.
    request_.pixelsPerEm = platform::PixelsOfPoints(kMeasuringPoints, pixelsPerInch);
    const platform::MeasuringFont font(request_);
    const int reportedPoints = platform::PointsOfPixels(request_.pixelsPerEm, pixelsPerInch);
    // Converts measured pixels to thousandths of the font size. At 96 pixels per inch and 100
    // reported points it is 7.5, so a 64-pixel advance becomes 480.
    scale_ = 72000.0L / pixelsPerInch / reportedPoints;

    // Copies of the context: raising abandons the document, which frees this font.
    if (font.FilePath().empty()) canvas_.RaiseError(pdfmsg::InternalError, "GetTextMetrics");
    textMetrics_ = font.GetTextMetrics();
    if (!(textMetrics_.pitchAndFamily & platform::kTrueTypeFont))
        canvas_.RaiseError(pdfmsg::NotTrueType, std::string(fontName_));
    firstChar_ = textMetrics_.firstChar;
    lastChar_ = textMetrics_.lastChar;
    // Dividing by 1000 leaves points per point of size: 120 pixels at scale 7.5 give 0.9, or 10.8
    // at 12 points.
    ascentPerPoint_ = textMetrics_.ascent * scale_ / 1000;

    const auto outline = font.GetOutlineTextMetrics();
    // RaiseError has to leave by exception here, because the next line dereferences the result.
    if (!outline) canvas_.RaiseError(pdfmsg::InternalError, "GetOutlineTextMetrics");
    outline_ = *outline;

    // fsType comes from outline_, so this follows the query above. The font program is written
    // first because the descriptor refers to its number, and EmbedFontFile may clear embedded_
    // again.
    embedded_ = canvas_.Box().EmbedFonts() && !(outline_.fsType & platform::kEmbeddingForbidden) && !InNonEmbeddedFonts();
    if (embedded_) EmbedFontFile();
    WriteFontObjects();
}

bool TPdfFont::InNonEmbeddedFonts() const {
    for (const std::string& name : canvas_.Box().NonEmbeddedFonts())
        if (pdftext::SameText(name, fontName_)) return true;
    return false;
}

void TPdfFont::EmbedFontFile() {
    const auto data = platform::MeasuringFont(request_).GetFontData();
    if (!data) {
        // A font file that cannot be read is written unembedded.
        embedded_ = false;
        return;
    }
    // The text is built before the object opens, because /Length precedes the stream. /Length
    // counts the encoded text, /Length1 the original font bytes, and readers undo the filters in
    // the listed order.
    const std::string text = DeflateAscii85(*data);
    fontFileNumber_ = canvas_.BeginDictionaryObject();
    canvas_.WriteLine("/Filter[/ASCII85Decode/FlateDecode]");
    canvas_.WriteLine("/Length " + PdfIntToStr(static_cast<std::int64_t>(text.size())));
    canvas_.WriteLine("/Length1 " + PdfIntToStr(static_cast<std::int64_t>(data->size())));
    canvas_.WriteLine(">>");
    canvas_.WriteLine("stream");
    canvas_.WriteBytes(text.data(), text.size());
    canvas_.WriteBytes("\n", 1);
    canvas_.EndObject("endstream");
}

void TPdfFont::WriteFontObjects() {
    const std::int32_t widths = WriteWidths();
    const std::int32_t descriptor = WriteDescriptor();
    WriteEncoding();
    // Needs the numbers of the widths, the descriptor and, if one was written, the encoding.
    WriteFontDictionary(widths, descriptor);
    underlineThickness_ = outline_.underscoreSize * scale_ / 1000;
    underlinePosition_ = outline_.underscorePosition * scale_ / 1000;
    strikeOutThickness_ = outline_.strikeoutSize * scale_ / 1000;
    strikeOutPosition_ = outline_.strikeoutPosition * scale_ / 1000;
}

std::int32_t TPdfFont::WriteWidths() {
    const platform::MeasuringFont font(request_);
    std::vector<platform::AbcWidth> abc;
    if (!font.GetCharAbcWidths(firstChar_, lastChar_, abc))
        canvas_.RaiseError(pdfmsg::InternalError, "GetCharABCWidths");
    std::vector<std::int32_t> widths;
    widths.reserve(abc.size());
    // The advance is a + b + c; a and c can be negative where a glyph overhangs its cell. Readers
    // take entry i as the width of code FirstChar + i, so the order matters.
    for (const auto& w : abc) widths.push_back(Scaled(static_cast<long double>(w.a) + w.b + w.c));
    const std::int32_t number = canvas_.BeginObject("[");
    for (const std::string& line : WidthsLines(widths)) canvas_.WriteLine(line);
    canvas_.EndObject("]");
    return number;
}

std::int32_t TPdfFont::WriteDescriptor() {
    const std::int32_t number = canvas_.BeginDictionaryObject();
    const std::string ascent = PdfIntToStr(Scaled(textMetrics_.ascent));
    canvas_.WriteLine("/Type/FontDescriptor");
    canvas_.WriteLine("/FontName/" + EscapeName(fontName_));
    canvas_.WriteLine("/Ascent " + ascent);
    // PDF gives the descent as a negative number below the baseline: 28 pixels at scale 7.5 give
    // -210.
    canvas_.WriteLine("/Descent " + PdfIntToStr(Scaled(-static_cast<long double>(textMetrics_.descent))));
    // The outline metrics hold tenths of a degree; the PDF key takes degrees.
    canvas_.WriteLine("/ItalicAngle " + PdfIntToStr(outline_.italicAngle / 10));
    canvas_.WriteLine("/CapHeight " + ascent);
    canvas_.WriteLine("/Flags " +
                      PdfIntToStr(DescriptorFlags(symbolic_, textMetrics_.pitchAndFamily, textMetrics_.italic)));
    canvas_.WriteLine("/FontBBox[0 0 0 0]");
    if (embedded_) canvas_.WriteLine("/FontFile2 " + TPdfCanvas::ObjectRef(fontFileNumber_));
    canvas_.EndDictionaryObject();
    return number;
}

void TPdfFont::WriteEncoding() {
    const auto rows = CharsetDifferences(charset_);
    // Leaving encodingNumber_ at 0 makes WriteFontDictionary name WinAnsiEncoding directly.
    if (charset_ == 0 || rows.empty()) return;
    encodingNumber_ = canvas_.BeginDictionaryObject();
    canvas_.WriteLine("/Type/Encoding");
    canvas_.WriteLine("/BaseEncoding/WinAnsiEncoding");
    canvas_.WriteLine("/Differences [");
    for (const std::string_view row : rows) canvas_.WriteLine(row);
    canvas_.WriteLine("]");
    canvas_.EndDictionaryObject();
}

void TPdfFont::WriteFontDictionary(std::int32_t widths, std::int32_t descriptor) {
    fontDictNumber_ = canvas_.BeginDictionaryObject();
    canvas_.WriteLine("/Type/Font");
    canvas_.WriteLine("/Subtype/TrueType");
    canvas_.WriteLine("/Name" + resourceName_);
    canvas_.WriteLine("/BaseFont/" + EscapeName(baseFontName_));
    canvas_.WriteLine(encodingNumber_ ? "/Encoding " + TPdfCanvas::ObjectRef(encodingNumber_)
                                      : std::string("/Encoding/WinAnsiEncoding"));
    canvas_.WriteLine("/FirstChar " + PdfIntToStr(firstChar_));
    canvas_.WriteLine("/LastChar " + PdfIntToStr(lastChar_));
    canvas_.WriteLine("/Widths " + TPdfCanvas::ObjectRef(widths));
    canvas_.WriteLine("/FontDescriptor " + TPdfCanvas::ObjectRef(descriptor));
    canvas_.EndDictionaryObject();
}
