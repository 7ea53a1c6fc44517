#pragma once
// What the print tests share: the stored printer settings, a recording
// stand-in for the suite's print program, answers for the print dialog, and
// the text lines of a printed PDF with their places.

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "output/PrinterSettings.h"
#include "platform/core/Registry.h"
#include "tests/common/RunTool.h"

namespace print_testing {

namespace fs = std::filesystem;

// Stores the printer settings given (in the store of XDG_CONFIG_HOME).
inline void Store(std::optional<int> useDefault, std::optional<std::string> deviceName = std::nullopt,
                  std::optional<int> outputDirection = std::nullopt) {
    platform::Registry registry;
    registry.OpenKey(printer_settings::kKey, true);
    if (useDefault) registry.WriteInteger(printer_settings::kUseDefault, *useDefault);
    if (deviceName) registry.WriteString(printer_settings::kDeviceName, *deviceName);
    if (outputDirection) registry.WriteInteger(printer_settings::kOutputDirection, *outputDirection);
}

// The stored settings as "UseDefault DeviceName OutputDirection", a missing
// value as "-": "1 Office 0".
inline std::string Stored() {
    platform::Registry registry;
    registry.OpenKey(printer_settings::kKey, true);
    auto integer = [&registry](const char* name) {
        return registry.ValueExists(name) ? std::to_string(registry.ReadInteger(name)) : std::string("-");
    };
    const std::string name = registry.ValueExists(printer_settings::kDeviceName)
                                 ? "'" + registry.ReadString(printer_settings::kDeviceName) + "'"
                                 : std::string("-");
    return integer(printer_settings::kUseDefault) + " " + name + " " + integer(printer_settings::kOutputDirection);
}

// A stand-in for darvik.exe in the folder that notes how it was started:
// its arguments (argument 0 first) and its working folder.
inline void InstallPrintProgram(const fs::path& folder) {
    const fs::path program = folder / "darvik.exe";
    std::ofstream(program) << "#!/bin/sh\n"
                              "out=\"$(dirname \"$0\")/darvik.started\"\n"
                              "{ pwd; printf '%s\\0' \"$0\" \"$@\"; } > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
}

struct Started {
    std::string folder;
    std::vector<std::string> argv;
    bool operator==(const Started&) const = default;
};

// How the stand-in was started, or nothing when it was not: waited for up
// to 5 s when it should have started, 0.3 s when it should not.
inline std::optional<Started> PrintProgramStart(const fs::path& folder, bool expected = true) {
    const fs::path file = folder / "darvik.started";
    for (int i = 0; i < (expected ? 500 : 30) && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    Started s;
    std::getline(in, s.folder);
    for (std::string arg; std::getline(in, arg, '\0');) s.argv.push_back(arg);
    fs::remove(file);
    return s;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Print dialog answers: accept on the queue given (or as it opened), noting
// the queue it opened on; or cancel.
inline auto AcceptPrintDialog(std::string* openedOn = nullptr, const std::string& queue = {},
                              std::optional<QPageLayout::Orientation> orientation = std::nullopt) {
    return [openedOn, queue, orientation](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        if (!dialog) return;
        auto* printers = dialog->findChild<QComboBox*>("printers");
        if (openedOn && printers) *openedOn = printers->currentText().toStdString();
        if (!queue.empty() && printers) printers->setCurrentIndex(printers->findText(QString::fromStdString(queue)));
        // As if the user had turned the page in the dialog's properties.
        if (orientation) dialog->printer()->setPageOrientation(*orientation);
        dialog->accept();
    };
}

// One text line of a PDF page, in points from the page's top left corner.
struct Line {
    std::string text;
    double left, top, right, bottom;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<Line> lines;
};

inline double Attribute(const std::string& tag, const char* name) {
    const std::regex pattern(std::string(name) + "=\"([0-9.]+)\"");
    std::smatch m;
    return std::regex_search(tag, m, pattern) ? std::stod(m[1]) : -1;
}

// The pages of a PDF as pdftotext reads them.
inline std::vector<PdfPage> ReadPdf(const std::string& path) {
    const std::string html = RunTool({"pdftotext", "-bbox-layout", path, "-"}).out;
    std::vector<PdfPage> pages;
    std::istringstream in(html);
    Line* line = nullptr;
    for (std::string row; std::getline(in, row);) {
        const auto tagStart = row.find('<');
        if (tagStart == std::string::npos) continue;
        const std::string tag = row.substr(tagStart);
        if (tag.rfind("<page ", 0) == 0) {
            pages.push_back({Attribute(tag, "width"), Attribute(tag, "height"), {}});
        } else if (tag.rfind("<line ", 0) == 0 && !pages.empty()) {
            pages.back().lines.push_back({"", Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                                          Attribute(tag, "yMax")});
            line = &pages.back().lines.back();
        } else if (tag.rfind("<word ", 0) == 0 && line) {
            const auto close = tag.find('>');
            std::string word = tag.substr(close + 1, tag.find("</word>") - close - 1);
            for (const auto& [entity, ch] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}})
                for (size_t at; (at = word.find(entity)) != std::string::npos;) word.replace(at, std::strlen(entity), ch);
            line->text += (line->text.empty() ? "" : " ") + word;
        }
    }
    return pages;
}

// All text lines of all pages, in order.
inline std::vector<std::string> TextLines(const std::vector<PdfPage>& pages) {
    std::vector<std::string> lines;
    for (const auto& page : pages)
        for (const auto& line : page.lines) lines.push_back(line.text);
    return lines;
}

// The text of the lines run together without blanks: what stays the same
// when long lines wrap at the page's edge.
inline std::string Flow(const std::vector<std::string>& lines) {
    std::string flow;
    for (const auto& line : lines)
        for (const char c : line)
            if (c != ' ') flow += c;
    return flow;
}

}  // namespace print_testing
