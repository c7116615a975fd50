// A practice run in words, in the program's language: the feedback line on
// what an action came to, the counters line, and the picture in words for
// screen readers. The formats are the string table's.
#pragma once

#include "Practice.h"

#include <string>

// The feedback on the event: one sentence (the verdict's, with the note on
// a repeated pair the first time), and the end once the tree is finished
// by it. Empty for an event of kind None.
std::string FeedbackLine(const CPractice& practice, const PracticeEvent& event);
// "Готово: каркас из 9 рёбер, вес 29. Ошибок: 2, ...", or for a graph
// the start does not span, which vertices it cannot reach, and why.
std::string EndLine(const CPractice& practice);
// "Шаг 3 из 9. Ошибок: 2, подсказок: 1, показанных ходов: 0"; empty without a graph.
std::string ProgressLine(const CPractice& practice);
// What the picture shows: the tree, then its marks.
std::string DescribePicture(const CPractice& practice);
