// Qualifiers of the initialism 410s of a corporate heading: the qualifier of one form
// given to the other, or the words the initialism stands for found in the heading and
// its spelled-out references.

#include <algorithm>
#include <string>
#include <vector>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/fixups/fixups.h"
#include "validation/record_fields.h"

using namespace fixups;

namespace {

// The UTF-8 characters of a text.
std::vector<std::string> Chars(const std::string& text) {
    // Characters are cut by the octet count their first octet announces, so a letter with a
    // diacritic stays in one piece. The step is at least 1: a count of 0 or less would otherwise
    // keep the loop on the same octet for ever. A sequence cut short at the end of the text gives
    // what is left, since substr stops there.
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = static_cast<size_t>(std::max(1, Utf8OctetCountOf(static_cast<unsigned char>(text[i]))));
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// An empty text gives an empty string, which callers test for or pass on to Upper and Category.
std::string FirstChar(const std::string& text) {
    const std::vector<std::string> chars = Chars(text);
    return chars.empty() ? "" : chars.front();
}

// Every call sets the character held by the shared ch object, so no caller may rely on what ch
// held before. An empty character is returned without touching ch.
std::string Upper(Utf8CharClass& ch, const std::string& character) {
    if (character.empty()) return character;
    ch.SetUtf8Char(character);
    return ch.Utf8CharUCase();
}

// An empty result stands for "no character", so the category must be tested for emptiness before
// its first letter is read.
std::string Category(Utf8CharClass& ch, const std::string& character) {
    if (character.empty()) return "";
    ch.SetUtf8Char(character);
    return ch.Utf8CharCategory();
}

// The word from its first letter or digit on; the whole word when it has none.
std::string LettersForm(Utf8CharClass& ch, const std::string& word) {
    // The offset counts octets, not characters, because substr needs octets. A word such as
    // "(Acme" gives "Acme", while "--" comes back whole.
    size_t at = 0;
    for (const std::string& c : Chars(word)) {
        const std::string category = Category(ch, c);
        if (!category.empty() && (category[0] == 'L' || category[0] == 'N')) return word.substr(at);
        at += c.size();
    }
    return word;
}

// Words joined by one blank, nothing after a word that ends in a hyphen.
void JoinWord(std::string& expansion, const std::string& word) {
    // "Jean-" and "Paul" give "Jean-Paul", "Labor" and "Statistics" give "Labor Statistics". The
    // trim takes away the blank that joining an empty word would leave at the end.
    if (expansion.empty() || expansion.back() == '-') expansion += word;
    else expansion += " " + word;
    expansion = TrimBlanks(expansion);
}

// Cuts the running text at blanks and hyphens, collects the upper-cased initial of each word and
// adds one candidate, or two when a companion is made. lowerInitialSeen goes in and out: the
// caller keeps it for a whole field, so a lower-case initial met in one subfield also counts for
// the later, longer texts.
void MakeCandidates(Utf8CharClass& ch, const std::string& running, bool& lowerInitialSeen,
                    InitialismCandidates& candidates) {
    InitialismCandidate candidate;
    std::string rest = running;
    while (!rest.empty()) {
        YieldToEvents();
        const size_t cut = rest.find_first_of(" -");
        std::string word;
        if (cut == std::string::npos) {
            word = rest;
            rest.clear();
        } else if (rest[cut] == ' ') {
            word = rest.substr(0, cut);
            rest = rest.substr(cut + 1);
        } else {
            // The hyphen stays on the word before it, which is how JoinWord later knows to put no
            // blank there.
            word = rest.substr(0, cut + 1);
            rest = rest.substr(cut + 1);
        }
        // A word in parentheses begins a qualifier, and neither it nor what follows may lend
        // initials.
        if (!word.empty() && word[0] == '(') break;
        CandidateWord w{word, LettersForm(ch, word)};
        const std::string initial = FirstChar(w.Letters);
        if (!initial.empty()) {
            const std::string upper = Upper(ch, initial);
            if (upper != initial) lowerInitialSeen = true;
            candidate.Initialism += upper;
        }
        candidate.Words.push_back(w);
    }
    // The length is counted in characters, as one accented capital may take two octets. A short
    // candidate is still stored, but ExpandInitialism passes over it.
    candidate.TooShort = Chars(candidate.Initialism).size() < 2;
    candidates.push_back(candidate);
    if (candidate.TooShort || !lowerInitialSeen) return;

    // The capitalized companion: words that begin in lower case join the word before.
    InitialismCandidate companion;
    // "Bureau of Labor Statistics" gives the candidate BOLS and here the companion BLS, whose
    // words are "Bureau of", "Labor" and "Statistics". The full words therefore survive in the
    // expansion although "of" lends no letter.
    for (const CandidateWord& w : candidate.Words) {
        const std::string first = FirstChar(w.Word);
        if (first.empty()) continue;
        if (first == "(") break;
        if (Upper(ch, first) == first) {
            companion.Words.push_back(w);
            companion.Initialism += first;
        } else {
            // A first word in lower case has nothing to join: no companion then.
            if (companion.Words.empty()) return;
            CandidateWord& previous = companion.Words.back();
            JoinWord(previous.Word, w.Word);
            // Letters is derived from Word and has to be renewed whenever Word grows.
            previous.Letters = LettersForm(ch, previous.Word);
        }
    }
    companion.TooShort = Chars(companion.Initialism).size() < 2;
    candidates.push_back(companion);
}

// The character of a word that a scan compares.
std::string ScanCharacter(Utf8CharClass& ch, const CandidateWord& word, int scan) {
    // Scans 1 and 4 compare the letter as written, 2 and 5 its capital. Scans 3 and 6 first step
    // over a leading d' or l', and 6 also capitalizes. For "l'eau" scan 1 sees l, scan 2 L, scan 3
    // e and scan 6 E. The length test makes sure that something follows the apostrophe.
    const std::string& letters = word.Letters;
    std::string c = FirstChar(letters);
    if ((scan == 3 || scan == 6) && letters.size() >= 3 &&
        (letters.compare(0, 2, "d'") == 0 || letters.compare(0, 2, "l'") == 0))
        c = FirstChar(letters.substr(2));
    if (scan == 2 || scan == 5 || scan == 6) c = Upper(ch, c);
    return c;
}

// Both ends are included, and a range that runs past the last word stops there.
std::string Run(const InitialismCandidate& candidate, size_t from, size_t to) {
    std::string expansion;
    for (size_t i = from; i <= to && i < candidate.Words.size(); ++i) JoinWord(expansion, candidate.Words[i].Word);
    return expansion;
}

// Looks for the key as an unbroken run of initials and turns that run into its words. held tells
// the caller that the run was accepted, which ends the search; an empty result with held false
// lets other candidates or looser scans try. The key must not be empty, as its first character is
// read.
std::string ContiguousMatch(Utf8CharClass& ch, const InitialismCandidate& candidate, const std::vector<std::string>& key,
                            bool& held) {
    held = false;
    const std::vector<std::string> initials = Chars(candidate.Initialism);
    size_t at = 0;
    bool found = false;
    for (; at + key.size() <= initials.size(); ++at)
        if (std::equal(key.begin(), key.end(), initials.begin() + static_cast<long>(at))) {
            found = true;
            break;
        }
    if (!found) return "";
    // When the initial just before the run equals the first letter of the key, the start is
    // ambiguous and the run is refused. The key AB in the initials AAB is such a case.
    if (at > 0 && Upper(ch, initials[at - 1]) == Upper(ch, key.front())) return "";
    held = true;
    std::string expansion;
    // Initials and words are taken to run in step, so the position of the run is also the index of
    // its first word. After the loop, word stands on the first word not yet used.
    size_t word = at;
    for (size_t n = 0; n < key.size() && word < candidate.Words.size(); ++n, ++word)
        JoinWord(expansion, candidate.Words[word].Word);
    // A run that reaches the last word of the candidate is complete and gets no tidy-up.
    if (word >= candidate.Words.size()) return expansion;

    // Tidy-up: a last word in lower case is dropped, or a short one (of, and) carried on
    // to the next word that begins with its letter.
    const size_t blank = expansion.rfind(' ');
    // A single word is kept even in lower case, as dropping it would leave nothing.
    if (blank == std::string::npos) return expansion;
    const std::string last = expansion.substr(blank + 1);
    if (Category(ch, FirstChar(last)) != "Ll") return expansion;
    // The length is in octets. From five on the word is simply dropped.
    if (last.size() >= 5) return expansion.substr(0, blank);
    const std::string letter = Upper(ch, FirstChar(last));
    // In "Society of American Officers Union" the key SO first gives "Society of"; the search for
    // O passes American, finds Officers and returns "Society of American Officers". In "Department
    // of Energy" the key DO finds no further O and gives "Department".
    for (size_t i = word; i < candidate.Words.size(); ++i) {
        if (Upper(ch, FirstChar(candidate.Words[i].Letters)) != letter) continue;
        for (size_t j = word; j <= i; ++j) JoinWord(expansion, candidate.Words[j].Word);
        return expansion;
    }
    return expansion.substr(0, blank);
}

// Tries each word that begins with the first key letter as a start, then walks forward for the
// other letters. Scans 1 to 3 need every letter in order but may pass over words; scans 4 to 6 may
// also pass over letters of the key. The result runs from the start word to the last word matched,
// words in between included.
std::string Scan(Utf8CharClass& ch, const InitialismCandidate& candidate, const std::vector<std::string>& key,
                 int scan) {
    const std::vector<std::string> initials = Chars(candidate.Initialism);
    std::vector<size_t> positions;
    for (size_t p = 0; p < initials.size() && p < candidate.Words.size(); ++p)
        if (initials[p] == key.front()) positions.push_back(p);
    const bool tolerant = scan >= 4;
    const bool doubled = key.size() >= 2 && key[0] == key[1];
    // The tolerant scans try the latest start first, which favours the shortest stretch of words.
    // A key that begins with a doubled letter keeps the forward order, so that the first of the
    // two words can be the start.
    if (tolerant && !doubled) std::reverse(positions.begin(), positions.end());
    const std::vector<std::string> remainingKey(key.begin() + 1, key.end());
    for (const size_t p : positions) {
        // A lower-case start word is passed over when the word before it begins with the same
        // letter, case aside.
        if (tolerant && !doubled && p > 0) {
            const std::string mine = FirstChar(candidate.Words[p].Letters);
            const std::string before = FirstChar(candidate.Words[p - 1].Letters);
            if (Category(ch, mine) == "Ll" && Upper(ch, mine) == Upper(ch, before)) continue;
        }
        size_t lastMatched = p;
        bool ok = true;
        if (!tolerant) {
            for (const std::string& k : remainingKey) {
                // The search resumes behind the last match, so one word never serves two letters
                // of the key.
                size_t w = lastMatched + 1;
                while (w < candidate.Words.size() && ScanCharacter(ch, candidate.Words[w], scan) != k) ++w;
                if (w >= candidate.Words.size()) {
                    ok = false;
                    break;
                }
                lastMatched = w;
            }
        } else {
            std::vector<std::string> rest = remainingKey;
            for (size_t w = p + 1; !rest.empty(); ++w) {
                if (w >= candidate.Words.size()) {
                    ok = false;
                    break;
                }
                const std::string c = ScanCharacter(ch, candidate.Words[w], scan);
                const auto found = std::find(rest.begin(), rest.end(), c);
                if (found == rest.end()) continue;
                // At most two letters of the key may be passed over at one step. With the key
                // ABCD, "Alpha Delta" passes B and C and matches; with ABCDE, "Alpha Echo" would
                // have to pass three and fails.
                if (found - rest.begin() >= 3) {
                    ok = false;
                    break;
                }
                // The letters passed over go together with the matched one, which keeps the rest
                // of the key in order.
                rest.erase(rest.begin(), found + 1);
                lastMatched = w;
                // Scan 4 forgives key letters still open once the last word has matched: ABC
                // accepts "Alpha Beta". In scans 5 and 6 the walk would run out of words and fail.
                if (scan == 4 && w + 1 == candidate.Words.size()) rest.clear();
            }
        }
        // A match must reach beyond its start word, so a key of one letter gets no expansion from
        // a scan.
        if (ok && lastMatched > p) return Run(candidate, p, lastMatched);
    }
    return "";
}

// The 410s of one compact key: each form (dotted, solid) may occur more than once (MGM and
// M-G-M are both solid), and every 410 of the key without a qualifier is given one.
struct InitialismReference {
    std::string Key;
    // Each holds the first qualifier met for its form, with the parentheses; later ones are
    // ignored.
    std::string DottedQualifier, SolidQualifier;
    std::vector<int> Unqualified;
};

// With MakeNoChange the record stays as it is and a ready correction is reported; otherwise the $a
// itself is rewritten. The field pointer must be set first, because the correction is built from
// the field the cursor stands on.
void GiveQualifier(CertanClassUtf8& v, Utf8MarcRecordClass& record, int pointer, const std::string& qualifier) {
    record.SetFldPointer(pointer);
    if (v.MakeNoChange()) {
        // The $a, not the first subfield: a leading $w is no name.
        record.SfdFindFirst("a", "");
        const std::string first = record.SfdText();
        Error("410", 0, 0, "Add qualifier '" + qualifier + " to " + first,
              MVMRCFMR_Corporate_AddQualifier(record, qualifier), pointer);
        return;
    }
    if (!record.SfdFindFirst("a", "")) return;
    const std::string old = record.SfdText();
    Change(v, record.FldTag(), 0, 0, record.FldTag() + " $a changed from " + old);
    record.SetSfdText(old + " " + qualifier);
}

// Whether the name of a 410 holds a qualifier already (its $a: with a leading $w the first
// subfield would never show one, and the qualifier would be given on every run).
bool NameHoldsParenthesis(Utf8MarcRecordClass& record, int pointer) {
    record.SetFldPointer(pointer);
    return record.SfdFindFirst("a", "") && record.SfdText().find('(') != std::string::npos;
}

}  // namespace

// Walks the subfields from last to first and puts each $a or $b before the text gathered so far.
// $a "Acme Tools" with $b "Research Division" gives RD first and then ATRD. Candidates are
// appended, and their order decides which one ExpandInitialism tries first. The cursor is put back
// on the field at the end.
void BuildCorporateInitialism(Utf8MarcRecordClass& record, InitialismCandidates& candidates) {
    Utf8CharClass ch;
    const int field = record.FldPointer();
    if (!record.SfdFindFirst("a", "")) return;
    record.SetFldPointer(field);
    bool lowerInitialSeen = false;
    std::string running;
    for (bool more = record.SfdMoveLast(true); more; more = record.SfdMovePrev(true)) {
        const std::string code = record.SfdCode();
        if (code != "a" && code != "b") continue;
        running = TrimBlanks(record.SfdText() + " " + running);
        MakeCandidates(ch, running, lowerInitialSeen, candidates);
    }
    record.SetFldPointer(field);
}

// Pass 1 accepts only unbroken runs, in all candidates; pass 2 adds the six scans, strictest
// first. Since the caller finishes pass 1 before pass 2, an exact run in a late candidate wins
// over a loose match in an early one.
std::string ExpandInitialism(const InitialismCandidates& candidates, const std::string& key, int pass) {
    Utf8CharClass ch;
    const std::vector<std::string> keyChars = Chars(key);
    // This test protects the helpers, which read the first character of the key unchecked.
    if (keyChars.empty()) return "";
    for (const InitialismCandidate& candidate : candidates) {
        if (candidate.TooShort) continue;
        bool held = false;
        const std::string expansion = ContiguousMatch(ch, candidate, keyChars, held);
        if (held) return expansion;
        if (pass != 2) continue;
        for (int scan = 1; scan <= 6; ++scan) {
            const std::string found = Scan(ch, candidate, keyChars, scan);
            if (!found.empty()) return found;
        }
    }
    return "";
}

// Builds the correction image of the current field, with the qualifier set at the end of the first
// $a and before the next subfield. A field without $a gives an empty correction.
std::string MVMRCFMR_Corporate_AddQualifier(Utf8MarcRecordClass& record, const std::string& qualifier) {
    const std::string image =
        "%F" + std::to_string(record.FldPointer()) + " " + record.FldTag() + record.FldInd() + record.FldText();
    const size_t a = image.find(Sf('a'));
    if (a == std::string::npos) return "";
    // The search begins behind the delimiter and code of the $a itself, or it would find that same
    // delimiter.
    const size_t next = image.find(kDelimiter, a + 2);
    if (next == std::string::npos) return image + " " + qualifier;
    return image.substr(0, next) + " " + qualifier + image.substr(next);
}

// Gathers candidates from the heading and the spelled-out 410s, groups the initialism 410s by key,
// and gives qualifiers only after the last 410 is read. A qualifier or a spelled-out name late in
// the record can thus serve an earlier 410.
void MVMRCFMR_Corporate(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (!v.Duplicate410ForInitials() && !v.AddQualifierTo410ForInitials()) return;
    Utf8CharClass& ch = v.CharObject();
    const int heading = record.FldPointer();
    InitialismCandidates candidates;
    BuildCorporateInitialism(record, candidates);
    record.SetFldPointer(heading);
    if (!record.SfdMoveLast(true) || (record.SfdCode() != "a" && record.SfdCode() != "b")) return;

    std::vector<InitialismReference> references;
    for (const ValidatorField& f : FieldsTagged(record, "410")) {
        YieldToEvents();
        record.SetFldPointer(f.Pointer);
        if (!record.SfdFindFirst("a", "")) continue;
        const std::string a = record.SfdText();
        const int at = record.SfdPointer();
        const bool followed = record.SfdMoveNext(true);
        // A 410 whose $a is followed by a subfield such as $b is no bare initialism; its words
        // become candidates instead.
        const bool control = !followed || std::string("iw0123456789").find(record.SfdCode()) != std::string::npos;
        record.SetFldPointer(f.Pointer);
        record.SetSfdPointer(at);
        if (!control) {
            BuildCorporateInitialism(record, candidates);
            continue;
        }
        const size_t open = a.find('(');
        const std::string qualifier = open == std::string::npos ? "" : a.substr(open);
        const std::string text = TrimBlanks(open == std::string::npos ? a : a.substr(0, open));
        // A final full stop does not make a form dotted: "IBM." is solid, while "I.B.M." and "I B
        // M" are dotted. A lower-case character, or a letter of a script without case (category
        // Lo), means that the text is no initialism.
        bool dotted = false, initialism = true;
        const std::vector<std::string> chars = Chars(text);
        for (size_t i = 0; i < chars.size(); ++i) {
            const std::string& c = chars[i];
            if (c == " ") dotted = true;
            else if (c == ".") dotted = dotted || i + 1 < chars.size();
            else if (Upper(ch, c) != c || Category(ch, c) == "Lo") initialism = false;
        }
        if (!initialism) {
            record.SetFldPointer(f.Pointer);
            BuildCorporateInitialism(record, candidates);
            continue;
        }
        // Stops and blanks are both erased around the normalization, so "I.B.M." and "IBM" meet in
        // one key and can share a qualifier.
        std::string compact = text;
        if (!compact.empty() && compact.back() == '.') compact.pop_back();
        compact = record.NormString(TrimBlanks(compact), true, "V");
        compact.erase(std::remove(compact.begin(), compact.end(), '.'), compact.end());
        compact = record.NormString(compact, true, "V");
        compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
        auto ref = std::find_if(references.begin(), references.end(),
                                [&](const InitialismReference& r) { return r.Key == compact; });
        if (ref == references.end()) {
            InitialismReference fresh;
            fresh.Key = compact;
            references.push_back(fresh);
            // push_back may move the vector's storage, so the iterator is taken anew.
            ref = references.end() - 1;
        }
        if (qualifier.empty()) ref->Unqualified.push_back(f.Pointer);
        else if (dotted && ref->DottedQualifier.empty()) ref->DottedQualifier = qualifier;
        else if (!dotted && ref->SolidQualifier.empty()) ref->SolidQualifier = qualifier;
    }
    if (references.empty() || !v.AddQualifierTo410ForInitials()) return;

    for (const InitialismReference& ref : references) {
        if (ref.Unqualified.empty()) continue;
        // A qualifier one form of the key has already (the dotted form's first) goes to the
        // others; without one the heading's words give it.
        std::string qualifier = !ref.DottedQualifier.empty() ? ref.DottedQualifier : ref.SolidQualifier;
        // Skipped when a qualifier is known already. For the key IBM, "International Business
        // Machines Corporation" holds the run in IBMC and yields "(International Business
        // Machines)" in pass 1.
        for (int pass = 1; pass <= 2 && qualifier.empty(); ++pass) {
            const std::string expansion = ExpandInitialism(candidates, ref.Key, pass);
            if (!expansion.empty()) qualifier = "(" + UCaseFirstWord(true, expansion, false, &ch) + ")";
        }
        if (qualifier.empty()) continue;
        for (const int pointer : ref.Unqualified)
            if (!NameHoldsParenthesis(record, pointer)) GiveQualifier(v, record, pointer, qualifier);
    }
}
