// 382 fields from the medium statement ($m) of music titles, the medium-term look-up
// and the finishing of a 382 (counts, ensembles, the total).
#include <cmath>
#include <map>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "fields/music/music_text.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/configuration_notices.h"
#include "settings/pellworth_state.h"

namespace PellworthMusicFieldsEtc {

namespace {

using Music650To382::ContainsNoCase;
using Music650To382::NormV;
using Music650To382::SplitSubfields;
using Music650To382::SplitText;
using Music650To382::TextSubfield;
using Music650To382::Underscored;

std::string MediumFile(Utf8MarcRecordClass& record) { return record.FldOrderFolder() + "MusicMedium.Lcmpt.txt"; }

}  // namespace

bool IsPluralMediumTerm(const std::string& term, Utf8MarcRecordClass& record) {
    const std::string key = Underscored(NormV(record, term));
    if (key.size() < 2 || !key.ends_with('S') || key.ends_with("SS")) return false;
    const std::string file = MediumFile(record);
    CheckMusicMediumConfiguration(file);
    return Ini::ReadIniValueOrEmpty(file, "Instruments", key, 1000).empty() &&
           !Ini::ReadIniValueOrEmpty(file, "Instruments", key.substr(0, key.size() - 1), 1000).empty();
}

std::vector<MediumEntry> StandardEnsembleMedia(const std::string& statement, const std::string& title) {
    const auto titled = [&](const char* word) { return title == word || title == std::string(word) + "S"; };
    const std::vector<MediumEntry> pianoQuartet = {{"violin", 1, "a"}, {"viola", 1, "a"}, {"cello", 1, "a"}, {"piano", 1, "a"}};
    const std::vector<MediumEntry> pianoQuintet = {{"violin", 2, "a"}, {"viola", 1, "a"}, {"cello", 1, "a"}, {"piano", 1, "a"}};
    const std::vector<MediumEntry> pianoTrio = {{"violin", 1, "a"}, {"cello", 1, "a"}, {"piano", 1, "a"}};
    const std::vector<MediumEntry> stringQuartet = {{"violin", 2, "a"}, {"viola", 1, "a"}, {"cello", 1, "a"}};
    const std::vector<MediumEntry> stringTrio = {{"violin", 1, "a"}, {"viola", 1, "a"}, {"cello", 1, "a"}};
    const std::vector<MediumEntry> windQuintet = {
        {"flute", 1, "a"}, {"oboe", 1, "a"}, {"clarinet", 1, "a"}, {"horn", 1, "a"}, {"bassoon", 1, "a"}};
    const std::vector<MediumEntry> woodwindQuartet = {{"flute", 1, "a"}, {"oboe", 1, "a"}, {"clarinet", 1, "a"}, {"bassoon", 1, "a"}};
    if (statement == "PIANO QUARTET") return pianoQuartet;
    if (statement == "PIANO QUINTET") return pianoQuintet;
    if (statement == "PIANO TRIO") return pianoTrio;
    if (statement == "PIANO STRINGS") {
        if (titled("QUARTET")) return pianoQuartet;
        if (titled("QUINTET")) return pianoQuintet;
        if (titled("TRIO")) return pianoTrio;
    }
    if (statement == "STRING QUARTET") return stringQuartet;
    if (statement == "STRING TRIO") return stringTrio;
    if (statement == "STRINGS") {
        if (titled("QUARTET")) return stringQuartet;
        if (titled("TRIO")) return stringTrio;
    }
    if (statement == "WIND QUINTET" || (statement == "WINDS" && titled("QUINTET"))) return windQuintet;
    if (statement == "WOODWIND QUARTET" || (statement == "WOODWINDS" && titled("QUARTET"))) return woodwindQuartet;
    return {};
}

bool LookUpMediumTerm(const std::string& term, std::string& form, bool& isEnsemble, Utf8MarcRecordClass& record) {
    isEnsemble = false;
    std::string key = Underscored(NormV(record, term));
    if (key.empty()) return false;
    const std::string file = MediumFile(record);
    CheckMusicMediumConfiguration(file);
    std::string value = Ini::ReadIniValueOrEmpty(file, "Instruments", key, 1000);
    if (value.empty()) {
        key = key.ends_with('S') ? key.substr(0, key.size() - 1) : key + "S";
        if (!key.empty()) value = Ini::ReadIniValueOrEmpty(file, "Instruments", key, 1000);
    }
    if (value.empty()) return false;
    isEnsemble = !Ini::ReadIniValueOrEmpty(file, "Ensembles", key, 1000).empty();
    bool changed = false;
    form = record.DecomposeUnicodeCharactersInString(value.substr(0, value.find('\t')), changed);
    return true;
}

size_t Closing382Start(const std::string& codes) {
    size_t at = codes.size();
    while (at > 0 && (codes[at - 1] == '0' || codes[at - 1] == '1')) --at;
    if (at == 0 || codes[at - 1] != '2') return at;
    while (at > 0 && codes[at - 1] == '2') --at;
    return at;
}

void Build382(Utf8MarcRecordClass& record) {
    if (record.FldPointer() < 0 || record.FldPointer() >= record.FldCount() || record.FldTag() != "382") return;
    const bool authority = record.MarcRecordFormat() == "A";
    const bool useE = PellworthState().Field382UseSubfieldE;
    SplitText split = SplitSubfields(record.FldText());
    auto& sfs = split.subfields;
    char lastMedium = 0;
    long total = 0;
    bool ensemble = false;
    bool stopped = false;
    for (size_t i = 0; i < sfs.size() && !stopped; ++i) {
        const char code = sfs[i].code;
        if (code == 'a' || code == 'b') {
            lastMedium = code;
            const bool isEnsemble = Music650To382::IsEnsembleMediumName(NormV(record, sfs[i].text));
            ensemble = ensemble || isEnsemble;
            if (i + 1 >= sfs.size()) {
                stopped = true;
                break;
            }
            TextSubfield& next = sfs[i + 1];
            if (next.code == 'n' && isEnsemble) {
                if (authority) sfs.erase(sfs.begin() + static_cast<long>(i + 1));
                else if (useE) next.code = 'e';
            } else if (next.code == 'e') {
                if (authority) sfs.erase(sfs.begin() + static_cast<long>(i + 1));
            } else if (next.code != 'n') {
                stopped = true;
            }
        } else if (code == 'e') {
            ensemble = true;
        } else if (code == 'd' || code == 'p') {
            lastMedium = code;
        } else if (code == 'n') {
            if (lastMedium == 'a' || lastMedium == 'b' || lastMedium == 0) total += LeadingDigitsValueAfterBlanks(sfs[i].text);
        } else if (code == 't' && authority) {
            sfs.erase(sfs.begin() + static_cast<long>(i));
            --i;
        }
    }
    if (stopped) {
        record.SetFldText(Music650To382::JoinSubfields(split));
        return;
    }
    for (size_t i = sfs.size(); i-- > 0;)
        if (sfs[i].code == 's') sfs.erase(sfs.begin() + static_cast<long>(i));
    if (total > 0 && !ensemble) {
        // The total closes the medium statement but stays before its source and links
        // ($2, $0, $1): $2 lcmpt remains the last subfield, as LC-PCC practice writes it.
        // The record's subfield order has no pattern for 382, so adding it would append.
        std::string codes;
        for (const TextSubfield& sf : sfs) codes += sf.code;
        const size_t at = Closing382Start(codes);
        sfs.insert(sfs.begin() + static_cast<long>(at), TextSubfield{'s', std::to_string(total)});
    }
    record.SetFldText(Music650To382::JoinSubfields(split));
}

}  // namespace PellworthMusicFieldsEtc

namespace Music650To382 {

std::string Music650To382Class::Convert650To382_SubfieldM_TitleExtract(const std::string& fieldText, bool normalized,
                                                                      Utf8MarcRecordClass& record) const {
    const SplitText split = SplitSubfields(fieldText);
    const TextSubfield* title = nullptr;
    for (const TextSubfield& sf : split.subfields)
        if (sf.code == 't') {
            title = &sf;
            break;
        }
    if (title == nullptr)
        for (const TextSubfield& sf : split.subfields)
            if (sf.code == 'a') {
                title = &sf;
                break;
            }
    if (title == nullptr) return {};
    return normalized ? NormV(record, title->text) : TrimBlanks(title->text);
}

void Music650To382Class::Convert650To382_SubfieldM_Parentheses(Utf8MarcRecordClass& record, std::string& text382,
                                                               int titlePerformers) {
    SplitText split = SplitSubfields(text382);
    constexpr long kUnstated = -1;
    std::vector<long> counts;
    long stated = 0, unstated = 0;
    bool ensemble = false;
    for (TextSubfield& sf : split.subfields) {
        YieldToEvents();
        long count = 1;
        const size_t open = sf.text.find('(');
        if (open != std::string::npos && LeadingDigitsValue(TrimBlanks(sf.text.substr(open + 1))) > 0) {
            count = LeadingDigitsValue(TrimBlanks(sf.text.substr(open + 1)));
            // "piano (4 hands)": two players, not four.
            if (ContainsNoCase(sf.text.substr(open), "hand")) count = (count + 1) / 2;
            sf.text = TrimBlanks(sf.text.substr(0, open));
        } else if (PellworthMusicFieldsEtc::IsPluralMediumTerm(sf.text, record)) {
            // "cornets": two or more, as many as the statement does not say.
            count = kUnstated;
        }
        if (IsEnsembleMediumName(NormV(record, sf.text))) ensemble = true;
        if (count == kUnstated) ++unstated;
        else stated += count;
        counts.push_back(count);
    }
    // The title's ensemble word states the whole ("Quintets" with cornets, alto horn, tenor
    // horn, tuba: two cornets); the plurals share what the others leave only where each
    // gets two or more alike.
    if (unstated > 0 && titlePerformers > 0 && !ensemble) {
        const long left = titlePerformers - stated;
        if (left >= 2 * unstated && left % unstated == 0) {
            for (long& count : counts)
                if (count == kUnstated) count = left / unstated;
            stated = titlePerformers;
            unstated = 0;
        }
    }
    std::string out;
    for (size_t i = 0; i < split.subfields.size(); ++i) {
        out += Sf(split.subfields[i].code) + split.subfields[i].text;
        if (counts[i] != kUnstated) out += Sf('n') + std::to_string(counts[i]);
    }
    // The total is the number of performers: with a medium of an unstated number it cannot
    // be known, and is not given.
    if (!ensemble && unstated == 0 && stated > 0) out += Sf('s') + std::to_string(stated);
    text382 = out;
}

std::string Music650To382Class::Convert650To382_SubfieldM_Verify(const std::string& text382,
                                                                 Utf8MarcRecordClass& record) {
    SplitText split = SplitSubfields(text382);
    bool allFound = true, ensembleFound = false, otherFound = false;
    std::vector<bool> ensembleAt(split.subfields.size(), false);
    for (size_t i = 0; i < split.subfields.size(); ++i) {
        YieldToEvents();
        TextSubfield& sf = split.subfields[i];
        if (sf.code != 'a' && sf.code != 'b') continue;
        std::string form;
        bool isEnsemble = false;
        if (!PellworthMusicFieldsEtc::LookUpMediumTerm(sf.text, form, isEnsemble, record)) {
            allFound = false;
            continue;
        }
        sf.text = form;
        // The continuo accompanies; the instrument it accompanies is no soloist ("Sonatas,
        // recorder, continuo": recorder and continuo, both $a).
        if (form == "continuo") isEnsemble = false;
        ensembleAt[i] = isEnsemble;
        if (isEnsemble) ensembleFound = true;
        else otherFound = true;
    }
    if (ensembleFound) {
        for (size_t i = 0; i < split.subfields.size(); ++i) {
            TextSubfield& sf = split.subfields[i];
            if (otherFound && sf.code == 'a') sf.code = 'b';
            if (ensembleAt[i]) sf.code = 'a';
        }
    }
    // Two names of one vocabulary term ("alto horn, tenor horn": LCMPT's alto horn) are one
    // medium with the performers of both.
    auto& sfs = split.subfields;
    const auto counted = [&](size_t i) {
        return (sfs[i].code == 'a' || sfs[i].code == 'b') && i + 1 < sfs.size() && sfs[i + 1].code == 'n';
    };
    for (size_t i = 0; i < sfs.size(); ++i) {
        if (!counted(i)) continue;
        for (size_t j = i + 2; j < sfs.size();) {
            if (counted(j) && sfs[j].code == sfs[i].code && sfs[j].text == sfs[i].text) {
                sfs[i + 1].text = std::to_string(LeadingDigitsValue(sfs[i + 1].text) + LeadingDigitsValue(sfs[j + 1].text));
                sfs.erase(sfs.begin() + static_cast<long>(j), sfs.begin() + static_cast<long>(j + 2));
            } else {
                ++j;
            }
        }
    }
    std::string out = JoinSubfields(split);
    if (allFound) out += Sf('2') + "lcmpt";
    return out;
}

int Music650To382Class::Convert650To382_SubfieldM(const std::string& /*leader06*/, const std::string& fieldText,
                                                  Utf8MarcRecordClass& record, const std::string& /*bibId*/,
                                                  std::string& /*subfield3*/) {
    finished382Field_.clear();
    const SplitText split = SplitSubfields(fieldText);
    std::string statement;
    bool hasM = false;
    for (const TextSubfield& sf : split.subfields) {
        if (sf.code == 'o') return 0;
        if (sf.code == 'm' && !hasM) {
            hasM = true;
            statement = sf.text;
        }
    }
    if (!hasM) return 0;
    for (const char* word : {"brasses", "acc.", "percussion", "ensemble", "plucked instruments", "keyboard instruments"})
        if (ContainsNoCase(statement, word)) return 0;
    std::string text;
    // A standard ensemble's media go to the count step as "violin (2)".
    const auto standard = PellworthMusicFieldsEtc::StandardEnsembleMedia(
        NormV(record, statement), Convert650To382_SubfieldM_TitleExtract(fieldText, true, record));
    for (const auto& m : standard) text += Sf('a') + m.term + " (" + std::to_string(m.performers) + ")";
    if (standard.empty()) {
        const std::string title = Convert650To382_SubfieldM_TitleExtract(fieldText, false, record);
        if (!ContainsNoCase(title, "trio") && !ContainsNoCase(title, "quartet") && !ContainsNoCase(title, "quintet") &&
            (statement.find("strings") != std::string::npos || statement.find("woodwinds") != std::string::npos ||
             statement.find("winds") != std::string::npos))
            return 0;
        statement = TrimBlanks(statement);
        if (!statement.empty() && (statement.back() == ';' || statement.back() == ',' || statement.back() == '.')) {
            statement.pop_back();
            statement = TrimBlanks(statement);
        }
        if (statement.ends_with(')')) {
            const int open = FindMatchingOpenParenthesis(statement);
            if (open == 0) return 0;
            std::string inner = statement.substr(static_cast<size_t>(open), statement.size() - static_cast<size_t>(open) - 1);
            for (const char* hands : {" hands", " Hands"})
                for (size_t p = inner.find(hands); p != std::string::npos; p = inner.find(hands)) inner.erase(p, 6);
            if (inner.find_first_not_of("0123456789-") != std::string::npos)
                statement = TrimBlanks(statement.substr(0, static_cast<size_t>(open - 1)));
        } else if (ContainsNoCase(statement, "hands")) {
            return 0;
        }
        size_t start = 0;
        while (start <= statement.size()) {
            const size_t comma = statement.find(',', start);
            const std::string piece =
                TrimBlanks(statement.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            start = comma == std::string::npos ? statement.size() + 1 : comma + 1;
            if (piece.empty()) continue;
            // A standard group counts its players ("clarinet, string quartet": five).
            if (const std::string group = StandardGroupText(NormV(record, piece)); !group.empty()) {
                const SplitText members = SplitSubfields(group);
                for (size_t i = 0; i < members.subfields.size(); ++i) {
                    if (members.subfields[i].code != 'a') continue;
                    const bool counted = i + 1 < members.subfields.size() && members.subfields[i + 1].code == 'n';
                    text += Sf('a') + members.subfields[i].text +
                            (counted ? " (" + members.subfields[i + 1].text + ")" : std::string());
                }
                continue;
            }
            text += Sf('a') + piece;
        }
        if (text.empty()) return 0;
    }
    int titlePerformers = 0;
    CountFromEnsembleWord(Convert650To382_SubfieldM_TitleExtract(fieldText, true, record), titlePerformers);
    Convert650To382_SubfieldM_Parentheses(record, text, titlePerformers);
    text = Convert650To382_SubfieldM_Verify(text, record);
    finished382Field_ = EnsembleSubfieldCode(text, record);
    return 1;
}

}  // namespace Music650To382
