// The wording of 382 texts: instrument and ensemble names, medium lists, instrument
// groups and the totals of performers and ensembles.
#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "settings/pellworth_state.h"

namespace Music650To382 {

namespace {

const char* const kInstrumentFileName = "MusicMedium.Lcmpt.txt";

struct EnsembleTerms {
    std::unordered_map<std::string, std::string> cache;  // key with "_" -> term, "" for a miss
    std::string file;                                    // worked out at the first miss
    bool fileKnown = false;
};

EnsembleTerms& EnsembleState() {
    static EnsembleTerms s;
    return s;
}

std::string Blanks(std::string text, char with) {
    for (char& c : text)
        if (c == ' ') c = with;
    return text;
}


void SplitAtBlank(const std::string& text, std::string& head, std::string& rest) {
    const size_t blank = text.find(' ');
    head = text.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : TrimBlanks(text.substr(blank + 1));
}

struct StandardGroup {
    const char* name;
    const char* text;  // "|" stands for the delimiter
};

const StandardGroup kStandardGroups[] = {
    {"PIANO QUARTET", "|aviolin|n1|aviola|n1|acello|n1|apiano|n1"},
    {"PIANO QUINTET", "|aviolin|n2|aviola|n1|acello|n1|apiano|n1"},
    {"PIANO TRIO", "|aviolin|n1|acello|n1|apiano|n1"},
    {"STRING QUARTET", "|aviolin|n2|aviola|n1|acello|n1"},
    {"STRING TRIO", "|aviolin|n1|aviola|n1|acello|n1"},
    {"VOCAL DUET", "|asinger|n2"},
    {"VOCAL TRIO", "|asinger|n3"},
    {"VOCAL QUARTET", "|asinger|n4"},
    {"VOCAL QUINTET", "|asinger|n5"},
    {"VOCAL SEXTET", "|asinger|n6"},
    {"VOCAL SEPTET", "|asinger|n7"},
    {"VOCAL OCTET", "|asinger|n8"},
    {"VOCAL NONET", "|asinger|n9"},
    {"WIND QUINTET", "|aflute|n1|aoboe|n1|aclarinet|n1|ahorn|n1|abassoon|n1"},
    {"WOODWIND QUARTET", "|aflute|n1|aoboe|n1|aclarinet|n1|abassoon|n1"},
};

}  // namespace

std::string StandardGroupText(const std::string& normalizedName) {
    for (const StandardGroup& g : kStandardGroups) {
        const std::string name = g.name;
        if (normalizedName == name || normalizedName == name + "S") return Delimited(g.text);
    }
    return {};
}

namespace CantorelWrapper1 {

bool IsCountedPerformer(const std::string& term) {
    return term != "continuo" && term != "percussion" && term != "electronics";
}

bool LookUpEnsembleTerm(Utf8MarcRecordClass& record, const std::string& normalizedTerm, std::string& term) {
    term.clear();
    if (normalizedTerm.empty()) return false;
    EnsembleTerms& s = EnsembleState();
    const std::string key = Blanks(normalizedTerm, '_');
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        term = it->second;
        return !term.empty();
    }
    if (!s.fileKnown) {
        const std::string folder = record.FldOrderFolder();
        s.file = folder.empty() ? std::string(kInstrumentFileName) : folder + kInstrumentFileName;
        s.fileKnown = true;
    }
    CheckMusicMediumConfiguration(s.file);
    std::string value = Ini::ReadIniValueOrEmpty(s.file, "Ensembles", key, 1000);
    value = value.substr(0, value.find('\t'));
    bool changed = false;
    if (!value.empty()) value = record.DecomposeUnicodeCharactersInString(value, changed);
    s.cache.emplace(key, value);
    term = value;
    return !term.empty();
}

bool LookUpEnsembleTerm(Utf8MarcRecordClass& record, const std::string& normalizedTerm) {
    std::string term;
    return LookUpEnsembleTerm(record, normalizedTerm, term);
}

void ClearEnsembleTermCache() { EnsembleState() = EnsembleTerms{}; }

std::string Rewrite382Text(const std::string& text382, Utf8MarcRecordClass& record) {
    if (text382.find(Sf('e')) == std::string::npos && text382.find(Sf('n')) == std::string::npos) return text382;
    const bool useE = PellworthState().Field382UseSubfieldE;
    SplitText split = SplitSubfields(text382);
    SplitText out;
    out.prefix = split.prefix;
    bool uncountedSeen = false, ensembleSeen = false;
    bool afterUncounted = false, afterEnsemble = false;
    char previousCode = 0;
    long performers = 0, ensembles = 0;
    for (size_t i = 0; i < split.subfields.size(); ++i) {
        TextSubfield sf = split.subfields[i];
        if (sf.code == 'r' || sf.code == 's' || sf.code == 't') continue;
        if (sf.text.empty()) {
            out.subfields.push_back(std::move(sf));
            continue;
        }
        const bool wasAfterUncounted = afterUncounted, wasAfterEnsemble = afterEnsemble;
        afterUncounted = afterEnsemble = false;
        if (sf.code == 'a' || sf.code == 'b') {
            const std::string norm = NormV(record, sf.text);
            if (!IsCountedPerformer(TrimBlanks(sf.text))) {
                uncountedSeen = afterUncounted = true;
            } else if (LookUpEnsembleTerm(record, norm) || EndsWith(norm, " ENSEMBLE")) {
                ensembleSeen = afterEnsemble = true;
            } else {
                // A performer whose number is not stated ("violins" alone): the total cannot
                // be known, so none is given.
                bool counted = false;
                for (size_t j = i + 1; j < split.subfields.size() && !counted; ++j) {
                    const char next = split.subfields[j].code;
                    if (next == 'a' || next == 'b' || next == 'd' || next == 'p') break;
                    counted = next == 'n';
                }
                if (!counted) uncountedSeen = true;
            }
            if (i + 1 == split.subfields.size()) {
                // A medium that ends the text: no totals.
                out.subfields.push_back(std::move(sf));
                return JoinSubfields(out);
            }
        } else if ((sf.code == 'n' || sf.code == 'e') && wasAfterUncounted) {
            previousCode = sf.code;
            continue;
        } else if (sf.code == 'n' && wasAfterEnsemble && useE) {
            sf.code = 'e';
        }
        if (sf.code == 'e') ensembles += LeadingDigitsValue(TrimBlanks(sf.text));
        if (sf.code == 'n' && previousCode != 'd' && previousCode != 'p')
            performers += LeadingDigitsValue(TrimBlanks(sf.text));
        previousCode = sf.code;
        out.subfields.push_back(std::move(sf));
    }
    std::vector<TextSubfield> totals;
    if (!uncountedSeen) {
        if (!ensembleSeen && ensembles == 0) {
            if (performers >= 1) totals.push_back({'s', std::to_string(performers)});
        } else if (performers >= 1 && ensembles >= 1) {
            totals.push_back({'r', std::to_string(performers)});
            totals.push_back({'t', std::to_string(ensembles)});
        } else if (performers == 0 && ensembles >= 1) {
            totals.push_back({'t', std::to_string(ensembles)});
        }
    }
    auto at = out.subfields.end();
    for (auto it = out.subfields.begin(); it != out.subfields.end(); ++it)
        if (it->code == '2') {
            at = it;
            break;
        }
    out.subfields.insert(at, totals.begin(), totals.end());
    return JoinSubfields(out);
}

}  // namespace CantorelWrapper1

std::string Music650To382Class::ReorderSubfieldsForCompare(const std::string& text382, const std::string& codes,
                                                          Utf8MarcRecordClass& record) const {
    std::string text = text382;
    if (text.size() >= 2 && text[1] == ':') text = text.substr(2);
    else if (text.size() >= 3 && text[2] == ':') text = text.substr(3);
    const SplitText split = SplitSubfields(text);
    std::string out = " " + split.prefix;
    for (const TextSubfield& sf : split.subfields) {
        out += ' ';
        if (sf.code != 0 && codes.find(sf.code) != std::string::npos) out += sf.text;
    }
    return NormV(record, out);
}

bool Music650To382Class::HasEnsembleSubfields(const std::string& text382) {
    for (size_t p = text382.find(kDelimiter); p != std::string::npos; p = text382.find(kDelimiter, p + 1))
        if (p + 1 < text382.size() && std::string("enst").find(text382[p + 1]) != std::string::npos) return true;
    return false;
}

bool Music650To382Class::Private_ReadInstrumentObjectAndFile(Utf8MarcRecordClass& record,
                                                             const std::string& normalizedName) {
    if (normalizedName.empty()) return false;
    if (auto it = InstrumentNames.find(normalizedName); it != InstrumentNames.end()) return !it->second.empty();
    if (instrumentFile_.empty()) return false;
    const std::string key = Blanks(normalizedName, '_');
    std::string value = Ini::ReadIniValueOrEmpty(instrumentFile_, "Instruments", key, 1000);
    if (value.empty()) {
        const std::string other = key.ends_with('S') ? key.substr(0, key.size() - 1) : key + "S";
        if (!other.empty()) value = Ini::ReadIniValueOrEmpty(instrumentFile_, "Instruments", other, 1000);
    }
    if (value.empty()) {
        // Misses are not kept: each one is read again and reported again.
        std::string tag, field;
        if (record.FldPointer() >= 0 && record.FldPointer() < record.FldCount()) {
            tag = record.FldTag();
            field = record.FldText();
        }
        Private_655_AddMessage("Unrecognized instrument " + normalizedName, tag, field);
        return false;
    }
    value = record.XmlUnconditionText(value.substr(0, value.find('\t')));
    InstrumentNames[normalizedName] = value;
    return !value.empty();
}

bool Music650To382Class::InitializeInstrumentList() {
    instrumentListReady_ = true;
    return true;
}

std::string Music650To382Class::SplitMediumParenthesis(const std::string& text, Utf8MarcRecordClass& /*record*/) const {
    std::string out;
    for (char c : TrimBlanks(SafeLCase(true, text)))
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    if (out.find(", ") == std::string::npos) {
        std::string bare;
        for (char c : out)
            if (c != '(' && c != ')') bare += c;
        out = TrimBlanks(bare);
        // "piano 4 hands" -> "piano, 4 hands"
        const size_t hands = out.find(" hand");
        if (hands != std::string::npos) {
            size_t start = hands;
            while (start > 0 && out[start - 1] >= '0' && out[start - 1] <= '9') --start;
            if (start < hands && start > 0 && out[start - 1] == ' ') {
                size_t end = start - 1;
                while (end > 0 && out[end - 1] == ' ') --end;
                if (end > 0) out = out.substr(0, end) + ", " + out.substr(start);
            }
        }
    }
    if (!out.empty() && out.back() == ')' && out.find('(') == std::string::npos) out.pop_back();
    return out;
}

std::string Music650To382Class::SoloistAsSubfieldB(const std::string& text382) {
    std::string out = text382;
    for (size_t p = out.find(Sf('a')); p != std::string::npos; p = out.find(Sf('a'), p + 2)) out[p + 1] = 'b';
    return out;
}

std::string Music650To382Class::RemoveStyleQualifiers(const std::string& heading, Utf8MarcRecordClass& /*record*/) const {
    if (heading.find('(') == std::string::npos) return heading;
    std::string out = heading;
    for (const std::string& q : styleQualifiers_)
        for (size_t p = FindNoCase(out, q); p != std::string::npos; p = FindNoCase(out, q, p)) out.replace(p, q.size(), " ");
    std::string collapsed;
    for (char c : out)
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
    return TrimBlanks(collapsed);
}

std::string Music650To382Class::HalfRoundedUp(const std::string& number) {
    const long n = LeadingDigitsValue(TrimBlanks(number));
    return std::to_string((n + 1) / 2);
}

void Music650To382Class::IsBrassInstrument(std::string& term, bool& found) const {
    static const char* const kWords[] = {"brass", "cornet", "euphonium", "horn", "trombone", "trumpet",
                                         "tuba", "baritone music", "baritone and"};
    found = false;
    for (const char* w : kWords)
        if (ContainsNoCase(currentHeading_, w)) {
            found = true;
            term = "baritone horn";
            return;
        }
}

bool Music650To382Class::CountFromEnsembleWord(const std::string& word, int& count) {
    static const char* const kWords[] = {"DUET", "TRIO", "QUARTET", "QUINTET", "SEXTET", "SEPTET", "OCTET", "NONET"};
    for (int i = 0; i < 8; ++i) {
        const std::string w = kWords[i];
        if (word == w || word == w + "S") {
            count = i + 2;
            return true;
        }
    }
    count = 0;
    return false;
}

int Music650To382Class::ParseEnsembleName(const std::string& name, std::string& term, Utf8MarcRecordClass& record,
                                          std::string& count, bool& vocabularyFlag) {
    const std::string norm = NormV(record, name);
    const size_t lastBlank = norm.rfind(' ');
    if (lastBlank == std::string::npos) return 0;
    if (Private_ReadInstrumentObjectAndFile(record, norm)) {
        term = InstrumentNames[norm];
        for (const char* kind : {" ensemble", " choir", " orchestra"})
            if (term.find(kind) != std::string::npos) {
                headingWasOfInterest_ = true;
                count = "1";
                return 1;
            }
        return 0;
    }
    std::string last = norm.substr(lastBlank + 1);
    if (last.ends_with('S')) last.pop_back();
    if (last != "CHOIR" && last != "ENSEMBLE" && last != "ORCHESTRA") return 0;
    const std::string instrument = norm.substr(0, lastBlank);
    if (!Private_ReadInstrumentObjectAndFile(record, instrument)) return 0;
    const std::vector<std::string> kinds = last == "CHOIR"      ? std::vector<std::string>{"CHOIR", "ENSEMBLE", "ORCHESTRA"}
                                           : last == "ENSEMBLE" ? std::vector<std::string>{"ENSEMBLE", "CHOIR", "ORCHESTRA"}
                                                                : std::vector<std::string>{"ORCHESTRA", "ENSEMBLE", "CHOIR"};
    headingWasOfInterest_ = true;
    count = "1";
    for (const std::string& kind : kinds) {
        std::string found;
        if (CantorelWrapper1::LookUpEnsembleTerm(record, instrument + " " + kind, found)) {
            term = found;
            return 1;
        }
    }
    term = InstrumentNames[instrument] + " " + LowerAscii(last);
    vocabularyFlag = false;
    return 1;
}

std::string Music650To382Class::EnsembleSubfieldCode(const std::string& text382, Utf8MarcRecordClass& record) {
    SplitText split = SplitSubfields(text382);
    auto& sfs = split.subfields;
    bool found = false;
    for (size_t i = sfs.size(); i-- > 0;) {
        if (sfs[i].code != 'a' && sfs[i].code != 'b') continue;
        const std::string norm = NormV(record, sfs[i].text);
        if (!CantorelWrapper1::LookUpEnsembleTerm(record, norm) && !EndsWith(norm, " ENSEMBLE") &&
            !EndsWith(norm, " CHOIR") && !EndsWith(norm, " ORCHESTRA"))
            continue;
        found = true;
        sfs[i].code = 'a';
        // The count that belongs to the medium is the first $e or $n after it.
        for (size_t j = i + 1; j < sfs.size() && sfs[j].code != 'a' && sfs[j].code != 'b'; ++j) {
            if (sfs[j].code != 'n' && sfs[j].code != 'e') continue;
            if (sfs[j].code == 'e') break;
            if (targetIsAuthority_) sfs.erase(sfs.begin() + static_cast<long>(j));
            else sfs[j].code = 'e';
            break;
        }
    }
    if (!found)
        for (TextSubfield& sf : sfs)
            if (sf.code == 'b') sf.code = 'a';
    return JoinSubfields(split);
}

bool Music650To382Class::IsPluralOfKnownTerm(const std::string& key, const std::string& term) const {
    if (key.size() < 2 || !key.ends_with('S') || key.ends_with("SS")) return false;
    const std::string singular = key.substr(0, key.size() - 1);
    if (const auto it = InstrumentNames.find(singular); it != InstrumentNames.end()) return it->second == term;
    if (instrumentFile_.empty()) return false;
    // Read as the lookup reads it: the key itself absent, its singular present.
    return Ini::ReadIniValueOrEmpty(instrumentFile_, "Instruments", Blanks(key, '_'), 1000).empty() &&
           !Ini::ReadIniValueOrEmpty(instrumentFile_, "Instruments", Blanks(singular, '_'), 1000).empty();
}

int Music650To382Class::ParseInstrumentGroup(const std::string& group, std::string& term, std::string& count,
                                             Utf8MarcRecordClass& record, std::string& hands, bool& vocabularyFlag) {
    count.clear();
    hands.clear();
    const std::string g = TrimBlanks(group);
    auto known = [&](const std::string& key) {
        if (!Private_ReadInstrumentObjectAndFile(record, key)) return false;
        term = InstrumentNames[key];
        return true;
    };
    auto baritoneHorn = [&](const std::string& key) {
        if (key != "BARITONE" && key != "BARITONES") return false;
        bool brass = false;
        IsBrassInstrument(term, brass);
        return brass;
    };
    if (!g.empty() && IsDigit1To9(g[0])) {
        std::string rest;
        SplitAtBlank(NormV(record, g), count, rest);
        if (rest == "HAND" || rest == "HANDS") {
            hands = group;
            count = HalfRoundedUp(count);
            return 8;
        }
        if (known(rest)) return 2;
        term = NormV(record, g);
        return 1;
    }
    const size_t paren = g.rfind('(');
    if (paren == std::string::npos) {
        const std::string key = NormV(record, g);
        if (!known(key) && !baritoneHorn(key)) {
            const std::string standard = StandardGroupText(key);
            if (!standard.empty()) {
                term = standard;
                return 4;
            }
            if (ParseEnsembleName(key, term, record, count, vocabularyFlag) == 1) return 2;
            term = key;
            return 1;
        }
        // A plural names two performers or more: "2" here marks it for ParseInstrumentList,
        // which keeps a number only where the heading's ensemble word gives one.
        count = !CantorelWrapper1::IsCountedPerformer(term) ? "" : IsPluralOfKnownTerm(key, term) ? "2" : "1";
        return 2;
    }
    const std::string key = NormV(record, g.substr(0, paren));
    const std::string inner = NormV(record, g.substr(paren));
    if (inner.empty() || !IsDigit1To9(inner[0])) {
        term = NormV(record, g);
        return 1;
    }
    std::string rest;
    SplitAtBlank(inner, count, rest);
    bool handsGroup = false;
    if (!rest.empty()) {
        if (!rest.starts_with("HAND")) {
            term = NormV(record, g);
            return 1;
        }
        hands = group;
        count = HalfRoundedUp(count);
        handsGroup = true;
    }
    if (!known(key) && !baritoneHorn(key)) {
        std::string ignored;
        if (ParseEnsembleName(key, term, record, ignored, vocabularyFlag) != 1) {
            term = NormV(record, g);
            return 1;
        }
    }
    return handsGroup ? 16 : 2;
}

int Music650To382Class::ParseInstrumentList(const std::string& mediumList, std::string& text382,
                                            Utf8MarcRecordClass& record, bool& vocabularyFlag, int performers) {
    const size_t listStart = text382.size();
    std::string main = mediumList, accompaniment;
    if (const size_t with = main.find(" with "); with != std::string::npos) {
        accompaniment = TrimBlanks(main.substr(with + 6));
        main.erase(with);
        accompaniment = ReplaceAll(ReplaceAll(accompaniment, " with ", ", "), " and ", ", ");
    }
    const bool hasAccompaniment = !accompaniment.empty();
    // The corps names keep their "and".
    const char kKeep = '\x02';
    for (const char* corps : {"drum and bugle corps", "fife and drum corps"})
        for (size_t p = FindNoCase(main, corps); p != std::string::npos; p = FindNoCase(main, corps, p + 1))
            main[FindNoCase(main, " and ", p)] = kKeep;
    main = ReplaceAllNoCase(main, " and ", ", ");
    for (char& c : main)
        if (c == kKeep) c = ' ';
    main = TrimBlanks(main);
    if (!main.empty() && main[0] == '(') main = TrimBlanks(main.substr(1));

    int answer = 0;
    std::vector<size_t> plurals;  // where the count of each plural term stands in text382
    // False: a hands count found no count to adjust, and the whole list answers 0.
    auto parsePart = [&](const std::string& part, bool isAccompaniment) {
        const char letter = isAccompaniment || !hasAccompaniment ? 'a' : 'b';
        std::string previous;
        size_t start = 0;
        while (start <= part.size()) {
            const size_t comma = part.find(',', start);
            const std::string item =
                TrimBlanks(part.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            start = comma == std::string::npos ? part.size() + 1 : comma + 1;
            if (NormV(record, item).empty()) continue;
            std::string term, count, hands;
            const int code = ParseInstrumentGroup(item, term, count, record, hands, vocabularyFlag);
            const bool counted = CantorelWrapper1::IsCountedPerformer(term);
            if (code == 2) {
                text382 += Sf(letter) + term;
                if (!count.empty() && (counted || isAccompaniment)) {
                    text382 += Sf('n');
                    if (count == "2" && IsPluralOfKnownTerm(NormV(record, item), term)) plurals.push_back(text382.size());
                    text382 += count;
                } else if (counted) {
                    text382 += Sf('n') + "1";
                }
                answer |= 2;
            } else if (code == 4) {
                text382 += hasAccompaniment && !isAccompaniment ? SoloistAsSubfieldB(term) : term;
                answer |= 4;
            } else if (code == 8) {
                const size_t n = text382.rfind(Sf('n'));
                if (n == std::string::npos || text382.find(kDelimiter, n + 1) != std::string::npos) return false;
                text382 = text382.substr(0, n + 2) + count + Sf('v') +
                          SplitMediumParenthesis(previous + ", " + item, record);
                answer |= isAccompaniment ? 8 | 2 : 2;
            } else if (code == 16) {
                text382 += Sf(letter) + term;
                if (!count.empty()) text382 += Sf('n') + count;
                else if (counted) text382 += Sf('n') + "1";
                text382 += Sf('v') + SplitMediumParenthesis(hands.empty() ? item : hands, record);
                answer |= isAccompaniment ? 16 : 2;
            } else {
                answer |= code;
                return true;
            }
            previous = item;
        }
        return true;
    };
    if (!parsePart(main, false)) return 0;
    if (hasAccompaniment && !parsePart(accompaniment, true)) return 0;
    // A plural the heading's ensemble word does not count stays without a number: "two" would
    // say more than the heading does.
    if (!plurals.empty() && (performers <= 0 || !SharePerformersAmongPlurals(text382, listStart, plurals, performers)))
        for (auto at = plurals.rbegin(); at != plurals.rend(); ++at) text382.erase(*at - 2, 3);
    return answer;
}

// The performers a heading's ensemble word gives that the list's other counts leave, shared
// among its plural terms ("Quintets (Piano, violins, viola, violoncello)": two violins);
// false, and nothing changed, where they do not share out evenly or leave fewer than two each.
bool Music650To382Class::SharePerformersAmongPlurals(std::string& text382, size_t listStart,
                                                     const std::vector<size_t>& plurals, int performers) {
    long others = 0;
    for (size_t n = text382.find(Sf('n'), listStart); n != std::string::npos; n = text382.find(Sf('n'), n + 2)) {
        if (std::find(plurals.begin(), plurals.end(), n + 2) == plurals.end())
            others += LeadingDigitsValue(std::string_view(text382).substr(n + 2));
    }
    const long left = performers - others;
    const long each = left / static_cast<long>(plurals.size());
    if (each < 2 || left % static_cast<long>(plurals.size()) != 0) return false;
    for (auto at = plurals.rbegin(); at != plurals.rend(); ++at) text382.replace(*at, 1, std::to_string(each));
    return true;
}

}  // namespace Music650To382
