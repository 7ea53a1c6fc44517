/*
 * Checks the conversions between Windows code pages, Unicode, UTF-8 and the system's own texts
 * against known byte values. Single characters go both ways first, then whole strings, then texts
 * as the system delivers them. The last test works through the process environment, which it
 * shares with whatever runs after it in the same program.
 */
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(CodePage, ConvertsTheBytesThatDifferFromLatin1) {
    struct Case { int cp; unsigned char byte; char32_t unicode; };
    const Case cases[] = {
        {1252, 0x97, 0x2014},  // long dash
        {1252, 0x80, 0x20AC},  // euro sign
        {1252, 0xC4, 0x00C4},
        {1252, 0x81, 0x0081},  // undefined: kept as itself
        {1250, 0x8A, 0x0160},
        {1251, 0xC0, 0x0410},
        {1253, 0xC1, 0x0391},
        {1255, 0xE0, 0x05D0},
        {1256, 0xC7, 0x0627},
        {1257, 0xC0, 0x0104},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codepage::ToUnicode(c.cp, c.byte), c.unicode) << c.cp << " " << int(c.byte);
        EXPECT_EQ(codepage::FromUnicode(c.cp, c.unicode), c.byte) << c.cp << " " << int(c.byte);
    }
    // U+0410 is byte 0xC0 in 1251 but has no place in 1252. The answer is -1, which no byte can be
    // mistaken for.
    EXPECT_EQ(codepage::FromUnicode(1252, 0x0410), -1);
}

TEST(CodePage, EveryByteSurvivesARoundTripThroughUtf8) {
    std::string all;
    // The round trip holds only if undefined bytes, too, get a Unicode value of their own.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    for (int cp = 1250; cp <= 1258; ++cp)
        EXPECT_EQ(codepage::FromUtf8(codepage::ToUtf8(all, cp), cp), all) << cp;
    // The literals are split before b because a hex escape would take it as a further digit.
    EXPECT_EQ(codepage::ToUtf8("a\x97" "b"), "a\xE2\x80\x94" "b");
    EXPECT_EQ(codepage::FromUtf8("x\xE4\xB8\x80y"), "x?y");   // no byte for it
    EXPECT_EQ(codepage::FromUtf8("x\xE2\x80"), "x?");          // cut sequence
}

TEST(CodePage, SystemTextsBecomeTextsOfTheCodePage) {
    struct Case { const char* system; int cp; const char* text; };
    const Case cases[] = {
        {"/home/anna/report.txt", 1252, "/home/anna/report.txt"},
        {"/home/M\xC3\xBCller/Stra\xC3\x9F" "e", 1252, "/home/M\xFCller/Stra\xDF" "e"},
        {"Permission non accord\xC3\xA9" "e", 1252, "Permission non accord\xE9" "e"},
        {"/tmp/\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82", 1251, "/tmp/\xCE\xF2\xF7\xB8\xF2"},
        {"/tmp/\xE6\x8A\xA5", 1252, "/tmp/?"},               // no byte for it
        {"/tmp/M\xFCller", 1252, "/tmp/M\xFCller"},           // not UTF-8: kept as it is
    };
    for (const auto& c : cases) EXPECT_EQ(codepage::FromSystemText(c.system, c.cp), c.text) << c.system;
}

TEST(CodePage, SystemAnsiCodePageFollowsTheLocaleCodeset) {
    struct Case { const char* lang; int cp; };
    const Case cases[] = {{"pl_PL.CP1250", 1250}, {"ru_RU.cp1251", 1251}, {"de_DE.UTF-8", 1252},
                          {"C", 1252}, {"he_IL.windows-1255@x", 1255}, {"xx.CP437", 1252}};
    const char* saved = std::getenv("LANG");
    const std::string savedLang = saved ? saved : "";
    // LC_ALL and LC_CTYPE take precedence over LANG, so LANG decides only once both are gone.
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    for (const auto& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(codepage::SystemAnsiCodePage(), c.cp) << c.lang;
    }
    if (saved) setenv("LANG", savedLang.c_str(), 1); else unsetenv("LANG");
}
