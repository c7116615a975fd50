// A student's answers: pairs of vertices in the order they were written,
// "0-2 2-1", "02 21", one a line or many on one line. Blanks, commas and
// dashes between the digits mean nothing; the two digits of a pair stand on
// one line.
#pragma once

#include <GraphReader.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sarvcli {

struct AnswerPair {
    int first;
    int second;
};

// Why ReadAnswers stopped.
enum class AnswersStop {
    None,          // read to the end
    NotADigit,     // a byte that is neither a digit nor a separator
    LoneDigit,     // a digit whose line ends before its pair's second digit
    TooManyPairs,  // more pairs than the limit
    Unreadable,    // reading failed (error says why)
};

// Where and why, counted as LoadReport counts: offsets in bytes from 0,
// lines and columns from 1, a column is a byte, a line ends at LF, CR LF or
// a lone CR.
struct AnswersReport {
    AnswersStop stop = AnswersStop::None;
    std::uint64_t offset = 0;
    std::uint64_t line = 0;  // 0 when the stop has no byte to point at
    std::uint64_t column = 0;
    unsigned char bytes[4] = {};  // the input from that byte on, to show a character whole
    int byteCount = 0;
    int error = 0;  // Unreadable: the system's error number

    bool HasPosition() const { return line > 0; }
};

// Far more than any answer holds, so an endless stream stops and memory stays small.
constexpr std::size_t kMaxAnswerPairs = 1000000;

// Reads every pair to the end of the input; false with the report on the
// first fault. pairs holds those read before it.
bool ReadAnswers(CGraphReader& in, std::vector<AnswerPair>& pairs, AnswersReport& report,
                 std::size_t nMaxPairs = kMaxAnswerPairs);

}  // namespace sarvcli
