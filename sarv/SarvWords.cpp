#include "SarvWords.h"

#include <fw/app.h>

CString LoadedFormat(UINT nID)
{
    CString format;
    format.LoadString(nID);
    return format;
}

std::string VertexList(const std::vector<int>& vertices)
{
    std::string s;
    for (int v : vertices)
        s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
}

std::string PairList(const std::vector<std::pair<int, int>>& pairs)
{
    std::string s;
    for (const auto& p : pairs)
        s += (s.empty() ? "" : ", ") + std::to_string(p.first) + "–" + std::to_string(p.second);
    return s;
}
