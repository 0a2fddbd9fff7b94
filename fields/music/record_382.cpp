// The record-level 382 pass: the music headings of a bibliographic record, the $m of
// its title fields, and the comparison of the candidates with the record's own 382s.
#include <unordered_map>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace Music650To382 {

namespace {

// A string-keyed index that keeps its keys in the order of insertion.
template <typename Value>
class OrderedIndex {
public:
    bool Contains(const std::string& key) const { return at_.count(key) > 0; }
    // False (and nothing changed) when the key is present.
    bool Add(const std::string& key, Value value) {
        if (Contains(key)) return false;
        at_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    Value& operator[](const std::string& key) { return entries_[at_.at(key)].second; }
    std::vector<std::pair<std::string, Value>>& Entries() { return entries_; }
    bool Empty() const { return entries_.empty(); }

private:
    std::unordered_map<std::string, size_t> at_;
    std::vector<std::pair<std::string, Value>> entries_;
};

constexpr int kConsumed = -1;

bool IsHeadingOfInterest(const std::string& tag, char second, const Music650To382Class& m) {
    if (tag == "650") return second == '0' || (second == '4' && m.Handle6504As6500());
    if (tag == "655") return (second == '0' && m.Handle6550As6500()) || (second == '4' && m.Handle6554As6500());
    return second == '0' && (tag == "651" || (tag >= "600" && tag <= "649"));
}

}  // namespace

int Music650To382Class::Convert650To382_Marc(Utf8MarcRecordClass& record, int& interestIndicator,
                                             bool /*okToAddFieldsDirectly*/, std::string& returnedFields) {
    returnedFields.clear();
    const std::string leader06 = record.GetLeaderValue(6, 1);
    if (leader06 != "c" && leader06 != "d" && leader06 != "j") return 0;
    BeginRecordLookups();
    const int savedField = record.FldPointer();
    const int savedSubfield = record.SfdPointer();
    auto restore = [&](int result) {
        record.SetFldPointer(savedField);
        record.SetSfdPointer(savedSubfield);
        return result;
    };
    // Existing 382s (key -> field position, or consumed) and new candidates (key -> text).
    OrderedIndex<int> existing;
    OrderedIndex<std::string> candidates;
    interestIndicator = 0;
    const std::string bibId = record.FldFindFirst("001", "") ? record.FldText() : std::string("NONE");
    int headings = 0, conversions = 0;
    bool has382 = false;
    auto addCandidate = [&]() {
        finished382Field_ = CantorelWrapper1::Rewrite382Text(finished382Field_, record);
        candidates.Add(ReorderSubfieldsForCompare(finished382Field_, "abdenpv3", record), finished382Field_);
    };

    struct Field {
        std::string tag, indicators, text;
        int position;
    };
    std::vector<Field> fields;
    record.FldMoveTop();
    while (record.FldMoveNext(true)) fields.push_back({record.FldTag(), record.FldInd(), record.FldText(), record.FldPointer()});

    for (const Field& f : fields) {
        YieldToEvents();
        if (f.tag == "382") {
            existing.Add(ReorderSubfieldsForCompare(f.text, "abdenpv3", record), f.position);
            has382 = true;
            continue;
        }
        const char second = f.indicators.size() > 1 ? f.indicators[1] : ' ';
        if (!IsHeadingOfInterest(f.tag, second, *this)) continue;
        ++headings;
        std::string subfield3;
        const int answer = Convert650To382_Text(leader06, f.text, record, bibId, subfield3);
        if (answer == -2) {
            interestIndicator = -2;
            return restore(0);
        }
        if (answer != 1) continue;
        ++conversions;
        finished382Field_ += subfield3;
        addCandidate();
    }
    // The work's own medium statement (the $m of its uniform title, 130 or 240) wins over
    // the subject headings: they describe the item, or group the work under a standard
    // ensemble ("Piano quintets" for a quintet with a double bass and one violin).
    if (conversions > 0) {
        for (const Field& f : fields) {
            if (f.tag != "130" && f.tag != "240") continue;
            if (f.text.find(Sf('m')) == std::string::npos) break;
            std::string unused;
            if (Convert650To382_SubfieldM(leader06, f.text, record, bibId, unused) != 1) break;
            candidates = OrderedIndex<std::string>();
            addCandidate();
            break;
        }
    }
    if (!has382 && conversions == 0) {
        for (const Field& f : fields) {
            if (f.tag != "130" && f.tag != "240" && f.tag != "700" && f.tag != "710" && f.tag != "711") continue;
            if (f.text.find(Sf('m')) == std::string::npos) continue;
            std::string unused;
            if (Convert650To382_SubfieldM(leader06, f.text, record, bibId, unused) != 1) continue;
            ++conversions;
            addCandidate();
        }
    }
    if (headings == 0) {
        interestIndicator = 0;
        return restore(0);
    }
    if (conversions == 0) {
        interestIndicator = 1;
        return restore(0);
    }
    interestIndicator = conversions == headings ? 3 : 2;

    auto fieldAt = [&](int position) -> const Field* {
        for (const Field& f : fields)
            if (f.position == position) return &f;
        return nullptr;
    };
    auto& list = candidates.Entries();
    for (size_t k = 0; k < list.size(); ++k) {
        if (list[k].second.empty()) continue;
        const bool ek = HasEnsembleSubfields(list[k].second);
        const std::string ck = ReorderSubfieldsForCompare(list[k].second, "abdp3", record);
        bool dropped = false;
        for (size_t m = k + 1; m < list.size() && !dropped; ++m) {
            if (list[m].second.empty()) continue;
            const bool em = HasEnsembleSubfields(list[m].second);
            if (em == ek || ReorderSubfieldsForCompare(list[m].second, "abdp3", record) != ck) continue;
            if (em) {
                list[k].second.clear();
                dropped = true;
            } else {
                list[m].second.clear();
            }
        }
        if (dropped) continue;
        // Only the fields the record has: a candidate's own entry is not compared again.
        const size_t existingCount = existing.Entries().size();
        for (size_t e = 0; e < existingCount; ++e) {
            auto& entry = existing.Entries()[e];
            if (entry.second == kConsumed) continue;
            const Field* x = fieldAt(entry.second);
            if (x == nullptr) continue;
            const bool ex = HasEnsembleSubfields(x->text);
            if (ex == ek || ReorderSubfieldsForCompare(x->text, "abdp3", record) != ck) continue;
            if (ex) {
                list[k].second.clear();
                break;
            }
            const int position = entry.second;
            entry.second = kConsumed;
            existing.Add(list[k].first, position);
        }
    }

    // The record is the caller's source record: an existing 382 that a candidate matches
    // is counted as replaced, but left as it is.
    bool returned = false;
    for (auto& [key, text] : list) {
        if (text.empty()) continue;
        if (existing.Contains(key)) {
            existing[key] = kConsumed;
            continue;
        }
        if (returned) returnedFields += '\n';
        returnedFields += text;
        returned = true;
    }
    int result = returned ? 1 : 0;
    if (!existing.Empty()) {
        bool unmatched = false;
        for (const auto& entry : existing.Entries()) unmatched = unmatched || entry.second != kConsumed;
        result += unmatched ? 4 : 2;
    } else if (returned) {
        result = 5;
    }
    return restore(result);
}

}  // namespace Music650To382
