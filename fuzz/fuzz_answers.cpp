// A student's answers: what the reader takes or refuses is the same however
// the bytes arrive, a refusal points at the byte that breaks the rule it
// names, and grading the pairs it gives keeps the tree a tree.
#include "fuzz_input.h"

#include <GraphFile.h>
#include <SarvVerdict.h>
#include <answers.h>
#include <pieces_reader.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using fuzzinput::Fail;
using sarvcli::AnswerPair;
using sarvcli::AnswersReport;
using sarvcli::AnswersStop;

namespace {

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The length of a separator at b: blanks, commas, line ends and dashes.
std::size_t SeparatorLength(std::string_view b)
{
    if (b[0] != '\0' && std::strchr(" \t\v\f\r\n,-", b[0]))
        return 1;
    for (std::string_view dash : {"\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x88\x92"})
        if (b.substr(0, 3) == dash)
            return 3;
    return 0;
}

bool SameReport(const AnswersReport& a, const AnswersReport& b)
{
    return a.stop == b.stop && a.offset == b.offset && a.line == b.line && a.column == b.column &&
           a.byteCount == b.byteCount && !std::memcmp(a.bytes, b.bytes, sizeof a.bytes) && a.error == b.error;
}

// Every pair of 0..9 with a weight, and one pair given twice.
const CSarvTree& Graph()
{
    static CSarvTree tree;
    static bool loaded = false;
    if (!loaded) {
        std::string fields;
        for (int a = 0; a < 10; a++)
            for (int b = a + 1; b < 10; b++)
                if ((a + b) % 4 != 0)
                    fields += std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(1 + (a * 3 + b * 7) % 4) + "\n";
        fields += "0 1 1\n";
        PiecesReader in(fields, 4096);
        if (!tree.LoadFrom(in))
            Fail("the graph did not load");
        tree.BuildVertexList();
        tree.SortEdges();
        loaded = true;
    }
    return tree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = fuzzinput::WriteFile(data, size);

    CGraphFile file;
    if (!file.Open(path.c_str()))
        Fail("the input file did not open");
    std::vector<AnswerPair> pairs;
    AnswersReport r;
    const bool read = sarvcli::ReadAnswers(file, pairs, r);
    if (read != (r.stop == AnswersStop::None))
        Fail("the verdict differs from the report");
    for (std::size_t piece : {std::size_t(1), std::size_t(2) + size % 7}) {
        PiecesReader in{std::string(bytes), piece};
        std::vector<AnswerPair> again;
        AnswersReport q;
        sarvcli::ReadAnswers(in, again, q);
        if (!SameReport(q, r) || again.size() != pairs.size())
            Fail("the report depends on how the bytes arrive");
    }
    // A limit of one pair stops at the second, wherever it stands.
    {
        PiecesReader in{std::string(bytes), 64};
        std::vector<AnswerPair> one;
        AnswersReport q;
        const bool fits = sarvcli::ReadAnswers(in, one, q, 1);
        if (one.size() > 1 || (fits && pairs.size() > 1) || (q.stop == AnswersStop::TooManyPairs) != (pairs.size() > 1))
            Fail("the limit on pairs does not hold");
    }

    // The pairs are the input's digits, two by two.
    std::string digits;
    std::size_t i = 0;
    const std::size_t end = r.HasPosition() ? r.offset : size;
    while (i < end) {
        if (IsDigit(data[i])) {
            digits += bytes[i++];
        } else if (const std::size_t n = SeparatorLength(bytes.substr(i))) {
            i += n;
        } else {
            Fail("a byte that is no digit or separator was taken");
        }
    }
    for (std::size_t k = 0; k < pairs.size(); k++)
        if (pairs[k].first != digits[2 * k] - '0' || pairs[k].second != digits[2 * k + 1] - '0')
            Fail("a pair is not the input's digits");
    if (read && digits.size() != 2 * pairs.size())
        Fail("digits were left out of the pairs");

    if (r.HasPosition()) {
        if (r.offset >= size)
            Fail("the position is past the input");
        std::uint64_t line = 1, lineStart = 0;
        for (std::size_t k = 0; k < r.offset; k++) {
            if (bytes[k] == '\r' || (bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r')))
                line++;
            if (bytes[k] == '\r' || bytes[k] == '\n')
                lineStart = k + 1;
        }
        if (r.line != line || r.column != r.offset - lineStart + 1)
            Fail("line and column do not match the offset");
        const unsigned char c = data[r.offset];
        if ((r.stop == AnswersStop::NotADigit && (IsDigit(c) || SeparatorLength(bytes.substr(r.offset)))) ||
            (r.stop == AnswersStop::LoneDigit && (!IsDigit(c) || digits.size() % 2 != 0)) ||
            (r.stop == AnswersStop::TooManyPairs))
            Fail("the byte does not break the rule the report names");
    } else if (!read) {
        Fail("a refusal without a place");
    }

    // Grading: each right pair joins one vertex from outside; nothing else changes the tree.
    const CSarvTree& graph = Graph();
    const CPairWeights weights(graph);
    TreeMembers inTree;
    inTree[static_cast<std::size_t>(pairs.empty() ? 0 : pairs[0].first)] = true;
    for (const AnswerPair& p : pairs) {
        const TreeMembers before = inTree;
        const Verdict v = JudgePick(weights, inTree, p.first, p.second);
        if ((v.kind == VerdictKind::Done) == LeavesTree(weights, inTree))
            Fail("done, yet an edge leaves the tree, or the other way round");
        if (v.kind == VerdictKind::Right || v.kind == VerdictKind::Tie) {
            if (v.joins < 0 || inTree[static_cast<std::size_t>(v.joins)] ||
                (v.joins != p.first && v.joins != p.second) || v.weight != weights.Weight(p.first, p.second))
                Fail("a right pair joins no vertex from outside");
            if ((v.kind == VerdictKind::Tie) == v.also.empty())
                Fail("a tie without others, or others without a tie");
            inTree[static_cast<std::size_t>(v.joins)] = true;
        } else if (v.joins >= 0 || !v.also.empty()) {
            Fail("a wrong pair names a vertex to join");
        }
        if (v.kind == VerdictKind::Heavier && (v.lighter <= 0 || v.lighter >= v.weight))
            Fail("heavier without a lighter weight");
        if (inTree.count() < before.count() || (inTree & before) != before)
            Fail("the tree lost a vertex");
    }
    return 0;
}
