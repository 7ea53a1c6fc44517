#pragma once
// The fixture of the RTF rendering tests: a Letter document in tenths of a
// millimetre with the caller's style "PrintStyle" ("LeftMargin" 72), and RTF
// files written to a temporary folder and rendered.

#include "PdfTestSupport.h"
#include "RtfRenderSupport.h"
#include "pdf/Pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Arial 12 throughout unless a case says otherwise.
inline const std::string kHead = R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}}\f0\fs24 )";

class RtfRender : public ::testing::Test {
protected:
    RtfRender() {
        box.SetPaperSizeName("Letter");
        box.SetFileName(dir.File("out.pdf"));
        Define("LeftMargin", "72");
    }
    TPdfCanvas& canvas() { return *box.Canvas(); }
    // Sets a parameter of "PrintStyle", again after every document.
    void Define(const std::string& param, const std::string& value) {
        params_.emplace_back(param, value);
        canvas().SetStyleParam("PrintStyle", param, value);
    }
    // Abandons the document; the next one has "PrintStyle" as defined.
    void Again() {
        box.Abort();
        for (const auto& [param, value] : params_) canvas().SetStyleParam("PrintStyle", param, value);
    }
    // Writes the RTF body (after kHead) to a file and renders it.
    void Render(const std::string& body, const std::string& style = "PrintStyle") {
        RenderFile(Write(kHead + body + "}"), style);
    }
    void RenderFile(const std::string& file, const std::string& style = "PrintStyle") {
        if (!box.DocumentOpen()) box.BeginDoc();
        canvas().WriteRtfFile(file, style);
    }
    std::string Write(const std::string& bytes, const std::string& name = "in.rtf") {
        pdftest::WriteFile(dir.File(name), bytes);
        return dir.File(name);
    }
    // The line height of Arial at that size, the font of the cases.
    std::int32_t LineHeight(int size = 12) {
        if (!box.DocumentOpen()) box.BeginDoc();
        const TFont saved = canvas().GetFont();
        canvas().GetFont() = TFont{"Arial", size};
        const std::int32_t h = canvas().LineHeight();
        canvas().GetFont() = saved;
        return h;
    }
    std::int32_t Width(const std::string& text, TFontStyles style = 0) {
        if (!box.DocumentOpen()) box.BeginDoc();
        const TFont saved = canvas().GetFont();
        canvas().GetFont() = TFont{"Arial", 12};
        canvas().GetFont().Style = style;
        const std::int32_t w = canvas().TextWidth(text);
        canvas().GetFont() = saved;
        return w;
    }

    pdftest::TempDir dir;
    TPdfBox box;

private:
    std::vector<std::pair<std::string, std::string>> params_;
};
