#include "engine/authority_batch.h"

#include "engine/engine_text.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

bool SetAsideCode(char code) { return code == 'w' || code == 'i' || (code >= '0' && code <= '9'); }

struct Piece {
    char code;
    std::string text;
};

std::vector<Piece> Pieces(const std::string& text) {
    std::vector<Piece> out;
    for (long at = InStr(text, kDelim); at > 0;) {
        const long next = InStr(text, kDelim, at + 1);
        const char code = at < static_cast<long>(text.size()) ? text[static_cast<size_t>(at)] : ' ';
        out.push_back({code, next > 0 ? Mid(text, at + 2, next - at - 2) : Mid(text, at + 2)});
        at = next;
    }
    return out;
}

// The first $w of the current field, and whether there is one.
bool FirstW(Utf8MarcRecordClass& record, std::string& w) {
    w.clear();
    if (!record.SfdFindFirst("w", "")) return false;
    w = record.SfdText();
    return true;
}

// A $w padded with "n" to four characters.
std::string PaddedW(const std::string& w) { return Left(w + "nnnn", std::max<long>(4, static_cast<long>(w.size()))); }

}  // namespace

AuthorityBatchClass& AuthorityBatch() {
    static AuthorityBatchClass batch;
    return batch;
}

void AuthorityBatchClass::Clear() { last_ = -1; }

void AuthorityBatchClass::AddHeading(const std::string& tag, const std::string& indicators,
                                     const std::string& fieldText) {
    if (tag.size() != 3 || !(tag[1] >= '0' && tag[1] <= '9') || !(tag[2] >= '0' && tag[2] <= '9')) return;
    if (fieldText.size() <= 2) return;
    if (entries_.empty()) entries_.resize(11);
    Entry entry;
    entry.tag = tag;
    entry.indicators = indicators;
    entry.text = fieldText;
    if (tag[0] == '1') {
        entries_[0] = entry;
    } else if (tag[0] == '4') {
        last_ = last_ < 0 ? 1 : last_ + 1;
        if (last_ >= static_cast<long>(entries_.size())) entries_.resize(entries_.size() + 10);
        entries_[static_cast<size_t>(last_)] = entry;
        // Matching data of the list is computed again at the next correction.
        entries_[1].match.clear();
    }
}

void AuthorityBatchClass::CorrectionFieldData(long index, std::string& tag, std::string& indicators,
                                              std::string& fieldText) const {
    tag.clear();
    indicators.clear();
    fieldText.clear();
    if (index < 1 || index > last_ + 1) return;
    const Entry& e = entries_[static_cast<size_t>(index - 1)];
    tag = e.tag;
    indicators = e.indicators;
    fieldText = e.text;
}

void AuthorityBatchClass::NormalizeHeadingText(Utf8MarcRecordClass& record, const std::string& text,
                                               std::string& match, std::string& codes) const {
    match.clear();
    codes.clear();
    for (const Piece& p : Pieces(text)) {
        if (SetAsideCode(p.code)) continue;
        codes += p.code;
        match += Sf(p.code) + record.NormString(p.text, true, "V");
    }
    match = RemoveSpacesAroundDelimiters(match);
}

bool AuthorityBatchClass::TagFamilyMatches(const std::string& headingFamily, const std::string& fieldFamily) {
    return !(headingFamily == "51" && fieldFamily != headingFamily && fieldFamily != "10" && fieldFamily != "11");
}

std::string AuthorityBatchClass::JoinWithFollowingSubfields(const std::string& family, const std::string& heading,
                                                            const std::string& following) {
    if (following.empty()) return heading;
    const char first = following.size() > 1 ? following[1] : ' ';
    const char last = LastChar(heading);
    auto unless = [&](const std::string& ends) { return ends.find(last) == std::string::npos; };
    std::string mark;
    if (first == 'b') {
        if (family == "10" && unless(".-")) mark = ".";
    } else if (first == 'e') {
        if (family == "11" && unless(".")) mark = ".";
    } else if (first == 'm') {
        if (unless(",")) mark = ",";
    } else if (first == 'o') {
        if (unless("[]\\;,-")) mark = ";";
    } else if (first == 'l' || first == 'k' || first == 't') {
        if (unless(".-")) mark = ".";
    }
    return heading + mark + following;
}

// 0 no change, 1 changed.
int AuthorityBatchClass::CorrectCurrentField(Utf8MarcRecordClass& record) {
    const std::string tag = record.FldTag();
    const std::string family = Mid(tag, 2, 2);
    const std::string text = record.FldText();
    std::string fieldMatch, fieldCodes;
    NormalizeHeadingText(record, text, fieldMatch, fieldCodes);
    const Entry* matched = nullptr;
    for (long i = 1; i <= last_; ++i) {
        YieldToEvents();
        const Entry& h = entries_[static_cast<size_t>(i)];
        if (!TagFamilyMatches(h.family, family) || h.match.empty()) continue;
        if (fieldMatch.compare(0, h.match.size(), h.match) != 0) continue;
        if (fieldMatch.size() > h.match.size()) {
            if (fieldMatch[h.match.size()] != kDelimiter) continue;
            const char code = h.match.size() + 1 < fieldMatch.size() ? fieldMatch[h.match.size() + 1] : ' ';
            if (family == "00" && std::string("abcdq").find(code) != std::string::npos) continue;
            matched = &h;
            break;
        }
        if (tag[0] != '5') continue;
        std::string kept;
        for (const Piece& p : Pieces(text))
            if (SetAsideCode(p.code)) kept += Sf(p.code) + p.text;
        record.SetFldText(entries_[0].text + kept);
        return 1;
    }
    if (!matched) return 0;
    std::string codes = matched->codes, kept, following;
    for (const Piece& p : Pieces(text)) {
        YieldToEvents();
        if (SetAsideCode(p.code)) kept += Sf(p.code) + p.text;
        else if (!codes.empty()) codes.erase(0, 1);
        else following += Sf(p.code) + p.text;
    }
    if (matched->family != "51") record.SetFldInd(matched->indicators);
    record.SetFldText(JoinWithFollowingSubfields(matched->family, entries_[0].text, following) + kept);
    return 1;
}

bool AuthorityBatchClass::CorrectThisRecord(Utf8MarcRecordClass& record) {
    if (last_ < 1) return false;
    if (entries_[1].match.empty()) {
        for (long i = 1; i <= last_; ++i) {
            Entry& e = entries_[static_cast<size_t>(i)];
            NormalizeHeadingText(record, e.text, e.match, e.codes);
            e.matchLength = static_cast<long>(e.match.size());
            e.family = Mid(e.tag, 2, 2);
        }
    }
    bool changed = false;
    std::vector<int> pointers;
    for (const FieldView field : record.Fields()) pointers.push_back(field.Index());
    for (const int pointer : pointers) {
        YieldToEvents();
        record.SetFldPointer(pointer);
        if (record.FldDeleted() || record.FldChanged()) continue;
        const std::string tag = record.FldTag();
        const std::string oldInd = record.FldInd();
        const std::string oldText = record.FldText();
        if (tag[0] == '1') {
            if (CorrectCurrentField(record) == 0) continue;
            changed = true;
            const bool nameTitle = record.SfdFindFirst("t", "");
            if (!(nameTitle && noFormerHeadingForNameTitle_)) {
                record.FldAdd("4" + Mid(tag, 2, 2), oldInd, oldText);
                record.SfdAdd("w", "nnoa");
            }
        } else if (tag[0] == '4') {
            std::string w;
            // $w/2 (counted from 0) marks an earlier heading, $w/3 a suppressed reference.
            const bool former = FirstW(record, w) && PaddedW(w)[2] != 'n';
            if (former && PaddedW(w)[3] != 'n') continue;
            record.SetFldPointer(pointer);
            if (CorrectCurrentField(record) == 0) continue;
            changed = true;
            if (!former) continue;
            if (record.SfdFindFirst("w", "")) record.SfdDelete(false);
            record.FldAdd(tag, oldInd, oldText);
            if (record.SfdFindFirst("w", "")) record.SetSfdText(Left(PaddedW(w), 3) + "a");
            else record.SfdAdd("w", "nnoa");
        } else if (tag[0] == '5') {
            if (CorrectCurrentField(record) == 1) changed = true;
        }
    }
    return changed;
}
