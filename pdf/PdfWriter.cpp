/*
 * Writes a document's objects line by line into the attached file and records in two parallel
 * lists where each number starts and whether it was written. Both ways of beginning an object pass
 * through WriteHeader, which admits one open object, and EndObject closes it. The cross-reference
 * table is made from these lists, so it has to follow the last object, and Reset comes before the
 * next document.
 */
#include "pdf/PdfWriter.h"

#include "pdf/PdfError.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfOutputFile.h"

#include <limits>
#include <stdexcept>

namespace {

// Offsets are 32-bit: a file never grows beyond what they can address.
constexpr std::int64_t MaxFileSize = std::numeric_limits<std::int32_t>::max();

}  // namespace

void TPdfObjectWriter::Fail() {
    if (onWriteFailure_) onWriteFailure_();
    throw EPdfError(pdfmsg::WriteError);
}

void TPdfObjectWriter::WriteLine(std::string_view text) {
    if (file_ == nullptr) throw std::logic_error("PDF line written with no document open");
    static const char lineFeed = '\n';
    // The 1 is the line feed. The test comes before the write: at position 2147483640 a text of 6
    // bytes still fits, and one of 7 fails with nothing of it written.
    if (file_->Position() + static_cast<std::int64_t>(text.size()) + 1 > MaxFileSize) Fail();
    if (!file_->Write(text.data(), text.size()) || !file_->Write(&lineFeed, 1)) Fail();
}

void TPdfObjectWriter::WriteBytes(const void* data, std::size_t count) {
    if (file_ == nullptr) throw std::logic_error("PDF bytes written with no document open");
    if (file_->Position() + static_cast<std::int64_t>(count) > MaxFileSize) {
        Fail();
    }
    file_->Write(data, count);
}

void TPdfObjectWriter::Flush() {
    if (file_ == nullptr) throw std::logic_error("PDF output flushed with no document open");
    if (!file_->Flush()) Fail();
}

std::int32_t TPdfObjectWriter::Position() const {
    return file_ == nullptr ? 0 : static_cast<std::int32_t>(file_->Position());
}

std::int32_t TPdfObjectWriter::AllocObjectNumber() {
    // This offset is provisional for a reserved number: BeginReservedObject replaces it when the
    // object is written. BeginObject writes at once, so there it is final.
    offsets_.push_back(Position());
    written_.push_back(false);
    return ObjectCount();
}

void TPdfObjectWriter::WriteHeader(std::int32_t number) {
    if (objectOpen_) throw std::logic_error("PDF object begun while another is open");
    objectOpen_ = true;
    // From here on the number gets an in-use entry in the cross-reference table; a number that
    // never comes this way stays free.
    written_[static_cast<std::size_t>(number - 1)] = true;
    WriteLine(PdfIntToStr(number) + " 0 obj");
}

std::int32_t TPdfObjectWriter::BeginObject(std::string_view firstLine) {
    const std::int32_t number = AllocObjectNumber();
    WriteHeader(number);
    WriteLine(firstLine);
    return number;
}

std::int32_t TPdfObjectWriter::BeginReservedObject(std::int32_t number) {
    if (number < 1 || number > ObjectCount())
        throw std::logic_error("PDF object number was never reserved");
    offsets_[static_cast<std::size_t>(number - 1)] = Position();
    WriteHeader(number);
    WriteLine("<<");
    return number;
}

void TPdfObjectWriter::EndObject(std::string_view lastLine) {
    if (!objectOpen_) throw std::logic_error("PDF object ended that was never begun");
    WriteLine(lastLine);
    WriteLine("endobj");
    // Cleared last: when one of the lines fails, the exception leaves the object marked as open
    // until Reset.
    objectOpen_ = false;
}

std::string TPdfObjectWriter::ObjectRef(std::int32_t number) {
    return PdfIntToStr(number) + " 0 R";
}

namespace {

// Ten digits with leading zeros.
std::string TenDigits(std::int32_t value) {
    const std::string digits = PdfIntToStr(value);
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits;
}

}  // namespace

void TPdfObjectWriter::WriteCrossReference() {
    const std::int32_t count = ObjectCount();
    // Entry k of the free list names the next free number; the last names 0.
    auto nextFree = [this, count](std::int32_t after) {
        for (std::int32_t n = after + 1; n <= count; ++n)
            if (!written_[static_cast<std::size_t>(n - 1)]) return n;
        return std::int32_t{0};
    };
    // With objects 1 and 3 of 3 written, the count line is "0 4", entry 0 names 2 and entry 2
    // names 0.
    WriteLine("xref");
    WriteLine("0 " + PdfIntToStr(std::int64_t{count} + 1));
    // The carriage return and WriteLine's line feed complete the 20 bytes: 10 + 1 + 5 + 1 + 1 + 2.
    WriteLine(TenDigits(nextFree(0)) + " 65535 f\r");
    for (std::int32_t n = 1; n <= count; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        if (written_[k])
            WriteLine(TenDigits(offsets_[k]) + " 00000 n\r");
        else
            WriteLine(TenDigits(nextFree(n)) + " 00000 f\r");
    }
}

void TPdfObjectWriter::Reset() {
    offsets_.clear();
    written_.clear();
    objectOpen_ = false;
}
