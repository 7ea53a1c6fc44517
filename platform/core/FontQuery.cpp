/*
 * Measures fonts and text without drawing, locating files with fontconfig and reading them with
 * FreeType. A MeasuringFont asks the process-wide FontStore for the tables of its request; on a
 * miss the store locates and opens the face, then records its 256 codes in design units. Sizes are
 * obtained by scaling those values, so one set of tables serves every pixel size. The store's
 * mutex covers lookups, face loading and the lazily filled pixel advances, while finished values
 * are read without it. The installed family names are listed separately, once, at first use.
 */
#include "platform/core/FontQuery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "platform/core/CodePage.h"

namespace platform {

// One face of one font file, opened once, with the values every code page
// shares. Guarded by the store's mutex.
struct FaceFile {
    // Stays null when no file could be opened. The defaults then apply: metrics of 0 scale to 0,
    // and unitsPerEm of 1 keeps the divisions valid.
    FT_Face face = nullptr;
    std::string path;
    std::string family;
    bool trueType = false;
    bool collection = false;
    int unitsPerEm = 1;     // for a bitmap face: its strike's pixels per em
    int winAscent = 0;
    int winDescent = 0;
    int lineGap = 0;        // extra leading beyond the win metrics
    int weight = 400;
    bool italic = false;
    unsigned char pitchAndFamily = 0;
    OutlineTextMetrics outline;  // in design units
};

// One face seen through one code page. The arrays are indexed by the 8-bit character code, and a
// code whose glyph fails to load keeps zeros.
struct FaceTables {
    std::shared_ptr<FaceFile> file;
    int codePage = 1252;
    std::array<int, 256> advance{};   // design units
    std::array<int, 256> xMin{};
    std::array<int, 256> xMax{};
    unsigned char firstChar = 32;
    unsigned char lastChar = 255;
    // Advances by pixels per em, added on demand. It is mutable because the tables are otherwise
    // shared as const, and FontStore::Advances touches it only under the store's mutex.
    mutable std::map<int, std::shared_ptr<const std::vector<int>>> pixelAdvances;
};

namespace {

// Pixel values of an em too large for an int stop at the int's limits (kept
// symmetric, so a value can be negated) instead of wrapping.
int Saturated(long long v) {
    constexpr long long limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(v, -limit, limit));
}

// Rounds to nearest, halves away from zero: 1024 units at 15 pixels and 2048 units per em are 7.5,
// computed as (30720 + 2048) / 4096 = 8, and -1024 units give -8. unitsPerEm must be positive.
int ScaleRound(long long units, int ppem, int unitsPerEm) {
    const long long n = units * ppem;
    const long long d = unitsPerEm;
    return Saturated(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)));
}

// Integer division truncates towards zero, so negative values are first pushed outward: -5 units
// at 1 pixel and 4 units per em give -((5 + 3) / 4) = -2.
int ScaleFloor(long long units, int ppem, int unitsPerEm) {
    const long long n = units * ppem;
    return Saturated(n >= 0 ? n / unitsPerEm : -((-n + unitsPerEm - 1) / unitsPerEm));
}

// The ceiling is the negated floor of the negated value; the symmetric limits of Saturated keep
// that negation from overflowing.
int ScaleCeil(long long units, int ppem, int unitsPerEm) {
    return -ScaleFloor(-units, ppem, unitsPerEm);
}

// Only A to Z change, whatever the locale. Bytes from 0x80 up pass through, so this works on UTF-8
// as well as on single-byte names, but accented capitals stay distinct from their small letters.
std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

// The family byte from the font's PANOSE classification, else from its
// IBM family class.
unsigned char FamilyOf(const TT_OS2* os2, bool fixedPitch) {
    // Fixed pitch decides before any classification is looked at, so a monospaced face with serifs
    // is still reported as modern.
    if (fixedPitch) return kFamilyModern;
    if (!os2) return kFamilyDontCare;
    switch (os2->panose[0]) {
    case 3: return kFamilyScript;
    case 4:
    case 5: return kFamilyDecorative;
    case 2: {
        const int serif = os2->panose[1];
        // 11..13 the sans styles, 14 flared and 15 rounded strokes: no serifs.
        if (serif >= 11 && serif <= 15) return kFamilySwiss;
        if (serif >= 2 && serif <= 10) return kFamilyRoman;
        break;
    }
    default: break;
    }
    // Reached only when PANOSE did not settle the family. The class is in the high byte and the
    // subclass in the low one: 0x0801 >> 8 = 8, a sans serif.
    switch (os2->sFamilyClass >> 8) {
    case 1: case 2: case 3: case 4: case 5: case 7: return kFamilyRoman;
    case 8: return kFamilySwiss;
    case 10: return kFamilyScript;
    case 9: case 12: return kFamilyDecorative;
    default: return kFamilyDontCare;
    }
}

// With a null buffer and a length of 0 FreeType reports only the table's size. This tells TrueType
// outlines from other outlines kept in the same kind of container.
bool HasGlyfTable(FT_Face face) {
    FT_ULong length = 0;
    return FT_IS_SFNT(face) && FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &length) == 0 &&
           length > 0;
}

void ReadVerticalMetrics(FaceFile& f, const TT_OS2* os2) {
    FT_Face face = f.face;
    const int hheaAscent = face->ascender;
    // FreeType gives the descender as negative below the baseline, while the win descent is
    // positive; negating it lets the two be compared and added.
    const int hheaDescent = -face->descender;
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const int hheaGap = hhea ? hhea->Line_Gap : 0;
    // FreeType marks a missing OS/2 table with version 0xFFFF. Win metrics that are both zero
    // would give lines no height, so the general ascent and descent stand in for them.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        f.winAscent = os2->usWinAscent;
        f.winDescent = os2->usWinDescent;
    } else {
        f.winAscent = hheaAscent;
        f.winDescent = hheaDescent;
    }
    // With ascent 1900, descent 500, gap 67 and win metrics of 1950 and 450, the gap is 2467 -
    // 2400 = 67. Win metrics above 2467 in total already hold the gap, and the result stops at 0.
    f.lineGap = std::max(0, hheaAscent + hheaDescent + hheaGap - f.winAscent - f.winDescent);
}

// The OS/2 embedding bits in the terms of the outline metrics. Of several
// permissions the least restrictive holds.
unsigned LicenceBits(unsigned os2Type) {
    unsigned bits = 0;
    // For 0x0006, both restricted and read-only, the first mask leaves 6, so embedding is not
    // forbidden, and the second leaves 4, so it is read-only. Adding 0x0008 lifts that limit too.
    // 0x0200 forbids by itself.
    if ((os2Type & 0x000E) == 0x0002 || (os2Type & 0x0200)) bits |= kEmbeddingForbidden;
    if ((os2Type & 0x000C) == 0x0004) bits |= kReadOnlyEmbedding;
    return bits;
}

void ReadOutlineMetrics(FaceFile& f, const TT_OS2* os2) {
    FT_Face face = f.face;
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    OutlineTextMetrics& o = f.outline;
    o.emSquare = f.unitsPerEm;
    // The post table holds degrees as 16.16 fixed point and the outline metrics take tenths of a
    // degree: -12 degrees become -120.
    if (post) o.italicAngle = static_cast<int>(std::lround(post->italicAngle / 65536.0 * 10.0));
    o.underscoreSize = face->underline_thickness;
    o.underscorePosition = face->underline_position;  // FreeType gives the centre
    if (os2 && os2->version != 0xFFFF) {
        o.fsType = LicenceBits(os2->fsType);
        // Clamped before the cast, since a negative size would turn into a huge unsigned one.
        o.strikeoutSize = static_cast<unsigned>(std::max<int>(os2->yStrikeoutSize, 0));
        // The OS/2 table gives the top of the stroke, like the post table's
        // underline position; the centre lies half the stroke below it.
        o.strikeoutPosition = os2->yStrikeoutPosition - os2->yStrikeoutSize / 2;
    } else {
        o.strikeoutSize = static_cast<unsigned>(std::max<int>(o.underscoreSize, 0));
        o.strikeoutPosition = f.winAscent / 3;
    }
}

void ReadFaceValues(FaceFile& f) {
    FT_Face face = f.face;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    f.family = face->family_name ? face->family_name : "";
    f.trueType = HasGlyfTable(face);
    f.collection = face->num_faces > 1;
    const bool scalable = FT_IS_SCALABLE(face);
    if (scalable) {
        f.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
        ReadVerticalMetrics(f, os2);
    } else {
        // A bitmap face is measured at its first strike and scaled from it.
        FT_Select_Size(face, 0);
        // FreeType's size metrics are in 1/64 pixel, hence the shifts by 6 below. The strike's
        // size serves as the em: a 16-pixel strike with ascent 13 measures 26 at 32 pixels.
        f.unitsPerEm = std::max(1, static_cast<int>(face->size->metrics.y_ppem));
        f.winAscent = static_cast<int>(face->size->metrics.ascender >> 6);
        f.winDescent = static_cast<int>(-face->size->metrics.descender >> 6);
    }
    f.weight = os2 && os2->version != 0xFFFF ? os2->usWeightClass
                                              : ((face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400);
    f.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    const bool fixedPitch = FT_IS_FIXED_WIDTH(face) || (os2 && os2->panose[3] == 9);
    f.pitchAndFamily = static_cast<unsigned char>(FamilyOf(os2, fixedPitch) |
                                                  (fixedPitch ? 0 : kVariablePitch) |
                                                  (scalable ? kVectorFont : 0) |
                                                  (f.trueType ? kTrueTypeFont : 0));
    // Has to come last, because it reads unitsPerEm and, without an OS/2 table, winAscent, both
    // set above.
    ReadOutlineMetrics(f, os2);
}

// The glyph of an 8-bit code: through the code page into Unicode, or, for a
// font with a symbol map only, into the symbol area.
FT_UInt GlyphOf(FT_Face face, int codePage, unsigned char code) {
    if (face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL) {
        // Symbol fonts usually place their glyphs at U+F000 to U+F0FF, so code 0x41 is looked up
        // as 0xF041 first and as plain 0x41 when that has no glyph.
        if (FT_UInt g = FT_Get_Char_Index(face, 0xF000u + code)) return g;
        return FT_Get_Char_Index(face, code);
    }
    return FT_Get_Char_Index(face, codepage::ToUnicode(codePage, code));
}

// Runs with the store's mutex held, since each FT_Load_Glyph overwrites the face's single glyph
// slot. The values are copied out before the next code is loaded.
std::shared_ptr<FaceTables> BuildTables(const std::shared_ptr<FaceFile>& file, int codePage) {
    auto t = std::make_shared<FaceTables>();
    t->file = file;
    t->codePage = codePage;
    FT_Face face = file->face;
    const bool scalable = FT_IS_SCALABLE(face);
    // Unscaled loading yields design units directly. A bitmap glyph comes in 1/64 pixel of the
    // selected strike, which the shift of 6 below turns into whole pixels.
    const FT_Int32 flags = scalable ? FT_LOAD_NO_SCALE : FT_LOAD_DEFAULT;
    int first = -1, last = -1;
    for (int code = 0; code < 256; ++code) {
        const FT_UInt glyph = GlyphOf(face, codePage, static_cast<unsigned char>(code));
        // Glyph 0 is the font's missing-character glyph. It does not extend the reported range,
        // but its widths are still recorded, so an unmapped code measures as wide as the mark
        // drawn for it.
        if (glyph && code >= 32) {
            if (first < 0) first = code;
            last = code;
        }
        if (FT_Load_Glyph(face, glyph, flags) != 0) continue;
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        const int shift = scalable ? 0 : 6;
        t->advance[code] = static_cast<int>(m.horiAdvance >> shift);
        t->xMin[code] = static_cast<int>(m.horiBearingX >> shift);
        t->xMax[code] = static_cast<int>((m.horiBearingX + m.width) >> shift);
    }
    if (first >= 0) {
        t->firstChar = static_cast<unsigned char>(first);
        t->lastChar = static_cast<unsigned char>(last);
    }
    return t;
}

// A language fontconfig can match on, so that a substitute covers the charset's script; null means
// no language is asked for.
const char* LanguageOfCharset(int set) {
    switch (set) {
    case charset::kGreek: return "el";
    case charset::kTurkish: return "tr";
    case charset::kHebrew: return "he";
    case charset::kArabic: return "ar";
    case charset::kBaltic: return "lt";
    case charset::kRussian: return "ru";
    case charset::kEastEurope: return "pl";
    default: return nullptr;
    }
}

// A font may carry several family names, for instance in different languages, and a match on one
// of them is enough.
bool HasFamily(FcPattern* font, const std::string& lowerName) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (LowerAscii(reinterpret_cast<const char*>(family)) == lowerName) return true;
    return false;
}

bool IsTrueTypeFormat(FcPattern* font) {
    FcChar8* format = nullptr;
    return FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
           std::string_view(reinterpret_cast<const char*>(format)) == "TrueType";
}

// The installed font of that name, else the first TrueType font of
// fontconfig's substitutes, else its best substitute.
FcPattern* PickFont(FcFontSet* set, const std::string& utf8Name) {
    if (!set || set->nfont == 0) return nullptr;
    const std::string lowerName = LowerAscii(utf8Name);
    // The set is sorted with the closest font first, so only its first entry is tested for the
    // requested name.
    if (HasFamily(set->fonts[0], lowerName)) return set->fonts[0];
    for (int i = 0; i < set->nfont; ++i)
        if (IsTrueTypeFormat(set->fonts[i])) return set->fonts[i];
    return set->fonts[0];
}

struct FilePlace {
    std::string path;
    int index = 0;
};

std::optional<FilePlace> LocateFont(const FontRequest& r) {
    const std::string utf8Name = codepage::ToUtf8(r.name, codepage::SystemAnsiCodePage());
    FcPattern* pattern = FcPatternCreate();
    if (!utf8Name.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, r.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, r.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (const char* lang = LanguageOfCharset(r.charset))
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    // Both substitutions have to precede the sort: the first applies the configured aliases and
    // rules, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::optional<FilePlace> place;
    if (FcPattern* font = PickFont(set, utf8Name)) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            // The path is copied here because fontconfig's string belongs to the pattern and dies
            // with the set destroyed below.
            place = FilePlace{reinterpret_cast<const char*>(file), index};
        }
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    return place;
}

// All faces opened by the process and the answers given to requests.
class FontStore {
public:
    static FontStore& Instance() {
        static FontStore store;
        return store;
    }

    // The result is never null. The lock is held through locating and loading, so two threads
    // asking for the same font do not open it twice.
    std::shared_ptr<const FaceTables> Tables(const FontRequest& r) {
        const int codePage = CodePageOfCharset(r.charset);
        std::string key = LowerAscii(r.name);
        // Size is left out because the tables are in design units. A bold, upright request for
        // "Sans" with charset 0 and code page 1252 has the key sans|10|0|1252.
        key += '|';
        // DEFAULT stands for the system's code page as it is now.
        key += std::to_string(r.bold) + std::to_string(r.italic) + '|' + std::to_string(r.charset) + '|' +
               std::to_string(codePage);
        std::lock_guard lock(mutex_);
        if (auto it = requests_.find(key); it != requests_.end()) return it->second;
        auto tables = TablesOf(OpenFace(r), codePage);
        requests_.emplace(key, tables);
        return tables;
    }

    // The advances are rounded per character, so a text's width is the sum of whole pixels. A
    // filled vector is not changed again, which lets its holder read it without the lock.
    std::shared_ptr<const std::vector<int>> Advances(const FaceTables& t, int ppem) {
        std::lock_guard lock(mutex_);
        auto& slot = t.pixelAdvances[ppem];
        if (!slot) {
            auto v = std::make_shared<std::vector<int>>(256);
            for (int code = 0; code < 256; ++code)
                (*v)[code] = ScaleRound(t.advance[code], ppem, t.file->unitsPerEm);
            slot = std::move(v);
        }
        return slot;
    }

    // FT_Done_FreeType also destroys faces still open, so each face is released before the
    // library.
    ~FontStore() {
        requests_.clear();
        tables_.clear();
        for (auto& [key, file] : files_)
            if (file->face) FT_Done_Face(file->face);
        files_.clear();
        if (library_) FT_Done_FreeType(library_);
    }

private:
    FontStore() {
        FcInit();
        FT_Init_FreeType(&library_);
    }

    std::shared_ptr<FaceFile> OpenFace(const FontRequest& r) {
        const auto place = LocateFont(r);
        // The index keeps apart the faces of a collection, which share one path.
        const std::string fileKey = place ? place->path + '#' + std::to_string(place->index) : "";
        if (auto it = files_.find(fileKey); it != files_.end()) return it->second;
        auto file = std::make_shared<FaceFile>();
        if (place && library_ &&
            FT_New_Face(library_, place->path.c_str(), place->index, &file->face) == 0) {
            file->path = place->path;
            ReadFaceValues(*file);
        }
        // A face that failed to open is stored as well, so later requests leading to it do not try
        // the file again.
        files_.emplace(fileKey, file);
        return file;
    }

    std::shared_ptr<const FaceTables> TablesOf(const std::shared_ptr<FaceFile>& file, int codePage) {
        const std::string key = file->path + '#' + std::to_string(codePage);
        if (auto it = tables_.find(key); it != tables_.end()) return it->second;
        std::shared_ptr<FaceTables> tables;
        if (file->face) {
            tables = BuildTables(file, codePage);
        } else {
            // Zeroed tables spare the callers a null check; text in such a font measures 0 wide.
            tables = std::make_shared<FaceTables>();
            tables->file = file;
            tables->codePage = codePage;
        }
        tables_.emplace(key, tables);
        return tables;
    }

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::unordered_map<std::string, std::shared_ptr<FaceFile>> files_;
    std::unordered_map<std::string, std::shared_ptr<const FaceTables>> tables_;
    std::unordered_map<std::string, std::shared_ptr<const FaceTables>> requests_;
};

std::vector<std::string> ListInstalledFamilies() {
    // Repeated calls are harmless, and the list may be requested before any FontStore exists.
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::vector<std::string> names;
    const int cp = codepage::SystemAnsiCodePage();
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
            names.push_back(codepage::FromUtf8(reinterpret_cast<const char*>(family), cp));
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // std::unique drops only adjacent duplicates, so the sort is needed; families repeat because
    // each style of a family is listed as a font of its own.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace

int CodePageOfCharset(int charsetCode) {
    switch (charsetCode) {
    case charset::kDefault: {
        const int cp = codepage::SystemAnsiCodePage();
        // Only the single-byte Windows pages 1250 to 1257 are taken over; a system on UTF-8
        // (65001), for example, falls back to 1252.
        return cp >= 1250 && cp <= 1257 ? cp : 1252;
    }
    case charset::kEastEurope: return 1250;
    case charset::kRussian: return 1251;
    case charset::kGreek: return 1253;
    case charset::kTurkish: return 1254;
    case charset::kHebrew: return 1255;
    case charset::kArabic: return 1256;
    case charset::kBaltic: return 1257;
    case 163: return 1258;  // Vietnamese
    default: return 1252;
    }
}

// A point is 1/72 inch: 12 points at 96 pixels per inch are 12 * 96 / 72 = 16 pixels.
int PixelsOfPoints(int points, int pixelsPerInch) {
    return ScaleRound(points, pixelsPerInch, 72);
}

// The inverse, 16 pixels at 96 per inch giving 12 points. pixelsPerInch is the divisor here and
// must be positive.
int PointsOfPixels(int pixels, int pixelsPerInch) {
    return ScaleRound(pixels, 72, pixelsPerInch);
}

// A negative size counts as 0. The shared tables and advances are fetched once, and the metrics
// are computed here, so later measuring needs neither the store nor its lock.
MeasuringFont::MeasuringFont(const FontRequest& request)
    : face_(FontStore::Instance().Tables(request)), pixelsPerEm_(std::max(request.pixelsPerEm, 0)) {
    advances_ = FontStore::Instance().Advances(*face_, pixelsPerEm_);
    const FaceFile& f = *face_->file;
    const int upem = f.unitsPerEm;
    // Ascent and descent are rounded separately and then added, so they always make up the height.
    // With 1854 and 434 of 2048 units at 13 pixels they are 12 and 3, the height is 15 and the
    // internal leading 2.
    metrics_.ascent = ScaleRound(f.winAscent, pixelsPerEm_, upem);
    metrics_.descent = ScaleRound(f.winDescent, pixelsPerEm_, upem);
    metrics_.height = Saturated(static_cast<long long>(metrics_.ascent) + metrics_.descent);
    metrics_.internalLeading = metrics_.height - pixelsPerEm_;
    metrics_.externalLeading = ScaleRound(f.lineGap, pixelsPerEm_, upem);
    // A bold or italic request that the family cannot serve is drawn by
    // emboldening or slanting the plain face; the metrics say what is drawn.
    metrics_.weight = request.bold ? std::max(f.weight, 700) : f.weight;
    metrics_.italic = request.italic || f.italic;
    metrics_.firstChar = face_->firstChar;
    metrics_.lastChar = face_->lastChar;
    metrics_.pitchAndFamily = f.pitchAndFamily;
    metrics_.charSet = static_cast<unsigned char>(
        request.charset == charset::kDefault ? 0 : request.charset);
    // A default request reports the charset its code page resolved to, for example Russian for
    // 1251; with 1252 the 0 set above remains.
    if (request.charset == charset::kDefault) {
        switch (face_->codePage) {
        case 1250: metrics_.charSet = charset::kEastEurope; break;
        case 1251: metrics_.charSet = charset::kRussian; break;
        case 1253: metrics_.charSet = charset::kGreek; break;
        case 1254: metrics_.charSet = charset::kTurkish; break;
        case 1255: metrics_.charSet = charset::kHebrew; break;
        case 1256: metrics_.charSet = charset::kArabic; break;
        case 1257: metrics_.charSet = charset::kBaltic; break;
        default: break;
        }
    }
}

bool MeasuringFont::IsTrueType() const { return face_->file->trueType; }

const std::string& MeasuringFont::FilePath() const { return face_->file->path; }

const std::string& MeasuringFont::FamilyName() const { return face_->file->family; }

std::optional<OutlineTextMetrics> MeasuringFont::GetOutlineTextMetrics() const {
    if (!IsTrueType()) return std::nullopt;
    const FaceFile& f = *face_->file;
    const OutlineTextMetrics& u = f.outline;
    // The copy carries over the values that do not depend on size: the em square, the italic angle
    // and the embedding bits.
    OutlineTextMetrics o = u;
    const int upem = f.unitsPerEm;
    o.underscoreSize = ScaleRound(u.underscoreSize, pixelsPerEm_, upem);
    o.underscorePosition = ScaleRound(u.underscorePosition, pixelsPerEm_, upem);
    o.strikeoutSize = static_cast<unsigned>(ScaleRound(u.strikeoutSize, pixelsPerEm_, upem));
    o.strikeoutPosition = ScaleRound(u.strikeoutPosition, pixelsPerEm_, upem);
    return o;
}

bool MeasuringFont::GetCharAbcWidths(int first, int last, std::vector<AbcWidth>& out) const {
    // A range outside 0 to 255 or running backwards is refused before out is touched.
    if (first < 0 || last > 255 || first > last) return false;
    out.clear();
    const int upem = face_->file->unitsPerEm;
    for (int code = first; code <= last; ++code) {
        // Rounding outward makes the box cover the whole outline. At 16 pixels and 2048 units,
        // edges of -20 and 1000 give a = -1 and right = 8, so b = 9; an advance of 8 leaves c = 0,
        // and the three add up to the advance.
        const int a = ScaleFloor(face_->xMin[code], pixelsPerEm_, upem);
        const int right = ScaleCeil(face_->xMax[code], pixelsPerEm_, upem);
        const int b = Saturated(std::max(static_cast<long long>(right) - a, 0LL));
        out.push_back(AbcWidth{a, static_cast<unsigned>(b), Saturated(static_cast<long long>((*advances_)[code]) - a - b)});
    }
    return true;
}

TextExtent MeasuringFont::GetTextExtent(std::string_view text) const {
    const std::vector<int>& adv = *advances_;
    long long cx = 0;
    // The cast keeps codes above 127 from becoming negative indexes where char is signed. The
    // 64-bit sum is capped when it is returned.
    for (const char ch : text) cx += adv[static_cast<unsigned char>(ch)];
    return TextExtent{static_cast<int>(std::min<long long>(cx, INT32_MAX)), metrics_.height};
}

std::optional<std::vector<std::uint8_t>> MeasuringFont::GetFontData() const {
    const FaceFile& f = *face_->file;
    // A collection is refused because its file holds several fonts, so its bytes would not stand
    // for this face alone.
    if (f.path.empty() || f.collection) return std::nullopt;
    std::ifstream in(f.path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad() || bytes.empty()) return std::nullopt;
    return bytes;
}

// The list lives as long as the process, so the reference stays valid, but fonts installed after
// the first call do not appear.
const std::vector<std::string>& InstalledFontNames() {
    static const std::vector<std::string> names = ListInstalledFamilies();
    return names;
}

// Gives the installed spelling of a name written in any ASCII case, or an empty string when there
// is none. If two families differ only in case, emplace keeps the one sorted first.
std::string InstalledFontName(std::string_view name) {
    static const std::unordered_map<std::string, std::string> byLowerName = [] {
        std::unordered_map<std::string, std::string> map;
        for (const std::string& installed : InstalledFontNames())
            map.emplace(LowerAscii(installed), installed);
        return map;
    }();
    const auto it = byLowerName.find(LowerAscii(name));
    return it == byLowerName.end() ? std::string() : it->second;
}

}  // namespace platform
