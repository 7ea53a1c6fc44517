// The text box over long texts: a paragraph of words, one unbroken word (the
// overflow search must stay linear in its length), and many short lines.
// Each iteration writes a whole document.

#include "pdf/Pdf.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The process id in the name keeps two runs going at the same time from writing to the same file.
std::string OutputPath() {
    return (std::filesystem::temp_directory_path() / ("bench-textbox-" + std::to_string(::getpid()) + ".pdf"))
        .string();
}

// Mixes the words without random numbers, so each run measures the same text. The index runs 0, 7,
// 3, 0 for i = 0 to 3; the i / 3 term stretches the cycle from 11 words to 33.
std::string Paragraph(std::size_t bytes) {
    static const char* const words[] = {"ledger", "total", "of", "account", "balance", "carried", "forward",
                                        "2026-12-21", "net", "amount:", "due"};
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        text += words[(i * 7 + i / 3) % 11];
        text += ' ';
    }
    // The loop ends at or past the size, so the last word is cut to give exactly `bytes`
    // characters.
    text.resize(bytes);
    return text;
}

void WriteDocument(benchmark::State& state, const std::string& text) {
    const std::string path = OutputPath();
    std::int32_t pages = 0;
    for (auto _ : state) {
        TPdfBox box;
        box.SetPaperSizeName("Letter");
        box.SetFileName(path);
        box.Canvas()->SetStyleParam("Body", "LeftMargin", "72");
        box.Canvas()->SetStyleParam("Body", "RightMargin", "72");
        box.BeginDoc();
        box.Canvas()->SetStyle("Body");
        box.Canvas()->Write(text, "");
        pages = box.PageCounter();
        box.EndDoc();
    }
    // Removed after the loop, so that deleting the file is not timed.
    std::filesystem::remove(path);
    state.counters["pages"] = pages;
    // Throughput counts the input text, not the size of the PDF.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_TextBoxParagraph(benchmark::State& state) {
    WriteDocument(state, Paragraph(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_TextBoxParagraph)->Arg(25'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_TextBoxUnbrokenWord(benchmark::State& state) {
    WriteDocument(state, std::string(static_cast<std::size_t>(state.range(0)), 'm'));
}
// Each size doubles the one before: linear cost shows as twice the time, quadratic cost as four
// times.
BENCHMARK(BM_TextBoxUnbrokenWord)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_TextBoxShortLines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += "Line " + std::to_string(i) + " of the report\r\n";
    WriteDocument(state, text);
}
BENCHMARK(BM_TextBoxShortLines)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
