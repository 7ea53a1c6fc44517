/*
 * Builds the RTF in one string in memory and, for a file, writes that string out afterwards. The
 * writer first goes through all runs to collect their fonts and colours, because the tables in the
 * header come before the text and the runs refer to them by index. It then writes the header in
 * the default format and, run by run, only the control words for what differs from the format
 * before. Two pieces of state tie the steps together: the format now in force, and whether the
 * last thing written was a control word that still needs a delimiter before text.
 */
#include "rtf/RtfWriter.h"

#include "platform/core/Exception.h"
#include "platform/core/FileError.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rtf {
namespace {

// One entry of the font table. The same face with two character sets makes two entries, since the
// character set is stated in the table and not at the run.
struct FontKey {
    std::string face;
    int charset;
    friend bool operator==(const FontKey&, const FontKey&) = default;
};

class Writer {
public:
    Writer(const std::vector<TextLine>& lines, const CharFormat& defaultFormat);
    std::string Result();

private:
    std::size_t FontIndex(const CharFormat& f) const;
    std::size_t ColorIndex(const Color& c) const;
    void Header();
    void Switch(const CharFormat& f);
    // escaped: a character that must be written as \'hh besides the usual
    // ones; text with one is a name, whose tabs are \'09 too.
    void Text(const std::string& text, char escaped = '\0');

    // A reference, not a copy: the lines must outlive the writer.
    const std::vector<TextLine>& lines_;
    // The format in force at the end of out_: the default one for the header, then that of the
    // last run.
    CharFormat current_;
    std::vector<FontKey> fonts_;
    std::vector<Color> colors_;  // without the automatic colour, entry 0
    std::string out_;
    bool wordOpen_ = false;  // a control word was written last and wants its delimiter
};

Writer::Writer(const std::vector<TextLine>& lines, const CharFormat& defaultFormat)
    : lines_(lines), current_(defaultFormat) {
    const auto add = [&](const CharFormat& f) {
        const FontKey key{f.face, f.charset};
        if (std::find(fonts_.begin(), fonts_.end(), key) == fonts_.end()) fonts_.push_back(key);
        if (!f.color.automatic && std::find(colors_.begin(), colors_.end(), f.color) == colors_.end())
            colors_.push_back(f.color);
    };
    // The default format goes first, so its font is entry 0, which the header's \deff0 names.
    add(defaultFormat);
    for (const TextLine& line : lines)
        for (const TextRun& run : line) add(run.format);
}

// The constructor has entered the font of every format that gets here, so the search finds it; a
// format from elsewhere would give an index past the table.
std::size_t Writer::FontIndex(const CharFormat& f) const {
    const auto same = [&](const FontKey& k) { return k.charset == f.charset && k.face == f.face; };
    return static_cast<std::size_t>(std::find_if(fonts_.begin(), fonts_.end(), same) - fonts_.begin());
}

// With red and blue collected, blue is at position 1 and gets index 2, because the table starts
// with an empty entry for the automatic colour.
std::size_t Writer::ColorIndex(const Color& c) const {
    if (c.automatic) return 0;
    return static_cast<std::size_t>(std::find(colors_.begin(), colors_.end(), c) - colors_.begin()) + 1;
}

void Writer::Header() {
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t k = 0; k < fonts_.size(); ++k) {
        // The space at the end delimits \fcharset; it is written here by hand, as wordOpen_ is
        // still false.
        out_ += "{\\f" + std::to_string(k) + "\\fnil\\fcharset" + std::to_string(fonts_[k].charset) + " ";
        Text(fonts_[k].face, ';');  // a ';' would end the name
        out_ += ";}";
    }
    out_ += "}\r\n";
    if (!colors_.empty()) {
        out_ += "{\\colortbl ;";
        for (const Color& c : colors_)
            out_ += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
                    std::to_string(c.blue) + ";";
        out_ += "}\r\n";
    }
    const CharFormat& f = current_;
    // \fs counts half points: size 10 is written as \fs20.
    out_ += "\\uc1\\pard\\plain\\f" + std::to_string(FontIndex(f)) + "\\fs" + std::to_string(f.size * 2);
    if (!f.color.automatic) out_ += "\\cf" + std::to_string(ColorIndex(f.color));
    if (f.bold) out_ += "\\b";
    if (f.italic) out_ += "\\i";
    if (f.underline) out_ += "\\ul";
    if (f.strikeOut) out_ += "\\strike";
    if (f.protect) out_ += "\\protect";
    wordOpen_ = true;
}

// The control words that turn the current format into f.
void Writer::Switch(const CharFormat& f) {
    CharFormat& c = current_;
    const auto word = [&](const std::string& w) {
        out_ += '\\';
        out_ += w;
        wordOpen_ = true;
    };
    const auto flag = [&](bool from, bool to, const char* on, const char* off) {
        if (from != to) word(to ? on : off);
    };
    // All comparisons are with the old format, so current_ is replaced only at the end. A run in
    // the same format as the one before writes nothing.
    if (f.face != c.face || f.charset != c.charset) {
        if (const std::size_t font = FontIndex(f); font != FontIndex(c)) word("f" + std::to_string(font));
    }
    if (f.size != c.size) word("fs" + std::to_string(f.size * 2));
    // Going back to the automatic colour gives \cf0.
    if (f.color != c.color) word("cf" + std::to_string(ColorIndex(f.color)));
    flag(c.bold, f.bold, "b", "b0");
    flag(c.italic, f.italic, "i", "i0");
    flag(c.underline, f.underline, "ul", "ulnone");
    flag(c.strikeOut, f.strikeOut, "strike", "strike0");
    flag(c.protect, f.protect, "protect", "protect0");
    c = f;
}

// The bytes written as they are (in a name, but for its escaped character).
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int b = 0x20; b < 0x80; ++b) plain[static_cast<std::size_t>(b)] = b != '\\' && b != '{' && b != '}';
    return plain;
}();

// Handles one character or one plain stretch at a time. The byte 0xe9 comes out as \'e9, and in a
// font name ';' as \'3b.
void Writer::Text(const std::string& text, char escaped) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto plain = [escaped](char ch) { return kPlain[static_cast<unsigned char>(ch)] && ch != escaped; };
    for (std::size_t k = 0; k < text.size();) {
        const char ch = text[k];
        // Unsigned, because a byte above 127 may be negative as a char and would spoil the table
        // index and the shift.
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\t' && escaped == '\0') {  // a tab in a name is a byte of it
            out_ += "\\tab";
            wordOpen_ = true;
            ++k;
            continue;
        }
        // The reader takes one space after a control word as its delimiter. So bold "x" becomes
        // "\b x", and a text that starts with a space gets two, of which the second survives.
        if (wordOpen_) out_ += ' ';
        wordOpen_ = false;
        if (plain(ch)) {  // the stretch of characters written as they are
            std::size_t end = k + 1;
            while (end < text.size() && plain(text[end])) ++end;
            out_.append(text, k, end - k);
            k = end;
            continue;
        }
        if (b == '\\' || b == '{' || b == '}') {
            out_ += '\\';
            out_ += ch;
        } else {
            out_ += "\\'";
            out_ += kHex[b >> 4];
            out_ += kHex[b & 15];
        }
        ++k;
    }
}

std::string Writer::Result() {
    Header();
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        // Three lines give two \par. The line break after it already ends the word; a space as
        // well would be harmless but is not needed.
        if (k > 0) {
            out_ += "\\par\r\n";
            wordOpen_ = false;
        }
        for (const TextRun& run : lines_[k]) {
            Switch(run.format);
            Text(run.text);
        }
    }
    out_ += "\r\n}\r\n";
    // Moves the string out of the member, so a writer is good for one call.
    return std::move(out_);
}

[[noreturn]] void CannotCreate(const std::string& path, int error) { throw CannotCreateFile(path, error); }

}  // namespace

std::string WriteRtf(const std::vector<TextLine>& lines, const CharFormat& defaultFormat) {
    return Writer(lines, defaultFormat).Result();
}

void SaveRtfFile(const std::string& path, const std::vector<TextLine>& lines, const CharFormat& defaultFormat) {
    // The text is complete before the file is opened, so an exception while building it leaves an
    // existing file as it was.
    const std::string rtf = WriteRtf(lines, defaultFormat);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) CannotCreate(path, errno);
    // Takes the error as a value, since close and unlink may change errno. It does not return: it
    // ends by throwing.
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(path.c_str());
        CannotCreate(path, error);
    };
    for (std::size_t done = 0; done < rtf.size();) {
        const ssize_t n = ::write(fd, rtf.data() + done, rtf.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno and would repeat for ever, so it counts as an I/O
        // error.
        if (n <= 0) fail(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(path.c_str());
        CannotCreate(path, error);
    }
}

}  // namespace rtf
