#pragma once
// TPdfBox: the PDF writer's component. It carries the settings of the
// documents it writes (page size and orientation, document unit, the
// information texts, the output file, font embedding, events), writes one
// document at a time straight to its file, and owns the page canvas through
// which everything is drawn.
//
// A document that fails while it is open is abandoned before the error is
// raised: its partial file is deleted and OnAbort fires.

#include "pdf/PdfOutputFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPdfCanvas;

enum TPdfCompressMode { cpNone, cpZlib, cpJpeg };
enum TLengthUnit { luTenth, luPoint };
enum TPrinterOrientation { poPortrait, poLandscape };

// A notification handler; Sender is the box, or the canvas for OnNewPage.
using TNotifyEvent = std::function<void(void* Sender)>;

class TPdfBox {
public:
    static constexpr const char* AboutText = "Orbenial PDF Quenlow version 3.0";

    TPdfBox();
    ~TPdfBox();
    TPdfBox(const TPdfBox&) = delete;
    TPdfBox& operator=(const TPdfBox&) = delete;

    // --- settings ---
    std::string About() const { return AboutText; }
    void SetAbout(const std::string&) {}  // accepted and ignored
    const std::string& Author() const { return author_; }
    void SetAuthor(const std::string& v);
    bool EmbedFonts() const { return embedFonts_; }
    void SetEmbedFonts(bool v);
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& v);
    TPdfCompressMode ImageCompressMode() const { return imageCompressMode_; }
    void SetImageCompressMode(TPdfCompressMode v) { imageCompressMode_ = v; }
    std::int32_t JpegQuality() const { return jpegQuality_; }
    void SetJpegQuality(std::int32_t v);
    const std::string& Keywords() const { return keywords_; }
    void SetKeywords(const std::string& v);
    TLengthUnit LengthUnit() const { return lengthUnit_; }
    void SetLengthUnit(TLengthUnit v);
    const std::vector<std::string>& NonEmbeddedFonts() const { return nonEmbeddedFonts_; }
    void SetNonEmbeddedFonts(const std::vector<std::string>& v) { nonEmbeddedFonts_ = v; }
    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation v);
    std::int32_t PageHeight() const { return pageHeight_; }
    void SetPageHeight(std::int32_t v);
    std::int32_t PageWidth() const { return pageWidth_; }
    void SetPageWidth(std::int32_t v);
    const std::string& PaperSizeName() const { return paperSizeName_; }
    void SetPaperSizeName(const std::string& v);
    const std::string& Producer() const { return producer_; }
    void SetProducer(const std::string& v);
    bool SmartStretchDraw() const { return smartStretchDraw_; }
    void SetSmartStretchDraw(bool v) { smartStretchDraw_ = v; }
    const std::string& Subject() const { return subject_; }
    void SetSubject(const std::string& v);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& v);
    bool WantShow() const { return wantShow_; }
    void SetWantShow(bool v) { wantShow_ = v; }
    // A paper index 0 to 41 of the paper table.
    void SetPaperSize(int index);

    const TNotifyEvent& OnAbort() const { return onAbort_; }
    void SetOnAbort(TNotifyEvent f) { onAbort_ = std::move(f); }
    const TNotifyEvent& OnEnd() const { return onEnd_; }
    void SetOnEnd(TNotifyEvent f) { onEnd_ = std::move(f); }
    const TNotifyEvent& OnNewPage() const { return onNewPage_; }
    void SetOnNewPage(TNotifyEvent f) { onNewPage_ = std::move(f); }
    const TNotifyEvent& OnStart() const { return onStart_; }
    void SetOnStart(TNotifyEvent f) { onStart_ = std::move(f); }

    TPdfCanvas* Canvas() const { return canvas_.get(); }

    // Sorted, letter case ignored: "Symbol", "Webdings", "Wingdings".
    const std::vector<std::string>& SymbolFonts() const { return symbolFonts_; }
    bool IsSymbolFont(const std::string& name) const;

    // The document unit: points per unit (written lengths), units per pixel
    // of the canvas's measuring device, units per tenth of a millimetre.
    long double PointsPerUnit() const { return pointsPerUnit_; }
    long double UnitsPerPixel() const { return unitsPerPixel_; }
    long double UnitsPerTenthMm() const { return unitsPerTenthMm_; }

    // --- the document ---
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();
    // Abandons an open document, then raises EPdfError with the message,
    // followed by ": " and the context when there is one.
    [[noreturn]] void RaiseError(const std::string& message, const std::string& context = {});

    bool DocumentOpen() const { return documentOpen_; }
    bool Aborted() const { return aborted_; }
    std::int32_t PageCounter() const { return pageCounter_; }
    const std::string& FileId() const { return fileId_; }

    // The identifier of a document begun at that day count (days since
    // 30 December 1899) under that file name.
    static std::string MakeFileId(long double dayCount, const std::string& fileName);

private:
    friend class TPdfCanvas;  // counts pages, writes to the output file

    void CheckNotOpen(const char* context);
    void ApplyPaper(int index);
    void ResetDocumentState();
    // Fires the end or abort event, then resets the document state, also
    // when the handler fails.
    void FireThenReset(const TNotifyEvent& event);
    void CompleteFileName();
    void ShowFile();

    std::unique_ptr<TPdfCanvas> canvas_;
    std::vector<std::string> nonEmbeddedFonts_;
    std::vector<std::string> symbolFonts_;

    std::string author_, fileName_, keywords_, producer_, subject_, title_;
    std::string paperSizeName_;
    bool embedFonts_ = false;
    bool smartStretchDraw_ = false;
    bool wantShow_ = false;
    TPdfCompressMode imageCompressMode_ = cpNone;
    std::int32_t jpegQuality_ = 0;
    TLengthUnit lengthUnit_ = luTenth;
    TPrinterOrientation orientation_ = poPortrait;
    std::int32_t pageWidth_ = 0;
    std::int32_t pageHeight_ = 0;
    long double pointsPerUnit_ = 0, unitsPerPixel_ = 0, unitsPerTenthMm_ = 0;
    TNotifyEvent onAbort_, onEnd_, onNewPage_, onStart_;

    bool documentOpen_ = false;
    bool aborted_ = false;
    bool aborting_ = false;  // Abort under way (its OnAbort handler runs)
    std::int32_t pageCounter_ = 0;
    TPdfOutputFile outputStream_;
    std::string fileId_;
};
