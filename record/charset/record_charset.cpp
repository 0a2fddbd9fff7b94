// The record's character sets: the two properties, the guess of a record string's
// set, the dispatch of whole-record conversions, the conversions between MARC-8 and
// UTF-8, the byte tables into the Voyager variant, and Windows Latin-1.

#include <algorithm>

#include "chars/utf8_char.h"
#include "chars/utf8_codec.h"
#include "platform/error.h"
#include "record/charset/marc8_text.h"
#include "record/charset/record_double_width.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// The indicator that holds a nonfiling count for a tag (1 or 2), 0 for none.
int NonfilingIndicator(const std::string& kind, const std::string& tag) {
    if (kind == "A") return tag == "130" || tag == "430" || tag == "530" ? 2 : 0;
    if (kind == "H") return 0;
    if (tag == "130" || tag == "430" || tag == "630" || tag == "730") return 1;
    static const char* const kSecond[] = {"222", "240", "242", "243", "245", "440", "830"};
    for (const char* t : kSecond)
        if (tag == t) return 2;
    return 0;
}

}  // namespace

void Utf8MarcRecordClass::SetCharacterSetIn(const std::string& value) {
    ++revision_;
    const std::string letter = value.substr(0, 1);
    if (letter.empty() || std::string("VOMUL").find(letter) == std::string::npos)
        RaiseError(kInvalidPropertyValue, "MarcClass", "Invalid value for CharacterSetIn property");
    characterSetIn_ = CharacterSetOfCode(letter);
}

std::string Utf8MarcRecordClass::CharacterSetIn() const {
    return CharacterSetCode(characterSetDetected_ == CharacterSet::None ? characterSetIn_ : characterSetDetected_);
}

void Utf8MarcRecordClass::SetCharacterSetOut(const std::string& value) {
    ++revision_;
    // What writing the record does to it happens here too (the text itself is not needed).
    size_t headLength = 0;
    size_t totalLength = 0;
    PlanMarcRecordOut(headLength, totalLength);
    // A value of one octet (the letter every load passes) has no blanks to trim but for a
    // blank alone, which is refused either way.
    const std::string wanted = UpperAscii(value.size() == 1 ? value : TrimBlanks(value));
    const char letter = wanted.empty() ? '\0' : wanted[0];
    const CharacterSet previous = characterSetOut_;
    switch (letter) {
        case 'V': case 'O': case 'L':
            characterSetOut_ = CharacterSetOfCode(wanted);
            utf8Mode_ = false;
            break;
        case 'M': case 'Y':
            characterSetOut_ = CharacterSet::Marc8;
            utf8Mode_ = false;
            break;
        case 'U':
            characterSetOut_ = CharacterSet::Unicode;
            utf8Mode_ = true;
            lcPattern_ = wanted == "ULC";
            break;
        default:
            RaiseError(kInvalidPropertyValue, "MarcClass", "Invalid value for CharacterSetOut property: " + value);
    }
    if (!leaderSwitchInProgress_) requestedCharacterSetOut_ = characterSetOut_;
    const bool loaded = !marcRecordIn_.empty() || ownRecordTaken_.has_value() || recordIsNew_;
    if (!loaded) {
        // A read begins here: nothing of the record before it was translated.
        marcRecordTranslated_ = false;
        return;
    }
    if (characterSetOut_ != previous) {
        const CharacterSet detected = characterSetDetected_;
        characterSetDetected_ = previous;
        marcRecordTranslated_ = false;
        ConvertRecordCharacterSet(previous, characterSetOut_);
        characterSetDetected_ = detected;
    }
}

void Utf8MarcRecordClass::SwitchCharacterSetOutForLeader(const std::string& value) {
    leaderSwitchInProgress_ = true;
    try {
        SetCharacterSetOut(value);
    } catch (...) {
        leaderSwitchInProgress_ = false;
        throw;
    }
    leaderSwitchInProgress_ = false;
}

std::string Utf8MarcRecordClass::CharacterizeCharacterSet(const std::string& recordText) {
    return CharacterizeCharacterSetOf(recordText);
}

void Utf8MarcRecordClass::ConvertRecordCharacterSet(CharacterSet fromSet, CharacterSet toSet) {
    // Other pairs (between "M" and "O", from "V" to "M" or "O", from "L") are asked for
    // by no caller and leave the texts as they are.
    if (fromSet == CharacterSet::Unicode) {
        TranslateRecordUtf8ToMarc8();
    } else if (IsMarc8Family(fromSet) && toSet == CharacterSet::Unicode) {
        TranslateRecordMarc8ToUtf8();
    } else if (fromSet == CharacterSet::Marc8 && toSet == CharacterSet::Voyager) {
        TranslateMarc8ToVoyager();
    } else if (fromSet == CharacterSet::Devi && toSet == CharacterSet::Voyager) {
        TranslateDeviToVoyager();
    }
}

std::string Utf8MarcRecordClass::FieldOccurrenceWhere(int index) const {
    const std::string& tag = store_.Field(index).Tag;
    int occurrence = 0;
    for (int i = store_.First(); i >= 0; i = store_.Field(i).NextFld) {
        if (!store_.Field(i).Deleted && store_.Field(i).Tag == tag) ++occurrence;
        if (i == index) break;
    }
    return "Field " + tag + " (occurrence " + std::to_string(occurrence) + ")";
}

std::vector<int> Utf8MarcRecordClass::FieldsInFilingOrder() {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(store_.Count()));
    for (int index = store_.First(); index >= 0; index = store_.Field(index).NextFld)
        if (!store_.Field(index).Deleted) order.push_back(index);
    // The cursor is left as a walk with it leaves it (the translations rely on that): past
    // the last field, the subfield order of the chain's last entry the current one.
    if (store_.Last() >= 0) SelectSubfieldOrder(store_.Field(store_.Last()).Tag);
    SetFldPointer(-1);
    fldAtTop_ = sfdAtTop_ = sfdAtBottom_ = false;
    return order;
}

void Utf8MarcRecordClass::DeleteAll066Fields() {
    // Almost no record holds one: the walk is made only for one that does.
    bool any = false;
    for (int index = store_.First(); index >= 0 && !any; index = store_.Field(index).NextFld)
        any = !store_.Field(index).Deleted && store_.Field(index).Tag == "066";
    if (!any) {
        FieldsInFilingOrder();
        return;
    }
    for (int index : FieldsInFilingOrder()) {
        if (store_.Field(index).Tag != "066") continue;
        SetFldPointer(index);
        FldDelete();
    }
}

void Utf8MarcRecordClass::TranslateRecordMarc8ToUtf8() {
    const int remembered = fldPointer_;
    const bool mode = utf8Mode_;
    utf8Mode_ = true;
    const char variant = characterSetDetected_ == CharacterSet::None ? 'M' : static_cast<char>(characterSetDetected_);
    // A field whose every piece reads as itself is not translated (nothing would change);
    // the cursor is still left on the last field the walk passes, as translating leaves it.
    int passedOver = -1;
    // Whether the variant's default sets read the printable ASCII octets as themselves
    // (asked of no octets): a subfield code, one octet, is then told in place below.
    const bool asciiReadsAsItself = Marc8TextReadsAsItself(std::string_view(), variant);
    auto readsAsItself = [variant, asciiReadsAsItself](const std::string& piece) {
        if (piece.size() == 1 && asciiReadsAsItself) {
            const auto c = static_cast<unsigned char>(piece[0]);
            return (c >= 0x20 && c < 0x7F && c != '&') || c == 0x1F;
        }
        return Marc8TextReadsAsItself(piece, variant);
    };
    for (int index : FieldsInFilingOrder()) {
        const FieldEntry& entry = store_.Field(index);
        // "005" to "008", told octet by octet.
        const std::string& t = entry.Tag;
        if (t.size() == 3 && t[0] == '0' && t[1] == '0' && t[2] >= '5' && t[2] <= '8') {
            // Their codes are ASCII and their positions must stay: an octet that is no
            // UTF-8 becomes the fill character, so that the record written as UTF-8 holds
            // only UTF-8.
            passedOver = -1;
            SetFldPointer(index);
            const std::string before = FldText();
            if (std::none_of(before.begin(), before.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                continue;
            size_t replaced = 0;
            const std::string read = NoUtf8AsFillCharacter(before, replaced);
            if (replaced == 0) continue;
            AddLoadProblem("Field " + entry.Tag + ": " + std::to_string(replaced) +
                           (replaced == 1 ? " octet that is" : " octets that are") +
                           " no UTF-8 became the fill character \"|\".");
            SetFldText(read);
            marcRecordTranslated_ = true;
            continue;
        }
        if (!IsThreeDigitTag(entry.Tag)) {
            // A field kept as one text as it came: its text is translated in place (the
            // field cannot be stored again under its tag).
            FieldEntry& kept = store_.Field(index);
            if (kept.FirstSfd < 0 || kept.FirstSfd > kept.SfdTop) continue;
            std::string& octets = kept.Subfields[static_cast<size_t>(kept.FirstSfd)].Text;
            if (std::none_of(octets.begin(), octets.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                continue;
            std::string out;
            bool error = false;
            std::vector<std::string> skipped;
            TranslateMarc8TextToUtf8(octets, variant, out, error, &skipped);
            for (const std::string& line : skipped) AddLoadProblem("Field " + entry.Tag + ": " + line);
            if (!IsWellFormedUtf8(out)) {
                // What the tables could not read is taken as Windows Latin-1 octet by octet.
                std::string read;
                for (size_t at = 0; at < out.size();) {
                    const Utf8Step step = ReadUtf8(out, at);
                    const bool valid = step.valid && IsWellFormedUtf8(std::string_view(out).substr(at, step.length));
                    if (valid) read.append(out, at, step.length);
                    else AppendUtf8(read, static_cast<unsigned char>(out[at]));
                    at += valid ? step.length : 1;
                }
                out = std::move(read);
            }
            octets = out;
            kept.Changed = true;
            marcRecordTranslated_ = true;
            continue;
        }
        if (!lcPattern_ && !FieldTextHas(entry, [&readsAsItself](const std::string& piece) { return !readsAsItself(piece); })) {
            passedOver = index;
            continue;
        }
        passedOver = -1;
        SetFldPointer(index);
        std::string tag, indicators, text;
        FldLoadInfo(tag, indicators, text);
        bool changed = false, error = false;
        std::vector<std::string> skipped;
        TranslateMarc2Utf8OneField(marcRecordFormat_, tag, indicators, text, changed, error, &skipped);
        for (const std::string& line : skipped) AddLoadProblem("Field " + tag + ": " + line);
        if (!changed) continue;
        // The field read again from its UTF-8 text: blanks an escape sequence kept from a
        // subfield's end stand there now, and go as the reader's rule takes them off.
        subfieldTrimNote_.clear();
        FldChange(tag, indicators, text);
        if (!subfieldTrimNote_.empty()) [[unlikely]] {
            AddLoadProblem(FieldOccurrenceWhere(fldPointer_ >= 0 ? fldPointer_ : index) + ": " + subfieldTrimNote_);
            subfieldTrimNote_.clear();
        }
        marcRecordTranslated_ = true;
    }
    if (passedOver >= 0) SetFldPointer(passedOver);
    DeleteAll066Fields();
    if (leader_.size() > 9) leader_[9] = 'a';
    utf8Mode_ = mode;
    SetFldPointer(remembered);
}

void Utf8MarcRecordClass::TranslateMarc2Utf8OneField(const std::string& marcRecordFormat,
                                                     const std::string& tag, std::string& indicators,
                                                     std::string& field, bool& changed, bool& error,
                                                     std::vector<std::string>* skipped) {
    changed = false;
    error = false;
    // Read only: the translation goes into `out`, and `field` takes it at the end.
    const std::string& text = field;
    const int which = NonfilingIndicator(marcRecordFormat, tag);
    if (which > 0 && indicators.size() >= static_cast<size_t>(which)) {
        const char digit = indicators[static_cast<size_t>(which - 1)];
        const size_t n = digit >= '1' && digit <= '9' ? static_cast<size_t>(digit - '0') : 0;
        if (n > 0 && text.size() > 2) {
            // A MARC-8 combining mark belongs to the character after it: a count that
            // ends on marks leaves them to the filing part.
            size_t end = std::min(text.size(), 2 + n);
            size_t kept = end;
            while (kept > 2 && static_cast<unsigned char>(text[kept - 1]) >= 0xE0) --kept;
            if (kept < end) {
                indicators[static_cast<size_t>(which - 1)] = static_cast<char>('0' + (kept - 2));
                changed = true;
            }
        }
    }
    const char variant = characterSetDetected_ == CharacterSet::None ? 'M' : static_cast<char>(characterSetDetected_);
    std::string out;
    TranslateMarc8TextToUtf8(text, variant, out, error, skipped);
    if (useDoubleWidthDiacritics_) {
        out = AdjustDoubleHalfDiacriticsText(out, true, [](const std::string&) { return false; });
    }
    // The right-to-left marks go in last, once the field is whole UTF-8; a MARC-8
    // display of the field (output set not UTF-8) never gets them.
    if (lcPattern_ && characterSetOut_ == CharacterSet::Unicode) out = TranslateMarc2Utf8OneFieldLcPattern(tag, out);
    if (out != field) {
        changed = true;
        field = std::move(out);
    }
}

std::string Utf8MarcRecordClass::TranslateUtf82MarcShortCodeToLong(const std::string& code) {
    return ::TranslateUtf82MarcShortCodeToLong(code);
}

void Utf8MarcRecordClass::TranslateUtf82MarcOneField(std::string& marc8CharacterSetCodes,
                                                     const std::string& tag, std::string& field,
                                                     bool& changed, bool& error) {
    changed = false;
    error = false;
    std::string fieldSets;
    std::string out;
    const char variant = static_cast<char>(characterSetOut_);
    size_t p = 0;
    while (p < field.size()) {
        size_t next = field.find(kDelimiter, p + 1);
        if (next == std::string::npos) next = field.size();
        // An empty subfield stays, as the UTF-8 writer keeps it.
        std::string piece;
        TranslateUtf8TextToMarc8(tag, std::string_view(field).substr(p, next - p), variant, piece,
                                 changed, error, marc8CharacterSetCodes, fieldSets);
        out += piece;
        p = next;
    }
    // The script of an 880 goes into its $6: the first set other than Latin.
    const std::string scripts = Build066Codes(fieldSets, "/");
    const size_t sfd6 = out.find("\x1F" "6");
    if (!scripts.empty() && sfd6 != std::string::npos) {
        const size_t second = scripts.find('/', 1);
        const std::string code = scripts.substr(1, second == std::string::npos ? std::string::npos : second - 1);
        size_t end = out.find(kDelimiter, sfd6 + 2);
        if (end == std::string::npos) end = out.size();
        const size_t slash = out.find('/', sfd6 + 2);
        const size_t cut = slash != std::string::npos && slash < end ? slash : end;
        std::string id = "/" + code;
        // The field orientation code after a second slash stays as the field gives it;
        // Arabic and Hebrew are written right to left where it gives none.
        const size_t orientation = cut < end ? out.find('/', cut + 1) : std::string::npos;
        if (orientation < end) id.append(out, orientation, end - orientation);
        else if (code == "(3" || code == "(2") id += "/r";
        out.replace(cut, end - cut, id);
    }
    if (out != field) {
        changed = true;
        field = std::move(out);
    }
}

void Utf8MarcRecordClass::TranslateRecordUtf8ToMarc8() {
    const int remembered = fldPointer_;
    std::string recordSets;
    for (int index : FieldsInFilingOrder()) {
        const std::string& tag = store_.Field(index).Tag;
        if (!(tag > "009" || tag < "000")) continue;
        SetFldPointer(index);
        std::string text = FldText();
        bool changed = false, error = false;
        TranslateUtf82MarcOneField(recordSets, FldTag(), text, changed, error);
        if (!changed) continue;
        SetFldText(text);
        marcRecordTranslated_ = true;
    }
    DeleteAll066Fields();
    std::string list = RemoveRepeatedCharacters(TrimBlanks(recordSets), " ");
    const std::string codes = Build066Codes(list, "\x1F" "c");
    if (!codes.empty()) FldAddGeneric("066", "  ", codes);
    if (leader_.size() > 9) leader_[9] = ' ';
    SetFldPointer(remembered);
}

void Utf8MarcRecordClass::TranslateMarc8ToVoyager() {
    SetUpTranslation("M2V");
    TranslateAllFieldsByTable();
}

void Utf8MarcRecordClass::TranslateDeviToVoyager() {
    SetUpTranslation("O2V");
    TranslateAllFieldsByTable();
}

void Utf8MarcRecordClass::SetUpTranslation(const std::string& translation) {
    if (translationTableName_ == translation) return;
    std::fill(std::begin(translationActive_), std::end(translationActive_), false);
    std::fill(std::begin(translationReplacement_), std::end(translationReplacement_), 0);
    translationTableName_ = translation;
    auto set = [&](int from, int to) {
        translationActive_[from] = true;
        translationReplacement_[from] = static_cast<unsigned char>(to);
    };
    if (translation == "M2V") set(193, 160);  // script small l
    if (translation == "O2V") set(190, 160);
    if (translation == "M2V" || translation == "O2V") {
        set(192, 144);  // degree sign
        set(194, 146);  // sound recording copyright
        set(195, 147);  // copyright sign
        set(196, 148);  // sharp
        set(197, 149);  // inverted question mark
        set(198, 150);  // inverted exclamation mark
    }
}

void Utf8MarcRecordClass::TranslatePieceByTable(std::string& piece, bool& changed) const {
    for (char& c : piece) {
        const auto b = static_cast<unsigned char>(c);
        if (!translationActive_[b]) continue;
        c = static_cast<char>(translationReplacement_[b]);
        changed = true;
    }
}

void Utf8MarcRecordClass::TranslateTextByTable(std::string& text, bool& changed) const {
    static const std::string kDigitsSigns = "0123456789+-()";
    std::string out;
    size_t p = 0;
    bool afterForeign = false;
    while (true) {
        const size_t esc = text.find('\x1B', p);
        std::string before = text.substr(p, esc == std::string::npos ? std::string::npos : esc - p);
        TranslatePieceByTable(before, changed);
        out += before;
        if (esc == std::string::npos) {
            p = text.size();
            break;
        }
        std::string code = MidFromInside(text, static_cast<long>(esc) + 2, 1);
        if (code == "(") code += MidFromInside(text, static_cast<long>(esc) + 3, 1);
        if (afterForeign) {
            // Leaving a set that was kept: the escape sequence stays too.
            out += '\x1B';
            out += code;
        }
        const size_t start = esc + 1 + code.size();
        size_t end = text.find('\x1B', start);
        const size_t delimiter = text.find(kDelimiter, start);
        if (delimiter != std::string::npos && (end == std::string::npos || delimiter < end)) end = delimiter;
        std::string segment = start < text.size() ? text.substr(start, end == std::string::npos ? std::string::npos : end - start) : std::string();
        const bool wasForeign = afterForeign;
        afterForeign = false;
        if (code == "s" || code == "(B") {
            // The escape sequence itself is not written (after a kept set it was,
            // above); a text that changes in no other way keeps it, as the caller
            // drops the result.
            TranslatePieceByTable(segment, changed);
            out += segment;
        } else if (code != "g" && code != "b" && code != "p") {
            // Another graphic set has no single bytes in the Voyager variant: the
            // escape sequence and its text stay as they are.
            if (!wasForeign) {
                out += '\x1B';
                out += code;
            }
            out += segment;
            afterForeign = true;
        } else {
            if (wasForeign) out += "\x1Bs";
            // Greek symbols, subscripts and superscripts become the Voyager single
            // bytes; whatever else the segment holds is dropped.
            if (!segment.empty()) changed = true;
            for (char c : segment) {
                if (code == "g") {
                    if (c >= 'a' && c <= 'c') out += static_cast<char>(c == 'a' ? 175 : c == 'b' ? 190 : 191);
                } else {
                    const size_t at = kDigitsSigns.find(c);
                    if (at != std::string::npos) out += static_cast<char>((code == "b" ? 208 : 192) + at);
                }
            }
        }
        if (end == std::string::npos) {
            p = text.size();
            break;
        }
        p = end;
    }
    if (p < text.size()) {
        std::string rest = text.substr(p);
        TranslatePieceByTable(rest, changed);
        out += rest;
    }
    text = std::move(out);
}

void Utf8MarcRecordClass::TranslateTextOutsideEscapes(std::string& text, bool& changed) const {
    std::string out;
    size_t p = 0;
    bool first = true;
    while (p <= text.size()) {
        const size_t esc = text.find('\x1B', p);
        std::string piece = text.substr(p, esc == std::string::npos ? std::string::npos : esc - p);
        const char code = piece.empty() ? '\0' : piece[0];
        if (first) {
            bool dummy = false;
            TranslatePieceByTable(piece, dummy);
        } else if (code == 'p' || code == 's' || code == 'g' || code == 'b') {
            std::string rest = piece.substr(1);
            bool dummy = false;
            TranslatePieceByTable(rest, dummy);
            piece = piece.substr(0, 1) + rest;
        }
        out += piece;
        first = false;
        if (esc == std::string::npos) break;
        out += '\x1B';
        p = esc + 1;
    }
    if (out != text) {
        text = std::move(out);
        changed = true;
    }
}

void Utf8MarcRecordClass::TranslateAllFieldsByTable() {
    const int remembered = fldPointer_;
    for (int index : FieldsInFilingOrder()) {
        const FieldEntry& entry = store_.Field(index);
        if (entry.IsControl) continue;
        SetFldPointer(index);
        std::string text = FldText();
        bool changed = false;
        if (entry.Tag == "880" && text.find('\x1B') != std::string::npos) {
            TranslateTextOutsideEscapes(text, changed);
        } else {
            TranslateTextByTable(text, changed);
        }
        if (!changed) continue;
        FldChange(FldTag(), FldInd(), text);
        marcRecordTranslated_ = true;
    }
    SetFldPointer(remembered);
}

std::string Utf8MarcRecordClass::MsoftAscii2Marc(const std::string& in) const {
    return MsoftAscii2MarcText(in, utf8Mode_, characterSetOut_ == CharacterSet::Voyager);
}

std::string Utf8MarcRecordClass::Marc2MsoftAscii(const std::string& in, int /*flavor*/) const {
    return Marc2MsoftAsciiText(in, utf8Mode_, static_cast<char>(characterSetOut_));
}
