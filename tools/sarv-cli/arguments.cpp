#include "arguments.h"

namespace sarvcli {

Option Flag(const char* name, bool& set)
{
    return {name, false, [&set](const std::string&) {
                set = true;
                return std::string();
            }};
}

Option Valued(const char* name, Taker take)
{
    return {name, true, std::move(take)};
}

std::string ParseArguments(const std::vector<std::string>& args, const std::vector<Option>& table,
                           const Taker& takeFile)
{
    std::vector<bool> seen(table.size());
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if (takeFile && (optionsEnded || a.size() < 2 || a[0] != '-')) {
            std::string error = takeFile(a);
            if (!error.empty())
                return error;
            continue;
        }
        if (takeFile && a == "--") {
            optionsEnded = true;
            continue;
        }
        std::size_t k = 0;
        while (k < table.size() && a != table[k].name)
            k++;
        if (k == table.size())
            return (takeFile ? "неизвестный ключ «" : "неизвестный аргумент «") + a + "»";
        std::string value;
        if (table[k].hasValue) {
            if (i + 1 == args.size())
                return "после «" + a + "» нужно значение";
            value = args[++i];
        }
        if (seen[k])
            return "ключ «" + a + "» указан дважды";
        seen[k] = true;
        std::string error = table[k].take(value);
        if (!error.empty())
            return error;
    }
    return {};
}

Taker TakeFiles(std::vector<std::string>& files)
{
    return [&files](const std::string& file) {
        files.push_back(file);
        return std::string();
    };
}

std::string OneFile(const std::vector<std::string>& files)
{
    if (files.size() == 1)
        return {};
    return files.empty() ? "не указан файл" : "указано больше одного файла";
}

bool ParseWhole(const std::string& text, std::uint64_t max, std::uint64_t& value, bool& bAbove)
{
    if (text.empty())
        return false;
    std::uint64_t v = 0;
    bAbove = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (bAbove || digit > max || v > (max - digit) / 10)
            bAbove = true;
        else
            v = v * 10 + digit;
    }
    value = bAbove ? max : v;
    return true;
}

}  // namespace sarvcli
