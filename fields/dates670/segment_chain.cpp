// The keyword scan of a segment and the chain of recognisers run over it.
#include <cmath>
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

// The rest of the segment from 1-based `from`, upper-cased and trimmed.
std::string RestFrom(const std::string& segment, long from) { return TrimBlanks(UpperAscii(Mid(segment, from))); }

// Keeps a death date out of the birth reader: "1900 D. 1980" becomes "1900". Text without the mark
// is returned whole.
std::string CutBeforeD(const std::string& text) {
    const long at = InStrNoCase(text, " D.");
    return at ? Left(text, at - 1) : text;
}

// Tests the first two letters alone, with no blank required after them. Callers leave such a text
// unread after "geb.", "gest.", "starb" and "passed away".
bool UmRule(const std::string& text) { return StartsWith(UpperAscii(text), "UM"); }

// Expects upper-case text, as RestFrom gives it. The blank put in front lets an article at the
// very start match, and replacing with a blank keeps the neighbouring words apart. With " EL " as
// second, "EL 5 DE MAYO DE 1900" becomes "5 MAYO 1900".
std::string Cleanup(Utf8MarcRecordClass& record, const std::string& rest, const char* second) {
    std::string t = " " + rest;
    t = record.ReplaceCharacters(t, " EN ", " ", false);
    t = record.ReplaceCharacters(t, second, " ", false);
    t = record.ReplaceCharacters(t, " DE ", " ", false);
    return TrimBlanks(RemoveRepeatedCharacters(t, " "));
}

// The state of one keyword scan over a segment.
struct KeywordScan {
    // These references tie the scan to the caller's parser, record and segment, so it must not
    // outlive the call that built it.
    Field670Parser& parser;
    Utf8MarcRecordClass& record;
    const std::string& segment;
    long length;
    // Positions found in the segment are used in this copy too, which works only while both have
    // the same length.
    std::string upper;
    std::string acute;
    // The first flag tells the date reader that the keyword was "b." or "d.", and it stays set
    // until another keyword changes it. The second is set when a "d." gives no date, and later
    // ones after a blank in this segment are then passed over.
    bool abbreviation = false, failedAbbreviation = false;
    // Holds the text last handed to the date reader, which NoteNoticeAndAgeAtDeath reads again.
    // The other string fills the argument where a birth passes EarlyKeywordYear.
    std::string keywordText{}, scratch{};

    // Case matters here, unlike in AtUpper, whose words must be given in upper case.
    bool At(long p, const std::string& word) const { return Mid(segment, p, Len(word)) == word; }
    bool AtUpper(long p, const std::string& word) const { return Mid(upper, p, Len(word)) == word; }
    void Birth(std::string text);
    bool Death(std::string text);
};

// Kind 1 stands for birth, as kind 2 does for death. Whether a date was read is not reported.
void KeywordScan::Birth(std::string text) {
    keywordText = text;
    parser.ParseAuthority670_PersonalDates_DateAfterKeyword(1, record, keywordText, abbreviation,
                                                            parser.EarlyKeywordYear);
}

// After a death keyword: a New York Times notice is read when this segment gave no death
// date, and an age at death ("aged 84", "at 84") is noted; ages that disagree leave "%%".
void NoteNoticeAndAgeAtDeath(KeywordScan& scan) {
    Field670Parser& parser = scan.parser;
    const std::string& keywordText = scan.keywordText;
    if (parser.CitationKind == 2) {
        bool fromSegment = false;
        if (parser.DeathDateCount > 0) {
            const DateCandidate& last = parser.Death(parser.DeathDateCount);
            // Both the 670 and the segment must match; a death date from an earlier segment does
            // not stop the notice from being read.
            fromSegment = last.Field670SequenceNumber == parser.Current670SequenceNumber &&
                          last.Field670SegmentNumber == parser.CurrentSegmentNumber;
        }
        if (!fromSegment) parser.ParseAuthority670_PersonalDates_NytDeath(2, scan.record, keywordText);
    }
    std::string age;
    // The more specific wordings come first, because " AT " may just as well introduce a place.
    // From "MAY 3, 1990 AGED 84 YEARS" the text after the keyword is "84 YEARS", later cut to
    // "84".
    long p = Rat(keywordText, " AGED ");
    if (p) age = Norm(scan.record, TrimBlanks(Mid(keywordText, p + 6)));
    else if ((p = Rat(keywordText, "AGE OF"))) age = TrimBlanks(Mid(keywordText, p + 6));
    else if ((p = Rat(keywordText, " AGE "))) age = TrimBlanks(Mid(keywordText, p + 5));
    else if ((p = Rat(keywordText, " AT "))) age = TrimBlanks(Mid(keywordText, p + 4));
    else return;
    // Turns away words, as in "AT HOME", and a leading zero.
    if (age.empty() || age[0] < '1' || age[0] > '9') return;
    const long blank = InStr(age, " ");
    if (blank) age = Left(age, blank - 1);
    // Conversion stops at the first character that cannot belong to a number, so "84," still gives
    // 84. The bounds below keep the cast to long within range.
    const double value = std::nearbyint(std::atof(age.c_str()));
    if (value < 1 || value > 1e6) return;
    const std::string text = std::to_string(static_cast<long>(value));
    // Once "%%" is stored it equals no later age, so the disagreement remains.
    if (parser.StatedAgeAtDeath.empty()) parser.StatedAgeAtDeath = text;
    else if (parser.StatedAgeAtDeath != text) parser.StatedAgeAtDeath = "%%";
}

// The notice and age step comes after the date reader, since it checks whether this segment has
// just yielded a death date. It runs even when the reader found nothing; the result returned is
// the reader's alone.
bool KeywordScan::Death(std::string text) {
    keywordText = text;
    const bool read = parser.ParseAuthority670_PersonalDates_DateAfterKeyword(2, record, keywordText, abbreviation,
                                                                              scratch);
    NoteNoticeAndAgeAtDeath(*this);
    return read;
}

// A burial date gives the death date only its year; one in January is dropped.
void KeepBurialYearOnly(Field670Parser& parser) {
    // The caller must make sure that the list holds a death.
    DateCandidate& last = parser.Death(parser.DeathDateCount);
    std::string month;
    if (last.DateText.size() == 8) month = Mid(last.DateText, 5, 2);
    else if (last.DateText.size() == 7) month = Mid(last.DateText, 6, 2);
    if (last.DateText.size() == 8 || last.DateText.size() == 7) {
        // Someone buried in January may have died in the December before, so even the year is
        // uncertain and the candidate is removed by lowering the count. A burial on 19500315
        // leaves 1950.
        if (LeadingDigitsValueBlanksIgnored(month) < 2) --parser.DeathDateCount;
        else last.DateText = Left(last.DateText, 4);
    }
}

// "b.", "born", "birth date", "birth year" and "buried"; false when the scan stops (a
// "born" in a segment that also says "died").
bool ReadBornOrBuried(KeywordScan& scan, long p) {
    const std::string& segment = scan.segment;
    if (scan.At(p, " b.")) {
        scan.abbreviation = true;
        // The death part is cut off here; the scan still reaches its "d." later and reads it
        // separately.
        scan.Birth(CutBeforeD(RestFrom(segment, p + 3)));
    } else if (scan.AtUpper(p, " BORN")) {
        if (HoldsNoCase(segment, "DIED")) return false;
        scan.abbreviation = false;
        scan.Birth(RestFrom(segment, p + 5));
    } else if (scan.AtUpper(p, " BIRTH DATE")) {
        scan.abbreviation = false;
        // The longer phrase takes 14 characters, so 15 also passes the blank after it; 11 is the
        // length of the shorter one.
        scan.Birth(RestFrom(segment, scan.AtUpper(p, " BIRTH DATE IS") ? p + 15 : p + 11));
    } else if (scan.AtUpper(p, " BIRTH YEAR")) {
        scan.abbreviation = false;
        scan.Birth(RestFrom(segment, p + 11));
    } else if (scan.AtUpper(p, " BURIED")) {
        scan.abbreviation = false;
        // The count is tested after the reader has run. Without a successful read, the last death
        // would be an older one and must keep its month and day.
        if (scan.Death(RestFrom(segment, p + 7)) && scan.parser.DeathDateCount > 0) KeepBurialYearOnly(scan.parser);
    }
    return true;
}

// "d." (death, or "d.o.b." and its spacings for birth; never after a doctorate), "dead",
// "died", "dies", "death date", "death", "date of death", "dob" and "decede".
void ReadDiedOrDateOfBirth(KeywordScan& scan, long p) {
    const std::string& segment = scan.segment;
    if (scan.At(p, " d.")) {
        // The text before the keyword decides, so the "d." of a degree does not start a death
        // date.
        if (FollowsDoctorate(scan.record, Left(segment, p - 1))) return;
        // The birth spellings must be tested before the plain "d.", which they also match and
        // which would turn a birth into a death.
        if (scan.At(p, " d.o.b.")) scan.Birth(CutBeforeD(RestFrom(segment, p + 8)));
        else if (scan.At(p, " d. o. b.")) scan.Birth(CutBeforeD(RestFrom(segment, p + 10)));
        else if (scan.At(p, " d. of b.")) scan.Birth(CutBeforeD(RestFrom(segment, p + 10)));
        else {
            scan.abbreviation = true;
            if (scan.failedAbbreviation) return;
            if (!scan.Death(RestFrom(segment, p + 3))) scan.failedAbbreviation = true;
        }
        return;
    }
    // Keeps longer words such as "Deadline" and the name "Diedrich" from counting as keywords.
    auto followedByEnd = [&](long next) {
        return next > scan.length || Mid(segment, next, 1) == ":" || Mid(segment, next, 1) == " ";
    };
    if (scan.AtUpper(p, " DEAD")) {
        if (!followedByEnd(p + 5)) return;
        // Noted even when no date can be read after the keyword.
        if (HoldsNoCase(segment, "FOUND DEAD")) scan.parser.FoundDead = true;
        scan.abbreviation = false;
        scan.Death(RestFrom(segment, p + 5));
    } else if (scan.AtUpper(p, " DIED")) {
        if (!followedByEnd(p + 5)) return;
        scan.abbreviation = false;
        scan.Death(RestFrom(segment, p + 5));
    } else if (scan.AtUpper(p, " DIES ")) {
        scan.abbreviation = false;
        scan.Death(RestFrom(segment, p + 6));
    } else if (scan.AtUpper(p, " DEATH DATE")) {
        // Tested before " DEATH ", which would also match and leave the word DATE in front of the
        // date.
        scan.abbreviation = false;
        scan.Death(RestFrom(segment, p + 11));
    } else if (scan.AtUpper(p, " DEATH ")) {
        scan.abbreviation = false;
        scan.Death(RestFrom(segment, p + 7));
    } else if (scan.AtUpper(p, " DATE OF DEATH")) {
        scan.Death(RestFrom(segment, p + 15));
    } else {
        // The word is compared in its normalized form, so the accented and plain spellings can
        // meet in one test.
        const std::string word = FirstWord(Norm(scan.record, Mid(segment, p)));
        if (word == "DOB") {
            scan.Birth(CutBeforeD(RestFrom(segment, p + 5)));
        } else if (word == "DECEDE" || word == "DECEDEE") {
            // The raw word's length varies with its accents, so the text is taken from the next
            // blank rather than at a fixed offset. If no blank follows, there is no date to read.
            const long blank = InStr(segment, " ", p + 1);
            if (!blank) return;
            std::string rest = RestFrom(segment, blank + 1);
            if (StartsWith(rest, "LE ")) rest = rest.substr(3);
            scan.Death(rest);
        }
    }
}

// "murdered", and "meurt" and "murio" (with or without its accent), articles dropped.
void ReadMurderedOrDied(KeywordScan& scan, long p) {
    // These keywords match in lower case only. The French and Spanish ones need a blank after
    // them, which keeps longer words out.
    const std::string& segment = scan.segment;
    if (scan.At(p, " murdered")) {
        scan.abbreviation = false;
        scan.Death(RestFrom(segment, p + 9));
    } else if (scan.At(p, " meurt ")) {
        scan.abbreviation = false;
        scan.Death(Cleanup(scan.record, RestFrom(segment, p + 7), " LE "));
    } else if (scan.At(p, " murio ")) {
        scan.abbreviation = false;
        scan.Death(Cleanup(scan.record, RestFrom(segment, p + 7), " EL "));
    } else if (scan.At(p, " murio" + scan.acute + " ")) {
        scan.abbreviation = false;
        // The accent is a separate mark after the letter, so the offset grows by the mark's length
        // in bytes.
        scan.Death(Cleanup(scan.record, RestFrom(segment, p + 7 + Len(scan.acute)), " EL "));
    }
}

// "ne", "nee" (accented), "nacio" (with or without its accent) and "nacido".
void ReadFrenchOrSpanishBorn(KeywordScan& scan, long p) {
    const std::string& segment = scan.segment;
    const std::string& acute = scan.acute;
    // A plain "ne" is not accepted, since it is also the French negation; the accent is required.
    if (Mid(segment, p + 2, 1) == "e") {
        if (scan.At(p, " ne" + acute + " ")) {
            scan.abbreviation = false;
            scan.Birth(RestFrom(segment, p + 4 + Len(acute)));
        } else if (scan.At(p, " ne" + acute + "e ")) {
            scan.abbreviation = false;
            scan.Birth(RestFrom(segment, p + 5 + Len(acute)));
        }
    } else if (scan.At(p, " nacio ")) {
        scan.abbreviation = false;
        scan.Birth(Cleanup(scan.record, RestFrom(segment, p + 7), " EL "));
    } else if (scan.At(p, " nacio" + acute + " ")) {
        scan.abbreviation = false;
        scan.Birth(Cleanup(scan.record, RestFrom(segment, p + 7 + Len(acute)), " EL "));
    } else if (scan.At(p, " nacido ")) {
        scan.abbreviation = false;
        scan.Birth(Cleanup(scan.record, RestFrom(segment, p + 8), " EL "));
    }
}

// The keyword that the blank at `p` may begin, chosen by its first letter; false when the
// scan stops.
bool ReadKeywordAfterBlank(KeywordScan& scan, long p) {
    const std::string& segment = scan.segment;
    // The index counts from 0 and p from 1, so this is the character after the blank. The scan
    // stops one short of the end, which keeps it within the segment.
    switch (segment[static_cast<size_t>(p)]) {
        case '*':
            scan.abbreviation = false;
            // The asterisk and one character after it are skipped, so " * 1900" gives "1900".
            scan.Birth(RestFrom(segment, p + 3));
            break;
        case 'b':
        case 'B': return ReadBornOrBuried(scan, p);
        case 'd':
        case 'D': ReadDiedOrDateOfBirth(scan, p); break;
        case 'a':
            if (scan.At(p, " assassinated")) {
                scan.abbreviation = false;
                scan.Death(RestFrom(segment, p + 13));
            }
            break;
        case 'c':
        case 'C':
            // The second word may stand anywhere later in the segment; "committed" alone says
            // nothing about a death.
            if (scan.At(p, " committed") && HoldsNoCase(Mid(segment, p), "SUICIDE")) {
                scan.abbreviation = false;
                scan.Death(RestFrom(segment, p + 10));
            }
            break;
        case 'e':
            if (scan.At(p, " executed")) {
                scan.abbreviation = false;
                scan.Death(RestFrom(segment, p + 9));
            }
            break;
        case 'g':
            if (scan.At(p, " geb.")) {
                scan.abbreviation = false;
                const std::string rest = RestFrom(segment, p + 5);
                // As with "b.", a death part later in the same text is cut off before the birth is
                // read.
                if (!UmRule(rest)) scan.Birth(CutBeforeD(rest));
            } else if (scan.At(p, " gest.")) {
                scan.abbreviation = false;
                const std::string rest = RestFrom(segment, p + 6);
                if (!UmRule(rest)) scan.Death(rest);
            }
            break;
        case 'k':
            if (scan.At(p, " killed")) {
                scan.abbreviation = false;
                scan.Death(RestFrom(segment, p + 8));
            }
            break;
        case 'm': ReadMurderedOrDied(scan, p); break;
        case 'n': ReadFrenchOrSpanishBorn(scan, p); break;
        case 'p':
            if (scan.At(p, " passed away")) {
                scan.abbreviation = false;
                const std::string rest = RestFrom(segment, p + 12);
                if (!UmRule(rest)) scan.Death(rest);
            }
            break;
        case 's':
            if (scan.At(p, " starb")) {
                scan.abbreviation = false;
                const std::string rest = RestFrom(segment, p + 6);
                if (!UmRule(rest)) scan.Death(rest);
            }
            break;
        default: break;
    }
    return true;
}

}  // namespace

// Walks the segment once and hands the text after a keyword to the date reader, so one segment can
// yield both a birth and a death. holdsDigit is set but not cleared here, and a zero does not
// count as a digit.
void Field670Parser::ParseAuthority670_PersonalDates_BirthAndDeathLoop(Utf8MarcRecordClass& record, std::string segment,
                                                                      bool& holdsDigit) {
    const long length = Len(segment);
    if (length < 2) return;
    KeywordScan scan{*this, record, segment, length, UpperAscii(segment), record.MarcAcute()};
    for (long p = 1; p <= length - 1; ++p) {
        const char c = segment[static_cast<size_t>(p - 1)];
        if (c >= '1' && c <= '9') {
            holdsDigit = true;
            continue;
        }
        if (c == '-') {
            // Covers "1900-d. 1980", where no blank stands before the keyword and the test below
            // would miss it.
            if (scan.At(p, "-d.")) {
                scan.abbreviation = true;
                scan.Death(RestFrom(segment, p + 3));
            }
            continue;
        }
        if (c != ' ') continue;
        // Stopping here also leaves later digits unseen, so holdsDigit reflects only the part
        // already walked.
        if (!ReadKeywordAfterBlank(scan, p)) return;
    }
}

// The recognisers run in a fixed order and the first to report success ends the chain, so moving
// one changes which reading wins.
void Field670Parser::ParseAuthority670_PersonalDates_ParseSegment(Utf8MarcRecordClass& record, std::string segment,
                                                                 bool segmentFlag) {
    if (ParseAuthority670_PersonalDates_LastGasp_09(record, segment)) return;
    if (ParseAuthority670_PersonalDates_ForbiddenTerms(record, segment) == 1) return;
    // Its result is ignored on purpose of order: dates for the record's own years are added first,
    // and the segment still goes on to the later recognisers. For citation kind 1 this is the last
    // step.
    ParseAuthority670_PersonalDates_ConfirmRecordDates(record, segment);
    if (CitationKind == 1) return;
    if (ParseAuthority670_PersonalDates_YearOnlyRange(record, segment)) return;
    if (ParseAuthority670_PersonalDates_FullDateRange(record, segment)) return;
    if (ParseAuthority670_PersonalDates_DateOfBirthPhrase(record, segment)) return;
    // These two run only while both lists are empty, so they cannot compete with a date already
    // found.
    if (segmentFlag && BirthDateCount == 0 && DeathDateCount == 0) {
        if (ParseAuthority670_PersonalDates_DatabaseYearAlone(record, segment)) return;
        if (ParseAuthority670_PersonalDates_TitleYear(record, segment)) return;
    }
    if (ParseAuthority670_PersonalDates_CipTextYearAlone(record)) return;
    if (ParseAuthority670_PersonalDates_AgeConstruction(record, segment)) return;
    if (ParseAuthority670_PersonalDates_NameAndYear(record, segment)) return;
    // The last resort: it needs a birth year from the record itself, and nothing follows it, so
    // its result is not used.
    ParseAuthority670_PersonalDates_MonthDayAlone(record, segment);
}
