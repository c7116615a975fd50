// Hit testing on the picture: the shapes Draw makes, by their pixels.
#include "GraphHit.h"

#include "SarvLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the pixel's centre lies in the circle of radius r around c, as
// the rasteriser fills a circle of its bounding square.
bool InCircle(double x, double y, CPoint c, int r)
{
    const double dx = x - c.x, dy = y - c.y;
    return dx * dx + dy * dy <= static_cast<double>(r) * r;
}

double DistanceToSegment(double x, double y, CPoint p, CPoint q)
{
    const double vx = q.x - p.x, vy = q.y - p.y;
    const double length2 = vx * vx + vy * vy;
    double t = length2 > 0 ? ((x - p.x) * vx + (y - p.y) * vy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (p.x + t * vx), y - (p.y + t * vy));
}

}  // namespace

GraphHit HitTest(CSarvTree& tree, int nCenterX, int nCenterY, int nRadius, CPoint at)
{
    GraphHit hit;
    const std::vector<int>& vertices = tree.m_vVertices;
    const int n = static_cast<int>(vertices.size());
    tree.PlaceVertices(nRadius);
    auto position = [&](int v) { return CPoint(nCenterX - tree.m_ptVertex[v].x, nCenterY - tree.m_ptVertex[v].y); };
    const double x = at.x + 0.5, y = at.y + 0.5;

    for (int i = 0; i < n; i++)
        if (InCircle(x, y, position(vertices[i]), kVertexRadius)) {
            hit.kind = GraphHit::Kind::Vertex;
            hit.a = vertices[i];
            return hit;
        }

    // Each edge's last drawing is in the turn of its end later in the list,
    // in the order of its other end's number: the later, the more on top.
    int bestCircle = -1, bestLine = -1;
    double nearest = kLinePickSlack;
    GraphHit line;
    for (int i = 0; i < n; i++) {
        const int v = vertices[i];
        for (int k = 0; k < 10; k++) {
            const bool earlier = std::find(vertices.begin(), vertices.begin() + i, k) != vertices.begin() + i;
            if (tree.m_nWeight[k][v] <= 0 || !earlier)
                continue;
            const int order = 10 * i + k;
            const CPoint p = position(v), q = position(k);
            const CPoint mid((p.x + q.x) / 2, (p.y + q.y) / 2);
            if (InCircle(x, y, mid, kWeightRadius) && order > bestCircle) {
                bestCircle = order;
                hit = {GraphHit::Kind::Edge, k, v};
            }
            const double d = DistanceToSegment(x, y, p, q);
            if (d < nearest || (d == nearest && order > bestLine)) {
                nearest = d;
                bestLine = order;
                line = {GraphHit::Kind::Edge, k, v};
            }
        }
    }
    if (bestCircle >= 0)
        return hit;
    return line;
}
