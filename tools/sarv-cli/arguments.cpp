/*
 * Walks argument lists against option tables and hands what it finds to callbacks, which store
 * results through references into the caller's variables. Both parsers find a row by exact name,
 * note it in a per-row list to refuse repeats, and stop at the first non-empty string, so values
 * stored before an error stay stored. TakeOptions passes over what it does not know, while
 * ParseArguments reports it or treats it as a file.
 */
#include "arguments.h"
#include "texts.h"

namespace sarvcli {

Option Flag(const char* name, bool& set)
{
    // Holds a reference, so the bool must outlive the option.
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
        // A lone "-" and an empty string are too short to be options, so they count as files.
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
            return Say(takeFile ? Text::UnknownOption : Text::UnknownArgument, a.c_str());
        std::string value;
        if (table[k].hasValue) {
            if (i + 1 == args.size())
                return Say(Text::NeedsValue, a.c_str());
            value = args[++i];
        }
        if (seen[k])
            return Say(Text::GivenTwice, a.c_str());
        seen[k] = true;
        std::string error = table[k].take(value);
        if (!error.empty())
            return error;
    }
    return {};
}

std::string TakeOptions(std::vector<std::string>& args, const std::vector<Option>& table)
{
    std::vector<std::string> rest;
    std::vector<bool> seen(table.size());
    std::size_t i = 0;
    for (; i < args.size() && args[i] != "--"; i++) {
        const std::string& a = args[i];
        std::size_t k = 0;
        std::string value;
        for (; k < table.size(); k++) {
            const std::string name = table[k].name;
            if (a == name)
                break;
            // With "--out=a", the first six characters match "--out=" and the value is "a"; a flag
            // written this way stays in rest.
            if (table[k].hasValue && a.compare(0, name.size() + 1, name + "=") == 0) {
                value = a.substr(name.size() + 1);
                break;
            }
        }
        if (k == table.size()) {
            rest.push_back(a);
            continue;
        }
        // The "=" form already has its value, even an empty one, so only the bare name uses up the
        // next argument.
        if (table[k].hasValue && a == table[k].name) {
            if (i + 1 == args.size())
                return Say(Text::NeedsValue, a.c_str());
            value = args[++i];
        }
        if (seen[k])
            return Say(Text::GivenTwice, table[k].name);
        seen[k] = true;
        std::string error = table[k].take(value);
        if (!error.empty())
            return error;
    }
    // The "--" itself is kept, so ParseArguments can still see where options end. args changes
    // only here, after every option succeeded.
    rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    args = std::move(rest);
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
    return Tx(files.empty() ? Text::NoFile : Text::MoreThanOneFile);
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
        // Tests before multiplying, so v cannot overflow; digit > max keeps the subtraction from
        // wrapping. With max 255 and "256", v is 25 and (255 - 6) / 10 is 24, so it is above. The
        // loop goes on, since a later non-digit must still give false.
        if (bAbove || digit > max || v > (max - digit) / 10)
            bAbove = true;
        else
            v = v * 10 + digit;
    }
    value = bAbove ? max : v;
    return true;
}

}  // namespace sarvcli
