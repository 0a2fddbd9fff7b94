// Dissertation notes (502): a running note taken apart into $b degree, $g other
// information, $c institution and $d date, and the recast of every 502 before the
// record is written out while RdaReCast502Fields is on. Notes of the home institution
// ("Brackwater Univ...") follow a few rules of their own.

#include <functional>
#include <vector>

#include "record/cataloguing/thesis_notes.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

bool HasDigit(const std::string& text) {
    for (char c : text)
        if (IsDigit(c)) return true;
    return false;
}

// Check words of a date ("JUN" is not one of them).
bool IsDateCheckWord(const std::string& word) {
    static const char* const kWords[] = {"JANUARY", "JAN", "FEBRUARY", "FEB", "MARCH", "MAR", "APRIL", "APR",
                                         "MAY", "JUNE", "JE", "JULY", "JY", "AUGUST", "AUG", "SEPTEMBER",
                                         "SEPT", "SEP", "OCTOBER", "OCT", "NOVEMBER", "NOV", "DECEMBER", "DEC",
                                         "SPRING", "SUMMER", "FALL", "AUTUMN", "WINTER"};
    for (const char* w : kWords)
        if (word == w) return true;
    return false;
}

// The proper form of a month or season word in comparison form; "" when it is none.
std::string ProperMonth(const std::string& word, bool& season) {
    struct Row {
        const char* key;
        const char* proper;
        bool season;
    };
    static const Row kRows[] = {
        {"JAN", "January", false},    {"JANUARY", "January", false},   {"FEB", "February", false},
        {"FEBRUARY", "February", false}, {"MAR", "March", false},      {"MARCH", "March", false},
        {"APR", "April", false},      {"APRIL", "April", false},       {"MY", "May", false},
        {"MAY", "May", false},        {"JN", "June", false},           {"JUN", "June", false},
        {"JUNE", "June", false},      {"JL", "July", false},           {"JUL", "July", false},
        {"JULY", "July", false},      {"AUG", "August", false},        {"AUGUST", "August", false},
        {"SEP", "September", false},  {"SEPT", "September", false},    {"SEPTEMBER", "September", false},
        {"OCT", "October", false},    {"OCTOBER", "October", false},   {"NOV", "November", false},
        {"NOVEMBER", "November", false}, {"DEC", "December", false},   {"DECEMBER", "December", false},
        {"SPRING", "Spring", true},   {"SUMMER", "Summer", true},      {"FALL", "Fall", true},
        {"AUTUMN", "Autumn", true},   {"WINTER", "Winter", true},
    };
    for (const Row& row : kRows)
        if (word == row.key) {
            season = row.season;
            return row.proper;
        }
    return std::string();
}

// A four-character year that begins with 1 or 2.
bool IsPlainYear(const std::string& text) {
    return text.size() == 4 && (text[0] == '1' || text[0] == '2') && AllDigitsOrEmpty(text.substr(1));
}

// What the steps of the note's reading need of the record: its comparison form, its
// degree names and its upper-casing of a first word.
struct ThesisNoteReader {
    std::function<std::string(const std::string&)> norm;
    std::function<bool(const std::string&)> isDegreeName;
    std::function<std::string(const std::string&)> upperFirstWord;
    std::function<std::string(const std::string&)> dashRunsAsTwoHyphens;
};

// Trimmed, a final comma gone, long dash runs made two hyphens; a bracketed year joined to
// the text after a comma, and the other brackets made blanks.
std::string PreparedNote(const ThesisNoteReader& reader, const std::string& whole) {
    std::string t = TrimBlanks(whole);
    if (EndsWith(t, ",")) t = TrimBlanks(t.substr(0, t.size() - 1));
    t = reader.dashRunsAsTwoHyphens(t);
    const long bracket = InStrRev(t, "[");
    if (bracket > 0) {
        const std::string after = TrimBlanks(Mid(t, bracket + 1));
        bool yearOnly = true;
        for (char c : after)
            if (std::string("0123456789?]u.,").find(c) == std::string::npos) yearOnly = false;
        if (yearOnly) {
            const std::string before = TrimBlanks(Left(t, bracket - 1));
            t = before + (EndsWith(before, ",") ? " " : ", ") + after;
        }
    }
    for (char& c : t)
        if (c == '[' || c == ']') c = ' ';
    return RemoveRepeatedCharacters(t, " ");
}

// Finds the separator between the degree part `d` and the institution part `r`; 0 when
// found, else the refusal's code. The note may gain a blank or a dash pair on the way.
long SplitAtSeparator(const ThesisNoteReader& reader, std::string& t, bool home, std::string& d, std::string& r) {
    long s = 0;
    if (InStr(t, "--") > 0) {
        const long last = InStrRev(t, "--");
        if (InStr(Left(t, last), "--") > 0 && InStr(Left(t, last), "--") < last) {
            // Two dash pairs: only a campus division ("University of X--Columbia") may follow.
            const std::string division = Mid(t, last + 2);
            const long comma = InStr(division, ", ");
            if (comma == 0) return -5;
            const std::string campus = reader.norm(Left(division, comma - 1));
            if (campus != "COLUMBIA" && campus != "LINCOLN" && campus != "MADISON" && campus != "ROLLA") return -5;
            s = InStrNoCase(t, "--university");
            if (s == 0) return -5;
        } else {
            s = last;
        }
    } else if (!home) {
        s = InStrRev(t, " - ");
        if (s == 0) return -1;
    } else if (InStr(t, "), Brackwat") > 0) {
        s = InStr(t, "), Brackwat") + 1;
    } else if (InStr(t, " - ") > 0) {
        s = InStrRev(t, " - ");
    } else if (InStr(t, ")- ") > 0) {
        const long at = InStrRev(t, ")- ");
        t.insert(static_cast<size_t>(at), " ");
        s = at + 1;
    } else if (InStrNoCase(t, "Thesis (MBA), Brack") == 1) {
        t.replace(12, 2, " -- ");
        s = 14;
    } else {
        return -1;
    }
    d = TrimBlanks(Left(t, s - 1));
    r = TrimBlanks(Mid(t, s + 2));
    return r.empty() ? -6 : 0;
}

bool IsThesisWord(const std::string& comparisonForm) {
    static const char* const kThesisWords[] = {
        "THESIS", "DISSERTATION", "INAUGURAL DISSERTATION", "DOCTORAL PROJECT", "DISS", "THESE",
        "THE AUTHORS THESIS", "TESIS", "PROEFSKRIFT", "THESE COMPLEMENTAIRE", "THESISE",
        "THESE DE DOCTORAT DETAT", "INAUG DISS", "PROEFSCHRIFT", "HONORS THESIS", "SENIOR THESIS",
        "THE TRANSLATORS THESIS", "THE EDITORS THESIS", "PROEFSKRIF"};
    for (const char* word : kThesisWords)
        if (comparisonForm == word) return true;
    return false;
}

// How a degree form of the home institution's notes ended: taken, refused, or not this form.
enum class HomeForm { kTaken, kRefused, kNotThisForm };

// "Project (...)" or "Memoire (...)": the degree, then other information after a comma.
HomeForm ProjectDegree(const std::string& w, const std::string& d, long e, std::string& degree, std::string& misc) {
    if (w != "PROJECT" && w != "MEMOIRE") return HomeForm::kNotThisForm;
    if (e != 9) return HomeForm::kRefused;
    std::string text = TrimBlanks(Mid(d, 10));
    if (EndsWith(text, ")")) text = TrimBlanks(text.substr(0, text.size() - 1));
    const long comma = InStr(text, ",");
    if (comma > 0) {
        degree = TrimBlanks(Left(text, comma - 1));
        misc = TrimBlanks(Mid(text, comma + 1));
    } else {
        degree = text;
    }
    return HomeForm::kTaken;
}

// "Res. proj. (degree - other information)".
HomeForm ResearchProjectDegree(const ThesisNoteReader& reader, const std::string& w, const std::string& d, long e,
                               long f, std::string& degree, std::string& misc) {
    if (w != "RES PROJ" && w != "RESEARCH PROJECT") return HomeForm::kNotThisForm;
    degree = Mid(d, e + 1, f - e - 1);
    const long hyphen = InStr(degree, "-");
    if (hyphen > 0) {
        misc = TrimBlanks(Mid(degree, hyphen + 1));
        if (!misc.empty() && misc[0] == '-') misc = TrimBlanks(misc.substr(1));
        degree = TrimBlanks(Left(degree, hyphen - 1));
    }
    return reader.isDegreeName(reader.norm(degree)) ? HomeForm::kTaken : HomeForm::kRefused;
}

// "Essay (BA - other information)", "Prize essay (...)", "Fellowship essay (...)": the
// degree in its written form, the rest with its first word upper-cased.
HomeForm EssayDegree(const ThesisNoteReader& reader, const std::string& w, const std::string& d, long e,
                     std::string& degree, std::string& misc) {
    const bool prize = w == "PRIZE ESSAY";
    const long essayAt = w == "FELLOWSHIP ESSAY" ? 18 : prize ? 13 : w == "ESSAY" ? 7 : 0;
    if (essayAt == 0) return HomeForm::kNotThisForm;
    if (e != essayAt) return HomeForm::kRefused;
    std::string text = TrimBlanks(Mid(d, essayAt + 1));
    if (EndsWith(text, ")")) text = TrimBlanks(text.substr(0, text.size() - 1));
    long split = InStr(text, "-");
    if (split == 0) split = InStr(text, ",");
    if (split > 0) {
        std::string rest = TrimBlanks(Mid(text, split + 1));
        if (!rest.empty() && rest[0] == '-') rest = TrimBlanks(rest.substr(1));
        misc = reader.upperFirstWord(rest);
        degree = TrimBlanks(Left(text, split - 1));
    } else {
        degree = text;
    }
    if (degree == "BA") degree = "B.A.";
    else if (degree == "BS") degree = "B.S.";
    else if (degree == "MA") degree = "M.A.";
    else if (degree == "PhB") degree = "Ph.B.";
    else if (degree == "PhD") degree = "Ph.D.";
    else if (prize && degree == "BL") degree = "B.L.";
    return HomeForm::kTaken;
}

// The degree (and other information) from the degree part `d`: 0 when read, else the
// refusal's code. A home note whose closing parenthesis stands before the institution is
// read again from there (`r` then changes too).
long ReadDegree(const ThesisNoteReader& reader, const std::string& t, bool home, std::string& d, std::string& r,
                std::string& degree, std::string& misc) {
    for (int pass = 0;; ++pass) {
        const long e = InStr(d, "(");
        const long f = InStr(d, ")");
        if (e == 0) {
            if (home && reader.isDegreeName(reader.norm(d))) {
                degree = d;
                return 0;
            }
            return -7;
        }
        if (f == 0) {
            const long q = InStrNoCase(t, "), Brackwate");
            if (home && pass == 0 && q > 0) {
                r = TrimBlanks(Mid(t, q + 2));
                d = TrimBlanks(Left(t, q));
                continue;
            }
            return -7;
        }
        if (f <= e + 1) return -7;
        const std::string w = reader.norm(Left(d, e - 1));
        if (w.size() < 2) return -8;
        if (IsThesisWord(w)) {
            degree = Mid(d, e + 1, f - e - 1);
            return 0;
        }
        if (!home) return -9;
        HomeForm form = ProjectDegree(w, d, e, degree, misc);
        if (form == HomeForm::kNotThisForm) form = ResearchProjectDegree(reader, w, d, e, f, degree, misc);
        if (form == HomeForm::kNotThisForm) form = EssayDegree(reader, w, d, e, degree, misc);
        if (form == HomeForm::kTaken) return 0;
        if (form == HomeForm::kRefused) return -9;
        if (w == "RES PROJ D MUS" || w == "RES PROJ D MUSIC" || w == "RES PROJ D") {
            degree = "D. Mus.";
            return 0;
        }
        if (!reader.isDegreeName(w)) return -9;
        degree = TrimBlanks(Left(d, e - 1));
        std::string rest = TrimBlanks(Mid(d, e + 1));
        std::string withoutClosing;
        for (char c : rest)
            if (c != ')') withoutClosing += c;
        misc = reader.norm(withoutClosing).empty() ? std::string() : withoutClosing;
        return 0;
    }
}

// The institution and the date from the institution part: after its last comma, or a
// year at its end; the 008's date where the part holds no digit. 0, or -11 when a part
// with digits holds no date.
long ReadInstitutionAndDate(std::string r, const std::string& dateFrom008_07, std::string& institution,
                            std::string& date) {
    const long comma = InStrRev(r, ",");
    if (comma > 0) {
        institution = TrimBlanks(Left(r, comma - 1));
        date = TrimBlanks(Mid(r, comma + 1));
        if (!HasDigit(date)) {
            institution = r;
            date = dateFrom008_07;
        }
        return 0;
    }
    if (EndsWith(r, ".")) r = TrimBlanks(r.substr(0, r.size() - 1));
    const size_t n = r.size();
    if (n > 7 && (r[n - 4] == '1' || r[n - 4] == '2') && AllDigitsOrEmpty(r.substr(n - 3)) &&
        (r[n - 5] == '.' || r[n - 5] == ' ')) {
        date = r.substr(n - 4);
        institution = TrimBlanks(r.substr(0, n - 4));
    } else if (!HasDigit(r)) {
        institution = r;
        date = dateFrom008_07;
    } else {
        return -11;
    }
    return 0;
}

// The date without a final stop or two that follow a blank or a digit.
void DropDateStops(std::string& date) {
    if (EndsWith(date, "..") && date.size() > 2 && (date[date.size() - 3] == ' ' || IsDigit(date[date.size() - 3])))
        date = TrimBlanks(date.substr(0, date.size() - 2));
    if (EndsWith(date, ".") && date.size() > 1 && (date[date.size() - 2] == ' ' || IsDigit(date[date.size() - 2])))
        date = TrimBlanks(date.substr(0, date.size() - 1));
}

// Whether the date reads as a year, a range of years or a dated month or season.
bool DateReadsAsADate(const ThesisNoteReader& reader, const std::string& date) {
    if (date.size() == 4) return IsPlainYear(date);
    const std::string n = reader.norm(date);
    if (n.size() == 4) return IsPlainYear(n);
    if (n.empty() || n.find(' ') == std::string::npos) return false;
    const size_t b = n.rfind(' ');  // 0-based: the 1-based position is b + 1
    const std::string v = n.substr(0, b);
    const std::string after = n.substr(b + 1);
    if (IsDateCheckWord(v)) return !after.empty() && (after[0] == '1' || after[0] == '2') && AllDigitsOrEmpty(after);
    if (b + 1 != 5) return false;
    if (n[0] == '1' || n[0] == '2') return AllDigitsOrEmpty(n.substr(1, 3)) && AllDigitsOrEmpty(n.substr(5));
    return true;
}

// A month (and day) at the end of the institution belongs to the date.
void MoveMonthFromInstitutionToDate(const ThesisNoteReader& reader, std::string& institution, std::string& date) {
    if (institution.empty()) return;
    const std::string n = reader.norm(institution);
    const size_t lastBlank = n.rfind(' ');
    if (lastBlank == std::string::npos) return;
    const std::string x = n.substr(lastBlank + 1);
    const long dayNumber = LeadingDigitsValue(x);
    std::string monthWord, day;
    if (dayNumber > 0 && dayNumber < 32) {
        day = x;
        const size_t previous = lastBlank == 0 ? std::string::npos : n.rfind(' ', lastBlank - 1);
        if (previous == std::string::npos) return;
        monthWord = n.substr(previous + 1, lastBlank - previous - 1);
    } else {
        monthWord = x;
    }
    bool season = false;
    const std::string proper = ProperMonth(monthWord, season);
    if (proper.empty() || (season && !day.empty())) return;
    const long at = InStrRevNoCase(institution, monthWord);
    if (at <= 0) return;
    institution = TrimBlanks(Left(institution, at - 1));
    if (!day.empty()) {
        const long dayAt = InStrRevNoCase(institution, day);
        if (dayAt > 0) institution = TrimBlanks(Left(institution, dayAt - 1));
    }
    if (!institution.empty() && std::string(",;:").find(institution.back()) != std::string::npos)
        institution = TrimBlanks(institution.substr(0, institution.size() - 1));
    date = day.empty() ? proper + " " + date : proper + " " + day + ", " + date;
}

// A month word at the head of the date in its proper form.
void ProperMonthAtDateHead(const ThesisNoteReader& reader, std::string& date) {
    const size_t blank = date.find(' ');
    if (blank == std::string::npos) return;
    bool season = false;
    const std::string proper = ProperMonth(reader.norm(date.substr(0, blank)), season);
    if (!proper.empty()) date = proper + date.substr(blank);
}

bool IsDegreeName(const std::string& comparisonForm) {
    for (const char* name : {"PH D", "M MUSIC", "D MUSIC", "ED D", "D MUS"})
        if (comparisonForm == name) return true;
    if (comparisonForm.empty() || comparisonForm.size() % 2 == 0) return false;
    for (size_t i = 0; i < comparisonForm.size(); ++i) {
        const char c = comparisonForm[i];
        if (i % 2 == 0 ? (c < 'A' || c > 'Z') : c != ' ') return false;
    }
    return true;
}

bool IsNoteIntroductoryPhrase(const std::string& note) {
    for (const char* phrase : {"abstract of", "based on", "issued also", "originally", "praeses", "respondent",
                               "revision of", "submitted to", "thesis statement", "translation of", "the author's",
                               "under the title", "under title", "with title"})
        if (InStrNoCase(note, phrase) > 0) return true;
    return false;
}

}  // namespace

long ParseThesisNote(const Utf8MarcRecordClass& record, const std::string& incomingWhole502Field,
                     const std::string& dateFrom008_07, std::string& returnedDegreeType,
                     std::string& returnedInstitution, std::string& returnedDate,
                     std::string& returnedMiscellaneous, const bool& uppercaseDegreeType) {
    returnedDegreeType.clear();
    returnedInstitution.clear();
    returnedDate.clear();
    returnedMiscellaneous.clear();
    const ThesisNoteReader reader{
        [&record](const std::string& text) { return record.NormString(text, true, "V"); },
        [](const std::string& comparisonForm) { return IsDegreeName(comparisonForm); },
        [&record](const std::string& text) {
            return UCaseFirstWord(record.Utf8Mode(), text, false, &record.CharObject());
        },
        [&record](const std::string& text) { return record.ReplaceCharacters(text, "---", "--", false); }};
    std::string t = PreparedNote(reader, incomingWhole502Field);

    // A note already coded, or one that is no running dissertation note, is left alone.
    if (t.find(Sf('d')) != std::string::npos || t.find(Sf('c')) != std::string::npos ||
        t.find(Sf('b')) != std::string::npos)
        return 99;
    const bool home = InStrNoCase(t, "Brackwater Univ") > 0;
    if (!t.empty() && t[0] == kDelimiter) {
        if (t.size() < 2 || t[1] != 'a') return -2;
        t = t.substr(2);
    }
    for (char code : {'b', 'c', 'd', 'g'})
        if (t.find(Sf(code)) != std::string::npos) return -3;
    if (!t.empty() && t.back() == kDelimiter) return -3;
    if (IsNoteIntroductoryPhrase(t)) return -4;

    std::string d, r;
    if (const long refused = SplitAtSeparator(reader, t, home, d, r); refused != 0) return refused;
    std::string degree;
    std::string& misc = returnedMiscellaneous;
    if (const long refused = ReadDegree(reader, t, home, d, r, degree, misc); refused != 0) return refused;
    if (!degree.empty() && degree[0] == '(') degree = TrimBlanks(degree.substr(1));
    if (degree.empty() || IsDigit(degree[0]) || degree.compare(0, 3, "III") == 0) return -10;

    std::string institution, date;
    if (const long refused = ReadInstitutionAndDate(r, dateFrom008_07, institution, date); refused != 0)
        return refused;
    DropDateStops(date);
    if (!DateReadsAsADate(reader, date)) return -12;
    if (home) {
        const long at = InStr(degree, "., ");
        if (at > 0) {
            const std::string rest = TrimBlanks(Mid(degree, at + 3));
            misc = reader.norm(rest).empty() ? std::string() : rest;
            degree = Left(degree, at);
        }
    }
    MoveMonthFromInstitutionToDate(reader, institution, date);
    ProperMonthAtDateHead(reader, date);

    returnedDegreeType = uppercaseDegreeType ? reader.upperFirstWord(degree) : degree;
    returnedInstitution = institution;
    returnedDate = date;
    return 1;
}

namespace {

void ReCast502Field(Utf8MarcRecordClass& record) {
    std::string degree, institution, date, misc;
    const bool uppercase = false;
    if (ParseThesisNote(record, record.FldText(), record.Get008Value(7, 4), degree, institution, date, misc,
                        uppercase) != 1)
        return;
    std::string text;
    if (!degree.empty()) text += Sf('b') + degree;
    if (!misc.empty()) text += Sf('g') + misc;
    if (!institution.empty()) text += Sf('c') + institution;
    if (!date.empty()) text += Sf('d') + date;
    record.SetFldText(text);
}

}  // namespace

void ReCast502FieldsBeforeOutput(Utf8MarcRecordClass& record) {
    if (!record.RdaReCast502Fields() || record.FldCount() == 0) return;
    std::vector<int> notes;
    for (const FieldView field : record.FindFields("502")) notes.push_back(field.Index());
    if (notes.empty()) return;
    const int savedField = record.FldPointer();
    const int savedSubfield = record.SfdPointer();
    bool savedFieldChanged = false;
    for (int index : notes) {
        record.SetFldPointer(index);
        const std::string before = record.FldText();
        ReCast502Field(record);
        if (index == savedField && record.FldText() != before) savedFieldChanged = true;
    }
    record.SetFldPointer(savedField);
    // The subfield cursor stays where it was unless its field was rewritten.
    if (!savedFieldChanged && savedField >= 0) record.SetSfdPointer(savedSubfield);
}
