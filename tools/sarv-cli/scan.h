// Finds where a graph file goes wrong, field by field, so that a rejected
// file can be reported as FILE:LINE:COLUMN. The verdict itself always comes
// from CSarvTree::Load; this only locates the first offending field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sarvcli {

enum class Problem {
    None,
    NotADigit,         // a vertex or weight field that is not a digit
    ZeroWeight,        // a weight field of 0
    SelfLoop,          // both vertices of a triple are the same
    IncompleteTriple,  // the last triple lacks one or two fields
    EmptyFile,         // no field at all
    CannotOpen,        // the file could not be opened
    NotRegular,        // a directory, FIFO, socket or device: refused unread
    ReadError,         // reading stopped on an error of the system
    TooManyRecords,    // more records than the engine accepts
    NoMemory,          // the records did not fit in memory
};

// One non-whitespace byte of the file. Line and column are 1-based, columns
// count bytes; `bytes` holds the field's byte and the raw bytes after it, so
// that a multi-byte character can be shown whole.
struct Field {
    std::uint64_t offset = 0;
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    unsigned char bytes[4] = {};
    int length = 0;
};

struct ScanResult {
    Problem problem = Problem::None;
    Field field;               // the offending field, where there is one
    int fieldInTriple = 0;     // 0 and 1 are vertices, 2 the weight
    int fieldsInLastTriple = 0;  // for IncompleteTriple: 1 or 2
    std::uint64_t records = 0;   // valid triples ahead of the problem
};

// Reads the bytes of a file in order; stops at the first complete triple
// that breaks a rule.
class FieldScanner {
public:
    // Returns false once a problem has been found; further input is ignored.
    bool Feed(std::string_view bytes);
    // True once the problem and the bytes to show it are known.
    bool Done() const { return m_bDone; }
    // Settles what the end of the file means for the fields seen so far.
    ScanResult Finish();

private:
    void Take(unsigned char b);
    void CheckTriple();

    ScanResult m_result;
    Field m_triple[3];
    int m_nPending = 0;        // fields of the current triple seen so far
    bool m_bAnyField = false;
    bool m_bFound = false;     // a problem is known; only its bytes are still read
    bool m_bDone = false;
    bool m_bAfterCR = false;
    std::uint64_t m_nOffset = 0;
    std::uint64_t m_nLine = 1;
    std::uint64_t m_nColumn = 1;
};

ScanResult ScanBytes(std::string_view bytes);

}  // namespace sarvcli
