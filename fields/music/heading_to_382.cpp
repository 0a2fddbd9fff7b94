// One music subject heading to the text of a 382: the form words, the counted and
// family routes, songs and choruses, instrument music, and the score and
// accompaniment subdivisions.
#include <map>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"

namespace Music650To382 {

namespace {

enum class Outcome { kBuilt, kNotConverted, kGeneral, kReturn };


// The text after the first blank (and its second word), or "".
std::string AfterBlank(const std::string& text) {
    const size_t blank = text.find(' ');
    return blank == std::string::npos ? std::string() : text.substr(blank + 1);
}

std::string SecondWord(const std::string& text) {
    const std::string rest = AfterBlank(text);
    return rest.substr(0, rest.find(' '));
}

bool HasCode(const std::string& text, char code) { return text.find(Sf(code)) != std::string::npos; }

}  // namespace

// The working values of one heading.
struct HeadingWork {
    std::string heading;  // from the $a (or the $3 and $a)
    std::string main, saved, whole, first, sub;
    std::string text;  // the 382 built so far
    bool vocabulary = true;
    int result = 0;
    int listAnswer = 0;
};

namespace {

class HeadingParser {
public:
    HeadingParser(Music650To382Class& m, Utf8MarcRecordClass& r, HeadingWork& w) : m_(m), r_(r), w_(w) {}

    Outcome Dispatch();
    Outcome GeneralPath();
    Outcome SubdivisionPass();

private:
    bool Known(const std::string& key) { return m_.Private_ReadInstrumentObjectAndFile(r_, key); }
    std::string TermOf(const std::string& key) { return m_.InstrumentNames[key]; }
    // `performers`: the count of the heading's ensemble word, 0 for none.
    int List(const std::string& list, int performers = 0) {
        return m_.ParseInstrumentList(list, w_.text, r_, w_.vocabulary, performers);
    }
    Outcome Set(const std::string& text) {
        w_.text = Delimited(text);
        return Outcome::kBuilt;
    }
    Outcome ParseOrFail(const std::string& list, int performers = 0) {
        return (List(list, performers) & 1) ? Outcome::kNotConverted : Outcome::kBuilt;
    }
    static bool CountWord(const std::string& word, int& count) {
        return Music650To382Class::CountFromEnsembleWord(word, count);
    }
    bool Single() const { return w_.main.find(' ') == std::string::npos; }

    Outcome Parenthesised();
    Outcome EnsembleCount(int count);
    Outcome FamilyCount(const std::string& family);
    Outcome StringRoute();
    Outcome Plucked();
    Outcome PianoGroup();
    Outcome SoloWithStrings();
    Outcome VocalGroup();
    Outcome Concerto();
    Outcome Choral();
    Outcome Song(const std::string& prefix);
    Outcome Sacred();
    Outcome Monologue(size_t listStart);
    Outcome PianoScore();

    Music650To382Class& m_;
    Utf8MarcRecordClass& r_;
    HeadingWork& w_;
};

Outcome HeadingParser::Parenthesised() {
    const size_t open = w_.main.find('(');
    std::string list = open == std::string::npos ? std::string() : w_.main.substr(open + 1);
    if (!list.empty() && list.back() == ')') list.pop_back();
    return ParseOrFail(list);
}

Outcome HeadingParser::EnsembleCount(int count) {
    if (Single()) {
        if (w_.first == "DUETS") return Outcome::kNotConverted;
        return Set("|ainstrument|n" + std::to_string(count));
    }
    const std::string rest = TrimBlanks(AfterBlank(w_.main));
    if (rest.empty() || rest[0] != '(') return Outcome::kNotConverted;
    std::string list = TrimBlanks(rest.substr(1));
    const std::string norm = NormV(r_, list);
    if ((norm == "UNSPECIFIED INSTRUMENT" || norm == "UNSPECIFIED INSTRUMENTS") && count > 1)
        list = "(Unspecified instrument (" + std::to_string(count) + "))";
    return ParseOrFail(list, count);
}

Outcome HeadingParser::FamilyCount(const std::string& family) {
    if (Single()) return Outcome::kGeneral;
    int count = 0;
    const bool counted = CountWord(NormV(r_, SecondWord(w_.main)), count);
    const std::string afterSecond = AfterBlank(AfterBlank(w_.main));
    if (afterSecond.empty() && AfterBlank(w_.main).find(' ') == std::string::npos) {
        if (!counted) return Outcome::kGeneral;
        return Set("|a" + family + "|n" + std::to_string(count));
    }
    const std::string rest = TrimBlanks(afterSecond);
    if (counted && rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
        if (List(TrimBlanks(rest.substr(1, rest.size() - 2)), count) & 1) return Outcome::kNotConverted;
        return w_.text.empty() ? Outcome::kGeneral : Outcome::kBuilt;
    }
    return Outcome::kGeneral;
}

Outcome HeadingParser::StringRoute() {
    if (Single()) return Outcome::kGeneral;
    int count = 0;
    const bool counted = CountWord(NormV(r_, SecondWord(w_.main)), count);
    if (AfterBlank(w_.main).find(' ') == std::string::npos) {
        if (!counted) return Outcome::kGeneral;
        if (count == 3) return Set("|aviolin|n1|aviola|n1|acello|n1");
        if (count == 4) return Set("|aviolin|n2|aviola|n1|acello|n1");
        return Set("|abowed string instrument|n" + std::to_string(count));
    }
    const std::string rest = TrimBlanks(AfterBlank(AfterBlank(w_.main)));
    if (counted && !rest.empty() && rest[0] == '(')
        return (List(rest, count) & 1) ? Outcome::kGeneral : Outcome::kBuilt;
    return Outcome::kGeneral;
}

Outcome HeadingParser::Plucked() {
    if (!BeginsNoCase(w_.main, "plucked instrument")) return Outcome::kNotConverted;
    std::string list, name;
    const size_t open = w_.main.find('(');
    if (open != std::string::npos) {
        list = TrimBlanks(w_.main.substr(open + 1));
        if (!list.empty() && list.back() == ')') list.pop_back();
        list = TrimBlanks(list);
        name = NormV(r_, w_.main.substr(0, open));
    } else {
        name = w_.whole;
    }
    const size_t blank = name.rfind(' ');
    if (blank == std::string::npos) return Outcome::kNotConverted;
    int count = 0;
    if (!CountWord(name.substr(blank + 1), count)) return Outcome::kGeneral;
    if (open != std::string::npos) return (List(list, count) & 1) ? Outcome::kGeneral : Outcome::kBuilt;
    return Set("|aplucked instrument|n" + std::to_string(count));
}

Outcome HeadingParser::PianoGroup() {
    const std::string second = NormV(r_, SecondWord(w_.main));
    if (second == "TRIOS") return Set("|aviolin|n1|acello|n1|apiano|n1");
    if (second == "QUARTETS") return Set("|aviolin|n1|aviola|n1|acello|n1|apiano|n1");
    if (second == "QUINTETS") return Set("|aviolin|n2|aviola|n1|acello|n1|apiano|n1");
    return Outcome::kGeneral;
}

// "Clarinet quintets", "Flute quartets": a solo instrument with a string quartet (two
// violins, viola, cello) or a string trio (violin, viola, cello), as the subject headings
// define these names; a heading that names its medium in parentheses goes its own way.
Outcome HeadingParser::SoloWithStrings() {
    const std::string& main = w_.main;
    const size_t blank = main.find(' ');
    if (blank == std::string::npos || main.find(' ', blank + 1) != std::string::npos) return Outcome::kGeneral;
    const std::string second = NormV(r_, main.substr(blank + 1));
    if (second != "QUINTETS" && second != "QUARTETS") return Outcome::kGeneral;
    const std::string instrument = NormV(r_, main.substr(0, blank));
    if (!Known(instrument)) return Outcome::kGeneral;
    const std::string strings = second == "QUINTETS" ? "|aviolin|n2|aviola|n1|acello|n1" : "|aviolin|n1|aviola|n1|acello|n1";
    return Set("|a" + TermOf(instrument) + "|n1" + strings);
}

Outcome HeadingParser::VocalGroup() {
    if (Single()) return Outcome::kNotConverted;
    const std::string second = NormV(r_, SecondWord(w_.main));
    int count = 0;
    if (CountWord(second, count)) Set("|asinger|n" + std::to_string(count));
    else if (second == "ENSEMBLES") Set("|asolo vocal ensemble");
    else return Outcome::kGeneral;
    w_.result = 1;
    if (const size_t with = FindNoCase(w_.main, " with"); with != std::string::npos) {
        w_.text = Music650To382Class::SoloistAsSubfieldB(w_.text);
        if (List(TrimBlanks(w_.main.substr(with + 5))) == 1) return Outcome::kReturn;
    }
    return Outcome::kBuilt;
}

Outcome HeadingParser::Concerto() {
    const size_t open = w_.main.find('(');
    if (open == std::string::npos || NormV(r_, w_.main.substr(0, open)) != "CONCERTOS") return Outcome::kNotConverted;
    std::string medium = w_.main.substr(open + 1);
    if (!medium.empty() && medium.back() == ')') medium.pop_back();
    static const char* const kEnsembles[] = {"BAND", "BIG BAND", "CHAMBER ORCHESTRA", "DANCE ORCHESTRA",
                                             "INSTRUMENTAL ENSEMBLE", "ORCHESTRA", "RHYTHM BAND", "STRING ORCHESTRA"};
    const std::string norm = NormV(r_, medium);
    bool ensemble = false;
    for (const char* e : kEnsembles) ensemble = ensemble || norm == e;
    if (!ensemble) {
        const bool soloParts = ContainsNoCase(w_.sub, "parts (solo");
        const size_t with = FindNoCase(medium, " with ");
        if (with != std::string::npos && soloParts) medium = TrimBlanks(medium.substr(0, with));
        else if (with == std::string::npos && !soloParts) medium += " with orchestra";
    }
    return ParseOrFail(medium);
}

Outcome HeadingParser::Choral() {
    Set("|achorus");
    w_.result = 1;
    const std::string& main = w_.main;
    std::string accompaniment, voice;
    const size_t open = main.find('(');
    bool voiceSteps = true;
    if (open == std::string::npos) {
        if (const size_t with = main.find(" with"); with != std::string::npos) accompaniment = main.substr(std::min(main.size(), with + 6));
        voiceSteps = false;
    } else {
        const size_t close = main.find(')', open + 1);
        voice = close == std::string::npos ? main.substr(open + 1) : main.substr(open + 1, close - open);
        const std::string after = close == std::string::npos ? std::string() : TrimBlanks(main.substr(close + 1));
        if (const size_t with = FindNoCase(after, "with "); with != std::string::npos)
            accompaniment = TrimBlanks(after.substr(with + 5));
    }
    if (voiceSteps) {
        bool parts = true;
        const size_t voices = FindNoCase(voice, "voices");
        if (voices == std::string::npos) {
            if (ContainsNoCase(voice, "high voice")) Set("|ahigh voice");
            else if (ContainsNoCase(voice, "medium voice")) Set("|amedium voice");
            else if (ContainsNoCase(voice, "low voice")) Set("|alow voice");
            else if (ContainsNoCase(voice, "vocal ensemble")) Set("|avocal ensemble");
            else {
                Set(ContainsNoCase(voice, "unison") ? "|achorus|n1|vunison" : "|asinger|n1");
                parts = false;
            }
        } else {
            std::string before = TrimBlanks(voice.substr(0, voices));
            const size_t blank = before.rfind(' ');
            const std::string word = LowerAscii(blank == std::string::npos ? before : before.substr(blank + 1));
            if (NormV(r_, word) == "EQUAL") {
                Set("|aequal voices");
            } else {
                const std::string term = word + " chorus";
                Set("|a" + term);
                if (!CantorelWrapper1::LookUpEnsembleTerm(r_, NormV(r_, term))) w_.vocabulary = false;
            }
        }
        if (parts) {
            std::string note;
            if (const size_t p = FindNoCase(voice, "parts"); p != std::string::npos) {
                const std::string before = NormV(r_, voice.substr(0, p));
                const std::string last = before.substr(before.rfind(' ') == std::string::npos ? 0 : before.rfind(' ') + 1);
                if (!last.empty() && IsDigit1To9(last[0])) note = last + " parts";
            }
            if (!HasCode(w_.text, 'n')) w_.text += Sf('n') + "1";
            if (!note.empty()) {
                const size_t n = w_.text.find(Sf('n'));
                w_.text.insert(n, Sf('v') + m_.SplitMediumParenthesis(note, r_));
            }
        }
    }
    if (!HasCode(w_.text, 'n') && !HasCode(w_.text, 'e')) w_.text += Sf('n') + "1";
    if (!TrimBlanks(accompaniment).empty()) {
        w_.text = Music650To382Class::SoloistAsSubfieldB(w_.text);
        if (List(TrimBlanks(accompaniment)) & 1) return Outcome::kReturn;
    }
    return Outcome::kBuilt;
}

Outcome HeadingParser::Song(const std::string& prefix) {
    std::string main = w_.main, accompaniment;
    if (const size_t with = main.find(" with "); with != std::string::npos) {
        accompaniment = TrimBlanks(main.substr(with + 6));
        main.erase(with);
    }
    std::string voices;  // the number of "(Voices (n))"
    const size_t v = FindNoCase(main, "(voices");
    if (v != std::string::npos) {
        const std::string after = NormV(r_, main.substr(v + 7));
        voices = after.substr(0, after.find(' '));
        if (voices.empty() || !IsDigit1To9(voices[0])) return Outcome::kNotConverted;
    }
    static const char* const kVoices[] = {"high voice", "medium voice", "low voice", "vocal ensemble"};
    std::string voice;
    for (const char* k : kVoices)
        if (voice.empty() && ContainsNoCase(main, std::string("(") + k)) voice = k;
    if (accompaniment.empty()) {
        if (!voice.empty()) return Set(prefix + "|a" + voice);
        if (v != std::string::npos) return Set(prefix + "|asinger|n" + voices);
        return Set(prefix + "|asinger");
    }
    w_.text.clear();
    std::string phrase;
    if (!voice.empty()) phrase = voice + " with " + accompaniment;
    else if (v != std::string::npos) phrase = "singers (" + voices + ") with " + accompaniment;
    else phrase = "singer with " + accompaniment;
    return ParseOrFail(phrase);
}

Outcome HeadingParser::Sacred() {
    std::string& main = w_.main;
    if (BeginsNoCase(main, "sacred songs")) {
        main = main.substr(0, main.find(','));
        return Song("");
    }
    if (BeginsNoCase(main, "sacred vocal ensemble")) {
        const size_t with = main.find(" with ");
        if (with == std::string::npos) return Set("|asolo vocal ensemble|n1");
        Set("|bsolo vocal ensemble|n1");
        List(TrimBlanks(main.substr(with + 6)));
        return Outcome::kBuilt;
    }
    if (BeginsNoCase(main, "sacred vocal ")) {
        const std::string rest = main.substr(13);
        const size_t blank = rest.find(' ');
        int count = 0;
        if (!CountWord(NormV(r_, rest.substr(0, blank)), count)) return Outcome::kNotConverted;
        const std::string remainder = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
        if (TrimBlanks(remainder).empty()) return Set("|asinger|n" + std::to_string(count));
        if (FindNoCase(remainder, "with ") == std::string::npos) return Outcome::kNotConverted;
        Set("|bsinger|n" + std::to_string(count));
        return ParseOrFail(remainder.size() > 5 ? remainder.substr(5) : std::string());
    }
    if (BeginsNoCase(main, "sacred monologues with music")) {
        const std::string opening = "sacred monologues with music (";
        if (const size_t p = FindNoCase(main, opening); p != std::string::npos) return Monologue(p + opening.size());
        return Set("|aspeaker|n1");
    }
    return Outcome::kNotConverted;
}

Outcome HeadingParser::Monologue(size_t listStart) {
    std::string list;
    for (char c : TrimBlanks(w_.main.substr(listStart)))
        if (c != ' ' || list.empty() || list.back() != ' ') list += c;
    for (size_t p = list.find(" ,"); p != std::string::npos; p = list.find(" ,")) list.erase(p, 1);
    if (const size_t vocal = FindNoCase(list, "vocal"); vocal != std::string::npos) {
        const size_t blank = vocal + 5;
        if (blank >= list.size() || list[blank] != ' ') return Outcome::kNotConverted;
        const size_t next = list.find(' ', blank + 1);
        int count = 0;
        if (!CountWord(NormV(r_, list.substr(blank + 1, next == std::string::npos ? std::string::npos : next - blank - 1)), count))
            return Outcome::kNotConverted;
        std::string rebuilt = "singers (" + std::to_string(count) + ")";
        if (next != std::string::npos) rebuilt += ", " + list.substr(next + 1);
        list = rebuilt;
    }
    w_.text.clear();
    return ParseOrFail((list.find(" with") != std::string::npos ? "speaker and " : "speaker with ") + list);
}

Outcome HeadingParser::PianoScore() {
    const std::string& sub = w_.sub;
    size_t p = FindNoCase(sub, "2-piano scores");
    if (p == std::string::npos) p = FindNoCase(sub, "2 piano scores");
    if (p != std::string::npos) {
        if (p == 0 || (sub[p - 1] != 'v' && sub[p - 1] != 'x')) return Outcome::kNotConverted;
        w_.sub.clear();
        return Set("|apiano|n2");
    }
    p = FindNoCase(sub, "piano scores");
    if (p == std::string::npos || p == 0 || (sub[p - 1] != 'v' && sub[p - 1] != 'x')) return Outcome::kNotConverted;
    const size_t start = p + 12;
    const size_t end = sub.find(kDelimiter, start);
    const std::string rest = sub.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string norm = NormV(r_, rest);
    if (norm.empty()) return Set("|apiano|n1");
    const size_t blank = norm.find(' ');
    const std::string number = norm.substr(0, blank);
    const std::string after = blank == std::string::npos ? std::string() : norm.substr(blank + 1);
    if (!after.starts_with("HAND") || number.empty() || !IsDigit1To9(number[0])) return Outcome::kNotConverted;
    Set("|apiano|n" + Music650To382Class::HalfRoundedUp(number) + "|v");
    w_.text += m_.SplitMediumParenthesis("piano " + rest, r_);
    w_.sub.clear();
    return Outcome::kBuilt;
}

Outcome HeadingParser::Dispatch() {
    const std::string& main = w_.main;
    const std::string& whole = w_.whole;
    const std::string& first = w_.first;
    const auto piece = [&](const char* text) { return Set(text); };
    if (first == "BALLADS")
        return Single() || ContainsNoCase(main, "ballads, ") ? piece("|asinger") : Outcome::kNotConverted;
    if (first == "CAROLS" || first == "HYMNS" || first == "MADRIGALS") return piece("|avocal ensemble");
    if (first == "CHAMBER") {
        if (BeginsNoCase(main, "chamber music") && NormV(r_, main.substr(13)).empty())
            return piece("|ainstrumental ensemble|n1");
        return Outcome::kGeneral;
    }
    if (first == "CHORALE") {
        if (ContainsNoCase(main, "chorale preludes (")) return Parenthesised();
        return whole == "CHORALE PRELUDES" ? piece("|aorgan") : Outcome::kNotConverted;
    }
    if (first == "FIDDLE") return whole == "FIDDLE TUNES" ? piece("|afiddle") : Outcome::kGeneral;
    if (first == "FOLK") return BeginsNoCase(main, "folk songs") ? piece("1:|asinger") : Outcome::kNotConverted;
    if (first == "INSTRUMENTAL")
        return whole == "INSTRUMENTAL ENSEMBLES" ? piece("|ainstrumental ensemble|e1") : Outcome::kGeneral;
    if (first == "LULLABIES") return piece("|asinger");
    if (first == "MIXED") return whole == "MIXED MEDIA MUSIC" ? piece("|amixed media") : Outcome::kGeneral;
    if (first == "ORCHESTRAL") {
        if (whole != "ORCHESTRAL MUSIC") return Outcome::kNotConverted;
        for (const char* w : {"vscore", "xscore", "vpart", "xpart"})
            if (ContainsNoCase(w_.sub, w)) return piece("|aorchestra|n1");
        if (HasCode(w_.sub, 'x') || HasCode(w_.sub, 'v')) return PianoScore();
        return piece("|aorchestra|n1");
    }
    if (first == "OVERTURES") {
        if (BeginsNoCase(main, "overtures (")) return Parenthesised();
        return whole == "OVERTURES" ? piece("|aorchestra|e1") : Outcome::kNotConverted;
    }
    if (first == "PART") return BeginsNoCase(main, "part songs") ? piece("|avocal ensemble") : Outcome::kNotConverted;
    if (first == "SCHOOL")
        return BeginsNoCase(main, "school songbooks") ? piece("|avocal ensemble|n1") : Outcome::kNotConverted;
    if (first == "SONGBOOKS") return piece("|avocal ensemble|n1");
    if (first == "SYMPHONIC") {
        if (BeginsNoCase(main, "symphonic poems (")) return Parenthesised();
        return BeginsNoCase(main, "symphonic poems") ? piece("|aorchestra|n1") : Outcome::kNotConverted;
    }
    if (first == "SYMPHONIES") {
        if (BeginsNoCase(main, "symphonies (")) return Parenthesised();
        return whole == "SYMPHONIES" ? piece("|aorchestra|n1") : Outcome::kNotConverted;
    }
    if (first == "BALLETS") return PianoScore();
    if (first == "INCIDENTAL") return whole == "INCIDENTAL MUSIC" ? PianoScore() : Outcome::kNotConverted;

    static const std::map<std::string, std::string> kParenthesised = {
        {"CANONS", "canons, fugues, etc. ("}, {"CHACONNES", "chaconnes ("}, {"INTABULATIONS", "intabulations ("},
        {"MARCHES", "marches ("}, {"PASSACAGLIAS", "passacaglias ("}, {"POTPOURRIS", "potpourris ("},
        {"RONDOS", "rondos ("}, {"SCHERZOS", "scherzos ("}, {"SONATAS", "sonatas ("},
        {"SUITES", "suites ("}, {"TRIO", "trio sonatas ("}, {"VARIATIONS", "variations ("},
        {"WALTZES", "waltzes ("}};
    if (auto it = kParenthesised.find(first); it != kParenthesised.end())
        return BeginsNoCase(main, it->second) ? Parenthesised() : Outcome::kNotConverted;

    int count = 0;
    if (first.ends_with('S') && CountWord(first, count)) return EnsembleCount(count);
    if (first == "BRASS") return FamilyCount("brass instrument");
    if (first == "WIND") return FamilyCount("wind instrument");
    if (first == "WOODWIND") return FamilyCount("woodwind instrument");
    if (first == "STRING") return StringRoute();
    if (first == "PLUCKED") return Plucked();
    if (first == "PIANO") return PianoGroup();
    if (first == "VOCAL") return VocalGroup();
    if (first == "CONCERTOS") return Concerto();
    if (first == "CANTATAS" || first == "CHORUSES") return Choral();
    if (first == "SONGS") {
        if (!ContainsNoCase(main, "songs without words")) return Song("");
        return ContainsNoCase(main, "(instrumental music") ? piece("|ainstrument") : Outcome::kNotConverted;
    }
    if (first == "VOCALISES") return Song("");
    if (first == "SOLO") return BeginsNoCase(main, "solo cantatas") ? Song("10:") : Outcome::kNotConverted;
    if (first == "SACRED") return Sacred();
    if (first == "MONOLOGUES") {
        if (!BeginsNoCase(main, "monologues with music")) return Outcome::kNotConverted;
        const std::string opening = "monologues with music (";
        if (const size_t p = FindNoCase(main, opening); p != std::string::npos) return Monologue(p + opening.size());
        return piece("1:|bspeaker|n1");
    }
    return SoloWithStrings();
}

Outcome HeadingParser::GeneralPath() {
    const std::string& heading = w_.heading;
    auto single = [&](const std::string& key) { return Set("|a" + TermOf(key) + "|n1"); };
    const bool wholeKnown = Known(w_.whole);
    auto baritone = [](const std::string& key) { return key == "BARITONE" ? std::string("BARITONE HORN") : key; };
    if (wholeKnown) {
        for (const char* phrase : {"vorchestral excerpts", "xorchestral excerpts", "vstudies and exercises",
                                   "xstudies and exercises"}) {
            const size_t p = FindNoCase(heading, phrase);
            if (p == std::string::npos) continue;
            const std::string after = heading.substr(p + std::string(phrase).size());
            size_t d = after.find(Sf('v'));
            if (d == std::string::npos) d = after.find(Sf('x'));
            if (d == std::string::npos) return single(w_.whole);
            const size_t next = after.find(kDelimiter, d + 2);
            const std::string subText = after.substr(d + 2, next == std::string::npos ? std::string::npos : next - d - 2);
            const bool lastOrOther = next == std::string::npos ||
                                     (next + 1 < after.size() && after[next + 1] != 'v' && after[next + 1] != 'x');
            if (NormV(r_, subText) == "JUVENILE" && lastOrOther) return single(w_.whole);
            break;
        }
        {
            size_t p = FindNoCase(heading, "vmethods");
            if (p == std::string::npos) p = FindNoCase(heading, "xmethods");
            if (p != std::string::npos) {
                const std::string after = heading.substr(p + 8);
                const size_t d = after.find(kDelimiter);
                if (d == std::string::npos) return single(w_.whole);
                const char code = d + 1 < after.size() ? after[d + 1] : '\0';
                if (code == 'v' || code == 'x') {
                    const size_t next = after.find(kDelimiter, d + 2);
                    const std::string subText =
                        after.substr(d + 2, next == std::string::npos ? std::string::npos : next - d - 2);
                    const bool lastOrOther = next == std::string::npos ||
                                             (next + 1 < after.size() && after[next + 1] != 'v' && after[next + 1] != 'x');
                    const std::string norm = NormV(r_, subText);
                    if (lastOrOther && (norm == "GROUP INSTRUCTION" || norm == "SELF INSTRUCTION" || norm == "JUVENILE"))
                        return single(w_.whole);
                } else if (code >= '0' && code <= '9') {
                    return single(w_.whole);
                }
            }
        }
    }
    const std::string& main = w_.main;
    if (const size_t p = FindNoCase(main, " music ("); p != std::string::npos) {
        const std::string key = baritone(NormV(r_, main.substr(0, p)));
        if (Known(key)) {
            std::string group = TrimBlanks(main.substr(p + 8));
            if (!group.empty() && group.back() == ')') group.pop_back();
            std::string term, count, hands;
            const int code = m_.ParseInstrumentGroup(group, term, count, r_, hands, w_.vocabulary);
            if (code == 8 || code == 16) {
                Set("|a" + TermOf(key) + "|n" + count + "|v");
                w_.text += m_.SplitMediumParenthesis(key + ", " + group, r_);
                return Outcome::kBuilt;
            }
            w_.text.clear();
            w_.listAnswer = List(group);
            return (w_.listAnswer & 1) ? Outcome::kNotConverted : Outcome::kBuilt;
        }
    }
    if (const size_t p = FindNoCase(main, " music"); p != std::string::npos && p + 6 == main.size()) {
        const std::string part = TrimBlanks(main.substr(0, p));
        const std::string norm = NormV(r_, part);
        if (norm.find(" AND ") != std::string::npos) {
            std::string one, two;
            if (norm == "BARITONE AND PIANO") {
                one = "BARITONE HORN";
                two = "PIANO";
            } else if (norm == "DRUM AND BUGLE CORPS" || norm == "FIFE AND DRUM CORPS") {
                one = norm;
            } else {
                const size_t a = norm.find(" AND ");
                one = baritone(norm.substr(0, a));
                two = baritone(norm.substr(a + 5));
            }
            if (!Known(one)) return Outcome::kNotConverted;
            if (two.empty()) return single(one);
            if (!Known(two)) return Outcome::kNotConverted;
            Set("|a" + TermOf(one) + "|n1|a" + TermOf(two));
            if (two != "PERCUSSION" && two != "ELECTRONICS" && two != "CONTINUO") w_.text += Sf('n') + "1";
            return Outcome::kBuilt;
        }
        const std::string key = baritone(norm);
        if (Known(key)) return single(key);
        std::string term, count;
        if (m_.ParseEnsembleName(part, term, r_, count, w_.vocabulary) != 1) return Outcome::kNotConverted;
        return Set("|a" + term + "|n" + count);
    }
    if (FindNoCase(main, " with ") != std::string::npos) {
        w_.text.clear();
        return ParseOrFail(main);
    }
    const std::string key = Underscored(NormV(r_, w_.saved));
    const std::string value = UtliMiscNonUtf8::ExpandUnicodeEscapes(
        Ini::ReadIniValueOrEmpty(m_.ListsFile(), "List12", key, 200));
    if (!wholeKnown) {
        if (!value.empty()) {
            w_.text += Sf('a') + value;
            w_.result = 1;
            return Outcome::kReturn;
        }
        for (const char* hymns : {"buddhist hymns,", "hindu hymns,", "sikh hymns,", "hymns,"})
            if (BeginsNoCase(w_.saved, hymns)) {
                w_.text += Sf('a') + "vocal ensemble" + m_.Subfield2Text();
                w_.result = 1;
                return Outcome::kReturn;
            }
    }
    if (w_.sub.find("vHymns") != std::string::npos || w_.sub.find("xHymns") != std::string::npos)
        return Set("|avocal ensemble");
    return Outcome::kNotConverted;
}

Outcome HeadingParser::SubdivisionPass() {
    std::string& sub = w_.sub;
    if (sub.empty()) return Outcome::kBuilt;
    auto vx = [&](size_t p) { return p >= 1 && (sub[p - 1] == 'v' || sub[p - 1] == 'x'); };
    size_t p = FindNoCase(sub, "2-piano scores");
    if (p == std::string::npos) p = FindNoCase(sub, "2 piano scores");
    if (p != std::string::npos && vx(p)) {
        w_.text = Sf('a') + "piano" + Sf('n') + "2" + m_.Subfield2Text();
        w_.result = 1;
        return Outcome::kReturn;
    }
    size_t phrase = std::string::npos, phraseLength = 0;
    auto find = [&](const char* text, bool fromSecond) {
        const size_t at = FindNoCase(sub, text);
        if (at == std::string::npos || (fromSecond && at == 0)) return false;
        phrase = at;
        phraseLength = std::string(text).size();
        return true;
    };
    // A vocal or chorus score reduces the work's accompaniment for piano (or leaves it out):
    // the 382 keeps the work's own medium, the orchestra of "Choruses (Mixed voices) with
    // orchestra--Vocal scores with piano", and never the reduction.
    if (find("vocal scores with", false) || find("vocal score with", false)) return Outcome::kBuilt;
    if (find("piano scores", true)) {
        const std::string rest = TrimBlanks(sub.substr(phrase + 12));
        const std::string beforeDelimiter = rest.substr(0, rest.find(kDelimiter));
        if (rest.empty() || rest[0] == kDelimiter || NormV(r_, beforeDelimiter).empty()) {
            w_.text = Sf('a') + "piano" + Sf('n') + "1" + m_.Subfield2Text();
            w_.result = 1;
            return Outcome::kReturn;
        }
        sub = Sf('v') + "solo with piano " + sub.substr(std::min(sub.size(), phrase + 13));
        phrase = 2;
        phraseLength = 10;
    } else if (find("chorus scores with", true)) {
        return Outcome::kBuilt;
    } else if (!find("solo with ", true) && !find("solos with ", true)) {
        return Outcome::kBuilt;
    }
    if (!vx(phrase)) return Outcome::kBuilt;
    const size_t start = phrase + phraseLength;
    const size_t end = sub.find(kDelimiter, start);
    std::string accompaniment = TrimBlanks(sub.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (accompaniment.starts_with("solo with")) {
        if (const size_t arranged = accompaniment.find(", arranged"); arranged != std::string::npos)
            accompaniment.erase(arranged);
    }
    const std::string old = w_.text;
    std::string pieces;
    if (m_.ParseInstrumentList(accompaniment, pieces, r_, w_.vocabulary) & 1) {
        w_.result = 0;
        return Outcome::kNotConverted;
    }
    w_.text = old;
    const size_t lastA = old.rfind(Sf('a'));
    if (lastA == std::string::npos) return Outcome::kBuilt;
    const std::string head = old.substr(0, lastA);
    const size_t next = old.find(kDelimiter, lastA + 2);
    std::string tail;
    if (next == std::string::npos) {
        if (old.substr(lastA + 2) != "orchestra") {
            w_.result = 0;
            return Outcome::kNotConverted;
        }
    } else {
        tail = old.substr(next);
        if (tail.size() >= 2 && tail[1] == 'n') {
            const size_t after = tail.find(kDelimiter, 2);
            tail = after == std::string::npos ? std::string() : tail.substr(after);
        }
    }
    w_.text = head + pieces + tail;
    return Outcome::kBuilt;
}

}  // namespace

int Music650To382Class::Convert650To382_Text(const std::string& leader06, const std::string& heading,
                                             Utf8MarcRecordClass& record, const std::string& bibId,
                                             std::string& subfield3) {
    finished382Field_.clear();
    leader06_ = leader06;
    if (!instrumentListReady_) {
        if (!instrumentFileSet_) return -2;
        if (!InitializeInstrumentList()) return -2;
    }
    subfield3.clear();
    currentHeading_ = heading;
    currentBibId_ = bibId;
    HeadingWork w;
    std::string h = heading;
    if (h.empty() || h[0] != kDelimiter) return -1;
    if (h.size() > 1 && h[1] == '3') {
        const size_t d = h.find(kDelimiter, 2);
        if (d == std::string::npos || d + 1 >= h.size() || h[d + 1] != 'a') return -1;
        subfield3 = h.substr(0, d);
        h = h.substr(d);
    } else if (h.size() < 2 || h[1] != 'a') {
        return -1;
    }
    if (ContainsNoCase(h, "vinstrumental setting") || ContainsNoCase(h, "xinstrumental setting")) return -1;
    bool scoreOrExcerpts = false;
    for (const char* w2 : {"vexcerpts", "xexcerpts", "vscore", "xscore"}) scoreOrExcerpts = scoreOrExcerpts || ContainsNoCase(h, w2);
    if (!scoreOrExcerpts)
        for (const char* w2 : {"vhistory and criticism", "xhistory and criticism", "vanalysis", "xanalysis"})
            if (ContainsNoCase(h, w2)) return -1;
    w.heading = h;
    const size_t d = h.find(kDelimiter, 2);
    w.main = h.substr(2, d == std::string::npos ? std::string::npos : d - 2);
    w.sub = d == std::string::npos ? std::string() : h.substr(d);
    if (const size_t three = w.sub.find(Sf('3')); three != std::string::npos) {
        const size_t end = w.sub.find(kDelimiter, three + 2);
        const std::string text = w.sub.substr(three + 2, end == std::string::npos ? std::string::npos : end - three - 2);
        w.sub.erase(three, end == std::string::npos ? std::string::npos : end - three);
        subfield3 = Sf('3') + text;
    }
    w.main = TrimBlanks(w.main);
    if (w.main.ends_with('.') && !BeginsNoCase(w.main.substr(w.main.size() >= 4 ? w.main.size() - 4 : 0), "etc."))
        w.main = TrimBlanks(w.main.substr(0, w.main.size() - 1));
    w.saved = w.main;
    for (const char* q : {", arranged", ", unaccompanied", ", juvenile"})
        if (const size_t p = FindNoCase(w.main, q); p != std::string::npos) w.main = TrimBlanks(w.main.substr(0, p));
    w.main = RemoveStyleQualifiers(w.main, record);
    w.whole = NormV(record, w.main);
    w.first = NormV(record, w.main.substr(0, w.main.find(' ')));

    HeadingParser parser(*this, record, w);
    Outcome o = parser.Dispatch();
    if (o == Outcome::kGeneral) o = parser.GeneralPath();
    if (o == Outcome::kBuilt) {
        w.result = 1;
        o = parser.SubdivisionPass();
    }
    if (o == Outcome::kBuilt) {
        if (w.text.empty()) {
            w.result = 0;
        } else {
            w.text = EnsembleSubfieldCode(w.text, record);
            if (w.vocabulary) w.text += Subfield2Text();
        }
    }
    finished382Field_ = w.text;
    return w.result;
}

}  // namespace Music650To382
