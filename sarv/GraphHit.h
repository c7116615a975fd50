// What a click on the graph's picture lands on, as Draw lays it out: for
// the practice window, which takes picks by the mouse.
#pragma once

#include "SarvTree.h"

struct GraphHit {
    enum class Kind { None, Vertex, Edge };
    Kind kind = Kind::None;
    int a = -1;  // Vertex: the vertex; Edge: its ends
    int b = -1;
};

// A vertex's disc first (it lies over the lines' ends: a vertex is no edge),
// then the weight circle drawn last at the point, then the nearest line
// within kLinePickSlack pixels. The point is a pixel of the window's client
// area, the picture drawn around (nCenterX, nCenterY) with radius nRadius.
GraphHit HitTest(CSarvTree& tree, int nCenterX, int nCenterY, int nRadius, CPoint at);
