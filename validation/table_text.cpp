#include "validation/table_text.h"

#include "record/text/utli_misc_non_utf8.h"

std::vector<std::string> SectionLines(const std::string& section) {
    std::vector<std::string> out;
    std::string rest = section, head;
    while (!rest.empty()) {
        UtliMiscNonUtf8::SplitAtFirst(rest, head, "\t");
        out.push_back(head);
    }
    return out;
}

long LeadingNumber(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && v < 10000000) v = v * 10 + (text[i++] - '0');
    return negative ? -v : v;
}
