// Read views over the record's entry store.

#include "record/model/record_view.h"

#include "record/text/text_helpers.h"

bool TagMatchesPatterns(std::string_view patterns, std::string_view tag) {
    // One tag asked for (FindFields("046"), the usual case): compared where it stands.
    if (patterns.size() == 3 && tag.size() == 3 && patterns[0] != ' ' && patterns[1] != ' ' && patterns[2] != ' ') {
        for (size_t i = 0; i < 3; ++i)
            if (patterns[i] != 'X' && tag[i] != 'X' && tag[i] != patterns[i]) return false;
        return true;
    }
    std::string_view remaining = patterns;
    while (!remaining.empty()) {
        std::string_view pattern;
        const size_t blank = remaining.find(' ');
        if (blank == std::string_view::npos) {
            pattern = remaining;
            remaining = std::string_view();
        } else {
            pattern = remaining.substr(0, blank);
            remaining = remaining.substr(blank + 1);
            while (!remaining.empty() && remaining.front() == ' ') remaining.remove_prefix(1);
            while (!remaining.empty() && remaining.back() == ' ') remaining.remove_suffix(1);
        }
        if (pattern.empty()) continue;
        bool match = true;
        for (size_t i = 0; i < pattern.size() && match; ++i) {
            const char want = pattern[i];
            if (want == 'X') continue;
            if (i >= tag.size()) {
                match = false;
            } else if (tag[i] != 'X' && tag[i] != want) {
                match = false;
            }
        }
        if (match) return true;
    }
    return false;
}

std::string_view FieldView::ControlData() const {
    if (!IsControlFieldTag(entry_->Tag)) return std::string_view();
    if (entry_->FirstSfd < 0 || entry_->FirstSfd > entry_->SfdTop) return std::string_view();
    return entry_->Subfields[static_cast<size_t>(entry_->FirstSfd)].Text;
}

std::string_view FieldView::KeptOctets() const {
    if (!entry_->IsControl || IsControlFieldTag(entry_->Tag)) return std::string_view();
    if (entry_->FirstSfd < 0 || entry_->FirstSfd > entry_->SfdTop) return std::string_view();
    return entry_->Subfields[static_cast<size_t>(entry_->FirstSfd)].Text;
}

bool FieldView::KeptIndicatorsAndSubfields(std::string& indicators, std::string& subfields) const {
    const std::string_view held = KeptOctets();
    const size_t delimiter = held.find(kDelimiter);
    if (delimiter == std::string_view::npos || delimiter > 2) return false;
    indicators = std::string(held.substr(0, delimiter));
    indicators.resize(2, ' ');
    subfields = std::string(held.substr(delimiter));
    return true;
}

std::string FieldView::Text() const {
    if (IsControlFieldTag(entry_->Tag)) return std::string(ControlData());
    // The walk of FldText: past the entries in use ends it, a loop spoils it.
    std::string text;
    int guard = entry_->SfdTop + 1;
    for (int s = entry_->FirstSfd; s >= 0 && s <= entry_->SfdTop; s = entry_->Subfields[static_cast<size_t>(s)].NextSfd) {
        if (--guard < 0) return std::string();
        const RecordSubfieldEntry& sub = entry_->Subfields[static_cast<size_t>(s)];
        if (sub.Deleted) continue;
        text += kDelimiter;
        text += sub.Code;
        text += sub.Text;
    }
    return text;
}

std::string FieldView::SubfieldText() const {
    std::string text;
    for (const SubfieldView sub : Subfields()) {
        text += kDelimiter;
        text += sub.Code;
        text += sub.Text;
    }
    return text;
}

std::string CollapsedTagPatterns(const std::string& patterns) {
    // Upper-cased as it is copied: one text made, not two.
    std::string collapsed;
    collapsed.reserve(patterns.size());
    for (char ch : patterns) {
        if (ch == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
        collapsed += UpperAscii(ch);
    }
    return collapsed;
}

FieldRange::FieldRange(const RecordStore& store, const std::string& patterns)
    : store_(&store), patterns_(CollapsedTagPatterns(patterns)), filtered_(true),
      oneTag_(patterns_.size() == 3 && patterns_.find(' ') == std::string::npos) {}

int FieldRange::size() const {
    int count = 0;
    for (auto it = begin(); it != end(); ++it) ++count;
    return count;
}

void FieldRange::iterator::WalkPastUnwanted() {
    while (index_ >= 0) {
        // A chain that leaves the entries in use, or loops, ends the walk.
        if (index_ >= store_->Count() || --guard_ < 0) {
            index_ = -1;
            return;
        }
        const RecordFieldEntry& entry = store_->Field(index_);
        if (!entry.Deleted && (!filtered_ || PassesFilter(entry.Tag))) return;
        index_ = entry.NextFld;
    }
}
