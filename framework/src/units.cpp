// Dialog units to pixels.
#include "core.h"

namespace fw {

namespace {

// MulDiv's rounding: half away from zero.
int MulDivRound(int value, int num, int den)
{
    long long p = static_cast<long long>(value) * num;
    long long q = (p >= 0 ? p + den / 2 : p - den / 2) / den;
    return static_cast<int>(q);
}

}  // namespace

CRect DialogUnitsToPixels(int x, int y, int cx, int cy)
{
    int px = MulDivRound(x, 6, 4);
    int py = MulDivRound(y, 13, 8);
    return CRect(px, py, px + MulDivRound(cx, 6, 4), py + MulDivRound(cy, 13, 8));
}

}  // namespace fw
