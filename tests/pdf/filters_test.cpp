/*
 * Checks the stream encoders against fixed texts, length arithmetic and independent decoders.
 * Ascii85EncodeStream is tested alone first, by known results and by letting qpdf decode it; the
 * last test then puts deflate in front of it and undoes the steps with zlib and with qpdf. The PDF
 * files for qpdf go into a temporary folder, and the program has to be installed for those tests
 * to pass.
 */
#include "pdf/PdfFilters.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include "PdfTestSupport.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Since 37 is odd, the bytes run through all 256 values before they repeat, so the longer inputs
// hold every byte value and still compress well.
std::vector<std::uint8_t> Pattern(size_t n) {
    std::vector<std::uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return v;
}

}  // namespace

TEST(Ascii85, KnownTexts) {
    struct Case { std::string in; std::string out; };
    const Case cases[] = {
        {"", "~>"},
        {"Man ", "9jqo^~>"},
        {std::string("\0\0\0\0", 4), "z~>"},
        {std::string("\0\0\0\0abc", 7), "z@:E^~>"},
        {"\xFF\xFF\xFF\xFF", "s8W-!~>"},
        {std::string("\0", 1), "!!~>"},                 // a last short group is never "z"
        {std::string("\0\0\0", 3), "!!!!~>"},
        {std::string("ab\0\0\0\0\0\0\0\0cd", 12), "@:B3:z!!$M>~>"},  // zeros across groups
    };
    for (const auto& c : cases) EXPECT_EQ(Ascii85EncodeStream(Bytes(c.in)), c.out) << c.out;
    // The group encoder writes five characters even for zeros; the short form z comes from the
    // stream encoder.
    EXPECT_EQ(std::string(Ascii85EncodeGroup({0, 0, 0, 0}).data(), 5), "!!!!!");
}

TEST(Ascii85, LengthFollowsTheLastGroup) {
    // 4k bytes: whole groups only; 4k + n bytes: n + 1 more characters.
    for (size_t tail = 0; tail < 4; ++tail) {
        const auto data = Pattern(400 + tail);
        const std::string text = Ascii85EncodeStream(data);
        // For 402 bytes, 100 groups give 500 characters, the two bytes left over give 3 and the
        // end mark 2, which is 505 in all.
        EXPECT_EQ(text.size(), 100 * 5 + (tail ? tail + 1 : 0) + 2) << tail;
        EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 2), "~>");
    }
}

TEST(Ascii85, AReferenceDecoderGetsTheBytesBack) {
    const pdftest::TempDir folder;
    std::vector<std::vector<std::uint8_t>> inputs = {Pattern(4000), Pattern(4001), Pattern(4003)};
    std::vector<std::uint8_t> zeros = Pattern(64);
    std::fill(zeros.begin() + 8, zeros.begin() + 24, 0);   // zero groups in the middle
    zeros.insert(zeros.end(), {0, 0});                     // and a short zero group at the end
    inputs.push_back(zeros);
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string file = folder.File("a85-" + std::to_string(i) + ".pdf");
        pdftest::WriteStreamPdf(file, "/Filter/ASCII85Decode", Ascii85EncodeStream(inputs[i]));
        const auto check = pdftest::Run({"qpdf", "--check", file});
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const std::string decoded = pdftest::DecodedStream(file, 3);
        EXPECT_EQ(decoded, std::string(inputs[i].begin(), inputs[i].end())) << i;
    }
}

TEST(FilterChain, DeflateThenAscii85DecodesToTheSource) {
    const auto source = Pattern(100000);
    const std::string text = DeflateAscii85(source);
    // Base 85 turns 4 bytes into 5 characters, so the text is shorter than the source only if
    // deflate has worked.
    EXPECT_LT(text.size(), source.size());
    // zlib format at the default level: header 78 9C.
    TPdfBufferSink sink;
    TPdfDeflateStage deflate(sink);
    deflate.Write(source.data(), source.size());
    deflate.Finish();
    const auto& z = sink.Bytes();
    ASSERT_GE(z.size(), 2u);
    EXPECT_EQ(z[0], 0x78);
    EXPECT_EQ(z[1], 0x9C);
    std::vector<std::uint8_t> back(source.size());
    uLongf backSize = back.size();
    ASSERT_EQ(uncompress(back.data(), &backSize, z.data(), z.size()), Z_OK);
    EXPECT_EQ(back, source);
    EXPECT_EQ(text, Ascii85EncodeStream(z));

    const pdftest::TempDir folder;
    const std::string file = folder.File("chain.pdf");
    // A reader applies the filters from left to right, so the one applied last in writing stands
    // first.
    pdftest::WriteStreamPdf(file, "/Filter[/ASCII85Decode/FlateDecode]", text);
    EXPECT_EQ(pdftest::DecodedStream(file, 3), std::string(source.begin(), source.end()));
}
