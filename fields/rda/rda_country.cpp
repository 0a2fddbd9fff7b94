#include <unordered_map>
#include <vector>

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "record/cataloguing/place_names_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"

namespace {

struct CountryRow {
    const char* country;
    std::vector<const char*> keys;
};

// Place qualifiers in their comparison form and the country each names.
const std::vector<CountryRow>& CountryRows() {
    static const std::vector<CountryRow> rows = {
        {"United States",
         {"ALA", "ALABAMA", "AK", "ALASKA", "ARIZ", "AZ", "ARIZONA", "CAL", "CALIF", "CALIFORNIA", "COL", "COLO",
          "COLORADO", "CONN", "CT", "CONNECTICUT", "DEL", "DELAWARE", "D C", "DC", "DISTRICT OF COLUMBIA", "FL",
          "FLA", "FLORIDA", "GA", "GEORGIA", "IL", "ILL", "ILLINOIS", "IN", "IND", "INDIANA", "KAN", "KS", "KANSAS",
          "KY", "KENTUCKY", "LA", "LOUISIANA", "ME", "MAINE", "MD", "MARYLAND", "MASS", "MASSACHUSETTS", "MICH",
          "MICHIGAN", "MINN", "MINNESOTA", "MISS", "MISSISSIPPI", "MO", "MISSOURI", "MONT", "MONTANA", "NEB",
          "NEBRASKA", "NEV", "NEVADA", "N H", "NEW HAMPSHIRE", "N J", "NEW JERSEY", "N M", "NEW MEXICO", "N Y",
          "NEW YORK", "N C", "NORTH CAROLINA", "N D", "NORTH DAKOTA", "OKLA", "OK", "OKLAHOMA", "OHIO", "OR", "ORE",
          "OREGON", "PA", "PENN", "PENNSYLVANIA", "R I", "RHODE ISLAND", "S C", "SOUTH CAROLINA", "S D",
          "SOUTH DAKOTA", "TENN", "TENNESSEE", "T H", "TERRITORY OF HAWAII", "TEX", "TX", "TEXAS", "UNITED STATES",
          "U S", "UTAH", "VT", "VERMONT", "V I", "VIRGIN ISLANDS", "VA", "VIRGINIA", "WASH", "WASHINGTON", "W V",
          "W VA", "WEST VIRGINIA", "WIS", "WISC", "WISCONSIN", "WYO", "WYOMING", "HAWAII", "IDAHO", "IOWA"}},
        {"Canada",
         {"ALTA", "ALBERTA", "B C", "BRITISH COLUMBIA", "MAN", "MANITOBA", "N B", "NEW BRUNSWICK", "NFLD",
          "NEWFOUNDLAND", "N L", "NEWFOUNDLAND AND LABRADOR", "N W T", "NORTHWEST TERRITORIES", "N S", "NOVA SCOTIA",
          "ONT", "ONTARIO", "P E I", "PRINCE EDWARD ISLAND", "QUE", "QUEBEC", "SASK", "SASKATCHEWAN", "YUKON"}},
        {"Australia",
         {"A C T", "AUSTRALIAN CAPITAL TERRITORY", "N S W", "NEW SOUTH WALES", "N T", "NORTHERN TERRITORY", "QLD",
          "QUEENSLAND", "S AUST", "SOUTH AUSTRALIA", "TAS", "TASMANIA", "VIC", "VICTORIA", "W A",
          "WESTERN AUSTRALIA"}},
        {"Great Britain", {"ENGLAND", "SCOTLAND", "UNITED KINGDOM", "U K", "WALES"}},
        {"New Zealand", {"N Z", "NEW ZEALAND"}},
        {"Russia (Federation)", {"RUSSIA", "R S F S R"}},
    };
    return rows;
}

const std::unordered_map<std::string, std::string>& CountryTable() {
    static const std::unordered_map<std::string, std::string> table = [] {
        std::unordered_map<std::string, std::string> out;
        for (const CountryRow& row : CountryRows())
            for (const char* key : row.keys) out.emplace(key, row.country);
        return out;
    }();
    return table;
}

std::string CountryOfSubfield(Utf8MarcRecordClass& record, const std::string& text) {
    auto test = [&](const std::string& t) { return RdaAssistant::AuthorityAddField370Country_Test(record, t); };
    const long paren = InStrRev(text, "(");
    if (paren > 0) {
        const std::string q = Mid(text, paren + 1);
        std::string country = test(q);
        const long comma = InStrRev(q, ", ");
        if (country.empty() && comma > 0) country = test(Mid(q, comma + 2));
        const long colon = InStr(q, ": ");
        if (country.empty() && colon > 1) {
            country = test(Left(q, colon - 1));
            if (country.empty()) country = test(Mid(q, colon + 2));
        }
        return country;
    }
    const long comma = InStrRev(text, ", ");
    return comma > 0 ? test(Mid(text, comma + 2)) : std::string();
}

}  // namespace

namespace RdaAssistant {

int CountryKeyCount() { return static_cast<int>(CountryTable().size()); }

std::string AuthorityAddField370Country_Test(Utf8MarcRecordClass& record, const std::string& potentialCountry) {
    const std::string form = record.NormString(TrimBlanks(potentialCountry), true, "V");
    if (form.empty()) return {};
    const auto found = CountryTable().find(form);
    return found == CountryTable().end() ? std::string() : found->second;
}

void AuthorityAddField370Country(Utf8MarcRecordClass& record) {
    const RdaAssistantOptions& o = Options();
    if (!o.AuthorityAdd370Country) return;
    std::string existing = "\n";
    std::vector<std::string> countries;
    for (const FieldView field : record.FindFields("370"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "c") countries.emplace_back(sub.Text);
    // A country written as its abbreviation ("U.S.") is the country: the validator writes it
    // out later, and a second 370 of the full name would then stand twice.
    for (std::string& country : countries) {
        existing += record.NormString(country, true, "V") + "\n";
        std::string copy = country;
        ExpandPlaceAbbreviation(record, country, "", copy);
        if (!country.empty()) existing += record.NormString(country, true, "V") + "\n";
    }

    struct Insertion {
        int field;
        int afterSubfield;
        std::string country;
    };
    std::vector<Insertion> insertions;
    std::vector<std::string> pending;
    for (const FieldView field : record.FindFields("370")) {
        YieldToEvents();
        std::string country;
        int position = 0;
        int at = -1;
        for (const SubfieldView sub : field.Subfields()) {
            ++position;
            YieldToEvents();
            if (sub.Code.size() != 1 || std::string("abefg").find(sub.Code) == std::string::npos) continue;
            country = CountryOfSubfield(record, std::string(sub.Text));
            if (!country.empty()) {
                at = position;
                break;
            }
        }
        if (country.empty()) continue;
        const std::string key = record.NormString(country, true, "V");
        if (existing.find("\n" + key + "\n") != std::string::npos) continue;
        if (o.CombineCombinableFields) {
            if (o.MakeNoChange)
                RdaReportOneError("370", 0, 0, "Add 370 $c: " + country, "+S c" + country, field.Index());
            else
                insertions.push_back({field.Index(), at, country});
        } else {
            pending.push_back(country);
        }
        existing += key + "\n";
    }
    for (const Insertion& insertion : insertions) {
        record.SetFldPointer(insertion.field);
        record.SfdMoveFirst(true);
        for (int i = 1; i < insertion.afterSubfield; ++i) record.SfdMoveNext(true);
        record.SfdInsertAfter("c", insertion.country);
        MessageCentral().AddChangeMessage("370", 0, 0, "Added 370 $c: " + insertion.country, "", insertion.field);
    }
    for (const std::string& country : pending) {
        YieldToEvents();
        if (o.MakeNoChange) {
            RdaReportOneError("370", 0, 0, "Add 370 field: $c " + country, "+F 370  " + Sf('c') + country, 0);
        } else {
            record.FldAdd("370", "  ", Sf('c') + country);
            MessageCentral().AddChangeMessage("370", 0, 0, "Added 370 field: $c " + country, "", record.FldPointer());
        }
    }
}

}  // namespace RdaAssistant
