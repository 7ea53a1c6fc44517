/*
 * Maps a character set to the glyph names that differ from WinAnsiEncoding, and uses the Arabic
 * and Hebrew tables a second time to mark right-to-left codes. A row is PDF /Differences text: a
 * number sets the current code and each name after it takes the next one, so
 * "221/Idotaccent/Scedilla" covers 221 and 222. Codes that no row covers keep their base encoding.
 * RightToLeftColumn picks a column of the shared RTLChars table, and EnsureRTLColumn fills that
 * column on first request through AssignRTLChars.
 */
#include "pdf/PdfFontEncoding.h"

#include <charconv>

#include "pdf/PdfRtl.h"

namespace {

// Charset 178, code page 1256.
constexpr std::string_view kArabic[] = {
    "129/afii57506",
    "138/afii57511",
    "141/afii57507/afii57508/afii57512/afii57509",
    "154/afii57513",
    "157/afii61664/afii301/afii57514",
    "161/afii57388",
    "186/afii57403",
    "191/afii57407",
    "193/afii57409/afii57410/afii57411/afii57412/afii57413/afii57414/afii57415/afii57416/afii57417/afii57418",
    "203/afii57419/afii57420/afii57421/afii57422/afii57423/afii57424/afii57425/afii57426/afii57427/afii57428/afii57429/afii57430",
    "216/afii57431/afii57432/afii57433/afii57434/afii57440/afii57441/afii57442/afii57443",
    "225/afii57444",
    "227/afii57445/afii57446/afii57470/afii57448",
    "236/afii57449/afii57450",
    "240/afii57451/afii57452/afii57453/afii57454",
    "245/afii57455/afii57456",
    "248/afii57457",
    "250/afii57458",
    "253/afii299/afii300/afii57519",
};

// Charset 186, code page 1257.
constexpr std::string_view kBaltic[] = {
    "141/dieresis/caron/cedilla",
    "157/macron/ogonek",
    "168/Oslash",
    "170/Rcommaaccent",
    "175/AE",
    "184/oslash",
    "186/rcommaaccent",
    "191/ae/Aogonek/Iogonek/Amacron/Cacute",
    "198/Eogonek",
    "199/Emacron/Ccaron",
    "202/Zacute/Edotaccent/Gcommaaccent/Kcommaaccent/Imacron/Lcommaaccent/Scaron/Nacute/Ncommaaccent",
    "212/Omacron",
    "216/Uogonek/Lslash/Sacute/Umacron",
    "221/Zdotaccent/Zcaron",
    "224/aogonek/iogonek/amacron/cacute",
    "230/eogonek/emacron/ccaron",
    "234/zacute/edotaccent/gcommaaccent/kcommaaccent/imacron/lcommaaccent/scaron/nacute/ncommaaccent",
    "244/omacron",
    "248/uogonek/lslash/sacute/umacron",
    "253/zdotaccent/zcaron/dotaccent",
};

// Charset 238, code page 1250.
constexpr std::string_view kEastEurope[] = {
    "140/Sacute/Tcaron",
    "143/Zacute",
    "156/sacute/tcaron",
    "159/zacute",
    "161/caron/breve/Lslash",
    "165/Aogonek",
    "170/Scedilla",
    "175/Zdotaccent",
    "178/ogonek/lslash",
    "185/aogonek/scedilla",
    "188/Lcaron/hungarumlaut/lcaron/zdotaccent/Racute",
    "195/Abreve",
    "197/Lacute/Cacute",
    "200/Ccaron",
    "202/Eogonek",
    "204/Ecaron",
    "207/Dcaron/Dcroat/Nacute/Ncaron",
    "213/Ohungarumlaut",
    "216/Rcaron/Uring",
    "219/Uhungarumlaut",
    "222/Tcedilla",
    "224/racute",
    "227/abreve",
    "229/lacute/cacute",
    "232/ccaron",
    "234/eogonek",
    "236/ecaron",
    "239/dcaron/dcroat/nacute/ncaron",
    "245/ohungarumlaut",
    "248/rcaron/uring",
    "251/uhungarumlaut",
    "254/tcedilla/dotaccent",
};

// Charset 161, code page 1253.
constexpr std::string_view kGreek[] = {
    "161/dieresistonos/Alphatonos",
    "175/afii00208",
    "180/tonos",
    "184/Epsilontonos/Etatonos/Iotatonos",
    "188/Omicrontonos",
    "190/Upsilontonos/Omegatonos/iotadieresistonos/Alpha/Beta/Gamma/Delta/Epsilon/Zeta/Eta/Theta/Iota/Kappa/Lambda/Mu/Nu/Xi/Omicron/Pi/Rho",
    "211/Sigma/Tau/Upsilon/Phi/Chi/Psi/Omega/Iotadieresis/Upsilondieresis/alphatonos/epsilontonos/etatonos/iotatonos/upsilondieresistonos",
    "225/alpha/beta/gamma/delta/epsilon/zeta/eta/theta/iota/kappa/lambda/mu/nu/xi/omicron/pi/rho/sigma1/sigma/tau/upsilon/phi/chi/psi/omega",
    "250/iotadieresis/upsilondieresis/omicrontonos/upsilontonos/omegatonos",
};

// Charset 177, code page 1255.
constexpr std::string_view kHebrew[] = {
    "164/afii57636",
    "170/multiply",
    "186/divide",
    "192/afii57799/afii57801/afii57800/afii57802/afii57793/afii57794/afii57795/afii57798/afii57797/afii57806",
    "203/afii57796/afii57807/afii57839/afii57645/afii57841/afii57842/afii57804/afii57803/afii57658/afii57716/afii57717/afii57718",
    "224/afii57664/afii57665/afii57666/afii57667/afii57668/afii57669/afii57670/afii57671/afii57672/afii57673/afii57674",
    "235/afii57675/afii57676/afii57677/afii57678/afii57679/afii57680/afii57681/afii57682/afii57683/afii57684/afii57685/afii57686/afii57687/afii57688/afii57689/afii57690",
    "253/afii299/afii300",
};

// Charset 204, code page 1251.
constexpr std::string_view kRussian[] = {
    "128/afii10051/afii10052",
    "131/afii10100",
    "136/Euro",
    "138/afii10058",
    "140/afii10059/afii10061/afii10060/afii10145/afii10099",
    "154/afii10106",
    "156/afii10107/afii10109/afii10108/afii10193",
    "161/afii10062/afii10110/afii10057",
    "165/afii10050",
    "168/afii10023",
    "170/afii10053",
    "175/afii10056",
    "178/afii10055/afii10103/afii10098",
    "184/afii10071/afii61352/afii10101",
    "188/afii10105/afii10054/afii10102/afii10104/afii10017/afii10018/afii10019/afii10020/afii10021/afii10022/afii10024/afii10025",
    "200/afii10026/afii10027/afii10028/afii10029/afii10030/afii10031/afii10032/afii10033/afii10034/afii10035",
    "210/afii10036/afii10037/afii10038/afii10039/afii10040/afii10041/afii10042/afii10043/afii10044/afii10045",
    "220/afii10046/afii10047/afii10048/afii10049/afii10065/afii10066/afii10067/afii10068/afii10069/afii10070",
    "230/afii10072/afii10073/afii10074/afii10075/afii10076/afii10077/afii10078/afii10079/afii10080/afii10081",
    "240/afii10082/afii10083/afii10084/afii10085/afii10086/afii10087/afii10088/afii10089/afii10090/afii10091",
    "250/afii10092/afii10093/afii10094/afii10095/afii10096/afii10097",
};

// Charset 162, code page 1254.
constexpr std::string_view kTurkish[] = {
    "208/Gbreve",
    "221/Idotaccent/Scedilla",
    "240/gbreve",
    "253/dotlessi/scedilla",
};

}  // namespace
// The span views constant tables with static storage, so callers can keep it. The rows go as they
// stand into an encoding object, which means that an edit to a table changes both the PDF text
// and, for 177 and 178, the right-to-left marks.
std::span<const std::string_view> CharsetDifferences(int charset) {
    switch (charset) {
    case 178: return kArabic;
    case 186: return kBaltic;
    case 238: return kEastEurope;
    case 161: return kGreek;
    case 177: return kHebrew;
    case 204: return kRussian;
    case 162: return kTurkish;
    // ANSI (0) and unlisted sets get an empty span, which WriteEncoding takes as no encoding
    // object needed.
    default: return {};
    }
}

// The result indexes the second dimension of RTLChars and has to agree with the table choice in
// EnsureRTLColumn. A further right-to-left set would need a column here, a fill there and a higher
// column limit.
std::uint8_t RightToLeftColumn(int charset) {
    if (charset == 178) return 1;
    if (charset == 177) return 2;
    return 0;
}

void AssignRTLChars(std::uint8_t column, std::span<const std::string_view> rows) {
    for (const std::string_view row : rows) {
        int code = 0;
        // from_chars stops at the first slash, so end marks the start of the names:
        // "141/afii57507/afii57508/afii57512/afii57509" yields code 141 with four names left to
        // count.
        const auto [end, ec] = std::from_chars(row.data(), row.data() + row.size(), code);
        // A row with no leading number has no position and is skipped.
        if (ec != std::errc()) continue;
        std::size_t names = 0;
        for (const char* p = end; p != row.data() + row.size(); ++p)
            if (*p == '/') ++names;
        // Name k belongs to code + k, so the row at 141 with four names marks 141 to 144. The 256
        // limit keeps the index within single-byte codes; the Arabic row at 253 has three names
        // and ends exactly at 255.
        for (std::size_t k = 0; k < names && code + k < 256; ++k) RTLChars[code + k][column] = 1;
    }
}

void EnsureRTLColumn(std::uint8_t column) {
    // The bound is tested first so that RTLCharsReady is not indexed past column 2; a column
    // already filled is left alone.
    if (column > 2 || RTLCharsReady[column]) return;
    // Clearing comes before marking, as AssignRTLChars only sets ones. Column 0 gets no marks
    // after this step and is left all zero, which serves the sets without a right-to-left table.
    for (auto& row : RTLChars) row[column] = 0;
    if (column == 1) AssignRTLChars(1, kArabic);
    if (column == 2) AssignRTLChars(2, kHebrew);
    // Set last, so the flag stands only for a finished column.
    RTLCharsReady[column] = true;
}
