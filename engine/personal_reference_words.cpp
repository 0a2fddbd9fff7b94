#include "engine/personal_reference_words.h"

#include "engine/engine_text.h"
#include "record/text/text_helpers.h"

const char* const kFinalTitleParticles = "*AB*D*DE*DI*OF*VON*VAN*";
const char* const kLeadingParticles = "*DE*D*DER*DES*IL*L*LA*LE*LAS*LES*LOS*";
const char* const kForenameLinkList = "*E*I*UND*Y*ET*";

bool NumberedNameInDirectOrder(const std::string& heading) {
    std::string text = TrimBlanks(heading);
    if (FirstChar(text) == kDelimiter) text = TrimBlanks(Mid(text, 3));
    const long at = InStr(text, kDelim);
    if (at == 0 || !Contains(Mid(text, at), Sf('b'))) return false;
    std::string name = TrimBlanks(Left(text, at - 1));
    if (LastChar(name) == ',') name = TrimBlanks(DropLast(name));
    return !name.empty() && !Contains(name, ",");
}
