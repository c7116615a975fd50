// The printable handout: one A4 landscape page per state of the
// construction, the graph area as vectors and a line in Russian under it.
#pragma once

#include "output.h"

#include <SarvSteps.h>
#include <fw/canvas.h>

#include <string>
#include <vector>

namespace sarvcli {

using State = TreeStep;

struct HandoutPage {
    const fw::Canvas* picture;
    std::string line;   // what the state shows
    std::string note;   // a second line, on the last page
};

// "Начало: ..." for Start, "Шаг K из N: ..." for a step.
std::string StateLine(const CSarvTree& tree, const State& state);
// The total weight, and which vertices the tree cannot reach.
std::string ClosingLine(const CSarvTree& tree, const State& last);

// Writes the pages as a PDF document titled with `title`, the author Sarv.
// False, with the output marked failed, when writing fails.
bool WriteHandout(OutputFile& out, const CRect& area, const std::vector<HandoutPage>& pages,
                  const std::string& title);

}  // namespace sarvcli
