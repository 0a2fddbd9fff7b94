// The personal-date run: the record's own dates, every 670, then the best dates.
#include <string>

#include "fields/dates/calendar.h"
#include "fields/dates/field046.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "fields/dates670/record_date.h"
#include "platform/events.h"
#include "record/cataloguing/authority_facts.h"

using namespace Parser670Text;

namespace {

const char kRunLineEnd[] = "\r\n";

// Subfields (code, value) of a field text built outside a record.
std::vector<std::pair<char, std::string>> SubfieldsOf(const std::string& text) {
    std::vector<std::pair<char, std::string>> out;
    size_t at = text.find(kDelimiter);
    while (at != std::string::npos) {
        const size_t next = text.find(kDelimiter, at + 1);
        const std::string piece = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        out.emplace_back(piece.empty() ? '\0' : piece[0], piece.empty() ? "" : piece.substr(1));
        at = next;
    }
    return out;
}

bool NormIsSpiritOrMrs(const std::string& n) {
    for (const std::string w : {"SPIRIT", "MRS"}) {
        if (n == w || StartsWith(n, w + " ") || EndsWith(n, " " + w) || Holds(n, " " + w + " ")) return true;
    }
    return false;
}

// A date the heading reader may store: four digits, yyyy-mm, yyyymmdd or yyyy-mm-dd.
bool UsableHeadingLength(size_t n) { return n == 4 || n == 7 || n == 8 || n == 10; }

}  // namespace

bool Field670Parser::Read046(Utf8MarcRecordClass& record) {
    bool haveF = false, haveG = false;
    for (bool more = record.FldFindFirst("046", ""); more; more = record.FldFindNext("046", "")) {
        for (bool sfd = record.SfdMoveFirst(true); sfd; sfd = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            const std::string text = record.SfdText();
            if (code == "f" || code == "g") {
                bool& have = code == "f" ? haveF : haveG;
                if (have) return false;
                have = true;
                if (text.empty() || text[0] == '-' || text[0] == '0' || text[0] == '[') return false;
                if (text.size() != 4 && text.size() != 7 && text.size() != 8 && text.size() != 10) return false;
                const int kind = code == "f" ? 1 : 2;
                if (AddCandidateDate(kind, text, DateSource::Only046, false)) {
                    (kind == 1 ? Birth046Index : Death046Index) = Count(kind);
                    List(kind)[static_cast<size_t>(Count(kind))].SourceTag = "046";
                }
            } else if (code != "u" && code != "v" && code != "2") {
                return false;
            }
        }
    }
    return true;
}

bool Field670Parser::Read100D(Utf8MarcRecordClass& record) {
    if (!record.FldFindFirst("100", "")) return true;
    const std::string indicators = record.FldInd();
    if (!record.SfdFindFirst("d", "")) return true;
    Field100SubfieldD = record.SfdText();
    const std::string result = Field046::ParseDatePhraseTo046("100", indicators, TrimBlanks(Field100SubfieldD), record,
                                                              false, LeadingDigitsValueBlanksIgnored(CurrentYear));
    if (result.empty()) return false;
    for (const auto& [code, value] : SubfieldsOf(result)) {
        if (code != 'f' && code != 'g') return false;
        if (value.empty() || value[0] == '-' || value[0] == '0') return false;
        if (!UsableHeadingLength(value.size())) return false;
        const int kind = code == 'f' ? 1 : 2;
        if (AddCandidateDate(kind, value, DateSource::Only100d, false)) {
            (kind == 1 ? Birth100Index : Death100Index) = Count(kind);
            List(kind)[static_cast<size_t>(Count(kind))].SourceTag = "100";
        }
    }
    return true;
}

void Field670Parser::ParseAuthority670_PersonalDates_ParseThe400D(Utf8MarcRecordClass& record) {
    const int b0 = BirthDateCount, d0 = DeathDateCount;
    if (b0 > 0 && d0 > 0) return;
    auto dropAll = [&] {
        BirthDateCount = b0;
        DeathDateCount = d0;
        if (Birth400Index > b0) Birth400Index = 0;
        if (Death400Index > d0) Death400Index = 0;
    };
    for (bool more = record.FldFindFirst("400", ""); more; more = record.FldFindNext("400", "")) {
        YieldToEvents();
        const int pointer = record.FldPointer();
        if (FldIsSuppressedReference(record) || FldIsFormerHeading(record)) continue;
        const bool vernacular = record.FldContainsVernacularData();
        record.SetFldPointer(pointer);
        if (vernacular || !record.SfdFindFirst("d", "")) continue;
        const std::string d = TrimBlanks(record.SfdText());
        const std::string result = Field046::ParseDatePhraseTo046("100", record.FldInd(), d, record, false,
                                                                  LeadingDigitsValueBlanksIgnored(CurrentYear));
        record.SetFldPointer(pointer);
        if (result.empty() || !Holds(result, kDelim)) continue;
        const long last = InStrRev(result, kDelim);
        const std::string lastCode = Mid(result, last + 1, 1);
        if (lastCode != "f" && lastCode != "g") {
            dropAll();
            return;
        }
        for (const auto& [code, value] : SubfieldsOf(result)) {
            const bool birth = code == 'f';
            if ((birth && b0 != 0) || (code == 'g' && d0 != 0) || (code != 'f' && code != 'g')) continue;
            if (value.empty() || value[0] == '-' || value[0] == '0') {
                dropAll();
                return;
            }
            if (!UsableHeadingLength(value.size())) continue;
            const int kind = birth ? 1 : 2;
            if (AddCandidateDate(kind, value, DateSource::From400d, false)) {
                List(kind)[static_cast<size_t>(Count(kind))].SourceTag = "400";
                int& index = birth ? Birth400Index : Death400Index;
                if (index == 0) index = Count(kind);
            }
        }
    }
}

bool Field670Parser::ParseAuthority670_PersonalDates_CheckRecord(Utf8MarcRecordClass& record) {
    if (record.FldFindFirst("500", "")) {
        SetFailureReason(10);
        return true;
    }
    if (record.Get008Value(32, 1) == "b") {
        SetFailureReason(3);
        return true;
    }
    if (!record.FldFindFirst("100", "")) {
        SetFailureReason(12);
        return true;
    }
    if (record.FldInd1() == "3") {
        SetFailureReason(4);
        return true;
    }
    if (record.SfdFindFirst("c", "") && NormIsSpiritOrMrs(UpperAscii(record.SfdNorm()))) {
        SetFailureReason(5);
        return true;
    }
    record.FldFindFirst("100", "");
    record.SfdMoveLast(true);
    const std::string lastCode = record.SfdCode();
    if (lastCode != "a" && lastCode != "b" && lastCode != "c" && lastCode != "d" && lastCode != "q") {
        SetFailureReason(6);
        return true;
    }
    if (!Read046(record)) {
        SetFailureReason(1);
        return true;
    }
    if (!Read100D(record)) {
        SetFailureReason(2);
        return true;
    }
    if ((BirthDateCount > 1 && Birth(1).Year != Birth(2).Year) ||
        (BirthDateCount <= 1 && DeathDateCount > 1 && Death(1).Year != Death(2).Year)) {
        SetFailureReason(7);
        SetRecordIsACandidate(true);
        return true;
    }
    ParseAuthority670_PersonalDates_ParseThe400D(record);
    CollectNameForms(record);
    if (Birth100Index && Death100Index)
        MinimumLifeSpan = static_cast<int>(LeadingDigitsValueBlanksIgnored(Death(Death100Index).Year) -
                                           LeadingDigitsValueBlanksIgnored(Birth(Birth100Index).Year) - 1);
    if (MinimumLifeSpan == 24 && Birth046Index && Death046Index)
        MinimumLifeSpan = static_cast<int>(LeadingDigitsValueBlanksIgnored(Death(Death046Index).Year) -
                                           LeadingDigitsValueBlanksIgnored(Birth(Birth046Index).Year) - 1);
    return false;
}

bool Field670Parser::ReadRecordDate(Utf8MarcRecordClass& record) {
    const std::string yymmdd = record.Get008Value(0, 6);
    bool digits = yymmdd.size() == 6;
    for (char c : yymmdd) digits = digits && IsDigit(c);
    const long yy = LeadingDigitsValueBlanksIgnored(Left(yymmdd, 2)),
               mm = LeadingDigitsValueBlanksIgnored(Mid(yymmdd, 3, 2)),
               dd = LeadingDigitsValueBlanksIgnored(Mid(yymmdd, 5, 2));
    const long year = (yy >= 50 ? 1900 : 2000) + yy;
    if (!digits || mm < 1 || mm > 12 || dd < 1 || dd > DateCalendar::DaysInMonth(year, mm)) return false;
    RecordDateDays = RecordDate::DayNumber(year, mm, dd);
    return true;
}

void Field670Parser::ParseAuthority670_PersonalDates(Utf8MarcRecordClass& record) {
    MinimumLifeSpan = 24;
    if (ParseAuthority670_PersonalDates_CheckRecord(record)) {
        if (FailureReason() == 0) SetFailureReason(99);
        return;
    }
    SetRecordIsACandidate(true);

    if (!ReadRecordDate(record)) {
        SetFailureReason(11);
        return;
    }

    Current670SequenceNumber = 0;
    record.FldMoveTop();
    for (bool more = record.FldFindFirst("670", ""); more; more = record.FldFindNext("670", "")) {
        YieldToEvents();
        const int pointer = record.FldPointer();
        CurrentMonthKind = 0;
        ++Current670SequenceNumber;
        CitationKind = 0;
        if (!record.SfdFindFirst("a", "")) continue;
        Current670B.clear();
        const int b1 = BirthDateCount, d1 = DeathDateCount;
        ParseAuthority670_PersonalDates_IsNucmcOrNyt(record);
        record.SetFldPointer(pointer);
        record.SfdFindFirst("a", "");
        const bool database = ParseAuthority670_PersonalDates_SourceCategory(record.SfdNorm());
        if (!record.SfdFindFirst("b", "")) continue;
        Current670B = record.SfdText();
        CurrentSegmentNumber = 0;
        Current670CipText.clear();
        std::string prepared = ParseAuthority670_PersonalDates_Prepare670b(record);
        if (prepared.empty()) continue;
        Current670Prepared = prepared;
        PlanCipText(record);

        bool whole670Void = false;
        for (size_t lineAt = 0; lineAt < prepared.size() && !whole670Void;) {
            YieldToEvents();
            const std::string line = NextPiece(prepared, lineAt, kRunLineEnd);
            const bool segmentFlag = database || ParseAuthority670_PersonalDates_CitesHeading(line);
            for (size_t segmentAt = 0; segmentAt < line.size() && !whole670Void;) {
                std::string segment = NextPiece(line, segmentAt, ";");
                ++CurrentSegmentNumber;
                const int b2 = BirthDateCount, d2 = DeathDateCount;
                if (CitationKind == 1) {
                    CurrentSegment = segment;
                    ParseAuthority670_PersonalDates_ParseSegment(record, segment, segmentFlag);
                } else {
                    ParseAuthority670_PersonalDates_TryBracketedOr(record, segment);
                    CurrentSegment = segment;
                    bool digit = false;
                    ParseAuthority670_PersonalDates_BirthAndDeathLoop(record, segment, digit);
                    if (digit) ParseAuthority670_PersonalDates_ParseSegment(record, segment, segmentFlag);
                }
                record.SetFldPointer(pointer);
                if (BirthDateCount == b2 && DeathDateCount == d2) continue;
                std::string scanned = segment;
                const int verdict = ParseAuthority670_PersonalDates_ForbiddenTerms(record, scanned);
                auto voidSegment = [&](int kind, bool spareBracket) {
                    for (int i = Count(kind); i >= 1; --i) {
                        DateCandidate& c = List(kind)[static_cast<size_t>(i)];
                        if (c.Field670SequenceNumber != Current670SequenceNumber ||
                            c.Field670SegmentNumber != CurrentSegmentNumber)
                            break;
                        if (c.Source == DateSource::NytAbbreviatedWord || (spareBracket && StartsWith(c.Year, "[")))
                            continue;
                        c.IgnoreMe |= kIgnoreSegment;
                    }
                };
                if (verdict == 1) {
                    voidSegment(1, true);
                    voidSegment(2, false);
                } else if (verdict == 2) {
                    voidSegment(1, false);
                } else if (verdict == 3) {
                    voidSegment(2, false);
                } else if (verdict == 4) {
                    for (int kind = 1; kind <= 2; ++kind)
                        for (int i = 1; i <= Count(kind); ++i) {
                            DateCandidate& c = List(kind)[static_cast<size_t>(i)];
                            if (c.Field670SequenceNumber == Current670SequenceNumber) c.IgnoreMe |= kIgnoreWhole670;
                        }
                    whole670Void = true;
                }
            }
        }
        record.SetFldPointer(pointer);
        if (whole670Void) continue;
        ResolveBuddhistEraYears(1);
        ResolveBuddhistEraYears(2);
        ParseAuthority670_PersonalDates_Review670(record, b1, d1);
        record.SetFldPointer(pointer);
    }
    Current670SequenceNumber = 0;

    if (!AlternateBirth.empty() || !AlternateDeath.empty()) {
        // Alternatives in brackets leave the year open: no best date, and a reason that
        // says so.
        BirthDateBestText.clear();
        DeathDateBestText.clear();
        SetFailureReason(kFailureBracketedAlternatives);
        return;
    }
    CrossCheckCandidateLists(record);
    int birthIndex = -1, deathIndex = -1;
    BirthDateBestText = ChooseBestDate(1, record, birthIndex);
    if (birthIndex >= 0) Birth(birthIndex + 1).DateText = BirthDateBestText;
    DeathDateBestText = ChooseBestDate(2, record, deathIndex);
    if (deathIndex >= 0) Death(deathIndex + 1).DateText = DeathDateBestText;
    SetBestIndexes(birthIndex, deathIndex);

    if (BirthDateBestText.empty() && !EarlyKeywordYear.empty() && !DeathDateBestText.empty() &&
        LeadingDigitsValueBlanksIgnored(Left(DeathDateBestText, 4)) > LeadingDigitsValueBlanksIgnored(EarlyKeywordYear))
        BirthDateBestText = EarlyKeywordYear;

    if (!BirthDateBestText.empty() && !DeathDateBestText.empty()) {
        auto yearOf = [](const std::string& t) {
            return StartsWith(t, "[") ? LeadingDigitsValueBlanksIgnored(Mid(t, 2, 4))
                                      : LeadingDigitsValueBlanksIgnored(Left(t, 4));
        };
        const long span = yearOf(DeathDateBestText) - yearOf(BirthDateBestText);
        if (span < 1 || span > 110) {
            BirthDateBestText.clear();
            DeathDateBestText.clear();
            SetFailureReason(span < 1 ? 8 : 9);
            return;
        }
    }
    if (!BirthDateBestText.empty()) {
        ValidateDaysInList(BirthDateBestText);
        if (Birth046Index == 0 || Birth(Birth046Index).DateText.size() < BirthDateBestText.size())
            SubfieldFText = BirthDateBestText;
    }
    if (!DeathDateBestText.empty()) {
        ValidateDaysInList(DeathDateBestText);
        if (Death046Index == 0 || Death(Death046Index).DateText.size() < DeathDateBestText.size())
            SubfieldGText = DeathDateBestText;
    }
}
