// Activation of the main window (load, split, fill, format, show) for reports
// of 10, 100 and 1000 pages, beside a bare fill of the same text into the
// same kind of view; and the formatting pass alone over reports with printer
// codes on every line, whose time per line must stay flat as they grow.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/Formatting.h"
#include "app/PageList.h"
#include "app/Unit1.h"
#include "platform/qt/RichView.h"

namespace fs = std::filesystem;

namespace {

// 81-line pages of 100-character lines: a heading in enlarged print, a bold
// column line, a line-drawing rule, the rest plain.
std::string Report(int pages) {
    std::string out;
    for (int p = 0; p < pages; ++p) {
        for (int l = 0; l < 81; ++l) {
            std::string line;
            // A hex escape runs on while hex digits follow; R here and G below end it, but a text
            // starting with A to F would be drawn into the code.
            if (l == 0) line = "  \x0eREPORT PAGE " + std::to_string(p + 1) + "\x14";
            else if (l == 2) line = "  \x1bGAccount   Description   Debit   Credit\x1bH";
            else if (l == 3) line = std::string(100, '\xc4');
            else line = "  " + std::to_string(p * 81 + l) + "  Ledger entry with some text";
            // The control codes count towards the 100, so the coded lines show fewer characters.
            // With the line end a page has 81 * 102 = 8,262 bytes.
            line.resize(100, '.');
            out += line + "\r\n";
        }
    }
    return out;
}

struct Fixture {
    fs::path folder;
    std::string report;
};

// Writes the files once per page count and hands out the same fixture afterwards. References into
// a std::map stay valid when more entries are added.
const Fixture& FixtureFor(int pages) {
    static std::map<int, Fixture> fixtures;
    auto it = fixtures.find(pages);
    if (it != fixtures.end()) return it->second;
    Fixture f;
    f.folder = fs::temp_directory_path() / ("bench-activation-" + std::to_string(::getpid()) + "-" + std::to_string(pages));
    fs::create_directories(f.folder);
    f.report = (f.folder / "report.txt").string();
    // The unnamed stream closes at the end of the statement, so the file is complete before a
    // window reads it.
    std::ofstream(f.report, std::ios::binary) << Report(pages);
    std::ofstream(f.folder / "Casbrel.cbl", std::ios::binary) << "Bench\r\n*\r\n";
    return fixtures.emplace(pages, f).first->second;
}

// Times repeated activations, each reading the report from disk again. The first one is left out:
// showing the window queues it, and processEvents runs it before the loop.
void BM_Activation(benchmark::State& state) {
    const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
    TPrintPre window({"printpre", f.report, "N", "P"}, f.folder.string());
    window.FormCreate();
    window.show();
    QCoreApplication::processEvents();  // the first activation
    for (auto _ : state) window.FormActivate();
    // Shows whether the report was split into the number of pages asked for.
    state.counters["pages"] = static_cast<double>(window.PageCount);
}

void BM_BareFill(benchmark::State& state) {
    const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
    const auto lines = SplitTextLines(Report(static_cast<int>(state.range(0))));
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += QChar('\n');
        // Latin-1 maps each byte to one character, so the view gets as many characters as the
        // report has bytes in its lines.
        text += QString::fromLatin1(lines[i].data(), static_cast<qsizetype>(lines[i].size()));
    }
    QWidget window;
    window.resize(1280, 1000);
    platform::RichView view(&window);
    view.SetFontName("Courier New");
    view.SetFontSize(8);
    view.Widget()->setGeometry(100, 10, 900, 900);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        view.Widget()->setPlainText(text);
        QCoreApplication::processEvents();
    }
    (void)f;
}

void BM_FormatCodesOnEveryLine(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < state.range(0); ++i)
        lines.push_back("  \x1bGTotal " + std::to_string(i) + "\x1bH and \x0e" "big\x14 \xc4\xc4");
    platform::RichView view(nullptr);
    view.SetFontName("Courier New");
    view.SetFontSize(8);
    view.SetVisible(false);  // as every caller formats it
    for (auto _ : state) {
        state.PauseTiming();
        view.SetLines(lines);
        state.ResumeTiming();
        FormatPrinterCodes(view, 8);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FormatCodesOnEveryLine)->Arg(3'000)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Activation)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFill)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before QApplication exists, so that configuration is looked up in a folder of this
    // process.
    const fs::path config = fs::temp_directory_path() / ("bench-config-" + std::to_string(::getpid()));
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With an error code, a folder that can't be removed doesn't throw.
    std::error_code ec;
    fs::remove_all(config, ec);
    for (int pages : {10, 100, 1000}) fs::remove_all(FixtureFor(pages).folder, ec);
    return 0;
}
