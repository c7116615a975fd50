// The verdict in words: each kind's format from the string table, with the
// numbers the verdict gives.
#include "SarvVerdictText.h"

#include "resource.h"

#include <fw/app.h>

namespace {

CString LoadedFormat(UINT nID)
{
    CString format;
    format.LoadString(nID);
    return format;
}

// "0–3, 1–4".
std::string PairList(const std::vector<std::pair<int, int>>& pairs)
{
    std::string s;
    for (const auto& p : pairs)
        s += (s.empty() ? "" : ", ") + std::to_string(p.first) + "–" + std::to_string(p.second);
    return s;
}

}  // namespace

std::string VerdictLine(const Verdict& v)
{
    CString line;
    switch (v.kind) {
    case VerdictKind::Right:
        line.Format(LoadedFormat(IDS_VERDICT_RIGHT), v.first, v.second, v.weight, v.joins);
        break;
    case VerdictKind::Tie:
        line.Format(LoadedFormat(v.also.size() == 1 ? IDS_VERDICT_TIE_ONE : IDS_VERDICT_TIE_MANY), v.first, v.second,
                    v.weight, PairList(v.also).c_str(), v.weight);
        break;
    case VerdictKind::Heavier:
        line.Format(LoadedFormat(IDS_VERDICT_HEAVIER), v.first, v.second, v.lighter);
        break;
    case VerdictKind::Cycle:
        line.Format(LoadedFormat(IDS_VERDICT_CYCLE), v.first, v.second);
        break;
    case VerdictKind::Outside:
        line.Format(LoadedFormat(IDS_VERDICT_OUTSIDE), v.first, v.second);
        break;
    case VerdictKind::NotAnEdge:
        line.Format(LoadedFormat(IDS_VERDICT_NOT_AN_EDGE), v.first, v.second);
        break;
    case VerdictKind::Done:
        line.Format(LoadedFormat(IDS_VERDICT_DONE), v.first, v.second);
        break;
    }
    return line.str();
}

std::string RepeatedPairNote(const Verdict& v)
{
    const bool weighed = v.kind == VerdictKind::Right || v.kind == VerdictKind::Tie || v.kind == VerdictKind::Heavier;
    if (!v.repeated || !weighed)
        return "";
    CString note;
    note.Format(LoadedFormat(IDS_VERDICT_REPEATED), v.weight);
    return note.str();
}
