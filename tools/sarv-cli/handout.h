// The printable handout: one A4 landscape page per state of the
// construction, the graph area as vectors and a line under it in the
// language sarv-cli speaks.
#pragma once


#include <SarvStepText.h>
#include <fw/canvas.h>
#include <fw/sys.h>

#include <string>
#include <vector>

namespace sarvcli {

using State = TreeStep;

struct HandoutPage {
    const fw::Canvas* picture;
    std::string line;   // what the state shows
    std::string note;   // a second line, on the last page
};

// Writes the pages as a PDF document titled with `title`, the author Sarv.
// False, with the output marked failed, when writing fails.
bool WriteHandout(fw::sys::OutputFile& out, const CRect& area, const std::vector<HandoutPage>& pages,
                  const std::string& title);

}  // namespace sarvcli
