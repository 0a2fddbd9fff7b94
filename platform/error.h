#pragma once

#include <stdexcept>
#include <string>

// The one error type of the program: a number, the name of the object that raised
// it, and its text ("Invalid value for CharacterSetOut property", 380, "MarcClass").
class ProgramError : public std::runtime_error {
public:
    ProgramError(long number, std::string source, const std::string& text);

    long Number() const { return number_; }
    const std::string& Source() const { return source_; }
    std::string Text() const { return what(); }

private:
    long number_;
    std::string source_;
};

// The number raised for a value a caller should not have passed.
inline constexpr long kInvalidPropertyValue = 380;
// The number raised for a file that cannot be read or written.
inline constexpr long kFileAccessError = 75;
// The number raised for a key or index that is not there.
inline constexpr long kSubscriptOutOfRange = 9;

[[noreturn]] void RaiseError(long number, const std::string& source, const std::string& text);

// Raises 380 with "Invalid value for <property> property".
[[noreturn]] void RaiseInvalidProperty(const std::string& source, const std::string& property);
