// Writing whole documents: pages of 80 content lines each. The writer
// streams, so the heap it holds must stay the same whether the document has
// 100 or 1,000 pages; the counter peak_heap_kb shows the most heap in use
// above the start of the document while it was written.

#include "pdf/Pdf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_WriteDocument(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const std::string file =
        (std::filesystem::temp_directory_path() / ("bench-pdf-" + std::to_string(::getpid()) + ".pdf")).string();
    std::vector<std::string> lines;
    for (int i = 0; i < 80; ++i)
        lines.push_back("BT /F0 10 Tf 28.346 " + std::to_string(780 - i * 9) +
                        " Td (A line of a report of eighty characters, in full width, as printed) Tj ET");
    std::size_t peak = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::size_t base = HeapInUse();
        TPdfBox box;
        box.SetFileName(file);
        box.BeginDoc();
        for (int page = 0; page < pages; ++page) {
            if (page > 0) box.NewPage();
            for (const auto& line : lines) box.Canvas()->AppendContentLine(line);
            peak = std::max(peak, HeapInUse() - std::min(base, HeapInUse()));
        }
        box.EndDoc();
        bytes = static_cast<std::int64_t>(std::filesystem::file_size(file));
    }
    std::filesystem::remove(file);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["pages"] = pages;
    state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
    state.counters["peak_heap_kb"] = static_cast<double>(peak) / 1024.0;
}

}  // namespace

BENCHMARK(BM_WriteDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
