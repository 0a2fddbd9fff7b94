#include "fields/note678/place_phrases.h"

#include <map>

#include "fields/note678/note678_text.h"
#include "fields/note678/phrase_lists.h"
#include "fields/note678/vocabulary_grammar.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"

namespace Generate678FromAuthority1 {
namespace {

const std::map<std::string, std::string>& PlaceAbbreviations() {
    static const std::map<std::string, std::string> table = {
        {"ALA", "Alabama"},
        {"ALTA", "Alberta"},
        {"ARIZ", "Arizona"},
        {"ARK", "Arkansas"},
        {"A C T", "Australian Capital Territory"},
        {"B C", "British Columbia"},
        {"CALIF", "California"},
        {"COLO", "Colorado"},
        {"CONN", "Connecticut"},
        {"D C", "District of Columbia"},
        {"DEL", "Delaware"},
        {"FLA", "Florida"},
        {"GA", "Georgia"},
        {"ILL", "Illinois"},
        {"IND", "Indiana"},
        {"KAN", "Kansas"},
        {"KY", "Kentucky"},
        {"LA", "Louisiana"},
        {"ME", "Maine"},
        {"MAN", "Manitoba"},
        {"MD", "Maryland"},
        {"MASS", "Massachusetts"},
        {"MICH", "Michigan"},
        {"MINN", "Minnesota"},
        {"MISS", "Mississippi"},
        {"MO", "Missouri"},
        {"MONT", "Montana"},
        {"NEB", "Nebraska"},
        {"NEV", "Nevada"},
        {"N B", "New Brunswick"},
        {"N H", "New Hampshire"},
        {"N J", "New Jersey"},
        {"N M", "New Mexico"},
        {"N S W", "New South Wales"},
        {"N Y", "New York"},
        {"N Z", "New Zealand"},
        {"NFLD", "Newfoundland"},
        {"N L", "Newfoundland and Labrador"},
        {"N C", "North Carolina"},
        {"N D", "North Dakota"},
        {"N T", "Northern Territory"},
        {"N W T", "Northwest Territories"},
        {"N S", "Nova Scotia"},
        {"OKLA", "Oklahoma"},
        {"ONT", "Ontario"},
        {"OR", "Oregon"},
        {"PA", "Pennsylvania"},
        {"P E I", "Prince Edward Island"},
        {"P R", "Puerto Rico"},
        {"QLD", "Queensland"},
        {"R I", "Rhode Island"},
        {"R S F S R", "Russia"},
        {"SASK", "Saskatchewan"},
        {"S A", "South Australia"},
        {"S C", "South Carolina"},
        {"S D", "South Dakota"},
        {"TAS", "Tasmania"},
        {"TENN", "Tennessee"},
        {"T H", "Hawaii"},
        {"TEX", "Texas"},
        {"U S S R", "Soviet Union"},
        {"U K", "United Kingdom"},
        {"U S", "United States"},
        {"VT", "Vermont"},
        {"VIC", "Victoria"},
        {"VA", "Virginia"},
        {"WASH", "Washington"},
        {"W VA", "West Virginia"},
        {"W A", "Western Australia"},
        {"WIS", "Wisconsin"},
        {"WYO", "Wyoming"},
    };
    return table;
}

// Cuts the last " (" qualifier of `text` when it names a country already listed.
std::string DropListedCountry(Utf8MarcRecordClass& record, const std::string& text, const std::string& countries) {
    const size_t open = text.rfind(" (");
    if (open == std::string::npos) return text;
    const std::string candidate = ExpandPlaceAbbreviation(MatchingForm(record, text.substr(open + 2)));
    if (!candidate.empty() && InStrNoCase(countries, candidate) > 0) return text.substr(0, open);
    return text;
}

std::string CountryPeriod(const FieldView& field, const std::string& headingTag) {
    const bool hasS = HasSubfield(field, 's'), hasT = HasSubfield(field, 't');
    const std::string s = FirstSubfield(field, 's'), t = FirstSubfield(field, 't');
    if (!hasS && !hasT) return "";
    if (headingTag != "100") {
        if (hasS && hasT) return " (" + s + "-" + t + ")";
        if (hasS) return " (" + s + "- )";
        return " ( -" + t + ")";
    }
    if (hasS && hasT) return " (from " + s + " to " + t + ")";
    if (hasS) return s.find(' ') != std::string::npos ? " (beginning " + s + ")" : " (beginning in " + s + ")";
    return " (until " + t + ")";
}

}  // namespace

std::string ExpandPlaceAbbreviation(const std::string& normalized) {
    const auto found = PlaceAbbreviations().find(normalized);
    return found == PlaceAbbreviations().end() ? normalized : found->second;
}

void PlacePhrases370(Utf8MarcRecordClass& record, std::string& countries, std::string& birthPlace,
                     std::string& deathPlace, std::string& residences, std::string& otherPlaces,
                     bool dropCountryQualifier, const std::string& tense, const std::string& headingTag) {
    (void)tense;  // both builders ask before the dates are read, so always "is"
    for (const FieldView field : record.FindFields("370")) {
        std::string seen;
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code.size() != 1 || std::string("abcef").find(sub.Code[0]) == std::string::npos) continue;
            if (seen.find(sub.Code[0]) == std::string::npos) seen += sub.Code[0];
            std::string item = DisplayForm(record, sub.Text);
            const char code = sub.Code[0];
            if (code == 'a') {
                if (birthPlace.empty()) birthPlace = TermInProse(Vocabulary::Place, item);
            } else if (code == 'b') {
                if (deathPlace.empty()) deathPlace = TermInProse(Vocabulary::Place, item);
            } else if (code == 'c') {
                std::string form = MatchingForm(record, std::string(sub.Text));
                // A country written as its abbreviation ("U.S.") is named in full in a sentence.
                const std::string full = ExpandPlaceAbbreviation(form);
                if (full != form && TrimBlanks(item).ends_with(".")) {
                    item = full;
                    form = MatchingForm(record, full);
                }
                item = TermInProse(Vocabulary::Place, item);
                countries = AddToPhraseList(record, countries, 0, item);
            } else {
                if (code == 'f' && PellworthState().Ignore370FUnlessOnlyPlace &&
                    (!birthPlace.empty() || !deathPlace.empty() || !residences.empty()))
                    continue;
                if (dropCountryQualifier && item.ends_with(")")) {
                    const bool nested = item.ends_with("))");
                    item = DropListedCountry(record, item, countries);
                    if (nested) item = DropListedCountry(record, item, countries);
                }
                item = TermInProse(Vocabulary::Place, item);
                std::string& list = code == 'e' ? residences : otherPlaces;
                list = AddToPhraseList(record, list, 0, item);
            }
        }
        if (seen == "c") countries += CountryPeriod(field, headingTag);
    }
    countries = JoinPhraseList(countries, true);
    residences = JoinPhraseList(residences, true);
    otherPlaces = JoinPhraseList(otherPlaces, true);
}

}  // namespace Generate678FromAuthority1
