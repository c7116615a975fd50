// The engine inside a page: grows the whole tree of a file in the module's
// file system and reports it, so the browser test can read the result back.
#include <SarvTree.h>

#include <emscripten/emscripten.h>

#include <cstddef>

namespace {
int g_vertices = 0;
}

// Total weight of the tree grown from the start vertex as far as it reaches,
// or -1 when the file is rejected. SarvTreeVertices() then tells how many
// vertices the tree holds.
extern "C" EMSCRIPTEN_KEEPALIVE int SarvTreeWeight(const char* path)
{
    CSarvTree t;
    t.Reset();
    g_vertices = 0;
    if (!t.Load(CString(path)))
        return -1;
    t.BuildVertexList();
    t.SortEdges();
    int total = 0;
    if (t.StepForward()) {
        for (;;) {
            const int i = t.FindNextEdge();
            if (i < 0)
                break;
            const int w = t.m_vEdges[static_cast<std::size_t>(i)].nWeight;
            const bool more = t.StepForward();
            total += w;
            if (!more)
                break;
        }
    }
    g_vertices = t.m_nStep;
    return total;
}

extern "C" EMSCRIPTEN_KEEPALIVE int SarvTreeVertices()
{
    return g_vertices;
}
