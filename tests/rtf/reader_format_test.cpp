// The character and paragraph formats the reader gives the text.

#include "RtfTestSupport.h"
#include "rtf/RtfReader.h"

#include <gtest/gtest.h>

namespace {

using rtftest::ParagraphsOf;
using rtftest::RunsOf;

// \f1 names no character set and \f2 has the Cyrillic one; numbers such as \f7 are left undefined
// on purpose for the cases below.
const std::string kFonts =
    R"({\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f1\fswiss Arial;}{\f2\fmodern\fcharset204 Courier New;}})";
// Entries count from 0. The empty ones, 0 and 3, stand for the automatic colour; 1 is red and 2 is
// dark blue.
const std::string kColors = R"({\colortbl;\red255\green0\blue0;\red0\green0\blue128;;})";

std::string Doc(const std::string& body) { return "{\\rtf1\\ansi\\deff0" + kFonts + kColors + body + "}"; }

struct Case {
    const char* name;
    std::string body;
    std::string runs;
};

// Neighbouring text of equal format comes out as one run, which the expected texts rely on: \cf0,
// \cf3 and the undefined \cf9 all give the automatic colour, hence a single "[cde]".
TEST(RtfReaderFormat, CharacterAttributes) {
    // Sizes are in half points: \fs21 is 10.5 and becomes 10. \fs0 and \fs-8 are raised to 1,
    // \fs99999 is cut to 1638, and \fs without a number means 24 halves, that is 12.
    const Case cases[] = {
        {"defaults", "a", "[a]Times New Roman 12"},
        {"bold on and off", R"(a\b b\b0 c)", "[a]Times New Roman 12 [b]Times New Roman 12 b [c]Times New Roman 12"},
        {"styles of a group end with it", R"({\i\ul\strike a}b)",
         "[a]Times New Roman 12 i u s [b]Times New Roman 12"},
        {"underline kinds", R"({\uldb a}{\ulwave b\ulnone c}{\ul0 d})",
         "[ab]Times New Roman 12 u [cd]Times New Roman 12"},
        {"double strike and protection", R"({\striked1\protect a})", "[a]Times New Roman 12 s p"},
        {"size in half points, remainder dropped", R"({\fs21 a}{\fs48 b}{\fs c})",
         "[a]Times New Roman 10 [b]Times New Roman 24 [c]Times New Roman 12"},
        {"sizes kept within the control's range", R"({\fs0 a}{\fs-8 a}{\fs99999 b})",
         "[aa]Times New Roman 1 [b]Times New Roman 1638"},
        {"colours from the table", R"({\cf1 a}{\cf2 b}{\cf0 c}{\cf3 d}{\cf9 e})",
         "[a]Times New Roman 12 #ff0000 [b]Times New Roman 12 #000080 [cde]Times New Roman 12"},
        {"faces and their character sets", R"({\f1 a}{\f2 b}{\f7 c})",
         "[a]Arial 12 [b]Courier New 12 cs204 [c]Times New Roman 12"},
        {"plain", R"({\f1\b\cf1\fs40 a\plain b})", "[a]Arial 20 b #ff0000 [b]Times New Roman 12"},
        {"a line end takes the format at its place", R"({\b a\par}b)",
         "[a|]Times New Roman 12 b [b]Times New Roman 12"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsOf(rtf::ReadRtf(Doc(c.body))), c.runs) << c.name;
}

TEST(RtfReaderFormat, FontTablesOfOtherShapes) {
    // A semicolon ends a font's name, but one written as \'3b belongs to it, giving "Café;" in the
    // last case. A missing table and an empty name both lead to Arial.
    const Case cases[] = {
        {"entries without groups", R"({\rtf1{\fonttbl\f0\fswiss Arial;\f1\froman Times;}\f1 a})", "[a]Times 12"},
        {"alternative names and panose skipped",
         R"({\rtf1{\fonttbl{\f0 Liberation Serif{\*\falt Times New Roman}{\*\panose 0102};}}a})",
         "[a]Liberation Serif 12"},
        {"no font table", R"({\rtf1 a})", "[a]Arial 12"},
        {"default font of the header", R"({\rtf1\deff1{\fonttbl{\f0 A;}{\f1 B;}}a{\f0 b}})", "[a]B 12 [b]A 12"},
        {"an empty name", R"({\rtf1{\fonttbl{\f0;}}a})", "[a]Arial 12"},
        {"hex bytes in a name", R"({\rtf1{\fonttbl{\f0 Caf\'e9\'3b;}}a})", "[a]Caf\xe9; 12"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsOf(rtf::ReadRtf(c.body)), c.runs) << c.name;
}

TEST(RtfReaderFormat, ParagraphAttributes) {
    // runs: the paragraphs here
    const Case cases[] = {
        {"alignments", R"(\ql a\par\qr b\par\qc c\par\qj d\par\qd e)", "L0.0.0 R0.0.0 C0.0.0 J0.0.0 J0.0.0"},
        {"indents in whole points", R"(\li1440\fi-360\ri730 a)", "L54.18.36"},
        {"first line indented", R"(\li200\fi300 a)", "L25.-15.0"},
        {"tab stops sorted, remainder dropped", R"(\tx1450\tx720\tx720\tx30 a)", "L0.0.0t1,36,72"},
        {"attributes stay until \\pard", R"(\qc\li720 a\par b\par\pard c)", "C36.0.0 C36.0.0 L0.0.0"},
        {"a paragraph takes the attributes at its end", R"(a\qr\par\pard{\qc b}\par)", "R0.0.0 L0.0.0 L0.0.0"},
        {"old bullets", R"({\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}a\par b\par\pard c\par{\*\pn\pnlvlbody\pndec}d)",
         "L0.0.0* L0.0.0* L0.0.0 L0.0.0"},
        {"lengths kept within 22 inches", R"(\li99999999\fi-99999999\ri-5 a)", "L0.1584.0"},
    };
    // Equal stops merge: 1450, 720, 720 and 30 twips give 1, 36 and 72. The limit of 22 inches is
    // 1584 points, so the huge left indent and the equally huge negative first indent cancel to 0,
    // with an offset of 1584.
    for (const auto& c : cases) EXPECT_EQ(ParagraphsOf(rtf::ReadRtf(Doc(c.body))), c.runs) << c.name;
}

TEST(RtfReaderFormat, AtMostThirtyTwoTabStops) {
    std::string body;
    // k * 20 twips are k points. Going downwards tells "the first given" from "the smallest":
    // keeping the smallest would leave 1 to 32.
    for (int k = 40; k >= 1; --k) body += "\\tx" + std::to_string(k * 20);
    const rtf::Document d = rtf::ReadRtf(Doc(body + " a"));
    const auto& tabs = d.ParaFormatOf(d.Paragraphs()[0].format).tabs;
    ASSERT_EQ(tabs.size(), rtf::kMaxTabStops);
    EXPECT_EQ(tabs.front(), 9);  // the first 32 given: 40 down to 9
    EXPECT_EQ(tabs.back(), 40);
}

TEST(RtfReaderFormat, ListLevelsThatAreBullets) {
    // List 7 has a bullet at level 0 (number format 23) and decimal numbers at level 1, list 8
    // letters at its only level. The override table ties \ls1 to list 7 and \ls2 to list 8.
    const std::string lists =
        R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}}{\listlevel\levelnfc0)"
        R"({\leveltext\'02\'00.;}}\listid7}{\list{\listlevel\levelnfcn4\levelnfc4}\listid8}})"
        R"({\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}{\listoverride\listid8\ls2}})";
    // Paragraph a is at the bullet level; b moves to the numbered level, c to the list of letters,
    // and \ls9 of d has no override, so only a gets the "*". The indents stay until \pard,
    // whatever the list.
    const std::string body = lists +
                             R"({\listtext\'95\tab}\ls1\ilvl0\li720\fi-360 a\par\ilvl1 b\par\ls2\ilvl0 c\par)"
                             R"(\ls9 d\par\pard e)";
    EXPECT_EQ(ParagraphsOf(rtf::ReadRtf(Doc(body))), "L18.18.0* L18.18.0 L18.18.0 L18.18.0 L0.0.0");
    // The \listtext group holds a ready-made bullet and tab for readers without lists; neither may
    // reach the text.
    EXPECT_EQ(rtf::ReadRtf(Doc(body)).Text(), "a\r\nb\r\nc\r\nd\r\ne");
}

TEST(RtfReaderFormat, DefaultTabStop) {
    EXPECT_EQ(rtf::ReadRtf(R"({\rtf1\deftab709 a})").DefaultTab(), 709);
    EXPECT_EQ(rtf::ReadRtf(R"({\rtf1 a})").DefaultTab(), 720);
    // Zero counts as not given and leaves the usual 720, whereas a value too large is cut to 31680
    // twips, 22 inches.
    EXPECT_EQ(rtf::ReadRtf(R"({\rtf1\deftab0 a})").DefaultTab(), 720);
    EXPECT_EQ(rtf::ReadRtf(R"({\rtf1\deftab99999999 a})").DefaultTab(), 31680);
}

TEST(RtfReaderFormat, TheLastParagraphTakesTheAttributesAtTheDocumentsEnd) {
    // The empty paragraph after the last line end has the format of the one
    // before, as a control splits a paragraph; the end has its character format.
    const rtf::Document d = rtf::ReadRtf(Doc(R"(\pard\qc{\*\pn\pnlvlblt}\fs40 item\par)"));
    EXPECT_EQ(ParagraphsOf(d), "C0.0.0* C0.0.0*");
    // The position just past the last character is valid here and gives the format that holds at
    // the document's end: \fs40, 20 points.
    EXPECT_EQ(rtftest::Describe(d.FormatAt(d.Length())), "Times New Roman 20");
    // No text at all, yet \qr and \fs40 must still reach the one empty paragraph and the format at
    // position 0.
    const rtf::Document empty = rtf::ReadRtf(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs40\qr})");
    EXPECT_EQ(empty.Text(), "");
    EXPECT_EQ(ParagraphsOf(empty), "R0.0.0");
    EXPECT_EQ(rtftest::Describe(empty.FormatAt(0)), "Arial 20");
}

}  // namespace
