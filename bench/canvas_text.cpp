// Text on the page canvas: measuring 80-character lines, drawing 10,000
// lines, and the first use of a font in a document (which measures the font
// and writes its objects) against the uses after it.

#include "pdf/Pdf.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string kLine =
    "INVOICE 000123  CUSTOMER ACME SUPPLIES LTD   DUE 31.12.2026   AMOUNT    1,234.56";  // 80 characters

std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string(name) + "-" + std::to_string(::getpid()) + ".pdf")).string();
}

// An open document that is ended and removed when the benchmark is done.
struct Document {
    explicit Document(const char* name) {
        box.SetFileName(TempFile(name));
        box.BeginDoc();
    }
    ~Document() {
        box.EndDoc();
        std::filesystem::remove(box.FileName());
    }
    TPdfBox box;
};

void BM_TextWidth80(benchmark::State& state) {
    Document doc("bench-width");
    TPdfCanvas& canvas = *doc.box.Canvas();
    canvas.GetFont().Name = state.range(0) ? "Courier New" : "Arial";
    for (auto _ : state) benchmark::DoNotOptimize(canvas.TextWidth(kLine));
    state.SetItemsProcessed(state.iterations());
}

// 10,000 lines of 80 characters, 80 lines a page, in one document.
void BM_TextOut10000(benchmark::State& state) {
    const bool underline = state.range(0) != 0;
    for (auto _ : state) {
        Document doc("bench-textout");
        TPdfCanvas& canvas = *doc.box.Canvas();
        if (underline) canvas.GetFont().Style = fsUnderline;
        for (int i = 0; i < 10000; ++i) {
            if (i > 0 && i % 80 == 0) doc.box.NewPage();
            canvas.TextOut(100, 100 + (i % 80) * 32, kLine);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// A document of n lines in one font: the cost grows by one line's drawing per
// line; the measuring of the font is paid once, in the first line.
void BM_DocumentOfLines(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    std::size_t fonts = 0;
    for (auto _ : state) {
        Document doc("bench-first-use");
        TPdfCanvas& canvas = *doc.box.Canvas();
        for (int i = 0; i < lines; ++i) canvas.TextOut(100, 100 + (i % 80) * 32, kLine);
        fonts = canvas.Fonts().size();
    }
    state.counters["fonts_per_document"] = static_cast<double>(fonts);
}

// The first use alone: measuring a font and writing its objects, once per
// document, with and without embedding its program.
void BM_FirstUseOfFont(benchmark::State& state) {
    const bool embed = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            TPdfBox box;
            box.SetEmbedFonts(embed);
            box.SetNonEmbeddedFonts({});
            box.SetFileName(TempFile("bench-font"));
            box.BeginDoc();
            state.ResumeTiming();
            box.Canvas()->GetPdfFont(box.Canvas()->GetFont());
            state.PauseTiming();
            box.EndDoc();
            std::filesystem::remove(box.FileName());
        }
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_TextWidth80)->Arg(0)->Arg(1);
BENCHMARK(BM_TextOut10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentOfLines)->Arg(0)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstUseOfFont)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
