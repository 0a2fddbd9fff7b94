// The working text of a 670 $b: the pieces inside its parentheses, one per line.
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "platform/events.h"

using namespace Parser670Text;

namespace {

// Scans the $b while tracking parenthesis depth and cuts each group it reads at semicolons,
// joining the pieces with CR LF. The scan also fills two members: Current670RawLines gets the
// labels in front of groups, and Current670CipText gets the pieces from the first CIP mark on,
// kept level with the lines of the result. Dates written with year, month and day markers are
// rewritten before the scan, so that it meets them with month names. The last method stands apart:
// it judges what the bracket after a date holds.
const char kLineEnd[] = "\r\n";

// Closing parentheses without an open group whose rest of the $b is read as one more group.
constexpr int kMostStrayClosingsRead = 2;

// The blank put in front lets marks that begin with a blank match at the start of the label too:
// "ECIP" becomes " ECIP". "DATA SHEET" has no such blank and also matches in mid-word.
bool LabelIsCip(Utf8MarcRecordClass& record, const std::string& label) {
    const std::string n = " " + Norm(record, label);
    static const char* const kMarks[] = {" CIP D ", " CIP I ", "DATA SHEET", " UMI T", " ECIP", " UMI H",
                                         " DATA SH", " DATA VIEW"};
    for (const char* mark : kMarks)
        if (Holds(n, mark)) return true;
    return false;
}

}  // namespace

// Has to see the text before blanks are put after the parentheses: once "(subj.)" has become "(
// subj.)", no mark matches. "(ser. " and "(series " lack the closing parenthesis, so they also
// catch longer notes such as "(series statement)".
bool Field670Parser::Is670BUnusable(const std::string& text) {
    if (text.empty() || !Holds(text, "(")) return true;
    static const char* const kUsages[] = {"(a.e.)",   "(subj.)",  "(x-ref.)", "(xx-ref.)",  "(ser.)",
                                          "(ser. ",   "(series)", "(series ", "(subdiv.)", "(sub-div.)"};
    for (const char* usage : kUsages)
        if (Holds(text, usage)) return true;
    return false;
}

// Current670RawLines is emptied before the first return, so another field leaves no old labels
// behind. An empty result can also come late, after both members have been added to.
std::string Field670Parser::ParseAuthority670_PersonalDates_Prepare670b(Utf8MarcRecordClass& record) {
    Current670RawLines.clear();
    if (record.FldTag() != "670" || record.SfdCode() != "b") return "";
    const std::string b = record.SfdText();
    if (Is670BUnusable(b)) return "";
    std::string t = record.ReplaceCharacters(b, ";", "; ", false);
    t = record.ReplaceCharacters(t, "(", "( ", false);
    t = record.ReplaceCharacters(t, FullwidthHyphenMarker, " - ", false);
    if (Holds(b, YearMarker)) ConvertCjkDates(record, t);

    int depth = 0;
    int strayClosings = 0;
    long openAt = 0, previousEnd = 0;
    bool digitInside = false, groupCip = false, latchedCip = false;
    std::string result;

    auto emit = [&](const std::string& content) {
        for (size_t at = 0; at < content.size();) {
            YieldToEvents();
            std::string piece = NextPiece(content, at, ";");
            piece += " ";
            piece = record.ReplaceCharacters(piece, "(", "( ", false);
            piece = record.ReplaceCharacters(piece, "[", "[ ", false);
            piece = record.ReplaceCharacters(piece, "AACR2", " ", false);
            piece = record.ReplaceCharacters(piece, "AACR 2", " ", false);
            piece = record.ReplaceCharacters(piece, "AA2", " ", false);
            result += (result.empty() ? "" : kLineEnd) + piece;
            if (Holds(piece, " CIP")) groupCip = true;
            // latchedCip is never set back, so after the first CIP piece all later ones count as
            // CIP, in later groups as well.
            if (groupCip || latchedCip) {
                Current670CipText += (Current670CipText.empty() ? "" : kLineEnd) + piece;
                latchedCip = true;
                groupCip = false;
            } else {
                Current670CipText += Current670CipText.empty() ? " " : kLineEnd;
            }
        }
    };

    const long length = Len(t);
    for (long i = 1; i <= length; ++i) {
        YieldToEvents();
        const char c = t[static_cast<size_t>(i - 1)];
        if (IsDigit(c)) {
            if (depth > 0) digitInside = true;
        } else if (c == '(') {
            ++depth;
            if (!openAt) openAt = i;
            if (depth == 1) {
                const std::string label = previousEnd ? Mid(t, previousEnd, i - previousEnd) : Left(t, i);
                groupCip = false;
                // A label of one character is just a parenthesis, as between ")(" or at the very
                // start of the text, and is skipped.
                if (label.size() >= 2) {
                    Current670RawLines += (Current670RawLines.empty() ? "" : "\n") + label;
                    if (LabelIsCip(record, label)) groupCip = true;
                }
            }
        } else if (c == ')') {
            --depth;
            if (depth == 0) {
                // openAt is the outermost parenthesis, so nested groups stay within this one. The
                // count takes in the closing parenthesis: opened at 5 and closed at 10, characters
                // 6 to 10 are passed on.
                emit(" " + Mid(t, openAt + 1, i - openAt));
                openAt = 0;
                previousEnd = i;
            } else if (depth == -1) {
                // Without an earlier group there is no place to read from. Otherwise, in "( 1900)
                // b. 1901)" the closing at 16 sends on the text from the one at 7.
                if (!previousEnd) return "";
                depth = 0;
                // Each such parenthesis reads the whole rest again, and the CIP text is read
                // again for every segment: the time grew faster than the square of a run of
                // them. Past two, they read nothing.
                if (++strayClosings <= kMostStrayClosingsRead) emit(Mid(t, previousEnd));
                openAt = 0;
                previousEnd = i;
            }
        }
    }
    if (!digitInside) return "";
    if (depth == 0) return result;
    // One group still open is read to the end of the text; deeper nesting left open gives an empty
    // result.
    if (depth == 1) {
        emit(" " + Mid(t, openAt + 1));
        return result;
    }
    return "";
}

void Field670Parser::ConvertCjkDates(Utf8MarcRecordClass& record, std::string& text) {
    static const char* const kMonths[] = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "June",
                                          "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};
    // This one length serves all three markers, so they must be equally long.
    const long sign = Len(YearMarker);
    for (long at = InStr(text, YearMarker); at; at = InStr(text, YearMarker, at + 1)) {
        std::string before = TrimBlanks(Left(text, at - 1));
        std::string year = TrimBlanks(LastWord(before));
        if (!IsFourDigitYear(record, year)) continue;
        const long monthAt = InStr(text, MonthMarker, at + sign);
        if (!monthAt) continue;
        const std::string monthText = TrimBlanks(Mid(text, at + sign, monthAt - at - sign));
        bool monthOk = false;
        if (monthText.size() == 1 && IsDigit(monthText[0])) monthOk = true;
        if (monthText.size() == 2) {
            std::string probe = "19" + monthText;
            monthOk = IsDigit(monthText[0]) && IsDigit(monthText[1]) && IsFourDigitYear(record, probe);
        }
        if (!monthOk) continue;
        const long month = LeadingDigitsValueBlanksIgnored(monthText);
        if (month < 1 || month > 12) continue;
        const long dayAt = InStr(text, DayMarker, monthAt + sign);
        if (dayAt) {
            const std::string dayText = TrimBlanks(Mid(text, monthAt + sign, dayAt - monthAt - sign));
            const bool oneDigit = dayText.size() == 1 && IsDigit(dayText[0]);
            const bool twoDigits = dayText.size() == 2 && IsDigit(dayText[0]) && IsDigit(dayText[1]) &&
                                   LeadingDigitsValueBlanksIgnored(dayText) <= 31;
            if (!oneDigit && !twoDigits) continue;
            // Works from right to left, so that monthAt and at stay valid while the text changes
            // length. With Y, M and D for the markers, "1923Y5M7D" ends as "1923 May 7 " once
            // repeated blanks are removed.
            text = SafeStuff(text, dayAt, static_cast<int>(sign), " ");
        }
        text = SafeStuff(text, monthAt, static_cast<int>(sign), " ");
        text = SafeStuff(text, at + sign, static_cast<int>(monthAt - at - sign), std::string(" ") + kMonths[month - 1] + " ");
        text = SafeStuff(text, at, static_cast<int>(sign), " ");
    }
    text = record.ReplaceCharacters(text, YearMarker, " ", false);
    text = RemoveRepeatedCharacters(text, " ");
}

// Changes neither string. It answers whether the words in the bracket directly after the date
// start with a figure or a month name. An unclosed bracket is read to the end of the segment.
bool Field670Parser::ParseAuthority670_PersonalDates_StripIeBrackets(Utf8MarcRecordClass& record,
                                                                     const std::string& date,
                                                                     const std::string& segment) {
    const long at = Rat(segment, date);
    if (!at) return false;
    std::string r = TrimBlanks(Mid(segment, at + Len(date)));
    if (StartsWith(r, "[")) {
        const long close = InStr(r, "]");
        if (close) r = Left(r, close - 1);
    } else if (StartsWith(r, "(")) {
        const long close = InStr(r, ")");
        if (close) r = Left(r, close - 1);
    } else {
        return false;
    }
    // r still has its opening bracket here and relies on Norm to drop it, since otherwise "I E"
    // could not match at the start.
    r = Norm(record, TrimBlanks(r));
    if (StartsWith(r, "I E")) r = TrimBlanks(Mid(r, 4));
    for (long i = 1; i <= Len(r); ++i) {
        const char c = r[static_cast<size_t>(i - 1)];
        if (IsDigit(c) || c == ' ') continue;
        if (i == 1 || r[static_cast<size_t>(i - 2)] == ' ') {
            // The month reader gets a day and a year after the word, so "MAY" is tested as "MAY
            // 19, 2015".
            std::string text = Mid(r, i) + " 19, 2015";
            std::string month, rest;
            if (!ParseAuthority670_PersonalDates_MonthName(text, month, rest, true)) return false;
        }
    }
    return true;
}
