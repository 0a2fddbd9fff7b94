// 670 citation classes: NUCMC and New York Times citations, database and CIP sources,
// and the readers only database citations use.
#include <algorithm>
#include <string>
#include <vector>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/month_names.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

const char kCrLf[] = "\r\n";

// P5 = the first five characters (the whole text when shorter and equal to it).
bool PrefixIs(const std::string& a, const std::string& p5) {
    // A text shorter than five characters cannot equal a five-character prefix, so "RLIN" alone
    // does not match "RLIN ". Such bare names are listed in kExact instead.
    if (p5.size() < 5) return a == p5;
    return a.compare(0, 5, p5) == 0;
}

// The prefix selects the entry; the word must then occur somewhere in the citation for it to
// count.
struct PrefixWord {
    const char* prefix;
    const char* word;
};

}  // namespace

// The kind is reset first, so a field that is not a 670, or has no subfield a, ends as 0.
// Current670A is replaced only past that test and otherwise keeps its earlier text. NUCMC is
// tested first and wins when both names occur.
void Field670Parser::ParseAuthority670_PersonalDates_IsNucmcOrNyt(Utf8MarcRecordClass& record) {
    CitationKind = 0;
    if (record.FldTag() != "670" || !record.SfdFindFirst("a", "")) return;
    Current670A = record.SfdText();
    const std::string a = record.SfdNorm();
    if (Holds(a, "NUCMC")) CitationKind = 1;
    else if (HoldsNoCase(a, "NEW YORK TIMES") || HoldsNoCase(a, "TIMES ONLINE") || Holds(a, " NYT")) CitationKind = 2;
}

// Expects the normalized citation and tries rules from specific to general. Many of them return
// their result at once, true or false, so moving a rule up or down changes which texts reach the
// later ones.
bool Field670Parser::ParseAuthority670_PersonalDates_SourceCategory(const std::string& normalizedA) {
    std::string a = normalizedA;
    if (StartsWith(a, "INTERNET ")) {
        a = a.substr(9);
        if (a.size() < 2) return false;
    }
    static const char* const kGroup1[] = {
        "DEVI ", "VIAF ", "LC DA", "LC IN", "LC MA", "LC CO", "LCCN ", "NLM F", "NZ FI", "APIF ", "BGMI ", "BL AU",
        "BRIT ", "CIP D", "CIP I", "COPR ", "DLC I", "ENC J", "HKCAN", "KB WE", "KB ON", "LSU C", "MOSU ", "NUC 1",
        "NUC 5", "NUC 6", "NUC 7", "NUC 8", "NUC 9", "NUC P", "RLIN ", "SANB ", "SUOM ", "SVE B", "WLN D", "US CO"};
    for (const char* p : kGroup1)
        if (PrefixIs(a, p)) return true;
    static const char* const kExact[] = {"AUS", "BM", "NUC", "DEVI", "RLIN", "WNL", "ULAN"};
    for (const char* e : kExact)
        if (a == e) return true;
    static const PrefixWord kGroup2[] = {
        {"AMICU", "AMICUS"},   {"BL DA", "DATABASE"},      {"BL OP", " OPAC"},     {"BL PU", " PUBLIC"},
        {"BL WE", " WEB"},     {"BN OP", " OPALE"},        {"COPYR", "COPYRIGHT"}, {"DAN B", "DAN BOG "},
        {"KONGL", " BIB"},     {"LAC A", "AMICUS"},        {"LIBRA", "LIBRARY CAT"}, {"LIBRI", "LIBRIS "},
        {"NOR B", "NOR BOK"},  {"PREMA", "PREMARC"},       {"SVENS", "SVENSK BOK"}, {"WEB N", " NDL"},
        {"U S C", "U S COPYR"}};
    // The first matching prefix settles the answer: a text that starts with "LIBRA" but lacks
    // "LIBRARY CAT" is refused here and never reaches the general tests at the end.
    for (const PrefixWord& g : kGroup2)
        if (PrefixIs(a, g.prefix)) return Holds(a, g.word);
    if (PrefixIs(a, "BLAIS")) return a == "BLAISE" || HoldsNoCase(a, "BLAISE ");
    if (PrefixIs(a, "BIB N")) return StartsWith(a, "BIB NAT") || StartsWith(a, "BIB NAC");
    if (PrefixIs(a, "BIOG ")) return Holds(a, "GENEAL") && Holds(a, "MASTER");
    if (PrefixIs(a, "CONTE")) return Holds(a, "CONTEMP AU") || Holds(a, "CONTEMPORARY AU");
    if (PrefixIs(a, "INFO ") || PrefixIs(a, "DATA "))
        return Holds(a, " FROM") && (Holds(a, " NLA") || Holds(a, " AUSU"));
    if (PrefixIs(a, "MAGY ")) return Holds(a, " NEM BIB") || Holds(a, " NEMZ BIB");
    if (PrefixIs(a, "NEW D"))
        return Holds(a, "NEW DELHI") && (Holds(a, "OFFICE") || Holds(a, "FILE") || Holds(a, " AUTH"));
    if (PrefixIs(a, "SA NA")) return Holds(a, "NAT BIB") || Holds(a, "NAT LIB");
    if (PrefixIs(a, "SOV E")) return Holds(a, "ENTSIK") && Holds(a, "SLOV");

    if (Holds(a, "WEB OPAC")) return true;
    // Reached only by texts that no five-character rule has settled. Most of the two-letter rules
    // return false as well, which keeps the closing word searches for texts with other beginnings.
    const std::string p2 = UpperAscii(Left(a, 2));
    auto c3In = [&](const std::string& set) { return CharIn(a, 3, set); };
    // "7" or "8" compares with particular characters (an empty one matches neither);
    // "a digit" and "one of 6789" test membership (an empty one belongs to every set).
    auto is78 = [&](const std::string& c) { return c == "7" || c == "8"; };
    const std::string c3 = Mid(a, 3, 1), c4 = Mid(a, 4, 1);
    if (p2 == "AU") return Left(a, 5) == "AUS 1";
    if (p2 == "BN") return Left(a, 3) == "BNF";
    if (p2 == "C " || p2 == "S ") return is78(c3);
    // Takes a "C" with two digits and a blank, such as "C75 ".
    if (p2 == "C7" || p2 == "C8" || p2 == "C9") return c3In("0123456789") && c4 == " ";
    if (p2 == "FI") return c3In("6789");
    // The number may follow directly or after one blank: "JA7" and "JA 7" both pass. NZ below
    // works the same way, with "DATA" as a further way in after the blank.
    if (p2 == "JA") return c3 == " " ? is78(c4) : is78(c3);
    if (p2 == "N7" || p2 == "N8") return true;
    if (p2 == "NL") return Left(a, 4) == "NLC ";
    if (p2 == "NU") {
        const std::string p4 = Left(a, 4);
        return p4 == "NUC5" || p4 == "NUC6" || p4 == "NUC7" || p4 == "NUC8" || p4 == "NUC9";
    }
    if (p2 == "NZ") return c3 == " " ? (is78(c4) || Holds(a, "DATA")) : is78(c3);
    if (p2 == "S7" || p2 == "S8") return true;
    // The added blank lets " CIP D " match at the very end of the citation.
    const std::string spaced = a + " ";
    if (Holds(spaced, " CIP D ") || Holds(spaced, " CIP I ")) return true;
    return Holds(a, "ONLINE CAT") || Holds(a, " AUTHORITY FILE") || Holds(a, " AUTH FILE") || Holds(a, " FILES");
}

// Each mark opens with a blank, so it must begin a word, but its end is left open: " heading" also
// finds " headings".
bool Field670Parser::ParseAuthority670_PersonalDates_CitesHeading(const std::string& line) {
    static const char* const kMarks[] = {" hdg", " heading", " access point", " x-ref", " xref", " cross-ref",
                                         " cross ref"};
    for (const char* mark : kMarks)
        if (HoldsNoCase(line, mark)) return true;
    return false;
}

// Settles an undecided day and month for certain CIP sources by taking the first number as the
// month. With 1950, 5 and 6 the date becomes 19500506. The candidate is changed only after all
// tests have passed; on false it is as it came.
bool Field670Parser::IsCipCitation(Utf8MarcRecordClass& record, DateCandidate& candidate) {
    const long at = InStr(Current670B, TrimBlanks(candidate.SegmentText));
    if (!at || TrimBlanks(candidate.SegmentText).empty()) return false;
    const std::string l = Left(Current670B, at - 1);
    // The added blank lets an opening that consists of "CIP" alone pass the tests with a trailing
    // blank.
    const std::string opening = Norm(record, l) + " ";
    if (!StartsWith(opening, "CIP ") && !StartsWith(opening, "ECIP ") && !StartsWith(opening, "E CIP ")) return false;
    std::string label = l;
    // Isolates the label that introduces the segment: from "CIP t.p. (J. Smith) data sheet (b.
    // 5-6-50" it drops everything up to the last ")" and from the next "(" on, which leaves "data
    // sheet".
    const long close = InStrRev(label, ")");
    if (close) label = Mid(label, close + 1);
    const long open = InStr(label, "(");
    if (open) label = Left(label, open - 1);
    label = Norm(record, label);
    if (StartsWith(label, "CIP ")) label = label.substr(4);
    static const char* const kLabels[] = {"DATA SHT", "DATA SH", "DATA SHEET", "DATA VIEW", "DATAVIEW",
                                          "PUB INFO", "GALLEY",  "GALLEYS",    "D S"};
    bool known = false;
    for (const char* k : kLabels) known = known || label == k;
    if (!known) return false;
    candidate.Ambiguity = 2;
    candidate.DateText = candidate.Year + Pad2(candidate.AmbiguousNumber1) + Pad2(candidate.AmbiguousNumber2);
    candidate.Month = Pad2(candidate.AmbiguousNumber1);
    candidate.Day = Pad2(candidate.AmbiguousNumber2);
    candidate.AmbiguousPossibility1.clear();
    candidate.AmbiguousPossibility2.clear();
    return true;
}

// Reads the words before each hyphen as a year, as year, month and day, or as year and month, and
// what follows the hyphen as a possible death. The answer tells that such a date was read, not
// that a candidate was stored.
bool Field670Parser::ParseAuthority670_PersonalDates_TitleYear(Utf8MarcRecordClass& record, const std::string& segment) {
    if (Holds(segment, "title:")) return false;
    bool found = false;
    // Worked out once for the segment, because FormBefore needs it again at each hyphen.
    const std::vector<size_t> starts = CharacterStarts(segment);
    for (long hyphen = InStr(segment, "-"); hyphen; hyphen = InStr(segment, "-", hyphen + 1)) {
        // Only the last three words of the form before the hyphen are read.
        std::string left = FormBefore(record, segment, starts, static_cast<size_t>(hyphen - 1), 3);
        const std::string w = TakeLastWord(left);
        std::string d;
        bool spanTest = false;
        std::string probe = w;
        const long value = LeadingDigitsValueBlanksIgnored(w);
        if (IsFourDigitYear(record, probe)) {
            d = probe;
            // The last word is a day, so month and year are taken backwards from the words before
            // it: "1950 May 5-" gives the day 5, then May, then 1950.
            spanTest = true;
        } else if (value >= 1 && value <= 31) {
            const std::string monthWord = TakeLastWord(left);
            std::string month;
            if (!WordIsMonth(monthWord, month, " 19, 2013")) continue;
            std::string year = TakeLastWord(left);
            if (!IsFourDigitYear(record, year)) continue;
            d = year + month + Pad2(value);
            spanTest = true;
        } else if (value == 0) {
            std::string month;
            if (!WordIsMonth(w, month, " 19, 2013")) continue;
            std::string year = TakeLastWord(left);
            if (!IsFourDigitYear(record, year)) continue;
            d = year + "-" + month;
        } else {
            continue;
        }
        // The rest after the hyphen, taken only once the text before it gave a date.
        std::string r = TrimBlanks(Mid(segment, hyphen + 1));
        if (spanTest && !Norm(record, r).empty()) {
            // A closing bracket at the end is not part of the second year. One at the start, or a
            // comma or semicolon, means that nothing was written after the hyphen, and the range
            // counts as open.
            if (EndsWith(r, ")") || EndsWith(r, "]")) r = TrimBlanks(Left(r, Len(r) - 1));
            if (StartsWith(r, ")") || StartsWith(r, ",") || StartsWith(r, ";")) {
                r.clear();
            } else {
                // A two-digit second year is widened for this comparison only; `r` itself stays as
                // written. 1850-1975 spans 125 years and is passed over, since more than 100 is no
                // life span here.
                std::string widened = r.size() == 2 ? ExpandTwoDigitYear(r) : r;
                const long span =
                    LeadingDigitsValueBlanksIgnored(widened) - LeadingDigitsValueBlanksIgnored(Left(d, 4));
                if (span < MinimumLifeSpan || span > 100) continue;
            }
        }
        found = true;
        if (!Norm(record, r).empty() && LeadingDigitsValueBlanksIgnored(r) - LeadingDigitsValueBlanksIgnored(d) < 24)
            continue;
        AddCandidateDate(1, d, DateSource::DatabaseOrCipYear, false);
        if (!r.empty()) {
            std::string words = Norm(record, r);
            std::string y = TakeFirstWord(words);
            // The birth has already been stored, so a second part without a usable year loses only
            // the death.
            if (!IsFourDigitYear(record, y)) continue;
            const std::string monthWord = TakeFirstWord(words);
            std::string month;
            std::string death = y;
            if (WordIsMonth(monthWord, month, " 19, 2013")) {
                const long day = LeadingDigitsValueBlanksIgnored(TakeFirstWord(words));
                death = day >= 1 && day <= 31 ? y + month + Pad2(day) : y + "-" + month;
            }
            AddCandidateDate(2, death, DateSource::DatabaseOrCipYear, false);
        }
    }
    return found;
}

// Remembers the last text and its answer, since the same text may be asked about repeatedly. Only
// spaces and complete CR LF pairs count as blank; a lone CR or LF makes the text not blank.
bool Field670Parser::OnlyBlankLines(const std::string& text) {
    if (text == blankLinesText_) return blankLinesAnswer_;
    bool blank = true;
    for (size_t i = 0; i < text.size() && blank; ++i) {
        if (text[i] == ' ') continue;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        blank = false;
    }
    blankLinesText_ = text;
    blankLinesAnswer_ = blank;
    return blank;
}

bool Field670Parser::ParseAuthority670_PersonalDates_DatabaseYearAlone(Utf8MarcRecordClass& record,
                                                                       const std::string& text) {
    // The CIP text of a 670 without CIP pieces is one blank line for each line of the
    // working text: nothing in it can answer.
    if (OnlyBlankLines(text)) return false;
    const int savedSegment = CurrentSegmentNumber;
    const bool manyLines = Holds(text, kCrLf);
    // With several lines, each counts as a segment of its own, numbered from 1. A single line
    // keeps the number the caller had set.
    if (manyLines) CurrentSegmentNumber = 0;
    // The destructor puts the segment number back on each way out, including the return from
    // inside the loop.
    struct Restore {
        int& target;
        int value;
        ~Restore() { target = value; }
    } restore{CurrentSegmentNumber, savedSegment};

    size_t at = 0;
    bool more = true;
    while (more) {
        // Looked up before NextPiece moves `at`, so the piece after the last line break is still
        // read and the loop then ends.
        more = text.find(kCrLf, at) != std::string::npos;
        std::string line = NextPiece(text, at, kCrLf);
        if (manyLines) ++CurrentSegmentNumber;
        if (YearAloneInLine(record, line)) return true;
    }
    return false;
}

// Reads the lines chosen by PlanCipText and stops at the first that answers. A line whose earlier
// reading found nothing is skipped while its segment's stamp is unchanged, and once a whole pass
// has been kept, only changed or unheld lines are visited.
bool Field670Parser::ParseAuthority670_PersonalDates_CipTextYearAlone(Utf8MarcRecordClass& record) {
    if (cipLines_.empty()) return false;
    const int savedSegment = CurrentSegmentNumber;
    struct Restore {
        int& target;
        int value;
        ~Restore() { target = value; }
    } restore{CurrentSegmentNumber, savedSegment};
    if (cipReadingsKept_ && cipKeptStamp_ == StampOfCipChanges()) return ReadChangedCipLines(record);
    cipReadingsKept_ = false;
    for (CipLine& line : cipLines_) {
        if (cipManyLines_) CurrentSegmentNumber = line.number;
        const CipStamp stamp = StampOfSegment(CurrentSegmentNumber);
        // Skipping must leave the same state as reading: if the line had set the month kind, that
        // value is set again, because later lines may depend on it.
        if (line.held && line.stamp == stamp) {
            if (line.setsMonthKind) CurrentMonthKind = line.monthKind;
            continue;
        }
        readEveryCandidate_ = false;
        const long settings = monthKindSettings_;
        // Cleared before the reading, so a line that answers and returns early is not taken for a
        // finished one next time. The stamp was also taken beforehand and describes the state the
        // reading started from.
        line.held = false;
        if (YearAloneInLine(record, line.text)) return true;
        line.held = !readEveryCandidate_;
        line.stamp = stamp;
        line.setsMonthKind = monthKindSettings_ != settings;
        line.monthKind = CurrentMonthKind;
    }
    // Kept only for several lines, because ReadChangedCipLines finds a line by taking its number
    // as its segment number. A single line is read under whatever number the caller has.
    if (cipManyLines_) KeepCipReadings();
    return false;
}

// Builds the two sets of places that ReadChangedCipLines works from: lines that set the month kind
// and lines that must be read again. The places are indexes into cipLines_, so PlanCipText has to
// drop these readings whenever it rebuilds that list.
void Field670Parser::KeepCipReadings() {
    cipMonthKindLines_.clear();
    cipUnheldLines_.clear();
    for (int i = 0; i < static_cast<int>(cipLines_.size()); ++i) {
        if (cipLines_[static_cast<size_t>(i)].setsMonthKind) cipMonthKindLines_.insert(i);
        if (!cipLines_[static_cast<size_t>(i)].held) cipUnheldLines_.insert(i);
    }
    cipChangedSegments_.clear();
    cipKeptStamp_ = StampOfCipChanges();
    cipReadingsKept_ = true;
}

// Brings a kept pass up to date by reading only the unheld lines and those of changed segments,
// while leaving the month kind as a pass over all lines would.
bool Field670Parser::ReadChangedCipLines(Utf8MarcRecordClass& record) {
    const int incoming = CurrentMonthKind;
    std::vector<int> lines(cipUnheldLines_.begin(), cipUnheldLines_.end());
    for (int segment : cipChangedSegments_) {
        // The binary search relies on cipLines_ being in rising line order, as PlanCipText fills
        // it. A changed segment without a planned line is ignored.
        const auto found = std::lower_bound(cipLines_.begin(), cipLines_.end(), segment,
                                            [](const CipLine& line, int number) { return line.number < number; });
        if (found != cipLines_.end() && found->number == segment)
            lines.push_back(static_cast<int>(found - cipLines_.begin()));
    }
    cipChangedSegments_.clear();
    // A line can be both unheld and changed; sorting and removing repeats makes it read once, in
    // text order, which the month kind requires.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    // The month kind as the lines before a line left it.
    auto kindBefore = [&](int place) {
        const auto after = cipMonthKindLines_.lower_bound(place);
        return after == cipMonthKindLines_.begin() ? incoming : cipLines_[static_cast<size_t>(*std::prev(after))].monthKind;
    };
    for (size_t t = 0; t < lines.size(); ++t) {
        const int place = lines[t];
        CipLine& line = cipLines_[static_cast<size_t>(place)];
        CurrentSegmentNumber = line.number;
        CurrentMonthKind = kindBefore(place);
        const CipStamp stamp = StampOfSegment(line.number);
        readEveryCandidate_ = false;
        const long settings = monthKindSettings_;
        line.held = false;
        if (YearAloneInLine(record, line.text)) {
            // This line and those not reached are read again next time.
            cipUnheldLines_.insert(place);
            // Starts at `t` itself. The stamp is renewed below, so the next call comes back to
            // this method and finds these lines in the list.
            for (size_t u = t; u < lines.size(); ++u)
                cipChangedSegments_.push_back(cipLines_[static_cast<size_t>(lines[u])].number);
            cipKeptStamp_ = StampOfCipChanges();
            return true;
        }
        line.held = !readEveryCandidate_;
        line.stamp = stamp;
        line.setsMonthKind = monthKindSettings_ != settings;
        line.monthKind = CurrentMonthKind;
        // Updated at once, because kindBefore for a later line in this same loop must see the new
        // state.
        if (line.setsMonthKind) cipMonthKindLines_.insert(place);
        else cipMonthKindLines_.erase(place);
        if (line.held) cipUnheldLines_.erase(place);
        else cipUnheldLines_.insert(place);
    }
    // The last line that sets a month kind decides the final value, even when that line was not
    // read again in this call.
    CurrentMonthKind = cipMonthKindLines_.empty() ? incoming
                                                  : cipLines_[static_cast<size_t>(*cipMonthKindLines_.rbegin())].monthKind;
    cipKeptStamp_ = StampOfCipChanges();
    return false;
}

namespace {

// Whether a word, as the month reader would take it, is a month of another calendar or
// a Roman numeral: reading it sets the month kind of the 670.
bool WordSetsMonthKind(const std::string& word) {
    if (word.empty()) return false;
    // The word is given the start of a year to stand before. A word that matches no month form
    // gives null, and both null and kind 0 mean that the month kind stays as it is.
    const MonthForm* form = MonthFormAtStart(word + " 19");
    return form && form->kind != 0;
}

}  // namespace

void Field670Parser::PlanCipText(Utf8MarcRecordClass& record) {
    // Both resets come before the early return below, so readings of an earlier text cannot be
    // used with the new plan.
    cipReadingsKept_ = false;
    cipChangedSegments_.clear();
    // The CIP text is read again for every segment that reaches it. A line gives a date
    // only through the title-year reading (a hyphen, no "title:"), the punctuation
    // reading (a digit after a blank, hyphen, slash or bracket) or three words alone;
    // without those, reading it only tests its terms, and those tests change nothing
    // but the month kind, through a word of another calendar or a Roman numeral.
    // Brackets and Minguo years are rewritten by the term tests, so lines holding them
    // are always read. Lines that can do nothing are left out of the plan.
    cipLines_.clear();
    const std::string& text = Current670CipText;
    cipManyLines_ = Holds(text, kCrLf);
    if (OnlyBlankLines(text)) return;
    size_t at = 0;
    int number = 0;
    bool more = true;
    while (more) {
        more = text.find(kCrLf, at) != std::string::npos;
        std::string line = NextPiece(text, at, kCrLf);
        // Counted before blank lines are skipped, so the number stays the line's true place in the
        // text and matches the numbering in DatabaseYearAlone.
        ++number;
        if (TrimBlanks(line).empty()) continue;
        bool live = Holds(line, "[") || HoldsNoCase(line, " MINGUO") || HoldsNoCase(line, " MIN GUO") ||
                    (Holds(line, "-") && !Holds(line, "title:"));
        for (size_t i = 0; !live && i + 1 < line.size(); ++i)
            live = (line[i] == ' ' || line[i] == '-' || line[i] == '/' || line[i] == ']') && IsDigit(line[i + 1]);
        if (!live) {
            std::string words = Norm(record, line);
            // Two blanks in the normalized line mean three words, the form that YearAloneInLine
            // reads last.
            live = std::count(words.begin(), words.end(), ' ') == 2;
            while (!live && !words.empty()) live = WordSetsMonthKind(TakeFirstWord(words));
        }
        if (live) cipLines_.push_back({number, std::move(line)});
    }
}

// Takes the line by value because the term test may rewrite it, and the readers after it work on
// the rewritten text. The plain three-word reading comes last, when the title-year and punctuation
// readings have both found nothing.
bool Field670Parser::YearAloneInLine(Utf8MarcRecordClass& record, std::string line) {
    if (TrimBlanks(line).empty()) return false;
    if (ParseAuthority670_PersonalDates_ForbiddenTerms(record, line) == 1) return false;
    if (ParseAuthority670_PersonalDates_TitleYear(record, line)) return true;
    if (ParseAuthority670_PersonalDates_PunctuationExtraction(record, line)) return true;
    std::string words = Norm(record, line);
    const std::string w1 = TakeFirstWord(words);
    const std::string w2 = TakeFirstWord(words);
    std::string w3 = TakeFirstWord(words);
    // Exactly three words are required: a fourth one left in `words` ends the reading.
    if (w1.empty() || w2.empty() || w3.empty() || !words.empty()) return false;
    if (w3.size() == 2) w3 = ExpandTwoDigitYear(w3);
    else if (w3.size() != 4) return false;
    std::string month;
    std::string day;
    // The month may be the first or the second word, and the other one is then the day. A month
    // with an unusable day stores nothing, not even the year.
    if (WordIsMonth(w1, month, " 19, 1923")) day = w2;
    else if (WordIsMonth(w2, month, " 19, 1923")) day = w1;
    if (!month.empty()) {
        const long d = LeadingDigitsValueBlanksIgnored(day);
        if (d >= 1 && d <= 31 && IsFourDigitYear(record, w3)) {
            AddCandidateDate(1, w3 + month + Pad2(d), DateSource::DatabaseOrCipYear, false);
            return true;
        }
        return false;
    }
    const long d1 = LeadingDigitsValueBlanksIgnored(w1), d2 = LeadingDigitsValueBlanksIgnored(w2);
    if (d1 <= 0 || d2 <= 0) return false;
    // The year must be a year before anything is stored from it.
    if (!IsFourDigitYear(record, w3)) return false;
    // If both numbers could be months, or neither could, their order cannot be told and only the
    // year is stored: "5 6 1950" gives 1950.
    if ((d1 > 12 && d2 > 12) || (d1 <= 12 && d2 <= 12)) {
        AddCandidateDate(1, w3, DateSource::DatabaseOrCipYear, false);
        return true;
    }
    // Just one number is 12 or less here, and it must be the month: "25 5 1950" gives 19500525.
    const long m = d1 <= 12 ? d1 : d2;
    const long dd = d1 <= 12 ? d2 : d1;
    AddCandidateDate(1, w3 + Pad2(m) + Pad2(dd), DateSource::DatabaseOrCipYear, false);
    return true;
}
