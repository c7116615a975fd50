// The verdict in words: each kind's format from the string table, with the
// numbers the verdict gives.
#include "SarvVerdictText.h"

#include "SarvWords.h"
#include "resource.h"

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
    if (!v.repeated || !WeighsPair(v))
        return "";
    CString note;
    note.Format(LoadedFormat(IDS_VERDICT_REPEATED), v.weight);
    return note.str();
}
