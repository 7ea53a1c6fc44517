// The PDF export's own work (the page loop: each page into the view, the
// formatting pass, the RTF save and its rendering onto the document; no
// dialogs) for reports of 100 and 1,000 pages of 81 lines of 100 characters,
// beside enscript + ps2pdf making a PDF of the same text (skipped where the
// two are not installed; scripts/bench.sh installs them, CI does not).
//
// The export holds one page at a time, so the heap it uses must stay the
// same for 100 or 1,000 pages: the counter peak_heap_kb is the most heap in
// use above the start of the document, sampled at every page start.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Unit1.h"
#include "bench/LedgerPages.h"
#include "pdf/PdfCanvas.h"
#include "pdf/ProcessMessages.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("bench-export-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// The same pages as a text file, form feeds between them.
const fs::path& TextFile(int count) {
    static std::map<int, fs::path> files;
    auto [it, fresh] = files.try_emplace(count, Folder() / ("report-" + std::to_string(count) + ".txt"));
    if (fresh) {
        std::ofstream out(it->second, std::ios::binary);
        const PageList pages = LedgerPages(count);
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) out << "\f";
            for (const auto& line : pages[p]) out << line << "\n";
        }
    }
    return it->second;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_ExportPages(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TPrintPre window({(Folder() / "printpre").string(), TextFile(count).string(), "N", "P"}, Folder().string());
    window.FormCreate();
    window.Pages = LedgerPages(count);
    window.PageCount = count;
    TPdfBox& box = window.PdfBox1();
    box.SetFileName((Folder() / "export.pdf").string());
    std::size_t base = 0, peak = 0;
    SetProcessMessagesHook([&] {
        QCoreApplication::processEvents();
        peak = std::max(peak, HeapInUse() - std::min(base, HeapInUse()));
    });
    for (auto _ : state) {
        base = HeapInUse();
        box.Canvas()->SetStyleParam("PrintStyle", "LeftMargin", "72");
        box.BeginDoc();
        window.ExportPages();
        box.EndDoc();
    }
    state.counters["pages"] = count;
    state.counters["peak_heap_kb"] = static_cast<double>(peak) / 1024.0;
}

bool RunProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_EnscriptPs2Pdf(benchmark::State& state) {
    const std::string text = TextFile(static_cast<int>(state.range(0))).string();
    const std::string ps = (Folder() / "enscript.ps").string(), pdf = (Folder() / "enscript.pdf").string();
    for (auto _ : state) {
        if (!RunProgram({"enscript", "-q", "-B", "-f", "Courier8", "-p", ps, text}) ||
            !RunProgram({"ps2pdf", ps, pdf})) {
            state.SkipWithError("enscript and ps2pdf are not installed");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_ExportPages)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnscriptPs2Pdf)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path config = Folder() / "config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
