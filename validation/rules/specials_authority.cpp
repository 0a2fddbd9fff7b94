// Specials of authority records: form subdivisions to 655 (50), first-word case (51),
// citation redundancy (52), 675 citations (53), "$2 edtf" for 046 (54), subfield length
// and splitting of repeated subfields (55), death dates (56) and 034 pairs (57).
//
// Called as a test, none of them changes the record: what a force would do is reported
// as an error message instead.

#include "fields/dates/iso8601_validation.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"
#include "validation/rules/rule_text.h"
#include "validation/table_text.h"

namespace {

struct Sub {
    char Code;
    std::string Text;
};

std::vector<Sub> SubfieldsOf(const std::string& text) {
    std::vector<Sub> out;
    size_t at = text.find(kDelimiter);
    while (at != std::string::npos && at + 1 < text.size()) {
        const size_t next = text.find(kDelimiter, at + 2);
        out.push_back({text[at + 1], text.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2)});
        at = next;
    }
    return out;
}

std::string TextOfSubs(const std::vector<Sub>& subs) {
    std::string text;
    for (const Sub& s : subs) {
        text += kDelimiter;
        text += s.Code;
        text += s.Text;
    }
    return text;
}

bool EndsClosed(const std::string& text) {
    return !text.empty() && (text.back() == '.' || text.back() == ')' || text.back() == '-');
}

}  // namespace

// --- 50 ----------------------------------------------------------------------------------------

void RuleEngine::SpecialTest_00050_SubjectSubdivisions(Utf8MarcRecordClass& record, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    std::vector<std::string> parts;
    std::string rest = p;
    for (int i = 0; i < 3; ++i) {
        const size_t semi = rest.find(';');
        if (semi == std::string::npos) break;
        parts.push_back(rest.substr(0, semi));
        rest = rest.substr(semi + 1);
    }
    parts.push_back(rest);
    Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    if (parts.size() != 4 || (parts[0] != "v" && parts[0] != "x") ||
        TrimBlanks(norm.NormString(parts[1], true, "V")).empty() || parts[3].empty() ||
        TrimBlanks(norm.NormString(parts[3], true, "V")).empty())
        return BadParameter("expected v or x; the subdivision; the replacement; the genre term");
    MatchSpecDigestion = 1;
    const std::string raw = parts[1];
    const std::string normalized = TrimBlanks(norm.NormString(raw, true, "V"));
    const std::string replacement = parts[2].empty() ? std::string() : std::string{kDelimiter, 'v'} + parts[2];
    const std::string term = parts[3];
    const std::string termNorm = TrimBlanks(norm.NormString(term, true, "V"));
    const std::string genreText = std::string{kDelimiter, 'a'} + term + (EndsClosed(term) ? "" : ".");

    // The change in one field text; the link key of its $6 is gathered on the way.
    auto change = [&](const std::string& tag, std::string& text, std::string& linkKey) {
        if (InStrNoCase(text, raw) == 0) return false;
        bool changed = false;
        for (size_t d = text.rfind(kDelimiter); d != std::string::npos; d = d == 0 ? std::string::npos : text.rfind(kDelimiter, d - 1)) {
            if (d + 1 >= text.size()) {
                if (d == 0) break;
                continue;
            }
            const char code = text[d + 1];
            const size_t next = text.find(kDelimiter, d + 2);
            const std::string data = text.substr(d + 2, next == std::string::npos ? std::string::npos : next - d - 2);
            if (code == '6') {
                linkKey = tag + Mid(data, 4);
            } else if ((code == 'v' || code == 'x') && TrimBlanks(norm.NormString(data, true, "V")) == normalized) {
                text = text.substr(0, d) + replacement + (next == std::string::npos ? std::string() : text.substr(next));
                changed = true;
            }
            if (d == 0) break;
        }
        return changed;
    };
    auto hasTerm = [&](const std::string& text) {
        return InStrNoCase(Mid(text, 3), termNorm) == 1 || InStrNoCase(norm.NormString(Mid(text, 3), true, "V"), termNorm) == 1;
    };

    bool anyChange = false, genrePresent = false;
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        FieldInvolved& e = aFieldsInvolved[static_cast<size_t>(i)];
        const std::string ind2 = Mid(e.Indicators, 2, 1);
        std::string subjectTag = e.Tag;
        std::string wanted = "0";
        if (e.Tag == "880") {
            const std::vector<Sub> subs = SubfieldsOf(e.FieldText);
            std::string link;
            for (const Sub& s : subs)
                if (s.Code == '6') {
                    link = TrimBlanks(s.Text);
                    break;
                }
            if (link.empty()) continue;
            subjectTag = Left(link, 3);
            wanted = "4";
        }
        if (ind2 != wanted) continue;
        if (subjectTag == "655") {
            if (hasTerm(e.FieldText)) genrePresent = true;
            continue;
        }
        if (subjectTag < "600" || subjectTag > "651") continue;
        std::string text = e.FieldText, linkKey;
        if (!change(e.Tag, text, linkKey)) continue;
        if (!EndsClosed(text)) text += ".";
        anyChange = true;
        if (!force) {
            // A test reports what the force would do and leaves the record as it is.
            ErrorLine(e.Tag, e.Tag + ": form subdivision " + raw + " belongs in a 655 (" + term + ")");
            continue;
        }
        e.FieldText = text;
        e.ChangeState = 1;
        if (!linkKey.empty()) {
            for (const FieldView f880 : record.FindFields("880")) {
                std::string t = FieldTextOf(f880);
                const std::vector<Sub> subs = SubfieldsOf(t);
                if (subs.empty() || subs[0].Code != '6' || subs[0].Text != Mid(linkKey, 4)) continue;
                std::string ignored;
                if (!change("880", t, ignored)) continue;
                record.SetFldPointer(f880.Index());
                record.SetFldText(t);
                v_.SetMarcRecordModified(true);
                MessageCentral().AddChangeMessage("880", 0, 0, "880 changed with " + e.Tag, "", 0);
            }
        }
        MessageCentral().AddChangeMessage(e.Tag, 0, 0, e.Tag + " form subdivision " + raw + " changed", "", 0);
    }
    if (!anyChange || !force) return;
    RecordModified = true;
    if (genrePresent) return;
    for (const FieldView f655 : record.FindFields("655"))
        if (InStrNoCase(norm.NormString(FieldTextOf(f655), true, "V"), termNorm) == 1) return;
    record.FldAdd("655", " 0", genreText, false);
    MessageCentral().AddChangeMessage("655", 0, 0, "655 added", "", 0);
}

// --- 51 -----------------------------------------------------------------------------------------

void RuleEngine::SpecialTest_00051_FirstWordCase(Utf8MarcRecordClass& record, bool force) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    const long comma = InStr(p, ",");
    const std::string first = comma > 0 ? Left(p, comma - 1) : p;
    const std::string restAll = comma > 0 ? Mid(p, comma + 1) : "";
    const long comma2 = InStr(restAll, ",");
    const std::string sign = comma2 > 0 ? Left(restAll, comma2 - 1) : restAll;
    const std::string source = comma2 > 0 ? Mid(restAll, comma2 + 1) : "";
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (p.size() < 5 || first.size() < 5 || !digit(p[0]) || !digit(p[1]) || !digit(p[2]))
        return BadParameter("expected a tag, a separator, the subfield codes, and \",+\" for a capital initial");
    MatchSpecDigestion = 1;
    const std::string tag = p.substr(0, 3), codes = first.substr(4);
    const bool upper = sign == "+";
    const bool utf8 = v_.CharacterSetOut() != "M";
    auto recase = [&](const std::string& text) {
        return upper ? UCaseFirstWord(utf8, text, false) : LCaseFirstWord(utf8, text);
    };
    struct Change {
        int Pointer;
        std::string Text;
    };
    std::vector<Change> changes;
    for (const FieldView field : record.FindFields(tag)) {
        if (field.Tag() != tag) continue;
        std::vector<Sub> subs;
        for (const SubfieldView s : field.Subfields()) subs.push_back({s.Code.empty() ? ' ' : s.Code[0], std::string(s.Text)});
        if (!source.empty()) {
            const Sub* two = nullptr;
            for (const Sub& s : subs)
                if (s.Code == '2') {
                    two = &s;
                    break;
                }
            if (!two || two->Text != source) continue;
        }
        bool changed = false;
        for (Sub& s : subs) {
            if (codes.find(s.Code) == std::string::npos) continue;
            std::string text = recase(s.Text);
            if (RecordKind(record) == "A" && tag == "372" && s.Code == 'a') {
                for (size_t at = text.size() >= 2 ? text.rfind("--", text.size() - 2) : std::string::npos; at != std::string::npos;
                     at = at == 0 ? std::string::npos : text.rfind("--", at - 1)) {
                    size_t from = at + 2;
                    while (from < text.size() && text[from] == ' ') ++from;
                    text = text.substr(0, from) + recase(text.substr(from));
                    if (at == 0) break;
                }
            }
            if (text == s.Text) continue;
            if (!force) {
                TestResult = 4;
                return;
            }
            MessageCentral().AddChangeMessage(tag, 0, 0, tag + " $" + std::string(1, s.Code) + " changed from " + s.Text, "", 0);
            s.Text = text;
            changed = true;
        }
        if (changed) changes.push_back({field.Index(), TextOfSubs(subs)});
    }
    for (const Change& c : changes) {
        record.SetFldPointer(c.Pointer);
        record.SetFldText(c.Text);
        v_.SetMarcRecordModified(true);
    }
}

// --- 52 and 53 -------------------------------------------------------------------------------------

namespace {

int CitationWordsShared(const std::string& first, const std::string& second, std::string& matched) {
    matched = " ";
    int matches = 0, words = 0;
    size_t at = 0;
    while (at < first.size()) {
        const size_t blank = first.find(' ', at);
        const std::string word = first.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? first.size() : blank + 1;
        if (word.size() < 3) continue;
        ++words;
        if (words > 3 && (matches == 0 || matches > 3)) break;
        if (second.find(" " + word + " ") != std::string::npos ||
            (word.size() > 3 && second.find(word + " ") != std::string::npos)) {
            ++matches;
            matched += word + " ";
        }
    }
    return matches;
}

}  // namespace

void RuleEngine::SpecialTest_00052_CitationRedundancy(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    if (p.size() != 13 || p[3] != '/' || p[5] != ',' || p[9] != '/' || p[11] != ',' || p[12] < '1' || p[12] > '9')
        return BadParameter("expected TTT/a,UUU/b,n with n from 1 to 9");
    const std::string tag1 = p.substr(0, 3), tag2 = p.substr(6, 3);
    const char code1 = p[4], code2 = p[10];
    const int least = p[12] - '0';
    Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    for (const FieldView f1 : record.Fields()) {
        if (!TagFitsPatternOfThree(f1.Tag(), tag1)) continue;
        for (const SubfieldView s1 : f1.Subfields()) {
            if (s1.Code.empty() || s1.Code[0] != code1) continue;
            const std::string firstText = norm.NormString(std::string(s1.Text), true, "V");
            for (const FieldView f2 : record.Fields()) {
                if (!TagFitsPatternOfThree(f2.Tag(), tag2)) continue;
                for (const SubfieldView s2 : f2.Subfields()) {
                    if (s2.Code.empty() || s2.Code[0] != code2) continue;
                    const std::string secondText = " " + norm.NormString(std::string(s2.Text), true, "V") + " ";
                    std::string matched;
                    if (CitationWordsShared(firstText, secondText, matched) < least) continue;
                    ErrorLine(tag1, tag1 + " $" + std::string(1, code1) + " (" + Left(firstText, 10) + "...) redundant with " +
                                        tag2 + " $" + std::string(1, code2) + " (" + Left(TrimBlanks(secondText), 10) +
                                        "...): " + TrimBlanks(matched));
                    DllErrorMessageSeverityCode1 = DllErrorMessageSeverityCode2 = 5;
                    TestResult = 5;
                    return;
                }
            }
        }
    }
    TestResult = 3;
}

void RuleEngine::SpecialTest_00053_675Field(Utf8MarcRecordClass& record) {
    if (RecordKind(record) != "A") return;
    int convertible = 0, other = 0, pointer = 0;
    for (const FieldView field : record.FindFields("675")) {
        pointer = field.Index();
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "a") continue;
            if (sub.Text.find('(') != std::string_view::npos) ++convertible;
            else ++other;
        }
    }
    if (convertible == 0) {
        TestResult = 4;
        return;
    }
    TestResult = 3;
    const std::string n = std::to_string(convertible);
    const std::string text = other > 0 ? "675: convert where possible to " + n + " 670"
                             : convertible == 1 ? "675: convert to a 670 field"
                                                : "675: convert to " + n + " 670 fields";
    MessageCentral().AddErrorMessage("675", 0, 0, text, "%6", pointer);
}

// --- 54 force: "$2 edtf" -------------------------------------------------------------------------

void RuleEngine::Add046Subfield2Edtf(Utf8MarcRecordClass& record) {
    std::vector<std::pair<int, std::string>> changes;
    for (const FieldView field : record.FindFields("046")) {
        const std::string text = FieldTextOf(field);
        const std::vector<Sub> subs = SubfieldsOf(text);
        bool examine = true, date = false;
        for (const Sub& s : subs)
            if (s.Code == '2') examine = false;
        for (size_t i = 0; i < subs.size() && examine; ++i) {
            const char c = subs[i].Code;
            if (std::string("fgklopqrst").find(c) != std::string::npos) {
                std::string value = subs[i].Text;
                if (!DateValidator().ValidateMARC_OneSubfield("046", std::string(1, c), value)) examine = false;
                else date = true;
            } else if (c != 'u' && c != 'v' && !(c >= '0' && c <= '9')) {
                examine = false;
            }
        }
        if (examine && date) changes.emplace_back(field.Index(), text + std::string{kDelimiter, '2'} + "edtf");
    }
    for (const auto& [pointer, text] : changes) {
        MessageCentral().AddChangeMessage("046", 0, 0, "046 added $2 edtf", "", 0);
        record.SetFldPointer(pointer);
        record.SetFldText(text);
        v_.SetMarcRecordModified(true);
    }
}

// --- 55 -----------------------------------------------------------------------------------------------

void RuleEngine::SpecialTest_00055_LengthOfSubfieldText(Utf8MarcRecordClass&) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    const long comma1 = InStr(p, ",");
    const long comma2 = comma1 > 0 ? InStr(p, ",", comma1 + 1) : 0;
    const std::string fieldPart = comma1 > 0 ? Left(p, comma1 - 1) : p;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (comma2 == 0 || fieldPart.size() < 5 || fieldPart[3] != '/' ||
        (fieldPart.size() != 5 && !(digit(p[0]) && digit(p[1]) && digit(p[2]))))
        return BadParameter("expected TTT/s, a comparison and a number, joined by \",\"");
    static const char* const kOps[] = {"=", "<", "<=", ">", ">=", "<>"};
    const std::string op = Mid(p, comma1 + 1, comma2 - comma1 - 1);
    int code = 0;
    for (int i = 0; i < 6; ++i)
        if (op == kOps[i]) code = 11 + i;
    if (code == 0) return BadParameter("the comparison must be =, <, <=, >, >= or <>");
    MatchSpecDigestion = static_cast<int16_t>(code);
    std::string pattern = UpperAscii(fieldPart.substr(0, 3));
    if (pattern.ends_with("XX")) pattern = pattern.substr(0, 1);
    else if (pattern.ends_with("X")) pattern = pattern.substr(0, 2);
    const std::string codes = fieldPart.substr(4);
    const long n = LeadingSignedNumber(Mid(p, InStrRev(p, ",") + 1));
    int entry = 0;
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        const std::string& tag = aFieldsInvolved[static_cast<size_t>(i)].Tag;
        if (TagFitsMask(tag, pattern)) entry = i;
    }
    if (entry == 0) return;
    const std::string& text = aFieldsInvolved[static_cast<size_t>(entry)].FieldText;
    const std::string marker = std::string(1, kDelimiter) + codes;
    if (text.find(marker) == std::string::npos) return;
    const bool utf8 = v_.CharacterSetOut() != "M";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 2)) {
        const size_t from = at + marker.size();
        const size_t next = text.find(kDelimiter, from);
        const long length = SafeLen(utf8, TrimBlanks(text.substr(from, next == std::string::npos ? std::string::npos : next - from)));
        bool holds = false;
        switch (code) {
            case 11: holds = length == n; break;
            case 12: holds = length < n; break;
            case 13: holds = length <= n; break;
            case 14: holds = length > n; break;
            case 15: holds = length >= n; break;
            default: holds = length != n; break;
        }
        if (!holds) {
            TestResult = 4;
            return;
        }
    }
    TestResult = 3;
}

void RuleEngine::RewriteRuleSubfields(Utf8MarcRecordClass& record) {
    if (MatchSpecDigestion == -1) return;
    const std::string& p = MatchSpecCode;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const size_t slash1 = p.find('/');
    const size_t slash2 = slash1 == std::string::npos ? std::string::npos : p.find('/', slash1 + 1);
    if (p.size() < 3 || !digit(p[0]) || !digit(p[1]) || !digit(p[2]) || slash2 == std::string::npos)
        return BadParameter("expected a tag of three digits, \"/\", the codes to split, \"/\" and the codes to keep");
    MatchSpecDigestion = 1;
    const std::string tag = p.substr(0, 3);
    const std::string splitCodes = p.substr(slash1 + 1, slash2 - slash1 - 1), keepCodes = p.substr(slash2 + 1);
    struct Split {
        int Pointer;
        std::string Indicators;
        std::string Remaining;
        std::string Keep;
        std::vector<std::string> Pieces;
    };
    std::vector<Split> splits;
    for (const FieldView field : record.FindFields(tag)) {
        if (field.Tag() != tag) continue;
        Split s{field.Index(), std::string(field.Indicators()), "", "", {}};
        for (const SubfieldView sub : field.Subfields()) {
            const std::string one = std::string(1, kDelimiter) + std::string(sub.Code) + std::string(sub.Text);
            if (!sub.Code.empty() && keepCodes.find(sub.Code[0]) != std::string::npos) s.Keep += one;
            else if (!sub.Code.empty() && splitCodes.find(sub.Code[0]) != std::string::npos) s.Pieces.push_back(one);
            else s.Remaining += one;
        }
        if (s.Pieces.size() >= 2) splits.push_back(s);
    }
    for (const Split& s : splits) {
        v_.SetMarcRecordModified(true);
        // The split subfields leave the field they came from; a field left with nothing
        // but the kept subfields has nothing of its own to say and goes.
        record.SetFldPointer(s.Pointer);
        if (s.Remaining.empty()) {
            record.FldDelete();
        } else {
            record.SetFldText(s.Remaining + s.Keep);
        }
        for (const std::string& piece : s.Pieces) {
            MessageCentral().AddChangeMessage(tag, 0, 0, tag + " added", "", 0);
            record.FldAdd(tag, s.Indicators, piece + s.Keep, false);
        }
    }
}

// --- 56 and 57 ---------------------------------------------------------------------------------------

void RuleEngine::SpecialForce_00056_AddDeathDate(Utf8MarcRecordClass& record, bool force) {
    std::string year;
    for (const FieldView f046 : record.FindFields("046")) {
        for (const SubfieldView sub : f046.Subfields())
            if (sub.Code == "g") {
                if (!sub.Text.empty() && (sub.Text[0] == '1' || sub.Text[0] == '2')) year = std::string(sub.Text.substr(0, 4));
                break;
            }
        if (!year.empty()) break;
    }
    if (year.empty()) return;
    const bool change = force && !v_.MakeNoChange();
    auto treat = [&](const FieldView& field) {
        std::vector<Sub> subs;
        for (const SubfieldView s : field.Subfields()) subs.push_back({s.Code.empty() ? ' ' : s.Code[0], std::string(s.Text)});
        if (subs.empty() || subs.back().Code != 'd' || !subs.back().Text.ends_with("-")) return;
        const std::string tag(field.Tag());
        const std::string old = subs.back().Text;
        if (!change) {
            int sfdPointer = 0;
            for (const SubfieldView s : field.Subfields()) {
                (void)s;
                ++sfdPointer;
            }
            MessageCentral().AddErrorMessage(tag, 0, 0, "Add death date to " + tag + " field",
                                             "%S " + std::to_string(sfdPointer) + " d" + old + year, field.Index());
            return;
        }
        MessageCentral().AddChangeMessage(tag, 0, 0, tag + " $d changed from " + old, "", 0);
        subs.back().Text = old + year;
        record.SetFldPointer(field.Index());
        record.SetFldText(TextOfSubs(subs));
        v_.SetMarcRecordModified(true);
    };
    std::vector<int> targets;
    for (const FieldView f : record.FindFields("100")) {
        targets.push_back(f.Index());
        break;
    }
    for (const FieldView f : record.FindFields("400")) {
        bool hasW = false;
        for (const SubfieldView s : f.Subfields())
            if (s.Code == "w") hasW = true;
        if (!hasW) targets.push_back(f.Index());
    }
    for (int index : targets)
        for (const FieldView f : record.Fields())
            if (f.Index() == index) {
                treat(f);
                break;
            }
}

void RuleEngine::SpecialForce_00057_Balance034(Utf8MarcRecordClass& record, bool force) {
    std::vector<std::pair<int, std::string>> changes;
    for (const FieldView field : record.FindFields("034")) {
        std::vector<Sub> subs;
        for (const SubfieldView s : field.Subfields()) subs.push_back({s.Code.empty() ? ' ' : s.Code[0], std::string(s.Text)});
        auto first = [&](char c) -> const Sub* {
            for (const Sub& s : subs)
                if (s.Code == c) return &s;
            return nullptr;
        };
        std::vector<std::pair<char, std::string>> additions;
        for (const auto& [a, b] : {std::pair<char, char>{'d', 'e'}, std::pair<char, char>{'f', 'g'}}) {
            const Sub* sa = first(a);
            const Sub* sb = first(b);
            if (sa && !sb) additions.emplace_back(b, sa->Text);
            else if (sb && !sa) additions.emplace_back(a, sb->Text);
        }
        if (additions.empty()) continue;
        for (const auto& [code, text] : additions) {
            const std::string message = "034 add $" + std::string(1, code);
            if (force && !v_.MakeNoChange()) MessageCentral().AddChangeMessage("034", 0, 0, message, "", 0);
            else MessageCentral().AddErrorMessage("034", 0, 0, message, "", field.Index());
            subs.push_back({code, text});
        }
        changes.emplace_back(field.Index(), TextOfSubs(subs));
    }
    if (!force || v_.MakeNoChange()) return;
    for (const auto& [pointer, text] : changes) {
        record.SetFldPointer(pointer);
        record.SetFldText(text);
        v_.SetMarcRecordModified(true);
    }
}
