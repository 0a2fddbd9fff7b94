#include "settings/change_guard.h"

#include <algorithm>
#include <map>
#include <utility>

#include "record/model/utf8_marc_record.h"
#include "record/order/filing_changes.h"
#include "record/text/text_helpers.h"

namespace {

struct GuardField {
    std::string Tag;
    std::string Shown;  // indicators ("_" for a blank) and subfields ("$" and the code), or the data
    std::vector<std::pair<std::string, std::string>> Subfields;
    std::string Indicators;
    bool Control = false;
};

std::string ShownSubfields(const std::vector<std::pair<std::string, std::string>>& subfields) {
    std::string shown;
    for (const auto& [code, text] : subfields) shown += "$" + code + text;
    return shown;
}

std::vector<GuardField> GuardFields(const Utf8MarcRecordClass& record) {
    std::vector<GuardField> fields;
    for (const FieldView field : record.Fields()) {
        GuardField f;
        f.Tag = std::string(field.Tag());
        f.Control = field.IsControl();
        if (f.Control) {
            f.Shown = std::string(field.ControlData());
        } else {
            f.Indicators = std::string(field.Indicators());
            for (const SubfieldView sub : field.Subfields()) f.Subfields.emplace_back(sub.Code, sub.Text);
            std::string indicators = f.Indicators;
            for (char& c : indicators)
                if (c == ' ') c = '_';
            f.Shown = indicators + " " + ShownSubfields(f.Subfields);
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

bool SameField(const GuardField& a, const GuardField& b) { return a.Tag == b.Tag && a.Shown == b.Shown; }

// Marks the fields that stand unchanged in both lists, each field matched once.
void MatchSameFields(const std::vector<const GuardField*>& before, const std::vector<const GuardField*>& after,
                     std::vector<bool>& beforeKept, std::vector<bool>& afterKept) {
    beforeKept.assign(before.size(), false);
    afterKept.assign(after.size(), false);
    for (size_t i = 0; i < before.size(); ++i)
        for (size_t j = 0; j < after.size(); ++j)
            if (!afterKept[j] && SameField(*before[i], *after[j])) {
                beforeKept[i] = afterKept[j] = true;
                break;
            }
}

// Positions of a fixed-length text that differ, in runs: "008/33 changed from 'c' to 'a'".
void PositionRuns(const std::string& tag, const std::string& label, const std::string& before,
                  const std::string& after, const std::vector<std::pair<int, int>>& ignored,
                  std::vector<RecordChange>& changes) {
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

// Whether `part` is `whole` with some entries left out, in the same order.
bool IsSubsequence(const std::vector<std::pair<std::string, std::string>>& part,
                   const std::vector<std::pair<std::string, std::string>>& whole) {
    size_t j = 0;
    for (const auto& entry : whole)
        if (j < part.size() && part[j] == entry) ++j;
    return j == part.size();
}

// The entries of `whole` that a subsequence `part` leaves out.
std::vector<std::pair<std::string, std::string>> LeftOut(const std::vector<std::pair<std::string, std::string>>& part,
                                                         const std::vector<std::pair<std::string, std::string>>& whole) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t j = 0;
    for (const auto& entry : whole) {
        if (j < part.size() && part[j] == entry) ++j;
        else out.push_back(entry);
    }
    return out;
}

// Whether the subfields of `to` are, but for the vocabulary and link subfields a field
// of its own gets, subfields of `from` (the fields of `from` shared out among `to`).
bool SharedOut(const std::vector<const GuardField*>& from, const std::vector<const GuardField*>& to) {
    std::vector<std::pair<std::string, std::string>> pool;
    for (const GuardField* f : from) pool.insert(pool.end(), f->Subfields.begin(), f->Subfields.end());
    for (const GuardField* f : to) {
        bool content = false;
        for (const auto& sub : f->Subfields) {
            const bool own = sub.first == "2" || sub.first == "0" || sub.first == "1" || sub.first == "3" ||
                             sub.first == "s" || sub.first == "t" || sub.first == "u" || sub.first == "v";
            if (std::find(pool.begin(), pool.end(), sub) != pool.end()) content = content || !own;
            else if (!own) return false;
        }
        if (!content) return false;
    }
    return true;
}

void FieldChanges(const GuardField& before, const GuardField& after, std::vector<RecordChange>& changes) {
    RecordChange c;
    c.Tag = after.Tag;
    if (!before.Control && before.Indicators == after.Indicators &&
        (IsSubsequence(before.Subfields, after.Subfields) || IsSubsequence(after.Subfields, before.Subfields))) {
        const bool added = after.Subfields.size() > before.Subfields.size();
        const auto entries = added ? LeftOut(before.Subfields, after.Subfields) : LeftOut(after.Subfields, before.Subfields);
        for (const auto& [code, text] : entries) {
            c.Kind = added ? RecordChangeKind::SubfieldAdded : RecordChangeKind::SubfieldRemoved;
            c.Code = code;
            c.Text = after.Tag + " $" + code + " " + text + (added ? " added" : " removed");
            changes.push_back(c);
        }
        return;
    }
    // One subfield's text changed: quoted, so that a blank at its end shows.
    if (!before.Control && before.Indicators == after.Indicators && before.Subfields.size() == after.Subfields.size()) {
        size_t differing = 0, at = 0;
        for (size_t k = 0; k < before.Subfields.size(); ++k) {
            if (before.Subfields[k].first != after.Subfields[k].first) differing = 2;
            if (before.Subfields[k].second != after.Subfields[k].second) {
                ++differing;
                at = k;
            }
        }
        if (differing == 1) {
            c.Kind = RecordChangeKind::SubfieldChanged;
            c.Code = after.Subfields[at].first;
            c.Text = after.Tag + " $" + c.Code + " changed from '" + before.Subfields[at].second + "' to '" +
                     after.Subfields[at].second + "'";
            changes.push_back(std::move(c));
            return;
        }
    }
    c.Kind = RecordChangeKind::FieldChanged;
    c.Text = after.Tag + " changed: " + before.Shown + " to " + after.Shown;
    changes.push_back(std::move(c));
}

void TagChanges(const std::string& tag, const std::vector<const GuardField*>& before,
                const std::vector<const GuardField*>& after, std::vector<RecordChange>& changes) {
    // The fields of the tag that stand in both, each matched once.
    std::vector<bool> beforeKept, afterKept;
    MatchSameFields(before, after, beforeKept, afterKept);
    std::vector<const GuardField*> gone, come;
    for (size_t i = 0; i < before.size(); ++i)
        if (!beforeKept[i]) gone.push_back(before[i]);
    for (size_t j = 0; j < after.size(); ++j)
        if (!afterKept[j]) come.push_back(after[j]);
    if (gone.empty() && come.empty()) return;

    auto count = [](size_t n) { return std::to_string(n) + (n == 1 ? " field" : " fields"); };
    if (!gone.empty() && come.size() > gone.size() && SharedOut(gone, come)) {
        RecordChange c{tag, RecordChangeKind::FieldsSplit, "", -1, -1, ""};
        c.Text = gone.size() == 1 ? tag + " split into " + count(come.size())
                                  : tag + ": " + count(gone.size()) + " split into " + count(come.size());
        changes.push_back(std::move(c));
        return;
    }
    if (!come.empty() && gone.size() > come.size() && SharedOut(come, gone)) {
        RecordChange c{tag, RecordChangeKind::FieldsJoined, "", -1, -1, ""};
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
            changes.push_back({tag, RecordChangeKind::FieldRemoved, "", -1, -1, tag + " removed: " + tag + " " + old->Shown});
            continue;
        }
        taken[static_cast<size_t>(best)] = true;
        FieldChanges(*old, *come[static_cast<size_t>(best)], changes);
    }
    for (size_t j = 0; j < come.size(); ++j)
        if (!taken[j])
            changes.push_back({tag, RecordChangeKind::FieldAdded, "", -1, -1, tag + " added: " + tag + " " + come[j]->Shown});
}

// The fields of one hundred (the 4XX) that stand unchanged in both, in another order.
void OrderChanges(const std::vector<GuardField>& before, const std::vector<GuardField>& after,
                  std::vector<RecordChange>& changes) {
    for (char hundred = '1'; hundred <= '9'; ++hundred) {
        std::vector<const GuardField*> b, a;
        for (const GuardField& f : before)
            if (!f.Tag.empty() && f.Tag[0] == hundred) b.push_back(&f);
        for (const GuardField& f : after)
            if (!f.Tag.empty() && f.Tag[0] == hundred) a.push_back(&f);
        std::vector<bool> bKept, aKept;
        MatchSameFields(b, a, bKept, aKept);
        std::vector<const GuardField*> bOrder, aOrder;
        for (size_t i = 0; i < b.size(); ++i)
            if (bKept[i]) bOrder.push_back(b[i]);
        for (size_t j = 0; j < a.size(); ++j)
            if (aKept[j]) aOrder.push_back(a[j]);
        bool same = true;
        for (size_t k = 0; k < bOrder.size(); ++k) same = same && SameField(*bOrder[k], *aOrder[k]);
        if (same) continue;
        bool oneTag = true;
        for (const GuardField* f : bOrder) oneTag = oneTag && f->Tag == bOrder.front()->Tag;
        RecordChange c;
        c.Kind = RecordChangeKind::FieldsReordered;
        c.Tag = oneTag ? bOrder.front()->Tag : std::string(1, hundred) + "XX";
        c.Text = oneTag ? c.Tag + " fields put in another order" : c.Tag + " put in another order";
        changes.push_back(std::move(c));
    }
}

std::vector<RecordChange> Changes(const std::string& leaderBefore, const std::string& leaderAfter,
                                  const Utf8MarcRecordClass& beforeRecord, const Utf8MarcRecordClass& afterRecord) {
    std::vector<RecordChange> changes;
    // The record length (00-04) and the base address of data (12-16) follow from the rest.
    PositionRuns("000", "Leader", leaderBefore, leaderAfter, {{0, 4}, {12, 16}}, changes);
    const std::vector<GuardField> before = GuardFields(beforeRecord), after = GuardFields(afterRecord);
    std::vector<std::string> tags;
    std::map<std::string, std::pair<std::vector<const GuardField*>, std::vector<const GuardField*>>> byTag;
    for (const GuardField& f : before) {
        if (byTag.find(f.Tag) == byTag.end()) tags.push_back(f.Tag);
        byTag[f.Tag].first.push_back(&f);
    }
    for (const GuardField& f : after) {
        if (byTag.find(f.Tag) == byTag.end()) tags.push_back(f.Tag);
        byTag[f.Tag].second.push_back(&f);
    }
    std::sort(tags.begin(), tags.end());
    for (const std::string& tag : tags) {
        const auto& [b, a] = byTag[tag];
        // One 008 changed is told by its positions.
        if (tag == "008" && b.size() == 1 && a.size() == 1) {
            PositionRuns("008", "008", b.front()->Shown, a.front()->Shown, {}, changes);
            continue;
        }
        TagChanges(tag, b, a, changes);
    }
    OrderChanges(before, after, changes);
    return changes;
}

bool HasAny(const std::string& lowerText, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&lowerText](const char* w) { return lowerText.find(w) != std::string::npos; });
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

}  // namespace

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
    return Changes(Left(beforeIso, 24), Left(afterIso, 24), before, after);
}

std::vector<RecordChange> RecordChanges(const Utf8MarcRecordClass& before, const Utf8MarcRecordClass& after) {
    return Changes(before.Leader(), after.Leader(), before, after);
}

bool ChangeIsNamed(const RecordChange& change, const std::vector<MessageRecord>& changeMessages) {
    for (const MessageRecord& m : changeMessages) {
        const std::string text = LowerAscii(m.MessageText);
        if (change.Kind == RecordChangeKind::PositionsChanged) {
            const std::string prefix = change.Tag == "000" ? "leader/" : "008/";
            if (NamesPosition(text, prefix, change.FirstPosition, change.LastPosition)) return true;
            continue;
        }
        if (change.Kind == RecordChangeKind::FieldsReordered) {
            if (!m.Tag.empty() && m.Tag[0] == change.Tag[0] && HasAny(text, {"order"})) return true;
            continue;
        }
        if (m.Tag != change.Tag && Left(m.MessageText, 3) != change.Tag) continue;
        switch (change.Kind) {
            case RecordChangeKind::FieldAdded:
                if (HasAny(text, {"add", "creat", "generat", "insert", "suppl"})) return true;
                break;
            case RecordChangeKind::FieldRemoved:
                if (HasAny(text, {"remov", "delet", "drop"})) return true;
                break;
            case RecordChangeKind::SubfieldAdded:
            case RecordChangeKind::SubfieldRemoved:
            case RecordChangeKind::SubfieldChanged:
                if (HasAny(text, {("$" + change.Code).c_str(), ("subfield " + change.Code).c_str(), "changed"}))
                    return true;
                break;
            case RecordChangeKind::FieldsSplit:
                if (HasAny(text, {"split", "separat", "divid"})) return true;
                break;
            case RecordChangeKind::FieldsJoined:
                if (HasAny(text, {"join", "combin", "merg"})) return true;
                break;
            default:
                return true;
        }
    }
    return false;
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
    // Judged against the steps' messages alone: two changes of one field are both told.
    const std::vector<MessageRecord> steps = centre.ChangeMessages();
    for (const RecordChange& change : changes) {
        // What the reader's lines name is told once, there.
        if (ChangeIsNamed(change, steps) || ReorderingIsRead(change, readerLines)) continue;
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
