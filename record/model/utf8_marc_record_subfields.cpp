// The subfield cursor within the current field, its moves, searches and readers.

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"

bool Utf8MarcRecordClass::SfdMoveFirst(bool ignoreDeletedSubfields) { return SfdMoveToEnd(ignoreDeletedSubfields, true); }

bool Utf8MarcRecordClass::SfdMoveLast(bool skipDeletedSubfields) { return SfdMoveToEnd(skipDeletedSubfields, false); }

bool Utf8MarcRecordClass::SfdMoveNext(bool skipDeletedSubfields) { return SfdStep(skipDeletedSubfields, true); }

bool Utf8MarcRecordClass::SfdMovePrev(bool skipDeletedSubfields) { return SfdStep(skipDeletedSubfields, false); }

// To the head (or tail) of the chain, then on past deleted entries when asked.
bool Utf8MarcRecordClass::SfdMoveToEnd(bool skipDeleted, bool head) {
    if (!HasCurrentField()) {
        sfdPointer_ = -1;
        sfdWasFound_ = false;
        sfdAtTop_ = sfdAtBottom_ = false;
        return false;
    }
    SetSfdPointer(head ? Cur().FirstSfd : Cur().LastSfd);
    if (skipDeleted && sfdWasFound_ && CurrentSubfieldDeleted()) SfdStep(true, head);
    sfdAtTop_ = sfdAtBottom_ = false;
    return sfdWasFound_;
}

// One place on (or back); at top (or bottom) the first step lands on the end itself.
bool Utf8MarcRecordClass::SfdStep(bool skipDeleted, bool forward) {
    if (sfdPointer_ < 0 || !HasCurrentField()) {
        sfdPointer_ = -1;
        sfdWasFound_ = false;
        sfdAtTop_ = sfdAtBottom_ = false;
        return false;
    }
    bool step = true;
    if (forward ? sfdAtTop_ : sfdAtBottom_) {
        SetSfdPointer(forward ? Cur().FirstSfd : Cur().LastSfd);
        step = skipDeleted && sfdWasFound_ && CurrentSubfieldDeleted();
    }
    while (step) {
        YieldToEvents();
        SetSfdPointer(forward ? NextSubfieldIndex() : PrevSubfieldIndex());
        if (sfdPointer_ < 0 || !skipDeleted || !CurrentSubfieldDeleted()) break;
    }
    sfdWasFound_ = sfdPointer_ >= 0;
    sfdAtTop_ = sfdAtBottom_ = false;
    return sfdWasFound_;
}

bool Utf8MarcRecordClass::SfdMoveTop() {
    const bool found = SfdMoveFirst(true);
    sfdAtTop_ = found;
    sfdAtBottom_ = false;
    return found;
}

bool Utf8MarcRecordClass::SfdMoveBottom() {
    const bool found = SfdMoveLast(true);
    sfdAtBottom_ = found;
    sfdAtTop_ = false;
    return found;
}

bool Utf8MarcRecordClass::SubfieldMatches(const FieldEntry& field, SubfieldEntry& entry, bool textInForce) {
    if (entry.Deleted || entry.Code.empty() || sfdFindCodes_.find(entry.Code) == std::string::npos) return false;
    if (!textInForce) return true;
    EnsureSubfieldNorms(field, entry);
    const std::string& form = entry.Norms.Forms().V;
    return form.size() >= sfdFindText_.size() && form.compare(0, sfdFindText_.size(), sfdFindText_) == 0;
}

bool Utf8MarcRecordClass::SfdFindFirst(const std::string& subfieldCode, const std::string& normalizedSubfieldText) {
    return SfdFindFromEnd(subfieldCode, normalizedSubfieldText, true);
}

bool Utf8MarcRecordClass::SfdFindLast(const std::string& subfieldCode, const std::string& normalizedSubfieldText) {
    return SfdFindFromEnd(subfieldCode, normalizedSubfieldText, false);
}

bool Utf8MarcRecordClass::SfdFindFromEnd(const std::string& subfieldCode, const std::string& normalizedSubfieldText,
                                         bool fromHead) {
    sfdAtTop_ = sfdAtBottom_ = false;
    sfdFindText_ = NormString(normalizedSubfieldText, true, "V");
    const bool textInForce = !sfdFindText_.empty();
    if (subfieldCode.empty()) {
        if (!fldWasFound_ || sfdFindCodes_.empty()) return false;
    } else {
        sfdFindCodes_ = subfieldCode;
    }
    for (bool on = SfdMoveToEnd(true, fromHead); on; on = SfdStep(true, fromHead))
        if (SubfieldMatches(Cur(), Cur().Subfields[static_cast<size_t>(sfdPointer_)], textInForce)) return true;
    sfdPointer_ = -1;
    sfdWasFound_ = false;
    return false;
}

bool Utf8MarcRecordClass::SfdFindNext(const std::string& subfieldCode, const std::string& normalizedSubfieldText) {
    bool textInForce = false;
    if (!normalizedSubfieldText.empty()) {
        sfdFindText_ = NormString(normalizedSubfieldText, true, "V");
        textInForce = !sfdFindText_.empty();
    }
    if (subfieldCode.empty()) {
        if (!fldWasFound_ || sfdFindCodes_.empty()) return false;
    } else {
        sfdFindCodes_ = subfieldCode;
    }
    while (SfdMoveNext(true))
        if (SubfieldMatches(Cur(), Cur().Subfields[static_cast<size_t>(sfdPointer_)], textInForce)) return true;
    sfdPointer_ = -1;
    sfdWasFound_ = false;
    return false;
}

namespace {
const std::string kNoText;
}

const std::string& Utf8MarcRecordClass::SfdCode() const {
    if (!HasCurrentSubfield() || sfdAtTop_) return kNoText;
    return Cur().Subfields[static_cast<size_t>(sfdPointer_)].Code;
}

const std::string& Utf8MarcRecordClass::SfdText() const {
    if (!HasCurrentSubfield() || sfdAtTop_) return kNoText;
    return Cur().Subfields[static_cast<size_t>(sfdPointer_)].Text;
}

std::string Utf8MarcRecordClass::SfdNorm() {
    if (!HasCurrentSubfield()) return std::string();
    SubfieldEntry& entry = Cur().Subfields[static_cast<size_t>(sfdPointer_)];
    EnsureSubfieldNorms(Cur(), entry);
    return entry.Norms.Forms().V;
}

std::string Utf8MarcRecordClass::SfdNormNaco() {
    if (!HasCurrentSubfield()) return std::string();
    SubfieldEntry& entry = Cur().Subfields[static_cast<size_t>(sfdPointer_)];
    EnsureSubfieldNorms(Cur(), entry);
    return entry.Norms.Forms().P;
}

bool Utf8MarcRecordClass::SfdDeleted() const {
    if (!HasCurrentSubfield()) return true;
    return Cur().Subfields[static_cast<size_t>(sfdPointer_)].Deleted;
}
