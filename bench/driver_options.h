#pragma once

// A driver's command line: an argument that opens with "-" and that none of the driver's
// options took (an option it does not know, or one given without its value) is refused,
// never taken for the file name. The driver ends with its usage status.

#include <iostream>
#include <string>

// True, after "PROGRAM: unknown option ARG" and the usage line on standard error, when `arg`
// opens with "-".
inline bool RefusedOption(const std::string& program, const std::string& arg, const std::string& usage) {
    if (arg.empty() || arg[0] != '-') return false;
    std::cerr << program << ": unknown option " << arg << " (or an option without its value)\n" << usage;
    return true;
}

// The one operand of a driver that takes one: false, after the usage line on standard
// error, when one was given already.
inline bool TakeOperand(std::string& operand, const std::string& arg, const std::string& usage) {
    if (operand.empty()) {
        operand = arg;
        return true;
    }
    std::cerr << usage;
    return false;
}

// True, after the usage line on standard error, when no operand was given.
inline bool NoOperand(const std::string& operand, const std::string& usage) {
    if (!operand.empty()) return false;
    std::cerr << usage;
    return true;
}
