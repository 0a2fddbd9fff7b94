#include "platform/error.h"

#include <utility>

ProgramError::ProgramError(long number, std::string source, const std::string& text)
    : std::runtime_error(text), number_(number), source_(std::move(source)) {}

void RaiseError(long number, const std::string& source, const std::string& text) {
    throw ProgramError(number, source, text);
}

void RaiseInvalidProperty(const std::string& source, const std::string& property) {
    throw ProgramError(kInvalidPropertyValue, source, "Invalid value for " + property + " property");
}
