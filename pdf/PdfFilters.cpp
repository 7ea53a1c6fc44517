/*
 * Turns bytes into ASCII85 text, optionally deflating them first, by pushing them through linked
 * stages. Write hands output down the chain as it appears, but a stage may hold some back until
 * Finish. Finish is therefore called once, on the head of the chain, after the last Write; it
 * drains each stage before closing the next.
 */
#include "pdf/PdfFilters.h"


#include <zlib.h>

#include "platform/core/Exception.h"

void TPdfBufferSink::Write(const std::uint8_t* data, std::size_t count) {
    bytes_.insert(bytes_.end(), data, data + count);
}

struct TPdfDeflateStage::State {
    z_stream z{};
};

TPdfDeflateStage::TPdfDeflateStage(TPdfFilterStage& next) : state_(new State), next_(next) {
    // The zeroed z_stream selects zlib's default allocators. The destructor does not run when a
    // constructor throws, so the state is freed here.
    if (deflateInit(&state_->z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        delete state_;
        throw Exception("Out of memory");
    }
}

TPdfDeflateStage::~TPdfDeflateStage() {
    deflateEnd(&state_->z);
    delete state_;
}

void TPdfDeflateStage::Run(const std::uint8_t* data, std::size_t count, int flush) {
    z_stream& z = state_->z;
    std::uint8_t out[16384];
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(count);
    int rc = Z_OK;
    // A full output buffer may mean more output is waiting, so the loop runs again. With Z_FINISH
    // it goes on until zlib reports the end of the stream.
    do {
        z.next_out = out;
        z.avail_out = sizeof out;
        rc = deflate(&z, flush);
        next_.Write(out, sizeof out - z.avail_out);
    } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
}

void TPdfDeflateStage::Write(const std::uint8_t* data, std::size_t count) {
    // Pieces beyond what zlib takes at once go in turns.
    constexpr std::size_t kPiece = 1u << 30;
    while (count > kPiece) {
        Run(data, kPiece, Z_NO_FLUSH);
        data += kPiece;
        count -= kPiece;
    }
    Run(data, count, Z_NO_FLUSH);
}

void TPdfDeflateStage::Finish() {
    // The compressed tail must reach the next stage before that stage writes its own ending.
    Run(nullptr, 0, Z_FINISH);
    next_.Finish();
}

std::array<char, 5> Ascii85EncodeGroup(const std::array<std::uint8_t, 4>& group) {
    std::uint32_t n = (std::uint32_t{group[0]} << 24) | (std::uint32_t{group[1]} << 16) |
                      (std::uint32_t{group[2]} << 8) | std::uint32_t{group[3]};
    std::array<char, 5> out{};
    // Base-85 digits come out lowest first, so the array fills from the back: bytes 0, 0, 1, 0
    // give 256 = 3 * 85 + 1, hence the digits 0, 0, 0, 3, 1.
    for (int i = 4; i >= 0; --i) {
        out[i] = static_cast<char>('!' + n % 85);
        n /= 85;
    }
    return out;
}

void TPdfAscii85Stage::Write(const std::uint8_t* data, std::size_t count) {
    std::string text;
    text.reserve(count / 4 * 5 + 5);
    for (std::size_t i = 0; i < count; ++i) {
        // group_ and filled_ outlive the call, so a group can span two writes.
        group_[filled_++] = data[i];
        if (filled_ < 4) continue;
        filled_ = 0;
        if (group_ == std::array<std::uint8_t, 4>{}) {
            text += 'z';
        } else {
            const auto chars = Ascii85EncodeGroup(group_);
            text.append(chars.data(), chars.size());
        }
    }
    next_.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void TPdfAscii85Stage::Finish() {
    std::string text;
    if (filled_ > 0) {
        // Zero padding completes the group, and only filled_ + 1 characters are kept. A single
        // zero byte gives "!!", because 'z' stands for whole groups only.
        for (std::size_t i = filled_; i < 4; ++i) group_[i] = 0;
        const auto chars = Ascii85EncodeGroup(group_);
        text.append(chars.data(), filled_ + 1);
        filled_ = 0;
    }
    text += "~>";
    next_.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    next_.Finish();
}

namespace {
std::string ToText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

std::string Ascii85EncodeStream(const std::vector<std::uint8_t>& source) {
    TPdfBufferSink sink;
    TPdfAscii85Stage ascii85(sink);
    ascii85.Write(source.data(), source.size());
    ascii85.Finish();
    return ToText(sink.Bytes());
}

std::string DeflateAscii85(const std::vector<std::uint8_t>& source) {
    TPdfBufferSink sink;
    TPdfAscii85Stage ascii85(sink);
    TPdfDeflateStage deflate(ascii85);
    deflate.Write(source.data(), source.size());
    deflate.Finish();
    return ToText(sink.Bytes());
}
