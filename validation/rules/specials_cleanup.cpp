// Character clean-up specials: wrapper characters (13, 21, 22 as a test, 25), lead
// characters (23), the first letter's case (24) and blanks around double hyphens (33);
// and the trimming routines they share.

#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation/table_text.h"

// --- Shared routines -----------------------------------------------------------------------

void RuleEngine::AppendLine(std::string& text, const std::string& line) {
    if (text.empty()) text = line;
    else text += "\n" + line;
}

// In test mode a unit gets TestResult 4 when it has neither the opening text at its start nor the
// closing text at its end; one of them alone leaves TestResult as it was. In force mode repeats go
// too, so "((a))" becomes "a", but blanks inside the wrappers stay: "[ a ]" becomes " a ". The
// checks for empty wrappers keep the loops finite, since an empty string matches at either end and
// erasing it changes nothing.
void RuleEngine::TrimWrapperPair(std::string& text, bool force, const std::string& opening,
                                 const std::string& closing) {
    text = TrimBlanks(text);
    if (!force) {
        if (!text.starts_with(opening) && !text.ends_with(closing)) TestResult = 4;
        return;
    }
    while (!text.empty() && !opening.empty() && text.starts_with(opening)) text.erase(0, opening.size());
    while (!text.empty() && !closing.empty() && text.ends_with(closing)) text.resize(text.size() - closing.size());
}

// `characters` is a set, not a prefix: in force mode the text is cut at the first character
// outside it, so with ".-" the text ".-.Abc" becomes "Abc". Blanks are trimmed beforehand, so one
// that follows a removed character stays unless the set holds a blank.
void RuleEngine::TrimLeadCharacters(std::string& text, bool force, const std::string& characters) {
    text = TrimBlanks(text);
    if (!force) {
        if (text.empty() || text.find_first_of(characters) != std::string::npos) TestResult = 4;
        return;
    }
    const size_t keep = text.find_first_not_of(characters);
    text = keep == std::string::npos ? std::string() : text.substr(keep);
}

// Strips as TrimWrapperPair does in force mode but leaves TestResult alone; the caller compares
// the rebuilt field with the old one.
void RuleEngine::TrimWrappersB(std::string& text, const std::string& opening, const std::string& closing) {
    text = TrimBlanks(text);
    while (!text.empty() && !opening.empty() && text.starts_with(opening)) text.erase(0, opening.size());
    while (!text.empty() && !closing.empty() && text.ends_with(closing)) text.resize(text.size() - closing.size());
}

namespace {

// Rebuilds `text` with every subfield `code` cleaned by `clean`; an emptied subfield is
// dropped with its marker. `found` tells whether the field had such a subfield.
template <class Clean>
std::string CleanSubfields(const std::string& text, char code, Clean clean, bool& found, bool keepEmpty) {
    const std::string marker{kDelimiter, code};
    std::string out;
    size_t from = 0;
    found = false;
    // Text outside the wanted subfields is copied unchanged. With $ for the delimiter and code a,
    // "$a[x]$bY" gives at 0, next 5 and data "[x]"; cleaned to "x" it is written as "$ax", the
    // search goes on from 5, and the tail "$bY" is added after the loop.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, from)) {
        found = true;
        const size_t dataFrom = at + 2;
        const size_t next = text.find(kDelimiter, dataFrom);
        std::string data = text.substr(dataFrom, next == std::string::npos ? std::string::npos : next - dataFrom);
        clean(data);
        out += text.substr(from, at - from);
        if (!data.empty() || keepEmpty) out += marker + data;
        from = next == std::string::npos ? text.size() : next;
    }
    out += text.substr(from);
    return out;
}

}  // namespace

// The walk that 21, 23 and 24 share: field form (`code` 0) or subfield form. `clean`
// works on one unit. Returns false when the routine must end (no entry, field to delete).
// In force mode the changed text goes into the entry with the change message.
namespace {

// Run does not write FieldText: it leaves the new text in `rebuilt`, and the special decides
// whether to store it. `entry` counts from 1, and 0 means that no entry has the tag.
struct UnitWalk {
    explicit UnitWalk(RuleEngine& engine) : e(engine) {}
    RuleEngine& e;
    int entry = 0;
    std::string rebuilt;
    bool found = false;
    bool deleted = false;
    bool keepEmpty = false;  // an emptied unit stays (nothing is dropped)

    template <class Clean>
    void Run(const std::string& tag, char code, Clean clean) {
        entry = FirstEntry(e, tag);
        if (entry == 0) return;
        FieldInvolved& f = e.aFieldsInvolved[static_cast<size_t>(entry)];
        if (code == 0) {
            found = true;
            std::string data = Mid(f.FieldText, 3);
            clean(data);
            if (data.empty() && !keepEmpty) {
                // An emptied field is marked on the entry itself and `rebuilt` stays empty, so a
                // forcing caller must check `deleted` before it stores `rebuilt`.
                f.ChangeState = 2;
                deleted = true;
                return;
            }
            rebuilt = Left(f.FieldText, 2) + data;
        } else {
            rebuilt = CleanSubfields(f.FieldText, code, clean, found, keepEmpty);
        }
    }
};

}  // namespace

void RuleEngine::SpecialWrapperCharacters(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    char code = 0;
    std::string opening, closing;
    // The sizes count bytes and leave one for each wrapper: "245,[]" has 6 and "245/a,[]" has 8.
    if (p.size() == 6 && p[3] == ',') {
        MatchSpecDigestion = 1;
        opening = p.substr(4, 1);
        closing = p.substr(5, 1);
    } else if (p.size() == 8 && p[3] == '/' && p[5] == ',') {
        MatchSpecDigestion = 2;
        code = p[4];
        opening = p.substr(6, 1);
        closing = p.substr(7, 1);
    } else {
        return BadParameter("expected TTT,oc or TTT/s,oc");
    }
    const std::string tag = p.substr(0, 3);
    UnitWalk walk(*this);
    walk.Run(tag, code, [&](std::string& unit) { TrimWrapperPair(unit, force, opening, closing); });
    if (walk.entry == 0 || walk.deleted) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(walk.entry)];
    if (force) {
        // TrimWrapperPair trims blanks too, so a unit without wrappers but with blanks at its end
        // is also stored and reported as a change.
        if (walk.rebuilt != f.FieldText) {
            f.FieldText = walk.rebuilt;
            f.ChangeState = 1;
            ChangeLine(tag, code == 0 ? "Wrapper characters removed from " + tag + " field"
                                      : "Wrapper characters removed from " + tag + "/" + std::string{kDelimiter, code});
        }
        return;
    }
    // A 4 set by a single unit without wrappers stands, whatever the other units hold; a 5 still
    // there after the walk becomes 3 if there was a unit to look at.
    if (walk.found && TestResult == 5) TestResult = 3;
}

void RuleEngine::SpecialLeadCharacters(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    char code = 0;
    std::string chars;
    // Whatever follows the comma belongs to the characters, further commas included. The size
    // checks leave at least one character, which the look at chars[0] below relies on.
    if (p.size() >= 5 && p[3] == ',') {
        chars = p.substr(4);
    } else if (p.size() >= 7 && p[3] == '/' && p[5] == ',') {
        code = p[4];
        chars = p.substr(6);
    } else {
        return BadParameter("expected TTT,characters or TTT/s,characters");
    }
    const bool set = chars[0] == '{';
    // The tens tell a set from a prefix, the units a subfield from a field: "245,{.-" gives 11 and
    // "245/a,{.-" gives 12; without the brace they give 1 and 2.
    MatchSpecDigestion = static_cast<int16_t>((set ? 11 : 1) + (code ? 1 : 0));
    const std::string tag = p.substr(0, 3);
    UnitWalk walk(*this);
    walk.Run(tag, code, [&](std::string& unit) {
        if (set) {
            TrimLeadCharacters(unit, force, chars);
        } else if (force && unit.starts_with(chars)) {
            // A prefix is taken off once and as a whole: with "Re" the unit "ReRe: x" becomes "Re:
            // x".
            unit = TrimBlanks(unit.substr(chars.size()));
        }
    });
    if (walk.entry == 0) return;
    if (!force) {
        // The trimming routine's "not clean" answer is this special's "holds".
        if (TestResult == 4) TestResult = 3;
        return;
    }
    if (walk.deleted) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(walk.entry)];
    if (walk.rebuilt != f.FieldText) {
        f.FieldText = walk.rebuilt;
        f.ChangeState = 1;
        ChangeLine(tag, code == 0 ? "Lead characters removed from " + tag
                                  : "Lead characters removed from " + tag + "/" + std::string{kDelimiter, code});
    }
}

void RuleEngine::SpecialCapitalizeFirstWord(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    char code = 0;
    if (p.size() == 3) MatchSpecDigestion = 1;
    else if (p.size() == 5 && p[3] == '/') {
        MatchSpecDigestion = 2;
        code = p[4];
    } else {
        return BadParameter("expected TTT or TTT/s");
    }
    const std::string tag = p.substr(0, 3);
    const bool utf8 = v_.CharacterSetOut() != "M";
    bool wouldChange = false;
    UnitWalk walk(*this);
    // Changing case does not empty a unit, but without this the walk would drop a subfield that is
    // empty already and mark an empty field for deletion. It is also why `deleted` needs no check
    // below.
    walk.keepEmpty = true;
    walk.Run(tag, code, [&](std::string& unit) {
        const std::string upper = UCaseFirstWord(utf8, unit, false);
        if (upper != unit) wouldChange = true;
        if (force) unit = upper;
    });
    if (walk.entry == 0) return;
    if (!force) {
        if (wouldChange) TestResult = 4;
        return;
    }
    if (!wouldChange) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(walk.entry)];
    f.FieldText = walk.rebuilt;
    f.ChangeState = 1;
    ChangeLine(tag, code == 0 ? "First letter upper-cased in " + tag
                              : "First letter upper-cased in " + tag + "/" + std::string{kDelimiter, code});
}

void RuleEngine::SpecialRemoveWrappersB(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    if (p.size() != 6 || p[3] != ',') return BadParameter("expected TTT,oc");
    MatchSpecDigestion = 1;
    const std::string tag = p.substr(0, 3), opening = p.substr(4, 1), closing = p.substr(5, 1);
    const int entry = FirstEntry(*this, tag);
    if (entry == 0) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    // The search starts at 1 to pass over the delimiter at 0. The first subfield is copied as it
    // is, and a field with a single subfield is left alone. With $ for the delimiter and "[]" as
    // wrappers, "$aX$b[Y]$c[]" gives second 3 and the result "$aX$bY": the emptied $c goes with
    // its marker.
    const size_t second = f.FieldText.find(kDelimiter, 1);
    if (f.FieldText.empty() || f.FieldText[0] != kDelimiter || second == std::string::npos) return;
    std::string rebuilt = f.FieldText.substr(0, second);
    size_t at = second;
    while (at != std::string::npos) {
        const size_t next = f.FieldText.find(kDelimiter, at + 2);
        std::string data = f.FieldText.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        TrimWrappersB(data, opening, closing);
        if (!data.empty()) rebuilt += f.FieldText.substr(at, 2) + data;
        at = next;
    }
    if (rebuilt == f.FieldText) {
        if (!force) TestResult = 3;
        return;
    }
    if (!force) {
        TestResult = 4;
        return;
    }
    f.FieldText = rebuilt;
    f.ChangeState = 1;
    ChangeLine(tag, "Wrapper characters removed from " + tag + " field");
}

void RuleEngine::SpecialSpacesAroundHyphens(Utf8MarcRecordClass&, bool force) {
    if (MatchSpecDigestion == -1) return;
    if (MatchSpecCode.size() != 3) return BadParameter("expected a tag");
    MatchSpecDigestion = 1;
    const std::string tag = MatchSpecCode;
    const int entry = FirstEntry(*this, tag);
    if (entry == 0) return;
    FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(entry)];
    std::string text = f.FieldText;
    // The walk goes from right to left, so an inserted blank moves text already dealt with, not
    // the pairs still to come. "a--b" is found at 1, becomes "a-- b" and then "a -- b". A pair at
    // the very start or end gets no blank on its outer side.
    for (size_t at = text.rfind("--"); at != std::string::npos; at = at == 0 ? std::string::npos : text.rfind("--", at - 1)) {
        // The right side comes first: a blank inserted at `at` would push the pair along, and at +
        // 2 would then be its second hyphen.
        if (at + 2 < text.size() && text[at + 2] != ' ') text.insert(at + 2, " ");
        if (at > 0 && text[at - 1] != ' ') text.insert(at, " ");
        if (at == 0) break;
    }
    if (text == f.FieldText) {
        if (!force) TestResult = 3;
        return;
    }
    if (!force) {
        TestResult = 4;
        return;
    }
    f.FieldText = text;
    f.ChangeState = 1;
    ChangeLine(tag, "Blanks put around \"--\" in " + tag);
}

// --- Special 13 -------------------------------------------------------------------------------

namespace {

std::string StripFieldWrappers(const std::string& text, char opening, char closing) {
    // Blanks are trimmed once, before the wrappers go, so "[ x ]" leaves " x ". The size checks in
    // the loops protect the first two characters.
    std::string out = Left(text, 2) + TrimBlanks(Mid(text, 3));
    while (out.size() > 2 && out[2] == opening) out.erase(2, 1);
    while (out.size() > 2 && out.back() == closing) out.pop_back();
    return out;
}

std::string StripSubfieldWrappers(const std::string& text, const std::string& marker, char opening, char closing) {
    const size_t at = text.rfind(marker);
    if (at == std::string::npos) return text;
    const std::string before = text.substr(0, at + 2);
    const size_t next = text.find(kDelimiter, at + 2);
    const std::string after = next == std::string::npos ? std::string() : text.substr(next);
    // Here blanks are trimmed again after each wrapper, so "[ [y ]" comes out as "y". An opening
    // character without a closing one is stripped too.
    std::string data = TrimBlanks(text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
    while (!data.empty() && data.front() == opening) data = TrimBlanks(data.substr(1));
    while (!data.empty() && data.back() == closing) data = TrimBlanks(data.substr(0, data.size() - 1));
    if (data.empty()) return before.substr(0, before.size() - 2) + after;
    return before + data + after;
}

}  // namespace

void RuleEngine::SpecialRemoveWrappersC(Utf8MarcRecordClass& record, bool force) {
    if (MatchSpecDigestion == -1) return;
    std::string p = MatchSpecCode;
    std::string marker;
    bool subfield = false;
    if (p.size() >= 4 && p[3] == '/') {
        if (p.size() < 5) return BadParameter("a subfield form needs a code after \"/\"");
        marker = std::string{kDelimiter, p[4]};
        subfield = true;
        // Taking "/s" out gives both forms one layout for the checks below: "500/a,[],Y" becomes
        // "500,[],Y" with 8 characters.
        p.erase(3, 2);
    }
    const bool recordOnly = p.size() == 8 && p.ends_with(",Y");
    // The size test comes first, so p[3] is read from a text of 6 or 8 characters. Tags below 010
    // are refused: they are MARC control fields, which have no subfields.
    if ((p.size() != 6 && !recordOnly) || p[3] != ',' || LeadingSignedNumber(p.substr(0, 3)) < 10)
        return BadParameter("expected TTT,oc or TTT/s,oc, with \",Y\" to look at the record only");
    // Here the tens mean the subfield form and the units the record-only form, so "500/a,[],Y"
    // gives 12.
    MatchSpecDigestion = static_cast<int16_t>((recordOnly ? 2 : 1) + (subfield ? 10 : 0));
    const std::string tag = p.substr(0, 3);
    const char opening = p[4], closing = p[5];
    const std::string message = subfield ? "Wrapper characters removed from " + tag + "/" + marker.substr(1)
                                         : "Wrapper characters removed from " + tag + " field";
    // True means that `copy` differs from `text`. The field form wants the opening character in
    // third place and the closing one at the end; the subfield form works with either one, or with
    // blanks to trim.
    auto strip = [&](const std::string& text, std::string& copy) {
        if (subfield) {
            copy = StripSubfieldWrappers(text, marker, opening, closing);
            return copy != text;
        }
        if (text.size() < 3 || text[2] != opening || text.back() != closing) return false;
        copy = StripFieldWrappers(text, opening, closing);
        return copy != text;
    };
    bool found = false;
    if (!recordOnly) {
        // The first entry that can be stripped ends the special, so later entries and the record
        // are left alone in that call. Test mode answers 3 for something to strip, force mode 4
        // for a repair.
        for (int i = 1; i <= FieldsInvolvedCount; ++i) {
            FieldInvolved& f = aFieldsInvolved[static_cast<size_t>(i)];
            if (f.Tag != tag) continue;
            found = true;
            std::string copy;
            if (!strip(f.FieldText, copy)) continue;
            if (!force) {
                TestResult = 3;
                return;
            }
            f.FieldText = copy;
            f.ChangeState = 1;
            ChangeLine(tag, message);
            TestResult = 4;
            return;
        }
    }
    // Changes are written after the walk, so FindFields does not run over a record that is being
    // altered. Index and text share a position in the two vectors. Test mode returns at the first
    // hit, so they fill in force mode alone.
    std::vector<int> changes;
    std::vector<std::string> texts;
    for (const FieldView field : record.FindFields(tag)) {
        found = true;
        const std::string text = field.SubfieldText();
        std::string copy;
        if (!strip(text, copy)) continue;
        if (!force) {
            TestResult = 3;
            return;
        }
        changes.push_back(field.Index());
        texts.push_back(copy);
    }
    for (size_t i = 0; i < changes.size(); ++i) {
        // The pointer selects the field that SetFldText writes, so it must be set first. No entry
        // carries this change, hence RecordModified.
        record.SetFldPointer(changes[i]);
        record.SetFldText(texts[i]);
        RecordModified = true;
        TestResult = 4;
    }
    // One change message for the whole walk, as the change itself is one repair.
    if (!changes.empty()) {
        ChangeLine(tag, message);
        return;
    }
    if (recordOnly) TestResult = found ? 3 : 4;
    else TestResult = found ? 4 : 5;
}
