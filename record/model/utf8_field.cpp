#include "record/model/utf8_field.h"

#include "record/text/text_helpers.h"
#include "record/model/utf8_marc_record.h"

std::string Utf8FieldClass::FldText() const {
    std::string text;
    for (int i = 1; i <= sfdCount_; ++i) {
        const Subfield& sub = subfields_[static_cast<size_t>(i)];
        text += kDelimiter;
        text += sub.Code;
        text += TrimBlanks(sub.Text);
    }
    return text;
}

void Utf8FieldClass::SetFldText(const std::string& text) {
    sfdCount_ = 0;
    fldNormNacoCache_.clear();
    size_t at = text.find(kDelimiter);
    while (at != std::string::npos) {
        const size_t next = text.find(kDelimiter, at + 1);
        const size_t end = next == std::string::npos ? text.size() : next;
        if (next == std::string::npos && end == at + 1) break;  // a delimiter at the very end
        const std::string piece = text.substr(at + 1, end - at - 1);
        ++sfdCount_;
        if (sfdCount_ > sfdCapacity_) {
            sfdCapacity_ += 10;
            subfields_.resize(static_cast<size_t>(sfdCapacity_) + 1);
        }
        Subfield& sub = subfields_[static_cast<size_t>(sfdCount_)];
        sub.Code = piece.substr(0, 1);
        sub.Text = piece.size() > 1 ? TrimBlanks(piece.substr(1)) : std::string();
        at = next;
    }
    sfdPointer_ = sfdCount_ > 0 ? 1 : 0;
}

bool Utf8FieldClass::SfdMoveNext() {
    const int next = sfdPointer_ >= 1 && sfdPointer_ <= sfdCount_ ? sfdPointer_ + 1 : 1;
    sfdPointer_ = next <= sfdCount_ ? next : 0;
    return sfdPointer_ != 0;
}

bool Utf8FieldClass::SfdMovePrev() {
    sfdPointer_ = sfdPointer_ > 1 && sfdPointer_ <= sfdCount_ ? sfdPointer_ - 1 : 0;
    return sfdPointer_ != 0;
}

bool Utf8FieldClass::SfdMoveLast() {
    sfdPointer_ = sfdCount_;
    return sfdPointer_ != 0;
}

bool Utf8FieldClass::SfdFindFirst(const std::string& code) {
    for (int i = 1; i <= sfdCount_; ++i) {
        if (subfields_[static_cast<size_t>(i)].Code == code) {
            sfdPointer_ = i;
            return true;
        }
    }
    return false;
}

bool Utf8FieldClass::SfdFindNext(const std::string& code) {
    const int from = sfdPointer_ >= 1 && sfdPointer_ <= sfdCount_ ? sfdPointer_ + 1 : 1;
    for (int i = from; i <= sfdCount_; ++i) {
        if (subfields_[static_cast<size_t>(i)].Code == code) {
            sfdPointer_ = i;
            return true;
        }
    }
    sfdPointer_ = 0;
    return false;
}

std::string Utf8FieldClass::SfdCode() const {
    if (sfdPointer_ < 1 || sfdPointer_ > sfdCount_) return std::string();
    return subfields_[static_cast<size_t>(sfdPointer_)].Code;
}

std::string Utf8FieldClass::SfdText() const {
    if (sfdPointer_ < 1 || sfdPointer_ > sfdCount_) return std::string();
    return subfields_[static_cast<size_t>(sfdPointer_)].Text;
}

void Utf8FieldClass::SetSfdText(const std::string& text) {
    if (sfdPointer_ < 1 || sfdPointer_ > sfdCount_) return;
    subfields_[static_cast<size_t>(sfdPointer_)].Text = text;
    fldNormNacoCache_.clear();
}

std::string Utf8FieldClass::FldNormNaco(bool authorityRecord, Utf8MarcRecordClass& localMarc) {
    if (fldNormNacoCache_.empty()) {
        std::string ofInterest;
        fldNormNacoCache_ =
            localMarc.NormalizeWholeField("P", authorityRecord ? "A" : "B", fldTag_, fldInd_, FldText(), ofInterest);
    }
    return fldNormNacoCache_;
}

void Utf8FieldClass::Reset() {
    fldPointer_ = 0;
    sfdCount_ = 0;
    fldTag_.clear();
    fldInd_.clear();
    fldNormNacoCache_.clear();
}
