// Adding, inserting, rewriting and deleting whole fields, and filing them by key.

#include "platform/events.h"
#include "record/model/field_spelling.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

namespace {

// The indicators a data field is stored with: those given, a blank for each one missing or
// no indicator value. `given` itself where it is that already (nearly every field), else
// `made`, written for the occasion.
const std::string& DataFieldIndicators(const std::string& given, std::string& made) {
    // The result refers to one of the two arguments, so `made` has to live as long as the result
    // is read.
    if (given.size() == 2 && IsIndicatorValue(given[0]) && IsIndicatorValue(given[1])) return given;
    made.assign(2, ' ');
    // A value that fails the test leaves its own position blank and the other stays where it was:
    // "1" gives "1 ", and a bad first indicator before "4" gives " 4".
    for (size_t i = 0; i < 2 && i < given.size(); ++i)
        if (IsIndicatorValue(given[i])) made[i] = given[i];
    return made;
}

// Stricter than DataFieldIndicators: a single indicator or a bad value is refused here, not filled
// up with blanks. Empty passes because FldInsertBeside turns it into two blanks itself.
bool ValidInsertIndicators(const std::string& given) {
    if (given.empty()) return true;
    if (given.size() != 2) return false;
    for (char ch : given)
        if (!IsIndicatorValue(ch)) return false;
    return true;
}

}  // namespace

// The mark stays at the head of the linkage part, so an empty linkage part means that the key
// holds no mark. `main` must not be the same string as `key`, which is read again after `main` is
// written.
void Utf8MarcRecordClass::SplitOrderKeyAtMark(const std::string& key, std::string& main, std::string& linkagePart) const {
    const size_t at = key.find(linkageMark_);
    if (at == std::string::npos) {
        main = key;
        linkagePart.clear();
    } else {
        main.assign(key, 0, at);
        linkagePart.assign(key, at, std::string::npos);
    }
}

bool Utf8MarcRecordClass::Paired880InForce() const {
    return PairingSwitchesOf(KindGroupOf(recordKind_)).Paired880;
}

// Expects the field to be linked at the tail already, since doing nothing means leaving it there.
// It is moved before the first undeleted field whose key sorts after its own. Fields with an equal
// key are passed over, so a second 245 added to keys 100, 245, 500 lands between 245 and 500.
void Utf8MarcRecordClass::PlaceOrdinary(int index) {
    const std::string& key = store_.Field(index).OrderKey;
    if (!SortsAfter(orderKeyBound_, key)) return;  // no key in the chain is greater
    int target = -1;
    for (int i = store_.First(); i >= 0; i = store_.Field(i).NextFld) {
        const FieldEntry& entry = store_.Field(i);
        if (i != index && !entry.Deleted && SortsAfter(entry.OrderKey, key)) {
            target = i;
            break;
        }
    }
    // The bound can exceed the key while no target turns up, for instance when the greater key
    // belongs to a deleted entry. The tail is then the right place.
    if (target < 0) return;
    // Without this switch the field stays at the tail, and the flag records that the chain is no
    // longer in key order.
    if (testFieldOrder_) {
        store_.MoveField(index, target, false);
        marcRecordModified_ = true;
    } else {
        fldsOutOfOrder_ = true;
    }
}

// Walks the chain from its start and stops at the first field that settles the place. A greater
// main key, or the same main key with an equal or greater linkage part, puts the new field before
// that one. A linkage part that the new one extends puts it behind. If nothing settles it, the
// field stays at the tail where it was linked.
void Utf8MarcRecordClass::PlaceByLinkage(int index) {
    const FieldEntry& entry = store_.Field(index);
    const std::string key = entry.OrderKey;
    const std::string key880 = entry.OrderKey880;
    for (int i = store_.First(); i >= 0; i = store_.Field(i).NextFld) {
        if (i == index) continue;
        const FieldEntry& other = store_.Field(i);
        bool before = false;
        if (other.OrderKey > key) {
            before = true;
        } else if (other.OrderKey == key) {
            // With both parts equal the new field goes before the one already there, the opposite
            // of what PlaceOrdinary does with equal keys.
            if (other.OrderKey880 == key880) {
                // The other linkage part is a true prefix of the new one: a field whose part ends
                // in "01" is followed by one whose part goes on as "01A".
                before = true;
            } else if (!other.OrderKey880.empty() && !key880.empty() && key880.size() > other.OrderKey880.size() &&
                       key880.compare(0, other.OrderKey880.size(), other.OrderKey880) == 0) {
                // The new field already stands right behind the other one, so there is nothing to
                // move.
                if (other.NextFld < 0 || other.NextFld == index) return;
                store_.MoveField(index, i, true);
                return;
            } else if (!other.OrderKey880.empty() && !key880.empty() && other.OrderKey880 > key880) {
                before = true;
            }
        }
        if (before) {
            store_.MoveField(index, i, false);
            marcRecordModified_ = true;
            return;
        }
    }
}

// Puts an 880 that has no linkage part right behind the first undeleted field with the same main
// key and no linkage part either. The walk stops at that first match, so a further 880 with this
// key comes between that field and the 880 placed earlier. Without a match it stays at the tail.
void Utf8MarcRecordClass::Place880(int index) {
    const std::string& key = store_.Field(index).OrderKey;
    for (int i = store_.First(); i >= 0; i = store_.Field(i).NextFld) {
        const FieldEntry& other = store_.Field(i);
        if (i == index || other.Deleted || other.OrderKey != key || !other.OrderKey880.empty() || i == store_.Last())
            continue;
        store_.MoveField(index, i, true);
        return;
    }
}

void Utf8MarcRecordClass::FldAdd(const std::string& newTag, const std::string& newIndicators,
                                 const std::string& newFieldText, bool /*forceToFirstPosition*/) {
    ++revision_;
    AddField(newTag, newIndicators, newFieldText, SubfieldLoading::Direct);
}

// The steps depend on their order: the linkage decides the tag, the tag decides the key, and the
// entry is filed by that key before its subfields are loaded. The refusals come before the entry
// is appended, so a refused field leaves the store as it was.
void Utf8MarcRecordClass::AddField(const std::string& newTag, const std::string& newIndicators,
                                   std::string_view newFieldText, SubfieldLoading loading) {
    lastStoreError_.clear();
    // A control field holds no subfields, so no linkage: its octets stay its own.
    const bool linkageAsked = !TagIs(newTag, "880") && newTag.size() == 3 && !IsControlTag(newTag);
    const size_t linkage =
        linkageAsked ? FindOctetPair(newFieldText, linkageMark_[0], linkageMark_[1]) : std::string::npos;
    // A field whose linkage names its own tag is filed as an 880: tag 245 with "245-01" after the
    // mark becomes an 880, while "880-01" after the mark leaves it a 245. A text that ends right
    // after the mark compares unequal and keeps its tag.
    const bool to880 = linkage != std::string::npos && newFieldText.compare(linkage + 2, 3, newTag) == 0;
    static const std::string k880("880");
    const std::string& tag = to880 ? k880 : newTag;
    // A deleted 008 counts as none, so that an 008 added after it is not lost in it.
    if (TagIs(tag, "008") && fld008_ >= 0 && !store_.Field(fld008_).Deleted) {
        // A record with an undeleted 008 gets no second one; the text is written into the existing
        // field from position 0.
        Change008Value(0, std::string(newFieldText));
        return;
    }
    if (!IsThreeDigitTag(tag)) return;
    if (store_.Count() >= kMaxEntries) {
        lastStoreError_ = "The record already holds " + std::to_string(kMaxEntries) +
                          " field entries; field " + tag + " was not added.";
        return;
    }

    // Computing the key makes the tag's subfield order the current one.
    std::string computedKey;
    bool keyWithoutLinkage = false;
    // `key` may refer to `computedKey`, which therefore has to outlive the filing below. The sixth
    // argument says that a search for the mark was made and found nothing; for an 880 or a control
    // field no search was made, so it is false.
    const std::string& key = NewFieldKey(tag, newIndicators, newFieldText, computedKey,
                                         linkageAsked && linkage == std::string::npos, keyWithoutLinkage);

    // `text` may become a view into this loaned buffer, so the loan has to last until the
    // subfields are loaded and compared.
    KeptBufferLoan adjustedLoan(addedFieldText_);
    std::string& adjusted = adjustedLoan.text;
    std::string_view text = newFieldText;  // adjusted only where a rule changes it
    const bool control = IsControlTag(tag);
    if (control) {
        // An 008 keeps the length it has (the validator names a wrong one): padded or cut
        // here, a file's 008 would change untold, and a cut could fall inside a character.
        if (!newFieldText.empty() && newFieldText[0] == kDelimiter) {
            adjusted = newFieldText;
            // Every leading delimiter and code goes, so that the text written reads back as it is.
            while (!adjusted.empty() && adjusted[0] == kDelimiter) adjusted.erase(0, std::min<size_t>(2, adjusted.size()));
            text = adjusted;
        }
    } else if (!newFieldText.empty() && newFieldText[0] != kDelimiter) {
        // The literal is in two pieces because a hexadecimal escape takes in every hex digit after
        // it, and the "a" would be read as part of the number. A text without a leading delimiter
        // thus becomes one that opens with subfield a.
        adjusted.assign("\x1F" "a");
        adjusted += newFieldText;
        text = adjusted;
    }

    static const std::string kNoIndicators;
    // Declared outside the call because the indicators passed on may be a reference to it.
    std::string madeIndicators;
    const int index = FileNewField(tag, control ? kNoIndicators : DataFieldIndicators(newIndicators, madeIndicators),
                                   control, key, keyWithoutLinkage);

    // An empty text loads nothing, and the field is filed without subfields. A true result from
    // the load makes the comparison below unnecessary.
    const bool spelled = !newFieldText.empty() && LoadSubfieldsFromText(index, text, loading);
    // Where the subfield order rules (or the reading of the text) changed the subfields,
    // the field is filed by its text as stored: the same key the record written gives
    // when it is read again, so that writing and reading keep the field order.
    if (!control && !newFieldText.empty() && !spelled &&
        !SubfieldsSpell(FieldView(store_.Field(index), index), text))
        RefileByStoredText(index, newIndicators);
}

// Appends an entry, fills it in, makes it the current field and links it into the chain. The
// returned index names the entry in the store and does not say where it stands in the chain; that
// is settled by the links alone.
int Utf8MarcRecordClass::FileNewField(const std::string& tag, const std::string& indicators, bool control,
                                      const std::string& key, bool keyWithoutLinkage) {
    const int index = store_.AppendField();
    {
        FieldEntry& entry = store_.Field(index);
        CopyTagText(entry.Tag, tag);
        CopyShortText<2>(entry.Indicators, indicators);
        entry.IsControl = control;
        // The key is known to hold no linkage, so it is taken whole and the search for the mark is
        // saved.
        if (keyWithoutLinkage) {
            entry.OrderKey = key;
            entry.OrderKey880.clear();
        } else {
            SplitOrderKey(key, entry.OrderKey, entry.OrderKey880);
        }
        // From here the bound covers this key too, so the test against the bound further down asks
        // whether some other key is greater.
        NoteOrderKey(entry.OrderKey);
    }
    // The new field is current; its tag's subfield order is current already.
    fldPointer_ = index;
    fldWasFound_ = true;
    SetSfdPointer(-1);
    if (TagIs(tag, "008")) fld008_ = index;
    // Has to be read before the field is linked, because afterwards the chain is no longer empty.
    const bool firstField = store_.First() < 0;
    store_.LinkFieldAtEnd(index);
    // Left at the tail where PlaceNewField would leave it: an ordinary field (no linkage
    // part, not an 880) whose key no key in the chain exceeds.
    const FieldEntry& filed = store_.Field(index);
    if (!firstField &&
        (!filed.OrderKey880.empty() || TagIs(filed.Tag, "880") || SortsAfter(orderKeyBound_, filed.OrderKey)))
        PlaceNewField(index);
    return index;
}

// The field must stand at the tail of the chain, since all three ways of placing may leave it
// where it is. The linkage part is asked about first, so an 880 that has one is placed by it, and
// Place880 gets those without.
void Utf8MarcRecordClass::PlaceNewField(int index) {
    const FieldEntry& entry = store_.Field(index);
    if (!entry.OrderKey880.empty())
        PlaceByLinkage(index);
    else if (TagIs(entry.Tag, "880") && Paired880InForce())
        Place880(index);
    else
        PlaceOrdinary(index);
}

void Utf8MarcRecordClass::RefileByStoredText(int index, const std::string& indicators) {
    // The field was the only one of the chain when it was filed when it still is.
    const bool firstField = store_.First() == index && store_.Last() == index;
    // FldText reads the current field, so the pointer has to be on this one first.
    fldPointer_ = index;
    const std::string stored = FldText();
    std::string main, linkage;
    const std::string tag = store_.Field(index).Tag;
    SplitOrderKey(OrderKeyOf(tag, indicators, stored), main, linkage);
    FieldEntry& entry = store_.Field(index);
    if (main != entry.OrderKey || linkage != entry.OrderKey880) {
        entry.OrderKey = main;
        entry.OrderKey880 = linkage;
        NoteOrderKey(main);
        if (!firstField) {
            // Back to the tail before placing: a field whose new key is the greatest is not moved
            // by PlaceOrdinary, and would otherwise stay at its old place in the middle.
            store_.UnlinkField(index);
            store_.LinkFieldAtEnd(index);
            PlaceNewField(index);
        }
    }
    fldPointer_ = index;
    fldWasFound_ = true;
}

void Utf8MarcRecordClass::FldAddGeneric(const std::string& newTag, const std::string& newIndicators,
                                        const std::string& newFieldText, int /*forceTagLength*/) {
    ++revision_;
    FldAdd(newTag, newIndicators, newFieldText, false);
}

// Rewrites the current field where it stands if its new key still fits there; otherwise it deletes
// the field and adds a new one, which is filed by key. The subfield pointer is put back by number
// at the end, whichever way was taken.
void Utf8MarcRecordClass::ReplaceCurrentField(const std::string& tagIn, const std::string& indicatorsIn,
                                              const std::string& textIn) {
    if (!HasCurrentField()) return;
    // A tag the store could not file is refused before anything changes.
    if (!tagIn.empty() && !IsThreeDigitTag(tagIn)) return;
    const int remembered = sfdPointer_;

    const std::string key = OrderKeyOf(tagIn, indicatorsIn, textIn);
    std::string main;
    std::string linkage;
    SplitOrderKey(key, main, linkage);
    SelectSubfieldOrder(tagIn);
    Cur().Changed = true;

    std::string tag = tagIn;
    std::string indicators = indicatorsIn;
    std::string text = textIn;
    if (tag.empty()) {
        tag = FldTag();
        indicators = FldInd();
        text = FldText();
    }

    const int current = fldPointer_;
    FieldEntry& entry = Cur();
    bool inPlace = false;
    // A text with a linkage mark is rewritten where it stands, whatever its key; the neighbours
    // are not consulted.
    if (text.find(linkageMark_) != std::string::npos) {
        inPlace = true;
        entry.OrderKey880 = linkage;
    } else if (main == entry.OrderKey && linkage == entry.OrderKey880) {
        inPlace = true;
    } else if (linkage == entry.OrderKey880 || linkage.empty() || entry.OrderKey880.empty()) {
        // Between keys 100 and 500 a new key of 245 can stay, and so can 100 or 500 itself, but
        // 600 cannot. A missing neighbour sets no limit on its side.
        const bool prevOk = entry.PrevFld < 0 || !(store_.Field(entry.PrevFld).OrderKey > main);
        const bool nextOk = entry.NextFld < 0 || !(store_.Field(entry.NextFld).OrderKey < main);
        inPlace = prevOk && nextOk;
    }

    if (inPlace) {
        // The old subfields can go now, because `text` is a copy made before this point even when
        // it was read from this same field.
        RecordStore::ClearSubfields(entry);
        entry.Tag = tag;
        entry.OrderKey = main;
        NoteOrderKey(main);
        if (IsControlTag(tag)) {
            entry.IsControl = true;
            entry.Indicators.clear();
        } else {
            entry.IsControl = false;
            // Padding and then cutting gives two octets for every input: "" becomes two blanks,
            // "1" becomes "1 " and "123" becomes "12".
            entry.Indicators = (indicators + "  ").substr(0, 2);
        }
        LoadSubfieldsFromText(current, text);
        if (TagIs(tag, "008")) fld008_ = current;
    } else {
        // Asked before the deletion: FldAdd refuses a field when the store is full, and the old
        // one would be gone by then.
        if (store_.Count() >= kMaxEntries) {
            lastStoreError_ = "The record already holds " + std::to_string(kMaxEntries) +
                              " field entries; field " + tag + " was left as it was.";
            SetSfdPointer(remembered);
            return;
        }
        const bool wasControl = IsControlTag(entry.Tag);
        FldDelete();
        FldAdd(tag, wasControl ? std::string() : indicators, text, false);
        // The entry just appended has the highest index wherever in the chain its key has put it.
        SetFldPointer(store_.Count() - 1);
    }
    SetSfdPointer(remembered);
}

void Utf8MarcRecordClass::SetFldTag(const std::string& newTag) {
    ++revision_;
    if (!HasCurrentField()) return;
    ReplaceCurrentField(newTag, FldInd(), FldText());
}

void Utf8MarcRecordClass::SetFldInd(const std::string& newIndicators) {
    ++revision_;
    if (!HasCurrentField()) return;
    ReplaceCurrentField(FldTag(), Cur().IsControl ? std::string() : newIndicators, FldText());
}

// Keeps the first indicator and takes the first octet of the value as the second: "10" with "4"
// becomes "14", and with an empty value "1 ". A control field is rewritten with its own text and
// no indicators.
void Utf8MarcRecordClass::SetFldInd2(const std::string& newValue) {
    ++revision_;
    if (!HasCurrentField()) return;
    if (Cur().IsControl) {
        ReplaceCurrentField(FldTag(), std::string(), FldText());
        return;
    }
    const std::string current = FldInd();
    std::string indicators = current.substr(0, 1);
    if (indicators.empty()) indicators = " ";
    indicators += newValue.empty() ? ' ' : newValue[0];
    ReplaceCurrentField(FldTag(), indicators, FldText());
}

void Utf8MarcRecordClass::SetFldText(const std::string& newText) {
    ++revision_;
    if (!HasCurrentField()) return;
    // An empty text deletes the subfields one by one but keeps the field itself, with its tag and
    // indicators.
    if (newText.empty()) {
        if (SfdMoveFirst(true)) {
            do {
                SfdDelete(true);
            } while (SfdMoveNext(true));
        }
        return;
    }
    std::string text = newText;
    if (!IsControlTag(Cur().Tag) && text[0] != kDelimiter) text.insert(0, "\x1F" "a");
    ReplaceCurrentField(FldTag(), FldInd(), text);
}

// The entry is marked, not taken out, and stays current, so a walk can go on from it with
// FldMoveNext. Code that follows the chain has to test Deleted for itself.
void Utf8MarcRecordClass::FldDelete() {
    ++revision_;
    if (HasCurrentField()) store_.MarkFieldDeleted(fldPointer_);
}

void Utf8MarcRecordClass::SetFldChanged(bool value) {
    if (HasCurrentField()) Cur().Changed = value;
}

// Deleted fields are passed over and keep their flag. The pointer is restored through
// SetFldPointer, which makes the field's first subfield current, not the one that was current
// before.
void Utf8MarcRecordClass::FldChangedClearAll() {
    const int remembered = fldPointer_;
    FldMoveTop();
    while (FldMoveNext(true)) {
        Cur().Changed = false;
        YieldToEvents();
    }
    SetFldPointer(remembered);
}

void Utf8MarcRecordClass::FldChange(const std::string& tag, const std::string& indicators, const std::string& field) {
    ++revision_;
    if (!HasCurrentField()) return;
    ReplaceCurrentField(tag, indicators, field);
}

// The nested calls raise revision_ as well, so one edit can raise it by more than one, and it
// rises even when there is no current field to change.
void Utf8MarcRecordClass::FldReset(const std::string& tag, const std::string& indicators, const std::string& field) {
    ++revision_;
    FldChange(tag, indicators, field);
}

void Utf8MarcRecordClass::FldInsertAfter(const std::string& newTag, const std::string& newInd,
                                         const std::string& newFieldText) {
    ++revision_;
    FldInsertBeside(newTag, newInd, newFieldText, true);
}

void Utf8MarcRecordClass::FldInsertBefore(const std::string& newTag, const std::string& newInd,
                                          const std::string& newFieldText) {
    ++revision_;
    FldInsertBeside(newTag, newInd, newFieldText, false);
}

// Links the new field directly beside the current one if the keys on both sides allow it, and
// otherwise leaves the filing to FldAdd. The place asked for is therefore a wish that key order
// can overrule.
void Utf8MarcRecordClass::FldInsertBeside(const std::string& newTag, const std::string& newInd,
                                          const std::string& newFieldText, bool after) {
    lastStoreError_.clear();
    if (store_.Count() == 0 || (TagIs(newTag, "880") && newFieldText.find(linkageMark_) != std::string::npos)) {
        FldAdd(newTag, newInd, newFieldText, false);
        return;
    }
    if (TagIs(newTag, "008") && fld008_ >= 0 && !store_.Field(fld008_).Deleted) {
        Change008Value(0, newFieldText);
        return;
    }
    if (!IsThreeDigitTag(newTag)) return;
    std::string indicators;
    std::string text = newFieldText;
    const bool control = IsControlTag(newTag);
    if (control) {
        if (!text.empty() && text[0] == kDelimiter) text.erase(0, std::min<size_t>(2, text.size()));
    } else {
        if (!ValidInsertIndicators(newInd)) return;
        // No caller passes empty indicators; they are stored as FldAdd would store them.
        indicators = newInd.empty() ? std::string("  ") : newInd;
        if (!text.empty() && text[0] != kDelimiter) text.insert(0, "\x1F" "a");
    }
    if (store_.Count() >= kMaxEntries) {
        lastStoreError_ = "The record already holds " + std::to_string(kMaxEntries) +
                          " field entries; field " + newTag + " was not added.";
        return;
    }
    // Without a current field the last undeleted one serves as the neighbour. If there is none,
    // the field is simply added.
    if (!HasCurrentField()) FldMoveLast(true);
    if (!HasCurrentField()) {
        FldAdd(newTag, indicators, text, false);
        return;
    }
    const int c = fldPointer_;
    // fld008_ may be pointed at the new entry before it is known whether that entry stays, so the
    // old value is kept for the way back.
    const int saved008 = fld008_;
    const std::string key = OrderKeyOf(newTag, indicators, text);
    const int index = store_.AppendField();
    {
        FieldEntry& entry = store_.Field(index);
        entry.Tag = newTag;
        entry.Indicators = indicators;
        entry.IsControl = control;
        entry.Changed = false;
        SplitOrderKey(key, entry.OrderKey, entry.OrderKey880);
        NoteOrderKey(entry.OrderKey);
    }
    if (TagIs(newTag, "008")) fld008_ = index;
    const std::string newKey = store_.Field(index).OrderKey;
    const FieldEntry& cur = store_.Field(c);
    bool linked = false;
    // With the current key 245 and the next 500, a new 300 is linked here, while a 600 is not and
    // goes to FldAdd. Equal keys are accepted on both sides, so a repeated tag can be inserted at
    // the exact place chosen among its fellows.
    if (after) {
        if (cur.NextFld < 0) {
            if (!(cur.OrderKey > newKey)) {
                store_.LinkField(index, c, true);
                linked = true;
            }
        } else if (cur.OrderKey <= newKey && newKey <= store_.Field(cur.NextFld).OrderKey) {
            store_.LinkField(index, c, true);
            linked = true;
        }
    } else {
        if (cur.PrevFld < 0) {
            if (!(newKey > cur.OrderKey)) {
                store_.LinkField(index, c, false);
                linked = true;
            }
        } else if (store_.Field(cur.PrevFld).OrderKey <= newKey && newKey <= cur.OrderKey) {
            store_.LinkField(index, c, false);
            linked = true;
        }
    }
    if (linked) {
        // Making the field current also selects the subfield order of its tag, which has to be
        // done before the text is loaded.
        SetFldPointer(index);
        if (!text.empty()) LoadSubfieldsFromText(index, text);
        return;
    }
    // The keys do not allow a direct link: the entry is dropped and the field filed by key.
    store_.DropLastField();
    // After an 008 fld008_ would still name the dropped entry, and the test for an existing 008 in
    // AddField would look it up.
    fld008_ = saved008;
    FldAdd(newTag, indicators, text, false);
}
