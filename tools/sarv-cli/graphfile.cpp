#include "graphfile.h"
#include "texts.h"

#include <GraphFile.h>
#include <fw/sys.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sarvcli {

namespace {

// Length of the UTF-8 character at the start of bytes, 0 when it is not one.
int Utf8Length(const unsigned char* b, int available)
{
    int n = 0;
    if (b[0] >= 0xC2 && b[0] <= 0xDF)
        n = 2;
    else if (b[0] >= 0xE0 && b[0] <= 0xEF)
        n = 3;
    else if (b[0] >= 0xF0 && b[0] <= 0xF4)
        n = 4;
    if (n == 0 || n > available)
        return 0;
    for (int i = 1; i < n; i++)
        if ((b[i] & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points above U+10FFFF.
    if ((b[0] == 0xE0 && b[1] < 0xA0) || (b[0] == 0xED && b[1] > 0x9F) ||
        (b[0] == 0xF0 && b[1] < 0x90) || (b[0] == 0xF4 && b[1] > 0x8F))
        return 0;
    return n;
}

// Characters that look like nothing or like a blank: shown by their code.
bool Invisible(unsigned cp)
{
    return cp <= 0xA0 || cp == 0xAD || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202F) || (cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 ||
           (cp >= 0xFFF9 && cp <= 0xFFFB);
}

}  // namespace

std::string ShowBytes(const unsigned char* bytes, int count)
{
    const unsigned char c = bytes[0];
    if (c > 0x20 && c < 0x7F)
        return Say(Text::Quoted, std::string(1, static_cast<char>(c)).c_str());
    const int n = Utf8Length(bytes, count);
    if (n == 0) {
        return Say(Text::Byte, static_cast<unsigned>(c));
    }
    unsigned cp = bytes[0] & (0x7F >> n);
    for (int i = 1; i < n; i++)
        cp = (cp << 6) | (bytes[i] & 0x3F);
    // Some editors put a byte order mark first in the file.
    if (cp == 0xFEFF)
        return Tx(Text::ByteOrderMark);
    if (Invisible(cp)) {
        return Say(Text::Invisible, cp);
    }
    return Say(Text::Quoted, std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n)).c_str());
}

std::string ReadFailureText(int code)
{
    switch (fw::sys::ReadCauseOf(code)) {
    case fw::sys::ReadCause::Missing:
        return Tx(Text::NoSuchFile);
    case fw::sys::ReadCause::NoPermission:
        return Tx(Text::NoReadPermission);
    case fw::sys::ReadCause::InUse:
        return Tx(Text::InUse);
    case fw::sys::ReadCause::None:
    case fw::sys::ReadCause::Other:
        break;
    }
    return std::strerror(code);
}

namespace {

std::string Reason(const LoadReport& r)
{
    switch (r.stop) {
    case LoadStop::NotADigit:
        if (r.field == 2)
            return Say(Text::NotDigitWeight, ShowBytes(r.bytes, r.byteCount).c_str());
        return Say(Text::NotDigitVertex, ShowBytes(r.bytes, r.byteCount).c_str());
    case LoadStop::ZeroWeight:
        return Tx(Text::ZeroWeight);
    case LoadStop::SelfLoop:
        return Say(Text::SelfLoop, static_cast<int>(r.bytes[0]));
    case LoadStop::IncompleteTriple:
        return Say(Text::IncompleteTriple,
                   CountOf(static_cast<std::uint64_t>(r.fieldsInLastTriple), Noun::Fields).c_str());
    case LoadStop::Empty:
        return Tx(Text::EmptyFile);
    case LoadStop::Unreadable:
        return Say(Text::ReadError, ReadFailureText(r.error).c_str());
    case LoadStop::TooManyRecords:
        return Say(Text::TooManyRecords, Grouped(CSarvTree::kMaxRecords).c_str());
    case LoadStop::NoMemory:
        return Say(Text::NoMemoryFor, CountOf(r.records + 1, Noun::TriplesOf).c_str());
    case LoadStop::None:
        break;
    }
    return {};
}

// Standard input, read as it comes, every byte as it is.
class StdinReader : public CGraphReader {
public:
    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (!m_opened) {
            m_in.OpenStandardInput();
            m_opened = true;
        }
        const std::size_t n = m_in.Read(buffer, size);
        m_nError = m_in.Error();
        return n;
    }

private:
    fw::sys::InputFile m_in;
    bool m_opened = false;
};

std::string NotRegularReason(CGraphFile::Kind kind)
{
    switch (kind) {
    case CGraphFile::Kind::Directory:
        return Tx(Text::Directory);
    case CGraphFile::Kind::Fifo:
        return Tx(Text::Fifo);
    case CGraphFile::Kind::Socket:
        return Tx(Text::Socket);
    case CGraphFile::Kind::Device:
        return Tx(Text::Device);
    default:
        return Tx(Text::NotRegular);
    }
}

}  // namespace

bool ReadInput(const std::string& path, const std::function<void(CGraphReader&)>& read, std::string& reason)
{
    if (path == "-") {
        StdinReader in;
        read(in);
        return true;
    }
    CGraphFile file;
    if (!file.Open(path.c_str())) {
        reason = file.GetKind() == CGraphFile::Kind::Missing ? Say(Text::CannotOpen, ReadFailureText(file.Error()).c_str())
                                                             : NotRegularReason(file.GetKind());
        return false;
    }
    read(file);
    return true;
}

Diagnosis LoadGraph(const std::string& path, CSarvTree& tree)
{
    Diagnosis d;
    tree.Reset();

    LoadReport report;
    if (!ReadInput(path, [&](CGraphReader& in) { d.loaded = tree.LoadFrom(in, &report); }, d.reason))
        return d;
    if (d.loaded) {
        tree.BuildVertexList();
        tree.SortEdges();
        return d;
    }
    d.hasPosition = report.HasPosition();
    d.line = report.line;
    d.column = report.column;
    d.reason = Reason(report);
    return d;
}

std::string Grouped(std::uint64_t n)
{
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); i++) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += Tx(Text::ThousandsSeparator);
        out += digits[i];
    }
    return out;
}

std::string FormatDiagnosis(const std::string& path, const Diagnosis& d)
{
    if (!d.hasPosition)
        return path + ": " + d.reason;
    return path + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " + d.reason;
}

}  // namespace sarvcli
