// Specials of coded positions: a code against a subfield (2), codes in order (5),
// illustration codes against the 300 (7) and repeated codes removed (9).

#include <algorithm>

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation/rules/rule_text.h"
#include "validation/table_text.h"

namespace {

// TTT/NN or TTT/NN-MM: tag, 0-based first position and length; false when malformed.
bool ReadRange(const std::string& part, std::string& tag, long& first, long& length, bool& range) {
    // Positions count from 0 and the range includes both ends: "008/18-21" gives first 18 and
    // length 4, "008/18" a length of 1. A range that runs backwards by two or more gives a
    // negative length and fails. The upper limit lets callers cast the values to int16_t without
    // loss.
    if (part.size() < 5 || part[3] != '/') return false;
    tag = part.substr(0, 3);
    const std::string positions = part.substr(4);
    const size_t dash = positions.find('-');
    range = dash != std::string::npos;
    first = LeadingSignedNumber(positions.substr(0, dash));
    length = range ? LeadingSignedNumber(positions.substr(dash + 1)) - first + 1 : 1;
    return first >= 0 && length >= 1 && first + length <= 32767;
}

std::string Pad(std::string text, size_t length) {
    text.resize(length, ' ');
    return text;
}

// Plain substring search that heeds case: "PLAN" is also found in "EXPLANATORY", and the caller
// passes upper-case text to match the terms.
bool ContainsAny(const std::string& text, std::initializer_list<const char*> terms) {
    for (const char* t : terms)
        if (text.find(t) != std::string::npos) return true;
    return false;
}

}  // namespace

void RuleEngine::SpecialValidPositionCodes(Utf8MarcRecordClass& record, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    // InStr and Mid count from 1, and 0 means no comma. "008/35-37,041/a" has its comma at 10, so
    // Left takes 9 characters for the range and Mid starts at 11 with "041/a".
    const long comma = InStr(p, ",");
    std::string tag, otherTag;
    long first = 0, length = 0;
    bool range = false;
    const std::string second = comma > 0 ? Mid(p, comma + 1) : "";
    if (comma == 0 || !ReadRange(Left(p, comma - 1), tag, first, length, range) || second.size() < 5 || second[3] != '/')
        return BadParameter("expected TTT/NN or TTT/NN-MM, \",\" and UUU/s");
    MatchSpecDigestion = range ? 2 : 1;
    otherTag = second.substr(0, 3);
    const char code = second[4];
    int entry = 0, other = 0;
    // The loop runs to the end, so the last entry with each tag is used. `other` is required;
    // `entry` may stay 0, which sends a forced change straight to the record.
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) entry = i;
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == otherTag) other = i;
    }
    const FieldRange f008 = record.FindFields("008");
    if (f008.empty() || other == 0) return;
    const std::string fixed = FieldTextOf(*f008.begin());
    if (first + length > static_cast<long>(fixed.size())) return;
    const FieldInvolved& o = aFieldsInvolved[static_cast<size_t>(other)];
    const size_t at = o.FieldText.find(std::string{kDelimiter, code});
    if (at == std::string::npos) return;
    const size_t next = o.FieldText.find(kDelimiter, at + 2);
    std::string candidate = o.FieldText.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
    const std::string current = fixed.substr(static_cast<size_t>(first), static_cast<size_t>(length));
    // The value must fill the range: a longer one is cut, so "engfre" becomes "eng" for three
    // positions. A shorter one is padded, but just when the present code has a blank at either
    // end: "ny" can replace "xx ", not "nyu".
    if (static_cast<long>(candidate.size()) > length) candidate.resize(static_cast<size_t>(length));
    else if (static_cast<long>(candidate.size()) < length) {
        if (current.front() != ' ' && current.back() != ' ') return;
        candidate = Pad(candidate, static_cast<size_t>(length));
    }
    if (candidate == current) return;
    // Values from 041 and 044 are looked up in a list each; one from another tag passes unchecked.
    // An invalid value is reported in both modes and nothing is changed.
    const bool valid = otherTag == "041"   ? CodedValueListContains(1, candidate)
                       : otherTag == "044" ? CodedValueListContains(2, candidate)
                                           : true;
    const std::string nn = std::to_string(first);
    if (!valid) {
        MessageCentral().AddErrorMessage(otherTag, 0, 0,
                                         "Value (" + candidate + ") in " + otherTag + "/" + std::string(1, code) +
                                             " not valid for use in " + tag + "/" + (first < 10 ? "0" : "") + nn,
                                         "", o.FldPointer);
        return;
    }
    if (entry > 0) {
        FieldInvolved& e = aFieldsInvolved[static_cast<size_t>(entry)];
        if (force) {
            // The entry gets the whole text of the record's 008 with the range replaced: for first
            // 35 and length 3, characters 0 to 34, the new code, then the rest from 38.
            e.FieldText = fixed.substr(0, static_cast<size_t>(first)) + candidate + fixed.substr(static_cast<size_t>(first + length));
            e.ChangeState = 1;
            ChangeLine(tag, tag + "/" + nn + " changed to '" + candidate + "'");
        } else {
            MessageCentral().AddErrorMessage(tag, static_cast<int16_t>(first), static_cast<int16_t>(length),
                                             "Change " + tag + "/" + nn + " to " + candidate,
                                             "%8 " + nn + " " + std::to_string(length) + " " + candidate, e.FldPointer);
        }
        return;
    }
    if (!force) return;
    // With no entry for the tag the record is changed at once, so RecordModified has to be set
    // here.
    record.Change008Value(static_cast<int>(first), candidate);
    RecordModified = true;
    ChangeLine(tag, tag + "/" + nn + " changed to '" + candidate + "'");
}

void RuleEngine::SpecialCodeOrder(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    if (p.size() < 4 || p[3] != '/') return;
    std::string tag;
    long first = 0, length = 0;
    bool range = false;
    if (!ReadRange(p, tag, first, length, range) || !range || length < 2)
        return BadParameter("expected TTT/NN-MM over at least two positions");
    MatchSpecDigestion = 2;
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        FieldInvolved& e = aFieldsInvolved[static_cast<size_t>(i)];
        if (e.Tag != tag) continue;
        // A field too short for the range answers 3, like one in order. Each matching entry sets
        // TestResult anew in test mode, so the last one decides.
        if (static_cast<long>(e.FieldText.size()) < first + length) {
            if (!force) TestResult = 3;
            continue;
        }
        const std::string codes = e.FieldText.substr(static_cast<size_t>(first), static_cast<size_t>(length));
        // Blanks before the first code count as a change by themselves; a wholly blank range does
        // not.
        bool changed = codes[0] == ' ' && codes.find_first_not_of(' ') != std::string::npos;
        std::string c = TrimBlanks(codes);
        // As many passes as characters are enough to sort fully, and writing k + 1 on the left
        // keeps an empty text from wrapping below zero. With a range of four, "caab" is sorted to
        // "aabc", loses one "a" and is padded to "abc ".
        for (size_t pass = 0; pass < c.size(); ++pass)
            for (size_t k = 0; k + 1 < c.size(); ++k)
                if (c[k] > c[k + 1]) {
                    std::swap(c[k], c[k + 1]);
                    changed = true;
                }
        // Sorting has put equal codes side by side. Going from the end, an erase moves just
        // characters already compared.
        for (size_t k = c.size(); k-- > 1;)
            if (c[k] == c[k - 1]) {
                c.erase(k, 1);
                changed = true;
            }
        if (!changed) {
            if (!force) TestResult = 3;
            continue;
        }
        if (!force) {
            TestResult = 4;
            continue;
        }
        e.FieldText.replace(static_cast<size_t>(first), static_cast<size_t>(length), Pad(c, static_cast<size_t>(length)));
        e.ChangeState = 1;
        ChangeLine(tag, "Order of " + std::to_string(length) + " codes in " + tag + " field at position " +
                            std::to_string(first) + " changed");
    }
}

void RuleEngine::SpecialIllustrationCodes(Utf8MarcRecordClass& record, bool force) {
    const FieldRange f300 = record.FindFields("300");
    const FieldRange f008 = record.FindFields("008");
    if (f300.empty() || f008.empty()) return;
    const std::string text = UpperAscii(FieldTextOf(*f300.begin()));
    const std::string fixed = FieldTextOf(*f008.begin());
    // Mid counts from 1, so these are the four characters from offset 18, the same ones that the
    // replace below writes.
    const std::string codes = Mid(fixed, 19, 4);
    // Codes already present are checked, not changed, in either mode: the first listed code
    // without one of its terms in the 300 gives 4. With "ab  ", "ill., maps" gives 3 and "ill."
    // gives 4. Blanks and codes not listed pass.
    if (codes != "    ") {
        for (char c : codes) {
            bool pass = true;
            switch (c) {
                case 'a': pass = ContainsAny(text, {"ILL", "DIAGR", "PHOTO", "VIGNETTE", "TAB"}); break;
                case 'b': pass = ContainsAny(text, {"MAP"}); break;
                case 'c': pass = ContainsAny(text, {"PORT"}); break;
                case 'd': pass = ContainsAny(text, {"CHART"}); break;
                case 'e': pass = ContainsAny(text, {"PLAN"}); break;
                case 'f': pass = ContainsAny(text, {"PL"}); break;
                case 'g': pass = ContainsAny(text, {"MUSIC"}); break;
                case 'h': pass = ContainsAny(text, {"FACSIM"}); break;
                case 'i': pass = ContainsAny(text, {"COAT OF ARM", "COATS OF ARM"}); break;
                case 'j': pass = ContainsAny(text, {"GENEAL"}); break;
                case 'k': pass = ContainsAny(text, {"FORM"}); break;
                case 'l': pass = ContainsAny(text, {"SAMPLE"}); break;
                case 'm': pass = ContainsAny(text, {"CASSETTE", "PHONODISC", "PHONOTAPE", "SOUND"}); break;
                case 'o': pass = ContainsAny(text, {"PHOTO"}); break;
                case 'p': pass = ContainsAny(text, {"ILLUMINATION"}); break;
                default: break;
            }
            if (!pass) {
                TestResult = 4;
                return;
            }
        }
        TestResult = 3;
        return;
    }
    // Codes are added in alphabetical order, so `derived` needs no sorting and the cut to four
    // keeps the first ones. "ill., maps, plans" gives "abe", padded to "abe ".
    std::string derived;
    auto add = [&](char c, std::initializer_list<const char*> terms) {
        if (ContainsAny(text, terms)) derived += c;
    };
    add('a', {"ILL", "DIAGR", "PHOTO", "TAB", "GRAPH", "ILLUMINATION"});
    add('b', {"MAP"});
    add('c', {"PORT"});
    add('d', {"CHART"});
    add('e', {"PLAN"});
    // Narrower than the "PL" accepted by the check above, since "PL" would also match the "PLAN"
    // of code e.
    add('f', {"PLATE", "PL.", "PLS."});
    add('g', {"MUSIC"});
    add('h', {"FACSIM"});
    add('i', {"COAT OF ARMS", "COATS OF ARMS"});
    add('j', {"GENEAL. TABLE", "GENEAL.TABLE", "GENEALOGICAL TABLE"});
    add('k', {"FORM"});
    add('l', {"SAMPLE"});
    add('m', {"CASSETTE", "PHONODISC", "PHONOTAPE", "SOUND"});
    if (derived.empty()) return;
    derived = Pad(derived.substr(0, 4), 4);
    int entry = 0;
    for (int i = 1; i <= FieldsInvolvedCount && entry == 0; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == "008") entry = i;
    // The change can travel through an 008 entry alone, so without one even test mode gives no
    // answer.
    if (entry == 0) return;
    if (!force) {
        TestResult = 4;
        return;
    }
    FieldInvolved& e = aFieldsInvolved[static_cast<size_t>(entry)];
    if (e.FieldText.size() < 22) return;
    // The entry carries the change back into the record.
    e.FieldText.replace(18, 4, derived);
    e.ChangeState = 1;
    ChangeLine("008", "Illustration codes in 008 field set to match 300 field");
}

void RuleEngine::SpecialRemoveRedundantCodes(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion == -1) return;
    std::string tag;
    long first = 0, length = 0;
    bool range = false;
    if (!ReadRange(MatchSpecCode, tag, first, length, range) || !range || length < 2)
        return BadParameter("expected TTT/NN-MM over at least two positions");
    MatchSpecDigestion = 2;
    int entry = 0;
    for (int i = 1; i <= FieldsInvolvedCount && entry == 0; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) entry = i;
    if (entry == 0) return;
    FieldInvolved& e = aFieldsInvolved[static_cast<size_t>(entry)];
    if (static_cast<long>(e.FieldText.size()) < first + length) return;
    const std::string current = e.FieldText.substr(static_cast<size_t>(first), static_cast<size_t>(length));
    std::string codes = TrimBlanks(current);
    if (codes.empty()) return;
    // A repeat is blanked, not erased, and the first of its kind stays, so "aba" becomes "ab ".
    // The fill character "|" may repeat.
    for (size_t k = codes.size(); k-- > 0;)
        if (codes[k] != '|' && codes[k] != ' ' && codes.find(codes[k]) < k) codes[k] = ' ';
    // Codes that are merely out of order end here unchanged. Blanks before the first code do make
    // a difference, since they were trimmed above.
    if (Pad(codes, static_cast<size_t>(length)) == current) return;
    if (!force) {
        TestResult = 4;
        return;
    }
    const std::string leader = v_.RecordLeaderType();
    // For these leader types at position 18 the codes keep their order, and blanks stay where the
    // repeats were.
    const bool cartographic = (leader == "e" || leader == "f") && first == 18;
    if (!cartographic)
        for (size_t pass = 0; pass < codes.size(); ++pass)
            for (size_t k = 0; k + 1 < codes.size(); ++k)
                if (codes[k] > codes[k + 1]) std::swap(codes[k], codes[k + 1]);
    // A blank sorts before letters, so the blanked places gather at the front and trimming removes
    // them: "baab" goes through "ba  " and "  ab" to "ab  ".
    codes = Pad(cartographic ? codes : TrimBlanks(codes), static_cast<size_t>(length));
    if (codes == current) return;
    e.FieldText.replace(static_cast<size_t>(first), static_cast<size_t>(length), codes);
    e.ChangeState = 1;
    ChangeLine(tag, "Redundant codes removed and remaining codes resorted in " + tag + " field at position " +
                        std::to_string(first));
}
