// Genre and form terms of music headings that name a form and, in parentheses, the
// medium: "Sonatas (Violin and piano)".
#include <string_view>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Music650To382 {

namespace {

enum class Check { kNever, kAlways, kWith };

struct FormRow {
    std::string_view key;
    std::string_view terms[2];
    Check check;
};

constexpr FormRow kForms[] = {
    {"CANTATAS SACRED", {"Cantatas", "Sacred music"}, Check::kNever},
    {"CANONS FUGUES ETC", {"Art music", ""}, Check::kAlways},
    {"CHACONNES", {"Chaconnes (Music)", ""}, Check::kAlways},
    {"CHORALE PRELUDES", {"Chorale preludes", ""}, Check::kAlways},
    {"CHORUSES SACRED", {"Sacred music", ""}, Check::kNever},
    {"CONCERTOS", {"Concertos", ""}, Check::kNever},
    {"DUETS", {"Chamber music", ""}, Check::kNever},
    {"INTABULATIONS", {"Intabulations", ""}, Check::kNever},
    {"MARCHES", {"Marches (Music)", ""}, Check::kAlways},
    {"MASSES", {"Masses", ""}, Check::kNever},
    {"MINUETS", {"Minuets (Music)", ""}, Check::kNever},
    {"MONOLOGUES WITH MUSIC", {"Monologues (Music)", ""}, Check::kNever},
    {"NONETS", {"Chamber music", ""}, Check::kNever},
    {"OCTETS", {"Chamber music", ""}, Check::kNever},
    {"OVERTURES", {"Overtures", ""}, Check::kAlways},
    {"PASSACAGLIAS", {"Passacaglias", ""}, Check::kAlways},
    {"POLKAS", {"Polkas (Music)", ""}, Check::kNever},
    {"POLONAISES", {"Polonaises (Music)", ""}, Check::kNever},
    {"POTPOURRIS", {"Medleys (Music)", ""}, Check::kAlways},
    {"PRELUDES", {"Preludes (Music)", ""}, Check::kNever},
    {"QUARTETS", {"Chamber music", ""}, Check::kNever},
    {"QUINTETS", {"Chamber music", ""}, Check::kNever},
    {"RECORDED ACCOMPANIMENTS", {"Recorded accompaniments", ""}, Check::kNever},
    {"REQUIEMS", {"Requiems", ""}, Check::kNever},
    {"RONDOS", {"Rondos", ""}, Check::kAlways},
    {"SACRED MONOLOGUES WITH MUSIC", {"Sacred music", "Monologues (Music)"}, Check::kNever},
    {"SACRED MUSIC", {"Sacred music", ""}, Check::kNever},
    {"SACRED SONGS", {"Songs", "Sacred music"}, Check::kWith},
    {"SARABANDS", {"Sarabandes (Music)", ""}, Check::kNever},
    {"SCHERZOS", {"Scherzos", ""}, Check::kAlways},
    {"SEPTETS", {"Chamber music", ""}, Check::kNever},
    {"SEXTETS", {"Chamber music", ""}, Check::kNever},
    {"SOLO CANTATAS", {"Cantatas", ""}, Check::kNever},
    {"SOLO CANTATAS SACRED", {"Cantatas", "Sacred music"}, Check::kNever},
    {"SOLO CANTATAS SECULAR", {"Cantatas", ""}, Check::kNever},
    {"SONATAS", {"Sonatas", ""}, Check::kAlways},
    {"SONGS", {"Songs", ""}, Check::kWith},
    {"SUITES", {"Suites", ""}, Check::kAlways},
    {"SYMPHONIC POEMS", {"Symphonic poems", ""}, Check::kAlways},
    {"SYMPHONIES", {"Symphonies", ""}, Check::kAlways},
    {"TOCCATAS", {"Toccatas", ""}, Check::kNever},
    {"TRIO SONATAS", {"Sonatas", "Chamber music"}, Check::kNever},
    {"TRIOS", {"Chamber music", ""}, Check::kNever},
    {"VARIATIONS", {"Variations (Music)", ""}, Check::kAlways},
    {"VOCALISES", {"Vocalises", ""}, Check::kNever},
    {"WALTZES", {"Waltzes (Music)", ""}, Check::kNever},
};

struct StyleRow {
    const char* qualifier;
    const char* term;  // empty: only stripped from headings
};

constexpr StyleRow kStyles[] = {
    {"alternative rock", "Alternative rock music"}, {"barrelhouse", "Blues (Music)"}, {"big band", ""},
    {"bluegrass", "Bluegrass music"}, {"blues", "Blues (Music)"}, {"blues-rock", "Blues-rock music"},
    {"blues rock", ""}, {"boogie-woogie", ""}, {"boogie woogie", "Boogie woogie (Music)"},
    {"bop", "Bop (Music)"}, {"celtic", "Celtic music"}, {"country", "Country music"},
    {"dixieland", "Dixieland music"}, {"flamenco", "Flamenco music"}, {"folk", "Folk music"},
    {"folk rock", "Folk-rock music"}, {"folk-rock", ""}, {"funk", "Funk (Music)"}, {"gospel", "Gospel music"},
    {"heavy metal", "Heavy metal (Music)"}, {"honky-tonk", "Honky-tonk music"}, {"honky tonk", ""},
    {"jazz", "Jazz"}, {"jazz-rock", "Jazz-rock (Music)"}, {"jazz rock", ""}, {"latin jazz", "Latin jazz"},
    {"popular music", "Popular music"}, {"progressive rock", "Progressive rock (Music)"},
    {"punk rock", "Punk rock music"}, {"ragtime", "Ragtime music"}, {"reggae", "Reggae music"},
    {"rhythm and blues", "Rhythm and blues music"}, {"rock", "Rock music"}, {"rockabilly", "Rock music"},
    {"salsa", "Salsa (Music)"}, {"soul", "Soul music"}, {"swing", "Swing (Music)"},
    {"western swing", "Western swing (Music)"},
};

constexpr std::string_view kLargeEnsembles[] = {"BAND", "ORCHESTRA", "CHAMBER ORCHESTRA", "JAZZ ENSEMBLE",
                                                "STRING ORCHESTRA"};



// Whether the accompaniment named in the qualifier is small enough for chamber music;
// false when the qualifier names no accompaniment, and for a song (`song`) with one
// accompanying instrument ("Songs (High voice) with piano" is a song).
bool AccompanimentIsChamber(Utf8MarcRecordClass& record, const std::string& qualifier, bool song) {
    const std::string lower = LowerAscii(qualifier);
    std::string accompaniment;
    const size_t with = lower.find(" with ");
    if (with != std::string::npos) accompaniment = TrimBlanks(qualifier.substr(with + 6));
    else if (lower.find(" and ") != std::string::npos) accompaniment = TrimBlanks(qualifier);
    else return false;
    ReplaceAllInPlace(accompaniment, " and", ", ");
    ReplaceAllInPlace(accompaniment, " with", ", ");
    if (song && with != std::string::npos && IsOneAccompanyingInstrument(record, accompaniment)) return false;
    size_t start = 0;
    while (start <= accompaniment.size()) {
        YieldToEvents();
        size_t comma = accompaniment.find(',', start);
        if (comma == std::string::npos) comma = accompaniment.size();
        const std::string item = NormV(record, accompaniment.substr(start, comma - start));
        for (std::string_view large : kLargeEnsembles)
            if (item == large) return false;
        start = comma + 1;
    }
    return true;
}

}  // namespace

int FindMatchingOpenParenthesis(const std::string& text) {
    int depth = 0;
    for (size_t i = text.size(); i > 0; --i) {
        YieldToEvents();
        const char c = text[i - 1];
        if (c == ')') {
            ++depth;
        } else if (c == '(') {
            --depth;
            if (depth == 0) return static_cast<int>(i);
        }
    }
    return 0;
}

void Music650To382Class::AddStyleQualifier(const std::string& qualifier, const std::string& term,
                                           Utf8MarcRecordClass& record) {
    styleQualifiers_.push_back("(" + qualifier + ")");
    if (term.empty()) return;
    StyleQualifierGenres.emplace(LowerAscii(NormV(record, qualifier)), term);
}

void Music650To382Class::InitializeStyleQualifiers(Utf8MarcRecordClass& record) {
    styleQualifiers_.clear();
    for (const StyleRow& row : kStyles) AddStyleQualifier(row.qualifier, row.term, record);
}

std::vector<std::string> Music650To382Class::StyleQualifierTerms() {
    std::vector<std::string> terms;
    for (const StyleRow& row : kStyles)
        if (*row.term) terms.emplace_back(row.term);
    return terms;
}

bool Music650To382Class::IsKnownInstrument(const std::string& normalizedName) const {
    return !normalizedName.empty() && InstrumentNames.count(normalizedName) > 0;
}

std::vector<std::string> Music650To382Class::FormHeadingGenreTerms() {
    std::vector<std::string> terms;
    for (const FormRow& row : kForms)
        for (std::string_view term : row.terms)
            if (!term.empty()) terms.emplace_back(term);
    return terms;
}

bool Music650To382Class::GenreTermsForForm(Utf8MarcRecordClass& record, const std::string& formHeading,
                                           const std::string& qualifier, std::string& returnedFields) {
    const int savedField = record.FldPointer();
    const int savedSubfield = record.SfdPointer();
    auto restore = [&](bool result) {
        record.SetFldPointer(savedField);
        record.SetSfdPointer(savedSubfield);
        return result;
    };
    auto add = [&](std::string_view term, const std::string& source) {
        AddCandidateField(record, "655", " 7", "a", std::string(term), source, returnedFields);
    };
    const std::string key = NormV(record, formHeading);
    const std::string lower = LowerAscii(qualifier);
    const bool pianoForMore = key == "PIANO MUSIC" && (lower.find("hands") != std::string::npos ||
                                                       lower.find("pianos") != std::string::npos);
    if (pianoForMore) {
        add("Chamber music", "lcgft");
        return restore(true);
    }
    for (const FormRow& row : kForms) {
        if (row.key != key) continue;
        for (std::string_view term : row.terms)
            if (!term.empty()) add(term, "lcgft");
        const bool result = key != "POTPOURRIS";
        const bool check = row.check == Check::kAlways ||
                           (row.check == Check::kWith && lower.find(" with ") != std::string::npos);
        // The rows checked for "with" are the songs'.
        if (check && AccompanimentIsChamber(record, qualifier, row.check == Check::kWith)) add("Chamber music", "lcgft");
        return restore(result);
    }

    // An instrument's music: a style qualifier gives a genre term, "(2)" chamber music.
    if (!key.ends_with(" MUSIC") || !IsKnownInstrument(key.substr(0, key.size() - 6))) return restore(false);
    const std::string style = LowerAscii(NormV(record, qualifier));
    if (!style.ends_with(" 2")) {
        const auto found = StyleQualifierGenres.find(style);
        if (found != StyleQualifierGenres.end() && !found->second.empty()) {
            const std::string& value = found->second;
            const size_t two = value.find(Sf('2'));
            if (two != std::string::npos) add(value.substr(0, two), value.substr(two + 2));
            else add(value, "lcgft");
        }
    }
    if (qualifier.size() < 2) return restore(false);
    const std::string inner = qualifier.substr(1, qualifier.size() - 2);
    if (inner.empty() || inner.back() != ')') return restore(false);
    const int open = FindMatchingOpenParenthesis(inner);
    if (open == 0) return restore(false);
    const std::string group = inner.substr(static_cast<size_t>(open - 1));
    const std::string before = NormV(record, inner.substr(0, static_cast<size_t>(open - 1)));
    if (group != "(2)" || !IsKnownInstrument(before)) return restore(false);
    add("Chamber music", "lcgft");
    return restore(true);
}

}  // namespace Music650To382
