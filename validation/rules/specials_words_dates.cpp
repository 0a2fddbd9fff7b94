// Specials of date forms (45), portion comparison of 005/008 and subfields (46), word
// lists (47), subfield codes (48) and scripts (49); and the 046 date check.

#include <filesystem>
#include <sstream>
#include <set>

#include "fields/dates/iso8601_validation.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/rules/rule_engine.h"
#include "validation/rules/rule_text.h"
#include "validation/table_text.h"

namespace {

// 2000 is a leap year through the last clause, while 1900 fails both.
bool IsLeap(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be known to lie within 1 to 12, because other numbers fall through to the
// 31-day case. The callers test the month first for this reason.
bool DayValidForMonth(long year, long month, long day) {
    if (day < 1) return false;
    if (month == 2) return day <= (IsLeap(year) ? 29 : 28);
    if (month == 4 || month == 6 || month == 9 || month == 11) return day <= 30;
    return day <= 31;
}

}  // namespace

// Brings the accepted spellings of a date to eight digits, so that one set of checks serves them.
// Success returns 3 without touching TestResult, which the caller assigns; failure fills the error
// fields, sets TestResult to 4 and returns 4.
int16_t RuleEngine::Validate046Date(Utf8MarcRecordClass& record, const std::string& tag, const std::string& code,
                                    const std::string& dateText) {
    auto fail = [&](const std::string& what) -> int16_t {
        DllErrorMessageText = "046 $" + code + what;
        DllErrorMessageSeverityCode1 = DllErrorMessageSeverityCode2 = 5;
        DllErrorMessageTag = tag;
        TestResult = 4;
        return 4;
    };
    std::string date = dateText, time;
    const size_t t = date.find('T');
    if (t != std::string::npos) {
        // The time is cut off before the length of the date is looked at, since the length alone
        // decides which spelling it is.
        time = date.substr(t + 1);
        date = date.substr(0, t);
    }
    const bool negative = !date.empty() && date[0] == '-';
    // The sign is removed but remembered, so that "-0427" is measured as four digits.
    if (negative) date.erase(0, 1);
    std::string eight;
    switch (date.size()) {
        // Missing parts are filled with 01, which passes the later month and day checks: "19"
        // becomes 19010101, "1987" becomes 19870101 and "1987-05" becomes 19870501.
        case 2: eight = date + "010101"; break;
        case 4: eight = date + "0101"; break;
        case 7:
            if (date[4] != '-') return fail(" does not have expected hyphen");
            eight = date.substr(0, 4) + date.substr(5, 2) + "01";
            break;
        case 8: eight = date; break;
        case 10:
            if (date[4] != '-' || date[7] != '-') return fail(" is not acceptable");
            eight = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
            break;
        default: return fail(" has wrong length; not tested");
    }
    // The digits are checked here so that the number conversions below work on plain digits. The
    // position reported counts within the eight-digit form: "1987-0a" becomes 19870a01 and is
    // reported at position 6.
    for (size_t i = 0; i < eight.size(); ++i)
        if (eight[i] < '0' || eight[i] > '9')
            return fail(" has unrecognized character '" + std::string(1, eight[i]) + "' at position " + std::to_string(i + 1));
    const long year = LeadingSignedNumber(eight.substr(0, 4)), month = LeadingSignedNumber(eight.substr(4, 2)),
               day = LeadingSignedNumber(eight.substr(6, 2));
    const std::string mm = eight.substr(4, 2), dd = eight.substr(6, 2);
    // EDTF uses 21 to 24 for seasons, so these months get their own hint; the check must precede
    // the general one, which would catch them too.
    if (month >= 21 && month <= 24) return fail(" has improper month " + mm + "; add $2 edtf?");
    if (month < 1 || month > 12) return fail(" has improper month " + mm);
    if (!(negative && month == 2) && !DayValidForMonth(year, month, day))
        return fail(" has wrong day " + dd + " for month " + mm);
    // A year before 1500 is questioned when the record has an 11X field; without one it passes.
    if (year < 1500)
        for (const FieldView field : record.Fields())
            if (field.Tag().starts_with("11")) return fail(" has early year; is this correct?");
    // The time is handed to the validator when there is text after the "T"; a date without a time
    // skips this step.
    if (!time.empty() && !DateValidator().ISO8601_Time(time)) return fail(" has invalid time");
    return 3;
}

void RuleEngine::SpecialDateForms(Utf8MarcRecordClass& record) {
    // 4 is set at the outset, so each early return below means that the form is not met; 3 is
    // given once the checks have been passed.
    TestResult = 4;
    if (MatchSpecDigestion != 0 && MatchSpecDigestion != 1) return;
    const std::string& p = MatchSpecCode;
    const std::string form = UpperAscii(Mid(p, 7));
    static const std::set<std::string> kForms = {"EDTF", "YYYYMMDD", "YYYYMM", "YYYY", "YYMMDD", "YYMM", "YY"};
    if (MatchSpecDigestion == 0) {
        // The first comma must be the sixth character, which also rules out a comma as the
        // subfield code. "046/k,YYYY" is accepted, and the form may be written in small letters
        // because it was put into capitals above.
        if (p.size() < 7 || p[5] != ',' || p[3] != '/' || p.find(',') != 5 || !kForms.count(form))
            return BadParameter("expected TTT/s, and a form: EDTF, YYYYMMDD, YYYYMM, YYYY, YYMMDD, YYMM or YY");
        // The parameter is checked once; later calls find 1 here and go straight to the data.
        MatchSpecDigestion = 1;
    }
    const std::string tag = p.substr(0, 3);
    const char code = p[4];
    const std::string marker{kDelimiter, code};
    std::string text;
    int last = 0;
    for (int i = 1; i <= FieldsInvolvedCount; ++i)
        if (TagFitsPattern(aFieldsInvolved[static_cast<size_t>(i)].Tag, tag)) last = i;
    // The last fitting field among those involved is preferred, provided that it has the subfield.
    // Otherwise the record is searched and the first fitting field with the subfield is used.
    if (last > 0 && aFieldsInvolved[static_cast<size_t>(last)].FieldText.find(marker) != std::string::npos) {
        text = aFieldsInvolved[static_cast<size_t>(last)].FieldText;
    } else {
        bool found = false;
        for (const FieldView field : record.Fields()) {
            if (!TagFitsPattern(field.Tag(), tag)) continue;
            const std::string t = FieldTextOf(field);
            if (t.find(marker) != std::string::npos) {
                text = t;
                found = true;
                break;
            }
        }
        if (!found) return;
    }
    // The "2" is the code of the $2 subfield, so this finds a source that begins with "edtf" in
    // the same field.
    const bool edtfSource = text.find("2edtf") != std::string::npos;
    std::string value = FirstSubfieldValue(text, code);
    if (!value.empty() && value[0] == '-') value.erase(0, 1);
    if (form == "EDTF") {
        // A field that names edtf as its source is judged by the EDTF validator, others by the
        // plain date rules of Validate046Date.
        if (edtfSource) {
            std::string copy = value;
            if (DateValidator().ValidateMARC_OneSubfield(tag, std::string(1, code), copy)) TestResult = 3;
        } else {
            TestResult = Validate046Date(record, tag, std::string(1, code), value);
        }
        return;
    }
    // The name of a form is as long as the values it allows, so its size serves as the required
    // length. "1987-05" fails under YYYYMM for its length, and its hyphen would fail as well.
    if (value.size() != form.size() || !AllDigits(value)) return;
    auto yearOk = [](long y) { return y >= 1500 && y <= 2100; };
    auto monthOk = [](long m) { return m >= 1 && m <= 12; };
    if (form == "YYYYMMDD") {
        const long y = LeadingSignedNumber(value.substr(0, 4)), m = LeadingSignedNumber(value.substr(4, 2)), d = LeadingSignedNumber(value.substr(6, 2));
        // The order matters: the day is tested after the month, because DayValidForMonth relies on
        // a valid month.
        if (!yearOk(y) || !monthOk(m) || !DayValidForMonth(y, m, d)) return;
    } else if (form == "YYYYMM") {
        if (!yearOk(LeadingSignedNumber(value.substr(0, 4))) || !monthOk(LeadingSignedNumber(value.substr(4, 2)))) return;
    } else if (form == "YYYY") {
        if (!yearOk(LeadingSignedNumber(value))) return;
    } else if (form == "YYMMDD") {
        const long yy = LeadingSignedNumber(value.substr(0, 2));
        // Two-digit years from 60 on belong to the 1900s and lower ones to the 2000s: 60 gives
        // 1960, 59 gives 2059. The full year is needed for 29 February, so "000229" passes as a
        // day of 2000.
        const long y = yy >= 60 ? 1900 + yy : 2000 + yy, m = LeadingSignedNumber(value.substr(2, 2)), d = LeadingSignedNumber(value.substr(4, 2));
        if (!monthOk(m) || !DayValidForMonth(y, m, d)) return;
    } else if (form == "YYMM") {
        if (!monthOk(LeadingSignedNumber(value.substr(2, 2)))) return;
    }
    // The form YY has no branch above, so two digits are enough for it.
    TestResult = 3;
}

// Cuts the same stretch from two values and compares them. The parameter is two values, a start, a
// length, a comparison and an optional tolerance, separated by commas; a value that is missing or
// too short leaves the result at 4.
void RuleEngine::Special005008Compare(Utf8MarcRecordClass& record) {
    TestResult = 4;
    if (MatchSpecDigestion != 0 && MatchSpecDigestion != 1) return;
    std::vector<std::string> items;
    std::string rest = MatchSpecCode;
    // Four items are split off and the remainder holds the comparison. "005,008,1,6,<=,5" leaves
    // "<=,5", which is then divided into "<=" and "5".
    for (int i = 0; i < 4; ++i) {
        const size_t comma = rest.find(',');
        if (comma == std::string::npos) {
            items.push_back(rest);
            rest.clear();
            break;
        }
        items.push_back(rest.substr(0, comma));
        rest = rest.substr(comma + 1);
    }
    // This is tested on each call, not just the first, because items[2] and items[3] are read
    // right below.
    if (items.size() < 4) return BadParameter("expected two values, a start, a length and a comparison");
    const std::string op = items.size() == 4 && rest.find(',') != std::string::npos ? rest.substr(0, rest.find(',')) : rest;
    const std::string toleranceText = rest.find(',') != std::string::npos ? rest.substr(rest.find(',') + 1) : "";
    auto valueItemOk = [](const std::string& item) {
        // A bare tag is allowed for 005 and 008 alone; other fields must name a subfield, which
        // makes item[4] valid in valueOf.
        return item == "005" || item == "008" || (item.size() == 5 && item[3] == '/');
    };
    const long start = LeadingSignedNumber(items[2]), length = LeadingSignedNumber(items[3]);
    static const std::set<std::string> kOps = {"=", "<>", "<", ">", "<=", ">="};
    if (MatchSpecDigestion == 0) {
        // Start and length are capped at 32767, so their sum stays small, and a start of at least
        // 1 keeps start - 1 from going below zero in the cuts further down.
        if (!valueItemOk(items[0]) || !valueItemOk(items[1]) || start < 1 || length < 1 || start > 32767 ||
            length > 32767 || !kOps.count(op))
            return BadParameter("expected two values (005, 008 or TTT/s), a start and a length of at least 1, and a comparison");
        MatchSpecDigestion = 1;
    }
    // Equality and inequality ignore a tolerance that was given.
    const long tolerance = (op == "=" || op == "<>") ? 0 : LeadingSignedNumber(toleranceText);
    // Looks among the fields involved first and takes the first that can supply the value; for a
    // bare 005 or 008 it then turns to the record. ok becomes false when some other field cannot
    // supply its subfield.
    auto valueOf = [&](const std::string& item, bool& ok) {
        ok = true;
        const std::string tag = item.substr(0, 3);
        const bool whole = item.size() == 3;
        for (int i = 1; i <= FieldsInvolvedCount; ++i) {
            const FieldInvolved& e = aFieldsInvolved[static_cast<size_t>(i)];
            if (!TagFitsPattern(e.Tag, tag)) continue;
            if (whole) return e.FieldText;
            if (e.FieldText.find(std::string{kDelimiter, item[4]}) != std::string::npos) return FirstSubfieldValue(e.FieldText, item[4]);
        }
        if (tag == "005" || tag == "008") {
            if (whole) {
                const FieldRange found = record.FindFields(tag);
                // An absent control field yields an empty value with ok still true. The length
                // test below stops it, since need is at least 1.
                return found.empty() ? std::string() : FieldTextOf(*found.begin());
            }
            // A subfield item names no control field's data.
            return std::string();
        }
        ok = false;
        return std::string();
    };
    bool ok1 = false, ok2 = false;
    const std::string v1 = valueOf(items[0], ok1);
    if (!ok1) return;
    const std::string v2 = valueOf(items[1], ok2);
    if (!ok2) return;
    // The start counts from 1: start 3 and length 4 need 3 + 4 - 1 = 6 characters in both values.
    const size_t need = static_cast<size_t>(start + length - 1);
    if (v1.size() < need || v2.size() < need) return;
    const std::string p1 = v1.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
    const std::string p2 = v2.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
    bool met = false;
    if (tolerance == 0) {
        // Portions of the same length order as text, but for years before the common era
        // (EDTF "-0427"): there the larger digits are the earlier year, so two signed runs
        // of digits are ordered as numbers.
        const auto signedDigits = [](const std::string& p) {
            return p.size() > 1 && p[0] == '-' && AllDigits(std::string_view(p).substr(1));
        };
        int c = p1.compare(p2);
        // Numeric order is used when at least one side is signed and both are runs of digits. As
        // text "-0427" would follow "-0100"; as numbers -427 comes before -100. A portion with
        // other characters keeps its text order.
        if ((signedDigits(p1) || signedDigits(p2)) && (signedDigits(p1) || AllDigits(p1)) && (signedDigits(p2) || AllDigits(p2))) {
            const long n1 = LeadingSignedNumber(p1), n2 = LeadingSignedNumber(p2);
            c = n1 < n2 ? -1 : n1 > n2 ? 1 : 0;
        }
        // The last alternative stands for ">=", the one comparison left once the parameter has
        // been accepted.
        met = op == "=" ? c == 0 : op == "<>" ? c != 0 : op == "<" ? c < 0 : op == ">" ? c > 0 : op == "<=" ? c <= 0 : c >= 0;
    } else {
        const long d = LeadingSignedNumber(p1) - LeadingSignedNumber(p2);
        if (op == "<=") met = 0 <= d && d <= tolerance;
        else if (op == "<") met = 0 < d && d <= tolerance;
        else if (op == ">=") met = 0 <= -d && -d <= tolerance;
        else met = 0 < -d && -d <= tolerance;
    }
    if (met) TestResult = 3;
}

// Looks up one subfield value in a list read from a configuration file. "650/a,words.txt" asks for
// an exact match, and a second comma after the file name asks for a match of normalized forms.
void RuleEngine::SpecialWordListTest(Utf8MarcRecordClass&) {
    TestResult = 4;
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    const long comma = InStr(p, ",");
    if (MatchSpecDigestion == 0) {
        // The comma must be the sixth character, so that the code at p[4] is a single character
        // and the file name starts at the seventh.
        if (comma != 6 || p[3] != '/' || static_cast<long>(p.size()) <= comma)
            return BadParameter("expected TTT/s, and the name of a word-list file");
    }
    std::string rest = Mid(p, 7);
    const long comma2 = InStr(rest, ",");
    const std::string fileName = TrimBlanks(comma2 > 0 ? Left(rest, comma2 - 1) : rest);
    if (MatchSpecDigestion == 0) {
        if (fileName.empty()) return BadParameter("the word-list file is not named");
        if (v_.ConfigurationFilePath().empty() || v_.ConfigurationFilePath() == "/")
            return BadParameter("word lists need a configuration folder");
        // The list is opened as named, relative to the configuration folder; a name that
        // leads out of that folder is refused.
        namespace fs = std::filesystem;
        std::string relative = fileName;
        // Backslashes become slashes, so that names written in either style lead to the same path.
        for (char& c : relative)
            if (c == '\\') c = '/';
        std::error_code ec;
        // Both paths are resolved before they are compared, so ".." steps and links in existing
        // parts no longer hide where the name leads. On an error the call gives an empty path,
        // which the condition below refuses.
        const fs::path folder = fs::weakly_canonical(fs::path(v_.ConfigurationFilePath()), ec);
        const fs::path full = fs::weakly_canonical(folder / fs::path(relative), ec);
        const std::string f = folder.string(), g = full.string();
        // Sharing the opening text is not enough: with folder "/cfg" the path "/cfg2/list" begins
        // the same, but its next character is not a slash and it is refused.
        if (f.empty() || fs::path(relative).is_absolute() || g.size() <= f.size() || g.compare(0, f.size(), f) != 0 ||
            (g[f.size()] != '/' && f.back() != '/'))
            return BadParameter("the word-list file " + fileName + " lies outside the configuration folder");
        // 11 stands for normalized comparison and 1 for exact comparison; both also record that
        // the parameter was accepted.
        MatchSpecDigestion = comma2 > 0 ? 11 : 1;
    }
    if (MatchSpecDigestion != 1 && MatchSpecDigestion != 11) return;
    const std::string tag = p.substr(0, 3);
    const char code = p[4];
    std::string value;
    bool found = false;
    // The first field involved that has the subfield supplies the value, and the loop ends there.
    for (int i = 1; i <= FieldsInvolvedCount && !found; ++i) {
        const FieldInvolved& e = aFieldsInvolved[static_cast<size_t>(i)];
        if (TagFitsPattern(e.Tag, tag) && e.FieldText.find(std::string{kDelimiter, code}) != std::string::npos) {
            value = FirstSubfieldValue(e.FieldText, code);
            found = true;
        }
    }
    if (!found) return;
    Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    std::string relative = fileName;
    for (char& c : relative)
        if (c == '\\') c = '/';
    // This path is the key of the cache, so it is normalized to let different spellings of one
    // name share an entry.
    const std::string path = (std::filesystem::path(v_.ConfigurationFilePath()) / relative).lexically_normal().string();
    auto it = wordLists_.find(path);
    // A list is read at its first use and then kept in wordLists_, even when it turned out empty.
    // Later changes to the file have no effect while the entry is held.
    if (it == wordLists_.end()) {
        WordList list;
        std::string content;
        ReadConfigurationFile(v_, path, content, "No value is found in the word list it holds.");
        // The list ends at its first empty row; rows of words after it are not read, and
        // the cataloguer is told where the list stopped (a blank line slipped into a list
        // would otherwise lose the rest of it unseen).
        long endedAt = 0, notRead = 0;
        ForEachConfigurationRow(content, [&](long line, std::string_view row) {
            if (endedAt > 0) {
                notRead += !row.empty();
                return;
            }
            if (row.empty()) {
                endedAt = line;
                return;
            }
            // Both forms of a word are stored because the cache key does not tell exact from
            // normalized use, and two rules may name the same file in different ways.
            const std::string word(row);
            list.Words.insert(word);
            const std::string n = TrimBlanks(norm.NormString(word, true, "V"));
            // Words that normalize to nothing are left out; otherwise a value that also normalizes
            // to nothing would count as listed.
            if (!n.empty()) list.NormalizedWords.insert(n);
        });
        if (notRead > 0)
            v_.ShowNotice(kConfigurationNoticeTitle,
                          "The word list " + path + " ends at its empty row (line " + std::to_string(endedAt) +
                              "): " + (notRead == 1 ? std::string("the row") : std::to_string(notRead) + " rows") +
                              " of words after it " + (notRead == 1 ? "is" : "are") +
                              " not read. Remove the empty row to read the whole list.");
        it = wordLists_.emplace(path, std::move(list)).first;
    }
    // The value gets the same normalization and trimming as the words did, without which the
    // lookup would miss. The exact form compares the value as it stands in the field.
    const bool listed = MatchSpecDigestion == 11
                            ? it->second.NormalizedWords.count(TrimBlanks(norm.NormString(value, true, "V"))) > 0
                            : it->second.Words.count(value) > 0;
    if (listed) TestResult = 3;
    else AddExtraErrorInfo(value);
}

// Without force this tests whether there is a code to rename, giving 4 if so and 3 if not; with
// force it performs the change. Both paths share the search, so they agree on which subfields are
// meant.
void RuleEngine::SpecialRenameSubfieldCode(bool force) {
    if (MatchSpecDigestion < 0) return;
    const std::string& p = MatchSpecCode;
    const size_t lastComma = p.rfind(',');
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto codeOk = [&](char c) { return (c >= 'a' && c <= 'z') || digit(c); };
    if (MatchSpecDigestion == 0) {
        // The count may have several digits, so the last comma is used to find where it ends and
        // the new code begins.
        if (p.size() < 9 || p[3] != ',' || p[5] != ',' || lastComma == std::string::npos || lastComma + 1 < 8 ||
            lastComma + 1 == p.size())
            return BadParameter("expected TTT,f,N,t");
        const long n = LeadingSignedNumber(p.substr(6, lastComma - 6));
        if (!digit(p[0]) || !digit(p[1]) || !digit(p[2]) || !codeOk(p[4]) || !codeOk(p[lastComma + 1]) || n < 1)
            return BadParameter("the tag must be three digits, the codes letters or digits and the count at least 1");
        // The number of digits in the count is stored: "245,a,1,b" gives 1 and "245,a,12,b" gives
        // 2. It is at least 1, so it also marks the parameter as checked, and the line that reads
        // the limit uses it as a length.
        MatchSpecDigestion = static_cast<int16_t>(lastComma + 1 - 7);
    }
    const std::string tag = p.substr(0, 3);
    const char from = p[4], to = p[lastComma + 1];
    long limit = LeadingSignedNumber(p.substr(6, static_cast<size_t>(MatchSpecDigestion)));
    // A count of 9 is lifted to 32000, in practice no limit, while 8 still means the first eight.
    if (limit == 9) limit = 32000;
    int entry = 0;
    for (int i = 1; i <= FieldsInvolvedCount && entry == 0; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) entry = i;
    // Holds the positions of the code characters themselves, not of the delimiters before them.
    std::vector<size_t> noted;
    if (entry > 0) {
        const std::string& text = aFieldsInvolved[static_cast<size_t>(entry)].FieldText;
        long count = 0;
        // The count rises just for a delimiter followed by the old code, because the conditions
        // are evaluated from left to right.
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == kDelimiter && text[i + 1] == from && ++count <= limit) noted.push_back(i + 1);
    }
    if (!force) {
        TestResult = noted.empty() ? 3 : 4;
        return;
    }
    // With nothing to rename, TestResult and the modification marks are left alone.
    if (noted.empty()) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    // One character replaces another, so the text keeps its length and the remaining noted
    // positions stay valid.
    for (size_t at : noted) f.FieldText[at] = to;
    // The entry and the record are both marked as changed, besides the line reported through
    // ChangeLine.
    f.ChangeState = 1;
    RecordModified = true;
    TestResult = 3;
    ChangeLine(tag, tag + " $" + std::string(1, from) + " changed to $" + std::string(1, to));
}

// Gives 3 as soon as a tested field other than 880 holds a character taken as non-Latin, and 4
// otherwise. It works on UTF-8 bytes, so it goes on just when one of the two output character sets
// is "U".
void RuleEngine::SpecialNonLatinOutside880(Utf8MarcRecordClass& record) {
    TestResult = 4;
    if (v_.CharacterSetOut() != "U" && record.CharacterSetOut() != "U") return;
    const std::string& p = MatchSpecCode;
    if (MatchSpecDigestion == 0) {
        const std::string head = Left(p, 3);
        int16_t form = 2;
        // The order decides: a space makes the parameter a list before masks are considered, so
        // "6XX 7XX" is compared literally. Alone, "X00" gives 4, "6XX" gives 5 and "65X" gives 3,
        // while a mixture such as "X0X" ends as 99.
        if (!p.empty() && p[0] == '*') form = 1;
        else if (p.find(' ') != std::string::npos) form = 10;
        else if (p == "XXX") form = 1;
        else if (head.size() == 3 && head[0] == 'X' && head[1] != 'X' && head[2] != 'X') form = 4;
        else if (head.size() == 3 && head[0] != 'X' && head[1] == 'X' && head[2] == 'X') form = 5;
        else if (head.size() == 3 && head[0] != 'X' && head[1] != 'X' && head[2] == 'X') form = 3;
        else if (head.find('X') != std::string::npos) form = 99;
        MatchSpecDigestion = form;
        // The reason is set once, and the stored 99 makes later calls return with 4 before they
        // look at a field.
        if (form == 99) BadParameterReason = "a tag mask is Xyz, yXX or yzX";
    }
    const int16_t form = MatchSpecDigestion;
    if (form == 99) return;
    // Decides by form whether a tag is tested. The mask forms compare the digits that are given
    // and skip the X places: with "X00" both 100 and 700 fit.
    auto tested = [&](std::string_view tag) {
        switch (form) {
            case 1: return true;
            case 2:
            case 10: return p.find(tag) != std::string::npos;
            case 3: return tag.substr(0, 2) == std::string_view(p).substr(0, 2);
            case 4: return tag.substr(1, 2) == std::string_view(p).substr(1, 2);
            case 5: return tag[0] == p[0];
            default: return false;
        }
    };
    for (const FieldView field : record.Fields()) {
        // 880 is left out even when the parameter asks for all tags.
        if (field.Tag() == "880" || !tested(field.Tag())) continue;
        const std::string text = FieldTextOf(field);
        // Plain char may be signed, which would make bytes from 0x80 negative and spoil the
        // comparisons below.
        const auto* o = reinterpret_cast<const unsigned char*>(text.data());
        const size_t n = text.size();
        for (size_t i = 0; i < n; ++i) {
            // Each byte is looked at, but continuation bytes end at 0xBF, below the values tested,
            // so it is the first byte of a character that decides. "é" is C3 A9 and passes; Greek
            // capital alpha is CE 91 and is caught.
            const unsigned char c = o[i];
            bool nonLatin = false;
            // 0xCD begins combining marks as well as Greek letters, so the second byte has to
            // settle it.
            if (c == 0xCD) nonLatin = i + 1 < n && o[i + 1] >= 0xAF;
            else if (c == 0xE2)
                nonLatin = !(i + 2 < n && ((o[i + 1] == 0x84 && (o[i + 2] == 0x93 || o[i + 2] == 0x97)) ||
                                           (o[i + 1] == 0x99 && (o[i + 2] == 0xAD || o[i + 2] == 0xAF))));
            else if (c == 0xEF) nonLatin = !(i + 2 < n && o[i + 1] == 0xB8 && o[i + 2] >= 0xA0 && o[i + 2] <= 0xA3);
            else nonLatin = c >= 0xCE;
            if (nonLatin) {
                TestResult = 3;
                return;
            }
        }
    }
}
