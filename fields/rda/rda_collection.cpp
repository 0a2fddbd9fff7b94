#include "fields/rda/rda_collection.h"

#include <cctype>

#include "chars/utf8_char.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "record/cataloguing/authority_facts.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/message_central.h"

namespace {

using RdaAddExtraFields::FindCode;
using RdaAddExtraFields::RdaSubfield;
using RdaAddExtraFields::SubfieldsOf;

constexpr const char* kWideExtra = "[]\\";

bool BeginsNoCase(const std::string& text, const std::string& lead) {
    return text.size() >= lead.size() && UpperAscii(text.substr(0, lead.size())) == UpperAscii(lead);
}
bool ContainsNoCase(const std::string& text, const std::string& part) { return InStrNoCase(text, part) > 0; }

// Positions 2-3 of the field's tag for the tag tests (an 880 stands for its linked tag).
std::string TagKind(const Utf8MarcRecordClass& record) {
    const std::string tag = record.FldTagTrue();
    return tag.size() == 3 ? tag.substr(1) : std::string();
}

std::string FieldJoined(const Utf8MarcRecordClass& record) {
    return record.FldTag() + record.FldInd() + record.FldText();
}

std::vector<RdaSubfield> CurrentSubfields(const Utf8MarcRecordClass& record) {
    const int index = record.FldPointer();
    for (const FieldView field : record.Fields())
        if (field.Index() == index) return SubfieldsOf(field);
    return {};
}

std::string PaddedW(const std::string& w) { return w + "nnnn"; }

// The first $w of the current field, "" when none.
std::string FirstW(const Utf8MarcRecordClass& record) {
    const std::vector<RdaSubfield> subs = CurrentSubfields(record);
    const int w = FindCode(subs, "w");
    return w < 0 ? std::string() : subs[static_cast<size_t>(w)].Text;
}

bool HasW(const Utf8MarcRecordClass& record) { return FindCode(CurrentSubfields(record), "w") >= 0; }

bool HasSubfield5(const Utf8MarcRecordClass& record) { return FindCode(CurrentSubfields(record), "5") >= 0; }

// Sets the first $w of the current field.
void SetFirstW(Utf8MarcRecordClass& record, const std::string& text) {
    if (record.SfdFindFirst("w", "")) record.SetSfdText(text);
}

}  // namespace

RdaCollection::RdaCollection() { RDA_Central_00_02_InitializeGlobals(); }

void RdaCollection::RDA_Central_00_02_InitializeGlobals() {
    punctuation_ = "':;<>?,./+=_-()*&^%$#@!";
    letterA_ = "A";
    const std::string u = Utf8CharClass::Utf8Acute();
    const std::string m = Utf8CharClass::Marc8Acute();
    auto row = [](const std::string& abbreviation, const std::string& full, const std::string& qualifier) {
        return DepartmentRow{abbreviation, full, qualifier.empty() ? full : qualifier};
    };
    departmentRows_ = {
        row("Dept.", "Department", ""),
        row(" dept.", " Department", ""),
        row("De" + u + "pt.", "De" + u + "partement", "Department"),
        row(" de" + u + "pt.", " de" + u + "partement", "Department"),
        row("D" + m + "ept.", "D" + m + "epartement", "Department"),
        row(" d" + m + "ept.", " d" + m + "epartement", "Department"),
        row("Dep't", "Department", ""),
        row(" dep't", " Department", ""),
        row("De" + u + "p.", "De" + u + "partement", "Department"),
        row(" de" + u + "p.", " de" + u + "partement", "Department"),
        row("D" + m + "ep.", "D" + m + "epartement", "Department"),
        row(" d" + m + "ep.", " d" + m + "epartement", "Department"),
    };
    frenchDepartment_ = "De" + u + "partement";
}

namespace {

struct FieldSnapshot {
    std::string Tag;
    std::string Indicators;
    std::string Text;
    int Index;
};

std::vector<FieldSnapshot> Snapshot(const Utf8MarcRecordClass& record) {
    std::vector<FieldSnapshot> out;
    for (const FieldView field : record.Fields()) {
        if (field.IsControl()) continue;
        out.push_back({std::string(field.Tag()), std::string(field.Indicators()), RdaAddExtraFields::TextOf(field),
                       field.Index()});
    }
    return out;
}

bool Holds(const std::vector<FieldSnapshot>& fields, const FieldSnapshot& f) {
    for (const FieldSnapshot& g : fields)
        if (g.Tag == f.Tag && g.Indicators == f.Indicators && g.Text == f.Text) return true;
    return false;
}

}  // namespace

void RdaCollection::RDA_Central_00__Entry(Utf8MarcRecordClass& record) {
    const std::vector<FieldSnapshot> before = Snapshot(record);
    if (makeNoChange_) {
        Utf8MarcRecordClass copy;
        copy.SetCharacterSetIn(record.CharacterSetIn());
        copy.SetCharacterSetOut(record.CharacterSetOut());
        copy.SetMarcRecordIn(record.MarcRecordOut());
        Pass(copy);
        for (const FieldSnapshot& f : Snapshot(copy))
            if (!Holds(before, f))
                RdaAssistant::RdaReportOneError(f.Tag, 0, 0, "Recast " + f.Tag + ": " + RemoveDelimiters(f.Text, "$"),
                                                "+F " + f.Tag + f.Indicators + f.Text, 0);
        return;
    }
    Pass(record);
    for (const FieldSnapshot& f : Snapshot(record))
        if (!Holds(before, f))
            MessageCentral().AddChangeMessage(f.Tag, 0, 0, "Recast " + f.Tag + ": " + RemoveDelimiters(f.Text, "$"),
                                              "", f.Index);
}

void RdaCollection::Pass(Utf8MarcRecordClass& record) {
    if (record.FldMoveTop()) {
        while (record.FldMoveNext(true)) {
            YieldToEvents();
            const std::string tag = record.FldTag();
            if (!tag.empty() && (tag[0] == '1' || tag[0] == '4' || tag[0] == '5')) {
                const int at = record.FldPointer();
                RDA_Central_ConvertField(record);
                record.SetFldPointer(at);
            }
        }
    }
    RDA_Central_FixApocryphaReferences(record);
    RDA_Central_02_17_RemoveRedundant4xx(record);
    if (!savedHeading_.empty() && record.FldFindFirst("1", "")) {
        if (FieldJoined(record) != savedHeading_) {
            const std::string tag = "4" + savedHeading_.substr(1, 2);
            const std::string indicators = savedHeading_.substr(3, 2);
            const std::string text = savedHeading_.substr(5);
            AddReferenceField(record, tag, indicators, std::string(1, kDelimiter) + "wnnea" + text);
        }
    }
}

void RdaCollection::RDA_Central_ConvertField(Utf8MarcRecordClass& record) {
    const std::string tag = record.FldTag();
    if (tag.empty()) return;
    if (tag[0] == '1') savedHeading_ = FieldJoined(record);
    if (tag[0] != '1' && tag[0] != '4' && tag[0] != '5') return;
    const int at = record.FldPointer();
    const std::string kind = tag.substr(1);
    bool rightToLeft = false;
    std::string comma;
    if (kind == "00") {
        RDA_Central_SubfieldC(record);
        record.SetFldPointer(at);
        RDA_Central_Department(record);
        record.SetFldPointer(at);
        if (FindCode(CurrentSubfields(record), "d") >= 0) PersonalNameDates(record);
    } else if (kind == "10" || kind == "11") {
        const std::string noted = record.FldText();
        RDA_Central_Department(record);
        record.SetFldPointer(at);
        RDA_Central_PersonalDates(record, rightToLeft, comma);
        record.SetFldPointer(at);
        if (rightToLeft) record.SetFldText(noted);
    } else if (kind == "30") {
        RDA_Central_Department(record);
        record.SetFldPointer(at);
        RDA_Central_PersonalDates(record, rightToLeft, comma);
    } else if (kind == "50") {
        RDA_Central_Department(record);
        record.SetFldPointer(at);
        RDA_Central_IsBibleOrKoran(record);
    } else if (kind == "51") {
        RDA_Central_Department(record);
    } else if (kind == "81") {
        // Nothing is recast in these.
    } else {
        RDA_Central_Violoncello(record);
    }
    record.SetFldPointer(at);
    RDA_Central_MoveSelections(record);
    record.SetFldPointer(at);
}

// --- Redundant references ---------------------------------------------------------------

void RdaCollection::RDA_Central_02_17_RemoveRedundant4xx(Utf8MarcRecordClass& record) {
    std::string headingKey;
    if (record.FldFindFirst("1", "")) headingKey = record.FldNormNaco();
    std::vector<int> refs;
    for (const FieldView field : record.FindFields("4XX")) refs.push_back(field.Index());
    for (size_t i = 0; i < refs.size(); ++i) {
        record.SetFldPointer(refs[i]);
        if (!record.FldWasFound() || record.FldDeleted()) continue;
        const std::string xForm = record.FldNormNaco();
        const bool xFormer = FldFormerHeading(record);
        const std::string xW = FirstW(record);
        const bool x5 = HasSubfield5(record);
        if (xForm == headingKey) {
            record.FldDelete();
            continue;
        }
        if (record.ContainsRightToLeftCharacters(record.FldText())) continue;
        for (size_t j = i + 1; j < refs.size(); ++j) {
            record.SetFldPointer(refs[j]);
            if (!record.FldWasFound() || record.FldDeleted()) continue;
            const std::string yForm = record.FldNormNaco();
            if (yForm == headingKey) {
                record.FldDelete();
                continue;
            }
            if (yForm != xForm) continue;
            const bool y5 = HasSubfield5(record);
            const bool yFormer = FldFormerHeading(record);
            auto deleteX = [&] {
                record.SetFldPointer(refs[i]);
                record.FldDelete();
            };
            if (x5) {
                deleteX();
                break;
            }
            if (y5) {
                record.FldDelete();
                break;
            }
            if (!xFormer) {
                record.FldDelete();
                continue;
            }
            if (!yFormer) {
                deleteX();
                break;
            }
            if (PaddedW(xW)[3] != 'n')
                deleteX();
            else
                record.FldDelete();
            break;
        }
    }
    if (record.FindFields("4XX").empty() && record.FindFields("5XX").empty() && record.Get008Value(29, 1) != "n" &&
        !record.FindFields("008").empty())
        record.Change008Value(29, "n");
}

bool RdaCollection::AddReferenceField(Utf8MarcRecordClass& record, const std::string& tag,
                                      const std::string& indicators, const std::string& fieldText) {
    const int noted = record.FldPointer();
    record.FldAdd(tag, indicators, fieldText);
    const int added = record.FldPointer();
    std::string key = record.FldNormNaco();
    bool bookMode = false;
    if (tag == "430" && fieldText.find("(Book") != std::string::npos) {
        const size_t book = key.find("BOOK");
        if (book != std::string::npos) {
            key = TrimBlanks(key.substr(0, book));
            bookMode = true;
        }
    }
    bool keep = true;
    int headingIndex = -1;
    for (const FieldView field : record.FindFields("1XX")) {
        headingIndex = field.Index();
        break;
    }
    if (headingIndex >= 0) {
        record.SetFldPointer(headingIndex);
        if (record.FldNormNaco() == key) keep = false;
        if (keep) {
            bool afterHeading = false;
            std::vector<int> refs;
            for (const FieldView field : record.Fields()) {
                if (field.Index() == headingIndex) afterHeading = true;
                if (afterHeading && field.Tag().size() == 3 && field.Tag()[0] == '4' && field.Index() != added)
                    refs.push_back(field.Index());
            }
            for (int index : refs) {
                record.SetFldPointer(index);
                const std::string form = record.FldNormNaco();
                if (bookMode ? form.find(key) == std::string::npos : form != key) continue;
                if (HasSubfield5(record) || (HasW(record) && PaddedW(FirstW(record))[3] != 'n'))
                    record.FldDelete();
                else
                    keep = false;
                break;
            }
        }
    }
    if (!keep) {
        record.SetFldPointer(added);
        record.FldDelete();
    }
    record.SetFldPointer(noted);
    return keep;
}

// --- Punctuation ------------------------------------------------------------------------

void RdaCollection::PunctuateSubfields(Utf8MarcRecordClass& record, const std::string& oldText) {
    const int saved = record.SfdPointer();
    const std::string wide = punctuation_ + kWideExtra;
    std::string text = record.SfdText();
    if (!text.empty() && !oldText.empty() && text.back() == oldText.back() &&
        wide.find(text.back()) != std::string::npos)
        return;
    if (!record.SfdMoveNext(true)) {
        record.SetSfdPointer(saved);
        return;
    }
    const std::string next = record.SfdCode();
    const std::string nextText = record.SfdText();
    record.SetSfdPointer(saved);
    const std::string kind = TagKind(record);
    const char last = text.empty() ? '\0' : text.back();
    auto in = [](const std::string& set, char ch) { return ch != '\0' && set.find(ch) != std::string::npos; };
    std::string mark;
    if (next == "4") {
        if (!in(wide, last)) mark = ".";
    } else if (next == "b") {
        if (kind == "10" && last != '.') mark = ".";
    } else if (next == "c") {
        if (kind == "00" && !StartsWith(nextText, "(") && last != ',') mark = ",";
    } else if (next == "d") {
        if (kind == "00" && last != ',') mark = ",";
    } else if (next == "e") {
        if (kind == "11" && last != '.') mark = ".";
        else if ((kind == "00" || kind == "10") && last != ',' && last != '-') mark = ",";
    } else if (next == "k" || next == "l" || next == "n" || next == "p" || next == "s" || next == "t") {
        if (!in(punctuation_, last)) mark = ".";
    } else if (next == "m") {
        if (last != ',') mark = ",";
    } else if (next == "o") {
        if (!in(wide, last)) mark = ";";
    }
    if (!mark.empty()) record.SetSfdText(text + mark);
    record.SetSfdPointer(saved);
}

// --- Date wording -----------------------------------------------------------------------

std::string RdaCollection::InsertTextAt(const std::string& text, long start, long lengthToRemove,
                                        const std::string& insertion) {
    const std::string rest = Mid(text, start + lengthToRemove);
    if (start <= 1) return TrimBlanks(insertion + " " + TrimBlanks(rest));
    const std::string joining = " ().,[]";
    const bool joined = !rest.empty() && joining.find(rest[0]) != std::string::npos;
    return Left(text, start - 1) + insertion + (joined ? "" : " ") + rest;
}

void RdaCollection::RDA_Central_ReplaceAt(long start, const std::string& list, const std::string& separator,
                                          std::string& text, bool& changed) {
    std::string pairs = list;
    while (!pairs.empty()) {
        YieldToEvents();
        std::string pair;
        UtliMiscNonUtf8::SplitAtFirst(pairs, pair, separator);
        std::string abbreviation;
        std::string full = pair;
        UtliMiscNonUtf8::SplitAtFirst(full, abbreviation, "/");
        if (abbreviation.empty()) continue;
        for (long at; (at = InStrNoCase(text, abbreviation, start)) > 0;) {
            if (at > 1 && std::string(".,(- ").find(text[static_cast<size_t>(at - 2)]) == std::string::npos) break;
            text = InsertTextAt(text, at, static_cast<long>(abbreviation.size()), full);
            changed = true;
        }
    }
}

bool RdaCollection::RDA_Central_PersonalDates(Utf8MarcRecordClass& record, bool& rightToLeft,
                                              std::string& commaText) {
    rightToLeft = false;
    commaText.clear();
    bool any = false;
    const std::string kind = record.FldTag().size() == 3 ? record.FldTag().substr(1) : std::string();
    const bool personal = TagKind(record) == "00";
    if (!record.SfdMoveFirst(true)) return false;
    do {
        const std::string code = record.SfdCode();
        long start = 1;
        if (code == "a") {
            if ((kind != "10" && kind != "11") || record.SfdText().find('(') == std::string::npos) continue;
            start = InStr(record.SfdText(), "(");
        } else if (code != "d" && code != "f") {
            continue;
        }
        if (code == "d" && EndsWith(record.SfdText(), " cent")) record.SetSfdText(record.SfdText() + ".");
        const std::string old = record.SfdText();
        std::string text = TrimBlanks(old);
        std::string opener;
        if (!text.empty() && (text[0] == '(' || text[0] == '[') && code != "a") {
            opener = text.substr(0, 1);
            text = text.substr(1);
        }
        bool changed = false;
        if (!text.empty() && text.back() == ',') commaText = TrimBlanks(text.substr(0, text.size() - 1));
        // "cent." spelled out where it starts a word.
        for (long at = InStrNoCase(text, "cent.", start); at > 0; at = InStrNoCase(text, "cent.", at + 7)) {
            if (at > 1 && std::string(".,( ").find(text[static_cast<size_t>(at - 2)]) == std::string::npos) break;
            text = SafeStuff(text, at, 5, "century");
            changed = true;
        }
        RDA_Central_ReplaceAt(start,
                              "Jan./January Feb./February Mar./March Apr./April My./May Je./June Jun./June "
                              "Jl./July Jy./July Jul./July Aug./August Sep./September Sept./September "
                              "Oct./October Nov./November Dec./December",
                              " ", text, changed);
        if (InStrNoCase(text, "(ca") > 0 && text.find('-') != std::string::npos) {
            const long n = InStr(text, "-");
            const std::string after = Mid(text, n + 1);
            const long ca = InStr(after, "(ca.)");
            if (ca > 0) {
                text = Left(text, n) + "approximately " + Left(after, ca - 1) + Mid(after, ca + 5);
                changed = true;
            }
            const long dash = InStr(text, "-");
            const std::string before = Left(text, dash - 1);
            const long caBefore = InStr(before, "(ca.)");
            if (caBefore > 0) {
                text = "approximately " + TrimBlanks(Left(before, caBefore - 1) + Mid(before, caBefore + 5)) +
                       Mid(text, dash);
                changed = true;
            }
        }
        RDA_Central_ReplaceAt(start, "ca./approximately\tca /approximately", "\t", text, changed);
        if (code == "d" || code == "f") {
            if (code == "d" && personal) {
                RDA_Central_ReplaceAt(start, "fl./active", "\t", text, changed);
                std::string rest;
                bool born = false;
                bool died = false;
                if (StartsWith(text, "born")) rest = text.substr(4), born = true;
                else if (StartsWith(text, "b.") || StartsWith(text, "b ")) rest = text.substr(2), born = true;
                else if (StartsWith(text, "died")) rest = text.substr(4), died = true;
                else if (StartsWith(text, "d.") || StartsWith(text, "d ")) rest = text.substr(2), died = true;
                if (born) {
                    rest = TrimBlanks(rest);
                    if (rest.size() >= 2 && rest.back() == '.' && IsDigit(rest[rest.size() - 2]))
                        rest = TrimBlanks(rest.substr(0, rest.size() - 1));
                    else if (!rest.empty() && rest.back() == ',')
                        rest = TrimBlanks(rest.substr(0, rest.size() - 1));
                    text = rest + "-";
                    changed = true;
                } else if (died) {
                    text = "-" + TrimBlanks(rest);
                    changed = true;
                }
                if (text.find("century") != std::string::npos && !ContainsNoCase(text, "active"))
                    text = "active " + text;
            }
            for (const auto& [from, to] : {std::pair<std::string, std::string>{"B. C.", "B.C."}, {"A. D.", "A.D."}}) {
                for (long at; (at = InStrNoCase(text, from)) > 0;) {
                    text = SafeStuff(text, at, static_cast<int>(from.size()), to);
                    changed = true;
                }
            }
            if (text.find("B.C") != std::string::npos && text.find('-') != std::string::npos &&
                (IsDigit(text.empty() ? ' ' : text[0]) || StartsWith(text, "approximately") ||
                 StartsWith(text, "active"))) {
                const long dash = InStr(text, "-");
                const std::string left = TrimBlanks(Left(text, dash - 1));
                const std::string right = TrimBlanks(Mid(text, dash + 1));
                if (left.find("A.D") == std::string::npos && left.find("B.C") == std::string::npos && !right.empty() &&
                    right.find("B.C") != std::string::npos) {
                    const bool century = right.find("century") != std::string::npos &&
                                         left.find("century") == std::string::npos;
                    text = left + (century ? " century B.C.-" : " B.C.-") + right;
                    changed = true;
                }
            }
            const std::string cut = TrimBlanks(text.substr(0, text.empty() ? 0 : text.size() - 1));
            if (EndsWith(text, " ,")) {
                if (EndsWith(cut, "-") && cut != commaText) text = cut, changed = true;
            } else if (EndsWith(text, "-,")) {
                text.pop_back();
                changed = true;
            } else if (EndsWith(text, " /")) {
                if (EndsWith(cut, "-")) text = cut, changed = true;
            } else if (EndsWith(text, "-/")) {
                text.pop_back();
                changed = true;
            }
        }
        if (!changed) continue;
        if (record.ContainsRightToLeftCharacters(old)) rightToLeft = true;
        record.SetSfdText(opener + text);
        PunctuateSubfields(record, old);
        any = true;
    } while (record.SfdMoveNext(true));
    return any;
}

// --- Alternative and century dates ------------------------------------------------------

bool RdaCollection::RDA_Central_SplitOrDates(std::string& text) {
    if (text.empty()) return false;
    size_t first = std::string::npos;
    size_t last = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDigit(text[i]) || text[i] == '-') {
            if (first == std::string::npos) first = i;
            last = i;
        }
    }
    std::string head;
    std::string tail;
    std::string middle = text;
    if (first != std::string::npos) {
        head = text.substr(0, first);
        tail = text.substr(last + 1);
        middle = text.substr(first, last - first + 1);
    }
    bool inserted = false;
    if (InStrNoCase(middle, " or ") == 0) {
        const long k = InStr(middle, "or");
        if (k == 0) return false;
        if (k + 1 < static_cast<long>(middle.size()) && IsDigit(middle[static_cast<size_t>(k + 1)])) {
            middle.insert(static_cast<size_t>(k + 1), " ");
            inserted = true;
        }
        if (k >= 2 && IsDigit(middle[static_cast<size_t>(k - 2)])) {
            middle.insert(static_cast<size_t>(k - 1), " ");
            inserted = true;
        }
        if (InStrNoCase(middle, " or") == 0) return inserted;
    }
    const long orAt = InStrNoCase(middle, " or");
    std::string a = TrimBlanks(Left(middle, orAt - 1));
    if (a.size() >= 5) return false;
    std::string z = TrimBlanks(Mid(middle, orAt + 3));
    if (z.size() < a.size()) z = a.substr(0, a.size() - z.size()) + z;
    const long av = LeadingDigitsValue(a);
    const long zv = LeadingDigitsValue(z);
    const long difference = av > zv ? av - zv : zv - av;
    if (difference == 0 || difference > 10) return false;
    if (tail.find("B.C") != std::string::npos) a += " B.C.";
    else if (tail.find("A.D") != std::string::npos) a += " A.D.";
    text = head + a + " or " + z + tail;
    return true;
}

bool RdaCollection::RDA_Central_DateSubfieldProblems(std::string& dateText) {
    const std::string& t = dateText;
    if (!ContainsNoCase(t, " or")) return false;
    if (t.find('/') != std::string::npos || ContainsNoCase(t, "cent")) return false;
    int run = 0;
    for (char ch : t) {
        run = IsDigit(ch) ? run + 1 : 0;
        if (run > 4) return false;
    }
    bool whole = false;
    if (StartsWith(t, "born") || StartsWith(t, "b.") || StartsWith(t, "died") || StartsWith(t, "d.")) whole = true;
    else if (StartsWith(t, "fl.") || StartsWith(t, "flourished") || StartsWith(t, "active")) whole = false;
    else if (ContainsNoCase(t, "ju ren") || BeginsNoCase(t, "jin shi") || BeginsNoCase(t, "chin shih") ||
             BeginsNoCase(t, "gong shi") || BeginsNoCase(t, "gong sheng") || BeginsNoCase(t, "zhuang yuan"))
        whole = true;
    size_t hyphens = 0;
    for (char ch : t) hyphens += ch == '-';
    if (hyphens >= 2) return false;
    std::string left = t;
    std::string right;
    std::string joint;
    if (hyphens == 1 && !whole) {
        const size_t at = t.find('-');
        left = t.substr(0, at);
        right = t.substr(at + 1);
        joint = "-";
    }
    const bool l = RDA_Central_SplitOrDates(left);
    const bool r = RDA_Central_SplitOrDates(right);
    if (!l && !r) return false;
    const std::string joined = left + joint + right;
    if (TrimBlanks(joined) == TrimBlanks(t)) return false;
    dateText = joined;
    return true;
}

bool RdaCollection::RDA_Central_CenturyDates(std::string& dateText) {
    std::string s = dateText;
    if (StartsWith(s, ",")) s = TrimBlanks(s.substr(1));
    const long spaced = InStr(s, " -");
    if (spaced > 0) s = TrimBlanks(Left(s, spaced - 1)) + TrimBlanks(Mid(s, spaced + 1));
    const long slash = InStr(s, "/");
    if (slash > 1 && slash < static_cast<long>(s.size()) && s.find("century") != std::string::npos) {
        const std::string a = TrimBlanks(Left(s, slash - 1));
        const std::string b = TrimBlanks(Mid(s, slash + 1));
        if (!a.empty() && !b.empty()) {
            const bool ac = a.find("century") != std::string::npos;
            const bool bc = b.find("century") != std::string::npos;
            if (ac && bc) {
                s = a + "-" + b;
            } else if (ac) {
                s = a + "-" + b +
                    (a.find("B.C") != std::string::npos   ? " century B.C."
                     : a.find("A.D") != std::string::npos ? " century A.D."
                                                          : " century");
            } else if (bc) {
                s = a +
                    (b.find("B.C") != std::string::npos    ? " century B.C.-"
                     : b.find("A.D.") != std::string::npos ? " century A.D.-"
                                                           : " century-") +
                    b;
            }
        }
    }
    const long open = InStr(s, "- ");
    if (open > 0) {
        const std::string joined = TrimBlanks(Left(s, open)) + TrimBlanks(Mid(s, open + 2));
        if (EndsWith(joined, "-.") || EndsWith(joined, "-,")) s = joined.substr(0, joined.size() - 1);
    }
    if (TrimBlanks(s) == TrimBlanks(dateText)) return false;
    dateText = s;
    return true;
}

void RdaCollection::PersonalNameDates(Utf8MarcRecordClass& record) {
    const int at = record.FldPointer();
    const std::string tag = record.FldTag();
    bool earlier = false;
    bool dRightToLeft = false;
    if (!tag.empty() && tag[0] == '4') {
        const std::vector<RdaSubfield> subs = CurrentSubfields(record);
        const int d = FindCode(subs, "d");
        dRightToLeft = d >= 0 && record.ContainsRightToLeftCharacters(subs[static_cast<size_t>(d)].Text);
        if (HasW(record)) {
            const std::string w = PaddedW(FirstW(record));
            if (w[2] != 'n') {
                if (w[3] != 'n') return;
                earlier = true;
            }
        }
    }
    auto markNotDisplayed = [&] {
        record.SetFldPointer(at);
        SetFirstW(record, PaddedW(FirstW(record)).substr(0, 3) + "a");
    };
    const std::string noted = record.FldText();
    bool rightToLeft = false;
    std::string comma;
    RDA_Central_PersonalDates(record, rightToLeft, comma);
    record.SetFldPointer(at);
    if (earlier) {
        if (record.FldText() != noted) {
            record.SetFldText(noted);
            markNotDisplayed();
        }
    } else if ((dRightToLeft || rightToLeft) && record.FldText() != noted) {
        record.SetFldText(noted);
        return;
    }
    record.SetFldPointer(at);
    if (!record.SfdFindFirst("d", "")) return;
    std::string date = record.SfdText();
    if (RDA_Central_DateSubfieldProblems(date)) {
        record.SetSfdText(date);
    }
    record.SetFldPointer(at);
    if (!record.SfdFindFirst("d", "")) return;
    date = record.SfdText();
    if (RDA_Central_CenturyDates(date)) {
        if (earlier)
            markNotDisplayed();
        else if (!dRightToLeft)
            record.SetSfdText(date);
    }
}

// --- Cello and "Selections" -------------------------------------------------------------

namespace {

bool CelloWord(Utf8MarcRecordClass& record) {
    std::string text = record.SfdText();
    bool changed = false;
    for (long i = static_cast<long>(text.size()) - 4; i >= 7; --i) {
        if (!BeginsNoCase(text.substr(static_cast<size_t>(i - 1)), "cello")) continue;
        const size_t from = static_cast<size_t>(i - 7);
        if (from + 11 > text.size() || UpperAscii(text.substr(from, 11)) != "VIOLONCELLO") continue;
        text.replace(from, 11, text[from] == 'V' ? "Cello" : "cello");
        changed = true;
        i = static_cast<long>(from) + 1;
    }
    if (StartsWith(text, "Violoncelli")) {
        text.replace(0, 11, "Celli");
        changed = true;
    }
    if (changed) record.SetSfdText(text);
    return changed;
}

}  // namespace

void RdaCollection::RDA_Central_Violoncello(Utf8MarcRecordClass& record) {
    const std::string norm = record.FldNorm();
    if (norm.find(" VIOLONCELL") == std::string::npos && !StartsWith(norm, "VIOLONCELL")) return;
    const std::string kind = TagKind(record);
    if (kind == "50" || kind == "55") return;
    if (record.SfdFindFirst("t", "")) {
        const std::string t = record.SfdText();
        const bool ends = EndsWith(record.SfdNorm(), " MUSIC");
        if (BeginsNoCase(t, "violoncello music") || ((BeginsNoCase(t, "violoncello,") || ContainsNoCase(t, ", violoncello")) && ends))
            CelloWord(record);
    }
    for (bool found = record.SfdFindFirst("m", ""); found; found = record.SfdFindNext("m", "")) {
        YieldToEvents();
        CelloWord(record);
    }
}

void RdaCollection::RDA_Central_MoveSelections(Utf8MarcRecordClass& record) {
    const std::string selections = std::string(1, kDelimiter) + "kSelections";
    const std::string original = record.FldText();
    long p = InStr(original, selections);
    if (p <= 1) return;
    const long firstK = InStr(original, std::string(1, kDelimiter) + "k");
    if (firstK > 0 && firstK < p) {
        long end = InStr(original, std::string(1, kDelimiter), firstK + 1);
        const std::string k = end > 0 ? Mid(original, firstK + 2, end - firstK - 2) : Mid(original, firstK + 2);
        if (record.NormString(k, true, "V") != "MANUSCRIPT") return;
    }
    const std::string kind = TagKind(record);
    std::string work = original;
    bool changed = false;
    for (;;) {
        const long b = InStrRev(Left(work, p - 1), std::string(1, kDelimiter));
        if (b == 0) break;
        const char c = work.size() > static_cast<size_t>(b) ? work[static_cast<size_t>(b)] : '\0';
        if (kind == "00" && std::string("abcdq").find(c) != std::string::npos) {
            if (FindCode(CurrentSubfields(record), "t") >= 0) return;
            const long k = InStr(work, std::string(1, kDelimiter) + "k");
            if (k > 0) work[static_cast<size_t>(k)] = 't';
            changed = true;
            break;
        }
        if (std::string("atnpmr").find(c) != std::string::npos) break;
        if (c == 'd') {
            if (kind == "30") break;
            return;
        }
        if (c == 's') {
            if (InStrNoCase(work, std::string(1, kDelimiter) + "abible") == 0) break;
        } else if (c != 'l' && c != 'f') {
            return;
        }
        long e = p - 1;
        if (std::string(".;:,").find(work[static_cast<size_t>(e - 1)]) != std::string::npos) e = p - 2;
        const long n = e - b;
        if (n <= 1) return;
        const std::string preceding = Mid(work, b + 1, n);
        work = SafeStuff(work, p + 1, 11, preceding);
        work = SafeStuff(work, b + 1, static_cast<int>(n), "kSelections");
        changed = true;
        p = InStr(work, selections);
        if (p <= 1) break;
    }
    if (changed) record.SetFldText(work);
}

// --- Scripture --------------------------------------------------------------------------

void RdaCollection::RDA_Central_FixApocryphaReferences(Utf8MarcRecordClass& record) {
    int heading = -1;
    for (const FieldView field : record.FindFields("130")) {
        heading = field.Index();
        break;
    }
    if (heading < 0) return;
    std::vector<int> refs;
    bool after = false;
    for (const FieldView field : record.Fields()) {
        if (field.Index() == heading) after = true;
        if (after && field.Tag() == "430") refs.push_back(field.Index());
    }
    for (int index : refs) {
        record.SetFldPointer(index);
        if (!record.FldWasFound() || record.FldDeleted()) continue;
        if (!FldIsFormerHeading(record) && !FldIsSuppressedReference(record)) continue;
        const std::string norm = record.FldNorm();
        std::string testament;
        if (norm.find("BIBLE N T APOCRYPHAL BOOKS") != std::string::npos) testament = "N T";
        else if (norm.find("BIBLE O T APOCRYPHAL BOOKS") != std::string::npos) testament = "O T";
        else continue;
        const std::vector<RdaSubfield> subs = CurrentSubfields(record);
        const int p = FindCode(subs, "p");
        if (p < 0 || record.NormString(subs[static_cast<size_t>(p)].Text, true, "V") != testament) continue;
        const size_t q = static_cast<size_t>(p) + 1;
        if (q + 1 >= subs.size() || subs[q].Code != "p" ||
            record.NormString(subs[q].Text, true, "V") != "APOCRYPHAL BOOKS" || subs[q + 1].Code != "p" ||
            q + 2 != subs.size())
            continue;
        const std::string text = Sf('a') + "Bible." + Sf('p') + "Apocryphal books." + Sf('p') + subs[q + 1].Text;
        if (AddReferenceField(record, "430", " 0", text)) return;
    }
}

void RdaCollection::RDA_Central_IsBibleOrKoran(Utf8MarcRecordClass& record) {
    const std::string norm = record.FldNorm();
    if (norm.find("BIBLE") == std::string::npos && norm.find("KORAN") == std::string::npos) return;
    RDA_Central_Scripture(record, "Qur" + record.MarcAlif() + "an");
}

void RdaCollection::RDA_Central_Scripture(Utf8MarcRecordClass& record, const std::string& q) {
    if (!record.SfdFindFirst("a", "")) return;
    auto rewrite = [&](const std::string& text) {
        const std::string old = record.SfdText();
        record.SetSfdText(text);
        PunctuateSubfields(record, old);
    };
    std::string a = record.SfdText();
    long p = InStr(a, "(Koranic");
    if (p > 0) {
        rewrite(TrimBlanks(Left(a, p - 1)) + " (" + q + "ic " + TrimBlanks(Mid(a, p + 8)));
    } else if ((p = InStr(a, ", Koranic")) > 0) {
        rewrite(Left(a, p + 1) + q + Mid(a, p + 7));
    }
    a = record.SfdText();
    p = InStr(a, "Koran");
    if (p == 0) return;
    if (p == 1) {
        if (StartsWith(a, "Koran ")) rewrite(q + Mid(a, 6));
        else if (StartsWith(a, "Koranic ")) rewrite(q + "ic" + Mid(a, 8));
    } else if (EndsWith(a, " Koran") && p == static_cast<long>(a.size()) - 4) {
        rewrite(a.substr(0, a.size() - 5) + q);
    } else if (a[static_cast<size_t>(p - 2)] == ' ' || a[static_cast<size_t>(p - 2)] == '(') {
        if (Mid(a, p, 6) == "Koran ") rewrite(Left(a, p - 1) + q + " " + Mid(a, p + 6));
        else if (Mid(a, p, 8) == "Koranic ") rewrite(Left(a, p - 1) + q + "ic " + Mid(a, p + 8));
    }
}

// --- "Dept." ----------------------------------------------------------------------------

namespace {

bool Detected(const std::string& naco, const std::string& tag) {
    const std::string d(1, kDelimiter);
    auto has = [&](const std::string& part) { return naco.find(part) != std::string::npos; };
    return has("DEPARTEMENT") || EndsWith(naco, " DEPT") || has(" DEPT ") || has(" DEPT" + d) || has(d + "bDEPT ") ||
           has(d + "cDEPT ") || Mid(naco, 3, 5) == "DEPT " || EndsWith(naco, " DEP") || has(" DEP ") ||
           has(d + "bDEP ") || Mid(naco, 3, 4) == "DEP " || (has(d + "eDEPT ") && tag.size() == 3 && tag.substr(1) == "11");
}

// Department turned French: "Departement" with the record's acute after its first "e".
std::string FrenchForm(const std::string& full, const std::string& acute) {
    std::string out = full;
    const long depart = InStrNoCase(out, "Depart");
    if (depart > 0) out.insert(static_cast<size_t>(depart - 1 + 6), "e");
    const size_t e = out.find('e');
    if (e != std::string::npos) out.insert(e + 1, acute);
    return out;
}

bool EndsWithCountry(const std::string& form) {
    for (const char* name : {" FRANCE", " NIGER", " COTE DIVOIRE"})
        if (EndsWith(form, name)) return true;
    return false;
}

}  // namespace

bool RdaCollection::RDA_Central_Department(Utf8MarcRecordClass& record) {
    const int at = record.FldPointer();
    const std::string tag = record.FldTag();
    if (!Detected(record.FldNormNaco(), tag)) return false;
    const std::string kind = TagKind(record);
    std::string qualifierCodes;
    std::string wholeCodes;
    if (kind == "00" || kind == "50") qualifierCodes = "z";
    else if (kind == "10") qualifierCodes = "atnpz", wholeCodes = "bc";
    else if (kind == "11") qualifierCodes = "atnpz", wholeCodes = "ce";
    else if (kind == "30") qualifierCodes = "abcdefghijklmnopqrstuvwxyz";
    else if (kind == "51") qualifierCodes = "az";
    const std::string acute = record.MarcAcute();
    std::vector<RdaSubfield> subs = CurrentSubfields(record);
    const std::string before = record.FldText();
    std::vector<std::pair<size_t, std::string>> rewritten;
    std::string leadForm;
    for (size_t i = 0; i < subs.size(); ++i) {
        const std::string& code = subs[i].Code;
        const bool qualifier = code.size() == 1 && qualifierCodes.find(code) != std::string::npos;
        const bool whole = code.size() == 1 && wholeCodes.find(code) != std::string::npos;
        if (!qualifier && !whole) continue;
        std::string lead;
        std::string work = subs[i].Text;
        bool qualifierMode = true;
        if (qualifier) {
            long start = InStr(work, "(");
            if (start == 0) start = InStr(work, " - ");
            if (start == 0) continue;
            lead = Left(work, start - 1);
            work = Mid(work, start);
            leadForm = record.NormString(lead, true, "V");
        } else {
            qualifierMode = code == "c" && tag.size() == 3 && tag[1] == '1';
        }
        for (const DepartmentRow& row : departmentRows_) {
            for (long p; (p = InStr(work, row.Abbreviation)) > 0;) {
                std::string replacement = row.QualifierForm;
                if (!qualifierMode) {
                    replacement = row.FullForm;
                    bool french = false;
                    if (row.Abbreviation.find(acute) == std::string::npos) {
                        if (p == 1) {
                            french = EndsWith(leadForm, " FRANCE");
                        } else {
                            const std::string prior = record.NormString(Left(work, p - 1), true, "V");
                            french = prior == "FRANCE" || prior == "NIGER" || prior == "COTE DIVOIRE" ||
                                     EndsWithCountry(leadForm);
                        }
                    }
                    if (french) replacement = FrenchForm(replacement, acute);
                }
                work = SafeStuff(work, p, static_cast<int>(row.Abbreviation.size()), replacement);
            }
        }
        if (qualifierMode)
            for (long p; (p = InStr(work, frenchDepartment_)) > 0;)
                work = SafeStuff(work, p, static_cast<int>(frenchDepartment_.size()), "Department");
        rewritten.emplace_back(i, subs[i].Text);
        subs[i].Text = lead + work;
    }
    std::string text;
    for (const RdaSubfield& sub : subs) text += Sf(sub.Code.empty() ? ' ' : sub.Code[0]) + sub.Text;
    bool changed = false;
    if (text != before) {
        record.SetFldPointer(at);
        record.SetFldText(text);
        for (const auto& [position, old] : rewritten) {
            record.SetFldPointer(at);
            record.SfdMoveFirst(true);
            for (size_t k = 0; k < position; ++k) record.SfdMoveNext(true);
            PunctuateSubfields(record, old);
        }
        changed = true;
    }
    record.SetFldPointer(at);
    // The spelled-out reference of a name made only of $a, $n, $d and $c.
    const std::string head = Left(tag, 2);
    if (head != "11" && head != "41") return changed;
    subs = CurrentSubfields(record);
    for (const RdaSubfield& sub : subs) {
        YieldToEvents();
        if (sub.Code != "a" && sub.Code != "n" && sub.Code != "d" && sub.Code != "c") return changed;
    }
    const int a = FindCode(subs, "a");
    if (a < 0) return changed;
    const std::string& first = subs[static_cast<size_t>(a)].Text;
    const long paren = InStr(first, "(");
    std::string lead = paren > 0 ? Left(first, paren - 1) : first;
    bool replaced = false;
    for (const DepartmentRow& row : departmentRows_) {
        YieldToEvents();
        for (long p; (p = InStr(lead, row.Abbreviation)) > 0;) {
            lead = SafeStuff(lead, p, static_cast<int>(row.Abbreviation.size()), row.FullForm);
            replaced = true;
        }
    }
    if (!replaced) return changed;
    std::string reference = Sf('a') + lead + (paren > 0 ? Mid(first, paren) : std::string());
    for (size_t i = static_cast<size_t>(a) + 1; i < subs.size(); ++i) reference += Sf(subs[i].Code[0]) + subs[i].Text;
    AddReferenceField(record, "4" + tag.substr(1), record.FldInd(), reference);
    record.SetFldPointer(at);
    return changed;
}
