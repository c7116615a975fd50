// What every wording of the program shares: the string table's formats and
// the lists of vertices and pairs its sentences name.
#pragma once

#include <fw/types.h>

#include <string>
#include <utility>
#include <vector>

// The format of string nID; empty when the resources lack it.
CString LoadedFormat(UINT nID);
// "0, 9, 6".
std::string VertexList(const std::vector<int>& vertices);
// "0–3, 1–4".
std::string PairList(const std::vector<std::pair<int, int>>& pairs);
