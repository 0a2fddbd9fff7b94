#include <algorithm>
#include <array>
#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "fields/field_split.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/text/text_helpers.h"

namespace {

using RdaAddExtraFields::RdaSubfield;
using RdaAddExtraFields::SubfieldsOf;

// The value subfields of each tag that the web verifier checks one at a time ("a+b":
// an $a with the $b right after it is one value).
const std::string* VerifiableSubfieldsOfTag(std::string_view tag) {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"336", "a+b"}, {"368", "abcd"}, {"370", "abcefg"}, {"372", "a"}, {"373", "a"},   {"374", "a"},
        {"376", "ab"},  {"377", "a"},    {"380", "a"},      {"381", "a"}, {"385", "a+b m+n"},
        {"386", "a+b m+n"}, {"388", "a"},
    };
    // Every field of a record is asked about: a three-digit tag is answered by its number.
    static const std::array<const std::string*, 1000> byNumber = [&] {
        std::array<const std::string*, 1000> entries{};
        for (const auto& [key, codes] : table)
            if (const int n = ThreeDigitTagNumber(key); n >= 0) entries[static_cast<size_t>(n)] = &codes;
        return entries;
    }();
    if (const int n = ThreeDigitTagNumber(tag); n >= 0) return byNumber[static_cast<size_t>(n)];
    const auto found = table.find(tag);
    return found == table.end() ? nullptr : &found->second;
}

std::string VerifiableSubfields(const std::string& tag) {
    const std::string* codes = VerifiableSubfieldsOfTag(tag);
    return codes == nullptr ? std::string() : *codes + " ";
}

bool IsProcessedTag(std::string_view tag) {
    if (VerifiableSubfieldsOfTag(tag) == nullptr) return false;
    return !((tag >= "400" && tag <= "599") || tag == "111" || tag == "382");
}

bool IsIdentifierCode(const std::string& code) { return code == "0" || code == "1"; }

// A field's values and its common subfields. A $0 or $1 identifies the value nearest
// before it and travels with that value alone: copied onto every value it would link
// the other values to a thing they are not. One that stands before any value belongs
// to no value and is common like the rest.
struct FieldValues {
    std::vector<std::string> Values;
    std::string Common;
};

FieldValues ValuesOf(const std::vector<RdaSubfield>& subs, const std::string& verifiable) {
    FieldValues result;
    for (size_t i = 0; i < subs.size(); ++i) {
        YieldToEvents();
        const std::string& code = subs[i].Code;
        if (code.size() != 1) continue;
        const size_t p = verifiable.find(code);
        if (p == std::string::npos) {
            if (IsIdentifierCode(code) && !result.Values.empty())
                result.Values.back() += Sf(code[0]) + subs[i].Text;
            else
                result.Common += Sf(code[0]) + subs[i].Text;
            continue;
        }
        std::string text = Sf(code[0]) + subs[i].Text;
        if (p + 2 < verifiable.size() && verifiable[p + 1] == '+' && i + 1 < subs.size() &&
            subs[i + 1].Code == std::string(1, verifiable[p + 2])) {
            YieldToEvents();
            text += Sf(subs[i + 1].Code[0]) + subs[i + 1].Text;
            ++i;
        }
        result.Values.push_back(std::move(text));
    }
    return result;
}

bool HasIdentifier(const FieldView& field) {
    for (const SubfieldView sub : field.Subfields())
        if (sub.Code == std::string_view("0") || sub.Code == std::string_view("1")) return true;
    return false;
}

// Calls `visit` for each processed field with its tag, values and common subfields.
void ForEachProcessedField(Utf8MarcRecordClass& record,
                           const std::function<void(const FieldView&, const std::string&, const FieldValues&)>& visit) {
    for (const FieldView field : record.Fields()) {
        YieldToEvents();
        // Asked of every field: the tag's text is made for the few that are processed.
        if (!IsProcessedTag(field.Tag())) continue;
        const std::string tag(field.Tag());
        visit(field, tag, ValuesOf(SubfieldsOf(field), VerifiableSubfields(tag)));
    }
}

// Whether a settling step may change `field` or tell of it, judged by its tag and the codes
// of its subfields alone: the copy files its fields and subfields by its own rules, so
// neither order is asked. The 046 merging acts on every 046. Either style acts on a field of
// a processed tag only where it holds two values (two subfields of its value codes at
// least) or another field of its tag stands in the record; `seen` keeps the processed tags
// met so far. The standard splitter splits only a field of two subfields of its table
// row's value codes or more, and never one holding an identifier.
bool SettlingMayActOn(const FieldView& field, std::bitset<1000>& seen) {
    const std::string_view tag = field.Tag();
    if (tag == "046") return true;
    if (const std::string* codes = VerifiableSubfieldsOfTag(tag)) {
        const int n = ThreeDigitTagNumber(tag);
        if (n < 0 || seen.test(static_cast<size_t>(n))) return true;
        seen.set(static_cast<size_t>(n));
        // As ValuesOf looks a code up: among the codes and the blank after them.
        size_t values = 0;
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code.size() == 1 && (sub.Code[0] == ' ' || codes->find(sub.Code[0]) != std::string::npos) &&
                ++values >= 2)
                return true;
    }
    if (field.IsControl()) return false;
    const AuthorityFieldSplit::SplitTableRow* row = AuthorityFieldSplit::SplitTableRowFor(tag);
    if (row == nullptr || HasIdentifier(field)) return false;
    size_t values = 0;
    for (const SubfieldView sub : field.Subfields())
        if (!sub.Code.empty() && row->ValueCodes.find(sub.Code[0]) != std::string::npos && ++values >= 2) return true;
    return false;
}

struct Entry {
    std::string Tag;
    std::string Indicators;
    std::string Text;
    int Field = -1;
};

struct DiscombobulateModule {
    std::function<int(Utf8MarcRecordClass&, const std::string&, const std::string&, std::string&)> splitter;
    // Whether `splitter` is the heading-variant fields' own, which splits only the tags of
    // its table.
    bool standardSplitter = false;
    bool complex046 = false;
};

DiscombobulateModule& Splitter() {
    static DiscombobulateModule module;
    return module;
}

}  // namespace

namespace RdaAssistant {

// The splitter tests put in place; an empty one restores the heading-variant fields'.
void SetRepeatedSubfieldSplitter(
    std::function<int(Utf8MarcRecordClass&, const std::string&, const std::string&, std::string&)> splitter) {
    NoteServiceSlot("SetRepeatedSubfieldSplitter", static_cast<bool>(splitter));
    Splitter().splitter = std::move(splitter);
    Splitter().standardSplitter = false;
}

void DiscombobulateFieldsInRecord(Utf8MarcRecordClass& record) {
    Splitter().complex046 = false;
    if (Options().Combine046Fields) Discombobulate046Fields_Combine(record, Splitter().complex046);
    if (Options().CombineCombinableFields)
        DiscombobulateFieldsInRecord_Combine(record);
    else
        DiscombobulateFieldsInRecord_Separate(record);
}

bool Complex046Fields() { return Splitter().complex046; }

void DiscombobulateCopyOf(const Utf8MarcRecordClass& record, const std::string& text, Utf8MarcRecordClass* scratch) {
    // A splitter put in place by a test may act on any field.
    bool looksAtAField = Splitter().splitter && !Splitter().standardSplitter;
    std::bitset<1000> processedTagsSeen;
    for (const FieldView field : record.Fields()) {
        if (looksAtAField) break;
        looksAtAField = SettlingMayActOn(field, processedTagsSeen);
    }
    if (!looksAtAField) {
        Splitter().complex046 = false;
        return;
    }
    // A record object costs a reading of its settings and its tables: one is made only when
    // the caller lends none.
    std::optional<Utf8MarcRecordClass> made;
    Utf8MarcRecordClass& copy = scratch != nullptr ? *scratch : made.emplace();
    copy.ReadTextOrTakeRecordOf(text, record);
    DiscombobulateFieldsInRecord(copy);
}

void DiscombobulateFieldsInRecord_Separate(Utf8MarcRecordClass& record) {
    if (!Splitter().splitter) {
        Splitter().splitter = [](Utf8MarcRecordClass& r, const std::string& tag, const std::string& text,
                                 std::string& out) { return AuthorityFieldSplit::SplitRepeatedSubfields(r, tag, text, out); };
        Splitter().standardSplitter = true;
    }
    const bool standard = Splitter().standardSplitter;
    if (Splitter().splitter) {
        std::vector<Entry> fields;
        for (const FieldView field : record.Fields()) {
            if (field.IsControl()) continue;
            // The standard splitter leaves a field of a tag outside its table as it is: its
            // text is not made, nor its subfields looked through for an identifier.
            if (standard && AuthorityFieldSplit::SplitTableRowFor(field.Tag()) == nullptr) continue;
            // The splitter drops identifiers; the second pass keeps each with its value.
            if (HasIdentifier(field)) continue;
            fields.push_back({std::string(field.Tag()), std::string(field.Indicators()), RdaAddExtraFields::TextOf(field),
                              field.Index()});
        }
        for (const Entry& f : fields) {
            YieldToEvents();
            std::string out;
            if ((Splitter().splitter(record, f.Tag, f.Text, out) & 1) == 0) continue;
            std::vector<std::string> pieces;
            std::string rest = out;
            for (long at; (at = InStr(rest, "\n")) > 0; rest = Mid(rest, at + 1)) pieces.push_back(Left(rest, at - 1));
            pieces.push_back(rest);
            record.SetFldPointer(f.Field);
            record.SetFldText(pieces[0]);
            for (size_t i = 1; i < pieces.size(); ++i) record.FldAdd(f.Tag, f.Indicators, pieces[i]);
        }
    }
    // Only a field of two or more values is replaced, by one field per value; a field of one
    // value stays where it is, as it is (taken out and put back it would be offered as a
    // deletion and an addition of a field nobody changed).
    std::vector<Entry> entries;
    std::vector<Entry> staying;
    bool needsSeparating = false;
    ForEachProcessedField(record, [&](const FieldView& field, const std::string& tag, const FieldValues& values) {
        if (AuthorityFieldSplit::IsContentTypeTag(tag)) {
            // A content type's term takes its own $3 (or none) and one $2, as the first
            // pass gives them to a field without identifiers.
            std::vector<AuthorityFieldSplit::CodedText> subfields;
            for (const RdaSubfield& sub : SubfieldsOf(field)) subfields.emplace_back(sub.Code, sub.Text);
            bool unsplittable = false;
            const std::vector<std::string> terms = AuthorityFieldSplit::SplitContentTypeTerms(subfields, unsplittable);
            if (terms.size() >= 2) {
                for (const std::string& text : terms) entries.push_back({tag, std::string(field.Indicators()), text, field.Index()});
                needsSeparating = true;
                return;
            }
            staying.push_back({tag, std::string(field.Indicators()), RdaAddExtraFields::TextOf(field), field.Index()});
            return;
        }
        if (values.Values.size() < 2) {
            staying.push_back({tag, std::string(field.Indicators()), RdaAddExtraFields::TextOf(field), field.Index()});
            return;
        }
        for (const std::string& piece : values.Values)
            entries.push_back({tag, std::string(field.Indicators()), piece + values.Common, field.Index()});
        needsSeparating = true;
    });
    if (!needsSeparating) return;
    int last = -1;
    for (const Entry& e : entries) {
        if (e.Field != last) {
            record.SetFldPointer(e.Field);
            record.FldDelete();
            last = e.Field;
        }
    }
    // A value that a field of the record, or a value before it, already states is not added
    // a second time.
    std::vector<const Entry*> held;
    for (const Entry& e : staying) held.push_back(&e);
    for (const Entry& e : entries) {
        const bool stated = std::any_of(held.begin(), held.end(), [&](const Entry* h) {
            return h->Tag == e.Tag && h->Indicators == e.Indicators && h->Text == e.Text;
        });
        if (stated) continue;
        record.FldAdd(e.Tag, e.Indicators, e.Text);
        held.push_back(&e);
    }
}

void DiscombobulateFieldsInRecord_Combine(Utf8MarcRecordClass& record) {
    std::unordered_map<std::string, size_t> keys;
    std::vector<Entry> entries;
    std::vector<int> toDelete;
    bool needsCombining = false;
    ForEachProcessedField(record, [&](const FieldView& field, const std::string& tag, const FieldValues& values) {
        const std::string& common = values.Common;
        const std::string key = tag + common;
        auto found = keys.find(key);
        if (found == keys.end()) {
            found = keys.emplace(key, entries.size()).first;
            entries.push_back({tag, std::string(field.Indicators()), common, -1});
        } else {
            needsCombining = true;
        }
        toDelete.push_back(field.Index());
        Entry& entry = entries[found->second];
        for (const std::string& piece : values.Values) {
            const size_t at = common.empty() ? std::string::npos : entry.Text.find(common);
            if (at == std::string::npos)
                entry.Text += piece + common;
            else
                entry.Text.insert(at, piece);
        }
    });
    if (!needsCombining) return;
    for (int index : toDelete) {
        record.SetFldPointer(index);
        record.FldDelete();
    }
    for (const Entry& e : entries)
        if (!e.Text.empty()) record.FldAdd(e.Tag, e.Indicators, e.Text);
}

void Discombobulate046Fields_Combine(Utf8MarcRecordClass& record, bool& complex046Signature) {
    if (!RdaAddExtraFields::HasField(record, "046")) return;
    static const std::string kDateCodes = "fgklopqrst";
    // A date of one code, with the field and the subfield (from 0) that hold it.
    struct Date {
        std::string Code, Text;
        int Field = 0, Position = 0;
    };
    struct Group {
        std::string Signature;
        std::vector<Date> Dates;
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, size_t> keys;
    std::vector<int> fields;
    for (const FieldView field : record.FindFields("046")) {
        YieldToEvents();
        fields.push_back(field.Index());
        const std::vector<RdaSubfield> subs = SubfieldsOf(field);
        std::string signature;
        for (const RdaSubfield& sub : subs)
            if (kDateCodes.find(sub.Code) == std::string::npos) signature += Sf(sub.Code[0]) + sub.Text;
        auto found = keys.find("046" + signature);
        if (found == keys.end()) {
            found = keys.emplace("046" + signature, groups.size()).first;
            groups.push_back({signature, {}});
        }
        Group& group = groups[found->second];
        int position = 0;
        for (const RdaSubfield& sub : subs) {
            ++position;
            if (kDateCodes.find(sub.Code) == std::string::npos) continue;
            auto have = group.Dates.begin();
            while (have != group.Dates.end() && have->Code != sub.Code) ++have;
            if (have == group.Dates.end()) {
                group.Dates.push_back({sub.Code, sub.Text, field.Index(), position - 1});
                continue;
            }
            const std::string v = have->Text;
            const std::string& t = sub.Text;
            const bool agree = v.size() < t.size()   ? t.compare(0, v.size(), v) == 0
                               : v.size() > t.size() ? v.compare(0, t.size(), t) == 0
                                                     : v == t;
            if (!agree) {
                complex046Signature = true;
                return;
            }
            // The copy that says less goes, as the combining keeps the fuller: the later one
            // unless it is the fuller, then the earlier one, which the later replaces.
            const bool fuller = v.size() < t.size();
            const Date lost = fuller ? *have : Date{sub.Code, t, field.Index(), position - 1};
            if (fuller) *have = {sub.Code, t, field.Index(), position - 1};
            if (Options().MakeNoChange)
                RdaReportOneError("046", 0, 0, "046 redundant subfield: $" + sub.Code + " " + lost.Text,
                                  "-S " + std::to_string(lost.Field) + " " + std::to_string(lost.Position), lost.Field);
        }
    }
    if (Options().MakeNoChange) return;
    // Fields that merged nothing keep their text and indicators.
    size_t dates = 0;
    for (const FieldView field : record.FindFields("046"))
        for (const SubfieldView sub : field.Subfields())
            if (kDateCodes.find(std::string(sub.Code)) != std::string::npos) ++dates;
    size_t kept = 0;
    for (const Group& g : groups) kept += g.Dates.size();
    if (groups.size() == fields.size() && kept == dates) return;
    for (int index : fields) {
        record.SetFldPointer(index);
        record.FldDelete();
    }
    for (const Group& g : groups) {
        std::string text;
        for (const Date& d : g.Dates) text += Sf(d.Code[0]) + d.Text;
        record.FldAdd("046", "  ", text + g.Signature);
    }
}

}  // namespace RdaAssistant
