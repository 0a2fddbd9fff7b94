// 370 from a corporate or meeting heading's $c or final qualifier, and 373 or 381 from
// the pieces of a final qualifier.
#include <algorithm>

#include "fields/qualifiers/heading_qualifiers.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "platform/files.h"
#include "record/text/ini.h"
#include "record/text/place_names.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"

namespace RdaAddExtraFields {

namespace {

std::string IniValue(const std::string& folder, const char* fileName, const char* section, const std::string& key,
                     int size) {
    if (folder.empty() || key.empty()) return {};
    const std::filesystem::path file = FindFileNoCase(folder, fileName);
    if (file.empty()) return {};
    if (LowerAscii(fileName) == "country.cfg") CheckCountryConfiguration(folder);
    if (LowerAscii(fileName) == "gacs.2.cfg") CheckGacConfiguration(folder);
    if (std::string(fileName) == Parenthetical130::kCorporateQualifierFile)
        Parenthetical130::CheckCorporateQualifierFile(folder);
    return Ini::ReadIniValueOrEmpty(file.string(), section, key, size);
}

std::string Underscored(std::string form) {
    std::replace(form.begin(), form.end(), ' ', '_');
    return form;
}

bool IsCountryArea(const std::string& folder, const std::string& form) {
    return !IniValue(folder, "gacs.2.cfg", "GACsByCountry", Underscored(form), 300).empty();
}

// The full name of an abbreviated place ("CALIF" gives California), or "".
std::string ExpandedPlace(const std::string& form, bool utf8) {
    std::string abbreviated;
    const std::string full = UtliMiscNonUtf8::ExpandPlaceAbbreviation(form, abbreviated, utf8);
    return full.empty() || abbreviated.empty() ? std::string() : full;
}

std::string WithoutParentheses(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '(' || c == ')'; }), text.end());
    return TrimBlanks(RemoveRepeatedCharacters(text, " "));
}

// The places a qualifier's last part names, keyed by its comparison form.
std::string PlaceTableValue(Utf8MarcRecordClass& record, const std::string& form) {
    struct Row {
        const char* key;
        const char* value;
    };
    static const Row kPlaces[] = {{"AMSTERDAM", "Amsterdam (Netherlands)"},
                                  {"BERKELEY", "Berkeley (Calif.)"},
                                  {"BLOOMINGTON", "Bloomington (Ind.)"},
                                  {"BOSNIA AND HERZEGOVINA", "Bosnia and Herzegovina"},
                                  {"CURACAO", nullptr},
                                  {"DETROIT", "Detroit (Mich.)"},
                                  {"GUERNSEY", "Guernsey"},
                                  {"HONG KONG", "Hong Kong (China)"},
                                  {"LONDON", "London (England)"},
                                  {"LOS ANGELES", "Los Angeles (Calif.)"},
                                  {"NEW YORK", "New York (State)"},
                                  {"PHILADELPHIA", "Philadelphia (Pa.)"},
                                  {"QUEBEC", nullptr},
                                  {"S A", "South Australia"},
                                  {"UK", "Great Britain"},
                                  {"U K", "Great Britain"},
                                  {"UNITED STATES VIRGIN ISLANDS", "United States Virgin Islands"},
                                  {"WASHINGTON", "Washington (State)"}};
    for (const Row& row : kPlaces) {
        if (form != row.key) continue;
        if (row.value != nullptr) return row.value;
        // The two with diacritics take the record's own combining marks.
        if (form == "CURACAO") return "Curac" + record.MarcCedilla() + "ao";
        return "Que" + record.MarcAcute() + "bec (Province)";
    }
    return {};
}

int HeadingIndex(const Utf8MarcRecordClass& record, const std::string& pattern) {
    for (const FieldView field : record.FindFields(pattern)) return field.Index();
    return -1;
}

std::vector<RdaSubfield> SubfieldsAt(const Utf8MarcRecordClass& record, int index) {
    for (const FieldView field : record.Fields())
        if (field.Index() == index) return SubfieldsOf(field);
    return {};
}

// The place a heading's $c gives ("Paris (France)" from "Paris, France)"), "" when the
// qualifier path must decide, or false when the heading names more than one place.
bool PlaceFromSubfieldC(const std::vector<RdaSubfield>& subs, std::string& place) {
    place.clear();
    const int c = FindCode(subs, "c");
    if (c < 0) return true;
    for (size_t i = static_cast<size_t>(c) + 1; i < subs.size(); ++i)
        if (subs[i].Code.size() == 1 && std::string("tbeklonpsr").find(subs[i].Code) != std::string::npos) return true;
    std::string text = TrimBlanks(subs[static_cast<size_t>(c)].Text);
    while (!text.empty() && std::string("():,").find(text[0]) != std::string::npos) text = TrimBlanks(text.substr(1));
    if (text.empty()) return true;
    if (InStrNoCase(text, " and ") > 0) return false;
    if (text.find(';') != std::string::npos) return true;
    if (Right(text, 2) == ").") text = TrimBlanks(text.substr(0, text.size() - 2));
    while (!text.empty() && std::string("():,").find(text.back()) != std::string::npos) {
        if (text.back() == ')' && std::count(text.begin(), text.end(), '(') >= std::count(text.begin(), text.end(), ')'))
            break;
        text = TrimBlanks(text.substr(0, text.size() - 1));
    }
    if (text.empty()) return true;
    if (Right(text, 5) == " etc.") text = TrimBlanks(text.substr(0, text.size() - 5));
    if (!text.empty() && text.back() == ',') text = TrimBlanks(text.substr(0, text.size() - 1));
    const long comma = InStr(text, ", ");
    place = comma > 0 ? TrimBlanks(Left(text, comma - 1)) + " (" + TrimBlanks(Mid(text, comma + 2)) + ")" : text;
    return true;
}

}  // namespace

void Add370FromFinalQualifier(Utf8MarcRecordClass& record, int headingIndex, const std::string& folder,
                              bool inAllCases, const Utf8MarcRecordClass& scratch, bool makeNoChange) {
    const std::vector<RdaSubfield> subs = SubfieldsAt(record, headingIndex);
    const bool utf8 = record.CharacterSetIn() == "U";
    std::string added;
    if (!subs.empty() && (subs.back().Code == "a" || subs.back().Code == "b")) {
        const std::string& text = subs.back().Text;
        const long start = FindFinalQualifierStart(text);
        std::string rest = start > 0 ? Mid(text, start) : std::string();
        while (!rest.empty() && added.empty()) {
            YieldToEvents();
            std::string piece;
            UtliMiscNonUtf8::SplitAtFirst(rest, piece, ": ");
            const long comma = InStrRev(piece, ", ");
            if (comma <= 0) {
                const std::string form = VForm(record, piece);
                if (form.empty()) continue;
                if (IsCountryArea(folder, form)) {
                    added = Sf('c') + WithoutParentheses(piece);
                } else if (const std::string full = ExpandedPlace(form, utf8); !full.empty()) {
                    added = Sf('c') + full;
                }
                continue;
            }
            const std::string front = Left(piece, comma - 1);
            const std::string last = Mid(piece, comma + 2);
            const std::string form = VForm(record, last);
            if (const std::string known = PlaceTableValue(record, form); !known.empty()) {
                added = Sf('c') + known;
                continue;
            }
            if (form.empty() || (!IsCountryArea(folder, form) && ExpandedPlace(form, utf8).empty())) continue;
            added = Sf('e') + WithoutParentheses(front) + " (" + WithoutParentheses(last) + ")";
        }
    }
    if (added.empty()) {
        if (!inAllCases) return;
        const std::string code = TrimBlanks(scratch.Get008Value(15, 3));
        const std::string place = IniValue(folder, "country.cfg", "Country", code, 200);
        if (place.empty()) return;
        // A code of a state, province or constituent country ("nyu", New York (State)):
        // $c takes the country it belongs to and the place itself goes in $f, since the
        // place of publication is not known to be the body's seat.
        std::string part;
        std::string country = place;
        if (const std::string countryCode = UtliMiscNonUtf8::CountryCodeOfJurisdiction(code); !countryCode.empty()) {
            part = place;
            country = IniValue(folder, "country.cfg", "Country", countryCode, 200);
        }
        if (!country.empty() && RdaAssistant::Options().AuthorityAdd370Country) {
            const std::string named = RdaAssistant::AuthorityAddField370Country_Test(record, country);
            if (!named.empty()) country = named;
        }
        if (!country.empty()) added = Sf('c') + country;
        if (!part.empty()) added += Sf('f') + part;
    }
    AddOrReportField(record, "370", "  ", added, makeNoChange);
}

void Add370FromQualifiers(Utf8MarcRecordClass& record, const Utf8MarcRecordClass& scratch, const std::string& folder,
                          bool inAllCases, bool makeNoChange) {
    const int heading = HeadingIndex(record, "11X");
    if (heading < 0 || HasField(record, "370")) return;
    const std::string tag = record.FieldAt(heading).Tag;
    std::string place;
    if (!(HasField(record, "373") && tag == "111")) {
        if (!PlaceFromSubfieldC(SubfieldsAt(record, heading), place)) return;
        if (!place.empty()) {
            AddOrReportField(record, "370", "  ", Sf('e') + place, makeNoChange);
            return;
        }
    }
    Add370FromFinalQualifier(record, heading, folder, inAllCases, scratch, makeNoChange);
}

int Add373Or381FromQualifier(Utf8MarcRecordClass& record, bool corporateConference, bool title, bool nonCommercial,
                             const std::string& folder, bool makeNoChange) {
    if (HasField(record, "373")) return 0;
    int heading = HeadingIndex(record, "11X");
    std::string tag = "373";
    std::string allowed = "ab";
    if (heading >= 0) {
        if (!corporateConference) return 0;
    } else {
        heading = HeadingIndex(record, "130");
        if (heading < 0 || !title) return 0;
        tag = "381";
        allowed = "anp";
    }
    const std::vector<RdaSubfield> subs = SubfieldsAt(record, heading);
    if (subs.empty() || subs.back().Code.size() != 1 || allowed.find(subs.back().Code) == std::string::npos) return 0;
    const std::string& text = subs.back().Text;
    const long start = FindFinalQualifierStart(text);
    if (start <= 2) return 0;
    std::string rest = Mid(text, start);
    const std::string type = record.Get008Value(12, 1);
    const bool series = type.empty() || type == "a" || type == "b" || type == "c" || type == "z";
    int result = 0;
    while (!rest.empty()) {
        YieldToEvents();
        std::string piece;
        UtliMiscNonUtf8::SplitAtFirst(rest, piece, ": ");
        const std::string key = VForm(record, piece);
        std::string value =
            IniValue(folder, Parenthetical130::kCorporateQualifierFile, "CorporateQualifiers", Underscored(key), 500);
        if (value.empty()) continue;
        value = record.TranslateLabelsIntoDiacritics(value);
        if (value.size() >= 2 && value[1] == ':') value = value.substr(2);
        if (!series) {
            bool related = false;
            for (const FieldView field : record.FindFields("51X")) {
                std::string joined;
                for (const SubfieldView sub : field.Subfields()) {
                    const std::string code(sub.Code);
                    if (code.empty() || (code[0] >= '0' && code[0] <= '9') || code == "w" || code == "i") continue;
                    joined += " " + VForm(record, std::string(sub.Text));
                }
                if (TrimBlanks(joined) == key) related = true;
            }
            if (related) continue;
        }
        if (series && nonCommercial) continue;
        AddOrReportField(record, tag, "  ", Sf('a') + value + Sf('2') + "naf", makeNoChange);
        result = 1;
    }
    return result;
}

}  // namespace RdaAddExtraFields
