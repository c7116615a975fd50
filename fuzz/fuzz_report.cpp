// Where and why Load stops: the report is the same however the bytes arrive,
// points at a field of the input that breaks the rule it names, accounts
// for every field before it, and is what `sarv-cli check` words.
#include "fuzz_input.h"

#include <GraphFile.h>
#include <SarvTree.h>
#include <graphfile.h>
#include <pieces_reader.h>

#include <algorithm>
#include <cstring>
#include <string_view>

using fuzzinput::Fail;

namespace {

// The length 6 leaves out the literal's own terminating NUL, so a zero byte in the input counts as
// a field, not as a blank.
bool IsBlank(char c)
{
    return std::memchr(" \t\n\v\f\r", c, 6) != nullptr;
}

// Compares the whole `bytes` array, not just its first `byteCount` entries, so the unused tail
// must come out the same in both reports too.
bool SameReport(const LoadReport& a, const LoadReport& b)
{
    return a.stop == b.stop && a.offset == b.offset && a.line == b.line && a.column == b.column &&
           a.field == b.field && a.byteCount == b.byteCount && !std::memcmp(a.bytes, b.bytes, sizeof a.bytes) &&
           a.fieldsInLastTriple == b.fieldsInLastTriple && a.records == b.records && a.error == b.error;
}

}  // namespace

// The load from the opened file gives the reference, `t` and `r`; the loads in pieces, by path and
// through the command are compared with it, and the report is also checked against the raw bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzzinput::WriteFile(data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CSarvTree t;
    t.Reset();
    CGraphFile file;
    if (!file.Open(path.c_str()))
        Fail("the input file did not open");
    LoadReport r;
    const bool loaded = t.LoadFrom(file, &r);

    // One byte at a time puts a boundary between any two bytes, also inside a "\r\n"; the other
    // piece size lies between 5 and 15, for example 5 + 20 % 11 = 14 for 20 bytes.
    for (std::size_t piece : {std::size_t(1), std::size_t(5) + size % 11}) {
        PiecesReader in(std::string(bytes), piece);
        CSarvTree u;
        LoadReport q;
        u.LoadFrom(in, &q);
        if (!SameReport(q, r))
            Fail("the report depends on how the bytes arrive");
    }

    CSarvTree plain;
    if (plain.Load(CString(path)) != loaded || loaded != (r.stop == LoadStop::None))
        Fail("the verdict differs from the report");
    // Holds for a failed load as well: the records stored before the stop must match the count.
    if (r.records != t.m_vEdges.size())
        Fail("the report counts other records than are stored");

    std::size_t fields = 0;
    // A field is a single non-blank byte, so "120" counts as three fields.
    for (char c : bytes)
        fields += !IsBlank(c);
    const bool formatStop = r.stop == LoadStop::NotADigit || r.stop == LoadStop::ZeroWeight ||
                            r.stop == LoadStop::SelfLoop || r.stop == LoadStop::IncompleteTriple;
    if (r.HasPosition() != formatStop)
        Fail("a position without a field to point at, or none where there is one");
    // Input made only of blanks has no fields either and must be reported as empty.
    if ((r.stop == LoadStop::Empty) != (fields == 0))
        Fail("an empty input is not reported as empty, or the other way round");
    if (r.stop == LoadStop::None && fields != 3 * r.records)
        Fail("a loaded input has fields besides its records");
    // With 7 fields, for example, 2 records use up 6 and `fieldsInLastTriple` must be 1.
    if (r.stop == LoadStop::IncompleteTriple && fields != 3 * r.records + static_cast<std::size_t>(r.fieldsInLastTriple))
        Fail("the incomplete triple is not what is left after the records");

    if (r.HasPosition()) {
        // The place: a field, with every field before it in a record or
        // earlier in its own triple.
        if (r.offset >= size || IsBlank(bytes[r.offset]))
            Fail("the position does not point at a field");
        std::size_t before = 0;
        std::uint64_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < r.offset; i++) {
            before += !IsBlank(bytes[i]);
            if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')))
                line++;
            if (bytes[i] == '\r' || bytes[i] == '\n')
                lineStart = i + 1;
        }
        if (r.line != line || r.column != r.offset - lineStart + 1)
            Fail("line and column do not match the offset");
        // `field` counts from 0 within the triple: after 2 records, a stop at field 1 has 7 fields
        // before it.
        if (before != 3 * r.records + static_cast<std::size_t>(r.field))
            Fail("the field is not where the records leave off");

        // Its bytes: the input from it on, as far as four.
        const std::size_t shown = r.stop == LoadStop::IncompleteTriple ? 1 : std::min<std::size_t>(4, size - r.offset);
        // The earlier check that `offset` is below `size` keeps the subtraction from wrapping and
        // the comparison inside the input.
        if (static_cast<std::size_t>(r.byteCount) != shown || std::memcmp(r.bytes, data + r.offset, shown) != 0)
            Fail("the bytes shown are not the input's");

        // The rule it breaks.
        const char c = bytes[r.offset];
        const bool digit = c >= '0' && c <= '9';
        // The weight is field 2 of a triple, and a self-loop shows at field 1, the second vertex.
        // An incomplete triple is reported at its first field, with one or two fields present.
        if ((r.stop == LoadStop::NotADigit && digit) || (r.stop == LoadStop::ZeroWeight && (c != '0' || r.field != 2)) ||
            (r.stop == LoadStop::SelfLoop && (!digit || r.field != 1)) ||
            (r.stop == LoadStop::IncompleteTriple && (r.field != 0 || r.fieldsInLastTriple < 1 || r.fieldsInLastTriple > 2)))
            Fail("the field does not break the rule the report names");
    }

    // What the command prints: a position exactly when the report has one.
    CSarvTree shown;
    const sarvcli::Diagnosis d = sarvcli::LoadGraph(path, shown);
    if (d.loaded != loaded || d.reason.empty() != loaded || d.hasPosition != r.HasPosition() ||
        (d.hasPosition && (d.line != r.line || d.column != r.column)))
        Fail("the command's diagnosis differs from the report");
    if (shown.m_vEdges.size() != t.m_vEdges.size())
        Fail("the command keeps other records than Load");
    return 0;
}
