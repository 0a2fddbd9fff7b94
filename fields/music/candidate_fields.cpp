// The candidate fields of the 6XX-to-655 pass, the index of the record's own fields
// they are compared with, and the genre terms of form-of-composition codes.
#include <string_view>
#include <unordered_map>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Music650To382 {

namespace {


bool IsCharacteristicTag(const std::string& tag) { return tag == "348" || tag == "385" || tag == "386"; }

bool FirstText(Utf8MarcRecordClass& record, const std::string& code, std::string& text) {
    if (!record.SfdFindFirst(code, "")) return false;
    text = record.SfdText();
    return true;
}

const std::unordered_map<std::string_view, std::string_view>& FormCodeTerms() {
    static const std::unordered_map<std::string_view, std::string_view> kTerms = {
        {"AN", "Anthems"}, {"BD", "Ballads"}, {"BG", "Bluegrass music"}, {"BL", "Blues (Music)"},
        {"BT", "Ballets (Music)"}, {"CA", "Chaconnes (Music)"}, {"CG", "Concerti grossi"}, {"CH", "Chorales"},
        {"CL", "Chorale preludes"}, {"CN", "Canons (Music)"}, {"CO", "Concertos"},
        {"CP", "Polyphonic chansons"}, {"CR", "Carols"}, {"CS", "Aleatory music"}, {"CT", "Cantatas"},
        {"CY", "Country music"}, {"CZ", "Canzonas (Instrumental music)"}, {"DF", "Dance music"},
        {"DV", "Suites"}, {"FG", "Fugues"}, {"FL", "Flamenco music"}, {"FM", "Folk music"},
        {"FT", "Fantasias (Music)"}, {"GM", "Gospel music"}, {"HY", "Hymns"}, {"JZ", "Jazz"},
        {"MD", "Madrigals (Music)"}, {"MI", "Minuets (Music)"}, {"MO", "Motets"},
        {"MP", "Motion picture music"}, {"MR", "Marches (Music)"}, {"MS", "Masses"},
        {"MZ", "Mazurkas (Music)"}, {"NC", "Nocturnes (Music)"}, {"OP", "Operas"}, {"OR", "Oratorios"},
        {"OV", "Overtures"}, {"PG", "Program music"}, {"PM", "Lenten music"},
        {"PO", "Polonaises (Music)"}, {"PP", "Popular music"}, {"PR", "Preludes (Music)"},
        {"PS", "Passacaglias"}, {"PT", "Part songs"}, {"PV", "Pavans (Music)"}, {"RC", "Rock music"},
        {"RD", "Rondos"}, {"RG", "Ragtime music"}, {"RI", "Ricercars"}, {"RP", "Rhapsodies (Music)"},
        {"RQ", "Requiems"}, {"SD", "Square dance music"}, {"SG", "Songs"}, {"SN", "Sonatas"},
        {"SP", "Symphonic poems"}, {"ST", "Studies (Music)"}, {"SU", "Suites"}, {"SY", "Symphonies"},
        {"TC", "Toccatas"}, {"TS", "Sonatas"}, {"VI", "Villancicos (Music)"}, {"VR", "Variations (Music)"},
        {"WZ", "Waltzes (Music)"}, {"ZA", "Zarzuelas"},
    };
    return kTerms;
}

struct PlaceSubfield {
    std::string code, text;
};

}  // namespace

void Music650To382Class::IndexExistingFields(Utf8MarcRecordClass& record) {
    struct Split {
        std::string indicators;
        std::vector<PlaceSubfield> places;
        std::vector<PlaceSubfield> others;
    };
    std::vector<Split> splits;
    auto index = [&](const std::string& key, const std::string& line, int position) {
        if (key.empty() || ExistingFieldIndex.count(key)) return;
        ExistingFieldLines.push_back(line);
        ExistingFieldPositions.push_back(position);
        ExistingFieldIndex.emplace(key, static_cast<int>(ExistingFieldLines.size()));
    };
    record.FldMoveTop();
    while (record.FldMoveNext(true)) {
        YieldToEvents();
        const std::string tag = record.FldTag();
        const std::string line = tag + record.FldInd() + record.FldText();
        const int position = record.FldPointer();
        std::string a, two;
        const bool hasA = FirstText(record, "a", a);
        const bool hasTwo = FirstText(record, "2", two);
        if (tag == "046") {
            std::string key;
            for (bool s = record.SfdMoveFirst(true); s; s = record.SfdMoveNext(true)) {
                YieldToEvents();
                if (record.SfdCode().size() == 1 && std::string_view("abcdejklmnop").find(record.SfdCode()[0]) != std::string_view::npos)
                    key += record.SfdCode() + NormV(record, record.SfdText());
            }
            if (!key.empty()) index("046" + key, line, position);
        } else if (tag == "370" && hasTwo && (two == "naf" || two == "lcsh")) {
            Split split;
            split.indicators = record.FldInd();
            for (bool s = record.SfdMoveFirst(true); s; s = record.SfdMoveNext(true)) {
                YieldToEvents();
                const std::string& code = record.SfdCode();
                (code == "c" || code == "f" || code == "g" ? split.places : split.others)
                    .push_back({code, record.SfdText()});
            }
            for (const PlaceSubfield& p : split.places) index("370" + p.code + NormV(record, p.text), line, position);
            if (split.places.size() >= 2) {
                record.FldDelete();
                splits.push_back(std::move(split));
            }
        } else if ((tag == "385" || tag == "386") && hasA) {
            const std::string base = tag + "a" + NormV(record, a) + "2";
            const std::string source = hasTwo ? NormV(record, two) : std::string();
            if (!hasTwo) {
                index(base, line, position);
            } else if (source == "LCDGT" || source == "LCSH") {
                index(base + source, line, position);
                ExistingFieldKeys.emplace(base, 0);
            }
        } else if (tag == "388" && hasA) {
            index("388a" + NormV(record, a), line, position);
        } else if (tag == "655" && hasTwo && two == "lcgft" && hasA) {
            const std::string key = "655a" + NormV(record, a);
            if (key == "655aCANONS" || key == "655aFUGUES") CanonsOrFuguesGenreFound() = true;
            index(key, line, position);
        }
    }
    for (const Split& split : splits) {
        for (const PlaceSubfield& p : split.places) {
            std::string text = Sf(p.code[0]) + p.text;
            for (const PlaceSubfield& o : split.others) text += Sf(o.code[0]) + o.text;
            record.FldAdd("370", split.indicators, text, false);
        }
    }
}

void Music650To382Class::AddCandidateField(Utf8MarcRecordClass& record, const std::string& tag,
                                           const std::string& indicators, const std::string& code,
                                           const std::string& text, const std::string& source,
                                           std::string& returnedFields) {
    FieldWasProductive = true;
    std::string value = TrimBlanks(text);
    const std::string ind = (indicators + "  ").substr(0, 2);
    std::string key = tag + code + NormV(record, value);
    std::string secondary;
    if (IsCharacteristicTag(tag)) {
        key += "2" + NormV(record, source);
        if (!source.empty()) secondary = tag + code + NormV(record, value) + "2";
    }
    key += CurrentSubfield3;
    if (!IsCharacteristicTag(tag) && !AddTerminalPunctuationTo().empty() &&
        AddTerminalPunctuationTo().find(tag) != std::string::npos && !value.empty() &&
        std::string_view(").-").find(value.back()) == std::string_view::npos)
        value += ".";

    const auto found = ExistingFieldIndex.find(key);
    if (found != ExistingFieldIndex.end()) {
        const int entry = found->second;
        if (entry <= 0 || tag == "046") return;
        const int savedField = record.FldPointer();
        const int savedSubfield = record.SfdPointer();
        record.SetFldPointer(ExistingFieldPositions[static_cast<size_t>(entry - 1)]);
        record.SetFldInd(ind);
        if (record.SfdFindFirst("a", "")) record.SetSfdText(value);
        if (!source.empty()) {
            if (record.SfdFindFirst("2", "")) record.SetSfdText(source);
            else record.SfdAdd("2", source);
        }
        if (!CurrentSubfield3.empty()) {
            const std::string three = CurrentSubfield3.substr(2);
            if (record.SfdFindFirst("3", "")) record.SetSfdText(three);
            else record.SfdAdd("3", three);
        }
        found->second = -entry;
        ExistingFieldLines[static_cast<size_t>(entry - 1)] = record.FldTag() + record.FldInd() + record.FldText();
        record.SetFldPointer(savedField);
        record.SetSfdPointer(savedSubfield);
        return;
    }
    if (!secondary.empty() && ExistingFieldKeys.count(secondary)) return;
    ExistingFieldIndex.emplace(key, 0);
    std::string line = tag + ind + kDelim + code + value;
    if (!source.empty()) line += Sf('2') + source;
    if (tag != "046") line += CurrentSubfield3;
    if (!returnedFields.empty()) returnedFields += "\n";
    returnedFields += line;
}

std::vector<std::string> Music650To382Class::FormCodeGenreTerms() {
    std::vector<std::string> terms = {"Chants", "Sacred music"};
    for (const auto& [code, term] : FormCodeTerms()) terms.emplace_back(term);
    return terms;
}

std::string Music650To382Class::ExistingFieldsText() const {
    std::string text;
    for (const std::string& line : ExistingFieldLines) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

void Music650To382Class::GenreTermsForFormCode(const std::string& code, Utf8MarcRecordClass& record,
                                               std::string& returnedFields) {
    const std::string key = NormV(record, code);
    auto add = [&](const std::string& term) { AddCandidateField(record, "655", " 7", "a", term, "lcgft", returnedFields); };
    if (key == "CB" || key == "CC") {
        add("Chants");
        add("Sacred music");
        return;
    }
    const auto it = FormCodeTerms().find(key);
    if (it == FormCodeTerms().end()) return;
    add(std::string(it->second));
    // Canons count as fugues do for the closing canons rule.
    if (key == "FG" || key == "CN") CanonsOrFuguesGenreFound() = true;
}

}  // namespace Music650To382
