// Prints the framework's choice of language (fw::sys::ChooseLanguage) for
// each case on the command line, "option|preferred,...|available,...", one
// a line: the test of the page side's rule holds it to these.
#include <fw/sys.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The items of s between the separators; none for an empty s.
std::vector<std::string> Split(const std::string& s, char separator)
{
    std::vector<std::string> items;
    if (s.empty())
        return items;
    std::size_t at = 0;
    for (std::size_t end; (end = s.find(separator, at)) != std::string::npos; at = end + 1)
        items.push_back(s.substr(at, end - at));
    items.push_back(s.substr(at));
    return items;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; i++) {
        const std::vector<std::string> fields = Split(argv[i], '|');
        if (fields.size() != 3) {
            std::fprintf(stderr, "not option|preferred|available: %s\n", argv[i]);
            return 2;
        }
        std::printf("%s\n", fw::sys::ChooseLanguage(fields[0], Split(fields[1], ','), Split(fields[2], ',')).c_str());
    }
    return 0;
}
