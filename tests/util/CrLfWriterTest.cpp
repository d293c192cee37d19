/*
 * Checks that CrLfWriter ends each line with CR LF and encodes to Windows-1252 unless UTF-8 is
 * asked for. It also checks that ok() reports a stream that had already failed.
 */
#include "util/CrLfWriter.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kw::util;

TEST(CrLfWriter, WritesWindows1252LinesWithCrLf) {
    std::ostringstream out;
    CrLfWriter writer(out);
    // write and writeLine return the writer, so calls chain. The CJK character has no Windows-1252
    // byte, and the test expects '?' in its place.
    writer.writeLine("Ergebnis: Jollen").write("Müller ").writeLine("€ 5,00").writeLine().writeLine("\u4E2D");
    EXPECT_TRUE(writer.ok());
    EXPECT_EQ(out.str(), "Ergebnis: Jollen\r\nM\xFCller \x80 5,00\r\n\r\n?\r\n");
}

TEST(CrLfWriter, WritesUtf8Unchanged) {
    std::ostringstream out;
    CrLfWriter writer(out, TextEncoding::Utf8);
    writer.writeLine("Müller");
    EXPECT_EQ(out.str(), "M\xC3\xBCller\r\n");
}

TEST(CrLfWriter, ReportsAStreamThatFailed) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    CrLfWriter writer(out);
    writer.writeLine("lost");
    EXPECT_FALSE(writer.ok());
}
