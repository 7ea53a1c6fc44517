// The object writer on its own: numbering, reserved numbers, offsets, the
// free list of numbers never written, and the one-object-at-a-time rule.

#include "PdfTestSupport.h"
#include "pdf/Pdf.h"
#include "pdf/PdfOutputFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A writer on a fresh file.
class PdfObjectWriter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(file.Create(dir.File("objects.pdf")));
        writer.Attach(&file);
    }
    // Declared first and so destroyed last: the folder outlives the file in it and the writer on
    // top.
    pdftest::TempDir dir;
    TPdfOutputFile file;
    TPdfObjectWriter writer;
};

}  // namespace

TEST_F(PdfObjectWriter, NumbersOffsetsAndFreeEntries) {
    writer.WriteLine("%PDF-1.3");
    EXPECT_EQ(writer.BeginObject("["), 1);
    writer.EndObject("]");
    const std::int32_t reserved = writer.AllocObjectNumber();  // 2, written later
    EXPECT_EQ(writer.AllocObjectNumber(), 3);                  // 3, never written
    // The list starts with object 1, so entry 1 is object 2: a number merely reserved holds the
    // position at which it was taken.
    EXPECT_EQ(writer.Offsets()[1], writer.Position());
    EXPECT_EQ(writer.BeginDictionaryObject(), 4);
    writer.WriteLine("/Type/Catalog");
    writer.WriteLine("/Pages 2 0 R");
    writer.EndDictionaryObject();
    EXPECT_EQ(writer.AllocObjectNumber(), 5);  // never written either
    EXPECT_EQ(writer.BeginReservedObject(reserved), reserved);
    writer.WriteLine("/Type/Pages/Kids[]/Count 0");
    writer.EndDictionaryObject();
    // Taken before the table is written, because startxref must give the byte offset of the xref
    // keyword.
    const std::int32_t xref = writer.Position();
    writer.WriteCrossReference();
    writer.WriteLine("trailer");
    writer.WriteLine("<<");
    // Five numbers were handed out, and entry 0 counts too.
    writer.WriteLine("/Size 6");
    writer.WriteLine("/Root 4 0 R");
    writer.WriteLine(">>");
    writer.WriteLine("startxref");
    writer.WriteLine(std::to_string(xref));
    writer.WriteLine("%%EOF");
    writer.Flush();
    writer.Detach();
    ASSERT_TRUE(file.Close());
    const std::string pdf = pdftest::ReadFile(dir.File("objects.pdf"));
    EXPECT_EQ(pdftest::StructureProblems(pdf), "");
    // The free entries form a chain: 0 points to 3, 3 to 5, and 5 back to 0. Numbers 3 and 5 are
    // in it because no object was written for them; the reserved 2 was filled in and stays out.
    EXPECT_NE(pdf.find("xref\n0 6\n0000000003 65535 f\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("0000000005 00000 f\r\n0000000", xref), std::string::npos);
    EXPECT_NE(pdf.find("0000000000 00000 f\r\ntrailer\n", xref), std::string::npos);
    EXPECT_EQ(TPdfObjectWriter::ObjectRef(12), "12 0 R");
    writer.Reset();
    EXPECT_EQ(writer.ObjectCount(), 0);
}

TEST_F(PdfObjectWriter, OneObjectAtATime) {
    writer.BeginDictionaryObject();
    // The refused call must leave the first object open, or the EndDictionaryObject after it would
    // throw too.
    EXPECT_THROW(writer.BeginDictionaryObject(), std::logic_error);
    writer.EndDictionaryObject();
    EXPECT_THROW(writer.EndDictionaryObject(), std::logic_error);
    // No call has handed out number 7, so there is no reservation to fill.
    EXPECT_THROW(writer.BeginReservedObject(7), std::logic_error);
    writer.Detach();
    EXPECT_THROW(writer.WriteLine("x"), std::logic_error);
}
