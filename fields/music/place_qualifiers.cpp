#include "fields/music/place_qualifiers.h"

#include <string_view>
#include <unordered_map>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Music650To382 {

namespace {

struct QualifierRow {
    const char* name;  // normalized full name
    const char* qualifier;
};

constexpr QualifierRow kQualifiers[] = {
    {"ALABAMA", "Ala."}, {"ALBERTA", "Alta."}, {"ARIZONA", "Ariz."}, {"ARKANSAS", "Ark."},
    {"BRITISH COLUMBIA", "B.C."}, {"CALIFORNIA", "Calif."}, {"COLORADO", "Colo."},
    {"CONGO BRAZZAVILLE", "Congo"}, {"CONGO KINSHASA", "Congo"}, {"CONNECTICUT", "Conn."},
    {"DELAWARE", "Del."}, {"FLORIDA", "Fla."}, {"GEORGIA", "Ga."}, {"ILLINOIS", "Ill."},
    {"INDIANA", "Ind."}, {"KANSAS", "Kan."}, {"KENTUCKY", "Ky."}, {"LOUISIANA", "La."},
    {"MAINE", "Me."}, {"MANITOBA", "Man."}, {"MARYLAND", "Md."}, {"MASSACHUSETTS", "Mass."},
    {"MICHIGAN", "Mich."}, {"MINNESOTA", "Minn."}, {"MISSISSIPPI", "Miss."}, {"MISSOURI", "Mo."},
    {"MONTANA", "Mont."}, {"NEBRASKA", "Neb."}, {"NEVADA", "Nev."}, {"NEW BRUNSWICK", "N.B."},
    {"NEW HAMPSHIRE", "N.H."}, {"NEW JERSEY", "N.J."}, {"NEW MEXICO", "N.M."}, {"NEW YORK", "N.Y."},
    {"NEW YORK STATE", "N.Y."}, {"NEW ZEALAND", "N.Z."}, {"NEWFOUNDLAND", "Nfld."},
    {"NORTH CAROLINA", "N.C."}, {"NORTH DAKOTA", "N.D."}, {"NORTHWEST TERRITORIES", "N.W.T."},
    {"NOVA SCOTIA", "N.S."}, {"OKLAHOMA", "Okla."}, {"ONTARIO", "Ont."}, {"OREGON", "Or."},
    {"PENNSYLVANIA", "Pa."}, {"PRINCE EDWARD ISLAND", "P.E.I."}, {"PUERTO RICO", "P.R."},
    {"QUEBEC PROVINCE", "Quebec"}, {"RHODE ISLAND", "R.I."}, {"RUSSIA FEDERATION", "Russia"},
    {"RUSSIAN S F S R", "Russia"}, {"SASKATCHEWAN", "Sask."}, {"SOUTH CAROLINA", "S.C."},
    {"SOUTH DAKOTA", "S.D."}, {"TENNESSEE", "Tenn."}, {"TEXAS", "Tex."}, {"VERMONT", "Vt."},
    {"VIRGIN ISLANDS", "V.I."}, {"VIRGIN ISLANDS OF THE UNITED STATES", "V.I."},
    {"VIRGINIA", "Va."}, {"WASHINGTON", "Wash."}, {"WASHINGTON STATE", "Wash."},
    {"WEST VIRGINIA", "W. Va."}, {"WISCONSIN", "Wis."}, {"WYOMING", "Wyo."},
    {"YUKON TERRITORY", "Yukon"},
};

const std::unordered_map<std::string_view, std::string_view>& QualifierTable() {
    static const auto* table = [] {
        auto* t = new std::unordered_map<std::string_view, std::string_view>;
        for (const QualifierRow& r : kQualifiers) t->emplace(r.name, r.qualifier);
        return t;
    }();
    return *table;
}

// The first character of a UTF-8 text: its lead byte and the continuation bytes.
std::string FirstCharacter(const std::string& text) {
    size_t end = 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(0, end);
}

}  // namespace

std::string AbbreviateStateName(const std::string& place, Utf8MarcRecordClass& record) {
    if (place.empty()) return place;
    const std::string first = record.NormString(FirstCharacter(place), false, "V");
    if (first.empty() || first[0] < 'A' || first[0] > 'Z') return place;
    const auto it = QualifierTable().find(record.NormString(place, true, "V"));
    return it == QualifierTable().end() ? place : std::string(it->second);
}

int StripPlaceQualifierWords(const std::string& text, std::string& shortened) {
    struct RegionWord {
        const char* word;  // with the end marker
        int wordsRemoved;
    };
    static constexpr RegionWord kRegionWords[] = {
        {"REGION*", 1},   {"VALLEY*", 1},  {"WATERSHED*", 1}, {"DELTA*", 1},
        {"ESTUARY*", 1},  {"EASTERN*", 1}, {"WESTERN*", 1},   {"NORTHERN*", 1},
        {"SOUTHERN*", 1}, {"CENTRAL*", 1}, {"METROPOLITAN AREA*", 2}, {"SUBURBAN AREA*", 2},
    };
    const size_t open = text.find('(');
    const std::string qualifier = open == std::string::npos ? std::string() : " " + TrimBlanks(text.substr(open));
    std::string base = TrimBlanks(open == std::string::npos ? text : text.substr(0, open)) + "*";
    long position = 0;
    int removed = 0;
    for (const RegionWord& r : kRegionWords) {
        position = InStrNoCase(base, r.word);
        if (position > 0) {
            removed = r.wordsRemoved;
            break;
        }
    }
    if (position <= 0) {
        shortened.clear();
        return 0;
    }
    for (int i = 0; i < removed; ++i) {
        const size_t blank = base.rfind(' ');
        if (blank == std::string::npos) break;
        base = TrimBlanks(base.substr(0, blank));
    }
    // A one-word base keeps its word; the end marker never goes into the text.
    if (!base.empty() && base.back() == '*') base.pop_back();
    if (!base.empty() && base.back() == ',') base.pop_back();
    shortened = base + qualifier;
    if (!shortened.empty() && shortened.back() == ',') shortened.pop_back();
    return static_cast<int>(position);
}

}  // namespace Music650To382
