// Adding, inserting, changing, deleting and moving the subfields of the current field.

#include <cctype>
#include <cstdio>
#include <cstring>

#include "record/cataloguing/record_cataloguing.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

enum NacoRule { kNacoPlainA = 0, kNacoFieldRuleA = 1 };

// How a subfield's two forms are made: as the first subfield of a field, as control-field
// data, or inserted after or before another subfield.
enum NormRule { kNormFirst = 0, kNormControlData = 1, kNormInsertAfter = 2, kNormInsertBefore = 3 };

// An octet from 0x80 on is part of a character and never a code: the delimiter before it
// is dropped and the octets stay as text (of subfield a when no subfield precedes).
bool DelimiterBeforeNoCode(std::string_view text, size_t delimiter) {
    return delimiter + 1 < text.size() && static_cast<unsigned char>(text[delimiter + 1]) >= 0x80;
}

// The text of a subfield that runs on past delimiters standing before no code (each one
// dropped, and counted in the answer), from `first` to the next delimiter that stands
// before a code; `next` is left at that delimiter (npos at the end of the text). Seldom
// met, and kept out of the loop of every subfield loaded.
size_t JoinTextPastNoCodes(std::string_view text, size_t first, size_t& next, std::string& value) {
    size_t dropped = 0;
    value.clear();
    while (next != std::string::npos && DelimiterBeforeNoCode(text, next)) {
        value.append(text, first, next - first);
        first = next + 1;
        ++dropped;
        next = FindOctet(text.data(), text.size(), kDelimiter, first);
    }
    const size_t end = next == std::string::npos ? text.size() : next;
    value.append(text, first, end - first);
    return dropped;
}

}  // namespace

void Utf8MarcRecordClass::LoadControlFieldData(int fieldIndex, std::string_view text, SubfieldLoading loading) {
    FieldEntry& entry = store_.Field(fieldIndex);
    if (loading == SubfieldLoading::Direct && fldPointer_ == fieldIndex && entry.SfdTop < 0) {
        // As SfdAdd adds the data of a control field without one: one entry, coded "9".
        const int index = RecordStore::AppendSubfield(entry, '9');
        if (index >= 0) {
            SubfieldEntry& data = entry.Subfields[static_cast<size_t>(index)];
            data.Text.assign(text);
            data.NormRule = kNormFirst;
            RecordStore::StartSubfieldChain(entry, index);
            SetSfdPointer(index);
        } else {
            NoteSubfieldsFull(entry);
        }
    } else {
        SfdAdd("", std::string(text));
    }
}

bool Utf8MarcRecordClass::LoadSubfieldsFromText(int fieldIndex, std::string_view text,
                                                SubfieldLoading loading) {
    FieldEntry& entry = store_.Field(fieldIndex);
    RecordStore::ClearSubfields(entry);
    subfieldCodeNote_.clear();
    subfieldTrimNote_.clear();
    loadingSubfields_ = true;
    if (IsControlTag(entry.Tag)) {
        LoadControlFieldData(fieldIndex, text, loading);
        loadingSubfields_ = false;
        return false;
    }
    const bool exact = SortsAfter("011", entry.Tag);  // the tag sorts before 011
    KeptBufferLoan valueLoan(loadSubfieldValue_);
    std::string& value = valueLoan.text;
    const char* const octets = text.data();
    const size_t size = text.size();
    // While every subfield so far came through the appender the chain holds exactly
    // those, the new one last.
    LoadedSubfieldAppender appender(*this, exact, loading);
    // Whether the subfields stored so far spell the text read so far.
    bool& spelled = appender.spelled;
    spelled = size > 0 && octets[0] == kDelimiter && fldPointer_ == fieldIndex;
    size_t& trimmed = appender.trimmed;  // subfields that lost blanks at their start or end
    size_t dropped = 0;
    size_t at = FindOctet(octets, size, kDelimiter);
    // A code with nothing after it ends the loop: it is dropped, but for a record's own
    // field, where it stays as an empty subfield (dropped, it would leave the subfield
    // before it last, and that one dropped at the next reading if it is empty too).
    auto subfieldFollows = [&](size_t delimiter) {
        return delimiter + 2 < size ||
               (readingRecordFields_ && delimiter + 1 < size && octets[delimiter + 1] != kDelimiter);
    };
    size_t ordinal = 0;  // of the subfield read, among those of the text
    while (at != std::string::npos && subfieldFollows(at)) {
        char code = octets[at + 1];
        ++ordinal;
        // A blank or a control octet is no code: the subfield is read as $9 (by SfdAdd). A
        // doubled delimiter is left to the readers of the field's text, which take the
        // second one for the delimiter.
        if ((static_cast<unsigned char>(code) <= 0x20 && code != kDelimiter) || code == 0x7F) [[unlikely]] {
            NoteCodeReadAsNine(code, ordinal);
            code = ' ';
        }
        size_t first = at + 2;
        if (DelimiterBeforeNoCode(text, at)) [[unlikely]] {
            code = 'a';
            first = at + 1;
            ++dropped;
        }
        size_t next = FindOctet(octets, size, kDelimiter, first);
        const char* piece = octets + first;
        size_t length = 0;
        if (next != std::string::npos && DelimiterBeforeNoCode(text, next)) [[unlikely]] {
            spelled = false;
            dropped += JoinTextPastNoCodes(text, first, next, value);
            piece = value.data();
            length = value.size();
        } else {
            length = (next == std::string::npos ? size : next) - first;
        }
        if (!exact) {
            const size_t given = length;
            while (length > 0 && *piece == ' ') ++piece, --length;
            while (length > 0 && piece[length - 1] == ' ') --length;
            if (length != given) spelled = false, appender.NoteTrimmed(code);
        }
        if (!appender.Append(code, piece, length)) [[unlikely]] {
            spelled = false;
            appender.StopShortcuts();
            AddLoadedSubfieldThroughSfdAdd(code, piece, length, value);
        }
        if (!lastStoreError_.empty()) [[unlikely]] {
            spelled = false;
            break;
        }
        at = next;
    }
    // A code left with nothing after it was dropped.
    loadingSubfields_ = false;
    if (dropped > 0) [[unlikely]] {
        spelled = false;
        NoteDroppedDelimiters(dropped);
    }
    if (trimmed > 0) [[unlikely]]
        subfieldTrimNote_ = TrimmedEndsNote(trimmed, appender.trimmedCodes);
    if (at != std::string::npos) [[unlikely]] {
        spelled = false;
        NoteEmptyEnd(store_.Field(fieldIndex), at + 1 < size ? octets[at + 1] : '\0');
    }
    return spelled;
}

void Utf8MarcRecordClass::AddSubfieldCodeNote(const std::string& sentence) {
    if (!subfieldCodeNote_.empty()) subfieldCodeNote_ += ' ';
    subfieldCodeNote_ += sentence;
}

void Utf8MarcRecordClass::NoteCodeReadAsNine(char code, size_t subfield) {
    char shown[8];
    std::snprintf(shown, sizeof shown, "0x%02X", static_cast<unsigned char>(code));
    AddSubfieldCodeNote("the code of subfield " + std::to_string(subfield) + ", " + (code == ' ' ? "a blank" : shown) +
                        ", which is no letter or digit, was read as \"9\".");
}

// What the end of a field's text lost: a delimiter with nothing after it, or a code with
// no text (`code` NUL for the first).
void Utf8MarcRecordClass::NoteEmptyEnd(const FieldEntry& field, char code) {
    bool kept = false;
    for (int s = field.FirstSfd; s >= 0 && !kept; s = field.Subfields[static_cast<size_t>(s)].NextSfd)
        kept = !field.Subfields[static_cast<size_t>(s)].Deleted;
    const auto octet = static_cast<unsigned char>(code);
    char shown[8];
    if (octet > 0x20 && octet < 0x7F) std::snprintf(shown, sizeof shown, "$%c", code);
    else std::snprintf(shown, sizeof shown, "0x%02X", octet);
    std::string sentence =
        code == '\0'          ? "the delimiter at the field's end has no subfield code after it; it was dropped"
        : code == kDelimiter ? "the field ends in two delimiters with no subfield code after them; they were dropped"
                             : std::string("the subfield ") + shown + " at the field's end holds no text; it was dropped";
    sentence += kept ? "." : ", and the field, left with no subfield, is not written.";
    AddSubfieldCodeNote(sentence);
}

Utf8MarcRecordClass::LoadedSubfieldAppender::LoadedSubfieldAppender(Utf8MarcRecordClass& record, bool exact,
                                                                  SubfieldLoading loading)
    : record_(record),
      exact_(exact),
      // What the appending asks of the current field, the same for each of its subfields
      // (no subfield stored while loading moves the field cursor or changes the field's kind).
      direct_(loading == SubfieldLoading::Direct && record.HasCurrentField() && !record.Cur().IsControl),
      deviNumbers_(direct_ && record.removeDuplicateDeviNumbers_ && TagIs(record.Cur().Tag, "035")),
      blanksKept_(direct_ && TagIs(record.Cur().Tag, "010")),
      authority_(record.recordKind_ == RecordKind::Authority),
      endPositionsAsked_(!record.testSubfieldOrder_) {}  // asked when a second subfield comes

bool Utf8MarcRecordClass::LoadedSubfieldAppender::Append(char code, const char* piece, size_t length) {
    if (!direct_ || code == ' ' || (code == 'a' && deviNumbers_)) return false;
    FieldEntry& field = record_.Cur();
    if (field.SfdTop < 0) {
        const int index = RecordStore::AppendSubfield(field, code);
        if (index < 0) [[unlikely]] {
            record_.NoteSubfieldsFull(field);
            spelled = false;
            return true;
        }
        SubfieldEntry& first = field.Subfields[static_cast<size_t>(index)];
        first.Text.assign(piece, length);
        first.NormRule = kNormFirst;
        RecordStore::StartSubfieldChain(field, index);
        record_.SetSfdPointer(index);
        if (code == 't') titleAppended_ = true;
        return true;
    }
    const int last = field.LastSfd;
    if (last < 0 || last > field.SfdTop || field.Subfields[static_cast<size_t>(last)].Deleted) return false;
    // As InsertedSubfieldEntry after the last subfield.
    field.Changed = true;
    record_.sfdAtTop_ = record_.sfdAtBottom_ = false;
    const int index = RecordStore::AppendSubfield(field, code);
    if (index < 0) [[unlikely]] {
        record_.SetSfdPointer(last);
        record_.NoteSubfieldsFull(field);
        spelled = false;
        return true;
    }
    // Outside the tags that keep them the caller has taken the blanks off already.
    if (exact_ && !blanksKept_ && !(authority_ && code == '0')) {
        const size_t given = length;
        while (length > 0 && *piece == ' ') ++piece, --length;
        while (length > 0 && piece[length - 1] == ' ') --length;
        if (length != given) spelled = false, NoteTrimmed(code);
    }
    SubfieldEntry& added = field.Subfields[static_cast<size_t>(index)];
    added.Text.assign(piece, length);
    added.NormRule = kNormInsertAfter;
    record_.sfdPointer_ = index;
    record_.sfdWasFound_ = true;
    RecordStore::LinkSubfieldAtEnd(field, index);
    if (!endPositionsAsked_) {
        endPositionsAsked_ = true;
        endPositions_ = record_.OrderRules().CurrentEndPositions();
    }
    if (endPositions_) {
        const std::string& previous = field.Subfields[static_cast<size_t>(last)].Code;
        const int slot = FieldOrderRules::EndPositionSlot(previous.empty() ? ' ' : previous[0], code,
                                                          titleAppended_ && record_.OrderRules().IsRepeatedCode(code));
        if (code == 't') titleAppended_ = true;
        if (slot >= 0 && endPositions_[slot] == 0) return true;  // it stays last
    }
    record_.RunOrderLoop();
    if (record_.Cur().LastSfd != index) spelled = false;  // the order rules moved it
    return true;
}

void Utf8MarcRecordClass::AddLoadedSubfieldThroughSfdAdd(char code, const char* piece, size_t length,
                                                                      std::string& value) {
    if (piece != value.data()) value.assign(piece, length);
    else value.resize(length);
    SfdAdd(std::string(1, code), value);
}

void Utf8MarcRecordClass::NoteDroppedDelimiters(size_t dropped) {
    AddSubfieldCodeNote(std::to_string(dropped) + (dropped == 1 ? " delimiter stood" : " delimiters stood") +
                        " before an octet from 0x80 on, which is no subfield code; the text was kept in the "
                        "subfield before it.");
}

void Utf8MarcRecordClass::NoteSubfieldsFull(const FieldEntry& field) {
    lastStoreError_ = "Field " + field.Tag + " already holds " + std::to_string(kMaxEntries) +
                      " subfield entries; a subfield was not added.";
}

int Utf8MarcRecordClass::NewSubfieldEntry(const std::string& code) {
    FieldEntry& field = Cur();
    const int index = RecordStore::AppendSubfield(field, code);
    if (index < 0) {
        NoteSubfieldsFull(field);
        return -1;
    }
    return index;
}

void Utf8MarcRecordClass::EnsureSubfieldNorms(const FieldEntry& field, SubfieldEntry& entry) {
    if (entry.NormsReady) return;
    entry.NormsReady = true;
    RecordSubfieldNorms& forms = entry.Norms.Forms();
    switch (entry.NormRule) {
        case kNormControlData:
            forms.P = NormStringNaco(entry.Text, true, "P", marcRecordFormat_, field.Tag, entry.Code);
            forms.V = NormString(entry.Text, true, "V");
            return;
        case kNormInsertAfter:
        case kNormInsertBefore:
            forms.V = NormString(entry.Text, true, "V");
            forms.P = NacoFormForStorage(field.Tag, entry.Code, entry.Text,
                                         entry.NormRule == kNormInsertBefore ? kNacoFieldRuleA : kNacoPlainA);
            return;
        default: {
            // $a is compared without its nonfiling part.
            std::string comparison = entry.Text;
            if (CodeIs(entry.Code, 'a')) {
                std::string indicators = field.Indicators;
                comparison = RemoveNonfilingCharacters(*this, GetLeaderValue(6, 1) == "z" ? "A" : "B", field.Tag,
                                                       indicators, entry.Text, true);
            }
            const std::string savedScheme = normalizationScheme_;
            SetNormalizationScheme("V");
            forms.V = NormString(comparison, true, "V");
            SetNormalizationScheme("P");
            forms.P = NacoFormForStorage(field.Tag, entry.Code, CodeIs(entry.Code, 'a') ? comparison : entry.Text,
                                         kNacoPlainA);
            SetNormalizationScheme(savedScheme);
        }
    }
}

std::string Utf8MarcRecordClass::NacoFormForStorage(const std::string& tag, const std::string& code,
                                                    const std::string& text, int rule) {
    if (!CodeIs(code, 'a')) return NormStringNaco(text, true, "P", marcRecordFormat_, tag, code);
    const size_t comma = text.find(',');
    if (comma != std::string::npos && comma + 1 < text.size())
        return NormString(text.substr(0, comma), true, "V") + ", " + NormString(text.substr(comma + 1), true, "P");
    if (rule == kNacoFieldRuleA) return NormStringNaco(text, true, "P", marcRecordFormat_, tag, "a");
    return NormString(text, true, "P");
}

bool Utf8MarcRecordClass::LocalSubfield5Add(const std::string& code) const {
    if (recordKind_ != RecordKind::Authority || !CodeIs(code, '5')) return false;
    const FldOrderTable& table = FldOrderTableOf(kGroupAuthority);
    const long position = LeadingDigitsValueAfterBlanks(std::string_view(Cur().OrderKey).substr(0, 3));
    if (position < 1 || position > table.FldOrderCount) return false;
    return table.FldOrderRules[static_cast<size_t>(position)].SortMethod == 4;
}

void Utf8MarcRecordClass::SfdAdd(const std::string& subfieldCode, const std::string& subfieldText) {
    ++revision_;
    if (!HasCurrentField()) return;
    std::string code = subfieldCode;
    std::string deviText;
    const std::string* textIn = &subfieldText;  // replaced only by a normalized DEVI number

    std::string devi;
    if (TagIs(Cur().Tag, "035") && CodeIs(code, 'a') && removeDuplicateDeviNumbers_ &&
        NormalizeDeviNumber(*this, subfieldText, devi)) {
        deviText = devi;
        textIn = &deviText;
        const int receiving = fldPointer_;
        FldMoveTop();
        while (FldFindNext("035", "")) {
            if (fldPointer_ == receiving) continue;
            std::string other;
            if (SfdFindFirst("a", "") && NormalizeDeviNumber(*this, SfdText(), other) && other == devi) {
                SetFldPointer(receiving);
                FldDelete();
                break;
            }
        }
        SetFldPointer(receiving);
    }

    const std::string& text = *textIn;
    if (CodeIs(code, '6') && !loadingSubfields_) {
        const std::string key =
            OrderKeyOf(Cur().Tag, Cur().Indicators, linkageMark_ + text + FldText());
        const size_t mark = key.find(linkageMark_);
        Cur().OrderKey880 = mark == std::string::npos ? std::string() : key.substr(mark);
        SfdMoveFirst(true);
        SfdInsertBefore(code, text);
        return;
    }

    if (CodeIs(code, ' ') || code.size() != 1) {
        code = "9";
        if (!IsControlTag(Cur().Tag)) marcRecordModified_ = true;
    }
    const bool local5 = LocalSubfield5Add(code);

    FieldEntry& field = Cur();
    if (field.IsControl && field.SfdTop >= 0) {
        field.Changed = true;
        SubfieldEntry& data = field.Subfields[static_cast<size_t>(field.FirstSfd >= 0 ? field.FirstSfd : 0)];
        data.Text = text;
        data.NormRule = kNormControlData;
        data.NormsReady = false;
        return;
    }

    if (field.SfdTop >= 0) {
        field.Changed = true;
        if (SfdMoveLast(true)) {
            SfdInsertAfter(code, text);
            if (local5 && !loadingSubfields_ && !nuc_.empty()) {
                const std::string symbol = TrimBlanks(text.substr(0, text.find(kDelimiter)));
                if (nuc_.find("(" + symbol) != std::string::npos ||
                    nucSubfield5List_.find(std::string("\x1F" "5") + symbol) != std::string::npos) {
                    std::string tag, indicators, fieldText;
                    FldLoadInfo(tag, indicators, fieldText);
                    FldDelete();
                    FldAdd(tag, indicators, fieldText, false);
                }
            }
            return;
        }
        RecordStore::ClearSubfields(field);
    }

    // The field's first subfield.
    const int index = NewSubfieldEntry(code);
    if (index < 0) return;
    SubfieldEntry& entry = Cur().Subfields[static_cast<size_t>(index)];
    entry.Text = text;
    entry.NormRule = kNormFirst;
    RecordStore::StartSubfieldChain(Cur(), index);
    SetSfdPointer(index);
}

// The entry of a subfield inserted beside the current one, with its stored text and both
// forms; the cursor goes to it. -1 when the store is full.
int Utf8MarcRecordClass::InsertedSubfieldEntry(const std::string& code, const std::string& text, int nacoRule) {
    Cur().Changed = true;
    sfdAtTop_ = sfdAtBottom_ = false;
    const int index = NewSubfieldEntry(code);
    if (index < 0) return -1;
    const bool keepBlanks = TagIs(Cur().Tag, "010") || (recordKind_ == RecordKind::Authority && CodeIs(code, '0'));
    SubfieldEntry& entry = Cur().Subfields[static_cast<size_t>(index)];
    if (keepBlanks) {
        entry.Text = text;
    } else {
        size_t first = 0;
        size_t end = text.size();
        while (first < end && text[first] == ' ') ++first;
        while (end > first && text[end - 1] == ' ') --end;
        entry.Text.assign(text, first, end - first);
    }
    entry.NormRule = nacoRule == kNacoFieldRuleA ? kNormInsertBefore : kNormInsertAfter;
    SetSfdPointer(index);
    return index;
}

void Utf8MarcRecordClass::SfdInsertBefore(const std::string& subfieldCode, const std::string& subfieldText) {
    ++revision_;
    if (!HasCurrentField() || Cur().IsControl || subfieldCode.empty() || subfieldText.empty()) return;
    const int remembered = HasCurrentSubfield() ? sfdPointer_ : -1;
    const int index = InsertedSubfieldEntry(subfieldCode, subfieldText, kNacoFieldRuleA);
    if (index < 0) return;
    FieldEntry& f = Cur();
    // With no current subfield the new one goes to the head of the chain.
    const int target = remembered >= 0 ? remembered : f.FirstSfd;
    if (index == 0 || target < 0) {
        RecordStore::StartSubfieldChain(f, index);
        return;
    }
    RecordStore::LinkSubfield(f, index, target, false);
    RunOrderLoop();
}

void Utf8MarcRecordClass::SfdInsertAfter(const std::string& subfieldCode, const std::string& subfieldText) {
    ++revision_;
    if (!HasCurrentField() || Cur().IsControl) return;
    if (subfieldCode.empty()) return;
    // A loaded field keeps its empty subfields; an empty text added later is refused.
    if (subfieldText.empty() && !loadingSubfields_ && !(TagIs(Cur().Tag, "853") && CodeIs(subfieldCode, 'a'))) return;
    const int remembered = HasCurrentSubfield() ? sfdPointer_ : -1;
    const int index = InsertedSubfieldEntry(subfieldCode, subfieldText, kNacoPlainA);
    if (index < 0) return;
    FieldEntry& f = Cur();
    // With no current subfield the new one goes to the tail of the chain.
    const int target = remembered >= 0 ? remembered : f.LastSfd;
    if (index == 0 || target < 0) {
        RecordStore::StartSubfieldChain(f, index);
        return;
    }
    RecordStore::LinkSubfield(f, index, target, true);
    RunOrderLoop();
}

void Utf8MarcRecordClass::ListTagOutOfOrder(const std::string& tag) {
    if (fldsWithSfdsOutOfOrder_.find(tag) != std::string::npos) return;
    fldsWithSfdsOutOfOrder_.insert(0, tag + " ");
}

void Utf8MarcRecordClass::RunOrderLoop() {
    if (!testSubfieldOrder_) return;
    // Contradictory order rules could send a subfield back and forth; a field's length
    // bounds the number of moves that can be meaningful.
    int guard = 2 * (Cur().SfdTop + 1) + 2;
    while (guard-- > 0) {
        const int s = sfdPointer_;
        if (s < 0) return;
        const int position = SubfieldOrderPosition(Cur(), s);
        const SubfieldEntry& entry = Cur().Subfields[static_cast<size_t>(s)];
        if (position == 0) return;
        if (position < 0) {
            if (entry.PrevSfd < 0) return;
            SfdShiftLeft();
        } else {
            if (entry.NextSfd < 0) return;
            SfdShiftRight();
        }
        if (Cur().Subfields[static_cast<size_t>(s)].Code != "w") ListTagOutOfOrder(Cur().Tag);
    }
}

void Utf8MarcRecordClass::SfdShiftLeft() {
    ++revision_;
    if (!HasCurrentSubfield()) return;
    FieldEntry& f = Cur();
    const int c = sfdPointer_;
    const int p = f.Subfields[static_cast<size_t>(c)].PrevSfd;
    if (p < 0) return;
    RecordStore::MoveSubfield(f, c, p, false);

    if (!sfdShiftInProgress_) {
        int guard = f.SfdTop + 1;
        while (guard-- > 0 && SubfieldOrderPosition(Cur(), c) == -1) {
            if (Cur().Subfields[static_cast<size_t>(c)].PrevSfd < 0) break;
            sfdShiftInProgress_ = true;
            SfdShiftLeft();
            sfdShiftInProgress_ = false;
        }
    }
    sfdShiftInProgress_ = false;
}

void Utf8MarcRecordClass::SfdShiftRight() {
    ++revision_;
    if (!HasCurrentSubfield()) return;
    FieldEntry& f = Cur();
    const int c = sfdPointer_;
    const int n = f.Subfields[static_cast<size_t>(c)].NextSfd;
    if (n < 0) return;
    RecordStore::MoveSubfield(f, c, n, true);

    if (!sfdShiftInProgress_ && SubfieldOrderPosition(Cur(), c) == -1) {
        sfdShiftInProgress_ = true;
        SfdShiftLeft();
    }
    sfdShiftInProgress_ = false;
}

void Utf8MarcRecordClass::SfdChange(const std::string& subfieldCode, const std::string& subfieldText) {
    ++revision_;
    if (!HasCurrentSubfield() || Cur().IsControl) return;
    FieldEntry& f = Cur();
    SubfieldEntry& entry = f.Subfields[static_cast<size_t>(sfdPointer_)];
    entry.Code = subfieldCode;
    const bool keepBlanks = TagIs(f.Tag, "010") && (recordKind_ != RecordKind::Authority || CodeIs(subfieldCode, 'a'));
    entry.Text = keepBlanks ? subfieldText : TrimBlanks(subfieldText);
    const std::string text = FieldEntryText(f, false);
    const std::string tag = f.Tag;
    const std::string indicators = f.Indicators;
    ReplaceCurrentField(tag, indicators, text);
}

void Utf8MarcRecordClass::SetSfdCode(const std::string& newValue) {
    ++revision_;
    if (!HasCurrentSubfield()) return;
    const std::string text = SfdText();
    SfdChange(newValue, text);
}

void Utf8MarcRecordClass::SetSfdText(const std::string& newValue) {
    ++revision_;
    if (!HasCurrentSubfield()) return;
    if (!newValue.empty() && newValue[0] == kDelimiter) {
        SfdChange(newValue.substr(1, 1), newValue.size() > 2 ? newValue.substr(2) : std::string());
    } else {
        const std::string code = SfdCode();
        SfdChange(code, newValue);
    }
}

void Utf8MarcRecordClass::SfdDelete(bool consider245HPunctuation) {
    ++revision_;
    if (!HasCurrentSubfield()) return;
    FieldEntry& f = Cur();
    SubfieldEntry& entry = f.Subfields[static_cast<size_t>(sfdPointer_)];
    const bool gmd = consider245HPunctuation && TagIs(f.Tag, "245") && CodeIs(entry.Code, 'h');
    std::string trailing;
    if (gmd) {
        EnsureSubfieldNorms(f, entry);
        long position = Rat(entry.Text, "]");
        size_t found = 1;
        const std::string& form = entry.Norms.Forms().V;
        if (position == 0 && !form.empty()) {
            // The last character of the stored form, lower-cased.
            size_t start = form.size() - 1;
            if (utf8Mode_)
                while (start > 0 && (static_cast<unsigned char>(form[start]) & 0xC0) == 0x80) --start;
            const std::string last = LowerAscii(form.substr(start));
            position = Rat(entry.Text, last);
            found = last.size();
        }
        if (position > 0) trailing = entry.Text.substr(static_cast<size_t>(position) - 1 + found);
    }
    RecordStore::MarkSubfieldDeleted(f, sfdPointer_);
    f.Changed = true;
    if (!gmd) return;
    if (!trailing.empty()) {
        const int remembered = sfdPointer_;
        if (SfdMovePrev(true)) {
            const std::string before = SfdText();
            if (before.size() < trailing.size() ||
                before.compare(before.size() - trailing.size(), trailing.size(), trailing) != 0)
                SetSfdText(before + trailing);
        }
        SetSfdPointer(remembered);
        return;
    }
    const std::string text = FldText();
    if (!text.empty()) {
        const char last = UpperAscii(text.back());
        if ((last >= 'A' && last <= 'Z') || (last >= '0' && last <= '9')) SetFldText(text + ".");
    }
}
