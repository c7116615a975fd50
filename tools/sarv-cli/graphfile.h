// Loading a graph file the way the window does, and saying in words why a
// file was rejected.
#pragma once

#include "texts.h"

#include <SarvTree.h>

#include <cstdint>
#include <functional>
#include <string>

class CGraphReader;

namespace sarvcli {

struct Diagnosis {
    bool loaded = false;
    bool hasPosition = false;
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    std::string reason;  // in the current language, one line
};

// Reset, Load's reading and, when it accepts the file, BuildVertexList and
// SortEdges; a refusal is the engine's report in words. "-" is standard
// input, read once.
Diagnosis LoadGraph(const std::string& path, CSarvTree& tree);

// Hands read the bytes of path as LoadGraph reaches a graph file: "-" is
// standard input, read once; only a regular file is opened. False, with the
// reason in words, when the file cannot be opened.
bool ReadInput(const std::string& path, const std::function<void(CGraphReader&)>& read, std::string& reason);

// Why a file could not be opened or read, from the system's error number.
std::string ReadFailureText(int error);
// The character at a rejected place, from up to four bytes of the input:
// quoted when visible, its code or byte value otherwise.
std::string ShowBytes(const unsigned char* bytes, int count);

// 10000000 as "10 000 000" (in English "10,000,000").
std::string Grouped(std::uint64_t n);

// "FILE:LINE:COLUMN: reason", or "FILE: reason" where there is no position.
std::string FormatDiagnosis(const std::string& path, const Diagnosis& d);

}  // namespace sarvcli
