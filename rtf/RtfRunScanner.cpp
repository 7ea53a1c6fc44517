#include "rtf/RtfRunScanner.h"

#include <algorithm>

namespace rtf {

std::size_t RunScanner::NextTab(std::size_t from) {
    if (!tab_.known || from < tab_.from || from > tab_.at) {
        const std::size_t at = doc_.Text().find('\t', from);
        tab_ = {from, at == std::string::npos ? doc_.Length() : at, true};
    }
    return tab_.at;
}

std::size_t RunScanner::NextLineEnd(std::size_t from) {
    if (!lineEnd_.known || from < lineEnd_.from || from > lineEnd_.at) {
        const std::string& text = doc_.Text();
        std::size_t at = text.find('\r', from);
        while (at != std::string::npos && (at + 1 >= text.size() || text[at + 1] != '\n')) at = text.find('\r', at + 1);
        lineEnd_ = {from, at == std::string::npos ? doc_.Length() : at, true};
    }
    return lineEnd_.at;
}

std::size_t RunScanner::NextFormatChange(std::size_t from) {
    if (!format_.known || from < format_.from || from >= format_.at) {
        const auto& runs = doc_.Runs();
        std::size_t at = doc_.Length();
        if (from < doc_.Length()) {
            for (std::size_t k = doc_.RunIndexAt(from, runHint_) + 1; k < runs.size(); ++k) {
                if ((runs[k].differs & compared_) == 0) continue;
                at = runs[k].start;
                break;
            }
        }
        format_ = {from, at, true};
    }
    return format_.at;
}

RunScanner::Run RunScanner::RunFrom(std::size_t start) {
    const std::size_t tab = NextTab(start);
    const std::size_t lineEnd = NextLineEnd(start);
    const std::size_t format = NextFormatChange(start);
    const std::size_t end = std::min({tab, lineEnd, format});
    if (end >= doc_.Length()) return {start, doc_.Length() - start, Cut::End, doc_.Length()};
    if (end == tab) return {start, end - start, Cut::Tab, end + 1};
    if (end == lineEnd) return {start, end - start, Cut::LineEnd, end + 2};
    return {start, end - start, Cut::Format, end};
}

}  // namespace rtf
