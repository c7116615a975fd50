#include "scan.h"


namespace sarvcli {

namespace {

// The characters the stream skips before a field: isspace of the "C" locale.
bool IsBlank(unsigned char b)
{
    return b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r';
}

bool IsDigit(unsigned char b)
{
    return b >= '0' && b <= '9';
}

}  // namespace

bool FieldScanner::Feed(std::string_view bytes)
{
    for (char c : bytes) {
        if (m_bDone)
            return false;
        Take(static_cast<unsigned char>(c));
    }
    return !m_bDone;
}

void FieldScanner::Take(unsigned char b)
{
    if (m_bFound) {
        Field& f = m_result.field;
        f.bytes[f.length++] = b;
        m_bDone = f.length == 4;
        return;
    }

    // Keep a few raw bytes after each field of the current triple.
    for (int i = 0; i < m_nPending; i++) {
        Field& f = m_triple[i];
        if (f.length < 4)
            f.bytes[f.length++] = b;
    }

    // A line ends at LF, CR LF or a lone CR.
    if (m_bAfterCR && b != '\n') {
        m_nLine++;
        m_nColumn = 1;
    }
    m_bAfterCR = false;

    if (!IsBlank(b)) {
        Field& f = m_triple[m_nPending];
        f = Field{};
        f.offset = m_nOffset;
        f.line = m_nLine;
        f.column = m_nColumn;
        f.bytes[0] = b;
        f.length = 1;
        m_bAnyField = true;
        if (++m_nPending == 3)
            CheckTriple();
    }

    m_nOffset++;
    if (b == '\n') {
        m_nLine++;
        m_nColumn = 1;
    } else if (b == '\r') {
        m_bAfterCR = true;
        m_nColumn++;
    } else {
        m_nColumn++;
    }
}

void FieldScanner::CheckTriple()
{
    const unsigned char a = m_triple[0].bytes[0];
    const unsigned char b = m_triple[1].bytes[0];
    const unsigned char w = m_triple[2].bytes[0];
    Problem p = Problem::None;
    int at = 0;
    if (!IsDigit(a)) {
        p = Problem::NotADigit;
        at = 0;
    } else if (!IsDigit(b)) {
        p = Problem::NotADigit;
        at = 1;
    } else if (a == b) {
        p = Problem::SelfLoop;
        at = 1;
    } else if (!IsDigit(w)) {
        p = Problem::NotADigit;
        at = 2;
    } else if (w == '0') {
        p = Problem::ZeroWeight;
        at = 2;
    }
    if (p == Problem::None) {
        m_result.records++;
        m_nPending = 0;
        return;
    }
    m_result.problem = p;
    m_result.fieldInTriple = at;
    m_result.field = m_triple[at];
    // The bytes after the offending field may still be needed to show it.
    m_bFound = true;
    m_bDone = m_result.field.length == 4;
}

ScanResult FieldScanner::Finish()
{
    if (m_bFound || m_bDone)
        return m_result;
    m_bDone = true;
    if (!m_bAnyField) {
        m_result.problem = Problem::EmptyFile;
    } else if (m_nPending > 0) {
        m_result.problem = Problem::IncompleteTriple;
        m_result.field = m_triple[0];
        m_result.fieldsInLastTriple = m_nPending;
    }
    return m_result;
}

ScanResult ScanBytes(std::string_view bytes)
{
    FieldScanner scanner;
    scanner.Feed(bytes);
    return scanner.Finish();
}

}  // namespace sarvcli
