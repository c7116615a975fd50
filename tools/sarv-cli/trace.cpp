// sarv-cli trace [--json] FILE: the construction of the tree, step by step.
#include "commands.h"
#include "graphfile.h"

#include <SarvSteps.h>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace sarvcli {

namespace {

// Every StepForward that changed the tree, in order (Start left out).
std::vector<TreeStep> Steps(CSarvTree& tree)
{
    std::vector<TreeStep> states = StepToEnd(tree);
    states.erase(states.begin());
    return states;
}

int TotalWeight(const std::vector<TreeStep>& steps)
{
    return steps.empty() ? 0 : steps.back().treeWeight;
}

std::string List(const std::vector<int>& values)
{
    std::string s;
    for (int v : values)
        s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
}

// JSON written as it is produced: a file of millions of records never
// becomes a document in memory.
class JsonOut {
public:
    void Raw(const char* text) { std::fputs(text, stdout); }
    void Key(const char* key)
    {
        std::printf("%s\"%s\":", m_bFirst ? "" : ",", key);
        m_bFirst = false;
    }
    void Edge3(const Edge& e, bool first)
    {
        std::printf("%s[%d,%d,%d]", first ? "" : ",", e.nWeight, e.nFirst, e.nSecond);
    }
    void Edges(const std::vector<Edge>& edges)
    {
        Raw("[");
        for (std::size_t i = 0; i < edges.size(); i++)
            Edge3(edges[i], i == 0);
        Raw("]");
    }
    // Texts from the system or the file need not be UTF-8; never throw on them.
    void String(const std::string& text)
    {
        Raw(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    }

private:
    bool m_bFirst = true;
};

Exit TraceJson(const std::string& path)
{
    CSarvTree tree;
    Diagnosis d = LoadGraph(path, tree);
    JsonOut out;
    out.Raw("{");
    out.Key("loaded");
    if (!d.loaded) {
        out.Raw("false");
        // Nothing is sorted after a rejected load: the records stand in file order.
        out.Key("stored");
        out.Edges(tree.m_vEdges);
        out.Key("error");
        out.Raw("{\"reason\":");
        out.String(d.reason);
        if (d.hasPosition)
            std::printf(",\"line\":%llu,\"column\":%llu", static_cast<unsigned long long>(d.line),
                        static_cast<unsigned long long>(d.column));
        out.Raw("}}\n");
        return Exit::Rejected;
    }

    out.Raw("true");
    out.Key("vertices");
    out.Raw("[");
    for (std::size_t i = 0; i < tree.m_vVertices.size(); i++)
        std::printf("%s%d", i == 0 ? "" : ",", tree.m_vVertices[i]);
    out.Raw("]");
    out.Key("edges");
    out.Edges(tree.m_vEdges);
    const std::vector<TreeStep> steps = Steps(tree);
    out.Key("steps");
    out.Raw("[");
    for (std::size_t i = 0; i < steps.size(); i++) {
        std::printf("%s{\"step\":%zu,\"vertex\":%d,\"edge\":", i == 0 ? "" : ",", i + 1, steps[i].vertex);
        if (steps[i].joined)
            out.Edge3(steps[i].edge, true);
        else
            out.Raw("null");
        out.Raw("}");
    }
    out.Raw("]");
    out.Key("complete");
    out.Raw(tree.m_nStep == static_cast<int>(tree.m_vVertices.size()) ? "true" : "false");
    out.Key("total_weight");
    std::printf("%d}\n", TotalWeight(steps));
    return Exit::Ok;
}

Exit TraceText(const std::string& path)
{
    CSarvTree tree;
    Diagnosis d = LoadGraph(path, tree);
    if (!d.loaded) {
        std::fprintf(stderr, "%s\n", FormatDiagnosis(path, d).c_str());
        return Exit::Rejected;
    }

    std::printf(Tx(Text::TraceGraph), CountOf(tree.m_vVertices.size(), Noun::Vertices).c_str(),
                List(tree.m_vVertices).c_str(), CountOf(tree.m_vEdges.size(), Noun::Edges).c_str());
    // Written as it goes: a file may hold millions of records.
    std::fputs(Tx(Text::TraceEdges), stdout);
    for (std::size_t i = 0; i < tree.m_vEdges.size(); i++) {
        const Edge& e = tree.m_vEdges[i];
        std::printf("%s%d–%d (%d)", i == 0 ? "" : ", ", e.nFirst, e.nSecond, e.nWeight);
    }
    std::fputs(".\n", stdout);

    const std::vector<TreeStep> steps = Steps(tree);
    for (std::size_t i = 0; i < steps.size(); i++) {
        const TreeStep& s = steps[i];
        if (!s.joined) {
            std::printf(Tx(Text::TraceStart), i + 1, s.vertex);
            continue;
        }
        std::printf(Tx(Text::TraceJoin), i + 1, s.vertex, s.from, s.edge.nWeight);
        // The picture labels a pair given more than once with its last weight.
        const int label = tree.m_nWeight[s.edge.nFirst][s.edge.nSecond];
        if (label != s.edge.nWeight)
            std::printf(Tx(Text::TraceRepeatedPair), label);
        std::printf("\n");
    }

    const std::string summary = Say(Text::TraceSummary, CountOf(steps.size(), Noun::Vertices).c_str(),
                                    CountOf(steps.empty() ? 0 : steps.size() - 1, Noun::Edges).c_str(),
                                    TotalWeight(steps));
    std::vector<int> unreached;
    for (int v : tree.m_vVertices)
        if (tree.m_nOrder[v] == 0)
            unreached.push_back(v);
    if (unreached.empty()) {
        std::printf(Tx(Text::TraceDone), summary.c_str());
    } else {
        std::printf(Tx(unreached.size() == 1 ? Text::TraceUnreachedOne : Text::TraceUnreachedMany), tree.m_vVertices[0],
                    List(unreached).c_str());
        std::printf(Tx(Text::TracePart), summary.c_str());
    }
    return Exit::Ok;
}

}  // namespace

Exit RunTrace(const std::vector<std::string>& args)
{
    bool json = false;
    std::vector<std::string> files;
    std::string error = ParseArguments(args, {Flag("--json", json)}, TakeFiles(files));
    if (error.empty())
        error = OneFile(files);
    if (!error.empty())
        return UsageError(error);
    return json ? TraceJson(files[0]) : TraceText(files[0]);
}

}  // namespace sarvcli
