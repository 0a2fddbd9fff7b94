// Abbreviations and dates in headings: full stops that belong to no known abbreviation,
// known abbreviations in their standard form, the build of personal-name dates, numerals
// at the head of a personal-name $c, postal codes in 370, and abbreviations in the 300 of
// an RDA record.

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

#include "chars/utf8_char.h"
#include "fields/physical_description.h"
#include "platform/events.h"
#include "record/cataloguing/authority_facts.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups.h"
#include "validation/record_fields.h"

using namespace fixups;

namespace {

struct Form {
    const char* search;
    const char* replacement;
};

const Form kDateForms[] = {{"B.C.", "B.C."}, {"B. C.", "B.C."}, {"A.D.", "A.D."}, {"A. D.", "A.D."}};

const Form kMonths[] = {{"JAN.", "Jan."}, {"FEB.", "Feb."}, {"MAR.", "Mar."}, {"APR.", "Apr."},
                        {"MY.", "May."},  {"JE.", "Jun."},  {"JUN.", "Jun."}, {"JL.", "Jul."},
                        {"JUL.", "Jul."}, {"JY.", "Jul."},  {"AUG.", "Aug."}, {"SEP.", "Sept."},
                        {"SEPT.", "Sept."}, {"OCT.", "Oct."}, {"NOV.", "Nov."}, {"DEC.", "Dec."}};

// "CENTURIES." comes first and is taken only in family names.
const Form kPeriodWords[] = {{"CENTURIES.", "centuries."}, {"CENTURY.", "century."}, {"CENT.", "cent."},
                             {"FL.", "fl."}, {"CA.", "ca."}};

const char* const kPlaces[] = {
    "ALA.", "ALTA.", "ARIZ.", "ARK.", "A.C.T.", "B.C.", "CALIF.", "COLO.", "CONN.", "DEL.", "D.C.", "D.F.",
    "FLA.", "GA.", "ILL.", "IND.", "KAN.", "KY.", "LA.", "ME.", "MAN.", "MD.", "MASS.", "MICH.", "MINN.",
    "MISS.", "MO.", "MONT.", "NEB.", "NEV.", "N.B.", "N.H.", "N.J.", "N.M.", "N.S.W.", "N.Y.", "N.Z.",
    "NFLD.", "N.L.", "N.C.", "N.D.", "N.T.", "N.W.T.", "N.S.", "OKLA.", "ONT.", "OR.", "PA.", "P.E.I.",
    "P.R.", "QLD.", "R.I.", "R.S.F.S.R.", "SASK.", "S.A.", "S.C.", "S.D.", "S.F.S.R.", "TAS.", "TENN.",
    "T.H.", "TEX.", "U.S.S.R.", "U.K.", "U.S.", "VT.", "VIC.", "V.I.", "WASH.", "W.VA.", "W. VA.", "VA.",
    "W.A.", "WIS.", "WYO."};

// Ordinals accepted at the head of a personal-name $c (note the blank of "2D " and "3D ").
const char* const kOrdinals[] = {"1ST", "2ND", "2D ", "3RD", "3D ", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH"};

// The standard written form of a place abbreviation: single letters keep their capitals,
// any other form only its first letter.
std::string PlaceForm(const std::string& search) {
    if (search == std::string("W.VA.") || search == std::string("W. VA.")) return "W. Va.";
    bool singles = search.size() % 2 == 0;
    for (size_t i = 0; singles && i < search.size(); i += 2) singles = search[i] != '.' && search[i + 1] == '.';
    if (singles) return search;
    return search.substr(0, 1) + LowerAscii(search.substr(1));
}

bool HasDigit(const std::string& text) {
    for (char c : text)
        if (c >= '0' && c <= '9') return true;
    return false;
}

std::string TabsToFullStops(std::string text) {
    for (char& c : text)
        if (c == '\t') c = '.';
    return text;
}

bool IsBibliographicKind(const std::string& kind) {
    return kind.size() == 1 && std::string("BDFMPSU").find(kind) != std::string::npos;
}

// A tag-and-subfield list ("100d 370abc") read once: each tag with the codes it takes.
struct TagCodes {
    std::string Tag;
    std::string Codes;
};

std::vector<TagCodes> ReadTagCodes(const std::string& list) {
    std::vector<TagCodes> table;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        if (end - at > 3) table.push_back({list.substr(at, 3), list.substr(at + 3, end - at - 3)});
        at = end + 1;
    }
    return table;
}

// A field whose tag the list names, with the codes it takes there (its tag's first entry).
struct FieldTakingCodes {
    int Pointer = -1;
    std::string Tag;
    std::string Indicators;
    std::string Codes;
};

// The fields that each of the lists names, found in one walk of the record (`second` and
// its fields may be absent).
void FieldsTakingCodes(const Utf8MarcRecordClass& record, const std::vector<TagCodes>& first,
                       std::vector<FieldTakingCodes>& firstFields, const std::vector<TagCodes>* second = nullptr,
                       std::vector<FieldTakingCodes>* secondFields = nullptr) {
    firstFields.clear();
    if (secondFields) secondFields->clear();
    firstFields.reserve(8);
    // The three-digit tags the lists name: a field with another such tag is passed over
    // without a look at the lists (a tag of other characters is looked up in them).
    std::bitset<1000> named;
    for (const std::vector<TagCodes>* table : {&first, second})
        if (table)
            for (const TagCodes& entry : *table)
                if (const int n = ThreeDigitTagNumber(entry.Tag); n >= 0) named.set(static_cast<size_t>(n));
    auto take = [](const FieldView& field, std::string_view tag, const std::vector<TagCodes>& table,
                   std::vector<FieldTakingCodes>& fields) {
        for (const TagCodes& entry : table) {
            if (entry.Tag[2] != tag[2] || entry.Tag[1] != tag[1] || entry.Tag[0] != tag[0]) continue;
            fields.push_back({field.Index(), std::string(tag), std::string(field.Indicators()), entry.Codes});
            break;
        }
    };
    for (const FieldView field : record.Fields()) {
        const std::string_view tag = field.Tag();
        if (tag.size() != 3) continue;
        if (const int n = ThreeDigitTagNumber(tag); n >= 0 && !named.test(static_cast<size_t>(n))) continue;
        take(field, tag, first, firstFields);
        if (second && secondFields) take(field, tag, *second, *secondFields);
    }
}

std::vector<FieldTakingCodes> FieldsTakingCodes(const Utf8MarcRecordClass& record, const std::vector<TagCodes>& table) {
    std::vector<FieldTakingCodes> fields;
    FieldsTakingCodes(record, table, fields);
    return fields;
}

// The RDA test of the "etc." rule.
bool RdaByEtcTest(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() == "A") return record.Get008Value(10, 1) == "z";
    return record.GetLeaderValue(18, 1) == "i" && v.RecordOctetsHold(Sf('e') + "rda");
}

void Test300(Utf8MarcRecordClass& record) {
    const std::vector<ValidatorField> fields = FieldsTagged(record, "300");
    if (fields.empty()) return;
    record.SetFldPointer(fields.front().Pointer);
    if (!record.SfdFindFirst("a", "")) return;
    const std::string text = record.SfdText();
    if (text.find('.') == std::string::npos) return;
    const size_t open = text.find('(');
    bool report = open == std::string::npos || text.substr(0, open).find('.') != std::string::npos;
    if (!report) {
        std::string after = TrimBlanks(text.substr(open + 1));
        for (const Form& f : {Form{"min.", "minutes"}, Form{"sec.", "seconds"}, Form{"in.", "inches"}, Form{"ft.", "feet"}})
            after = record.ReplaceCharacters(after, f.search, f.replacement, false);
        report = CheckPhysicalDescriptionForRda(after, record) != after;
    }
    if (report)
        Error("300", 0, 0, "Unrecognized abbreviation or full stop in 300 $a: " + text, "", fields.front().Pointer);
}

// Replaces the text of the current subfield, or proposes it.
void Replace(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag, const std::string& code,
             const std::string& old, const std::string& fresh, const std::string& reportText,
             const std::string& correction, int pointer) {
    if (v.MakeNoChange()) {
        Error(tag, 0, 0, reportText, correction, pointer);
    } else {
        Change(v, tag, 0, 0, tag + " $" + code + " changed from " + old);
        record.SetSfdText(fresh);
    }
}

// The 370 postal-code replacement of the current subfield.
void PostalCode(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& tag, int pointer) {
    const std::string code = record.SfdCode();
    const std::string old = record.SfdText();
    const std::string text = TrimBlanks(old);
    std::string abbreviation, fullName, fresh, shown;
    const size_t blank = text.rfind(' ');
    if (blank != std::string::npos) {
        const std::string word = text.substr(blank + 1);
        size_t from = 0;
        while (from < word.size() && !(word[from] >= 'A' && word[from] <= 'Z')) ++from;
        const std::string prefix = word.substr(0, from);
        std::string remains = word.substr(from);
        size_t last = remains.size();
        while (last > 0 && !((remains[last - 1] >= 'A' && remains[last - 1] <= 'Z') || remains[last - 1] == '.')) --last;
        const std::string suffix = remains.substr(last);
        const std::string core = remains.substr(0, last);
        if (core.empty() || !PlaceAbbreviation(core, abbreviation, fullName)) return;
        fresh = text.substr(0, blank + 1) + prefix + abbreviation + suffix;
        shown = prefix + abbreviation + suffix;
    } else {
        if (!PlaceAbbreviation(text, abbreviation, fullName)) return;
        fresh = shown = fullName;
    }
    if (fresh == old) return;
    Replace(v, record, tag, code, old, fresh, "Change $" + code + " to " + shown,
            "%S " + std::to_string(record.SfdPointer()) + " " + code + fresh, pointer);
}

void AbbreviationPass(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::vector<FieldTakingCodes>& fields) {
    Utf8CharClass& ch = v.CharObject();
    const bool authority = record.MarcRecordFormat() == "A";
    for (const FieldTakingCodes& f : fields) {
        YieldToEvents();
        const std::string& codes = f.Codes;
        record.SetFldPointer(f.Pointer);
        const bool suppressed = FldIsSuppressedReference(record);
        if (authority) {
            if (suppressed) continue;
            record.SetFldPointer(f.Pointer);
            if (record.SfdFindFirst("a", "") && record.FldContainsVernacularData()) continue;
        }
        record.SetFldPointer(f.Pointer);
        const bool personal = f.Tag.size() == 3 && f.Tag.compare(1, 2, "00") == 0;
        const bool family = f.Indicators.substr(0, 1) == "3";
        for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            if (code.size() != 1 || codes.find(code) == std::string::npos) continue;
            const int at = record.SfdPointer();
            const std::string old = record.SfdText();
            // An empty subfield is named as such by the subfield test, not as a date or text.
            if (TrimBlanks(old).empty()) continue;
            std::string text = old;
            for (char& c : text)
                if (c == '\t') c = ' ';
            // How the date is built.
            if (personal) {
                const size_t hyphen = text.find('-');
                bool endField = false;
                if (hyphen != std::string::npos && !TrimBlanks(text.substr(hyphen + 1)).empty()) {
                    if (!family) {
                        endField = true;
                    } else if (text[hyphen + 1] == ' ') {
                        Error(f.Tag, 0, 0, f.Tag + " $d (" + old + ") has space after hyphen", "", f.Pointer);
                        endField = true;
                    }
                } else if (hyphen == std::string::npos && !family && !(authority && suppressed)) {
                    record.SetFldPointer(f.Pointer);
                    const bool rda = RdaRecord(record);
                    record.SetFldPointer(f.Pointer);
                    record.SetSfdPointer(at);
                    const bool passes = MVMRCAE_PersonalD_RDA(text) || (!rda && MVMRCAE_PersonalD_NonRda(text, suppressed));
                    if (!passes) {
                        Error(f.Tag, 0, 0, f.Tag + " $d (" + old + ") contains no hyphen", "", f.Pointer);
                        endField = true;
                    }
                }
                if (endField) break;
            }
            // A closing full stop after a parenthesis or a digit belongs to the text.
            if (text.size() >= 2 && text.back() == '.') {
                const char before = text[text.size() - 2];
                if (before == ')' || (before >= '0' && before <= '9')) text.back() = '\t';
            }
            if (text.find('.') != std::string::npos) {
                std::string upper = SafeUCase(true, text, &ch);
                if (personal) {
                    for (const Form& form : kDateForms) ReplaceAbbreviationForm(text, upper, form.search, form.replacement, record);
                    NormalizeMonthAbbreviations(text, upper, record);
                    if (upper.compare(0, 2, "B.") == 0 || upper.compare(0, 2, "D.") == 0) text[1] = upper[1] = '\t';
                    for (const Form& form : kPeriodWords) {
                        if (std::string(form.search) == "CENTURIES." && !family) continue;
                        ReplaceAbbreviationForm(text, upper, form.search, form.replacement, record);
                    }
                } else {
                    NormalizeMonthAbbreviations(text, upper, record);
                }
                const std::string last2 = f.Tag.substr(1);
                if (code == "c" && (last2 == "10" || last2 == "11") && !RdaByEtcTest(v, record)) {
                    for (size_t etc = text.find("etc."); etc != std::string::npos; etc = text.find("etc.", etc)) {
                        text[etc + 3] = '\t';
                        if (etc + 3 < upper.size()) upper[etc + 3] = '\t';
                    }
                }
                if (text.find('.') != std::string::npos) MVMRCA_Geographic(text, upper, record);
                if (text.find('.') != std::string::npos)
                    Error(f.Tag, 0, 0, "Unrecognized abbreviation or full stop in " + f.Tag + " $" + code + ": " + old,
                          "", f.Pointer);
                const std::string fresh = TabsToFullStops(text);
                if (fresh != old) {
                    record.SetFldPointer(f.Pointer);
                    record.SetSfdPointer(at);
                    Replace(v, record, f.Tag, code, old, fresh, "Change $" + code + " to " + fresh,
                            "%S " + Sf(code[0]) + old + " " + Sf(code[0]) + fresh, f.Pointer);
                }
            }
            if (f.Tag == "370") {
                record.SetFldPointer(f.Pointer);
                record.SetSfdPointer(at);
                PostalCode(v, record, f.Tag, f.Pointer);
            }
            if (personal && !HasDigit(text))
                Error(f.Tag, 0, 0, f.Tag + " $d (" + old + ") contains no numeral", "", f.Pointer);
            record.SetFldPointer(f.Pointer);
            record.SetSfdPointer(at);
        }
    }
}

// `fields` are the fields the list names as the record stood at `revision`: read again
// should the record have changed since.
void NumeralPass(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::vector<TagCodes>& table,
                 std::vector<FieldTakingCodes>& fields, unsigned long revision) {
    Utf8CharClass& ch = v.CharObject();
    const bool authority = record.MarcRecordFormat() == "A";
    if (authority) {
        const std::string kind = record.Get008Value(10, 1);
        if (kind.empty() || kind == "a" || kind == "b") return;
    }
    if (record.Revision() != revision) fields = FieldsTakingCodes(record, table);
    for (const FieldTakingCodes& f : fields) {
        YieldToEvents();
        const std::string& codes = f.Codes;
        record.SetFldPointer(f.Pointer);
        bool more = true;
        if (authority) {
            if (!record.SfdFindFirst("a", "")) continue;
            const std::string a = record.SfdText();
            bool nonRoman = false;
            for (size_t i = 0, n = 0; i < a.size() && n < 3; ++n) {
                ch.SetUtf8Char(a.substr(i));
                nonRoman = nonRoman || ch.Utf8CharNonRoman();
                i += static_cast<size_t>(std::max<int>(1, ch.Utf8CharOctets("")));
            }
            if (nonRoman) continue;
        } else {
            more = record.SfdMoveFirst(true);
        }
        if (FldIsSuppressedReference(record)) continue;
        for (; more; more = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            const std::string text = record.SfdText();
            if (code.size() != 1 || codes.find(code) == std::string::npos) continue;
            if (text.empty() || text[0] < '0' || text[0] > '9') continue;
            // Padded beyond the three blanks so that the fifth character can always be read.
            const std::string n = record.SfdNorm() + "     ";
            bool report;
            bool ordinal = false;
            for (const char* o : kOrdinals) ordinal = ordinal || n.compare(0, 3, o) == 0;
            if (ordinal) {
                report = HasDigit(n.substr(3));
            } else {
                const std::string suffix = n.substr(2, 2);
                report = !((suffix == "TH" || suffix == "ND") && n[0] >= '1' && n[0] <= '9' && n[1] >= '0' &&
                           n[1] <= '9' && n[4] == ' ');
            }
            if (report)
                Error(f.Tag, 0, 0, f.Tag + " $c (" + text + ") begins with a numeral; use $d?", "", f.Pointer);
        }
    }
}

}  // namespace

void ReplaceAbbreviationForm(std::string& text, std::string& upper, const std::string& searchForm,
                             const std::string& replacement, Utf8MarcRecordClass& record) {
    std::string written = replacement;
    for (char& c : written)
        if (c == '.') c = '\t';
    for (;;) {
        const size_t at = upper.find(searchForm);
        if (at == std::string::npos) return;
        if (at > 0) {
            size_t start = at - 1;
            while (start > 0 && (static_cast<unsigned char>(upper[start]) & 0xC0) == 0x80) --start;
            if (!record.NormString(upper.substr(start, at - start), true, "V").empty()) return;
        }
        text = SafeStuff(text, static_cast<long>(at) + 1, static_cast<long>(searchForm.size()), written);
        upper = SafeStuff(upper, static_cast<long>(at) + 1, static_cast<long>(searchForm.size()), written);
    }
}

void NormalizeMonthAbbreviations(std::string& text, std::string& upper, Utf8MarcRecordClass& record) {
    for (const Form& form : kMonths) ReplaceAbbreviationForm(text, upper, form.search, form.replacement, record);
}

void MVMRCA_Geographic(std::string& text, std::string& upper, Utf8MarcRecordClass& record) {
    for (const char* place : kPlaces) ReplaceAbbreviationForm(text, upper, place, PlaceForm(place), record);
}

bool MVMRCAE_PersonalD_RDA(const std::string& text) {
    return InStrNoCase(text, "active") == 1 || InStrNoCase(text, "jin shi") > 0 || InStrNoCase(text, "chin shih") > 0 ||
           InStrNoCase(text, "ju ren") > 0;
}

bool MVMRCAE_PersonalD_NonRda(const std::string& text, bool suppressedReference) {
    return suppressedReference || text.compare(0, 3, "fl.") == 0 || text.find("cent.") != std::string::npos ||
           InStrNoCase(text, "jin shi") > 0 || InStrNoCase(text, "chin shih") > 0 || text.compare(0, 2, "b.") == 0 ||
           text.compare(0, 2, "d.") == 0;
}

void TestHeadingAbbreviations(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    const std::string kind = record.MarcRecordFormat();
    const bool authority = kind == "A";
    if (!authority && !IsBibliographicKind(kind)) return;
    const RecordCursorGuard cursors(record);
    static const std::vector<TagCodes> kAuthorityAbbreviations =
        ReadTagCodes("100d 370abcefg 400d 500d 110c 410c 510c 111c 411c 511c");
    static const std::vector<TagCodes> kBibliographicAbbreviations =
        ReadTagCodes("100d 400d 600d 700d 800d 110c 410c 610c 710c 810c 111c 411c 611c 711c 811c");
    static const std::vector<TagCodes> kAuthorityNumerals = ReadTagCodes("100c 400c 500c");
    static const std::vector<TagCodes> kBibliographicNumerals = ReadTagCodes("100c 400c 600c 700c 800c");
    if (v.RecordIsRda()) Test300(record);
    const std::vector<TagCodes>& abbreviationTable = authority ? kAuthorityAbbreviations : kBibliographicAbbreviations;
    const std::vector<TagCodes>& numeralTable = authority ? kAuthorityNumerals : kBibliographicNumerals;
    // Both lists' fields in one walk; the numerals' are read again should the first pass
    // change the record.
    std::vector<FieldTakingCodes> abbreviationFields, numeralFields;
    FieldsTakingCodes(record, abbreviationTable, abbreviationFields, &numeralTable, &numeralFields);
    const unsigned long revision = record.Revision();
    AbbreviationPass(v, record, abbreviationFields);
    NumeralPass(v, record, numeralTable, numeralFields, revision);
}

namespace {

struct PostalCodeRow {
    const char* code;
    const char* abbreviation;
    const char* fullName;
};

// The United States (Louisiana aside: "LA" reads as an abbreviation of its own), the
// District of Columbia and Puerto Rico, the Canadian provinces and territories, the
// Australian states and territories, and the United States itself.
const PostalCodeRow kPostalCodes[] = {
    {"AL", "Ala.", "Alabama"}, {"AK", "Alaska", "Alaska"}, {"AZ", "Ariz.", "Arizona"}, {"AR", "Ark.", "Arkansas"},
    {"CA", "Calif.", "California"}, {"CO", "Colo.", "Colorado"}, {"CT", "Conn.", "Connecticut"},
    {"DE", "Del.", "Delaware"}, {"FL", "Fla.", "Florida"}, {"GA", "Ga.", "Georgia"}, {"HI", "Hawaii", "Hawaii"},
    {"ID", "Idaho", "Idaho"}, {"IL", "Ill.", "Illinois"}, {"IN", "Ind.", "Indiana"}, {"IA", "Iowa", "Iowa"},
    {"KS", "Kan.", "Kansas"}, {"KY", "Ky.", "Kentucky"}, {"ME", "Me.", "Maine"}, {"MD", "Md.", "Maryland"},
    {"MA", "Mass.", "Massachusetts"}, {"MI", "Mich.", "Michigan"}, {"MN", "Minn.", "Minnesota"},
    {"MS", "Miss.", "Mississippi"}, {"MO", "Mo.", "Missouri"}, {"MT", "Mont.", "Montana"},
    {"NE", "Neb.", "Nebraska"}, {"NV", "Nev.", "Nevada"}, {"NH", "N.H.", "New Hampshire"},
    {"NJ", "N.J.", "New Jersey"}, {"NM", "N.M.", "New Mexico"}, {"NY", "N.Y.", "New York"},
    {"NC", "N.C.", "North Carolina"}, {"ND", "N.D.", "North Dakota"}, {"OH", "Ohio", "Ohio"},
    {"OK", "Okla.", "Oklahoma"}, {"OR", "Or.", "Oregon"}, {"PA", "Pa.", "Pennsylvania"},
    {"RI", "R.I.", "Rhode Island"}, {"SC", "S.C.", "South Carolina"}, {"SD", "S.D.", "South Dakota"},
    {"TN", "Tenn.", "Tennessee"}, {"TX", "Tex.", "Texas"}, {"UT", "Utah", "Utah"}, {"VT", "Vt.", "Vermont"},
    {"VA", "Va.", "Virginia"}, {"WA", "Wash.", "Washington"}, {"WV", "W. Va.", "West Virginia"},
    {"WI", "Wis.", "Wisconsin"}, {"WY", "Wyo.", "Wyoming"}, {"DC", "D.C.", "District of Columbia"},
    {"PR", "P.R.", "Puerto Rico"},
    {"AB", "Alta.", "Alberta"}, {"BC", "B.C.", "British Columbia"}, {"MB", "Man.", "Manitoba"},
    {"NB", "N.B.", "New Brunswick"}, {"NL", "N.L.", "Newfoundland and Labrador"}, {"NS", "N.S.", "Nova Scotia"},
    {"NU", "Nvt.", "Nunavut"}, {"ON", "Ont.", "Ontario"}, {"PE", "P.E.I.", "Prince Edward Island"},
    {"QC", "Que.", "Que\xCC\x81" "bec"}, {"SK", "Sask.", "Saskatchewan"}, {"YT", "Yukon", "Yukon"},
    {"ACT", "A.C.T.", "Australian Capital Territory"}, {"NSW", "N.S.W.", "New South Wales"},
    {"NT", "N.T.", "Northern Territory"}, {"QLD", "Qld.", "Queensland"}, {"SA", "S. Aust.", "South Australia"},
    {"TAS", "Tas.", "Tasmania"}, {"VIC", "Vic.", "Victoria"},
    {"US", "U.S.", "United States"}, {"USA", "U.S.", "United States"}, {"U.S.A.", "U.S.", "United States"},
    {"U.S.", "U.S.", "United States"},
};

}  // namespace

bool PlaceAbbreviation(const std::string& code, std::string& abbreviation, std::string& fullName) {
    for (const PostalCodeRow& row : kPostalCodes) {
        if (code != row.code) continue;
        abbreviation = row.abbreviation;
        fullName = row.fullName;
        return true;
    }
    return false;
}
