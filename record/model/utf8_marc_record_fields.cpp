// The field cursor, its moves and searches, and the readers of the current field.

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

using namespace marc_record_internal;

// The one place where field, current subfield, found flags and subfield order are changed
// together. An index outside the store, such as the -1 at either end of the chain, means no
// current field. Deleted entries are accepted; skipping them is left to FinishFieldMove.
void Utf8MarcRecordClass::SetFldPointer(int index) {
    if (index >= 0 && index < store_.Count()) {
        fldPointer_ = index;
        SetSfdPointer(store_.Field(index).FirstSfd);
        fldWasFound_ = true;
        SelectSubfieldOrder(store_.Field(index).Tag);
    } else {
        // Off every field: no subfield is current either.
        fldPointer_ = -1;
        fldWasFound_ = false;
        sfdPointer_ = -1;
        sfdWasFound_ = false;
    }
}

namespace {

// Tags are three octets but for the rare other ones: compared without a call.
bool SameTag(const std::string& a, const std::string& b) {
    if (a.size() != 3 || b.size() != 3) return a == b;
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

}  // namespace

// Looks the order up again only when the tag, the record kind or the rules have changed since the
// last selection, so a walk over several 650 fields in a row needs one lookup.
void Utf8MarcRecordClass::SelectSubfieldOrder(const std::string& tag) {
    if (sfdOrderSelected_ && SameTag(tag, selectedSfdOrderTag_) && recordKind_ == selectedSfdOrderKind_ &&
        !OrderRulesChanged())
        return;
    FindSubfieldOrderForTag(tag);
    CopyTagText(selectedSfdOrderTag_, tag);
    selectedSfdOrderKind_ = recordKind_;
    sfdOrderSelected_ = true;
}

// Computing the key also selects the tag's subfield order, so the selection is noted here. Without
// that, SelectSubfieldOrder would still believe in the earlier tag and could skip a lookup that is
// needed.
std::string Utf8MarcRecordClass::OrderKeyOf(const std::string& tag, const std::string& indicators,
                                            const std::string& fieldText) {
    std::string key = ComputeFieldOrderKey(tag, indicators, fieldText);
    CopyTagText(selectedSfdOrderTag_, tag);
    selectedSfdOrderKind_ = recordKind_;
    sfdOrderSelected_ = true;
    return key;
}

// Tries the cheap ways to a key before the full computation: a fixed "*" for a tag whose order is
// found at once, then a key made from the tag alone, then OrderKeyOf. Whichever is taken, the
// selection notes end up naming this tag. The result refers to `computed` or to a static string,
// so `computed` must outlive its use.
const std::string& Utf8MarcRecordClass::NewFieldKey(const std::string& tag, const std::string& indicators,
                                                    std::string_view fieldText, std::string& computed,
                                                    bool textWithoutLinkage, bool& keyWithoutLinkage) {
    static const std::string kUnorderedKey(1, '*');
    keyWithoutLinkage = false;
    const OrderFamily family = OrderFamilyOf(recordKind_);
    if (!OrderRules().SelectSubfieldOrderOfFiledTag(family, tag)) {
        if (!OrderRules().KeyByTagAlone(family, tag, fieldText, OrderKeyContext().delimiter, computed,
                                        textWithoutLinkage)) {
            // Only this way needs the text as a string of its own, so the copy is made here and
            // not for every field.
            computed = OrderKeyOf(tag, indicators, std::string(fieldText));
            return computed;
        }
        // The rule's digits and the tag (three digits, as the caller checked) or its first.
        keyWithoutLinkage = true;
        // What OrderKeyOf does besides, the tag's subfield order selected already.
        CopyTagText(selectedSfdOrderTag_, tag);
        selectedSfdOrderKind_ = recordKind_;
        sfdOrderSelected_ = true;
        return computed;
    }
    // What OrderKeyOf does for such a tag, its subfield order selected already.
    if (family == OrderFamily::Other) YieldToEvents();
    CopyTagText(selectedSfdOrderTag_, tag);
    selectedSfdOrderKind_ = recordKind_;
    sfdOrderSelected_ = true;
    // Fields filed this way share one key, so among themselves the key gives no order.
    return kUnorderedKey;
}

int Utf8MarcRecordClass::NextFieldIndex() const { return HasCurrentField() ? Cur().NextFld : -1; }

int Utf8MarcRecordClass::PrevFieldIndex() const { return HasCurrentField() ? Cur().PrevFld : -1; }

// The end of every move: past deleted entries when asked, in the direction of the move.
bool Utf8MarcRecordClass::FinishFieldMove(bool skipDeletedFields, bool forward) {
    if (skipDeletedFields) {
        // Running off the end clears fldWasFound_, which ends the loop before Cur() is read
        // without a current field.
        while (fldWasFound_ && Cur().Deleted) {
            YieldToEvents();
            SetFldPointer(forward ? NextFieldIndex() : PrevFieldIndex());
        }
    }
    fldAtTop_ = sfdAtTop_ = sfdAtBottom_ = false;
    return fldWasFound_;
}

bool Utf8MarcRecordClass::FldMoveFirst(bool skipDeletedFields) {
    SetFldPointer(store_.First());
    return FinishFieldMove(skipDeletedFields, true);
}

bool Utf8MarcRecordClass::FldMoveNext(bool skipDeletedFields) {
    // After FldMoveTop the first step yields the first field, not the second: with fields 001 and
    // 245 the calls give 001, then 245, then false. Without a current field the move finds nothing
    // and does not start again from the beginning.
    SetFldPointer(fldAtTop_ ? store_.First() : NextFieldIndex());
    return FinishFieldMove(skipDeletedFields, true);
}

bool Utf8MarcRecordClass::FldMovePrev(bool skipDeletedFields) {
    SetFldPointer(PrevFieldIndex());
    return FinishFieldMove(skipDeletedFields, false);
}

bool Utf8MarcRecordClass::FldMoveLast(bool skipDeletedFields) {
    SetFldPointer(store_.Last());
    return FinishFieldMove(skipDeletedFields, false);
}

// Stands before the first field, though the pointer is already on it. The flag has to be set after
// the move, because FinishFieldMove clears it.
bool Utf8MarcRecordClass::FldMoveTop() {
    const bool found = FldMoveFirst(true);
    fldAtTop_ = found;
    sfdAtTop_ = sfdAtBottom_ = false;
    return found;
}

bool Utf8MarcRecordClass::TagCompare(const std::string& tagWantedOrListOfTags, const std::string& comparisonTag,
                                     int /*tagWantedLength*/) const {
    return TagMatchesPatterns(tagWantedOrListOfTags, comparisonTag);
}

// Needs a current field. The search text has to match the beginning of the normalized field, so
// "WAR" finds a field normalized to "WAR AND PEACE" but not one where the word comes later.
// Without a search text the tag decides alone.
bool Utf8MarcRecordClass::FieldMatchesSearch() {
    if (Cur().Deleted || !TagCompare(fldFindTags_, Cur().Tag)) return false;
    if (fldFindText_.empty()) return true;
    const std::string norm = FldNorm();
    return norm.compare(0, fldFindText_.size(), fldFindText_) == 0 && norm.size() >= fldFindText_.size();
}

// Starts at the first undeleted field and stops on the first match, which becomes current. The
// patterns and the text are kept for FldFindNext; when nothing matches, no field is current
// afterwards.
bool Utf8MarcRecordClass::FldFindFirst(const std::string& tagToFind, const std::string& normalizedFieldText) {
    YieldToEvents();
    fldAtTop_ = sfdAtTop_ = sfdAtBottom_ = false;
    fldFindText_ = NormString(normalizedFieldText, true, "V");
    const std::string pattern = CollapsedTagPatterns(tagToFind);
    // An empty tag keeps the patterns of the search before, whereas the text is replaced on every
    // call.
    if (!pattern.empty()) fldFindTags_ = pattern;
    if (fldFindTags_.empty()) {
        SetFldPointer(-1);
        return false;
    }
    FldMoveFirst(true);
    while (fldWasFound_) {
        if (FieldMatchesSearch()) return true;
        FldMoveNext(true);
    }
    SetFldPointer(-1);
    return false;
}

bool Utf8MarcRecordClass::FldFindNext(const std::string& tagToFind, const std::string& normalizedFieldText) {
    if (!normalizedFieldText.empty()) fldFindText_ = NormString(normalizedFieldText, true, "V");
    if (!tagToFind.empty()) fldFindTags_ = CollapsedTagPatterns(tagToFind);
    // Once a search has run out no field is current, so further calls return false until a field
    // is made current again.
    if (fldFindTags_.empty() || !fldWasFound_) {
        fldAtTop_ = sfdAtTop_ = sfdAtBottom_ = false;
        return false;
    }
    // The step comes before the test, so the current field, usually the last match, is not found a
    // second time.
    while (FldMoveNext(true)) {
        if (FieldMatchesSearch()) return true;
    }
    SetFldPointer(-1);
    return false;
}

// Answers by running a real search, then puts the field pointer, the tag patterns and the found
// flag back.
bool Utf8MarcRecordClass::FldTestFirst(const std::string& tag) {
    const int pointer = fldPointer_;
    const std::string tags = fldFindTags_;
    const bool wasFound = fldWasFound_;
    FldFindFirst(tag, "");
    // Has to be read before SetFldPointer, which sets the found flag anew; for the same reason the
    // saved flag is restored after it.
    const bool result = fldWasFound_;
    SetFldPointer(pointer);
    fldFindTags_ = tags;
    fldWasFound_ = wasFound;
    return result;
}

// --- Field readers ------------------------------------------------------------------

std::string Utf8MarcRecordClass::FldTag() const { return HasCurrentField() ? Cur().Tag : std::string(); }

std::string Utf8MarcRecordClass::FldInd() const {
    if (!HasCurrentField()) return std::string();
    const FieldEntry& field = Cur();
    if (field.IsControl || IsControlTag(field.Tag)) return std::string();
    return field.Indicators;
}

std::string Utf8MarcRecordClass::FldInd1() const {
    if (!HasCurrentField() || Cur().IsControl) return std::string();
    return Cur().Indicators.substr(0, 1);
}

std::string Utf8MarcRecordClass::FldInd2() const {
    // The length is tested because substr throws when its start lies beyond the end of the string,
    // as position 1 does in empty indicators.
    if (!HasCurrentField() || Cur().IsControl || Cur().Indicators.size() < 2) return std::string();
    return Cur().Indicators.substr(1, 1);
}

std::string Utf8MarcRecordClass::FldText() const {
    if (!HasCurrentField()) return std::string();
    const FieldEntry& field = Cur();
    return FieldEntryText(field, IsControlTag(field.Tag));
}

// Gives the chosen subfields in the order of the field, not of the list. Exclusion wins over
// inclusion: with "abc" to include and "b" to exclude, a field with a, b, c and d yields a and c.
// An empty include list stands for the digits and lower-case letters. A control field is returned
// whole, whatever the lists say.
std::string Utf8MarcRecordClass::FldTextWithOnlyCertainSubfields(const std::string& subfieldsToInclude,
                                                                 const std::string& subfieldsToExclude) const {
    if (!HasCurrentField()) return std::string();
    const FieldEntry& field = Cur();
    if (IsControlTag(field.Tag)) return FldText();
    const std::string include =
        subfieldsToInclude.empty() ? std::string("0123456789abcdefghijklmnopqrstuvwxyz") : subfieldsToInclude;
    std::string text;
    for (int s = field.FirstSfd; s >= 0 && s <= field.SfdTop; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
        const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
        if (sub.Deleted || sub.Code.empty()) continue;
        if (subfieldsToExclude.find(sub.Code) != std::string::npos) continue;
        if (include.find(sub.Code) == std::string::npos) continue;
        text += kDelimiter;
        text += sub.Code;
        text += sub.Text;
    }
    return text;
}

// For an 880 the tag is read from the first three octets of its first subfield 6, so "245-01"
// gives "245". Without such a subfield the answer is "880" itself.
std::string Utf8MarcRecordClass::FldTagTrue() const {
    if (!HasCurrentField()) return std::string();
    const FieldEntry& field = Cur();
    if (!TagIs(field.Tag, "880")) return field.Tag;
    for (int s = field.FirstSfd; s >= 0 && s <= field.SfdTop; s = field.Subfields[static_cast<size_t>(s)].NextSfd) {
        const SubfieldEntry& sub = field.Subfields[static_cast<size_t>(s)];
        if (sub.Code == "6") return sub.Text.substr(0, 3);
    }
    return "880";
}

bool Utf8MarcRecordClass::FldIsControl() const { return HasCurrentField() && Cur().IsControl; }

// Having no current field counts as deleted here, while FldIsControl and FldChanged answer false
// in that case.
bool Utf8MarcRecordClass::FldDeleted() const { return !HasCurrentField() || Cur().Deleted; }

bool Utf8MarcRecordClass::FldChanged() const { return HasCurrentField() && Cur().Changed; }

void Utf8MarcRecordClass::FldLoadInfo(std::string& tag, std::string& indicators, std::string& field) const {
    tag = FldTag();
    indicators = FldInd();
    field = FldText();
}

std::string Utf8MarcRecordClass::FldNorm() {
    if (!HasCurrentField()) return std::string();
    std::string ofInterest;
    // Uses the same "V" form as the search text in FldFindFirst and FldFindNext, which is what
    // lets FieldMatchesSearch compare the two octet by octet. `ofInterest` is required by the
    // call, and its content is dropped.
    return NormalizeWholeField("V", marcRecordFormat_, Cur().Tag, Cur().Indicators, FldText(), ofInterest);
}

std::string Utf8MarcRecordClass::FldNormNaco() {
    if (!HasCurrentField()) return std::string();
    std::string ofInterest;
    return NormalizeWholeField("P", marcRecordFormat_, Cur().Tag, Cur().Indicators, FldText(), ofInterest);
}
