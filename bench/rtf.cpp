// The RTF road: reading rich text and rendering it onto PDF pages. The cost
// per input byte must stay flat from 10 KB to 10 MB (nothing quadratic), and
// the heap a read document holds must grow in proportion to its file: the
// counter heap_per_byte is the heap in use by the document over its size.
//
//   BM_RenderExportPage  one page of a report of 100-character lines, saved
//                        as the view saves it (the export's temp.rtf)
//   BM_ReadRtf/<bytes>   reading formatted RTF of that size
//   BM_RenderRtf/<bytes> reading and rendering it

#include "pdf/Pdf.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("bench-rtf-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// RTF of about that many bytes: paragraphs in two faces with bold, italic,
// colour, size and character-set changes, tabs, indents and bullets.
std::string FormattedRtf(std::size_t bytes) {
    std::string rtf =
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman\fcharset0 Times New Roman;})"
        R"({\f2\fswiss\fcharset204 Arial;}}{\colortbl;\red255\green0\blue0;}\deftab720 )" "\r\n";
    static const char* const paragraphs[] = {
        R"(\pard\plain\f0\fs20 Account {\b 1000} Office supplies\tab {\i 13.01}\tab 26.02\par)",
        R"(\pard\plain\qc\f1\fs28{\cf1 Centred heading} of the ledger\par)",
        R"(\pard\plain{\*\pn\pnlvlblt}\li720\fi-360\f0\fs20 Item with caf\'e9 and {\f2\'cf\'f0\'e8} text\par)",
        R"(\pard\plain\tx1440\tx4320\f1\fs20 Name\tab Amount\tab Total carried forward to the next page\par)",
    };
    for (std::size_t k = 0; rtf.size() < bytes; ++k) {
        rtf += paragraphs[k % 4];
        rtf += "\r\n";
    }
    return rtf + "}";
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void Render(const std::string& rtfFile, const std::string& pdfFile, std::int32_t& pages) {
    TPdfBox box;
    box.SetPaperSizeName("Letter");
    box.SetFileName(pdfFile);
    box.Canvas()->SetStyleParam("PrintStyle", "LeftMargin", "72");
    box.BeginDoc();
    box.Canvas()->WriteRtfFile(rtfFile, "PrintStyle");
    pages = box.PageCounter();
    box.EndDoc();
}

void BM_RenderExportPage(benchmark::State& state) {
    rtf::CharFormat courier;
    courier.face = "Courier New";
    courier.size = 8;
    std::vector<rtf::TextLine> lines;
    for (int k = 0; k < 81; ++k) {
        std::string line = "  " + std::to_string(1000 + k) + "      Office supplies, item " + std::to_string(k);
        line.resize(100, ' ');
        line.replace(60, 10, "    130.10");
        lines.push_back({{line, courier}});
    }
    const std::string rtfFile = TempPath("temp.rtf");
    const std::string pdfFile = TempPath("page.pdf");
    rtf::SaveRtfFile(rtfFile, lines, courier);
    std::int32_t pages = 0;
    for (auto _ : state) Render(rtfFile, pdfFile, pages);
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * 81 * 100);  // characters
    std::filesystem::remove(rtfFile);
    std::filesystem::remove(pdfFile);
}
BENCHMARK(BM_RenderExportPage)->Unit(benchmark::kMillisecond);

void BM_ReadRtf(benchmark::State& state) {
    const std::string rtf = FormattedRtf(static_cast<std::size_t>(state.range(0)));
    double heapPerByte = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        const rtf::Document d = rtf::ReadRtf(rtf);
        heapPerByte = static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(rtf.size());
        benchmark::DoNotOptimize(d.Length());
    }
    state.counters["heap_per_byte"] = heapPerByte;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(BM_ReadRtf)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

void BM_RenderRtf(benchmark::State& state) {
    const std::string rtf = FormattedRtf(static_cast<std::size_t>(state.range(0)));
    const std::string rtfFile = TempPath("in.rtf");
    const std::string pdfFile = TempPath("out.pdf");
    WriteFile(rtfFile, rtf);
    std::int32_t pages = 0;
    for (auto _ : state) Render(rtfFile, pdfFile, pages);
    state.counters["pages"] = pages;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
    std::filesystem::remove(rtfFile);
    std::filesystem::remove(pdfFile);
}
BENCHMARK(BM_RenderRtf)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
