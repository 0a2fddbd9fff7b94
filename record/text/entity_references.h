#pragma once

#include <string>

// Every character reference of the text ("&amp;", "&#233;", "&#xE9;") replaced by the
// character it names, made safe as field content; references it does not know stay.
std::string Preview_TranslateEntityReferences(const std::string& text);
