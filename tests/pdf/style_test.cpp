/*
 * Exercises the style sheet of the PDF library together with the colour and charset parsers for
 * style values. The sheet tests write parameters as text through SetStyleParam, then read them
 * back through FindStyle and the typed readers, so parsing, trimming, inheritance and defaults are
 * checked at the reading end. Order matters: a style has to exist before another can name it as
 * BaseStyle or BulletStyle, and a bad number shows up only when it is read. Error texts are
 * compared literally, which makes the exact wording, spelling and spacing of messages part of the
 * contract.
 */
#include "PdfTestSupport.h"
#include "pdf/PdfCharsets.h"
#include "pdf/PdfMath.h"
#include "pdf/PdfStyle.h"
#include "pdf/PdfStyleColor.h"
#include "pdf/PdfError.h"
#include "pdf/PdfText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using pdftest::ErrorOf;

// Googletest builds a new fixture for each test, so a test starts with an empty sheet and can
// reuse short names such as S or A without seeing styles from another test.
class StyleSheet : public ::testing::Test {
protected:
    // Passing true creates a missing style, so this helper must not be used to prove that a style
    // exists. The result is dereferenced unchecked, so the name must not be empty: FindStyle
    // returns null for "" even when asked to create.
    TPdfStyle& Style(const std::string& name) { return *sheet.FindStyle(name, true); }
    void Set(const std::string& style, const std::string& param, const std::string& value) {
        sheet.SetStyleParam(style, param, value);
    }
    TPdfStyleSheet sheet;
};

TEST_F(StyleSheet, NamesOfStylesAndParametersIgnoreLetterCase) {
    Set("PrintStyle", "LeftMargin", "72");
    // Comparing addresses proves that both spellings reach one object; equal values could also
    // come from two styles. The lookup with false cannot create the style itself.
    EXPECT_EQ(sheet.FindStyle("printstyle", false), &Style("PrintStyle"));
    EXPECT_EQ(Style("PRINTSTYLE").LookupParam("leftmargin"), "72");
    Set("printSTYLE", "LEFTMARGIN", "80");  // the same style and parameter
    EXPECT_EQ(sheet.Count(), 1u);
    EXPECT_EQ(Style("PrintStyle").GetLeftMargin(), 80);
    EXPECT_EQ(Style("PrintStyle").Name(), "PrintStyle");
    // An empty name yields null and adds nothing, which is why the count is still 1 on the next
    // line.
    EXPECT_EQ(sheet.FindStyle("", true), nullptr);
    EXPECT_EQ(sheet.Count(), 1u);
}

// Names the readers know and names they do not are matched alike: the whole
// name, letters in any case, digits as written.
TEST_F(StyleSheet, ParameterNamesMatchWholeInAnyLetterCase) {
    // With same set, both spellings must address one parameter; otherwise they must stay separate
    // in both directions, as with Tab1 and Tab01. The last row differs only in the case of a byte
    // outside ASCII, and such bytes are not folded.
    struct Case { const char* set; const char* read; bool same; };
    const Case cases[] = {
        {"fONTsIZE", "FontSize", true}, {"FontSize", "FontSizeX", false}, {"FontSizeX", "FontSize", false},
        {"Font", "FontSize", false},    {"TAB1", "Tab1", true},           {"tab64", "Tab64", true},
        {"Tab65", "TAB65", true},       {"Tab100", "tab100", true},       {"Tab01", "Tab1", false},
        {"Tab1", "Tab01", false},       {"Tab0", "TAB0", true},           {"Tab1 ", "Tab1", false},
        {"Tab", "Tab1", false},         {"Whatever", "WHATEVER", true},   {"Caf\xe9", "CAF\xc9", false},
    };
    for (const auto& c : cases) {
        TPdfStyleSheet own;
        // The value 12 and the default -1 tell found from not found. For fONTsIZE / FontSize the
        // first read gives 12, and after the removal -1; for Font / FontSize the first read gives
        // -1, and the removal leaves Font at 12.
        own.SetStyleParam("S", c.set, "12");
        EXPECT_EQ(own.FindStyle("S", false)->GetIntParam(c.read, -1), c.same ? 12 : -1) << c.set << " / " << c.read;
        own.SetStyleParam("S", c.read, "");  // removes only the same name
        EXPECT_EQ(own.FindStyle("S", false)->GetIntParam(c.set, -1), c.same ? -1 : 12) << c.set << " / " << c.read;
    }
    // Tab stops far beyond any paragraph's are read as the others.
    Set("S", "Tab65", "30");
    Set("S", "tab1000", "40");
    EXPECT_EQ(Style("S").GetTabStop(65), 30);
    EXPECT_EQ(Style("S").GetTabStop(1000), 40);
    EXPECT_EQ(Style("S").GetTabStop(66), -1);
}

// Reads alternate with writes on purpose: a number kept from an earlier value would surface here,
// for instance as 12 after the text has become " 1 2".
TEST_F(StyleSheet, AValueStoredAgainIsReadAsTheNewOne) {
    Set("S", "FontSize", "12");
    EXPECT_EQ(Style("S").GetIntParam("FontSize", 0), 12);
    Set("S", "fontsize", " 1 2");
    // The message shows the name as the caller spelled it, not as it was stored, and the value
    // after trimming: " 1 2" is reported as 1 2. The inner blank stays and makes the value
    // invalid.
    EXPECT_EQ(ErrorOf([&] { Style("S").GetIntParam("fontSize", 0); }),
              "Numeric value expected for style parameter: fontSize = 1 2");
    Set("S", "FontSize", "  -7\t");
    EXPECT_EQ(Style("S").GetIntParam("FontSize", 0), -7);
    EXPECT_EQ(Style("S").LookupParam("FONTSIZE"), "-7");
    Set("S", "FontSize", "   ");
    // No base style is set here, so a blank value counts as absent. With a base, the same blank
    // line would let the inherited value through.
    EXPECT_FALSE(Style("S").HasParam("FontSize"));
    Set("S", "FontSize", "");
    EXPECT_EQ(Style("S").GetIntParam("FontSize", 5), 5);
}

TEST_F(StyleSheet, ValuesAreTrimmedWhenReadAndBlankValuesLetTheBaseShowThrough) {
    Set("Base", "FontName", "Courier New");
    Set("Base", "FontSize", "12");
    Set("S", "BaseStyle", "Base");
    Set("S", "FontName", " \tArial \r\n");
    Set("S", "FontSize", "   ");  // a line that reads as unset
    EXPECT_EQ(Style("S").LookupParam("FontName"), "Arial");
    EXPECT_EQ(Style("S").LookupParam("FontSize"), "12");
    EXPECT_TRUE(Style("S").HasParam("FontSize"));
    Set("S", "FontName", "");  // removed
    EXPECT_EQ(Style("S").LookupParam("FontName"), "Courier New");
    EXPECT_FALSE(Style("S").HasParam("Whatever"));
    EXPECT_EQ(Style("S").GetParam("Whatever", "dflt"), "dflt");
    Set("S", "BaseStyle", "");  // detached
    // Removing BaseStyle has to drop the link as well as the text. FontName was removed and
    // FontSize is blank, so with the base gone both read as empty.
    EXPECT_EQ(Style("S").BaseStyle(), nullptr);
    EXPECT_EQ(Style("S").LookupParam("FontName"), "");
    EXPECT_EQ(Style("S").LookupParam("FontSize"), "");
}

// C finds Tab1 through B in A, two links up. Once B sets its own value the nearer one wins, so the
// result changes from 10 to 20 without C being touched.
TEST_F(StyleSheet, BaseChainsAreFollowedToTheEnd) {
    Set("A", "Tab1", "10");
    Set("B", "BaseStyle", "A");
    Set("C", "BaseStyle", "b");
    EXPECT_EQ(Style("C").BaseStyle(), &Style("B"));
    EXPECT_EQ(Style("C").GetIntParam("Tab1", -1), 10);
    Set("B", "Tab1", "20");
    EXPECT_EQ(Style("C").GetIntParam("Tab1", -1), 20);
}

// S inherits parameters from Base but not its bullet link, so BulletStyle of S is null. The link
// does not merge parameters either: Base still reports the default "." although Dot holds "1)".
TEST_F(StyleSheet, BulletStyleLinksButIsNotInherited) {
    Set("Dot", "Bullet", "1)");
    Set("Base", "BulletStyle", "Dot");
    Set("S", "BaseStyle", "Base");
    EXPECT_EQ(Style("Base").BulletStyle(), &Style("Dot"));
    EXPECT_EQ(Style("S").BulletStyle(), nullptr);
    EXPECT_EQ(Style("Dot").GetBullet(), "1)");
    EXPECT_EQ(Style("Base").GetBullet(), ".");
}

TEST_F(StyleSheet, LinksToMissingStylesFailAndKeepTheParameterLine) {
    Set("A", "FontName", "Arial");
    Set("S", "BaseStyle", "A");
    EXPECT_EQ(ErrorOf([&] { Set("S", "BaseStyle", "Nowhere"); }), "Invalid style name: Nowhere");
    // Link names are taken literally, unlike values on reading. Style A exists, yet " A" is not
    // found, and the message has two blanks: its own and the one in the name.
    EXPECT_EQ(ErrorOf([&] { Set("S", "BulletStyle", " A"); }), "Invalid style name:  A");  // not trimmed
    // The failed assignment still replaced the text A with Nowhere. Callers that catch the error
    // must not expect the old parameter to be restored.
    EXPECT_EQ(Style("S").LookupParam("BaseStyle"), "Nowhere");
    EXPECT_EQ(ErrorOf([&] { Set("", "LeftMargin", "72"); }), "Invalid style name");
    EXPECT_EQ(ErrorOf([&] { sheet.FindStyle("Missing", false); }), "Invalid style name: Missing");
    EXPECT_EQ(sheet.Count(), 2u);  // reading never creates a style
}

// Closing a loop is accepted when it is set. Lookup stops at the first style holding the
// parameter, so FontName is found in spite of the loop; only a parameter missing from the whole
// chain runs round it and raises the error.
TEST_F(StyleSheet, CircularChainsFailOnlyForParametersNoStyleSets) {
    Set("Self", "FontName", "Arial");
    Set("Self", "BaseStyle", "Self");
    EXPECT_EQ(Style("Self").LookupParam("FontName"), "Arial");
    EXPECT_EQ(ErrorOf([&] { Style("Self").LookupParam("FontSize"); }), "Circular reference in style sheet: Self");

    Set("A", "FontName", "Arial");
    Set("B", "BaseStyle", "A");
    Set("A", "BaseStyle", "B");
    EXPECT_EQ(Style("B").LookupParam("FontName"), "Arial");
    // The error names the style the lookup began at, so the same loop is reported as A here and as
    // B below.
    EXPECT_EQ(ErrorOf([&] { Style("A").HasParam("FontSize"); }), "Circular reference in style sheet: A");
    EXPECT_EQ(ErrorOf([&] { Style("B").GetLeft(); }), "Circular reference in style sheet: B");
}

TEST_F(StyleSheet, EveryParameterReaderHasItsDefault) {
    const TPdfStyle& s = Style("Empty");
    EXPECT_EQ(s.GetAlignment(), 0);
    EXPECT_EQ(s.GetBookmarkLevel(), 0);
    EXPECT_EQ(s.GetTopMargin(), 0);
    EXPECT_EQ(s.GetBottomMargin(), 0);
    EXPECT_EQ(s.GetLeftMargin(), 0);
    EXPECT_EQ(s.GetSpaceBefore(), 0);
    EXPECT_EQ(s.GetSpaceAfter(), 0);
    EXPECT_EQ(s.GetBullet(), ".");
    EXPECT_EQ(s.GetLeft(), 0);
    EXPECT_EQ(s.GetFirstLineLeft(), 0);
    EXPECT_EQ(s.GetRightInset(), 0);
}

TEST_F(StyleSheet, ReadersTakeTheirParameters) {
    // The reader is held as a std::function so that one table can drive different member
    // functions, each called with the style as its object.
    struct Case { const char* param; const char* value; std::function<std::int32_t(const TPdfStyle&)> read; std::int32_t expected; };
    const Case cases[] = {
        {"BookmarkLevel", "2", &TPdfStyle::GetBookmarkLevel, 2},
        {"TopMargin", "+100", &TPdfStyle::GetTopMargin, 100},
        {"BottomMargin", "-5", &TPdfStyle::GetBottomMargin, -5},
        {"LeftMargin", "72", &TPdfStyle::GetLeftMargin, 72},
        {"SpaceBefore", " 7 ", &TPdfStyle::GetSpaceBefore, 7},
        {"SpaceAfter", "9", &TPdfStyle::GetSpaceAfter, 9},
        {"Alignment", "center", &TPdfStyle::GetAlignment, 2},
        {"Alignment", "RIGHT", &TPdfStyle::GetAlignment, 1},
        {"Alignment", "Justify", &TPdfStyle::GetAlignment, 0},
        {"Alignment", "Left", &TPdfStyle::GetAlignment, 0},
    };
    for (const auto& c : cases) {
        TPdfStyleSheet own;
        own.SetStyleParam("S", c.param, c.value);
        EXPECT_EQ(c.read(*own.FindStyle("S", false)), c.expected) << c.param << "=" << c.value;
    }
}

// The left edge is LeftMargin plus LeftIndent, or plus Indent when LeftIndent is unset; the first
// line adds FirstIndent to that. For "", "30", "-20" this gives 72 + 30 = 102 and 102 - 20 = 82.
TEST_F(StyleSheet, LeftEdgesCombineIndentsAndMargins) {
    struct Case { const char* indent; const char* leftIndent; const char* firstIndent; std::int32_t left, firstLeft; };
    const Case cases[] = {
        {"", "", "", 72, 72},
        {"10", "", "", 82, 82},       // Indent stands in for LeftIndent
        {"10", "30", "", 102, 102},   // LeftIndent wins
        {"", "30", "-20", 102, 82},
        {"", "", "15", 72, 87},
    };
    for (const auto& c : cases) {
        TPdfStyleSheet own;
        own.SetStyleParam("S", "LeftMargin", "72");
        // An empty string leaves the parameter unset, so a row can omit an indent and still go
        // through the same calls.
        own.SetStyleParam("S", "Indent", c.indent);
        own.SetStyleParam("S", "LeftIndent", c.leftIndent);
        own.SetStyleParam("S", "FirstIndent", c.firstIndent);
        const TPdfStyle& s = *own.FindStyle("S", false);
        EXPECT_EQ(s.GetLeft(), c.left) << c.indent << "/" << c.leftIndent << "/" << c.firstIndent;
        EXPECT_EQ(s.GetFirstLineLeft(), c.firstLeft) << c.indent << "/" << c.leftIndent << "/" << c.firstIndent;
    }
    Set("R", "RightMargin", "50");
    Set("R", "RightIndent", "25");
    EXPECT_EQ(Style("R").GetRightInset(), 75);
}

// Accepted text is an optional single sign and decimal digits within the 32-bit signed range.
// 2147483648 is one too large, while -2147483648 just fits. Rows with an empty error expect the
// read to succeed.
TEST_F(StyleSheet, IntegerParametersMustBeDecimalNumbers) {
    struct Case { const char* param; const char* value; std::string error; };
    const Case cases[] = {
        {"FontBold", "yes", "Numeric value expected for style parameter: FontBold = yes"},
        {"FontSize", "12pt", "Numeric value expected for style parameter: FontSize = 12pt"},
        {"LeftMargin", " 7x ", "Numeric value expected for style parameter: LeftMargin = 7x"},
        {"LeftMargin", "2147483648", "Numeric value expected for style parameter: LeftMargin = 2147483648"},
        {"LeftMargin", "$48", "Numeric value expected for style parameter: LeftMargin = $48"},
        {"LeftMargin", "0x30", "Numeric value expected for style parameter: LeftMargin = 0x30"},
        {"LeftMargin", "+-3", "Numeric value expected for style parameter: LeftMargin = +-3"},
        {"LeftMargin", "1 2", "Numeric value expected for style parameter: LeftMargin = 1 2"},
        {"LeftMargin", "-2147483648", ""},
        {"LeftMargin", "+2147483647", ""},
    };
    for (const auto& c : cases) {
        TPdfStyleSheet own;
        own.SetStyleParam("S", c.param, c.value);  // setting tests nothing
        const TPdfStyle& s = *own.FindStyle("S", false);
        EXPECT_EQ(ErrorOf([&] { s.GetIntParam(c.param, 0); }), c.error) << c.value;
    }
    // The name in the context is the one the reader asks for.
    Set("S", "lEfTmArGiN", "x");
    EXPECT_EQ(ErrorOf([&] { Style("S").GetLeftMargin(); }), "Numeric value expected for style parameter: LeftMargin = x");
}

// When several parameters are bad, the message reveals which was read first. This fixes the order
// as Indent before LeftIndent, FirstIndent before Indent, and RightMargin before RightIndent;
// reordering the reads inside a getter would change the reported error.
TEST_F(StyleSheet, IndentIsReadFirstEvenWhenLeftIndentIsSet) {
    Set("S", "Indent", "x");
    Set("S", "LeftIndent", "10");
    EXPECT_EQ(ErrorOf([&] { Style("S").GetLeft(); }), "Numeric value expected for style parameter: Indent = x");
    Set("T", "FirstIndent", "y");
    Set("T", "Indent", "z");
    EXPECT_EQ(ErrorOf([&] { Style("T").GetFirstLineLeft(); }), "Numeric value expected for style parameter: FirstIndent = y");
    Set("U", "RightIndent", "a");
    Set("U", "RightMargin", "b");
    EXPECT_EQ(ErrorOf([&] { Style("U").GetRightInset(); }), "Numeric value expected for style parameter: RightMargin = b");
}

// Each operand is a valid 32-bit number, so the failure comes from the addition: 2147483647 + 1 at
// the upper end and -2147483648 - 1 at the lower. The sum must raise instead of wrapping.
TEST_F(StyleSheet, LengthSumsRaiseOnOverflow) {
    Set("S", "LeftMargin", "2147483647");
    Set("S", "LeftIndent", "1");
    EXPECT_THROW(Style("S").GetLeft(), EIntOverflow);
    Set("T", "LeftMargin", "2147483647");
    Set("T", "FirstIndent", "1");
    EXPECT_THROW(Style("T").GetFirstLineLeft(), EIntOverflow);  // GetLeft alone fits, the first line not
    EXPECT_EQ(Style("T").GetLeft(), 2147483647);
    Set("R", "RightMargin", "-2147483648");
    Set("R", "RightIndent", "-1");
    EXPECT_THROW(Style("R").GetRightInset(), EIntOverflow);
}

TEST_F(StyleSheet, ErrorsGoThroughTheOwnersHookFirst) {
    std::vector<std::string> seen;
    // The hook receives message and context separately, and returning from it does not suppress
    // the exception. It captures a local by reference, and the sheet outlives that local, so no
    // error may be raised through the sheet after the test body ends.
    sheet.SetOnError([&](const std::string& m, const std::string& c) { seen.push_back(m + "|" + c); });
    EXPECT_EQ(ErrorOf([&] { Set("", "A", "1"); }), "Invalid style name");
    EXPECT_EQ(ErrorOf([&] { sheet.FindStyle("None", false); }), "Invalid style name: None");
    EXPECT_EQ(seen, (std::vector<std::string>{"Invalid style name|", "Invalid style name|None"}));
}

TEST(StyleColor, ComponentsAndNames) {
    // Components may carry a plus sign and surrounding blanks, and names match in any letter case.
    // Parsing stops after the third component, so "0,128,255,junk" is valid.
    struct Case { const char* value; TPdfColor color; };
    const Case cases[] = {
        {"255, 0, 0", {255, 0, 0}},
        {"1,2,3,4", {1, 2, 3}},        // text after the third component is ignored
        {"0,128,255,junk", {0, 128, 255}},
        {"+1, 2 ,3", {1, 2, 3}},
        {"Red", {255, 0, 0}},
        {"red", {255, 0, 0}},
        {"MONEYGREEN", {192, 220, 192}},
        {"SkyBlue", {166, 202, 240}},
        {"Cream", {255, 251, 240}},
        {"MedGray", {160, 160, 164}},
        {"Default", {0, 0, 0}},
        {"None", {255, 255, 255}},
        {"WindowText", {0, 0, 0}},
        {"Window", {255, 255, 255}},
        {"BtnFace", {240, 240, 240}},
        {"MenuBar", {240, 240, 240}},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToStyleColor(c.value), c.color) << c.value;
}

TEST(StyleColor, EveryColourNameIsKnown) {
    const char* names[] = {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver",
        "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White", "MoneyGreen", "SkyBlue", "Cream",
        "MedGray", "Default", "None", "ScrollBar", "Background", "ActiveCaption", "InactiveCaption", "Menu",
        "Window", "WindowFrame", "MenuText", "WindowText", "CaptionText", "ActiveBorder", "InactiveBorder",
        "AppWorkSpace", "Highlight", "HighlightText", "BtnFace", "BtnShadow", "GrayText", "BtnText",
        "InactiveCaptionText", "BtnHighlight", "InfoText", "InfoBk", "HotLight", "GradientActiveCaption",
        "GradientInactiveCaption", "MenuHighlight", "MenuBar"};
    // Only recognition is checked here, not the colour returned; the table in the previous test
    // covers values for some of these names.
    for (const char* n : names) EXPECT_NO_THROW(StrToStyleColor(n)) << n;
}

// For components, the message shows the unread remainder with a comma appended. "0,-1,0" consumes
// the first 0 and reports "-1,0,"; "0,0" consumes both parts and has nothing left to show. Names
// fail differently: they are quoted with cl in front, so clRed becomes clclRed.
TEST(StyleColor, BadValuesNameWhatIsLeft) {
    struct Case { const char* value; std::string error; };
    const Case cases[] = {
        {"300,0,0", "Invalid color specification:300,0,0,"},
        {"0,0", "Invalid color specification:"},
        {"3DLight", "Invalid color specification:3DLight,"},
        {"0,-1,0", "Invalid color specification:-1,0,"},
        {"0,1,x", "Invalid color specification:x,"},
        {"1,,3", "Invalid color specification:,3,"},
        {"Reddish", "'clReddish' is not a valid integer value"},
        {"clRed", "'clclRed' is not a valid integer value"},
        {"Light Gray", "'clLight Gray' is not a valid integer value"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { StrToStyleColor(c.value); }), c.error) << c.value;
    // The two failures also differ in type, which comparing texts does not show: an unknown name
    // raises EConvertError, a bad component list EPdfError.
    EXPECT_THROW(StrToStyleColor("Reddish"), EConvertError);
    EXPECT_THROW(StrToStyleColor("0,0"), EPdfError);
}

TEST(StyleCharset, NamesInAnyCaseSelectTheirCodes) {
    struct Case { const char* name; int code; };
    const Case cases[] = {{"ANSI", 0}, {"arabic", 178}, {"Baltic", 186}, {"EastEurope", 238}, {"greek", 161},
                          {"HEBREW", 177}, {"Russian", 204}, {"turkish", 162}};
    for (const auto& c : cases) EXPECT_EQ(CharsetFromName(c.name), c.code) << c.name;
    // The table above already accepts capitals, so KOREAN is refused for the name itself. Unknown
    // and empty names give nullopt, which keeps them distinct from ANSI, whose code is 0.
    EXPECT_EQ(CharsetFromName("KOREAN"), std::nullopt);
    EXPECT_EQ(CharsetFromName(""), std::nullopt);
}

}  // namespace
