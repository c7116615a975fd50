// What a picture of the graph shows beyond the main window's: the practice
// window's marks. Each is told apart by the shape of its line, not by
// colour alone (SarvLayout.h has their pens).
#pragma once

struct GraphMarks {
    // The pen width of the tree's edges: 1 in the main window, wider in practice.
    int nTreeWidth = 1;
    // Dashed: the edges leaving the tree, as the hint shows them.
    bool bCut[10][10] = {};
    // Dash-dotted: the wrong pick, drawn also where the file has no such edge.
    int nWrongFirst = -1;
    int nWrongSecond = -1;
    // The first vertex of a pair being typed: a wide rim, its edges dotted.
    int nChosen = -1;
    // The weight written on an edge; 0 for the matrix's, the file's last.
    int nLabel[10][10] = {};

    bool IsWrong(int a, int b) const
    {
        return (a == nWrongFirst && b == nWrongSecond) || (a == nWrongSecond && b == nWrongFirst);
    }
};
