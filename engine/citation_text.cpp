#include "engine/citation_text.h"

#include "engine/engine_options.h"
#include "engine/engine_text.h"
#include "engine/heading_state.h"

std::string NewBuild670Title(const std::string& title) {
    std::string work = title;
    if (const long a = InStr(title, Sf('a')); a > 0) work = Mid(title, a);
    for (long at = InStr(work, kDelim); at > 0; at = InStr(work, kDelim)) {
        const std::string code = Mid(work, at + 1, 1);
        if (code == "a" || code == "n" || code == "p") {
            work = TrimBlanks(Left(work, at - 1)) + " " + TrimBlanks(Mid(work, at + 2));
        } else {
            work = TrimBlanks(Left(work, at - 1));
            break;
        }
    }
    work = TrimBlanks(work);
    if (EndsWithAnyOf(work, ".,/?;:=")) work = TrimBlanks(DropLast(work));
    return work;
}

std::string Resolve670bText() {
    if (!EngineOption::No670b()) HeadingState().CreateResultCode = 2;
    return {};
}
