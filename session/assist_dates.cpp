/*
 * Turns the Assist tab's date controls into 046 subfields and, when asked, carries a death year
 * into 100 $d. Assist_AddDate gets a text or a refusal from ComposeAssistDate, picks the subfield
 * pair with AssistDateCodes and hands both to AddAssistDate, which changes the record.
 * Assist_UseThisDate joins that path with the text Assist_Calculate returned, while
 * Assist_ScanThe670s rebuilds the 046 fields from the 670s. These three commands load the shared
 * working record from session slot 0 first and finish with Preview_GenericFinishForChanges, which
 * a refusal skips. The panel functions at the end keep the controls in step with the stored
 * calculation choice.
 */
#include "session/assist_dates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/working_record.h"
#include "fields/dates/calendar.h"
#include "fields/dates/death_year_pair.h"
#include "fields/dates/field046.h"
#include "fields/dates/iso8601_validation.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/dates_from_670.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

namespace {

// The marks are the EDTF qualifiers. "%" means uncertain and approximate together, so that case is
// tested first; a single test placed before it would win and drop the other mark.
std::string Mark(bool uncertain, bool approximate) {
    if (uncertain && approximate) return "%";
    if (uncertain) return "?";
    if (approximate) return "~";
    return "";
}

// Compact dates get their hyphens, after a leading "-" of a B.C. year too.
std::string Hyphenated(const std::string& text) {
    // The sign is set aside so that the lengths below count the date alone: "-00430315" has eight
    // digits after it and becomes "-0043-03-15".
    const bool bc = !text.empty() && text[0] == '-';
    std::string t = bc ? text.substr(1) : text;
    const size_t n = t.size();
    // Seven or nine characters can be a compact date with a closing mark: "198503?" becomes
    // "1985-03?". Texts that already have their hyphens fail the digit test and come back
    // unchanged.
    const bool marked = n == 7 || n == 9;
    const std::string digits = marked ? t.substr(0, n - 1) : t;
    const bool fits = ((n == 6 || n == 8) && AllDigits(t)) ||
                      (marked && (t.back() == '?' || t.back() == '~') && AllDigits(digits));
    if (fits) {
        t = t.substr(0, 4) + "-" + t.substr(4);
        // n is still the length before the first hyphen went in, so 8 or 9 means that a day is
        // present: "1985-0312" is cut after seven characters into "1985-03-12".
        if (n >= 8) t = t.substr(0, 7) + "-" + t.substr(7);
    }
    return bc ? "-" + t : t;
}

// Positions 13 to 33 become 21 to 41, the EDTF codes for seasons and other parts of a year, so 13
// gives "21". Position 0 and positions out of range give "", which ComposeAssistDate takes as no
// month.
std::string MonthCode(int position) {
    if (position >= 1 && position <= 12) return LeftPadNumber(position, 2, "0");
    if (position >= 13 && position <= 33) return std::to_string(position + 8);
    return "";
}

// The record's first 100 when its last subfield is $d: its entry index (-1 otherwise),
// text, indicators and that $d.
struct HeadingWithDate {
    int Index = -1;
    std::string Text, Indicators, D;
};

// A $d followed by another subfield counts as no date. The strings are copies, taken before
// AddAssistDate edits the record, so they still hold the old heading when the 400 is written.
HeadingWithDate HeadingWithDateLast(const Utf8MarcRecordClass& record) {
    HeadingWithDate heading;
    const auto field = FirstField(record, "100");
    if (!field) return heading;
    const auto last = LastSubfield(*field);
    if (!last || last->Code != "d") return heading;
    heading = {field->Index(), field->Text(), std::string(field->Indicators()), std::string(last->Text)};
    return heading;
}

// The $w goes ahead of the former heading's own subfields. Its third position, "e", marks an
// earlier established form of the heading, and "a" in the fourth keeps the reference from being
// displayed.
void AddFormerHeading(Utf8MarcRecordClass& record, const std::string& indicators, const std::string& former,
                      bool suppressed) {
    record.FldAdd("400", indicators, Sf('w') + (suppressed ? "nnea" : "nne") + former, false);
}

}  // namespace

// The letters stand in pairs, so an even index has its partner after it and an odd one before it:
// kind 3 gives 'l' with partner 'k'. An index outside 0 to 9 is treated as 0.
void AssistDateCodes(int kind, char& code, char& partner) {
    static const char kCodes[] = "fgklopqrst";
    const int k = kind >= 0 && kind <= 9 ? kind : 0;
    code = kCodes[k];
    partner = kCodes[k % 2 == 0 ? k + 1 : k - 1];
}

// The first failed check returns with Error set and Text still empty, so a caller must test Error
// before it uses the rest.
AssistDate ComposeAssistDate(const AssistDateInput& in) {
    AssistDate out;
    out.DeathDateFlag = in.DeathDateFlag;
    std::string y = TrimBlanks(in.YearText);
    for (char c : y) {
        if (!((c >= '0' && c <= '9') || c == 'u' || c == 'x')) {
            out.Error = "The year/century can only consist of the digits 0 to 9, and the letters 'u' and 'x'.";
            return out;
        }
    }
    // A year with 'u' or 'x' is not known exactly, so it may not complete the heading's $d.
    const bool unspecified = y.find_first_of("ux") != std::string::npos;
    if (unspecified) out.DeathDateFlag = false;

    // The year as the heading writes it.
    std::string display;
    // Going through a number drops leading zeros for the heading: "0985" shows as "985". A year
    // that starts with a letter has no leading digits, hence "0".
    if (!y.empty() && y[0] != 'u' && y[0] != 'x') display = std::to_string(LeadingDigitsValue(y));
    else display = "0";
    if (in.BC && unspecified) {
        out.Error = "B.C. dates cannot contain 'u'";
        return out;
    }
    if (y.empty() || y.size() > 4) {
        out.Error = "A year must contain 4 characters; a century must contain 2 characters. The year/century box "
                    "cannot contain anything else.";
        return out;
    }
    // Length alone tells a century from a year: "19" is a century and takes no month, day or
    // heading date, while "985" is padded to "0985". A two-digit year has to be typed with its
    // zeros, as "0044".
    const bool century = y.size() == 2;
    std::string m, d;
    if (century) {
        out.DeathDateFlag = false;
    } else {
        y = LeftPad(y, 4, "0");
        m = MonthCode(in.MonthSeason);
        // A day needs a calendar month; beside a season or another grouping it is dropped.
        if (in.MonthSeason >= 1 && in.MonthSeason <= 12 && in.Day > 0) {
            if (in.DayEntryText.size() > 3) {
                out.Error = "You've selected a day that is not available for this month.";
                return out;
            }
            d = LeftPadNumber(in.Day, 2, "0");
        }
        // EDTF has a year 0, which is 1 B.C., so the number moves down by one: "0044" becomes
        // "0043", and the minus sign is put on after the marks are placed. The heading keeps the
        // usual count, "44 B.C.".
        if (in.BC) {
            const long n = LeadingDigitsValue(y);
            if (n < 1) {
                out.Error = "Give B.C. dates properly.";
                return out;
            }
            y = LeftPadNumber(n - 1, 4, "0");
            display += " B.C.";
        }
    }
    if (in.YearApproximate) display = "approximately " + display;
    if (in.YearUncertain) display += "?";
    out.DisplayYear = display;

    const std::string ym = Mark(in.YearUncertain, in.YearApproximate);
    const std::string mm = Mark(in.MonthUncertain, in.MonthApproximate);
    const std::string dm = Mark(in.DayUncertain, in.DayApproximate);
    // A mark after a part covers it and what stands to its left; a mark before a part covers that
    // part alone. Equal marks are therefore written once at the end, "1985-03-12?", while an
    // uncertain year with an approximate month gives "1985?-~03". The branches for equal marks
    // must stay ahead of the mixed ones. A full date without marks is left compact for Hyphenated
    // to split.
    std::string t;
    if (m.empty()) t = y + ym;
    else if (d.empty()) t = mm == ym ? y + "-" + m + ym : y + ym + "-" + mm + m;
    else if (ym.empty() && mm.empty() && dm.empty()) t = y + m + d;
    else if (ym == mm && mm == dm) t = y + "-" + m + "-" + d + ym;
    else if (mm == ym) t = y + "-" + m + ym + "-" + dm + d;
    else t = y + ym + "-" + mm + m + "-" + dm + d;
    if (in.BC) t = "-" + t;
    out.Text = Hyphenated(t);
    return out;
}

// The place is settled first, so the refusal returns before any text is changed; then the 046 is
// written, its $2 completed and the 100 updated last. A set or interval that finds no subfield to
// extend is added as a date of its own.
std::string AddAssistDate(Utf8MarcRecordClass& record, const std::string& tIn, const std::string& sIn, char code,
                          char partner, AssistDateMode mode, bool deathDateFlag, const std::string& displayYear,
                          long caretPointer, bool create4xx, bool suppress) {
    ISO8601ValidationClass& validator = SharedISO8601Validation();
    std::string t = tIn, s = sIn;
    // edtf stays true only when both dates pass, because one $2 speaks for the whole field. A date
    // that fails is still written, but no $2 is added for it.
    bool edtf = validator.ValidateMARC_OneSubfield("046", std::string(1, code), t);
    if (!s.empty()) {
        std::string checked = s;
        if (validator.ValidateMARC_OneSubfield("046", "h", checked)) s = checked;
        else edtf = false;
    }
    const std::string codeText(1, code), partnerText(1, partner);
    int target = -1;
    int targetSubfield = -1;
    if (mode != AssistDateMode::Plain) {
        // The field at the caret wins when it is a 046 with this code; otherwise the search below
        // runs as if no caret had been given.
        if (caretPointer >= 1) {
            record.SetFldPointer(static_cast<int>(caretPointer));
            if (record.FldTag() == "046" && record.SfdFindFirst(codeText, "")) {
                target = record.FldPointer();
                targetSubfield = record.SfdPointer();
            }
        }
        if (target < 0) {
            // The first match is kept, but counting goes on through the 046 fields because a
            // second match leaves the choice open and is refused. No match leaves target at -1,
            // which leads to a new date.
            int count = 0;
            for (bool more = record.FldFindFirst("046", ""); more; more = record.FldFindNext("046", ""))
                for (bool sfd = record.SfdFindFirst(codeText, ""); sfd; sfd = record.SfdFindNext(codeText, "")) {
                    if (++count == 1) {
                        target = record.FldPointer();
                        targetSubfield = record.SfdPointer();
                    }
                }
            if (count > 1) {
                return std::string(mode == AssistDateMode::Set
                                       ? "You have selected 'One of a set', you have not clicked on the field of "
                                         "interest, and there is more than one possibility."
                                       : "You have selected 'interval', you have not clicked on the field of "
                                         "interest, and there is more than one possibility.") +
                       "\n\nPlease click on the appropriate 046 field and try again.";
            }
        }
    }

    const HeadingWithDate dated = HeadingWithDateLast(record);
    const int heading = dated.Index;
    const std::string& formerHeading = dated.Text;
    const std::string& headingIndicators = dated.Indicators;
    const std::string& formerD = dated.D;
    bool setExtended = false;
    std::string setText;
    int written = -1;
    if (target >= 0) {
        record.SetFldPointer(target);
        record.SetSfdPointer(targetSubfield);
        std::string old = record.SfdText();
        if (mode == AssistDateMode::Set) {
            // The set grows inside its brackets: "1985" with 1990 becomes "[1985,1990]", and a
            // further 1995 gives "[1985,1990,1995]".
            old = old.empty() || old[0] != '[' ? "[" + old + "," + t + "]" : old.substr(0, old.size() - 1) + "," + t + "]";
            setExtended = true;
            setText = old;
        } else {
            const size_t slash = old.find('/');
            // The start is kept and an existing end is replaced: "1985" with 1990 gives
            // "1985/1990", and that with 1995 gives "1985/1995".
            old = slash == std::string::npos ? old + "/" + t : old.substr(0, slash + 1) + t;
        }
        record.SetSfdText(old);
        written = target;
    } else {
        int candidate = -1;
        // Looks for a field that holds the partner date and lacks this one, so that birth and
        // death can share a 046. The search ends at the first field that already has this code. $2
        // must be present exactly when the new dates are EDTF, so that one field does not mix
        // schemes.
        for (const FieldView field : record.FindFields("046")) {
            if (HasSubfield(field, codeText)) break;
            if (!HasSubfield(field, partnerText)) continue;
            if (HasSubfield(field, "2") == edtf) {
                candidate = field.Index();
                break;
            }
        }
        std::string subfields = Sf(code) + t + (s.empty() ? "" : Sf(partner) + s);
        if (candidate < 0) {
            record.FldAdd("046", "  ", subfields + (edtf ? Sf('2') + "edtf" : ""), false);
            // -2 marks a field that was added together with its $2, so the step below passes it
            // over.
            written = -2;
        } else {
            record.SetFldPointer(candidate);
            record.SfdAdd(codeText, t);
            if (!s.empty()) record.SfdAdd(partnerText, s);
            written = candidate;
        }
    }
    if (edtf && written >= 0) {
        record.SetFldPointer(written);
        if (!record.SfdFindFirst("2", "")) record.SfdAdd("2", "edtf");
    }

    // The 046 is already written here, so the returns from this point on all report success,
    // whether or not the 100 changes.
    if (!deathDateFlag || heading < 0) return "";
    if (setExtended) {
        // The pair is made from the whole bracketed set, not from the new date alone; an empty
        // result means that no former heading is added.
        const std::string newD = PellworthClassCode::WriteDeathYearPairTo100d(record, setText);
        // A closed $d rewritten to the pair keeps its former heading too when asked.
        if (!newD.empty() && create4xx)
            AddFormerHeading(record, headingIndicators, formerHeading, suppress);
        return "";
    }
    // An open $d such as "1920-" takes the year and becomes "1920-1985". A closed one is left
    // alone, so adding a date again does not append a second year.
    if (displayYear.empty() || formerD.empty() || formerD.back() != '-') return "";
    record.SetFldPointer(heading);
    record.SfdMoveLast(true);
    record.SetSfdText(formerD + displayYear);
    AddFormerHeading(record, headingIndicators, formerHeading, PellworthState().RefForOldHeadingDeathDate);
    SessionFields().Preview_AddMissing400Fields(record, 0);
    return "";
}

bool ScanThe670s(Utf8MarcRecordClass& record, int headingType, std::string& message) {
    message.clear();
    if (headingType != 4 && headingType != 5) {
        message = "Sorry; but for whatever reason this record isn't suitable for parsing the 670 fields";
        return false;
    }
    std::vector<std::string> kept;
    // The former fields are taken out before the 670s are read, so that a 046 found afterwards is
    // a new one. The search restarts from the top because the field at the pointer has just been
    // deleted.
    for (bool more = record.FldFindFirst("046", ""); more; more = record.FldFindFirst("046", "")) {
        YieldToEvents();
        kept.push_back(record.FldText());
        record.FldDelete();
    }
    if (headingType == 4) {
        Preview_Add046From670(record);
    } else if (record.FldFindFirst("1", "")) {
        Preview_Modify046From670(record, record.FldTag(), true);
    }
    if (!record.FldFindFirst("046", "")) {
        message = "Sorry; didn't seem to be able to find anything useful in the 670 fields";
        return false;
    }
    // The dates of the new 046, so that a former field saying the same is not put back.
    std::vector<std::string> newDates;
    // Code and text are joined, so 1985 in $f does not match 1985 in $g. The strings are copies
    // because the loop below adds fields to the record.
    for (const FieldView field : record.FindFields("046"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code != "2") newDates.push_back(std::string(sub.Code) + std::string(sub.Text));
    for (const std::string& text : kept) {
        YieldToEvents();
        std::string rest;
        bool onlyHeld = true, anyDate = false;
        // Cuts the field text at its delimiters into pieces of code plus data. Hyphens are removed
        // on both sides, so "f19850312" equals "f1985-03-12".
        for (size_t at = text.find(kDelimiter); at != std::string::npos; at = text.find(kDelimiter, at + 1)) {
            const size_t next = text.find(kDelimiter, at + 1);
            const std::string piece = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
            if (piece.empty() || piece[0] == '2') continue;
            anyDate = true;
            std::string plain = piece;
            plain.erase(std::remove(plain.begin(), plain.end(), '-'), plain.end());
            bool held = false;
            for (const std::string& d : newDates) {
                std::string dd = d;
                dd.erase(std::remove(dd.begin(), dd.end(), '-'), dd.end());
                held = held || dd == plain;
            }
            onlyHeld = onlyHeld && held;
        }
        // A former field is dropped when all its subfields except $2 are among the new ones, even
        // if these are spread over several fields. A single difference puts the whole field back.
        if (anyDate && onlyHeld) continue;
        record.FldAdd("046", "  ", text, false);
    }
    return true;
}

// A full year that is not a leap year gives 28 days, and a remembered 29 to 31 falls to 28. A leap
// year, an empty box or a year such as "19uu" gives 29, since the 29th cannot be ruled out. A
// remembered day that fits leaves the selection as it stands.
void Preview_FillDayList(int& entries, int& selected, const std::string& yearText, int rememberedDay) {
    const bool fourDigits = yearText.size() == 4 && AllDigits(yearText);
    if (fourDigits && !UtliMiscNonUtf8::IsLeapYear(LeadingDigitsValue(yearText))) {
        entries = 28;
        if (rememberedDay > 27) selected = 28;
        return;
    }
    entries = 29;
    if (rememberedDay <= 0) selected = 0;
    else if (rememberedDay >= 29) selected = 29;
}

// Month 0 clears the day but leaves the count. Positions above 12 change nothing, as
// ComposeAssistDate ignores the day for them. A shortened choice is not restored: 31 becomes 30 in
// April and stays 30 in May.
void FitDayListToMonth(int month, int& entries, int& selected, const std::string& yearText) {
    const int remembered = selected;
    if (month == 0) {
        selected = 0;
        return;
    }
    if (month == 2) {
        Preview_FillDayList(entries, selected, yearText, remembered);
        return;
    }
    if (month == 4 || month == 6 || month == 9 || month == 11) {
        entries = 30;
        if (selected == 31) selected = 30;
        return;
    }
    if (month >= 1 && month <= 12) entries = 31;
}

// The date is composed before the working record is loaded, so refused input does not touch the
// record. If both modes are ticked, the set wins over the interval.
bool Assist_AddDate(const AssistDateInput& input, long caretPointer) {
    const AssistDate date = ComposeAssistDate(input);
    if (!date.Error.empty()) {
        View().ShowMessage(date.Error, "");
        return false;
    }
    char code = 'f', partner = 'g';
    AssistDateCodes(input.Kind, code, partner);
    const AssistDateMode mode =
        input.SetMode ? AssistDateMode::Set : input.IntervalMode ? AssistDateMode::Interval : AssistDateMode::Plain;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    const std::string message = AddAssistDate(record, date.Text, "", code, partner, mode, date.DeathDateFlag,
                                              date.DisplayYear, caretPointer, input.Create4xx, input.Suppress);
    if (!message.empty()) {
        View().ShowMessage(message, "");
        return false;
    }
    Preview_GenericFinishForChanges(record, 0, "", true);
    return true;
}

// Runs on the scratch record, which leaves the working record of the other commands alone.
// Assist_UseThisDate splits the joined form "1920 $g 1985" again, so the two must change together.
std::string Assist_Calculate(const std::string& reportDate, const std::string& age, bool includeDeathDate) {
    std::string result;
    Utf8MarcRecordClass& record = MyScratchRecord2();
    const bool ok = Field046::CalculateBirthDate(reportDate, age, result, record, true,
                                                 [](const std::string& title, const std::string& text) {
                                                     View().ShowMessage(text, title);
                                                 });
    if (!ok) return "";
    return includeDeathDate ? result + " $g " + reportDate : result;
}

// Without "$g" the partner date stays empty and is not written. Plain mode skips the search for a
// subfield to extend, so AddAssistDate has no message to return, and the false death-date flag
// leaves the 100 as it is.
void Assist_UseThisDate(const std::string& calculatedText) {
    std::string t = calculatedText, s;
    const size_t g = calculatedText.find("$g");
    if (g != std::string::npos) {
        t = TrimBlanks(calculatedText.substr(0, g));
        s = TrimBlanks(calculatedText.substr(g + 2));
    }
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    AddAssistDate(record, t, s, 'f', 'g', AssistDateMode::Plain, false, "", 0, false, false);
    Preview_GenericFinishForChanges(record, 0, "", true);
}

void Assist_ScanThe670s() {
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    std::string message;
    if (!ScanThe670s(record, Session().SessionHeadingType, message)) {
        View().ShowMessage(message, "Scan the 670s");
        return;
    }
    Preview_GenericFinishForChanges(record, 0, "", true);
}

// Loading replaces what the scratch record held. Assist_Calculate uses the same record, so nothing
// may be kept in it between calls.
std::string Assist_DateOfPublication() {
    Utf8MarcRecordClass& record = MyScratchRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[1].RecordText());
    return record.Get008Value(7, 4);
}

namespace {

// One past the last index of AssistDateCodes, which would treat it as kind 0; it opens the
// calculation frame instead.
constexpr int kBirthCalculated = 10;

// The labels and "Include 046 $g" of a calculation option; 0 is the age at death.
void ShowCalculationOption(int index, AssistDatePanelView& view) {
    if (index == 0)
        view.SetCalculationLabels("Date of death (yyyy, yyyy-mm or yyyy-mm-dd):",
                                  "Age at time of death (yy, yy-mm or yy-mm-dd):");
    else
        view.SetCalculationLabels("Date of the event (yyyy, yyyy-mm or yyyy-mm-dd):",
                                  "Age at time of the event (yy, yy-mm or yy-mm-dd):");
    // The date entered is a date of death with option 0 alone, so the box that adds it as $g is
    // hidden for the other option.
    view.ShowIncludeDeathDate(index == 0);
}

}  // namespace

void Assist_KindOfDateClick(int kind, AssistDatePanelView& view) {
    if (kind < 0 || kind > kBirthCalculated) return;
    if (kind == kBirthCalculated) {
        // A repeated click returns here, so choices made in the open frame are not reset to the
        // stored ones.
        if (view.CalculationFrameShown()) return;
        const int option = PellworthState().Calculate046HaveDeathDate ? 0 : 1;
        view.SelectCalculationOption(option);
        ShowCalculationOption(option, view);
        view.SetIncludeDeathDate(PellworthState().Calculate046AddDeathDate);
        view.ShowCalculationFrame(true);
        return;
    }
    if (view.CalculationFrameShown()) view.ShowCalculationFrame(false);
    // Kind 1 is $g in AssistDateCodes. The stored suppression choice is passed on only when the
    // boxes are enabled.
    const bool death = kind == 1 && Session().SessionHeadingType == 4;
    view.EnableDeathDateBoxes(death, death && PellworthState().RefForOldHeadingDeathDate);
}

void Assist_CalculationOptionClick(int index, AssistDatePanelView& view) {
    if (index != 0 && index != 1) return;
    ShowCalculationOption(index, view);
    // Both copies are written because Assist_KindOfDateClick reads the state, not the saved
    // setting, when it next opens the frame.
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "ChoicesTab", "Calculate046HaveDeathDate",
                                         index == 0 ? "True" : "False");
    PellworthState().Calculate046HaveDeathDate = index == 0;
}
