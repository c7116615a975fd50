// sarv-cli check FILE: the verdict of loading, and where a rejected file goes wrong.
#include "commands.h"
#include "graphfile.h"

#include <cstdio>
#include <algorithm>
#include <map>
#include <utility>

namespace sarvcli {

Exit RunCheck(const std::vector<std::string>& args)
{
    std::vector<std::string> files;
    std::string error = ParseArguments(args, {}, TakeFiles(files));
    if (error.empty())
        error = OneFile(files);
    if (!error.empty())
        return UsageError(error);
    const std::string& path = files[0];

    CSarvTree tree;
    Diagnosis d = LoadGraph(path, tree);
    if (!d.loaded) {
        std::printf("%s\n", FormatDiagnosis(path, d).c_str());
        return Exit::Rejected;
    }

    // A pair given more than once draws with its last weight; worth a word.
    std::map<std::pair<int, int>, int> pairs;
    for (const Edge& e : tree.m_vEdges)
        pairs[std::minmax(e.nFirst, e.nSecond)]++;
    std::string line = Say(Text::FileSound, path.c_str(), CountOf(tree.m_vVertices.size(), Noun::Vertices).c_str(),
                           CountOf(tree.m_vEdges.size(), Noun::Edges).c_str());
    if (pairs.size() != tree.m_vEdges.size())
        line += Say(Text::DistinctPairs, pairs.size());
    std::printf("%s\n", line.c_str());
    return Exit::Ok;
}

}  // namespace sarvcli
