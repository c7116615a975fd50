// Which language to speak: the rules every system shares. Reading the
// user's preferences is the system's own part (system-posix, system-win32).
#include <fw/sys.h>

#include <algorithm>

namespace fw::sys {

namespace {

bool IsSet(const char* value)
{
    return value && *value;
}

}  // namespace

std::vector<std::string> LanguagesFromEnvironment(const char* language, const char* lcAll,
                                                  const char* lcMessages, const char* lang)
{
    const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : IsSet(lang) ? lang : nullptr;
    std::vector<std::string> names;
    // An unset locale is C too, but then LANGUAGE is all the user said.
    if (IsSet(language) && (!locale || !LanguageCode(locale).empty())) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = std::min(list.find(':'), list.size());
            if (colon > 0)
                names.emplace_back(list.substr(0, colon));
            list.remove_prefix(std::min(colon + 1, list.size()));
        }
    }
    if (locale)
        names.emplace_back(locale);
    return names;
}

std::string LanguageCode(std::string_view name)
{
    // language[_territory][.codeset][@modifier], or language-Region on Windows.
    std::string code;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@')
            break;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z')
            return {};
        code += c;
    }
    // ISO 639 codes have two or three letters; "C" and "POSIX" are none.
    if (code.size() < 2 || code.size() > 3)
        return {};
    return code;
}

std::string ChooseLanguage(std::string_view option, const std::vector<std::string>& preferred,
                           const std::vector<std::string>& available)
{
    auto has = [&](const std::string& code) {
        return !code.empty() && std::find(available.begin(), available.end(), code) != available.end();
    };
    if (has(LanguageCode(option)))
        return LanguageCode(option);
    for (const std::string& name : preferred)
        if (has(LanguageCode(name)))
            return LanguageCode(name);
    return {};
}

}  // namespace fw::sys
