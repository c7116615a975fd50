// The verdict on a picked pair in words, in the program's language: one
// sentence from the string table's formats, for the practice window and
// `sarv-cli grade` alike.
#pragma once

#include "SarvVerdict.h"

#include <string>

// "Верно: 9–6 (вес 2) — самое лёгкое из рёбер, выходящих из дерева;
// вершина 6 присоединена", "Не то: ...": the pair as picked.
std::string VerdictLine(const Verdict& verdict);
// " (в файле эта пара задана несколько раз ...)" after a verdict that names
// the pair's weight or weighs it against another, when the file gives the
// pair with more than one weight; empty otherwise.
std::string RepeatedPairNote(const Verdict& verdict);
