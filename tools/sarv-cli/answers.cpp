#include "answers.h"

#include <cstring>

namespace sarvcli {

namespace {

// The input in a buffer that can show a few bytes ahead of the one being read.
class Bytes {
public:
    explicit Bytes(CGraphReader& in) : m_in(in) {}

    // At least n bytes from the current one on, unless the input ends first;
    // returns how many there are.
    std::size_t Ahead(std::size_t n)
    {
        while (m_size - m_pos < n && !m_end) {
            std::memmove(m_buffer, m_buffer + m_pos, m_size - m_pos);
            m_base += m_pos;
            m_size -= m_pos;
            m_pos = 0;
            const std::size_t got = m_in.Read(reinterpret_cast<char*>(m_buffer) + m_size, sizeof m_buffer - m_size);
            m_end = got == 0;
            m_size += got;
        }
        return m_size - m_pos;
    }
    const unsigned char* Here() const { return m_buffer + m_pos; }
    std::uint64_t Offset() const { return m_base + m_pos; }
    void Skip(std::size_t n) { m_pos += n; }

private:
    CGraphReader& m_in;
    unsigned char m_buffer[16384];
    std::size_t m_pos = 0;
    std::size_t m_size = 0;
    std::uint64_t m_base = 0;  // the offset of m_buffer[0]
    bool m_end = false;
};

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The length of a dash in UTF-8 at b (hyphen-minus, en dash, em dash, minus
// sign: what a student or our own texts write between two vertices), 0 when
// b holds none.
std::size_t DashLength(const unsigned char* b, std::size_t available)
{
    if (b[0] == '-')
        return 1;
    if (available < 3 || b[0] != 0xE2)
        return 0;
    if ((b[1] == 0x80 && (b[2] == 0x93 || b[2] == 0x94)) || (b[1] == 0x88 && b[2] == 0x92))
        return 3;
    return 0;
}

struct Place {
    std::uint64_t offset, line, column;
};

}  // namespace

bool ReadAnswers(CGraphReader& in, std::vector<AnswerPair>& pairs, AnswersReport& report, std::size_t nMaxPairs)
{
    report = AnswersReport{};
    Bytes bytes(in);
    std::uint64_t line = 1, lineStart = 0, afterCR = ~std::uint64_t(0);
    int pending = -1;  // the first digit of a pair whose second is still to come
    Place pendingAt{};

    // Records the stop at a place, with the bytes from there on.
    auto stopAt = [&](AnswersStop stop, const Place& at, const unsigned char* from, std::size_t available) {
        report.stop = stop;
        report.offset = at.offset;
        report.line = at.line;
        report.column = at.column;
        report.byteCount = static_cast<int>(available < sizeof report.bytes ? available : sizeof report.bytes);
        std::memcpy(report.bytes, from, static_cast<std::size_t>(report.byteCount));
        return false;
    };
    auto lone = [&]() {
        const unsigned char digit = static_cast<unsigned char>('0' + pending);
        return stopAt(AnswersStop::LoneDigit, pendingAt, &digit, 1);
    };

    for (;;) {
        // Four bytes ahead: a dash is three, and a fault shows up to four.
        const std::size_t available = bytes.Ahead(4);
        if (available == 0)
            break;
        const unsigned char* b = bytes.Here();
        const std::uint64_t offset = bytes.Offset();
        const unsigned char c = b[0];
        if (c >= '0' && c <= '9') {
            const Place at{offset, line, offset - lineStart + 1};
            if (pending < 0) {
                pending = c - '0';
                pendingAt = at;
            } else {
                if (pairs.size() >= nMaxPairs) {
                    const unsigned char first = static_cast<unsigned char>('0' + pending);
                    return stopAt(AnswersStop::TooManyPairs, pendingAt, &first, 1);
                }
                pairs.push_back({pending, c - '0'});
                pending = -1;
            }
            bytes.Skip(1);
        } else if (c == '\n' || c == '\r') {
            if (pending >= 0)
                return lone();
            if (c == '\r' || offset != afterCR)
                line++;
            if (c == '\r')
                afterCR = offset + 1;
            lineStart = offset + 1;
            bytes.Skip(1);
        } else if (IsBlank(c) || c == ',') {
            bytes.Skip(1);
        } else if (const std::size_t dash = DashLength(b, available)) {
            bytes.Skip(dash);
        } else {
            return stopAt(AnswersStop::NotADigit, {offset, line, offset - lineStart + 1}, b, available);
        }
    }
    // A read error ends the input early: whatever came before, the answers are not whole.
    if (in.Failed()) {
        report.stop = AnswersStop::Unreadable;
        report.error = in.Error();
        return false;
    }
    if (pending >= 0)
        return lone();
    return true;
}

}  // namespace sarvcli
