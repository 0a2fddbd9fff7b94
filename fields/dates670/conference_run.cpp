// The conference-date run: the meeting heading's date, the 046, the 670s and the title
// text give one start and one end date.
#include <string>

#include "fields/dates/iso8601_validation.h"
#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "platform/events.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

using namespace Parser670Text;

namespace {

// $f and $g are outside this set, so they take no part in the year comparison or the length check
// on the 046.
bool IsDateCode(const std::string& code) {
    return code == "k" || code == "l" || code == "q" || code == "r" || code == "s" || code == "t";
}

// Takes digits and hyphens, as in 2005 or 2005-10. Empty text, or a mark such as ? or /, makes it
// false, and the 046 reader then adds no candidate for that date.
bool Numeric(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsDigit(c) && c != '-') return false;
    return true;
}

// The texts of the record's undeleted fields with a tag, in record order.
std::vector<std::string> FieldTexts(Utf8MarcRecordClass& record, const std::string& tag) {
    std::vector<std::string> texts;
    for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, "")) texts.push_back(record.FldText());
    return texts;
}

// Carries what the run changed on its working copy over to the record itself: the
// 11X (a place split off its $d) and each 046 (recoded, corrected or completed).
void CarryChanges(Utf8MarcRecordClass& work, Utf8MarcRecordClass& record) {
    // The search on "11" serves both 110 and 111. The texts are compared first, so an unchanged
    // heading gets neither a rewrite nor a change message.
    if (work.FldFindFirst("11", "") && record.FldFindFirst("11", "")) {
        const std::string changed = work.FldText();
        if (changed != record.FldText()) {
            const std::string tag = record.FldTag();
            record.SetFldText(changed);
            MessageCentral().AddChangeMessage(tag, 0, 0, tag + " place moved from $d to $c", "", record.FldPointer());
        }
    }
    // The 046s are paired by position, first with first, so this relies on the run editing 046s in
    // place and leaving their number and order alone.
    const std::vector<std::string> worked = FieldTexts(work, "046");
    size_t index = 0;
    for (bool more = record.FldFindFirst("046", ""); more && index < worked.size();
         more = record.FldFindNext("046", ""), ++index) {
        if (record.FldText() == worked[index]) continue;
        record.SetFldText(worked[index]);
        MessageCentral().AddChangeMessage("046", 0, 0, "046 dates recoded for the conference", "", record.FldPointer());
    }
}

}  // namespace

// Returns -1 when a 046 year is missing from the heading's date text, 1 when the years read are
// all in it, and 0 when there is nothing to compare or a year is not numeric. With years
// "2004/2005", $s 2005 gives 1 and $s 2006 gives -1.
int Field670Parser::ParseAuthority670_ConferenceDates_046Consistency(Utf8MarcRecordClass& record,
                                                                     const std::string& years) {
    bool agreed = false;
    for (bool more = record.FldFindFirst("046", ""); more; more = record.FldFindNext("046", "")) {
        YieldToEvents();
        for (bool sfd = record.SfdMoveFirst(true); sfd; sfd = record.SfdMoveNext(true)) {
            YieldToEvents();
            if (!IsDateCode(record.SfdCode())) continue;
            const std::string four = Left(record.SfdNorm(), 4);
            // A non-digit in the first four characters ends the comparison as undecided, and later
            // subfields are not read. The caller then goes on without taking candidates from the
            // 046.
            for (char c : four)
                if (!IsDigit(c)) return 0;
            if (!four.empty() && !InStrNoCase(years, four)) return -1;
            agreed = true;
        }
    }
    return agreed ? 1 : 0;
}

// Returns 0 without a 046, -1 when an unexpected subfield or an invalid date stops the reading, 1
// for at most one start and one end, and 2 for more than that or when the last date read is not
// numeric. Candidates added before a stop stay in the lists.
int Field670Parser::ParseAuthority670_ConferenceDates_ParseThe046(Utf8MarcRecordClass& record) {
    if (!record.FldFindFirst("046", "")) return 0;
    int starts = 0, ends = 0;
    bool lastNumeric = true;
    bool stopped = false;
    for (bool more = record.FldFindFirst("046", ""); more && !stopped; more = record.FldFindNext("046", "")) {
        auto has = [&](const char* code) { return record.SfdFindFirst(code, ""); };
        // The search is repeated here because the tests for other codes move the current subfield,
        // and SetSfdCode works on the current one.
        auto recode = [&](const char* from, const char* to) {
            if (record.SfdFindFirst(from, "")) record.SetSfdCode(to);
        };
        // Order matters: once $f has become $s, the next line finds an $s and leaves a $k alone. A
        // field with both $f and $k therefore stops the loop below at the $k.
        if (has("f") && !has("q") && !has("s")) recode("f", "s");
        if (has("k") && !has("q") && !has("s")) recode("k", "s");
        if (has("g") && !has("r") && !has("t")) recode("g", "t");
        if (has("l") && !has("r") && !has("t")) recode("l", "t");
        for (bool sfd = record.SfdMoveFirst(true); sfd; sfd = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            if (code == "2") continue;
            if (code != "q" && code != "r" && code != "s" && code != "t") {
                stopped = true;
                break;
            }
            std::string text = record.SfdText();
            ISO8601ValidationClass& validator = SharedISO8601Validation();
            if (!validator.ValidateMARC_OneSubfield("046", code, text)) {
                stopped = true;
                break;
            }
            // The validator may alter the text it is given, so a corrected form is written back to
            // the working record before it is used as a candidate.
            if (text != record.SfdText()) record.SetSfdText(text);
            // Overwritten by each date subfield, so the last one read decides the result. A
            // non-numeric date is neither added nor counted.
            lastNumeric = Numeric(text);
            if (!lastNumeric) continue;
            const bool start = code == "q" || code == "s";
            const int kind = start ? 1 : 2;
            // The new entry is the last in its list, and the lists count from 1, so Count(kind) is
            // its index. The start or end is counted below even when no entry was added.
            if (AddCandidateDate(kind, text, DateSource::Only046, false)) {
                (start ? Birth046Index : Death046Index) = Count(kind);
                List(kind)[static_cast<size_t>(Count(kind))].SourceTag = "046";
            }
            ++(start ? starts : ends);
        }
    }
    if (stopped) return -1;
    // A lone start date is taken as the end too: $s 2005 gains $t 2005, and $q gains $r, so that
    // the pair keeps matching codes. The copy also becomes an end candidate.
    if (starts == 1 && ends == 0 && record.FldFindFirst("046", "")) {
        for (bool sfd = record.SfdMoveFirst(true); sfd; sfd = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            if (code != "q" && code != "s") continue;
            const std::string text = record.SfdText();
            record.SfdAdd(code == "q" ? "r" : "t", text);
            if (AddCandidateDate(2, text, DateSource::Only046, false)) {
                Death046Index = DeathDateCount;
                Death(DeathDateCount).SourceTag = "046";
            }
            ends = 1;
            break;
        }
    }
    if (!lastNumeric) return 2;
    return starts <= 1 && ends <= 1 ? 1 : 2;
}

// Returns true on failure. The fail helper also sets the type to 0, while the two 046 failures at
// the end keep the type already found, which the caller records either way.
bool Field670Parser::ParseAuthority670_ConferenceDates_Read11X(Utf8MarcRecordClass& record, std::string& written,
                                                               std::string& normalized, int& dateType) {
    dateType = 0;
    auto fail = [&](int reason) {
        SetFailureReason(reason);
        dateType = 0;
        return true;
    };
    if (!record.FldFindFirst("11", "")) return fail(12);
    const std::string tag = record.FldTag();
    HeadingTagText = tag;
    const int heading = record.FldPointer();
    int dPointer = -1;
    if (tag == "111") {
        // A $d with no text (a record read keeps its empty subfields) is no $d.
        if (!record.SfdFindFirst("d", "") || TrimBlanks(record.SfdText()).empty()) return fail(14);
        dPointer = record.SfdPointer();
        written = record.SfdText();
        // One closing mark and one opening parenthesis are stripped, so "(2005:" becomes "2005".
        // The blank test above guarantees that back() has a character to read.
        if (const char last = written.back(); last == ')' || last == ':' || last == ',')
            written = TrimBlanks(written.substr(0, written.size() - 1));
        if (!written.empty() && written[0] == '(') written = TrimBlanks(written.substr(1));
        std::string pattern = TrimBlanks(written);
        bool uncertain = false;
        // Digits become 0 so that the shape can be compared: "1998-1999?" turns into "0000-0000?".
        // A parenthesis or ~ still inside the text fails with reason 2.
        for (char& c : pattern) {
            if (IsDigit(c)) c = '0';
            if (c == '(' || c == ')' || c == '~') return fail(2);
            if (c == '?') uncertain = true;
        }
        normalized = record.SfdNorm();
        if (uncertain) {
            if (pattern == "0000?") {
            } else if (pattern == "0000-0000?") {
                // Position 5, counted from 1, is the hyphen after a plain year: "1998-1999?"
                // becomes "1998/1999?". The caller splits the two dates at that slash.
                written = SafeStuff(written, 5, 1, "/");
            } else if (pattern == "0000?-0000" || pattern == "0000?-0000?" || pattern == "0000?-") {
                // The question mark moves the hyphen to position 6. "1998?-" becomes "1998?/",
                // which leaves the end empty, and the caller accepts that for type 5.
                written = SafeStuff(written, 6, 1, "/");
            } else {
                return fail(2);
            }
            // A questioned date leaves here, before the place split, the subfield check and the
            // 046 checks, so this method adds no 046 candidates for it.
            dateType = 5;
            return false;
        }
        if (record.SfdFindNext("d", "")) return fail(14);
    } else if (tag == "110") {
        // In a 110 the date must follow the last $b, must be the sole $d after it, and may have
        // nothing but $c behind it.
        if (!record.SfdFindLast("b", "")) return fail(14);
        if (!record.SfdFindNext("d", "")) return fail(6);
        dPointer = record.SfdPointer();
        written = record.SfdText();
        normalized = record.SfdNorm();
        if (record.SfdFindNext("d", "")) return fail(6);
        // The search for a second $d moved the current subfield, so it is put back before the
        // subfields behind the date are walked.
        record.SetSfdPointer(dPointer);
        while (record.SfdMoveNext(true)) {
            YieldToEvents();
            if (record.SfdCode() != "c") return fail(6);
        }
    } else {
        return fail(14);
    }

    record.SetFldPointer(heading);
    if (record.SfdFindFirst("c", "")) {
        MeetingPlaceText = record.SfdNorm();
    } else {
        // In "2005 : Paris" the match is at 5: the text from position 8, "Paris", goes to a new
        // $c, and the first 6 characters, "2005 :", stay in $d. Both date texts are then reread,
        // so the place does not reach the categorizing below.
        const long colon = InStr(written, " : ");
        if (colon) {
            const std::string place = TrimBlanks(Mid(written, colon + 3));
            record.SetSfdPointer(dPointer);
            record.SetSfdText(Left(written, colon + 1));
            written = record.SfdText();
            normalized = record.SfdNorm();
            record.SfdAdd("c", place);
        }
    }
    record.SetFldPointer(heading);
    // Runs after the split, so a $c added there is checked as well. Any code outside this list
    // gives reason 6.
    for (bool sfd = record.SfdMoveFirst(true); sfd; sfd = record.SfdMoveNext(true)) {
        const std::string code = record.SfdCode();
        if (code != "a" && code != "b" && code != "n" && code != "d" && code != "c") return fail(6);
    }
    for (bool more = record.FldFindFirst("046", ""); more; more = record.FldFindNext("046", "")) {
        for (bool sfd = record.SfdMoveFirst(true); sfd; sfd = record.SfdMoveNext(true)) {
            YieldToEvents();
            // A year and month such as 2005-10 has 7 characters and passes, while a full day such
            // as 20051012 has 8 and ends the run with reason 15.
            if (IsDateCode(record.SfdCode()) && record.SfdText().size() > 7) return fail(15);
        }
    }
    dateType = ParseAuthority670_ConferenceDates_CategorizeDate(normalized);
    if (tag == "110") {
        if (dateType == 2) return fail(16);
        // A 110 must stay within one year: 2005 before the slash and 2006 after it gives reason
        // 16. Without a slash InStr gives 0, so the year is compared with itself and passes.
        if (dateType == 4 && Left(normalized, 4) != Mid(normalized, InStr(normalized, "/") + 1, 4)) return fail(16);
        if (dateType != 1 && dateType != 3 && dateType != 4) return fail(2);
    } else if (dateType < 1) {
        return fail(2);
    }
    const int consistency = ParseAuthority670_ConferenceDates_046Consistency(record, normalized);
    if (consistency == -1) {
        SetFailureReason(7);
        return true;
    }
    // The 046 is read for candidates once its years agree with the heading. Of its results just 2
    // is a failure here; a stop (-1) lets the run continue.
    if (consistency == 1 && ParseAuthority670_ConferenceDates_ParseThe046(record) == 2) {
        SetFailureReason(1);
        return true;
    }
    return false;
}

void Field670Parser::ParseAuthority670_ConferenceDates(Utf8MarcRecordClass& localMarc, const std::string& normalized245) {
    // The run works on a copy: what it changes reaches the record only when it gives
    // dates, and not at all when the cataloguer asked for no changes.
    Utf8MarcRecordClass work;
    // The copy reads and writes in the set the record is written out in, so its texts can be
    // compared with the record's own in CarryChanges. The sets come before the load, which depends
    // on them.
    const std::string set = localMarc.CharacterSetOut();
    work.SetCharacterSetIn(set);
    work.SetCharacterSetOut(set);
    work.SetMarcRecordIn(localMarc.MarcRecordOut());
    Utf8MarcRecordClass& record = work;

    MinimumLifeSpan = 24;
    std::string written, normalized;
    int dateType = 0;
    const bool failed = ParseAuthority670_ConferenceDates_Read11X(record, written, normalized, dateType);
    SetConferenceDateType(dateType);
    if (failed) return;
    SetRecordIsACandidate(true);

    // Reason 11 does not end the run: the dates are still worked out, but while a reason stands
    // the record receives no changes.
    if (!ReadRecordDate(record)) SetFailureReason(11);

    switch (dateType) {
        case 1: ParseAuthority670_ConferenceDates_Scan(normalized, record, normalized245); break;
        case 2: {
            // "2004/2005" has its slash at 5, giving "2004" and "2005" as the two years to look
            // up.
            const long slash = InStr(normalized, "/");
            ParseAuthority670_ConferenceDates_TwoYearSequel(Left(normalized, slash - 1), Mid(normalized, slash + 1),
                                                            record, normalized245);
            break;
        }
        case 3:
        // Types 3 and 4 are stored from the heading as they stand, without the scan that types 1
        // and 2 go through.
        case 4: ConferenceStore(normalized, DateSource::Only100d); break;
        case 5: {
            // This case uses the written text, since the slash was put there and not into the
            // normalized one. "1998?" has no slash and is stored whole; "1998?/" gives a start and
            // no end.
            const long slash = InStr(written, "/");
            if (!slash) {
                ConferenceStore(written, DateSource::Only100d);
            } else {
                const std::string start = Left(written, slash - 1), end = Mid(written, slash + 1);
                if (AddCandidateDate(1, start, DateSource::Only100d, true)) Birth(BirthDateCount).SourceTag = "11X";
                if (!end.empty() && AddCandidateDate(2, end, DateSource::Only100d, true))
                    Death(DeathDateCount).SourceTag = "11X";
            }
            break;
        }
        default: break;
    }
    Current670SequenceNumber = 0;

    // The lists are checked against each other before either best date is chosen, so the choice
    // works on the checked entries.
    CrossCheckCandidateLists(record);
    int birthIndex = -1, deathIndex = -1;
    BirthDateBestText = ChooseBestDate(1, record, birthIndex);
    // The end index is set to -1 at once, so a return for a missing start leaves no end index from
    // an earlier record.
    SetBestIndexes(birthIndex, -1);
    if (BirthDateBestText.empty()) {
        SetFailureReason(13);
        return;
    }
    // ChooseBestDate gives an index from 0, with -1 for none, while the list counts from 1.
    // Writing the text back keeps the chosen entry equal to the best date.
    if (birthIndex >= 0) Birth(birthIndex + 1).DateText = BirthDateBestText;
    DeathDateBestText = ChooseBestDate(2, record, deathIndex);
    SetBestIndexes(birthIndex, deathIndex);
    // A questioned heading such as "1998?" may go on without an end date; for the other types a
    // missing end gives reason 13.
    if (DeathDateBestText.empty() && dateType != 5) {
        SetFailureReason(13);
        return;
    }
    if (deathIndex >= 0) Death(deathIndex + 1).DateText = DeathDateBestText;
    // The first four characters are compared as years: 2006 to 2005 gives reason 8, and two dates
    // in the same year pass.
    if (!BirthDateBestText.empty() && !DeathDateBestText.empty() &&
        LeadingDigitsValueBlanksIgnored(Left(DeathDateBestText, 4)) <
            LeadingDigitsValueBlanksIgnored(Left(BirthDateBestText, 4))) {
        SetFailureReason(8);
        return;
    }
    if (!BirthDateBestText.empty()) {
        ValidateDaysInList(BirthDateBestText);
        // An index below 1 means that no 046 start was added. Otherwise the best date must be
        // longer than the 046's, as 2005-10 (7 characters) is against 2005 (4), before it is
        // offered as new text.
        if (Birth046Index < 1 || BirthDateBestText.size() > Birth(Birth046Index).DateText.size())
            SubfieldFText = BirthDateBestText;
    }
    if (!DeathDateBestText.empty()) {
        ValidateDaysInList(DeathDateBestText);
        if (Death046Index < 1 || DeathDateBestText.size() > Death(Death046Index).DateText.size())
            SubfieldGText = DeathDateBestText;
    }
    if (FailureReason() == 0 && !PellworthState().MakeNoChange) CarryChanges(work, localMarc);
}

bool Field670Parser::ParseConferenceDates(Utf8MarcRecordClass& record, const std::string& normalized245,
                                          std::string& startDate, std::string& endDate) {
    // Cleared first, so a false return leaves both dates empty. Empty title text returns false
    // without starting the parser.
    startDate.clear();
    endDate.clear();
    if (normalized245.empty()) return false;
    Field670Parser& parser = SharedField670Parser();
    int mode = 2;
    if (!parser.ParseAuthority670(record, mode, true, normalized245)) return false;
    startDate = parser.BirthDatesBest();
    endDate = parser.DeathDatesBest();
    return true;
}
