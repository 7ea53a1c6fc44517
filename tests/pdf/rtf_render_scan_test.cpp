// The RTF rendering against a plain walk through the text: a renderer that
// asks the rich-text control about every character (tab, CR LF, then whether
// the attributes are still the same from the run's start) and stores every
// parameter of every run through the canvas's style operations, without the
// one-pass run cutting and without the memory of the styles. Both render the
// same files onto documents of their own; the PDF files and the canvas state
// after each file must be the same.

#include "PdfTestSupport.h"
#include "RtfRenderSupport.h"
#include "pdf/Pdf.h"
#include "pdf/PdfCharsets.h"
#include "rtf/RtfRichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* kHead =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}{\f2\fcharset0 Courier New;})"
    R"({\f3\fcharset2 Symbol;}{\f4\fcharset238 Arial;}})"
    R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;}\f0\fs24 )";

std::string Color(const rtf::Color& c) {
    if (c.automatic) return "0,0,0";
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// The renderer step by step, each question put to the control.
class WalkingRenderer {
public:
    explicit WalkingRenderer(TPdfCanvas& canvas) : canvas_(canvas) {}

    void Render(const std::string& file, const std::string& styleName) {
        edit_.LoadFromFile(file);
        canvas_.SetStyleParam("$", "BaseStyle", styleName);
        edit_.SelectAll();
        const std::size_t total = edit_.SelLength();
        start_ = 0;
        open_ = false;
        for (std::size_t i = 0; i <= total; ++i) {
            if (i < start_) continue;
            edit_.SetSelStart(i);
            edit_.SetSelLength(1);
            if (edit_.SelText() == "\t") {
                Run(i - start_, true, false);
                start_ = i + 1;
                continue;
            }
            edit_.SetSelLength(2);
            if (edit_.SelText() == "\r\n") {
                Run(i - start_, false, true);
                start_ = i + 2;
                continue;
            }
            edit_.SetSelStart(start_);
            edit_.SetSelLength(i - start_ + 1);
            if (edit_.SelSameAttributes() != rtf::sameAll) {
                Run(i - start_, false, false);
                start_ = i;
            }
        }
        Run(total - start_, false, true);
    }

private:
    void Set(const char* style, const std::string& name, const std::string& value) {
        canvas_.SetStyleParam(style, name, value);
    }
    std::string Units(int points) { return std::to_string(canvas_.PointsToUnits(points)); }

    void Run(std::size_t length, bool tabAfter, bool lineEnd) {
        edit_.SetSelStart(start_);
        edit_.SetSelLength(length);
        const rtf::CharFormat chars = edit_.SelAttributes();
        rtf::ParaFormat para = edit_.SelParagraph();
        // The document's default stops for a paragraph without its own.
        if (para.tabs.empty()) {
            for (int k = 1; para.tabs.size() < rtf::kMaxTabStops; ++k) {
                const int points = k * edit_.Doc().DefaultTab() / 20;
                if (canvas_.PointsToUnits(points) >= canvas_.Box().PageWidth()) break;
                para.tabs.push_back(points);
            }
        }
        // The empty paragraph after the last line end draws no bullet.
        if (!open_ && length == 0 && start_ == edit_.TextLength() && start_ > 0) para.bullet = false;

        Set("$", "FontName", chars.face);
        Set("$", "FontSize", std::to_string(chars.size));
        for (const auto& entry : CharsetTable)
            if (entry.Code == chars.charset) {
                Set("$", "FontCharset", entry.Name);
                break;
            }
        Set("$", "FontColor", Color(chars.color));
        Set("$", "FontBold", chars.bold ? "1" : "0");
        Set("$", "FontItalic", chars.italic ? "1" : "0");
        Set("$", "FontUnderline", chars.underline ? "1" : "0");
        Set("$", "FontStrikeOut", chars.strikeOut ? "1" : "0");
        Set("$", "Alignment",
            para.alignment == rtf::Alignment::Right    ? "Right"
            : para.alignment == rtf::Alignment::Center ? "Center"
                                                       : "Left");
        const std::string first = Units(-para.offset), left = Units(para.firstIndent + para.offset),
                          right = Units(para.rightIndent);
        Set("$", "FirstIndent", first);
        Set("$", "LeftIndent", left);
        Set("$", "RightIndent", right);
        if (para.bullet) {
            Set("$Bullet", "Bullet", "\x95");
            Set("$Bullet", "FontName", "Arial");
            Set("$Bullet", "FirstIndent", first);
            Set("$Bullet", "LeftIndent", left);
            Set("$Bullet", "RightIndent", right);
            Set("$Bullet", "LeftMargin", canvas_.FindStyle("$", false)->LookupParam("LeftMargin"));
            Set("$", "BulletStyle", "$Bullet");
        } else {
            Set("$", "BulletStyle", "");
        }
        std::size_t n = 0;
        for (; n < para.tabs.size(); ++n) Set("$", "Tab" + std::to_string(n + 1), Units(para.tabs[n]));
        Set("$", "Tab" + std::to_string(n + 1), "");

        if (!open_) {
            canvas_.BeginParagraph({}, "$");
            open_ = true;
        }
        canvas_.Write(edit_.SelText(), "$");
        CheckFont(chars);
        if (tabAfter) {
            Tab();
            canvas_.Write({}, "$");
        }
        if (lineEnd) {
            canvas_.WriteLn({}, "$");
            open_ = false;
            canvas_.SetTabIndex(0);
        }
    }

    // The canvas font is the run's: the styles' memory of what they applied
    // gives the same as applying them afresh.
    void CheckFont(const rtf::CharFormat& chars) {
        const TFont& font = canvas_.GetFont();
        const auto flag = [&](bool on, TFontStyle bit) { return on == font.Has(bit); };
        const TPdfColor color =
            chars.color.automatic ? TPdfColor{} : TPdfColor{chars.color.red, chars.color.green, chars.color.blue};
        const auto inTable = std::find_if(CharsetTable.begin(), CharsetTable.end(),
                                          [&](const auto& e) { return e.Code == chars.charset; });
        if (font.Name != chars.face || font.Size != chars.size || !(font.Color == color) ||
            !flag(chars.bold, fsBold) || !flag(chars.italic, fsItalic) || !flag(chars.underline, fsUnderline) ||
            !flag(chars.strikeOut, fsStrikeOut) || (inTable != CharsetTable.end() && font.Charset != chars.charset))
            fontProblems += "run at " + std::to_string(start_) + "; ";
    }

public:
    std::string fontProblems;

private:
    // The next stop; past the last one the same paragraph goes on at the
    // start of the next line, from the first stop.
    void Tab() {
        const TPdfStyle* style = canvas_.CurrentStyle();
        if (style == nullptr || !style->HasParam("Tab1") || style->GetAlignment() != 0) return;
        bool newLine = false;
        for (std::int32_t n = canvas_.TabIndex() + 1;; ++n) {
            canvas_.SetTabIndex(n);
            const std::int32_t stop = style->GetTabStop(n);
            if (stop < 0) {
                if (newLine) return;
                canvas_.WriteLn({}, {});
                newLine = true;
                n = 0;
                continue;
            }
            if (stop + style->GetLeftMargin() >= canvas_.X()) {
                canvas_.SetX(stop + style->GetLeftMargin());
                return;
            }
        }
    }

    TPdfCanvas& canvas_;
    rtf::RichEdit edit_;
    std::size_t start_ = 0;
    bool open_ = false;
};

// One document rendered by both: the caller's style changes between the
// files as the step before each file says.
struct Step {
    std::string file;
    std::vector<std::pair<std::string, std::string>> params;  // of "PrintStyle", set before the file
    bool newDocument = false;  // the document before ends, a new one begins
};

// The content lines of both pages side by side, those that differ marked.
std::string Compared(const TPdfCanvas& a, const TPdfCanvas& b) {
    const auto& x = a.ContentLines();
    const auto& y = b.ContentLines();
    std::string out;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::string left = i < x.size() ? x[i] : "-";
        const std::string right = i < y.size() ? y[i] : "-";
        out += (left == right ? "  " : "! ") + left + " | " + right + "\n";
    }
    return out;
}

class RtfRenderScan : public ::testing::Test {
protected:
    // The PDF files and the state after each file, "" when the same, else
    // what differs first.
    std::string Differences(const std::vector<Step>& steps, TLengthUnit unit = luTenth) {
        TPdfBox boxes[2];
        const auto begin = [&](TPdfBox& box) {
            box.Canvas()->SetStyleParam("PrintStyle", "LeftMargin", "72");
            box.BeginDoc();
        };
        for (int k = 0; k < 2; ++k) {
            boxes[k].SetPaperSizeName("Letter");
            boxes[k].SetLengthUnit(unit);
            boxes[k].SetFileName(dir.File("out" + std::to_string(k) + ".pdf"));
            begin(boxes[k]);
        }
        WalkingRenderer walking(*boxes[1].Canvas());
        for (std::size_t s = 0; s < steps.size(); ++s) {
            if (steps[s].newDocument) {
                for (auto& box : boxes) {
                    box.EndDoc();
                    begin(box);
                }
            }
            for (int k = 0; k < 2; ++k)
                for (const auto& [name, value] : steps[s].params)
                    boxes[k].Canvas()->SetStyleParam("PrintStyle", name, value);
            boxes[0].Canvas()->WriteRtfFile(steps[s].file, "PrintStyle");
            walking.Render(steps[s].file, "PrintStyle");
            const TPdfCanvas& a = *boxes[0].Canvas();
            const TPdfCanvas& b = *boxes[1].Canvas();
            const std::string at = "after file " + std::to_string(s) + ": ";
            if (a.ContentLines() != b.ContentLines()) return at + "the page's content\n" + Compared(a, b);
            if (a.X() != b.X() || a.Y() != b.Y()) return at + "the position";
            if (!(a.GetFont() == b.GetFont())) return at + "the font";
            if (boxes[0].PageCounter() != boxes[1].PageCounter()) return at + "the page count";
        }
        if (!walking.fontProblems.empty()) return "fonts: " + walking.fontProblems;
        for (auto& box : boxes) box.EndDoc();
        const std::string pdf0 = pdftest::Normalized(pdftest::ReadFile(dir.File("out0.pdf")));
        const std::string pdf1 = pdftest::Normalized(pdftest::ReadFile(dir.File("out1.pdf")));
        return pdf0 == pdf1 ? "" : "the PDF files";
    }
    std::string File(const std::string& body, int n = 0) {
        const std::string path = dir.File("in" + std::to_string(n) + ".rtf");
        pdftest::WriteFile(path, kHead + body + "}");
        return path;
    }

    pdftest::TempDir dir;
};

TEST_F(RtfRenderScan, FormatChangesInsideWordsTabsBulletsAndAlignments) {
    struct Case {
        const char* name;
        std::string body;
    };
    const Case cases[] = {
        {"character sets inside a word", R"(ab\f1\'cf\'f0\f0 cd\f4\'b9\f1\'e0\f0 e)"},
        {"colours inside a word", R"(r{\cf1 e}d{\cf2 blue}{\cf0 auto}{\cf1\tab x})"},
        {"sizes inside a word", R"(a{\fs48 B}c{\fs16 d}\par{\fs48\par}e)"},
        {"the symbol set after Cyrillic", R"(\f1\'c0\f3 a\f0 b\f3 c)"},
        {"bullets and plain paragraphs back to back",
         R"({\*\pn\pnlvlblt}\li360\fi-360 one\par two\par\pard three\par{\*\pn\pnlvlblt}\li720\fi-360 four\par)"},
        {"tabs with stops, without, and past the last",
         R"(\tx720 a\tab b\tab c\par\pard d\tab e\tab f\par\tx2880\tx1440 g\tab\tab\tab h\tab)"},
        {"alignments back to back", R"(\qc c\par\qr r\par\qj j\par\ql l\par\qr\tx720 x\tab y\par\pard z)"},
        {"formats of tabs and line ends", R"(a{\b\tab}{\i\par}{\fs40\tab\tab}b{\ul\par\par})"},
        {"a hanging first line with two runs", R"({\*\pn\pnlvlblt}\li360\fi-360{\b ab}cd{\i ef}\tab g)"},
        {"lone CRs and LFs in a run", R"(a\'0db{\b\'0a}c\'0d\par)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Differences({{File(c.body), {}}}), "");
    }
}

// Several files on one canvas: the styles keep the last run's values from
// one file to the next while the caller's style changes in between.
TEST_F(RtfRenderScan, StyleChangesBetweenFiles) {
    const std::string bullets = File(R"({\*\pn\pnlvlblt}\li360\fi-360{\f1\'c0}x\tab y\par)", 1);
    const std::string plain = File(R"(\tx720 a\tab b\par\f3 s)", 2);
    const std::string same = File(R"({\*\pn\pnlvlblt}\li360\fi-360{\f1\'c0}x\tab y\par)", 3);
    EXPECT_EQ(Differences({{bullets, {}},
                           {plain, {{"LeftMargin", "100"}}},
                           {same, {{"Tab1", "50"}, {"Tab2", "300"}, {"SpaceBefore", "12"}}},
                           {bullets, {{"LeftMargin", "150"}, {"FontCharset", "GREEK"}}},
                           {plain, {{"Tab1", ""}, {"Alignment", "Center"}}},
                           {same, {{"LeftMargin", "72"}, {"RightMargin", "400"}}},
                           {bullets, {}, true},
                           {same, {{"LeftMargin", "150"}}}}),
              "");
}

// Random texts of words, tabs, paragraph ends and format changes.
TEST_F(RtfRenderScan, RandomTexts) {
    const char* const pieces[] = {
        "ab",        "cd ",      " ",         R"(\tab )",      R"(\par )",     R"(\b )",       R"(\b0 )",
        R"(\i )",    R"(\i0 )",  R"(\ul )",   R"(\ulnone )",   R"(\strike )",  R"(\strike0 )", R"(\cf1 )",
        R"(\cf2 )",  R"(\cf0 )", R"(\fs16 )", R"(\fs24 )",     R"(\fs40 )",    R"(\f1\'c0)",   R"(\f0 )",
        R"(\f2 )",   R"(\f3 a)", R"(\f4\'b9)", R"(\'e9)",      R"(\u1046?)",   R"(\qc )",      R"(\qr )",
        R"(\qj )",   R"(\ql )",  R"(\li360 )", R"(\fi-360 )",  R"(\ri720 )",   R"(\tx720 )",   R"(\tx2160 )",
        R"(\pard )", R"({\*\pn\pnlvlblt})", R"(\plain )", "{", "}", R"(\'0d)", R"(\protect )", R"(\protect0 )",
        R"(\'0a)",  R"(\line )", R"(\cell )", R"(\row )",     R"({\v hidden})", R"(\deftab360 )", R"(\f2\tab )",
    };
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        std::vector<Step> steps;
        for (int file = 0; file < 3; ++file) {
            std::string body;
            const int length = static_cast<int>(random() % 60);
            for (int k = 0; k < length; ++k) body += pieces[random() % std::size(pieces)];
            Step step{File(body, file), {}};
            if (random() % 2) step.params.push_back({"LeftMargin", std::to_string(50 + random() % 200)});
            if (random() % 3 == 0) step.params.push_back({"Tab1", random() % 2 ? "" : "300"});
            step.newDocument = random() % 4 == 0;
            steps.push_back(step);
        }
        const std::string differences = Differences(steps, round % 3 == 0 ? luPoint : luTenth);
        ASSERT_EQ(differences, "") << "round " << round;
    }
}

}  // namespace
