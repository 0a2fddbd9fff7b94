#include "settings/change_guard.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "record/charset/record_labels.h"
#include "record/model/utf8_marc_record.h"
#include "record/order/filing_changes.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"

// The guard's listing of a record's fields; named (not of this file alone) because
// GuardReading keeps two lists for a run.
namespace change_guard_lists {

using SubfieldList = std::vector<std::pair<std::string, std::string>>;

struct GuardField {
    // In the file's octets or the record's field, which outlive the comparison.
    std::string_view Tag;
    // A tag of three octets as a number that orders as the text does (SetTag); 0 for a tag
    // of any other length, compared as text.
    uint32_t TagKey = 0;
    std::string Shown;  // indicators ("_" for a blank) and subfields ("$" and the code), or the data
    // Shown and Indicators are made (MakeShown): a control field's at once, a data field's
    // when it is told, or when its parts alone do not show it the same as another field.
    bool ShownMade = false;
    // The subfields, spelt out only for a field that no field of the other side matches
    // (Spell): most fields stand as they were, and are compared by their parts or their shown
    // text alone.
    SubfieldList Subfields;
    std::string Indicators;
    bool Control = false;
    int Occurrence = 0;  // among the fields of its tag, 1-based
    bool Kept = false;   // the same field stands on the other side (MatchSameFields)
    // The field of the other side last found the same (SameField), not asked again.
    const GuardField* Same = nullptr;
    // Octets in MARC-8, compared as they stand: decomposing is for UTF-8 text only.
    bool Marc8 = false;
    // Where the subfields are spelt out from: the record's field, or the field's octets as
    // they stand (split at the delimiters, their text settled).
    std::optional<FieldView> View;
    std::string_view Octets;

    void SetTag(std::string_view tag) {
        Tag = tag;
        TagKey = tag.size() == 3 ? 1u + (static_cast<uint32_t>(static_cast<unsigned char>(tag[0])) << 16 |
                                         static_cast<uint32_t>(static_cast<unsigned char>(tag[1])) << 8 |
                                         static_cast<uint32_t>(static_cast<unsigned char>(tag[2])))
                                 : 0;
    }
    bool SameTag(const GuardField& other) const {
        return TagKey != 0 && other.TagKey != 0 ? TagKey == other.TagKey : Tag == other.Tag;
    }
    bool TagBefore(const GuardField& other) const {
        return TagKey != 0 && other.TagKey != 0 ? TagKey < other.TagKey : Tag < other.Tag;
    }

    // As a new entry stands, the texts keeping their memory (every member above).
    void Clear() {
        Tag = {};
        TagKey = 0;
        Shown.clear();
        ShownMade = false;
        Subfields.clear();
        Indicators.clear();
        Control = false;
        Occurrence = 0;
        Kept = false;
        Same = nullptr;
        Marc8 = false;
        View.reset();
        Octets = {};
    }
};

// A record's fields, listed again for each record of a run: the entries and their texts
// keep their memory from one listing to the next (a field's shown text was an allocation
// and a release for every field of both sides).
class GuardFieldList {
public:
    // The next entry, as a new one stands.
    GuardField& Add() {
        if (count_ == fields_.size()) return fields_.emplace_back(), fields_[count_++];
        GuardField& f = fields_[count_++];
        f.Clear();
        return f;
    }
    void Clear() { count_ = 0; }
    void Reserve(size_t n) {
        if (fields_.size() < n) fields_.reserve(n);
    }
    GuardField* begin() { return fields_.data(); }
    GuardField* end() { return fields_.data() + count_; }
    const GuardField* begin() const { return fields_.data(); }
    const GuardField* end() const { return fields_.data() + count_; }
    size_t size() const { return count_; }

private:
    std::vector<GuardField> fields_;
    size_t count_ = 0;
};

}  // namespace change_guard_lists

// The lists of the file's record and of the record held.
struct GuardReading::Lists {
    change_guard_lists::GuardFieldList before, after;
    // The comparison's own listings of entries of both: in the order of their tags, those of
    // one tag, those that stand on both sides.
    std::vector<change_guard_lists::GuardField*> beforeByTag, afterByTag, beforeOfTag, afterOfTag, beforeKept,
        afterKept;
};

namespace {

using change_guard_lists::GuardField;
using change_guard_lists::GuardFieldList;
using change_guard_lists::SubfieldList;

// The texts of the subfields of letter codes: a field's content.
std::vector<std::string> ContentValues(const GuardField& f) {
    std::vector<std::string> values;
    if (f.Control) {
        values.push_back(f.Shown);
        return values;
    }
    for (const auto& [code, text] : f.Subfields)
        if (!code.empty() && code[0] >= 'a' && code[0] <= 'z') values.push_back(text);
    if (values.empty())
        for (const auto& entry : f.Subfields) values.push_back(entry.second);
    return values;
}

// Text in characters other than ASCII in the decomposed form the reader keeps, added to
// `out`; most texts are ASCII or decomposed already, and need no record object.
void AddSettledText(std::string& out, std::string_view text, bool marc8, GuardReading& reading) {
    if (marc8 || !DecompositionChanges(text)) {
        out += text;
        return;
    }
    bool changed = false;
    out += reading.Decomposer().DecomposeUnicodeCharactersInString(std::string(text), changed);
}

// A data field's indicators as its octets stand: what stands before its first delimiter,
// at most two octets.
std::string_view RawIndicators(std::string_view data) {
    return data.substr(0, std::min<size_t>(data.find(kDelimiter), 2));
}

// Each subfield of a data field's octets, split at the delimiters, given to `each` with its
// code and its text as the octets stand.
// A doubled delimiter is split as the reader splits it: the second one is the code, the
// text runs to the next delimiter after it (split as two, an empty subfield and one of the
// text's first octet, every such field of a file read unchanged would differ).
template <class Each>
void ForEachRawSubfield(std::string_view data, Each each) {
    for (size_t p = data.find(kDelimiter); p != std::string_view::npos;) {
        const bool doubled = p + 2 < data.size() && data[p + 1] == kDelimiter;
        const size_t next = data.find(kDelimiter, p + (doubled ? 2 : 1));
        const std::string_view sub = data.substr(p + 1, next == std::string_view::npos ? std::string_view::npos : next - p - 1);
        if (!sub.empty()) each(sub.substr(0, 1), sub.substr(1));
        p = next;
    }
}

// A shown text's indicators; its subfields follow, each "$", its code and its text.
void ShowIndicators(std::string& shown, std::string_view indicators) {
    shown.clear();
    for (const char c : indicators) shown += c == ' ' ? '_' : c;
    shown += ' ';
}

// A data field of the octets `data`: its indicators, and its shown text.
void ShowDataField(GuardField& f, std::string_view data, GuardReading& reading) {
    f.Indicators.assign(RawIndicators(data));
    std::string& shown = f.Shown;
    shown.reserve(data.size() + 2);
    ShowIndicators(shown, f.Indicators);
    ForEachRawSubfield(data, [&shown, &f, &reading](std::string_view code, std::string_view text) {
        shown += '$';
        shown += code;
        AddSettledText(shown, text, f.Marc8, reading);
    });
}

// Fills in the subfields of a field that no field of the other side matches.
void Spell(GuardField& f, GuardReading& reading) {
    if (!f.Subfields.empty()) return;
    if (f.View) {
        for (const SubfieldView sub : f.View->Subfields()) f.Subfields.emplace_back(sub.Code, sub.Text);
    } else if (!f.Control) {
        ForEachRawSubfield(f.Octets, [&f, &reading](std::string_view code, std::string_view text) {
            std::string settled;
            AddSettledText(settled, text, f.Marc8, reading);
            f.Subfields.emplace_back(code, std::move(settled));
        });
    }
}

// A data field's indicators and shown text, from the record's field or from its octets.
void MakeShown(GuardField& f, GuardReading& reading) {
    if (f.ShownMade) return;
    f.ShownMade = true;
    if (!f.View) {
        ShowDataField(f, f.Octets, reading);
        return;
    }
    const FieldView field = *f.View;
    f.Indicators.assign(field.Indicators());
    // Measured first: grown as it is built, a long field's text took three or four
    // allocations.
    size_t length = f.Indicators.size() + 1;
    for (const SubfieldView sub : field.Subfields()) length += 1 + sub.Code.size() + sub.Text.size();
    f.Shown.reserve(length);
    ShowIndicators(f.Shown, f.Indicators);
    for (const SubfieldView sub : field.Subfields()) {
        f.Shown += '$';
        f.Shown += sub.Code;
        f.Shown += sub.Text;
    }
}

void GuardFields(const Utf8MarcRecordClass& record, GuardFieldList& fields) {
    fields.Clear();
    fields.Reserve(static_cast<size_t>(std::max(0, record.FldCount())));
    const bool marc8 = record.CharacterSetOut() == "M";
    for (const FieldView field : record.Fields()) {
        GuardField& f = fields.Add();
        f.Marc8 = marc8;
        f.SetTag(field.Tag());
        f.Control = field.IsControl();
        if (f.Control && !IsControlFieldTag(std::string(f.Tag))) {
            // Kept as it came: compared as the file's octets are.
            f.Control = false;
            f.Octets = field.KeptOctets();
        } else if (f.Control) {
            f.Shown.assign(field.ControlData());
            f.ShownMade = true;
        } else {
            f.View = field;
        }
    }
}

// The fields of an ISO 2709 record as its octets stand: the directory's entries, each
// field's indicators and subfields split at the delimiters, nothing filed, settled or
// mended. UTF-8 text in characters other than ASCII is put in the decomposed form the
// reader keeps (the same text in either form is no change); MARC-8 octets stand as they
// are. False for a record whose leader or directory does not hold.
bool RawGuardFields(const std::string& iso, GuardFieldList& fields, bool marc8) {
    fields.Clear();
    if (iso.size() < 25) return false;
    const long base = LeadingDigitsValue(std::string_view(iso).substr(12, 5));
    if (base < 25 || static_cast<size_t>(base) > iso.size()) return false;
    for (size_t at = 24; at + 12 <= static_cast<size_t>(base) && iso[at] != kEndOfField; at += 12) {
        // Within the text (at + 12 <= base <= size): views, not checked cuts.
        const std::string_view entry(iso.data() + at, 12);
        // The length (four digits) and the start (five), each octet found a digit first.
        size_t length = 0, start = 0;
        for (size_t k = 3; k < 12; ++k) {
            if (!IsDigit(entry[k])) return false;
            size_t& number = k < 7 ? length : start;
            number = number * 10 + static_cast<size_t>(entry[k] - '0');
        }
        start += static_cast<size_t>(base);
        if (length == 0 || start + length > iso.size()) return false;
        std::string_view data(iso.data() + start, length);
        if (!data.empty() && data.back() == kEndOfField) data.remove_suffix(1);
        GuardField& f = fields.Add();
        f.Marc8 = marc8;
        f.SetTag(std::string_view(entry.data(), 3));
        f.Control = f.Tag[0] == '0' && f.Tag[1] == '0';
        if (f.Control) {
            f.Shown.assign(data);
            f.ShownMade = true;
        } else {
            f.Octets = data;
        }
    }
    return true;
}

// Whether a data field's octets are the record's field `field` written out: its indicators,
// then for each subfield a delimiter, its code and its text, no delimiter but those, and
// each text one that settling leaves as it is. ShowDataField then splits the octets into
// the field's own subfields, and both are shown alike; false says nothing.
bool OctetsHoldField(std::string_view data, bool marc8, const FieldView& field) {
    const std::string_view indicators = field.Indicators();
    if (indicators.size() > 2 || data.size() < indicators.size()) return false;
    for (size_t i = 0; i < indicators.size(); ++i)
        if (indicators[i] != data[i] || indicators[i] == kDelimiter) return false;
    size_t at = indicators.size(), subfields = 0;
    // Text in ASCII alone is settled as it stands.
    const bool settled = marc8 || NextOctetFrom0x80(data, 0) == data.size();
    for (const SubfieldView sub : field.Subfields()) {
        if (at + 2 > data.size() || data[at] != kDelimiter || sub.Code.size() != 1 || data[at + 1] != sub.Code[0])
            return false;
        at += 2;
        const size_t length = sub.Text.size();
        if (length > data.size() - at || std::memcmp(data.data() + at, sub.Text.data(), length) != 0 ||
            (!settled && DecompositionChanges(sub.Text)))
            return false;
        at += length;
        ++subfields;
    }
    // No delimiter but those that open the subfields: none in a text, nor a code of one.
    return at == data.size() &&
           static_cast<size_t>(std::count(data.begin(), data.end(), kDelimiter)) == subfields;
}

// Whether two data fields are shown alike by their parts alone, before either text is made:
// the same octets in the same set; a field of octets holding the record's field; two
// record fields of the same indicators and subfields. False says nothing.
bool SamePartsShown(const GuardField& a, const GuardField& b) {
    if (a.Control || b.Control) return false;
    if (!a.View && !b.View) return a.Marc8 == b.Marc8 && a.Octets == b.Octets;
    if (!a.View) return OctetsHoldField(a.Octets, a.Marc8, *b.View);
    if (!b.View) return OctetsHoldField(b.Octets, b.Marc8, *a.View);
    if (a.View->Indicators() != b.View->Indicators()) return false;
    const SubfieldRange as = a.View->Subfields(), bs = b.View->Subfields();
    SubfieldRange::iterator i = as.begin(), j = bs.begin();
    for (; i != as.end() && j != bs.end(); ++i, ++j) {
        const SubfieldView x = *i, y = *j;
        if (x.Code != y.Code || x.Text != y.Text) return false;
    }
    return i == as.end() && j == bs.end();
}

// Whether the two fields are the same: the same tag, shown alike. Most fields stand as they
// were, and their parts show it without a text made for either.
bool SameField(GuardField& a, GuardField& b, GuardReading& reading) {
    if (a.Same == &b) return true;
    if (!a.SameTag(b)) return false;
    if (!a.ShownMade || !b.ShownMade) {
        if (!SamePartsShown(a, b)) {
            MakeShown(a, reading);
            MakeShown(b, reading);
            if (a.Shown != b.Shown) return false;
        }
    } else if (a.Shown != b.Shown) {
        return false;
    }
    a.Same = &b;
    b.Same = &a;
    return true;
}

// Marks the fields that stand unchanged on both sides, each field matched once: each field
// before in turn with the first free field after that is the same. Only fields of one tag
// are the same, so matching the fields of each tag among themselves matches them all.
void MatchSameFields(const std::vector<GuardField*>& before, const std::vector<GuardField*>& after,
                     GuardReading& reading) {
    for (GuardField* f : before) f->Kept = false;
    for (GuardField* f : after) f->Kept = false;
    for (GuardField* b : before)
        for (GuardField* a : after)
            if (!a->Kept && SameField(*b, *a, reading)) {
                b->Kept = a->Kept = true;
                break;
            }
}

// Positions of a fixed-length text that differ, in runs: "008/33 changed from 'c' to 'a'".
void PositionRuns(const std::string& tag, const std::string& label, const std::string& before,
                  const std::string& after, const std::vector<std::pair<int, int>>& ignored,
                  std::vector<RecordChange>& changes) {
    if (before == after) return;
    const int length = static_cast<int>(std::max(before.size(), after.size()));
    auto at = [](const std::string& text, int i) {
        return i < static_cast<int>(text.size()) ? std::string(1, text[static_cast<size_t>(i)]) : std::string();
    };
    auto skipped = [&ignored](int i) {
        return std::any_of(ignored.begin(), ignored.end(), [i](const auto& r) { return i >= r.first && i <= r.second; });
    };
    for (int i = 0; i < length;) {
        if (skipped(i) || at(before, i) == at(after, i)) {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < length && !skipped(last + 1) && at(before, last + 1) != at(after, last + 1)) ++last;
        RecordChange c;
        c.Tag = tag;
        c.Kind = RecordChangeKind::PositionsChanged;
        c.FirstPosition = i;
        c.LastPosition = last;
        auto two = [](int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
        std::string from, to;
        for (int p = i; p <= last; ++p) {
            from += at(before, p);
            to += at(after, p);
        }
        c.Text = label + "/" + two(i) + (last > i ? "-" + two(last) : std::string()) + " changed from '" + from +
                 "' to '" + to + "'";
        changes.push_back(std::move(c));
        i = last + 1;
    }
}

bool OwnCode(const std::string& code) {
    return code == "2" || code == "0" || code == "1" || code == "3" || code == "s" || code == "t" || code == "u" ||
           code == "v";
}

// Whether the subfields of `to` are, but for the vocabulary and link subfields a field
// of its own gets, subfields of `from` (the fields of `from` shared out among `to`).
bool SharedOut(const std::vector<const GuardField*>& from, const std::vector<const GuardField*>& to) {
    std::vector<std::pair<std::string, std::string>> pool;
    for (const GuardField* f : from) pool.insert(pool.end(), f->Subfields.begin(), f->Subfields.end());
    for (const GuardField* f : to) {
        bool content = false;
        for (const auto& sub : f->Subfields) {
            const bool own = OwnCode(sub.first);
            if (std::find(pool.begin(), pool.end(), sub) != pool.end()) content = content || !own;
            else if (!own) return false;
        }
        if (!content) return false;
    }
    return true;
}

// Which subfields of `a` stand unchanged in `b`, in order (a longest common run of
// entries): the pairs of their places.
std::vector<std::pair<size_t, size_t>> CommonSubfields(const SubfieldList& a, const SubfieldList& b) {
    // longest(i, j): the longest common run of a from i on and b from j on.
    const size_t width = b.size() + 1;
    std::vector<int> table((a.size() + 1) * width, 0);
    auto longest = [&table, width](size_t i, size_t j) -> int& { return table[i * width + j]; };
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            longest(i, j) = a[i] == b[j] ? longest(i + 1, j + 1) + 1 : std::max(longest(i + 1, j), longest(i, j + 1));
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] == b[j]) {
            pairs.emplace_back(i++, j++);
        } else if (longest(i + 1, j) >= longest(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return pairs;
}

RecordChange ChangeOf(const GuardField& field, RecordChangeKind kind) {
    RecordChange c;
    c.Tag = std::string(field.Tag);
    c.Kind = kind;
    c.Occurrence = field.Occurrence;
    c.Values = ContentValues(field);
    return c;
}

// Where the tag has more than one field, a subfield's line says which.
std::string WhichField(const GuardField& field, size_t fieldsOfTag) {
    if (fieldsOfTag < 2) return std::string();
    const int n = field.Occurrence;
    const char* suffix = n % 100 >= 11 && n % 100 <= 13 ? "th" : n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    return " (the " + std::to_string(n) + suffix + " " + std::string(field.Tag) + ")";
}

// The subfields a field lost, gained and changed, each a change of its own: a subfield of
// a code that stands between the same unchanged neighbours on both sides had its text
// changed. Indicators changed, or the same subfields in another order, are one change
// of the field.
void FieldChanges(const GuardField& before, const GuardField& after, size_t fieldsOfTag,
                  std::vector<RecordChange>& changes) {
    // The same subfields in another order: compared sorted.
    auto sameSubfields = [&before, &after] {
        if (before.Subfields.size() != after.Subfields.size()) return false;
        SubfieldList sortedBefore = before.Subfields, sortedAfter = after.Subfields;
        std::sort(sortedBefore.begin(), sortedBefore.end());
        std::sort(sortedAfter.begin(), sortedAfter.end());
        return sortedBefore == sortedAfter;
    };
    if (before.Control || before.Indicators != after.Indicators || sameSubfields()) {
        RecordChange c = ChangeOf(before, RecordChangeKind::FieldChanged);
        c.Before = before.Shown;
        c.After = after.Shown;
        const std::vector<std::string> more = ContentValues(after);
        c.Values.insert(c.Values.end(), more.begin(), more.end());
        c.Text = c.Tag + " changed: " + before.Shown + " to " + after.Shown;
        changes.push_back(std::move(c));
        return;
    }
    const std::string which = WhichField(before, fieldsOfTag);
    const std::string tag(after.Tag);
    std::vector<std::pair<size_t, size_t>> pairs = CommonSubfields(before.Subfields, after.Subfields);
    pairs.emplace_back(before.Subfields.size(), after.Subfields.size());
    size_t i = 0, j = 0;
    for (const auto& [bi, aj] : pairs) {
        std::vector<bool> used(aj - j, false);
        for (; i < bi; ++i) {
            const auto& [code, text] = before.Subfields[i];
            RecordChange c = ChangeOf(before, RecordChangeKind::SubfieldRemoved);
            c.Code = code;
            c.Before = text;
            for (size_t k = j; k < aj; ++k) {
                if (used[k - j] || after.Subfields[k].first != code) continue;
                used[k - j] = true;
                c.Kind = RecordChangeKind::SubfieldChanged;
                c.After = after.Subfields[k].second;
                break;
            }
            // Quoted, so that a blank at the end of a text shows.
            c.Text = c.Kind == RecordChangeKind::SubfieldChanged
                         ? tag + " $" + code + " changed from '" + text + "' to '" + c.After + "'" + which
                         : tag + " $" + code + " " + text + " removed" + which;
            changes.push_back(std::move(c));
        }
        for (size_t k = j; k < aj; ++k) {
            if (used[k - j]) continue;
            RecordChange c = ChangeOf(before, RecordChangeKind::SubfieldAdded);
            c.Code = after.Subfields[k].first;
            c.After = after.Subfields[k].second;
            c.Text = tag + " $" + c.Code + " " + c.After + " added" + which;
            changes.push_back(std::move(c));
        }
        i = bi + 1;
        j = aj + 1;
    }
}

// The fields of one tag, matched (MatchSameFields).
void TagChanges(const std::string& tag, const std::vector<GuardField*>& before,
                const std::vector<GuardField*>& after, std::vector<RecordChange>& changes) {
    std::vector<const GuardField*> gone, come;
    for (const GuardField* f : before)
        if (!f->Kept) gone.push_back(f);
    for (const GuardField* f : after)
        if (!f->Kept) come.push_back(f);
    if (gone.empty() && come.empty()) return;
    const size_t fieldsOfTag = std::max(before.size(), after.size());

    auto added = [&](const GuardField& f) {
        RecordChange c = ChangeOf(f, RecordChangeKind::FieldAdded);
        c.After = f.Shown;
        c.Text = tag + " added: " + tag + " " + f.Shown;
        changes.push_back(std::move(c));
    };
    auto count = [](size_t n) { return std::to_string(n) + (n == 1 ? " field" : " fields"); };
    // A split: the new fields that hold only subfields of the fields gone share them out;
    // a new field with text of its own beside them is an addition. What the split does
    // not keep is a subfield removed.
    if (!gone.empty()) {
        std::vector<const GuardField*> pooled, other;
        for (const GuardField* f : come) (SharedOut(gone, {f}) ? pooled : other).push_back(f);
        if (pooled.size() > gone.size() && SharedOut(gone, pooled)) {
            RecordChange c = ChangeOf(*gone.front(), RecordChangeKind::FieldsSplit);
            c.Text = gone.size() == 1 ? tag + " split into " + count(pooled.size())
                                      : tag + ": " + count(gone.size()) + " split into " + count(pooled.size());
            changes.push_back(std::move(c));
            for (const GuardField* old : gone)
                for (const auto& sub : old->Subfields) {
                    if (OwnCode(sub.first)) continue;
                    const bool kept = std::any_of(pooled.begin(), pooled.end(), [&sub](const GuardField* f) {
                        return std::find(f->Subfields.begin(), f->Subfields.end(), sub) != f->Subfields.end();
                    });
                    if (kept) continue;
                    RecordChange lost = ChangeOf(*old, RecordChangeKind::SubfieldRemoved);
                    lost.Code = sub.first;
                    lost.Before = sub.second;
                    lost.Text = tag + " $" + sub.first + " " + sub.second + " removed" + WhichField(*old, fieldsOfTag);
                    changes.push_back(std::move(lost));
                }
            for (const GuardField* f : other) added(*f);
            return;
        }
    }
    if (!come.empty() && gone.size() > come.size() && SharedOut(come, gone)) {
        RecordChange c = ChangeOf(*gone.front(), RecordChangeKind::FieldsJoined);
        c.Text = tag + ": " + count(gone.size()) + " joined into " + count(come.size());
        changes.push_back(std::move(c));
        return;
    }
    // Each field gone is paired with the field come that keeps most of its subfields (the
    // first of equals); what stays unpaired was added or removed.
    std::vector<bool> taken(come.size(), false);
    for (const GuardField* old : gone) {
        int best = -1, bestShared = -1;
        for (size_t j = 0; j < come.size(); ++j) {
            if (taken[j]) continue;
            int shared = 0;
            for (const auto& sub : old->Subfields)
                shared += std::count(come[j]->Subfields.begin(), come[j]->Subfields.end(), sub) > 0 ? 1 : 0;
            if (shared > bestShared) {
                best = static_cast<int>(j);
                bestShared = shared;
            }
        }
        if (best < 0) {
            RecordChange c = ChangeOf(*old, RecordChangeKind::FieldRemoved);
            c.Before = old->Shown;
            c.Text = tag + " removed: " + tag + " " + old->Shown;
            changes.push_back(std::move(c));
            continue;
        }
        taken[static_cast<size_t>(best)] = true;
        FieldChanges(*old, *come[static_cast<size_t>(best)], fieldsOfTag, changes);
    }
    for (size_t j = 0; j < come.size(); ++j)
        if (!taken[j]) added(*come[j]);
}

// The fields of one hundred (the 4XX) that stand unchanged in both, in another order; the
// fields are matched (MatchSameFields).
void OrderChanges(GuardReading& reading, std::vector<RecordChange>& changes) {
    GuardReading::Lists& lists = reading.FieldLists();
    // The fields that stand on both sides, in the order of each side: as many on each, the
    // same number of each hundred.
    std::vector<GuardField*>& bOrder = lists.beforeKept;
    std::vector<GuardField*>& aOrder = lists.afterKept;
    bOrder.clear();
    aOrder.clear();
    for (GuardField& f : lists.before)
        if (f.Kept && !f.Tag.empty()) bOrder.push_back(&f);
    for (GuardField& f : lists.after)
        if (f.Kept && !f.Tag.empty()) aOrder.push_back(&f);
    for (char hundred = '0'; hundred <= '9'; ++hundred) {
        // The hundred's fields on each side, walked side by side.
        bool same = true, oneTag = true;
        const GuardField* first = nullptr;
        for (size_t i = 0, j = 0;; ++i, ++j) {
            while (i < bOrder.size() && bOrder[i]->Tag[0] != hundred) ++i;
            while (j < aOrder.size() && aOrder[j]->Tag[0] != hundred) ++j;
            if (i == bOrder.size() || j == aOrder.size()) break;
            if (first == nullptr) first = bOrder[i];
            same = same && SameField(*bOrder[i], *aOrder[j], reading);
            oneTag = oneTag && bOrder[i]->SameTag(*first);
        }
        if (same) continue;
        RecordChange c;
        c.Kind = RecordChangeKind::FieldsReordered;
        c.Tag = oneTag ? std::string(first->Tag) : std::string(1, hundred) + "XX";
        c.Text = oneTag ? c.Tag + " fields put in another order" : c.Tag + " put in another order";
        changes.push_back(std::move(c));
    }
    // Fields of one hundred put among those of another (a 100 the file gave before its 046):
    // told by the first field that no longer stands where it stood among the others.
    for (size_t k = 0; k < bOrder.size() && k < aOrder.size(); ++k) {
        if (bOrder[k]->Tag[0] == aOrder[k]->Tag[0]) continue;
        RecordChange c;
        c.Kind = RecordChangeKind::FieldsReordered;
        c.Tag = std::string(bOrder[k]->Tag);
        c.Text = c.Tag + " put after " + std::string(aOrder[k]->Tag) + ": the fields put in another order";
        changes.push_back(std::move(c));
        break;
    }
}

// The changes between the reading's two lists of fields (FieldLists).
std::vector<RecordChange> Changes(const std::string& leaderBefore, const std::string& leaderAfter,
                                  GuardReading& reading) {
    GuardReading::Lists& lists = reading.FieldLists();
    GuardFieldList& before = lists.before;
    GuardFieldList& after = lists.after;
    std::vector<RecordChange> changes;
    // The record length (00-04) and the base address of data (12-16) follow from the rest.
    PositionRuns("000", "Leader", leaderBefore, leaderAfter, {{0, 4}, {12, 16}}, changes);
    // The same fields in the same order: nothing beyond the leader changed.
    const auto same = [&reading](GuardField& b, GuardField& a) { return SameField(b, a, reading); };
    if (std::equal(before.begin(), before.end(), after.begin(), after.end(), same)) return changes;
    // The fields of each tag on both sides, the tags in order, each tag's fields in the
    // order of their record.
    auto byTag = [](GuardFieldList& fields, std::vector<GuardField*>& sorted) {
        sorted.clear();
        for (GuardField& f : fields) sorted.push_back(&f);
        const auto tagOrder = [](const GuardField* a, const GuardField* b) { return a->TagBefore(*b); };
        // Most records list their fields in the order of their tags already.
        if (!std::is_sorted(sorted.begin(), sorted.end(), tagOrder)) std::stable_sort(sorted.begin(), sorted.end(), tagOrder);
    };
    std::vector<GuardField*>& b = lists.beforeByTag;
    std::vector<GuardField*>& a = lists.afterByTag;
    byTag(before, b);
    byTag(after, a);
    std::vector<GuardField*>& bTag = lists.beforeOfTag;
    std::vector<GuardField*>& aTag = lists.afterOfTag;
    for (size_t i = 0, j = 0; i < b.size() || j < a.size();) {
        const GuardField& first = j == a.size() || (i < b.size() && b[i]->TagBefore(*a[j])) ? *b[i] : *a[j];
        bTag.clear();
        aTag.clear();
        for (; i < b.size() && b[i]->SameTag(first); ++i) {
            b[i]->Occurrence = static_cast<int>(bTag.size()) + 1;
            bTag.push_back(b[i]);
        }
        for (; j < a.size() && a[j]->SameTag(first); ++j) {
            a[j]->Occurrence = static_cast<int>(aTag.size()) + 1;
            aTag.push_back(a[j]);
        }
        MatchSameFields(bTag, aTag, reading);
        // A tag whose fields all stand on both sides changed nothing.
        size_t unkept = 0;
        for (GuardField* f : bTag)
            if (!f->Kept) MakeShown(*f, reading), Spell(*f, reading), ++unkept;
        for (GuardField* f : aTag)
            if (!f->Kept) MakeShown(*f, reading), Spell(*f, reading), ++unkept;
        if (unkept == 0) continue;
        const std::string tag(first.Tag);
        // One 008 changed is told by its positions.
        if (tag == "008" && bTag.size() == 1 && aTag.size() == 1) {
            PositionRuns("008", "008", bTag.front()->Shown, aTag.front()->Shown, {}, changes);
            continue;
        }
        TagChanges(tag, bTag, aTag, changes);
    }
    OrderChanges(reading, changes);
    return changes;
}

// Whether the message names one of the positions first..last after "008/" or "leader/"
// (a position or a run, "008/29" or "008/32-33").
bool NamesPosition(const std::string& lowerText, const std::string& prefix, int first, int last) {
    for (size_t at = lowerText.find(prefix); at != std::string::npos; at = lowerText.find(prefix, at + 1)) {
        size_t p = at + prefix.size();
        if (p >= lowerText.size() || !IsDigit(lowerText[p])) continue;
        const long from = LeadingDigitsValue(std::string_view(lowerText).substr(p));
        while (p < lowerText.size() && IsDigit(lowerText[p])) ++p;
        long to = from;
        if (p + 1 < lowerText.size() && lowerText[p] == '-' && IsDigit(lowerText[p + 1]))
            to = LeadingDigitsValue(std::string_view(lowerText).substr(p + 1));
        if (from <= last && to >= first) return true;
    }
    return false;
}

bool HasAny(const std::string& lowerText, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&lowerText](const char* w) { return lowerText.find(w) != std::string::npos; });
}

bool AsciiAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A text as lines and values are compared: ASCII in lower case, delimiters as "$", runs of
// blanks as one.
std::string Compared(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == kDelimiter) c = '$';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += LowerAscii(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Whether the line holds the value as a whole (not inside a longer word); its closing
// punctuation is left out, as a line quoting it would leave it.
bool NamesValue(const std::string& line, const std::string& value) {
    std::string v = Compared(value);
    while (!v.empty() && std::string_view(" .,:;/").find(v.back()) != std::string_view::npos) v.pop_back();
    while (!v.empty() && v.front() == ' ') v.erase(0, 1);
    if (v.empty()) return true;
    for (size_t at = line.find(v); at != std::string::npos; at = line.find(v, at + 1)) {
        // A subfield's code before it ("$aOrtega") is no part of a word.
        const bool opens = at == 0 || !AsciiAlnum(line[at - 1]) || !AsciiAlnum(v.front()) || (at >= 2 && line[at - 2] == '$');
        const size_t end = at + v.size();
        const bool closes = end >= line.size() || !AsciiAlnum(line[end]) || !AsciiAlnum(v.back());
        if (opens && closes) return true;
    }
    return false;
}

bool NamesTag(const std::string& line, const std::string& messageTag, const std::string& tag) {
    if (messageTag == tag || line.compare(0, 3, tag) == 0) return true;
    for (size_t at = line.find(tag); at != std::string::npos; at = line.find(tag, at + 1)) {
        const bool opens = at == 0 || !IsDigit(line[at - 1]);
        const bool closes = at + 3 >= line.size() || !IsDigit(line[at + 3]);
        if (opens && closes) return true;
    }
    return false;
}

bool NamesCode(const std::string& line, const std::string& code) {
    return line.find("$" + code) != std::string::npos || line.find("subfield " + code) != std::string::npos;
}

// The first of a field's content values: what a line adding or removing it names.
const std::string& FirstValue(const RecordChange& change) {
    static const std::string none;
    return change.Values.empty() ? none : change.Values.front();
}

}  // namespace

bool LineNamesChange(const RecordChange& change, const std::string& messageTag, const std::string& messageText) {
    if (!messageText.empty() && messageText[0] == '*') return false;
    const std::string line = Compared(messageText);
    switch (change.Kind) {
        case RecordChangeKind::PositionsChanged:
            return NamesPosition(line, change.Tag == "000" ? "leader/" : "008/", change.FirstPosition,
                                 change.LastPosition);
        case RecordChangeKind::FieldsReordered:
            return !messageTag.empty() && messageTag[0] == change.Tag[0] && HasAny(line, {"order"});
        default:
            break;
    }
    if (!NamesTag(line, messageTag, change.Tag)) return false;
    switch (change.Kind) {
        case RecordChangeKind::FieldAdded:
            return HasAny(line, {"add", "creat", "generat", "insert", "suppl"}) && NamesValue(line, FirstValue(change));
        case RecordChangeKind::FieldRemoved:
            return HasAny(line, {"remov", "delet", "drop"}) && NamesValue(line, FirstValue(change));
        case RecordChangeKind::SubfieldAdded:
            return NamesCode(line, change.Code) && HasAny(line, {"add", "insert", "suppl", "creat", "generat"}) &&
                   NamesValue(line, change.After);
        case RecordChangeKind::SubfieldRemoved:
            return NamesCode(line, change.Code) && HasAny(line, {"remov", "delet", "drop"}) &&
                   NamesValue(line, change.Before);
        case RecordChangeKind::SubfieldChanged:
            // Both texts: a recoding that keeps the value is named by both of its forms.
            // One of them as changed or recast ("Recast 100: $aQuarnby, Ann,$d1950-") names the
            // subfield too.
            if (!NamesCode(line, change.Code)) return false;
            if (NamesValue(line, change.Before) && NamesValue(line, change.After)) return true;
            return (NamesValue(line, change.Before) || NamesValue(line, change.After)) &&
                   HasAny(line, {"chang", "recod", "recast", "replac", "correct"});
        case RecordChangeKind::FieldsSplit:
            return HasAny(line, {"split", "separat", "divid"});
        case RecordChangeKind::FieldsJoined:
            return HasAny(line, {"join", "combin", "merg"});
        default:
            return HasAny(line, {"chang", "recod", "recast", "replac", "correct", "convert"}) &&
                   NamesValue(line, FirstValue(change));
    }
}

std::vector<int> LinesTellingChanges(const std::vector<RecordChange>& changes,
                                     const std::vector<MessageRecord>& changeMessages) {
    std::vector<int> telling(changes.size(), -1);
    std::vector<std::string> boundTo(changeMessages.size());
    for (size_t c = 0; c < changes.size(); ++c) {
        const RecordChange& change = changes[c];
        const bool binds =
            change.Kind != RecordChangeKind::PositionsChanged && change.Kind != RecordChangeKind::FieldsReordered;
        const std::string key = change.Tag + (change.Kind == RecordChangeKind::FieldAdded ? "+" : "#") +
                                std::to_string(change.Occurrence);
        // Of the lines free for this field, the one already telling it, else the one that
        // names most of the field's text (the line of the field among fields of one tag).
        int best = -1, bestScore = -1;
        for (size_t m = 0; m < changeMessages.size(); ++m) {
            if (binds && !boundTo[m].empty() && boundTo[m] != key) continue;
            const MessageRecord& message = changeMessages[m];
            if (!LineNamesChange(change, message.Tag, message.MessageText)) continue;
            int score = boundTo[m] == key ? 1000 : 0;
            const std::string line = Compared(message.MessageText);
            for (const std::string& value : change.Values) score += NamesValue(line, value) ? 1 : 0;
            if (score > bestScore) {
                best = static_cast<int>(m);
                bestScore = score;
            }
        }
        if (best < 0) continue;
        telling[c] = best;
        if (binds) boundTo[static_cast<size_t>(best)] = key;
    }
    return telling;
}

GuardReading::GuardReading() = default;
GuardReading::~GuardReading() = default;

Utf8MarcRecordClass& GuardReading::Reader() {
    if (!reader_) reader_ = std::make_unique<Utf8MarcRecordClass>();
    return *reader_;
}

Utf8MarcRecordClass& GuardReading::Decomposer() {
    if (!decomposer_) decomposer_ = std::make_unique<Utf8MarcRecordClass>();
    return *decomposer_;
}

GuardReading::Lists& GuardReading::FieldLists() {
    if (!lists_) lists_ = std::make_unique<Lists>();
    return *lists_;
}

std::vector<RecordChange> RecordChanges(const std::string& beforeIso, const std::string& afterIso) {
    Utf8MarcRecordClass before, after;
    // A record turned from MARC-8 into UTF-8 (Leader/09) is compared in UTF-8, field by
    // field: its octets all differ, its text need not.
    const bool sameSet = Mid(beforeIso, 10, 1) == Mid(afterIso, 10, 1);
    auto read = [sameSet](Utf8MarcRecordClass& record, const std::string& iso) {
        if (!sameSet) {
            record.SetCharacterSetOut("U");
            record.SetMarcRecordIn(iso);
            const std::string utf8 = record.MarcRecordOut();
            record.SetMarcRecordIn(utf8);
            return;
        }
        record.SetMarcRecordIn(iso);
    };
    read(before, beforeIso);
    read(after, afterIso);
    GuardReading reading;
    GuardReading::Lists& lists = reading.FieldLists();
    GuardFields(before, lists.before);
    GuardFields(after, lists.after);
    return Changes(Left(beforeIso, 24), Left(afterIso, 24), reading);
}

std::vector<RecordChange> RecordChanges(const Utf8MarcRecordClass& before, const Utf8MarcRecordClass& after) {
    GuardReading reading;
    GuardReading::Lists& lists = reading.FieldLists();
    GuardFields(before, lists.before);
    GuardFields(after, lists.after);
    return Changes(before.Leader(), after.Leader(), reading);
}

std::vector<RecordChange> RecordChanges(const std::string& beforeIso, const Utf8MarcRecordClass& after) {
    GuardReading reading;
    return RecordChanges(beforeIso, after, reading);
}

std::vector<RecordChange> RecordChanges(const std::string& beforeIso, const Utf8MarcRecordClass& after,
                                        GuardReading& reading) {
    GuardReading::Lists& lists = reading.FieldLists();
    GuardFieldList& before = lists.before;
    // In one set on both sides (UTF-8, or MARC-8 held in MARC-8) the file's own octets are
    // the start; otherwise (and where the directory does not hold) the record as read into
    // UTF-8. A MARC-8 record read into UTF-8 against one held in MARC-8 would differ in
    // every field with a diacritic.
    const char afterSet9 = after.Leader().size() > 9 ? after.Leader()[9] : '\0';
    const bool utf8 = Mid(beforeIso, 10, 1) == "a" && afterSet9 == 'a';
    const bool marc8 = Mid(beforeIso, 10, 1) == " " && afterSet9 == ' ' && after.CharacterSetOut() == "M";
    if (!(utf8 || marc8) || !RawGuardFields(beforeIso, before, marc8)) {
        Utf8MarcRecordClass& read = reading.Reader();
        // Emptied first, so that the set is asked for before a read, as of a fresh object.
        read.SetMarcRecordIn(std::string());
        read.SetCharacterSetOut(marc8 ? "M" : "U");
        read.SetMarcRecordIn(beforeIso);
        if (!utf8 && !marc8) read.SetMarcRecordIn(read.MarcRecordOut());
        GuardFields(read, before);
    }
    GuardFields(after, lists.after);
    return Changes(Left(beforeIso, 24), after.Leader(), reading);
}

bool ReorderingIsRead(const RecordChange& change, const std::vector<std::string>& readerLines) {
    if (change.Kind != RecordChangeKind::FieldsReordered) return false;
    const bool hundred = change.Tag.size() == 3 && change.Tag.substr(1) == "XX";
    for (const std::string& line : readerLines)
        for (const std::string& tag : TagsPutInFilingOrder(line))
            if (tag == change.Tag || (hundred && !tag.empty() && tag[0] == change.Tag[0])) return true;
    return false;
}

namespace {

std::vector<std::string> Tell(const std::vector<RecordChange>& changes, MessageCentralClass& centre,
                              const std::vector<std::string>& readerLines) {
    std::vector<std::string> told;
    // Judged against the steps' messages alone, each line telling one field's changes.
    const std::vector<int> telling = LinesTellingChanges(changes, centre.ChangeMessages());
    for (size_t c = 0; c < changes.size(); ++c) {
        const RecordChange& change = changes[c];
        // What the reader's lines name is told once, there.
        if (telling[c] >= 0 || ReorderingIsRead(change, readerLines)) continue;
        centre.AddChangeMessage(change.Tag, 0, 0, change.Text, "", 0);
        told.push_back(change.Text);
    }
    return told;
}

}  // namespace

std::vector<std::string> TellUntoldChanges(const std::string& beforeIso, const std::string& afterIso,
                                           MessageCentralClass& centre, const std::vector<std::string>& readerLines) {
    if (beforeIso == afterIso) return {};
    return Tell(RecordChanges(beforeIso, afterIso), centre, readerLines);
}

std::vector<std::string> TellUntoldChanges(const Utf8MarcRecordClass& before, const Utf8MarcRecordClass& after,
                                           MessageCentralClass& centre, const std::vector<std::string>& readerLines) {
    return Tell(RecordChanges(before, after), centre, readerLines);
}

std::vector<std::string> TellUntoldChanges(const std::string& beforeIso, const Utf8MarcRecordClass& after,
                                           MessageCentralClass& centre, const std::vector<std::string>& readerLines) {
    return Tell(RecordChanges(beforeIso, after), centre, readerLines);
}

std::vector<std::string> TellUntoldChanges(const std::string& beforeIso, const Utf8MarcRecordClass& after,
                                           MessageCentralClass& centre, const std::vector<std::string>& readerLines,
                                           GuardReading& reading) {
    return Tell(RecordChanges(beforeIso, after, reading), centre, readerLines);
}
