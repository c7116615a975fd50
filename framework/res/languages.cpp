// Language identifiers as ISO 639 codes.
#include "resources.h"

namespace fw::res {

// Looks up the primary language alone, so 0x0409 and 0x0809 both give "en"; a language outside the
// table gives an empty string.
std::string LanguageCode(std::uint16_t language)
{
    static const struct {
        std::uint16_t primary;
        const char* code;
    } kCodes[] = {{0x07, "de"}, {0x09, "en"}, {0x0A, "es"}, {0x0C, "fr"}, {0x10, "it"},
                  {0x15, "pl"}, {0x19, "ru"}, {0x22, "uk"}, {0x23, "be"}, {0x3F, "kk"}};
    for (const auto& c : kCodes)
        if (c.primary == PrimaryLanguage(language)) return c.code;
    return {};
}

}  // namespace fw::res
