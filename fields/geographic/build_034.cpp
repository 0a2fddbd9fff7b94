#include "fields/geographic/build_034.h"

#include <array>
#include <utility>
#include <vector>

#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "record/model/record_view.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace Authority37X {
namespace {

// The source code of the citing 670, or "other" when there is none or it has no $a first.
std::string CitationSourceCode(const std::string& selectedText, Utf8MarcRecordClass& record,
                               int fieldPointer) {
    std::string citation;
    bool found = false;
    if (fieldPointer >= 1) {
        for (const FieldView field : record.FindFields("670")) {
            if (field.Index() != fieldPointer) continue;
            citation = RdaAddExtraFields::TextOf(field);
            found = true;
            break;
        }
    } else {
        for (const FieldView field : record.FindFields("670")) {
            std::string text = RdaAddExtraFields::TextOf(field);
            YieldToEvents();
            if (text.find(selectedText) != std::string::npos) {
                citation = std::move(text);
                found = true;
                break;
            }
        }
    }
    if (!found || citation.rfind(Sf('a'), 0) != 0) return "other";
    std::string source = citation.substr(2);
    const size_t b = source.find(Sf('b'));
    if (b != std::string::npos) source.erase(b);
    return CoordinateSourceCode(record.NormString(source, true, "V"));
}

// Steps of the cleaning: the words that name the axes go, a closing ")" ";" "," goes,
// then the text is reduced to digits, hemisphere letters each closed by ";", decimal
// points between digits, minus signs before digits, ";" and single blanks.
std::string CleanCoordinates(const std::string& selectedText, Utf8MarcRecordClass& record) {
    std::string text = SafeUCase(record.Utf8Mode(), TranslateRTF2Marc(record, selectedText, 0));
    for (const char* word : {"LATITUDE", "LAT", "LONGITUDE", "LONG", "LON"})
        text = record.ReplaceCharacters(text, word, " ", false);
    text = TrimBlanks(text);
    while (!text.empty() && (text.back() == ')' || text.back() == ';' || text.back() == ',')) {
        text.pop_back();
        text = TrimBlanks(text);
    }
    for (size_t k = text.size(); k-- > 0;) {
        const char ch = text[k];
        const bool digitAfter = k + 1 < text.size() && IsDigit(text[k + 1]);
        if (ch == '-') {
            if (!digitAfter) text[k] = ' ';
        } else if (IsDigit(ch) || ch == ';') {
        } else if (ch == 'N' || ch == 'E' || ch == 'W' || ch == 'S') {
            text.insert(k + 1, 1, ';');
        } else if (ch == '.') {
            if (k + 1 == text.size() || k == 0)
                text.erase(k, 1);
            else if (!(IsDigit(text[k - 1]) && digitAfter))
                text[k] = ' ';
        } else if (ch == ',') {
            text[k] = ';';
        } else {
            text[k] = ' ';
        }
    }
    return TrimBlanks(RemoveRepeatedCharacters(text, " "));
}

// Two bare numbers become a latitude and a longitude with hemisphere letters.
std::string AddHemispheres(const std::string& text) {
    size_t split = text.find(';');
    if (split == std::string::npos) {
        split = text.find(' ');
        if (split == std::string::npos || text.find(' ', split + 1) != std::string::npos) return text;
    }
    std::string latitude = TrimBlanks(text.substr(0, split));
    std::string longitude = TrimBlanks(text.substr(split + 1));
    if (!latitude.empty() && latitude[0] == '-')
        latitude = latitude.substr(1) + "S";
    else
        latitude += "N";
    if (!longitude.empty() && longitude[0] == '-')
        longitude = longitude.substr(1) + "W";
    else
        longitude += "E";
    return latitude + " ; " + longitude;
}

// The value of one coordinate (without its hemisphere), or false when it cannot be read.
bool ReadValue(const std::string& number, std::string& value) {
    if (number.size() >= 5 && number.size() <= 7 && AllDigits(number)) {
        value = LeftPad(number, 7, "0");
        return true;
    }
    std::string joined, fraction;
    int tokens = 0;
    for (std::string token : UtliMiscNonUtf8::BlankSeparatedWords(number)) {
        const size_t point = token.find('.');
        const bool last = point != std::string::npos;
        if (last) {
            fraction = token.substr(point);
            token.erase(point);
        }
        ++tokens;
        const size_t width = tokens == 1 ? 3 : 2;
        if (tokens > 3 || token.size() > width) return false;
        joined += LeftPad(token, static_cast<int>(width), "0");
        if (last) break;
    }
    if (!fraction.empty())
        value = joined + fraction;
    else
        value = joined + std::string(joined.size() < 7 ? 7 - joined.size() : 0, '0');
    return true;
}

int CodeIndex(char hemisphere) {
    switch (hemisphere) {
        case 'W': return 0;  // d
        case 'E': return 1;  // e
        case 'N': return 2;  // f
        case 'S': return 3;  // g
        default: return -1;
    }
}

// A lone member of a pair is completed with its partner's first text, next to it.
void CompletePair(std::vector<std::pair<char, std::string>>& out, char first, char second,
                  bool haveFirst, bool haveSecond) {
    if (haveFirst == haveSecond) return;
    const char present = haveFirst ? first : second;
    for (size_t k = 0; k < out.size(); ++k) {
        if (out[k].first != present) continue;
        if (haveFirst)
            out.insert(out.begin() + static_cast<long>(k) + 1, {second, out[k].second});
        else
            out.insert(out.begin() + static_cast<long>(k), {first, out[k].second});
        return;
    }
}

}  // namespace

std::string Build034FromCoordinates(const std::string& selectedText, Utf8MarcRecordClass& record,
                                    int fieldPointer) {
    const std::string source = CitationSourceCode(selectedText, record, fieldPointer);
    std::string text = CleanCoordinates(selectedText, record);
    if (text.find_first_of("NWSE") == std::string::npos) text = AddHemispheres(text);

    static constexpr char kCodes[] = {'d', 'e', 'f', 'g'};
    std::array<std::vector<std::string>, 4> lists;
    std::array<bool, 4> read{};
    while (!text.empty()) {
        std::string piece;
        UtliMiscNonUtf8::SplitAtFirst(text, piece, ";");
        piece = TrimBlanks(piece);
        text = TrimBlanks(text);
        if (piece.empty()) continue;
        const char hemisphere = piece.back();
        const int code = CodeIndex(hemisphere);
        if (code < 0) return "";
        const std::string number = TrimBlanks(piece.substr(0, piece.size() - 1));
        if (number.empty()) continue;
        std::string value;
        if (!ReadValue(number, value)) return "";
        lists[code].push_back(std::string(1, hemisphere) + value);
        read[code] = true;
    }

    std::vector<std::pair<char, std::string>> out;
    for (int code = 0; code < 4; ++code)
        for (const std::string& value : lists[code]) out.emplace_back(kCodes[code], value);
    CompletePair(out, 'd', 'e', read[0], read[1]);
    CompletePair(out, 'f', 'g', read[2], read[3]);
    std::string result;
    for (const auto& [code, value] : out) result += Sf(code) + value;
    // A source alone, with no coordinate read, would make a 034 that says nothing.
    if (result.empty()) return "";
    if (source != "other") result += Sf('2') + source;
    return result;
}

std::string CoordinateSourceCode(const std::string& sourceText) {
    const std::string& t = sourceText;
    if (t.empty()) return "other";
    const std::string head = t.substr(0, 4);
    auto again = [&](size_t skip) -> std::string {
        const std::string rest = TrimBlanks(t.size() > skip ? t.substr(skip) : "");
        return rest.empty() ? "other" : CoordinateSourceCode(rest);
    };
    auto code = [](bool test, const char* value) -> std::string { return test ? value : "other"; };

    if (head == "BC G" || head == "BCGN") return "bcgnis";
    if (head == "BGN ")
        return code(Contains(t, "FOREIGN") && !Contains(t, "DECIS") && Contains(t, "INFO"), "fnib");
    if (head == "CANA" || head == "CAN ")
        return code(Contains(t, "GEON") || Contains(t, "WEB SITE") || Contains(t, "WWW") || Contains(t, "DATA"),
                    "cgndb");
    if (head == "COL ")
        return code(Contains(t, "LIPP") ? Contains(t, "WEB") : Contains(t, "GAZ"), "cgotw");
    if (head == "COLU") return code(Contains(t, "WEB") || Contains(t, "GAZ"), "cgotw");
    if (head == "FORE") return code(!Contains(t, "DECIS") && Contains(t, "INFO"), "fnib");
    if (head == "GEOG") {
        if (Contains(t, "CANA")) return "cgndb";
        return code(Contains(t, "NAME") && Contains(t, "INFO"), "gnis");
    }
    if (head == "GEON") {
        if (StartsWith(t, "GEONAM")) return "geonames";
        return code(StartsWith(t, "GEONET"), "geonet");
    }
    if (head == "GEOS") return code(Contains(t, "GEOSCIENCE") && Contains(t, "AUSTRALIA"), "geoapn");
    if (head == "GERM") return code(Contains(t, "WIKIPEDIA"), "wikiped");
    if (head == "GETT") return code(StartsWith(t, "GETTY "), "gettytgn");
    if (head == "GNIS") return "gnis";
    if (head == "GNS ") return "geonet";
    if (head == "GOOG") return code(Contains(t, "EARTH"), "gooearth");
    if (head == "HTTP") return code(Contains(t, "WIKIPEDIA"), "wikiped");
    if (head == "INTE") return StartsWith(t, "INTERNET ") ? again(9) : "other";
    if (head == "MAPL") return code(StartsWith(t, "MAPLANDIA"), "mapland");
    if (head == "NATU") return code(Contains(t, "RESOURCE") && Contains(t, "CANADA"), "cgndb");
    if (head == "NETS") return StartsWith(t, "NETSCAPE ") ? again(9) : "other";
    if (head == "NEW ") {
        if (Contains(t, "ZEALAND") && Contains(t, "OFFIC")) return "nzggn";
        return code(Contains(t, "ZEALAND") && Contains(t, "DATA"), "nzpnd");
    }
    if (head == "NGA " || head == "NIMA") {
        if (Contains(t, "GEO NAMES") || Contains(t, "GEONAMES")) return "geonames";
        if (Contains(t, "GEONET") || Contains(t, "GNS")) return "geonet";
        return code(head == "NIMA" && Contains(t, "NAMES"), "geonames");
    }
    if (head == "NZ G") {
        if (Contains(t, "OFFIC")) return "nzggn";
        return code(Contains(t, "DATA"), "nzpnd");
    }
    if (head == "ORD " || head == "ORDN" || head == "ORDA" || head == "ORDI")
        return code(Contains(t, " SUR") && (Contains(t, "WWW") || Contains(t, "ONLINE") ||
                                            Contains(t, "WEBSITE") || Contains(t, " SITE")),
                    "gbos");
    if (head == "PEAK") return code(StartsWith(t, "PEAKBAG"), "peakbag");
    if (head == "QUER") return StartsWith(t, "QUERYING ") ? again(9) : "other";
    if (head == "TELN") return StartsWith(t, "TELNET ") ? again(7) : "other";
    if (head == "THE ") return again(4);
    if (head == "U S ") {
        if (Contains(t, "GNIS")) return "gnis";
        return code(Contains(t, "GEONET"), "geonet");
    }
    if (head == "USGS") return code(Contains(t, "GNIS"), "gnis");
    if (head == "WASH") return code(StartsWith(t, "WASHINGTON") && Contains(t, "PLACE NAMES"), "wpntpl");
    if (head == "WIKI") return "wikiped";
    if (head == "WWW ") return again(4);
    return code(StartsWith(t, "WWWG") && Contains(t, "GEONET"), "geonet");
}

}  // namespace Authority37X
