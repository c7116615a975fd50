// sarv-cli check FILE: the verdict of loading, and where a rejected file goes wrong.
#include "commands.h"
#include "graphfile.h"

#include <cstdio>
#include <algorithm>
#include <map>
#include <utility>

namespace sarvcli {

int RunCheck(const std::vector<std::string>& args)
{
    Arguments a;
    std::string error = ParseArguments(args, {}, a);
    if (error.empty() && a.files.size() != 1)
        error = a.files.empty() ? "не указан файл" : "указано больше одного файла";
    if (!error.empty())
        return UsageError(error);
    const std::string& path = a.files[0];

    CSarvTree tree;
    Diagnosis d = LoadGraph(path, tree);
    if (d.problem != Problem::None) {
        std::printf("%s\n", FormatDiagnosis(path, d).c_str());
        return 1;
    }

    // A pair given more than once draws with its last weight; worth a word.
    std::map<std::pair<int, int>, int> pairs;
    for (const Edge& e : tree.m_vEdges)
        pairs[std::minmax(e.nFirst, e.nSecond)]++;
    std::string line = path + ": файл верный: " +
                       CountOf(tree.m_vVertices.size(), "вершина", "вершины", "вершин") + ", " +
                       CountOf(tree.m_vEdges.size(), "ребро", "ребра", "рёбер");
    if (pairs.size() != tree.m_vEdges.size())
        line += " (различных пар вершин: " + std::to_string(pairs.size()) + ")";
    std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace sarvcli
