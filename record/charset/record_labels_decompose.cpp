// Decomposed form of UTF-8 record text: every base character followed by its
// combining marks, the double diacritics as half pairs.

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <cstdio>

#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"
#include "record/charset/marc8_text.h"
#include "record/charset/record_labels.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/octets.h"

#include "platform/events.h"

namespace {

// One octet from 0x80 on as Windows Latin-1, in decomposed UTF-8. The conversion for
// MARC records has nothing for the characters MARC-8 lacks (the division sign, the section
// sign, the bullet ...); here they keep their own code point rather than vanish, and the
// five octets the code page leaves undefined become U+FFFD.
std::string WindowsLatin1Character(std::string_view octet) {
    std::string text = MsoftAscii2MarcText(octet, true, false);
    if (!text.empty()) return text;
    static constexpr char16_t k80To9F[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    const auto value = static_cast<unsigned char>(octet[0]);
    if (value >= 0x80) AppendUtf8(text, value < 0xA0 ? k80To9F[value - 0x80] : value);
    return text;
}

// The text with every octet that begins no well-formed UTF-8 character read as Windows
// Latin-1 (in decomposed UTF-8); `changed` set when there was one.
std::string OctetsThatAreNoUtf8AsLatin1(std::string_view in, bool& changed) {
    std::string text;
    text.reserve(in.size());
    for (size_t at = 0; at < in.size();) {
        // A run of octets below 0x80 is a run of characters of one octet each.
        const size_t run = NextOctetFrom0x80(in, at);
        if (run > at) {
            text.append(in, at, run - at);
            at = run;
            continue;
        }
        const Utf8Step step = ReadUtf8(in, at);
        // The shortest form only: an overlong sequence is no UTF-8 either.
        if (step.valid && IsWellFormedUtf8(in.substr(at, step.length))) {
            text.append(in, at, step.length);
            at += step.length;
        } else {
            text += WindowsLatin1Character(in.substr(at, 1));
            changed = true;
            at += 1;
        }
    }
    return text;
}

// The lead octets of the characters CharactersChangeFrom looks up: a double diacritic's
// or a substituted character's. Most characters from 0x80 on (combining marks, the scripts
// but Latin) begin with another one, and only their form is checked. Made before the
// first record is read, so that the check of each piece asks no guard.
const std::array<bool, 256> kLeadsThatMayChange = [] {
    std::array<bool, 256> leads = Utf8CharClass::LeadsOfSubstitutedUnits();
    leads[0xCD] = true;  // U+0360, U+0361
    return leads;
}();

// The sharp s has a plain form ("ss") for matching, but it is a character of MARC-8 (0xC7)
// and of the headings that hold it: a record keeps it.
constexpr bool KeptWhole(char32_t cp) { return cp == 0xDF; }

// DecompositionChanges from `at` on, where an octet from 0x80 on stands.
bool CharactersChangeFrom(std::string_view text, size_t at) {
    while (at < text.size()) {
        const Utf8Step step = ReadUtf8(text, at);
        if (!step.valid || DecompositionChangesCharacter(text, at, step.cp, step.length)) return true;
        at = NextOctetFrom0x80(text, at + step.length);
    }
    return false;
}

}  // namespace

bool DecompositionChangesCharacter(std::string_view text, size_t at, char32_t cp, size_t length) {
    // The shortest form of a scalar value only, as IsWellFormedUtf8 reads one character.
    const bool wellFormed = length == 2   ? cp >= 0x80
                            : length == 3 ? cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)
                                          : static_cast<unsigned char>(text[at]) <= 0xF4 && cp >= 0x10000 && cp <= 0x10FFFF;
    if (!wellFormed) return true;
    // Four octets have no 16-bit value and no substitute: their leads are not marked.
    return kLeadsThatMayChange[static_cast<unsigned char>(text[at])] &&
           (cp == 0x360 || cp == 0x361 || (Utf8CharClass::MaySubstituteUnit(cp) && !KeptWhole(cp)));
}

// A field's pieces (its subfields' codes and texts) can be asked one by one: no character
// of several octets holds one below 0x80. Most pieces are ASCII only, and are passed over
// where they are asked, without a call.
bool DecompositionChanges(std::string_view text) {
    const size_t at = NextOctetFrom0x80(text, 0);
    return at < text.size() && CharactersChangeFrom(text, at);
}

std::string Utf8MarcRecordClass::DecomposeUnicodeCharactersInString(const std::string& sField, bool& bChanged) {
    bChanged = false;
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    // An octet below 0x80 is a character of its own that nothing replaces, so a field
    // of such octets only stays as it is.
    if (std::none_of(sField.begin(), sField.end(), high)) return sField;
    // Every octet that begins no well-formed UTF-8 character is read as Windows Latin-1
    // first, a stray continuation octet (0x80 to 0xBF: the degree sign, the pound sign)
    // too: left as it is, it would be written into a UTF-8 record as no character at all.
    std::string text = OctetsThatAreNoUtf8AsLatin1(sField, bChanged);
    Utf8CharClass& character = CharObject();
    std::string replacement;
    long p = static_cast<long>(text.size());
    while (p >= 1) {
        if (!high(text[static_cast<std::size_t>(p - 1)])) {
            --p;
            continue;
        }
        const long s = Utf8CharClass::Utf8CharFindFirstOctet(text, static_cast<int32_t>(p));
        const auto first = static_cast<std::size_t>(s - 1);
        const std::size_t n = static_cast<std::size_t>(character.Utf8CharOctets(std::string_view(text).substr(first, 1)));
        const bool last = first + 1 >= text.size();
        if (n < 2) {
            // An octet below 0x80 (or a stray continuation octet at the start) followed
            // by continuation octets: one character of one octet, left as it is.
        } else if (last || static_cast<unsigned char>(text[first + 1]) < 0x80) {
            // A code-page octet that stands alone: read as Windows Latin-1.
            text.replace(first, 1, WindowsLatin1Character(std::string_view(text).substr(first, 1)));
            bChanged = true;
        } else {
            const std::size_t length = std::min(n, text.size() - first);
            const std::string_view ch = std::string_view(text).substr(first, length);
            const char32_t unit = Utf8CharClass::Utf8CharUnit(ch);
            if (unit == 0x360 || unit == 0x361) {
                const bool tilde = unit == 0x360;
                const std::string left = tilde ? MarcTildeDoubleLeft() : MarcLigatureLeft();
                const std::string right = tilde ? MarcTildeDoubleRight() : MarcLigatureRight();
                const std::size_t after = first + length;
                if (after >= text.size()) {
                    text += right;
                } else if (text[after] == kDelimiter) {
                    // The right half must not pass into the next subfield.
                    text.insert(after, right);
                } else {
                    const std::size_t next =
                        std::min(text.size() - after,
                                 static_cast<std::size_t>(character.Utf8CharOctets(std::string_view(text).substr(after, 1))));
                    text.insert(after + next, right);
                }
                text.replace(first, length, left);
                bChanged = true;
            } else if (!KeptWhole(unit) && Utf8CharClass::MaySubstituteUnit(unit) &&
                       Utf8CharClass::SubstituteUtf8Octets(ch, replacement) &&
                       // A substitute that holds a structure character (U+01C2 stands for the
                       // subfield delimiter in some displays) would turn data into structure.
                       replacement.find_first_of("\x1D\x1E\x1F") == std::string::npos) {
                text.replace(first, length, replacement);
                bChanged = true;
            }
        }
        p = s - 1;
    }
    if (bChanged) text = RemoveRepeatedCharacters(text, " ");
    return text;
}

std::string DecompositionNote(std::string_view before, std::string_view after) {
    size_t plain = 0;
    size_t latin1 = 0;
    std::string first;
    std::string replacement;
    // Octets below 0x80 are characters that nothing replaces, and a value without a row in
    // the substitution tables (most) is not looked up.
    for (size_t at = NextOctetFrom0x80(before, 0); at < before.size();) {
        const Utf8Step step = ReadUtf8(before, at);
        if (!step.valid) {
            ++latin1;
        } else if (Utf8CharClass::MaySubstituteUnit(step.cp) && !KeptWhole(step.cp) &&
                   Utf8CharClass::SubstituteUtf8Octets(before.substr(at, step.length), replacement) &&
                   std::none_of(replacement.begin(), replacement.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            if (plain++ == 0) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(step.cp));
                first = std::string(code) + " by \"" + replacement + "\"";
            }
        }
        at = NextOctetFrom0x80(before, at + (step.valid ? step.length : 1));
    }
    const bool blanks = before.find("  ") != std::string_view::npos && after.find("  ") == std::string_view::npos;
    std::vector<std::string> parts;
    if (plain > 0)
        parts.push_back(std::to_string(plain) + (plain == 1 ? " typographic character was" : " typographic characters were") +
                        " written in plain form (" + first + (plain > 1 ? ", ..." : "") + ")");
    if (latin1 > 0)
        parts.push_back(std::to_string(latin1) + (latin1 == 1 ? " octet that is" : " octets that are") +
                        " no UTF-8 read as Windows Latin-1");
    if (blanks) parts.push_back("runs of blanks were made one");
    std::string note;
    for (const std::string& part : parts) note += (note.empty() ? "" : "; ") + part;
    return note;
}

namespace {

// Whether the walk of AutoDecomposeUtf8Record could change the field, told from its
// entries without a cursor: a field of decomposed well-formed UTF-8 without a double
// diacritic or a substitute is left as it is (control data and a tag that is not three
// digits only when none of their octets is from 0x80 on).
bool DecompositionMayChange(const RecordFieldEntry& field, bool threeDigitTag) {
    if (threeDigitTag && !(field.Tag[0] == '0' && field.Tag[1] == '0'))
        return marc_record_internal::FieldTextHas(field,
                                                  [](const std::string& piece) { return DecompositionChanges(piece); });
    return marc_record_internal::FieldTextHasOctetFrom0x80(field);
}

}  // namespace

void Utf8MarcRecordClass::AutoDecomposeUtf8Record() { AutoDecomposeUtf8Record(true); }

void Utf8MarcRecordClass::AutoDecomposeUtf8Record(bool dataFieldsMayChange) {
    ++revision_;
    fieldsDecomposedLast_.clear();
    fieldTextsDecomposedLast_.clear();
    if (!FldMoveTop()) return;
    // Most records have nothing to decompose: the walk starts at the first field it may
    // change, with the cursors as the walk from the top would bring them there, and a
    // record without one is left as the whole walk leaves it (past the last field, the
    // last field's subfield order selected).
    int from = store_.First();
    for (int guard = store_.Count(); from >= 0; from = store_.Field(from).NextFld) {
        const FieldEntry& field = store_.Field(from);
        if (guard-- <= 0) {
            from = store_.First();  // a chain longer than the store: the whole walk
            break;
        }
        const bool threeDigitTag = IsThreeDigitTag(field.Tag);
        if (!dataFieldsMayChange && threeDigitTag && !(field.Tag[0] == '0' && field.Tag[1] == '0')) continue;
        if (!field.Deleted && DecompositionMayChange(field, threeDigitTag)) break;
    }
    if (from < 0) {
        SetFldPointer(store_.Last());
        SetFldPointer(-1);
        fldAtTop_ = sfdAtTop_ = sfdAtBottom_ = false;
        return;
    }
    if (store_.Field(from).PrevFld >= 0) {
        SetFldPointer(store_.Field(from).PrevFld);
        fldAtTop_ = false;
    }
    while (FldMoveNext(true)) {
        const std::string tag = Cur().Tag;
        // A field whose tag is not three digits is kept as one text as it came, and is
        // written back so: an octet that is no UTF-8 is read as Windows Latin-1 there too.
        if (!IsThreeDigitTag(tag)) {
            FieldEntry& kept = Cur();
            if (kept.FirstSfd < 0 || kept.FirstSfd > kept.SfdTop) continue;
            std::string& octets = kept.Subfields[static_cast<size_t>(kept.FirstSfd)].Text;
            bool changed = false;
            const std::string read = OctetsThatAreNoUtf8AsLatin1(octets, changed);
            if (!changed) continue;
            AddLoadProblem("Field " + tag + ": " + DecompositionNote(octets, read) + ".");
            octets = read;
            continue;
        }
        // Tags "000" to "009" hold control data; any other tag is decomposed.
        // A field of octets below 0x80 only comes back as it is.
        const bool control = tag <= "009" && tag >= "000";
        if (control && marc_record_internal::FieldTextHasOctetFrom0x80(Cur())) {
            // Control data is not decomposed, but an octet that is no UTF-8 is read as
            // Windows Latin-1 here too: the record written holds only UTF-8. In the coded
            // fields of fixed length (006 to 008) each such octet becomes the fill
            // character instead: no code of theirs is such an octet, and the positions stay.
            const std::string before = FldText();
            if (tag >= "006") {
                size_t replaced = 0;
                const std::string read = marc_record_internal::NoUtf8AsFillCharacter(before, replaced);
                if (replaced == 0) continue;
                AddLoadProblem("Field " + tag + ": " + std::to_string(replaced) +
                               (replaced == 1 ? " octet that is" : " octets that are") +
                               " no UTF-8 became the fill character \"|\".");
                SetFldText(read);
                continue;
            }
            bool changed = false;
            const std::string read = OctetsThatAreNoUtf8AsLatin1(before, changed);
            if (!changed) continue;
            AddLoadProblem("Field " + tag + ": " + DecompositionNote(before, read) + ".");
            SetFldText(read);
            continue;
        }
        if (!control && marc_record_internal::FieldTextHas(Cur(), [](const std::string& piece) {
                return DecompositionChanges(piece);
            })) {
            bool changed = false;
            std::string before = FldText();
            std::string decomposed = DecomposeUnicodeCharactersInString(before, changed);
            if (!changed) continue;
            // Decomposing a letter changes no content; anything more is told.
            const std::string note = DecompositionNote(before, decomposed);
            if (!note.empty()) AddLoadProblem("Field " + tag + ": " + note + ".");
            // Still the reading of the record's own field: an empty subfield at its end stays,
            // as the reading of a field with nothing to decompose keeps it.
            const bool reading = readingRecordFields_;
            readingRecordFields_ = true;
            SetFldText(decomposed);
            readingRecordFields_ = reading;
            if (std::find(fieldsDecomposedLast_.begin(), fieldsDecomposedLast_.end(), tag) == fieldsDecomposedLast_.end())
                fieldsDecomposedLast_.push_back(tag);
            fieldTextsDecomposedLast_.emplace_back(std::move(before), std::move(decomposed));
        }
    }
}
