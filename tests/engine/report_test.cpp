// Where and why loading stops: the report's reason, place and bytes, the
// same however the input arrives in pieces.
#include "pieces_reader.h"

#include <SarvTree.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// Checks the report a load gives by turning both the actual and the expected report into one line
// of text. Each table row holds input bytes, whether a read error follows them, and the report
// expected. The bytes reach the tree through a reader that hands them out in uneven pieces, and a
// row must give the same text for every piece size tried. The text shows only what applies to the
// reason for stopping, so the remaining fields are not compared.
const char* StopName(LoadStop s)
{
    switch (s) {
    case LoadStop::None: return "None";
    case LoadStop::Unreadable: return "Unreadable";
    case LoadStop::NotADigit: return "NotADigit";
    case LoadStop::ZeroWeight: return "ZeroWeight";
    case LoadStop::SelfLoop: return "SelfLoop";
    case LoadStop::IncompleteTriple: return "IncompleteTriple";
    case LoadStop::Empty: return "Empty";
    case LoadStop::TooManyRecords: return "TooManyRecords";
    case LoadStop::NoMemory: return "NoMemory";
    }
    return "?";
}

// The whole report in one line, so that a difference shows at a glance.
std::string Describe(const LoadReport& r)
{
    std::ostringstream s;
    s << StopName(r.stop) << " records " << r.records;
    if (r.HasPosition()) {
        s << " at " << r.offset << " (" << r.line << ":" << r.column << ") field " << r.field << " bytes";
        // Printed as numbers, so that a NUL or one half of a two-byte letter can be seen in a
        // failure.
        for (int i = 0; i < r.byteCount; i++)
            s << " " << static_cast<int>(r.bytes[i]);
    }
    if (r.stop == LoadStop::IncompleteTriple)
        s << " fields " << r.fieldsInLastTriple;
    if (r.stop == LoadStop::Unreadable)
        s << " error " << r.error;
    return s.str();
}

LoadReport Report(LoadStop stop, std::size_t records, std::uint64_t offset = 0, std::uint64_t line = 0,
                  std::uint64_t column = 0, int field = 0, const std::string& bytes = {}, int fieldsInLast = 0)
{
    LoadReport r;
    r.stop = stop;
    r.records = records;
    r.offset = offset;
    r.line = line;
    r.column = column;
    r.field = field;
    r.byteCount = static_cast<int>(bytes.size());
    // Nothing here limits the length, so a row's bytes must fit r.bytes; the rows below give at
    // most four.
    std::memcpy(r.bytes, bytes.data(), bytes.size());
    r.fieldsInLastTriple = fieldsInLast;
    if (stop == LoadStop::Unreadable)
        r.error = EIO;
    return r;
}

struct ReportCase {
    const char* name;
    std::string bytes;
    bool failAtEnd;
    LoadReport expected;
};

TEST(LoadReport, ReasonPlaceAndBytesInAnyPieces)
{
    // The offending weight's two bytes straddle the first read of 16384.
    const std::string straddling = "0 1" + std::string(16380, ' ') + "\xD0\xB0 1 2";
    const ReportCase cases[] = {
        {"Loads", "0 1 5\n1 2 3\n", false, Report(LoadStop::None, 2)},
        {"Empty", "", false, Report(LoadStop::Empty, 0)},
        {"OnlyBlanks", " \n\t\r\n\v\f", false, Report(LoadStop::Empty, 0)},
        {"TwoDigitWeight", "0 1 12", false, Report(LoadStop::IncompleteTriple, 1, 5, 1, 6, 0, "2", 1)},
        {"IncompleteBeatsABadField", "x 1", false, Report(LoadStop::IncompleteTriple, 0, 0, 1, 1, 0, "x", 2)},
        {"ZeroWeight", "0 1 0\n", false, Report(LoadStop::ZeroWeight, 0, 4, 1, 5, 2, "0\n")},
        {"SelfLoopBeforeAZeroWeight", "4 4 0", false, Report(LoadStop::SelfLoop, 0, 2, 1, 3, 1, "4 0")},
        {"FirstVertexFirst", "a 0 0", false, Report(LoadStop::NotADigit, 0, 0, 1, 1, 0, "a 0 ")},
        {"AfterAGoodTriple", "0 1 5 1 1 3 2 3 4", false, Report(LoadStop::SelfLoop, 1, 8, 1, 9, 1, "1 3 ")},
        {"CrLfLines", "0 1 5\r\n1 2 3\r\n2 x 1\r\n", false, Report(LoadStop::NotADigit, 2, 16, 3, 3, 1, "x 1\r")},
        {"LoneCr", "0 1 5\r2 x 1", false, Report(LoadStop::NotADigit, 1, 8, 2, 3, 1, "x 1")},
        {"TwoCrsAreTwoLines", "0 1 5\r\r2 x 1", false, Report(LoadStop::NotADigit, 1, 9, 3, 3, 1, "x 1")},
        {"LfCrIsTwoLines", "0 1 5\n\r2 x 1", false, Report(LoadStop::NotADigit, 1, 9, 3, 3, 1, "x 1")},
        {"IncompleteOnALaterLine", "0 1 5\n\n  7", false, Report(LoadStop::IncompleteTriple, 1, 9, 3, 3, 0, "7", 1)},
        {"CyrillicWeight", "0 1 \xD0\xB0", false, Report(LoadStop::NotADigit, 0, 4, 1, 5, 2, "\xD0\xB0")},
        {"ByteOrderMark", "\xEF\xBB\xBF" "0 1 5", false, Report(LoadStop::NotADigit, 0, 0, 1, 1, 0, "\xEF\xBB\xBF" "0")},
        {"NulByte", std::string("0 \0 5", 5), false, Report(LoadStop::NotADigit, 0, 2, 1, 3, 1, std::string("\0 5", 3))},
        {"AcrossTheFirstRead", straddling, false,
         Report(LoadStop::NotADigit, 0, 16383, 1, 16384, 2, "\xD0\xB0 1")},
        // A read error counts once the fields before it are used up: the bytes
        // shown after a bad field are read ahead, the error behind them is not met.
        {"ErrorAfterALoadedFile", "0 1 5\n", true, Report(LoadStop::Unreadable, 1)},
        {"ErrorBeforeTheTripleEnds", "0 1 5 1", true, Report(LoadStop::Unreadable, 1)},
        {"ErrorRightAfterABadTriple", "0 x5", true, Report(LoadStop::Unreadable, 0)},
        {"ErrorPastTheNextField", "0 x57", true, Report(LoadStop::NotADigit, 0, 2, 1, 3, 1, "x57")},
    };
    for (const ReportCase& c : cases) {
        // Starting from 1 splits the input almost everywhere; 2 to the power 20 is more than any
        // row holds, so there the caller's buffer or the end of the input sets the read size.
        for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(1) << 20}) {
            // A reader keeps its position and cannot go back, so each load gets a new one.
            PiecesReader in(c.bytes, piece, c.failAtEnd);
            CSarvTree t;
            LoadReport r;
            EXPECT_EQ(t.LoadFrom(in, &r), c.expected.stop == LoadStop::None) << c.name << ", pieces from " << piece;
            EXPECT_EQ(Describe(r), Describe(c.expected)) << c.name << ", pieces from " << piece;
            EXPECT_EQ(t.m_vEdges.size(), c.expected.records) << c.name << ", pieces from " << piece;
        }
    }
}

}  // namespace
