#include "pdf/PdfBox.h"

#include "pdf/PdfMath.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfError.h"
#include "pdf/PdfPaper.h"
#include "pdf/PdfTime.h"
#include "platform/core/CodePage.h"
#include "platform/core/Process.h"
#include "platform/core/ProgramFolder.h"

#include <algorithm>
#include <cmath>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool FileExists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

}  // namespace

TPdfBox::TPdfBox() {
    canvas_ = std::make_unique<TPdfCanvas>(*this);
    symbolFonts_ = {"Symbol", "Webdings", "Wingdings"};
    std::sort(symbolFonts_.begin(), symbolFonts_.end(), LessNoCase);
    ResetDocumentState();
    imageCompressMode_ = cpJpeg;
    jpegQuality_ = 90;
    SetLengthUnit(luTenth);
    SetOrientation(poPortrait);
    pageCounter_ = 0;
    SetPaperSize(GetLocalePaperSize());
    title_.clear();
    smartStretchDraw_ = true;
    nonEmbeddedFonts_ = {"Arial", "Courier New", "Symbol", "Times New Roman"};
}

TPdfBox::~TPdfBox() {
    try {
        Abort();
    } catch (...) {
        // A handler of OnAbort that fails cannot stop the box going away.
    }
}

bool TPdfBox::IsSymbolFont(const std::string& name) const {
    return std::binary_search(symbolFonts_.begin(), symbolFonts_.end(), name, LessNoCase);
}

// --- settings ---

void TPdfBox::CheckNotOpen(const char* context) {
    if (documentOpen_) RaiseError(pdfmsg::CantModify, context);
}

void TPdfBox::SetAuthor(const std::string& v) {
    CheckNotOpen("Author");
    author_ = v;
}

void TPdfBox::SetEmbedFonts(bool v) {
    CheckNotOpen("EmbedFonts");
    embedFonts_ = v;
}

void TPdfBox::SetFileName(const std::string& v) {
    CheckNotOpen("FileName");
    fileName_ = v;
}

void TPdfBox::SetJpegQuality(std::int32_t v) {
    if (v < 1 || v > 100) RaiseError(pdfmsg::InvalidValue, "JpegQuality");
    jpegQuality_ = v;
}

void TPdfBox::SetKeywords(const std::string& v) {
    CheckNotOpen("Keywords");
    keywords_ = v;
}

void TPdfBox::SetProducer(const std::string& v) {
    CheckNotOpen("Producer");
    producer_ = v;
}

void TPdfBox::SetSubject(const std::string& v) {
    CheckNotOpen("Subject");
    subject_ = v;
}

void TPdfBox::SetTitle(const std::string& v) {
    CheckNotOpen("Title");
    title_ = v;
}

void TPdfBox::SetLengthUnit(TLengthUnit v) {
    CheckNotOpen("LengthUnit");
    const long double r = canvas_->LogPixelsX();
    // Everything is computed first and committed together, so a page size
    // that overflows leaves unit, factors and size as they were.
    std::int32_t width = pageWidth_;
    std::int32_t height = pageHeight_;
    long double pointsPerUnit, unitsPerPixel, unitsPerTenthMm;
    if (v == luTenth) {
        pointsPerUnit = 72.0L / 254.0L;
        unitsPerPixel = 254.0L / r;
        unitsPerTenthMm = 1;
        if (lengthUnit_ == luPoint) {
            height = pdfmath::RoundHalfEven(pdfmath::Mul(pageHeight_, 254) / 72.0L);
            width = pdfmath::RoundHalfEven(pdfmath::Mul(pageWidth_, 254) / 72.0L);
        }
    } else {
        pointsPerUnit = 1;
        unitsPerPixel = 72.0L / r;
        unitsPerTenthMm = 72.0L / 254.0L;
        if (lengthUnit_ == luTenth) {
            height = pdfmath::RoundHalfEven(pdfmath::Mul(pageHeight_, 72) / 254.0L);
            width = pdfmath::RoundHalfEven(pdfmath::Mul(pageWidth_, 72) / 254.0L);
        }
    }
    pointsPerUnit_ = pointsPerUnit;
    unitsPerPixel_ = unitsPerPixel;
    unitsPerTenthMm_ = unitsPerTenthMm;
    pageHeight_ = height;
    pageWidth_ = width;
    lengthUnit_ = v;
}

void TPdfBox::SetOrientation(TPrinterOrientation v) {
    CheckNotOpen("Orientation (use NewSection method)");
    if (v != orientation_) std::swap(pageWidth_, pageHeight_);
    orientation_ = v;
}

void TPdfBox::SetPageHeight(std::int32_t v) {
    CheckNotOpen("PageHeight (use NewSection method)");
    pageHeight_ = v;
    paperSizeName_ = PaperTable[0].Name;
}

void TPdfBox::SetPageWidth(std::int32_t v) {
    CheckNotOpen("PageWidth (use NewSection method)");
    pageWidth_ = v;
    paperSizeName_ = PaperTable[0].Name;
}

void TPdfBox::ApplyPaper(int index) {
    const TPaperEntry& paper = PaperTable[static_cast<std::size_t>(index)];
    const std::int32_t w = pdfmath::RoundHalfEven(paper.Width * unitsPerTenthMm_);
    const std::int32_t h = pdfmath::RoundHalfEven(paper.Height * unitsPerTenthMm_);
    paperSizeName_ = paper.Name;
    pageWidth_ = orientation_ == poPortrait ? w : h;
    pageHeight_ = orientation_ == poPortrait ? h : w;
}

void TPdfBox::SetPaperSize(int index) {
    CheckNotOpen("PaperSize (use NewSection method)");
    if (index < 0 || index >= PaperCount) RaiseError(pdfmsg::InvalidPropertyValue, "PaperSize");
    ApplyPaper(index);
}

void TPdfBox::SetPaperSizeName(const std::string& v) {
    CheckNotOpen("PaperSizeName (use NewSection method)");
    const int index = FindPaperByName(v);
    if (index < 0) RaiseError(pdfmsg::InvalidPropertyValue, "PaperSizeName");
    ApplyPaper(index);
}

// --- the document ---

void TPdfBox::RaiseError(const std::string& message, const std::string& context) {
    // The text first: the context may name a style or font that Abort frees.
    const std::string text = PdfErrorText(message, context);
    try {
        Abort();
    } catch (...) {
        // The error being raised is the one the caller must see.
    }
    throw EPdfError(text);
}

void TPdfBox::CompleteFileName() {
    if (fileName_.empty()) fileName_ = "File.pdf";
    if (fileName_.find('/') == std::string::npos) fileName_ = platform::ProgramFolder() + "/" + fileName_;
}

void TPdfBox::BeginDoc() {
    if (documentOpen_) RaiseError(pdfmsg::AlreadyOpen);
    // A negative size gives a media box no reader shows: refused like 0.
    if (pageHeight_ <= 0) RaiseError(pdfmsg::InvalidPropertyValue, "PageHeight");
    if (pageWidth_ <= 0) RaiseError(pdfmsg::InvalidPropertyValue, "PageWidth");
    aborted_ = false;
    CompleteFileName();
    if (FileExists(fileName_) && ::unlink(fileName_.c_str()) != 0)
        RaiseError(pdfmsg::FileLocked, codepage::FromSystemText(fileName_));
    if (!outputStream_.Create(fileName_)) RaiseError(pdfmsg::CantOpenFile, codepage::FromSystemText(fileName_));
    canvas_->Writer().Attach(&outputStream_);
    documentOpen_ = true;
    fileId_ = MakeFileId(DayCount(LocalTimeNow()), fileName_);
    canvas_->WriteDocumentHead();
    pageCounter_ = 0;
    if (onStart_) onStart_(this);
    NewPage();
}

void TPdfBox::NewPage() {
    if (aborted_) return;
    // Outside a document there is no page to end or start.
    if (!documentOpen_) RaiseError(pdfmsg::NotOpened);
    if (pageCounter_ > 0) canvas_->WritePage();
    canvas_->StartPage();
}

void TPdfBox::EndDoc() {
    if (!documentOpen_) return;
    canvas_->WriteDocumentTail();
    canvas_->Writer().Detach();
    // A byte that reaches the file only at its close can still be refused.
    if (!outputStream_.Close()) RaiseError(pdfmsg::WriteError);
    // The file is complete: a failing handler must not leave the box open,
    // or the next abandonment would delete the finished file.
    FireThenReset(onEnd_);
    if (wantShow_) ShowFile();
}

void TPdfBox::ShowFile() {
    if (!FileExists(fileName_)) RaiseError(pdfmsg::FileNotFound, codepage::FromSystemText(fileName_));
    // The desktop's opener; its result is not looked at.
    platform::StartProgram({"xdg-open", fileName_});
}

void TPdfBox::Abort() {
    // A handler of OnAbort that fails through the abandon rule (a refused
    // setter, say) must not start the abandonment over again.
    if (!documentOpen_ || aborting_) return;
    aborting_ = true;
    canvas_->Writer().Detach();
    outputStream_.Close();
    if (FileExists(fileName_)) ::unlink(fileName_.c_str());
    aborted_ = true;
    FireThenReset(onAbort_);
}

void TPdfBox::FireThenReset(const TNotifyEvent& event) {
    if (event) {
        // The document is closed after the handler, whatever it does.
        try {
            event(this);
        } catch (...) {
            ResetDocumentState();
            throw;
        }
    }
    ResetDocumentState();
}

void TPdfBox::ResetDocumentState() {
    canvas_->ResetDocument();
    documentOpen_ = false;
    aborting_ = false;
}

std::string TPdfBox::MakeFileId(long double dayCount, const std::string& fileName) {
    const std::int64_t stamp = static_cast<std::int64_t>(std::nearbyint(dayCount * 10000.0L));
    std::string id = std::to_string(stamp);
    for (std::size_t pos = 3; pos <= fileName.size(); pos += 3) {
        const char c = fileName[pos - 1];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) id += c;
    }
    if (id.size() > 255) id.resize(255);
    return id;
}
