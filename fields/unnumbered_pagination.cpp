#include "fields/unnumbered_pagination.h"

#include <cstdlib>
#include <vector>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace {


struct BracketedCount {
    long open = 0, close = 0;  // positions of "[" and "]", from 1
    bool plural = false;
    bool flagged = false;      // already worded as unnumbered, or a count of leaves of plates
};

enum class Unit { Page, Leaf, Column };

}  // namespace

std::string UnnumberedWording(const std::string& text) {
    std::string out = RemoveRepeatedCharacters(text, " ");
    out = ReplaceAll(out, " ,", ",");
    out = ReplaceAll(out, " 1 unnumbered leaves", " 1 unnumbered leaf");
    return TrimBlanks(out);
}

std::string SpellOutPagination(const std::string& text, Utf8MarcRecordClass& record) {
    const std::string& unchanged = text;
    std::string work = text, outerPrefix, outerSuffix, firstWord;

    // A parenthesised extent ("1 score (...)"): its frame is put back around the result.
    while (true) {
        if (InStrNoCase(work, "unpag") > 0) return unchanged;
        const long p = InStr(work, "(");
        if (p == 0) break;
        std::string lead = TrimBlanks(Left(work, p - 1));
        const long c = InStr(lead, " ");
        if (c > 0) {
            firstWord = Left(lead, c - 1);
            if (AllDigits(firstWord)) lead = TrimBlanks(Mid(lead, c + 1));
        }
        for (size_t i = 0; i < firstWord.size(); ++i)
            if (i >= lead.size() || lead[i] < 'a' || lead[i] > 'z') return unchanged;
        outerPrefix += Left(work, p);
        const long q = InStrRev(work, ")");
        if (q == 0 || q <= c) return unchanged;
        outerSuffix = Mid(work, q) + outerSuffix;
        if (!TrimBlanks(record.NormString(outerSuffix, true, "V")).empty()) return unchanged;
        if (outerPrefix.find_first_of("[]") != std::string::npos || outerSuffix.find_first_of("[]") != std::string::npos)
            return unchanged;
        work = TrimBlanks(Mid(work, p + 1, q - p - 1));
    }

    // The bracketed counts.
    for (const char* word : {"volume", "folio", "that is", "of music"})
        if (InStrNoCase(work, word) > 0) return unchanged;
    if (work.find('-') != std::string::npos || work.find(" : ") != std::string::npos ||
        InStrNoCase(work, "page") == 1)
        return unchanged;
    std::vector<BracketedCount> counts;
    if (work.find(']') == std::string::npos) return unchanged;
    for (long k = InStr(work, "]"); k > 0; k = InStr(work, "]", k + 1)) {
        YieldToEvents();
        BracketedCount entry;
        const std::string four = Mid(work, k + 1, 4);
        if (four == " pag" || four == " col") {
            entry.flagged = false;
        } else if (four == " lea") {
            const long of = UtliMiscNonUtf8::SmallerNonZero(InStrNoCase(work, "leaf of", 2), InStrNoCase(work, "leaves of", 2));
            entry.flagged = of == k + 2;
        } else if (four == " unn" || four == " fol") {
            entry.flagged = true;
        } else if (Mid(work, k + 1, 2) != ", ") {
            return unchanged;
        }
        const long open = InStrRev(Left(work, k), "[");
        if (open == 0) return unchanged;
        const std::string content = Mid(work, open + 1, k - open - 1);
        if (UtliMiscNonUtf8::IsRomanNumeral(content)) continue;
        if (!AllDigits(content)) return unchanged;
        entry.open = open;
        entry.close = k;
        entry.plural = std::strtol(content.c_str(), nullptr, 10) > 1;
        counts.push_back(entry);
    }
    if (counts.empty()) return unchanged;

    for (auto it = counts.rbegin(); it != counts.rend(); ++it) {
        const BracketedCount& entry = *it;
        const long pag = InStr(work, " pag", entry.close), lea = InStr(work, " lea", entry.close),
                   col = InStr(work, " col", entry.close);
        const long u = UtliMiscNonUtf8::SmallerNonZero(UtliMiscNonUtf8::SmallerNonZero(pag, lea), col);
        if (u == 0) return unchanged;
        const Unit unit = u == pag ? Unit::Page : u == lea ? Unit::Leaf : Unit::Column;
        const bool pages = unit == Unit::Page;

        // The count before the bracket gets its unit.
        std::string before = Left(work, entry.open - 1);
        std::string left = TrimBlanks(before);
        if (EndsWith(left, ",")) left = TrimBlanks(left.substr(0, left.size() - 1));
        if (!left.empty() && !EndsWith(left, "]")) {
            const size_t blank = left.rfind(' ');
            const std::string w = blank == std::string::npos ? left : left.substr(blank + 1);
            long number = -1;
            if (UtliMiscNonUtf8::IsRomanNumeral(w)) number = record.NormString(w, true, "V") == "I" ? 1 : 125;
            else if (!(w.back() >= 'a' && w.back() <= 'z')) number = std::strtol(w.c_str(), nullptr, 10);
            if (number >= 0)
                before = left + (pages ? (number > 1 ? " pages, " : " page, ") : (number > 1 ? " leaves, " : " leaf, "));
        }

        const std::string content = Mid(work, entry.open + 1, entry.close - entry.open - 1);
        std::string wording;
        if (u == entry.close + 1 || entry.flagged)
            wording = " unnumbered ";
        else
            wording = pages ? (entry.plural ? " unnumbered pages " : " unnumbered page ")
                            : (entry.plural ? " unnumbered leaves " : " unnumbered leaf ");
        const std::string rest = " " + content + wording + Mid(work, entry.close + 1);

        // A bracket after a bare count: the count before it must be a number or end a list.
        if (entry.open != 1) {
            const std::string trimmed = TrimBlanks(before);
            const char last = trimmed.empty() ? '\0' : trimmed.back();
            const bool goesOn = (last >= '0' && last <= '9') || last == ',' ||
                                (last == 'e' && EndsWith(trimmed, "page")) || (last == 's' && EndsWith(trimmed, "pages"));
            if (!goesOn) return unchanged;
            if (before.find("page") == std::string::npos && before.find(" lea") == std::string::npos &&
                before.find(" col") == std::string::npos) {
                std::string bare = before;
                while (!bare.empty() && bare.back() == ' ') bare.pop_back();
                if (!bare.empty() && bare.back() == ',') bare.pop_back();
                before = bare + (unit == Unit::Page ? " pages, " : unit == Unit::Leaf ? " leaves, " : " columns, ");
            }
        }
        work = before + rest;
    }
    return outerPrefix + UnnumberedWording(work) + outerSuffix;
}
