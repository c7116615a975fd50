// Arguments read against a command's table of options, and the one reader
// of numbers given as arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sarvcli {

// Takes an argument (an option's value, or a file); returns a usage error,
// empty when it is sound.
using Taker = std::function<std::string(const std::string& text)>;

// One row of a command's table of options: a flag, or an option whose value
// is the next argument, whatever it looks like.
struct Option {
    const char* name;
    bool hasValue;
    Taker take;  // called with the value, or with "" for a flag
};

Option Flag(const char* name, bool& set);
Option Valued(const char* name, Taker take);

// Reads the arguments in order against the table; each may be given once.
// A command that takes files gets every argument that is not an option
// ("-" among them; "--" ends the options) through takeFile; without takeFile,
// anything not in the table is an unknown argument. Returns the first usage
// error, empty when all is well.
std::string ParseArguments(const std::vector<std::string>& args, const std::vector<Option>& table,
                           const Taker& takeFile = nullptr);

// Takes the options of the table that stand anywhere before "--" out of
// args (a valued one also as "--name=value"), leaving the rest in order:
// options every command accepts. Returns the first usage error, empty when
// all is well.
std::string TakeOptions(std::vector<std::string>& args, const std::vector<Option>& table);

// Collects every file given.
Taker TakeFiles(std::vector<std::string>& files);
// The usage error when files holds not exactly one, empty when it does.
std::string OneFile(const std::vector<std::string>& files);

// A whole number in decimal digits and nothing else, of any length. False
// when text is not one; above max, value is max and bAbove is set.
bool ParseWhole(const std::string& text, std::uint64_t max, std::uint64_t& value, bool& bAbove);

}  // namespace sarvcli
