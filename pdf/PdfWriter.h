#pragma once
// The object writer: puts the lines and objects of a document into its
// output file and keeps the byte offset of every object for the
// cross-reference table. Objects are numbered from 1 upwards, generation 0,
// and exactly one object is open at a time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TPdfOutputFile;

class TPdfObjectWriter {
public:
    // Called when the file refuses a line; it is expected to abandon the
    // document and raise. Should it return, the writer raises EPdfError itself.
    void SetOnWriteFailure(std::function<void()> handler) { onWriteFailure_ = std::move(handler); }

    void Attach(TPdfOutputFile* file) { file_ = file; }
    void Detach() { file_ = nullptr; }

    // The text, then one line feed. The single point where write failures
    // are detected.
    void WriteLine(std::string_view text);
    // Bytes as they are, with no line end and no check of their own: the next
    // WriteLine reports a failure of these bytes too.
    void WriteBytes(const void* data, std::size_t count);
    // Hands buffered bytes to the file, with the failure check of WriteLine.
    void Flush();

    // Appends the current output position to the offset list.
    std::int32_t AllocObjectNumber();
    // Allocates a number, writes "<n> 0 obj" and the first line.
    std::int32_t BeginObject(std::string_view firstLine);
    std::int32_t BeginDictionaryObject() { return BeginObject("<<"); }
    // Writes an object under a number allocated earlier, at the current position.
    std::int32_t BeginReservedObject(std::int32_t number);
    void EndObject(std::string_view lastLine);
    void EndDictionaryObject() { EndObject(">>"); }

    static std::string ObjectRef(std::int32_t number);

    // "xref", the count line and one 20-byte entry per number. A number that
    // was allocated but never written is a free entry, linked into the free
    // list that starts at entry 0, so no entry points at a wrong object.
    void WriteCrossReference();

    // Current output position, the offset the next object would get.
    std::int32_t Position() const;
    // Offset of object k is Offsets()[k - 1]; the size is the highest number.
    const std::vector<std::int32_t>& Offsets() const { return offsets_; }
    std::int32_t ObjectCount() const { return static_cast<std::int32_t>(offsets_.size()); }

    // Forgets every number and offset: the next document starts at 1 again.
    void Reset();

private:
    [[noreturn]] void Fail();
    void WriteHeader(std::int32_t number);

    TPdfOutputFile* file_ = nullptr;
    std::function<void()> onWriteFailure_;
    std::vector<std::int32_t> offsets_;
    std::vector<bool> written_;
    bool objectOpen_ = false;
};
