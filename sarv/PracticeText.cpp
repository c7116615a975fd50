// The practice run in words: each sentence's format from the string table,
// with the numbers the run gives.
#include "PracticeText.h"

#include "SarvVerdictText.h"
#include "SarvWords.h"
#include "resource.h"

namespace {

// A string of the table, whole.
std::string Say(UINT nID)
{
    // Returned without passing through Format, so a text used this way takes no numbers.
    return LoadedFormat(nID).str();
}

// One format with its numbers.
template <class... Args>
std::string Say(UINT nID, Args... args)
{
    // The arguments must match the conversions of the table's text in number, order and type.
    // Strings therefore come in as c_str(), not as std::string.
    CString line;
    line.Format(LoadedFormat(nID), args...);
    return line.str();
}

// The verdict's sentence, with the note on its pair when it is the first time.
std::string VerdictWithNote(const PracticeEvent& event)
{
    // The note is appended with nothing between, so any separator has to come with the note
    // itself.
    return VerdictLine(event.verdict) + (event.noteRepeated ? RepeatedPairNote(event.verdict) : "");
}

// A move shown from a tree already started.
std::string ShownLine(const PracticeEvent& event)
{
    const Verdict& v = event.verdict;
    // The tree end is whichever end did not join: for the pair 3, 7 with 7 joining it is 3, and
    // with 3 joining it is 7.
    const int from = v.joins == v.second ? v.first : v.second;
    const UINT format = v.kind == VerdictKind::Tie ? IDS_PRACTICE_SHOWN_TIE : IDS_PRACTICE_SHOWN;
    return Say(format, from, v.joins, v.weight, v.joins) + (event.noteRepeated ? RepeatedPairNote(v) : "");
}

// Whether the event changed the tree, so that it may have finished it.
bool Grew(const PracticeEvent& event)
{
    if (event.kind == PracticeEvent::Kind::Shown)
        return true;
    // Any other verdict joined nothing, so a wrong pick on a finished tree does not bring the
    // ending again.
    return event.kind == PracticeEvent::Kind::Judged &&
           (event.verdict.kind == VerdictKind::Right || event.verdict.kind == VerdictKind::Tie);
}

}  // namespace

// Relies on the run's state after the action, so the event must be worded before the next action
// changes it. Cases that return skip the check for the ending; those that break go through it.
std::string FeedbackLine(const CPractice& practice, const PracticeEvent& event)
{
    using Kind = PracticeEvent::Kind;
    std::string line;
    switch (event.kind) {
    case Kind::None:
        return "";
    case Kind::NoGraph:
        return Say(IDS_PRACTICE_NO_GRAPH);
    case Kind::AskStart:
        line = Say(IDS_PRACTICE_ASK_START);
        break;
    case Kind::NoVertex:
        line = Say(IDS_PRACTICE_NO_VERTEX, event.vertex);
        break;
    case Kind::Started:
        line = Say(IDS_PRACTICE_STARTED, event.vertex);
        break;
    case Kind::Chosen:
        line = Say(IDS_PRACTICE_CHOSEN, event.vertex);
        break;
    case Kind::Forgotten:
        line = Say(IDS_PRACTICE_FORGOTTEN, event.vertex);
        break;
    case Kind::Judged:
        line = VerdictWithNote(event);
        // The pair was typed before any start, so the verdict's sentence is wrapped in one that
        // also names the start. The new text is complete before it replaces the one c_str() points
        // into.
        if (event.vertex >= 0)
            line = Say(IDS_PRACTICE_STARTED_FIRST, event.vertex, line.c_str());
        break;
    case Kind::Hint:
        line = Say(IDS_PRACTICE_HINT, event.cutSize);
        break;
    case Kind::Shown:
        line = event.vertex >= 0 ? Say(IDS_PRACTICE_SHOWN_START, event.vertex) : ShownLine(event);
        break;
    case Kind::Undone:
        // The vertex is already gone here: a run no longer started means it was the start that was
        // taken back.
        line =
            practice.Started() ? Say(IDS_PRACTICE_UNDONE, event.vertex) : Say(IDS_PRACTICE_UNDONE_START, event.vertex);
        break;
    }
    if (Grew(event) && practice.Finished())
        line += ". " + EndLine(practice);
    return line;
}

std::string EndLine(const CPractice& practice)
{
    // On a finished tree Step() equals Steps(), the number of edges: a start that reaches ten
    // vertices, itself included, gives 9.
    const int edges = practice.Step();
    const std::string tree = Say(edges == 1 ? IDS_PRACTICE_EDGES_ONE : IDS_PRACTICE_EDGES_MANY, edges);
    const std::vector<int> outside = practice.Unreachable();
    if (outside.empty())
        return Say(IDS_PRACTICE_DONE, tree.c_str(), practice.TreeWeight(), practice.Mistakes(), practice.Hints(),
                   practice.ShownMoves());
    // These formats take two more values, the unreached vertices and the start, between the weight
    // and the counters.
    return Say(outside.size() == 1 ? IDS_PRACTICE_DONE_ONE_UNREACHED : IDS_PRACTICE_DONE_UNREACHED, tree.c_str(),
               practice.TreeWeight(), VertexList(outside).c_str(), practice.Start(), practice.Mistakes(),
               practice.Hints(), practice.ShownMoves());
}

std::string ProgressLine(const CPractice& practice)
{
    if (!practice.HasGraph())
        return "";
    // The number of steps depends on what the start reaches, so before the start only the counters
    // can be given.
    if (!practice.Started())
        return Say(IDS_PRACTICE_PROGRESS_START, practice.Mistakes(), practice.Hints(), practice.ShownMoves());
    return Say(IDS_PRACTICE_PROGRESS, practice.Step(), practice.Steps(), practice.Mistakes(), practice.Hints(),
               practice.ShownMoves());
}

std::string DescribePicture(const CPractice& practice)
{
    if (!practice.HasGraph())
        return "";
    std::string text;
    std::vector<int> joined;
    // m_nOrder gives each vertex its step, so searching step by step lists them as they joined: 4
    // at step 1 and 2 at step 2 give 4, 2.
    for (int step = 1; step <= practice.m_tree.m_nStep; step++)
        for (int v = 0; v < 10; v++)
            if (practice.m_tree.m_nOrder[v] == step)
                joined.push_back(v);
    if (joined.empty())
        text = Say(IDS_PRACTICE_TREE_EMPTY);
    else if (joined.size() == 1)
        text = Say(IDS_PRACTICE_TREE_START, joined[0]);
    else
        text = Say(IDS_PRACTICE_TREE, VertexList(joined).c_str(), PairList(practice.TreeEdges()).c_str(),
                   practice.TreeWeight());
    if (practice.CutShown()) {
        // With their weights, as the picture labels them.
        std::string cut;
        for (const auto& e : practice.Cut())
            cut += (cut.empty() ? "" : ", ") +
                   Say(IDS_PRACTICE_CUT_EDGE, e.first, e.second, practice.Weight(e.first, e.second));
        text += Say(IDS_PRACTICE_MARK_CUT, cut.c_str());
    }
    const std::pair<int, int> wrong = practice.WrongPick();
    // Vertex 0 is a real one, so only a negative number means no mark.
    if (wrong.first >= 0)
        text += Say(IDS_PRACTICE_MARK_WRONG, wrong.first, wrong.second);
    if (practice.ChosenVertex() >= 0)
        text += Say(IDS_PRACTICE_MARK_CHOSEN, practice.ChosenVertex());
    return text;
}
