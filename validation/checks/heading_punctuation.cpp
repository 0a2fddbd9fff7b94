// Punctuation of authority headings and references: the per-subfield rules, 370 places in
// qualifier form, and the name part of name/title references against the 1XX.

#include <functional>
#include <string>
#include <vector>

#include "record/cataloguing/place_names_record.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "validation/validation_steps.h"
#include "validation/checks/checks.h"
#include "validation/checks/checks_common.h"
#include "validation/record_fields.h"
#include "platform/events.h"

using namespace checks;

namespace {

struct Sub {
    std::string Code;
    std::string Text;
    std::string Norm;
    int Pointer = -1;
    bool Vernacular = false;
};

struct Field {
    int Pointer = -1;
    std::string Tag;
    std::string Ind;
    std::vector<Sub> Subs;
    bool Vernacular = false;
};

// The undeleted data fields with their subfields, read through the cursors (the
// comparison forms and the script test need them); the cursors are put back.
std::vector<Field> ReadFields(Utf8MarcRecordClass& record) {
    RecordCursorGuard guard(record);
    std::vector<Field> out;
    for (bool more = record.FldMoveTop() && record.FldMoveNext(true); more; more = record.FldMoveNext(true)) {
        if (record.FldIsControl()) continue;
        Field f;
        f.Pointer = record.FldPointer();
        f.Tag = record.FldTag();
        f.Ind = record.FldInd() + "  ";
        for (bool s = record.SfdMoveFirst(true); s; s = record.SfdMoveNext(true)) {
            Sub sub{record.SfdCode(), record.SfdText(), record.SfdNorm(), record.SfdPointer(),
                    record.SfdContainsVernacularData()};
            f.Vernacular = f.Vernacular || sub.Vernacular;
            f.Subs.push_back(std::move(sub));
        }
        out.push_back(std::move(f));
    }
    return out;
}

const Sub* First(const Field& f, const std::string& code) {
    for (const Sub& s : f.Subs)
        if (s.Code == code) return &s;
    return nullptr;
}

bool IsDigitCode(const std::string& code) { return !code.empty() && std::isdigit(static_cast<unsigned char>(code[0])); }

// The reference-display (position 3) or earlier-form (position 2) code of the first $w
// of a 4XX or 5XX, padded with "n".
bool WCodeSet(const Field& f, size_t position) {
    if (f.Tag.empty() || (f.Tag[0] != '4' && f.Tag[0] != '5')) return false;
    const Sub* w = First(f, "w");
    if (!w) return false;
    const std::string padded = w->Text + "nnnn";
    return padded[position] != 'n';
}
bool IsSuppressedReference(const Field& f) { return WCodeSet(f, 3); }
bool IsFormerHeading(const Field& f) { return WCodeSet(f, 2); }

std::string Last(const std::string& text) { return SafeRight(true, text, 1); }

std::string WithoutLast(const std::string& text) {
    const std::string last = Last(text);
    return text.substr(0, text.size() - last.size());
}

std::string Stripped(std::string text) {
    while (!text.empty() && Contains(" -;.)]},\"", text.substr(text.size() - 1))) text = TrimBlanks(WithoutLast(text));
    return text;
}

class Rules {
public:
    Rules(CertanClassUtf8& v, Utf8MarcRecordClass& record) : v_(v), record_(record) {}

    void Error(const Field& f, const std::string& text, const std::string& correction = "") {
        MessageCentral().AddErrorMessage(f.Tag, 0, 0, text, correction, f.Pointer);
    }
    static std::string Correction(const Sub& s, const std::string& text) {
        return "%S " + std::to_string(s.Pointer) + " " + s.Code + text;
    }
    void ChangeSubfield(const Field& f, Sub& s, const std::string& text) {
        RecordCursorGuard guard(record_);
        record_.SetFldPointer(f.Pointer);
        for (bool more = record_.SfdMoveFirst(true); more; more = record_.SfdMoveNext(true))
            if (record_.SfdPointer() == s.Pointer) {
                record_.SfdChange(s.Code, text);
                break;
            }
        s.Text = text;
        v_.SetMarcRecordModified(true);
    }

    CertanClassUtf8& v_;
    Utf8MarcRecordClass& record_;
};

std::string EffectiveTag(const Field& f) {
    if (f.Tag != "880") return f.Tag;
    const Sub* six = First(f, "6");
    return six && six->Text.size() >= 3 ? six->Text.substr(0, 3) : "880";
}

void LRule(Rules& r, const Field& f, bool withCorrection) {
    const Sub* l = First(f, "l");
    if (!l) return;
    const std::string upper = UCaseFirstWord(true, l->Text, false);
    if (upper == l->Text) return;
    if (withCorrection)
        r.Error(f, f.Tag + " Subfield $l (" + l->Text + ") should begin with upper-case letter", Rules::Correction(*l, upper));
    else
        r.Error(f, f.Tag + " Subfield $l begins with lower-case letter: " + l->Text);
}

void SubordinateRule(Rules& r, const Field& f, const std::string& c) {
    size_t i = 0;
    while (i < f.Subs.size() && f.Subs[i].Code != c) ++i;
    while (i < f.Subs.size()) {
        const Sub* before = i > 0 ? &f.Subs[i - 1] : nullptr;
        const std::string text = before ? before->Text : "";
        const bool ok = EndsWith(text, ".") || EndsWith(text, ".\"") || EndsWith(text, ".'");
        if (!ok) {
            r.Error(f, f.Tag + " (" + text + ") Add full stop before $" + c, before ? Rules::Correction(*before, text + ".") : "");
            return;
        }
        if (i + 1 < f.Subs.size() && f.Subs[i + 1].Code == c) ++i;
        else return;
    }
}

// Whether the subfield before subfield k, a $d, lacks the comma that sets the dates off (a
// family name, first indicator 3, takes none).
bool LacksCommaBeforeDates(const Field& f, size_t k) {
    if (k == 0 || k >= f.Subs.size() || f.Subs[k].Code != "d" || f.Ind.substr(0, 1) == "3") return false;
    const Sub& p = f.Subs[k - 1];
    const std::string lc = Last(p.Text);
    return lc != "," && !(lc == "\"" && EndsWith(p.Text, ",\""));
}

// The subfield's text with that comma, inside a closing quotation mark.
std::string WithCommaAfter(const Sub& p) {
    const std::string lc = Last(p.Text);
    return lc == "'" ? WithoutLast(p.Text) + ",'" : lc == "\"" ? WithoutLast(p.Text) + ",\"" : p.Text + ",";
}

void PersonalNameRules(Rules& r, const Field& f) {
    size_t a = 0;
    while (a < f.Subs.size() && f.Subs[a].Code != "a") ++a;
    if (a == f.Subs.size()) return;
    if (EndsWith(f.Tag, "00")) {
        std::string t = TrimBlanks(f.Subs[a].Text);
        if (EndsWith(t, ",")) t.pop_back();
        else if (EndsWith(t, ",\"") || EndsWith(t, ",'")) t.resize(t.size() - 2);
        size_t commas = 0;
        for (char ch : t) commas += ch == ',';
        if (commas == 1) {
            const size_t at = t.find(',');
            if (at + 1 >= t.size() || t[at + 1] != ' ')
                r.Error(f, f.Tag + " $a has comma without following space: " + f.Subs[a].Text);
        } else if (commas > 1) {
            r.Error(f, f.Tag + " $a has multiple commas: " + f.Subs[a].Text);
        }
    }
    for (size_t k = a + 1; k < f.Subs.size(); ++k) {
        const Sub& s = f.Subs[k];
        const Sub& p = f.Subs[k - 1];
        const std::string lc = Last(p.Text);
        if (s.Code == "d" && Contains(s.Text, "--")) {
            std::string fixed = s.Text;
            for (size_t at = fixed.find("--"); at != std::string::npos; at = fixed.find("--")) fixed.replace(at, 2, "-");
            r.Error(f, f.Tag + " $d contains double hyphen: " + s.Text, Rules::Correction(s, fixed));
        }
        if (s.Code == "q") {
            if (!StartsWith(s.Text, "(")) {
                r.Error(f, f.Tag + " $q does not contain proper punctuation: " + s.Text);
            } else if (!EndsWith(s.Text, ")") && !EndsWith(s.Text, "),") && !EndsWith(s.Text, ").")) {
                if (Contains(s.Text, ")"))
                    r.Error(f, f.Tag + " $q is not correct (Adjust punct.? Add'l. sfd. code needed?): " + s.Text);
                else
                    r.Error(f, f.Tag + " $q does not contain proper punctuation: " + s.Text);
            }
        }
        if (LacksCommaBeforeDates(f, k)) r.Error(f, f.Tag + " Add comma before $d", Rules::Correction(p, WithCommaAfter(p)));
        if ((s.Code == "q" || (s.Code == "c" && StartsWith(s.Text, "("))) && lc == ",")
            r.Error(f, f.Tag + " Remove comma before $" + s.Code, Rules::Correction(p, TrimBlanks(WithoutLast(p.Text))));
    }
}

void Pass1(Rules& r, const Field& f, const std::string& x00, const std::string& x10, const std::string& x11,
           const std::string& x30) {
    if (f.Tag[0] == '4') {
        if (IsSuppressedReference(f)) return;
        const Sub* a = First(f, "a");
        if (a && (a->Norm.empty() || static_cast<unsigned char>(a->Norm[0]) > 127)) return;
    }
    if (f.Tag[0] == '5' && r.v_.FormatBlock() == "A" && f.Vernacular) r.Error(f, f.Tag + " Field contains vernacular data");
    const std::string tag = EffectiveTag(f);
    if (Contains(x10, tag)) {
        LRule(r, f, false);
        SubordinateRule(r, f, "b");
    } else if (Contains(x30, tag)) {
        LRule(r, f, true);
    } else if (Contains(x11, tag)) {
        LRule(r, f, true);
        SubordinateRule(r, f, "e");
    } else if (Contains(x00, tag)) {
        LRule(r, f, true);
        PersonalNameRules(r, f);
    }
}

void RelatorRule(Rules& r, const Field& f, const Sub& s, const Sub& p) {
    const std::string L = Last(p.Text);
    if (L == "-") return;
    if (L == ",") {
        if (EndsWith(p.Text, "\",")) {
            r.Error(f, f.Tag + " Comma goes inside quote",
                    Rules::Correction(p, TrimBlanks(p.Text.substr(0, p.Text.size() - 2)) + ",\""));
        } else if (EndsWith(p.Text, "-,")) {
            r.Error(f, f.Tag + " Punctuation before $" + s.Code + " incorrect: do not follow hyphen with comma");
        } else if (EndsWith(p.Text, ".,")) {
            Utf8MarcRecordClass& record = r.record_;
            const auto texts = [&record] {
                std::vector<std::string> all;
                for (const ValidatorField& x : ReadRecordFields(record)) all.push_back(x.Text);
                return all;
            };
            if (IsTheFullStopAtTheEndProbablyIntegral(true, p.Text.substr(0, p.Text.size() - 1), texts) != 1)
                r.Error(f, f.Tag + " Punctuation before $" + s.Code + " MAY be incorrect: both full stop and comma?");
        }
        return;
    }
    if (L == "\"") {
        if (!EndsWith(p.Text, ",\""))
            r.Error(f, f.Tag + " Add comma before $" + s.Code, Rules::Correction(p, TrimBlanks(WithoutLast(p.Text)) + ",\""));
        return;
    }
    r.Error(f, f.Tag + " Add comma before $" + s.Code, Rules::Correction(p, p.Text + ","));
}

void TitleRule(Rules& r, const Field& f, const Sub& s, Sub& p) {
    std::string L = Last(p.Text);
    if (s.Code == "t" && L == ")") return;
    if (s.Code == "t" && L == "," && !r.v_.MakeNoChange()) {
        const std::string q = TrimBlanks(WithoutLast(p.Text));
        const std::string ql = Last(q);
        std::string fixed;
        if (ql == "-" || ql == "." || ql == "!" || ql == "?") fixed = q;
        else if (ql == "\"") fixed = EndsWith(q, ".\"") ? q : WithoutLast(q) + ".\"";
        else if (ql == "'") fixed = EndsWith(q, ".'") ? q : WithoutLast(q) + ".'";
        else fixed = q + ".";
        const std::string old = p.Text;
        r.ChangeSubfield(f, p, fixed);
        r.v_.AddRuleChangeMessage(0, 0, 0, f.Tag, 0, 0, f.Tag + " $" + p.Code + " changed from " + old);
        L = Last(p.Text);
    }
    if (L == "-" || L == "?" || L == "!") return;
    if (L == ".") {
        const bool quoteOutside =
            EndsWith(p.Text, "\".") || (EndsWith(p.Text, "'.") && UpperAscii(Right(p.Text, 4)) != " D'.");
        if (quoteOutside) r.Error(f, f.Tag + " Punctuation before $" + s.Code + " incorrect: full stop goes inside quote");
        return;
    }
    if ((L == "\"" || L == "'") && EndsWith(WithoutLast(p.Text), ".")) return;
    r.Error(f, f.Tag + " Expected punctuation not found before $" + s.Code);
}

void Pass2(Rules& r, Field& f, const std::string& firstDigits, bool authority) {
    const std::string tag = EffectiveTag(f);
    size_t start = 1;
    bool walk = true;
    if (f.Tag[0] == '4') {
        size_t a = 0;
        while (a < f.Subs.size() && f.Subs[a].Code != "a") ++a;
        if (a == f.Subs.size() || f.Subs[a].Norm.empty() || f.Subs[a].Vernacular) walk = false;
        start = a + 1;
    } else if (f.Tag == "880") {
        size_t six = 0;
        while (six < f.Subs.size() && f.Subs[six].Code != "6") ++six;
        if (six == f.Subs.size() || (tag >= "760" && tag <= "799")) walk = false;
        start = six + 1;
    } else if (f.Tag >= "760" && f.Tag <= "799") {
        walk = false;
    }
    if (walk && !tag.empty() && Contains(firstDigits, tag.substr(0, 1))) {
        const bool meeting = EndsWith(f.Tag, "11");
        for (size_t k = std::max<size_t>(start, 1); k < f.Subs.size(); ++k) {
            const Sub& s = f.Subs[k];
            if ((s.Code == "e" && !meeting) || (s.Code == "j" && meeting)) RelatorRule(r, f, s, f.Subs[k - 1]);
            else if (s.Code == "k" || s.Code == "t" || s.Code == "l") TitleRule(r, f, s, f.Subs[k - 1]);
        }
    }
    if (EndsWith(f.Tag, "00")) {
        const Sub* c = First(f, "c");
        if (c && StartsWith(c->Text, "(")) {
            const std::string after = c->Text.substr(1);
            if (UCaseFirstWord(true, after, false) != after && !StartsWith(after, "fils "))
                r.Error(f, f.Tag + " $c text should begin with uppercase letter");
        }
    }
    if (authority && Contains("145", f.Tag.substr(0, 1)) && !IsSuppressedReference(f) && !IsFormerHeading(f) &&
        !f.Vernacular) {
        for (size_t k = f.Subs.size(); k-- > 0;) {
            const Sub& s = f.Subs[k];
            if (s.Code == "w" || s.Code == "i" || IsDigitCode(s.Code)) continue;
            if (EndsWith(s.Text, ",")) r.Error(f, f.Tag + " $" + s.Code + " ends in unexpected comma");
            break;
        }
    }
}

// The name part of a heading: from its $a up to the first $t or $k, digit codes left out.
struct NamePart {
    std::string Text;
    std::string Key;
    bool Vernacular = false;
};

}  // namespace

void TestHeadingSubfieldPunctuation(CertanClassUtf8& v, Utf8MarcRecordClass& record, const std::string& firstDigits,
                                    const std::string& x00, const std::string& x10, const std::string& x11,
                                    const std::string& x30) {
    Rules r(v, record);
    std::vector<Field> fields = ReadFields(record);
    for (const Field& f : fields) Pass1(r, f, x00, x10, x11, x30);
    const bool authority = record.Leader().size() > 6 && record.Leader()[6] == 'z';
    for (Field& f : fields) {
        YieldToEvents();
        Pass2(r, f, firstDigits, authority);
    }
}

namespace {

void Adjust370Places(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    Rules r(v, record);
    std::string runList = "\n";
    std::string& examined = v.Examined370Texts();
    for (Field& f : ReadFields(record)) {
        if (f.Tag != "370") continue;
        YieldToEvents();
        for (Sub& s : f.Subs) {
            YieldToEvents();
            if (!Contains("abef", s.Code) || s.Code.empty() || Contains(s.Text, "(") || Contains(s.Text, ")") ||
                !Contains(s.Text, ", ") || Contains(examined, "\n" + s.Text + "\n"))
                continue;
            const size_t n = s.Text.rfind(", ");
            runList += s.Text + "\n";
            // The larger place takes its abbreviation, or stands as written where none is known.
            const std::string larger = AbbreviatePlaceName(record, TrimBlanks(s.Text.substr(n + 2)), false);
            const std::string fixed = s.Text.substr(0, n) + " (" + larger + ")";
            if (v.MakeNoChange()) {
                r.Error(f, "Change 370 $" + s.Code + " from " + s.Text + " to " + fixed, Rules::Correction(s, fixed));
            } else {
                const std::string old = s.Text;
                r.ChangeSubfield(f, s, fixed);
                v.AddRuleChangeMessage(0, 0, 0, "370", 0, 0, "370 $" + s.Code + " changed from " + old);
            }
        }
    }
    examined += runList.substr(1);
}

NamePart NameOf(const Field& f, size_t from, std::string* prefix, std::string* control, std::string* title) {
    NamePart n;
    bool inName = false, inTitle = false;
    for (size_t k = 0; k < f.Subs.size(); ++k) {
        const Sub& s = f.Subs[k];
        const std::string marc = Sf(s.Code.empty() ? ' ' : s.Code[0]) + s.Text;
        if (IsDigitCode(s.Code)) {
            if (control) *control += marc;
            continue;
        }
        if (!inName && !inTitle && s.Code == "a" && k >= from) inName = true;
        if (inName && (s.Code == "t" || s.Code == "k")) {
            inName = false;
            inTitle = true;
        }
        if (s.Code == "i" || s.Code == "r" || s.Code == "w" || (!inName && !inTitle)) {
            if (prefix) *prefix += marc;
            continue;
        }
        if (inName) {
            n.Text += marc;
            n.Key += " " + s.Norm;
            n.Vernacular = n.Vernacular || s.Vernacular;
        } else if (title) {
            *title += marc;
        }
    }
    return n;
}

std::string WithTerminalPunctuation(const std::string& text) {
    const std::string last = Last(text);
    if (last.size() == 1 && std::isalnum(static_cast<unsigned char>(last[0]))) return text + ".";
    if (last == "'") {
        const std::string rest = TrimBlanks(WithoutLast(text));
        return EndsWith(rest, ".") ? rest + "'" : rest + ".'";
    }
    if (last == "\"") {
        const std::string rest = TrimBlanks(WithoutLast(text));
        return EndsWith(rest, ".") ? rest + "\"" : rest + ".\"";
    }
    return text;
}

void CompareNameTitleReferences(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    const std::vector<Field> fields = ReadFields(record);
    size_t h = 0;
    while (h < fields.size() && fields[h].Tag[0] != '1') ++h;
    if (h == fields.size() || !First(fields[h], "t")) return;
    bool anyReference = false;
    for (const Field& f : fields) anyReference = anyReference || f.Tag[0] == '4' || f.Tag[0] == '5';
    if (!anyReference) return;
    // The heading as its own punctuation check mends it: a personal name that lacks the
    // comma before its dates is named on the 100 ("Add comma before $d"), and the
    // references that have the comma are right, not to be changed to match the fault.
    Field heading = fields[h];
    bool afterA = false;
    for (size_t k = 1; EndsWith(heading.Tag, "00") && k < heading.Subs.size(); ++k) {
        afterA = afterA || heading.Subs[k - 1].Code == "a";
        if (afterA && LacksCommaBeforeDates(heading, k)) heading.Subs[k - 1].Text = WithCommaAfter(heading.Subs[k - 1]);
    }
    const NamePart name = NameOf(heading, 0, nullptr, nullptr, nullptr);
    const std::string punctuated = WithTerminalPunctuation(name.Text);
    const std::string stripped = Stripped(name.Text);
    const std::string see = "4" + heading.Tag.substr(1), seeAlso = "5" + heading.Tag.substr(1);
    std::string xInd = heading.Ind.substr(0, 2);
    for (char& c : xInd)
        if (c == ' ') c = 'X';
    Rules r(v, record);
    for (size_t k = h + 1; k < fields.size(); ++k) {
        const Field& f = fields[k];
        if ((f.Tag[0] != '4' && f.Tag[0] != '5') || !First(f, "t")) continue;
        YieldToEvents();
        std::string prefix, control, title;
        const NamePart ref = NameOf(f, 0, &prefix, &control, &title);
        if (ref.Vernacular || ref.Key != name.Key) continue;
        const std::string newTag = f.Tag.substr(0, 1) + heading.Tag.substr(1);
        if (f.Tag != see && f.Tag != seeAlso)
            r.Error(f, f.Tag + " change tag to match 1XX", "%F " + std::to_string(f.Pointer) + " " + newTag + xInd);
        if (Stripped(ref.Text) != stripped)
            r.Error(f, f.Tag + " Change name to match 1XX (punctuation, subfield code, etc.)",
                    "%F " + std::to_string(f.Pointer) + " " + newTag + heading.Ind.substr(0, 2) + prefix + punctuated +
                        title + control);
    }
}

}  // namespace

void TestAuthorityHeadingPunctuation(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (v.MarcRecordFormat() != "A") return;
    TestHeadingSubfieldPunctuation(v, record, "145", "100 400 500", "110 410 510", "111 411 511", "130 430 530");
    if (v.AdjustAuthority370Punctuation()) Adjust370Places(v, record);
    CompareNameTitleReferences(v, record);
}
