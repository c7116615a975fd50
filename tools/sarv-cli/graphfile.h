// Loading a graph file the way the window does, and saying in words why a
// file was rejected.
#pragma once

#include "scan.h"

#include <SarvTree.h>

#include <string>

namespace sarvcli {

struct Diagnosis {
    Problem problem = Problem::None;  // None only when the file loaded
    bool hasPosition = false;
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    std::string reason;               // Russian, one line
};

// Reset, Load and, when Load accepts the file, BuildVertexList and SortEdges.
// Load gives the verdict; a rejected file is scanned again to find where.
Diagnosis LoadGraph(const std::string& path, CSarvTree& tree);

// "FILE:LINE:COLUMN: reason", or "FILE: reason" where there is no position.
std::string FormatDiagnosis(const std::string& path, const Diagnosis& d);

// Russian noun after a number: 1 вершина, 2 вершины, 5 вершин.
std::string CountOf(std::uint64_t n, const char* one, const char* few, const char* many);

}  // namespace sarvcli
