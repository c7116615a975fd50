// sarv-cli's texts in Russian and English (texts.def, nouns.def), and the
// language they are printed in.
#pragma once

#include <cstdint>
#include <string>

namespace sarvcli {

enum class Language { Russian, English };

enum class Text {
#define TEXT(key, ru, en) key,
#include "texts.def"
#undef TEXT
};

enum class Noun {
#define NOUN(key, one, few, many, singular, plural) key,
#include "nouns.def"
#undef NOUN
};

// Russian until chosen otherwise.
void SetLanguage(Language language);
Language CurrentLanguage();

// The text in the current language.
const char* Tx(Text text);
// The text in the given language; null past the last key.
const char* TextIn(Language language, std::size_t index);

// The text as a printf format, filled in.
std::string Say(Text format, ...);

// "5 вершин", "5 vertices": a number and its noun.
std::string CountOf(std::uint64_t n, Noun noun);

}  // namespace sarvcli
