// The medium statement ($m) of a name/title heading read into media with their numbers
// of performers, the numbers worked out from the title's ensemble word when the
// statement gives none.
#include <unordered_map>
#include <vector>

#include "fields/music/music_fields.h"
#include "fields/music/music_text.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace PellworthMusicFieldsEtc {

namespace {

using Music650To382::NormV;

// Count codes of the term table.
constexpr int kOne = 1, kPlural = -1, kHands = -2, kPercussion = -3, kNotConverted = -4, kUnknown = -99;

const std::unordered_map<std::string, int>& TermTable() {
    static const std::unordered_map<std::string, int> table = [] {
        std::unordered_map<std::string, int> t;
        for (const char* hands : {"1 HAND", "2 HANDS", "3 HANDS", "4 HANDS", "5 HANDS", "6 HANDS"}) t[hands] = kHands;
        for (const char* s :
             {"ACCORDION", "ALPHORN", "ALTO HORN", "BANDONEON", "BARYTON", "BASS GUITAR", "BASSET HORN", "BASSOON",
              "CELESTA", "CELLO", "CHALUMEAU", "CIMBALOM", "CLARINET", "CORNET", "CONTRABASSOON", "CONTRA BASSOON",
              "CRISTAL", "CRUMHORN", "CSAKAN", "DIDJERIDU", "ELECTRIC GUITAR", "ENGLISH HORN", "ER HU", "EUPHONIUM",
              "FLUGELHORN", "FLUTE", "GLASS HARMONICA", "GUITAR", "HARDANGER FIDDLE", "HARMONICA", "HARMONIUM", "HARP",
              "HARPSICHORD", "HORN", "HECKELPHONE", "KEYBOARD INSTRUMENT", "KEYED BUGLE", "LUTE", "MANDOLA",
              "MANDOLIN", "MARIMBA", "OBOE", "OPHICLEIDE", "ORGAN", "OUD", "PI PA", "PICCOLO", "PIANO", "RECORDER",
              "REED ORGAN", "SAXOPHONE", "SHAKUHACHI", "SITAR", "SYNTHESIZER", "TROMBONE", "TRUMPET", "TUBA",
              "VIBRAPHONE", "VIOL", "VIOLA", "VIOLA DA GAMBA", "VIOLE DA GAMBA", "VIOLIN", "VIOLONE", "XYLOPHONE"}) {
            t[s] = kOne;
            t[std::string(s) + "S"] = kPlural;
        }
        for (const char* s : {"CLARINETTE DAMOUR", "CLARINETTE D AMOUR", "DOUBLE BASS", "OBOE DAMORE", "OBOE D AMORE",
                              "VIOLA DAMORE", "VIOLA D AMORE"})
            t[s] = kOne;
        for (const char* p : {"CHALUMEAUX", "CLARINETTES DAMOUR", "CLARINETTES D AMOUR", "DOUBLE BASSES", "OBOES DAMORE",
                              "OBOES D AMORE", "VIOLAS DA GAMBA", "VIOLAS DA GAMBAS", "VIOLES DA GAMBA", "VIOLAS DAMORE",
                              "VIOLAS D AMORE"})
            t[p] = kPlural;
        for (const char* p : {"DRUM", "DRUMS", "PERCUSSION", "SNARE DRUM", "SNARE DRUMS", "TAMBOURINE", "TAMBOURINES",
                              "TIMPANI", "TOM TOM", "TOM TOMS"})
            t[p] = kPercussion;
        for (const char* n : {"STRINGS", "ALTO", "UNSPECIFIED INSTRUMENTS", "WOODWINDS", "SOPRANO", "MIXED SOLO VOICES",
                              "VOICES", "BARITONE", "UNSPECIFIED INSTRUMENT", "BASS INSTRUMENT", "SOPRANOS",
                              "INSTRUMENTAL ENSEMBLE", "BRASSES", "MENS VOICES", "TENOR", "FEMALE VOICE",
                              "WOMENS SOLO VOICES", "VOICE", "TAPE", "MIXED VOICES", "MEZZO SOPRANO", "STRING QUARTET",
                              "BRASS", "BASS", "EQUAL VOICES"})
            t[n] = kNotConverted;
        return t;
    }();
    return table;
}

int ClassifyMediumTerm(Utf8MarcRecordClass& record, const std::string& term) {
    const auto& table = TermTable();
    const auto it = table.find(NormV(record, term));
    return it == table.end() ? kUnknown : it->second;
}

int TitlePerformers(const std::string& word) {
    static const std::unordered_map<std::string, int> words = {
        {"DUO", 2},     {"DUET", 2},     {"DUOS", 2},    {"DUETS", 2},    {"TRIO", 3},    {"TRIOS", 3},
        {"QUARTET", 4}, {"QUARTETS", 4}, {"QUINTET", 5}, {"QUINTETS", 5}, {"SEXTET", 6},  {"SEXTETS", 6},
        {"SEPTET", 7},  {"SEPTETS", 7},  {"OCTET", 8},   {"OCTETS", 8},   {"NONET", 9},   {"NONETS", 9}};
    const auto it = words.find(word);
    return it == words.end() ? -1 : it->second;
}

// Statements with parenthesised numbers: "violins (2), viola, cello".
void ParseEnsembleWords(Utf8MarcRecordClass& record, const std::string& statement, bool concerto,
                        std::vector<MediumEntry>& media) {
    std::string rest = statement;
    while (!TrimBlanks(rest).empty()) {
        YieldToEvents();
        const size_t comma = rest.find(',');
        const std::string piece = rest.substr(0, comma);
        rest = comma == std::string::npos ? std::string() : TrimBlanks(rest.substr(comma + 1));
        std::string term = TrimBlanks(piece);
        int number = 1;
        if (const size_t open = piece.rfind('('); open != std::string::npos) {
            number = static_cast<int>(LeadingDigitsValue(TrimBlanks(piece.substr(open + 1))));
            term = TrimBlanks(piece.substr(0, open));
        }
        if (term.empty()) continue;
        MediumEntry entry{term, number, "a"};
        std::string form;
        bool isEnsemble = false;
        if (LookUpMediumTerm(term, form, isEnsemble, record)) {
            entry.term = form;
            if (concerto && term != "orchestra" && term != "string orchestra" && term != "band" &&
                !term.ends_with(" ensemble"))
                entry.code = "b";
        }
        media.push_back(std::move(entry));
    }
}

}  // namespace

int AnalyzeEnsembleTitle(Utf8MarcRecordClass& record, std::vector<MediumEntry>& media, std::string& resultText) {
    media.clear();
    resultText.clear();
    bool found = false;
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true))
        if (record.FldTag().starts_with('1')) {
            found = true;
            break;
        }
    if (!found) return 0;
    const std::string tag = record.FldTag();
    const std::string kind = tag.substr(1);
    const char* titleCode = kind == "00" || kind == "10" || kind == "11" ? "t" : kind == "30" ? "a" : nullptr;
    if (titleCode == nullptr || !record.SfdFindFirst(titleCode, "")) return 0;
    const std::string word = TrimBlanks(record.SfdNorm());
    const bool concerto = *titleCode == 't' && word.starts_with("CONCERTO");
    if (!record.SfdFindFirst("m", "")) return 0;
    const std::string statement = TrimBlanks(record.SfdText());
    std::string working = statement, tail;
    if (!working.empty() && std::string(".,;:").find(working.back()) != std::string::npos) {
        tail = working.substr(working.size() - 1);
        working.pop_back();
    }
    const int n = TitlePerformers(word);
    if (working.find('(') != std::string::npos) {
        ParseEnsembleWords(record, record.SfdText(), concerto, media);
        return 1;
    }
    // Every term classified, or the first that cannot be.
    int singles = 0, plurals = 0, percussion = 0;
    {
        std::string rest = working;
        bool more = true;
        while (more) {
            YieldToEvents();
            const size_t comma = rest.find(',');
            const std::string piece = rest.substr(0, comma);
            more = comma != std::string::npos;
            rest = more ? rest.substr(comma + 1) : std::string();
            const int code = ClassifyMediumTerm(record, piece);
            if (code == kHands || code == kNotConverted || code == kUnknown) {
                resultText = "Unrecognized instrument";
                return 4;
            }
            media.push_back({TrimBlanks(piece), code, ""});
            if (code == kOne) ++singles;
            else if (code == kPlural) ++plurals;
            else ++percussion;
        }
    }
    if (percussion > 1) {
        resultText = "Percussion B";
        return 4;
    }
    if (percussion == 1) {
        for (MediumEntry& m : media) {
            if (m.performers != kPercussion) continue;
            if (n < 1) {
                m.performers = 0;
            } else if (n == singles + 1) {
                m.performers = 1;
                ++singles;
            } else {
                m.performers = n - singles;
                singles = n;
            }
        }
    }
    if (n >= 1 && n != singles) {
        const int left = n - singles;
        if (plurals == 0) {
            resultText = singles == 0 ? "Not provided for A" : "Not provided for C";
            return 4;
        }
        if (left % plurals != 0) {
            resultText = singles == 0 ? "Not provided for B" : "Not provided for D";
            return 4;
        }
        for (MediumEntry& m : media)
            if (m.performers == kPlural) m.performers = left / plurals;
    }
    std::string rewritten;
    bool negative = false;
    for (const MediumEntry& m : media) {
        if (m.performers < 1) {
            negative = true;
            continue;
        }
        if (!rewritten.empty()) rewritten += ", ";
        rewritten += m.performers == 1 ? m.term : m.term + " (" + std::to_string(m.performers) + ")";
    }
    rewritten = TrimBlanks(RemoveRepeatedCharacters(rewritten, " ")) + tail;
    if (negative) {
        resultText = "Negative performers";
        return 4;
    }
    // A concerto's medium statement names its soloists; the orchestra that accompanies them
    // goes without saying ("Concertos, piano": piano and orchestra).
    if (concerto) {
        for (MediumEntry& m : media) m.code = "b";
        media.push_back({"orchestra", 1, "a"});
    }
    if (rewritten == statement) return 1;
    resultText = rewritten;
    return 2;
}

void AddMedium382(Utf8MarcRecordClass& record, const std::vector<MediumEntry>& media) {
    std::string text;
    bool allLabels = !media.empty();
    for (const MediumEntry& m : media) {
        // A label is its own form in the vocabulary; a variant or another number is not.
        std::string form;
        bool ensemble = false, changed = false;
        const std::string written = record.DecomposeUnicodeCharactersInString(TrimBlanks(m.term), changed);
        if (!LookUpMediumTerm(written, form, ensemble, record) || form != written) allLabels = false;
        // An ensemble is counted in ensembles ($e), a performer in performers ($n).
        text += Sf(m.code.empty() ? 'a' : m.code[0]) + m.term + Sf(ensemble ? 'e' : 'n') + std::to_string(m.performers);
    }
    record.FldAddGeneric("382", "0 ", text);
    Build382(record);
    if (allLabels) record.SetFldText(record.FldText() + Sf('2') + "lcmpt");
}

}  // namespace PellworthMusicFieldsEtc
