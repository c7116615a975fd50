// Comparing and printing Edge records in test expectations.
#pragma once

#include <SarvTree.h>

#include <ostream>

inline bool operator==(const Edge& a, const Edge& b)
{
    return a.nWeight == b.nWeight && a.nFirst == b.nFirst && a.nSecond == b.nSecond;
}

inline void PrintTo(const Edge& e, std::ostream* os)
{
    *os << "(" << e.nWeight << ", " << e.nFirst << ", " << e.nSecond << ")";
}
