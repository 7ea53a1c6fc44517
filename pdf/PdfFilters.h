#pragma once
// Stream filters for embedded font programs: a chain of small stages, each
// passing its output to the next (deflate in the zlib format, then ASCII85),
// ending in a byte buffer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TPdfFilterStage {
public:
    virtual ~TPdfFilterStage() = default;
    virtual void Write(const std::uint8_t* data, std::size_t count) = 0;
    // Flushes what the stage still holds and finishes the stages after it.
    virtual void Finish() = 0;
};

// The end of a chain: collects the bytes.
class TPdfBufferSink : public TPdfFilterStage {
public:
    void Write(const std::uint8_t* data, std::size_t count) override;
    void Finish() override {}
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// zlib's deflate in the zlib format at the default compression level.
class TPdfDeflateStage : public TPdfFilterStage {
public:
    explicit TPdfDeflateStage(TPdfFilterStage& next);
    ~TPdfDeflateStage() override;
    TPdfDeflateStage(const TPdfDeflateStage&) = delete;
    TPdfDeflateStage& operator=(const TPdfDeflateStage&) = delete;
    void Write(const std::uint8_t* data, std::size_t count) override;
    void Finish() override;

private:
    void Run(const std::uint8_t* data, std::size_t count, int flush);
    struct State;
    State* state_;
    TPdfFilterStage& next_;
};

// ASCII85: four bytes become five characters '!'..'u', four zero bytes "z";
// a last group of n < 4 bytes gives n + 1 characters; the text ends with "~>".
// No line breaks, no opening "<~".
class TPdfAscii85Stage : public TPdfFilterStage {
public:
    explicit TPdfAscii85Stage(TPdfFilterStage& next) : next_(next) {}
    void Write(const std::uint8_t* data, std::size_t count) override;
    void Finish() override;

private:
    TPdfFilterStage& next_;
    std::array<std::uint8_t, 4> group_{};
    std::size_t filled_ = 0;
};

// The five characters of a group of four bytes read as a big-endian number.
std::array<char, 5> Ascii85EncodeGroup(const std::array<std::uint8_t, 4>& group);

// The whole ASCII85 text of the bytes, "~>" included.
std::string Ascii85EncodeStream(const std::vector<std::uint8_t>& source);

// The bytes deflated, then ASCII85-encoded: the font program's stream data.
std::string DeflateAscii85(const std::vector<std::uint8_t>& source);
