#include "texts.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace sarvcli {

namespace {

const char* const kRussian[] = {
#define TEXT(key, ru, en) ru,
#include "texts.def"
#undef TEXT
};

const char* const kEnglish[] = {
#define TEXT(key, ru, en) en,
#include "texts.def"
#undef TEXT
};

struct NounForms {
    const char* one;
    const char* few;
    const char* many;
    const char* singular;
    const char* plural;
};

const NounForms kNouns[] = {
#define NOUN(key, one, few, many, singular, plural) {one, few, many, singular, plural},
#include "nouns.def"
#undef NOUN
};

Language g_language = Language::Russian;

}  // namespace

void SetLanguage(Language language)
{
    g_language = language;
}

Language CurrentLanguage()
{
    return g_language;
}

const char* TextIn(Language language, std::size_t index)
{
    if (index >= sizeof kRussian / sizeof kRussian[0])
        return nullptr;
    return language == Language::English ? kEnglish[index] : kRussian[index];
}

const char* Tx(Text text)
{
    return TextIn(g_language, static_cast<std::size_t>(text));
}

std::string Say(Text format, ...)
{
    std::va_list args, copy;
    va_start(args, format);
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, Tx(format), copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), Tx(format), args);
        out.assign(buffer.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

std::string CountOf(std::uint64_t n, Noun noun)
{
    const NounForms& forms = kNouns[static_cast<std::size_t>(noun)];
    const char* word = forms.many;
    if (g_language == Language::English) {
        word = n == 1 ? forms.singular : forms.plural;
    } else if (n % 100 < 11 || n % 100 > 14) {
        if (n % 10 == 1)
            word = forms.one;
        else if (n % 10 >= 2 && n % 10 <= 4)
            word = forms.few;
    }
    return std::to_string(n) + " " + word;
}

}  // namespace sarvcli
