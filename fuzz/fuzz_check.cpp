// The position scan of `sarv-cli check` must agree with Load: the same
// verdict, the same number of records kept, and a position that points at a
// field of the file; fed whole or byte by byte, it finds the same.
#include "fuzz_input.h"

#include <SarvTree.h>
#include <graphfile.h>
#include <scan.h>

#include <cstring>

using fuzzinput::Fail;
using sarvcli::Problem;
using sarvcli::ScanResult;

namespace {

bool SameResult(const ScanResult& a, const ScanResult& b)
{
    return a.problem == b.problem && a.records == b.records && a.fieldInTriple == b.fieldInTriple &&
           a.fieldsInLastTriple == b.fieldsInLastTriple && a.field.offset == b.field.offset &&
           a.field.line == b.field.line && a.field.column == b.field.column &&
           a.field.length == b.field.length && !std::memcmp(a.field.bytes, b.field.bytes, sizeof a.field.bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzzinput::WriteFile(data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CSarvTree t;
    t.Reset();
    const bool loaded = t.Load(CString(path));

    const ScanResult whole = sarvcli::ScanBytes(bytes);
    sarvcli::FieldScanner byByte;
    for (std::size_t i = 0; i < size && byByte.Feed(bytes.substr(i, 1)); i++) {
    }
    if (!SameResult(whole, byByte.Finish()))
        Fail("the scan depends on how the bytes are fed");

    if (loaded != (whole.problem == Problem::None))
        Fail("the scan's verdict differs from Load's");
    if (whole.records != t.m_vEdges.size())
        Fail("the scan counts other records than Load keeps");

    if (whole.problem != Problem::None && whole.problem != Problem::EmptyFile) {
        const sarvcli::Field& f = whole.field;
        if (f.offset >= size || static_cast<unsigned char>(bytes[f.offset]) != f.bytes[0] ||
            std::memchr(" \t\n\v\f\r", bytes[f.offset], 6) != nullptr || f.line < 1 || f.column < 1 ||
            f.column > f.offset + 1)
            Fail("the position does not point at a field");
    }

    // What the command prints: a position exactly when there is a field to point at.
    CSarvTree shown;
    const sarvcli::Diagnosis d = sarvcli::LoadGraph(path, shown);
    if (d.problem != whole.problem || d.reason.empty() != loaded ||
        d.hasPosition != (whole.problem != Problem::None && whole.problem != Problem::EmptyFile) ||
        (d.hasPosition && (d.line != whole.field.line || d.column != whole.field.column)))
        Fail("the command's diagnosis differs from the scan");
    if (shown.m_vEdges.size() != t.m_vEdges.size())
        Fail("the command keeps other records than Load");
    return 0;
}
