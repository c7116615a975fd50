// The main window's picture in one place: where the graph is drawn, in which
// colours and sizes, and what opening a graph can come to (the text shown
// for a bad file is string IDS_INPUT_ERROR, in the program's language). The dialog template in Sarv.rc places the controls; these are
// the client-area pixels drawn inside its frame. The window, its drawing code,
// sarv-cli's render and the tests all read them from here.
#pragma once

#include <fw/types.h>

/////////////////////////////////////////////////////////////////////////////
// Geometry, in client pixels of the main window

// The client area that template IDD_SARV_DIALOG gives the window.
const CSize kClientSize(641, 496);

// The inside of frame IDC_CANVAS's one-pixel sunken border: the area cleared
// before each drawing. The window measures it from the template at start-up;
// this copy serves whoever draws without the window.
const CRect kGraphArea(12, 64, 630, 473);

// The circle the vertices stand on.
const CPoint kGraphCenter(320, 270);
const int kGraphRadius = 150;

// Where the input-error text is written (it starts at the top, centred).
const CRect kMessageRect(250, 230, 400, 600);

// The shapes around a vertex P and around an edge's midpoint M.
const int kVertexRadius = 15;         // disc (P.x - 15, P.y - 15, P.x + 15, P.y + 15)
const int kVertexDigitTop = 8;        // number in (P.x - 15, P.y - 8, P.x + 15, P.y + 15)
const int kWeightRadius = 8;          // circle (M.x - 8, M.y - 8, M.x + 8, M.y + 8)
const int kWeightDigitHalfWidth = 5;  // weight in (M.x - 5, M.y - 7, M.x + 5, M.y + 7)
const int kWeightDigitHalfHeight = 7;

/////////////////////////////////////////////////////////////////////////////
// Colours

constexpr COLORREF kGraphBackColor = RGB(255, 255, 255);  // the cleared graph area
constexpr COLORREF kEdgeColor = RGB(70, 70, 70);          // outside the tree: lines, rims
constexpr COLORREF kTreeColor = RGB(250, 0, 0);           // in the tree: lines, rims
constexpr COLORREF kDiscColor = RGB(170, 170, 170);       // the fill of a vertex disc
constexpr COLORREF kWeightTextColor = RGB(0, 0, 250);
constexpr COLORREF kVertexTextColor = RGB(150, 250, 150);

/////////////////////////////////////////////////////////////////////////////
// Results of CSarvTree::OpenGraph

enum {
    kGraphLoaded = 0,  // a file was chosen and loaded
    kInputError = 1,   // a file was chosen and did not load; the old graph is gone
    kCancelled = 2     // no file was chosen; nothing changed
};
