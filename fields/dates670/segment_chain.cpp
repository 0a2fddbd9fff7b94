// The keyword scan of a segment and the chain of recognisers run over it.
#include <cmath>
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

// The rest of the segment from 1-based `from`, upper-cased and trimmed.
std::string RestFrom(const std::string& segment, long from) { return TrimBlanks(UpperAscii(Mid(segment, from))); }

std::string CutBeforeD(const std::string& text) {
    const long at = InStrNoCase(text, " D.");
    return at ? Left(text, at - 1) : text;
}

bool UmRule(const std::string& text) { return StartsWith(UpperAscii(text), "UM"); }

std::string Cleanup(Utf8MarcRecordClass& record, const std::string& rest, const char* second) {
    std::string t = " " + rest;
    t = record.ReplaceCharacters(t, " EN ", " ", false);
    t = record.ReplaceCharacters(t, second, " ", false);
    t = record.ReplaceCharacters(t, " DE ", " ", false);
    return TrimBlanks(RemoveRepeatedCharacters(t, " "));
}

}  // namespace

void Field670Parser::ParseAuthority670_PersonalDates_BirthAndDeathLoop(Utf8MarcRecordClass& record, std::string segment,
                                                                      bool& holdsDigit) {
    const long length = Len(segment);
    if (length < 2) return;
    const std::string upper = UpperAscii(segment);
    const std::string acute = record.MarcAcute();
    bool abbreviation = false, failedAbbreviation = false;
    std::string keywordText, scratch;
    auto at = [&](long p, const std::string& word) { return Mid(segment, p, Len(word)) == word; };
    auto atUpper = [&](long p, const std::string& word) { return Mid(upper, p, Len(word)) == word; };
    auto birth = [&](std::string text) {
        keywordText = text;
        ParseAuthority670_PersonalDates_DateAfterKeyword(1, record, keywordText, abbreviation, EarlyKeywordYear);
    };
    auto postDeath = [&] {
        if (CitationKind == 2) {
            bool fromSegment = false;
            if (DeathDateCount > 0) {
                const DateCandidate& last = Death(DeathDateCount);
                fromSegment = last.Field670SequenceNumber == Current670SequenceNumber &&
                              last.Field670SegmentNumber == CurrentSegmentNumber;
            }
            if (!fromSegment) ParseAuthority670_PersonalDates_NytDeath(2, record, keywordText);
        }
        std::string age;
        long p = Rat(keywordText, " AGED ");
        if (p) age = Norm(record, TrimBlanks(Mid(keywordText, p + 6)));
        else if ((p = Rat(keywordText, "AGE OF"))) age = TrimBlanks(Mid(keywordText, p + 6));
        else if ((p = Rat(keywordText, " AGE "))) age = TrimBlanks(Mid(keywordText, p + 5));
        else if ((p = Rat(keywordText, " AT "))) age = TrimBlanks(Mid(keywordText, p + 4));
        else return;
        if (age.empty() || age[0] < '1' || age[0] > '9') return;
        const long blank = InStr(age, " ");
        if (blank) age = Left(age, blank - 1);
        const double value = std::nearbyint(std::atof(age.c_str()));
        if (value < 1 || value > 1e6) return;
        const std::string text = std::to_string(static_cast<long>(value));
        if (StatedAgeAtDeath.empty()) StatedAgeAtDeath = text;
        else if (StatedAgeAtDeath != text) StatedAgeAtDeath = "%%";
    };
    auto death = [&](std::string text) -> bool {
        keywordText = text;
        const bool read =
            ParseAuthority670_PersonalDates_DateAfterKeyword(2, record, keywordText, abbreviation, scratch);
        postDeath();
        return read;
    };

    for (long p = 1; p <= length - 1; ++p) {
        const char c = segment[static_cast<size_t>(p - 1)];
        if (c >= '1' && c <= '9') {
            holdsDigit = true;
            continue;
        }
        if (c == '-') {
            if (at(p, "-d.")) {
                abbreviation = true;
                death(RestFrom(segment, p + 3));
            }
            continue;
        }
        if (c != ' ') continue;
        const char g = segment[static_cast<size_t>(p)];
        switch (g) {
            case '*':
                abbreviation = false;
                birth(RestFrom(segment, p + 3));
                break;
            case 'b':
            case 'B':
                if (at(p, " b.")) {
                    abbreviation = true;
                    birth(CutBeforeD(RestFrom(segment, p + 3)));
                } else if (atUpper(p, " BORN")) {
                    if (HoldsNoCase(segment, "DIED")) return;
                    abbreviation = false;
                    birth(RestFrom(segment, p + 5));
                } else if (atUpper(p, " BIRTH DATE")) {
                    abbreviation = false;
                    birth(RestFrom(segment, atUpper(p, " BIRTH DATE IS") ? p + 15 : p + 11));
                } else if (atUpper(p, " BIRTH YEAR")) {
                    abbreviation = false;
                    birth(RestFrom(segment, p + 11));
                } else if (atUpper(p, " BURIED")) {
                    abbreviation = false;
                    const int before = DeathDateCount;
                    if (death(RestFrom(segment, p + 7)) && DeathDateCount > 0) {
                        (void)before;
                        DateCandidate& last = Death(DeathDateCount);
                        std::string month;
                        if (last.DateText.size() == 8) month = Mid(last.DateText, 5, 2);
                        else if (last.DateText.size() == 7) month = Mid(last.DateText, 6, 2);
                        if (last.DateText.size() == 8 || last.DateText.size() == 7) {
                            if (Value(month) < 2) --DeathDateCount;
                            else last.DateText = Left(last.DateText, 4);
                        }
                    }
                }
                break;
            case 'd':
            case 'D': {
                if (at(p, " d.")) {
                    if (FollowsDoctorate(record, Left(segment, p - 1))) break;
                    if (at(p, " d.o.b.")) birth(CutBeforeD(RestFrom(segment, p + 8)));
                    else if (at(p, " d. o. b.")) birth(CutBeforeD(RestFrom(segment, p + 10)));
                    else if (at(p, " d. of b.")) birth(CutBeforeD(RestFrom(segment, p + 10)));
                    else {
                        abbreviation = true;
                        if (failedAbbreviation) break;
                        if (!death(RestFrom(segment, p + 3))) failedAbbreviation = true;
                    }
                    break;
                }
                auto followedByEnd = [&](long next) {
                    return next > length || Mid(segment, next, 1) == ":" || Mid(segment, next, 1) == " ";
                };
                if (atUpper(p, " DEAD")) {
                    if (!followedByEnd(p + 5)) break;
                    if (HoldsNoCase(segment, "FOUND DEAD")) FoundDead = true;
                    abbreviation = false;
                    death(RestFrom(segment, p + 5));
                } else if (atUpper(p, " DIED")) {
                    if (!followedByEnd(p + 5)) break;
                    abbreviation = false;
                    death(RestFrom(segment, p + 5));
                } else if (atUpper(p, " DIES ")) {
                    abbreviation = false;
                    death(RestFrom(segment, p + 6));
                } else if (atUpper(p, " DEATH DATE")) {
                    abbreviation = false;
                    death(RestFrom(segment, p + 11));
                } else if (atUpper(p, " DEATH ")) {
                    abbreviation = false;
                    death(RestFrom(segment, p + 7));
                } else if (atUpper(p, " DATE OF DEATH")) {
                    death(RestFrom(segment, p + 15));
                } else {
                    const std::string word = FirstWord(Norm(record, Mid(segment, p)));
                    if (word == "DOB") {
                        birth(CutBeforeD(RestFrom(segment, p + 5)));
                    } else if (word == "DECEDE" || word == "DECEDEE") {
                        const long blank = InStr(segment, " ", p + 1);
                        if (!blank) break;
                        std::string rest = RestFrom(segment, blank + 1);
                        if (StartsWith(rest, "LE ")) rest = rest.substr(3);
                        death(rest);
                    }
                }
                break;
            }
            case 'a':
                if (at(p, " assassinated")) {
                    abbreviation = false;
                    death(RestFrom(segment, p + 13));
                }
                break;
            case 'c':
            case 'C':
                if (at(p, " committed") && HoldsNoCase(Mid(segment, p), "SUICIDE")) {
                    abbreviation = false;
                    death(RestFrom(segment, p + 10));
                }
                break;
            case 'e':
                if (at(p, " executed")) {
                    abbreviation = false;
                    death(RestFrom(segment, p + 9));
                }
                break;
            case 'g':
                if (at(p, " geb.")) {
                    abbreviation = false;
                    const std::string rest = RestFrom(segment, p + 5);
                    if (!UmRule(rest)) birth(CutBeforeD(rest));
                } else if (at(p, " gest.")) {
                    abbreviation = false;
                    const std::string rest = RestFrom(segment, p + 6);
                    if (!UmRule(rest)) death(rest);
                }
                break;
            case 'k':
                if (at(p, " killed")) {
                    abbreviation = false;
                    death(RestFrom(segment, p + 8));
                }
                break;
            case 'm':
                if (at(p, " murdered")) {
                    abbreviation = false;
                    death(RestFrom(segment, p + 9));
                } else if (at(p, " meurt ")) {
                    abbreviation = false;
                    death(Cleanup(record, RestFrom(segment, p + 7), " LE "));
                } else if (at(p, " murio ")) {
                    abbreviation = false;
                    death(Cleanup(record, RestFrom(segment, p + 7), " EL "));
                } else if (at(p, " murio" + acute + " ")) {
                    abbreviation = false;
                    death(Cleanup(record, RestFrom(segment, p + 7 + Len(acute)), " EL "));
                }
                break;
            case 'n':
                if (Mid(segment, p + 2, 1) == "e") {
                    if (at(p, " ne" + acute + " ")) {
                        abbreviation = false;
                        birth(RestFrom(segment, p + 4 + Len(acute)));
                    } else if (at(p, " ne" + acute + "e ")) {
                        abbreviation = false;
                        birth(RestFrom(segment, p + 5 + Len(acute)));
                    }
                } else if (at(p, " nacio ")) {
                    abbreviation = false;
                    birth(Cleanup(record, RestFrom(segment, p + 7), " EL "));
                } else if (at(p, " nacio" + acute + " ")) {
                    abbreviation = false;
                    birth(Cleanup(record, RestFrom(segment, p + 7 + Len(acute)), " EL "));
                } else if (at(p, " nacido ")) {
                    abbreviation = false;
                    birth(Cleanup(record, RestFrom(segment, p + 8), " EL "));
                }
                break;
            case 'p':
                if (at(p, " passed away")) {
                    abbreviation = false;
                    const std::string rest = RestFrom(segment, p + 12);
                    if (!UmRule(rest)) death(rest);
                }
                break;
            case 's':
                if (at(p, " starb")) {
                    abbreviation = false;
                    const std::string rest = RestFrom(segment, p + 6);
                    if (!UmRule(rest)) death(rest);
                }
                break;
            default: break;
        }
    }
}

void Field670Parser::ParseAuthority670_PersonalDates_ParseSegment(Utf8MarcRecordClass& record, std::string segment,
                                                                 bool segmentFlag) {
    if (ParseAuthority670_PersonalDates_LastGasp_09(record, segment)) return;
    if (ParseAuthority670_PersonalDates_ForbiddenTerms(record, segment) == 1) return;
    ParseAuthority670_PersonalDates_ConfirmRecordDates(record, segment);
    if (CitationKind == 1) return;
    if (ParseAuthority670_PersonalDates_YearOnlyRange(record, segment)) return;
    if (ParseAuthority670_PersonalDates_FullDateRange(record, segment)) return;
    if (ParseAuthority670_PersonalDates_DateOfBirthPhrase(record, segment)) return;
    if (segmentFlag && BirthDateCount == 0 && DeathDateCount == 0) {
        if (ParseAuthority670_PersonalDates_DatabaseYearAlone(record, segment)) return;
        if (ParseAuthority670_PersonalDates_TitleYear(record, segment)) return;
    }
    if (ParseAuthority670_PersonalDates_DatabaseYearAlone(record, Current670CipText)) return;
    if (ParseAuthority670_PersonalDates_AgeConstruction(record, segment)) return;
    if (ParseAuthority670_PersonalDates_NameAndYear(record, segment)) return;
    ParseAuthority670_PersonalDates_MonthDayAlone(record, segment);
}
