// sarv-cli grade FILE ANSWERS [--start V] [--json]: a student's pairs of
// vertices judged one by one against the tree the right ones before it built.
#include "answers.h"
#include "commands.h"
#include "graphfile.h"

#include <SarvVerdict.h>
#include <SarvVerdictText.h>

#include <algorithm>
#include <cstdio>

namespace sarvcli {

namespace {

const char* VerdictName(VerdictKind kind)
{
    switch (kind) {
    case VerdictKind::Right:
        return "right";
    case VerdictKind::Tie:
        return "tie";
    case VerdictKind::Heavier:
        return "heavier";
    case VerdictKind::Cycle:
        return "cycle";
    case VerdictKind::Outside:
        return "outside";
    case VerdictKind::NotAnEdge:
        return "not-an-edge";
    case VerdictKind::Done:
        break;
    }
    return "done";
}

std::string List(const std::vector<int>& values)
{
    std::string s;
    for (int v : values)
        s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
}

// The answers, read whole before any is judged: a fault anywhere in them is
// reported alone, with no verdict printed before it.
bool ReadAnswersFile(const std::string& path, std::vector<AnswerPair>& pairs)
{
    std::string reason;
    AnswersReport report;
    bool read = false;
    if (ReadInput(path, [&](CGraphReader& in) { read = ReadAnswers(in, pairs, report); }, reason) && read)
        return true;
    Diagnosis d;
    d.reason = reason;
    d.hasPosition = report.HasPosition();
    d.line = report.line;
    d.column = report.column;
    switch (report.stop) {
    case AnswersStop::NotADigit:
        d.reason = Say(Text::AnswerNotADigit, ShowBytes(report.bytes, report.byteCount).c_str());
        break;
    case AnswersStop::LoneDigit:
        d.reason = Say(Text::AnswerLoneDigit, static_cast<int>(report.bytes[0]));
        break;
    case AnswersStop::TooManyPairs:
        d.reason = Say(Text::TooManyAnswers, Grouped(kMaxAnswerPairs).c_str());
        break;
    case AnswersStop::Unreadable:
        d.reason = Say(Text::ReadError, ReadFailureText(report.error).c_str());
        break;
    case AnswersStop::None:
        break;
    }
    std::fprintf(stderr, "%s\n", FormatDiagnosis(path, d).c_str());
    return false;
}

// One pair's verdict: a line in words, or an element of "steps".
void PrintStep(std::size_t index, const Verdict& v, bool json)
{
    if (!json) {
        std::printf(Tx(Text::GradeLine), index + 1, VerdictLine(v).c_str(), RepeatedPairNote(v).c_str());
        return;
    }
    std::printf("%s{\"pair\":[%d,%d],\"verdict\":\"%s\"", index == 0 ? "" : ",", v.first, v.second,
                VerdictName(v.kind));
    if (v.joins >= 0)
        std::printf(",\"joins\":%d", v.joins);
    if (v.weight > 0)
        std::printf(",\"weight\":%d", v.weight);
    if (v.kind == VerdictKind::Heavier)
        std::printf(",\"lighter\":%d", v.lighter);
    if (v.kind == VerdictKind::Tie) {
        std::printf(",\"also\":[");
        for (std::size_t k = 0; k < v.also.size(); k++)
            std::printf("%s[%d,%d]", k == 0 ? "" : ",", v.also[k].first, v.also[k].second);
        std::printf("]");
    }
    std::printf("}");
}

// Where the tree stands after the last pair.
struct Outcome {
    int start = 0;
    TreeMembers inTree;
    std::size_t right = 0, wrong = 0;
    int weight = 0;
    bool complete = false;
};

// The summary in words: the tree, the vertices yet to join, and those the
// start never reaches.
void PrintSummary(const CSarvTree& tree, const CPairWeights& pairs, const Outcome& o)
{
    const TreeMembers reached = Reachable(pairs, o.inTree);
    std::vector<int> waiting, unreached;
    for (int v : tree.m_vVertices)
        if (!o.inTree[static_cast<std::size_t>(v)])
            (reached[static_cast<std::size_t>(v)] ? waiting : unreached).push_back(v);
    const std::string edges = CountOf(o.right, Noun::EdgesAtLeast);
    if (o.complete)
        std::printf(Tx(Text::GradeDone), edges.c_str(), o.weight, o.wrong);
    else
        std::printf(Tx(waiting.size() == 1 ? Text::GradeUnfinishedOne : Text::GradeUnfinishedMany), edges.c_str(),
                    o.weight, List(waiting).c_str(), o.wrong);
    if (!unreached.empty())
        std::printf(Tx(unreached.size() == 1 ? Text::TraceUnreachedOne : Text::TraceUnreachedMany), o.start,
                    List(unreached).c_str());
}

}  // namespace

Exit RunGrade(const std::vector<std::string>& args)
{
    bool json = false;
    int start = -1;
    std::vector<std::string> files;
    std::string error = ParseArguments(args,
                                       {Flag("--json", json), Valued("--start", [&](const std::string& value) {
                                            if (value.size() != 1 || value[0] < '0' || value[0] > '9')
                                                return Say(Text::BadStart, value.c_str());
                                            start = value[0] - '0';
                                            return std::string();
                                        })},
                                       TakeFiles(files));
    if (error.empty() && files.size() != 2)
        error = Tx(Text::GradeFiles);
    if (error.empty() && files[0] == "-" && files[1] == "-")
        error = Tx(Text::BothStandardInput);
    if (!error.empty())
        return UsageError(error);
    const std::string& graphPath = files[0];
    const std::string& answersPath = files[1];

    CSarvTree tree;
    const Diagnosis d = LoadGraph(graphPath, tree);
    if (!d.loaded) {
        std::fprintf(stderr, "%s\n", FormatDiagnosis(graphPath, d).c_str());
        return Exit::Rejected;
    }
    // Without --start the tree grows from the vertex the window starts at.
    const std::vector<int>& vertices = tree.m_vVertices;
    if (start < 0)
        start = vertices[0];
    else if (std::find(vertices.begin(), vertices.end(), start) == vertices.end())
        return UsageError(Say(Text::StartNotInGraph, start, List(vertices).c_str()));
    std::vector<AnswerPair> answers;
    if (!ReadAnswersFile(answersPath, answers))
        return Exit::BadArguments;

    const CPairWeights pairs(tree);
    Outcome o;
    o.start = start;
    o.inTree[static_cast<std::size_t>(start)] = true;
    if (json)
        std::printf("{\"start\":%d,\"steps\":[", start);
    else
        std::printf(Tx(Text::GradeStart), start);
    // Written as judged: the answers may be many.
    for (std::size_t i = 0; i < answers.size(); i++) {
        const Verdict v = JudgePick(pairs, o.inTree, answers[i].first, answers[i].second);
        // A wrong pair changes nothing.
        if (v.kind == VerdictKind::Right || v.kind == VerdictKind::Tie) {
            o.inTree[static_cast<std::size_t>(v.joins)] = true;
            o.weight += v.weight;
            o.right++;
        } else {
            o.wrong++;
        }
        PrintStep(i, v, json);
    }
    // Complete when nothing leaves the tree: every vertex the start reaches has joined.
    o.complete = !LeavesTree(pairs, o.inTree);
    if (json)
        std::printf("],\"right\":%zu,\"wrong\":%zu,\"complete\":%s,\"weight\":%d}\n", o.right, o.wrong,
                    o.complete ? "true" : "false", o.weight);
    else
        PrintSummary(tree, pairs, o);
    return o.wrong == 0 && o.complete ? Exit::Ok : Exit::NotAllRight;
}

}  // namespace sarvcli
