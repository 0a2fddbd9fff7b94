#pragma once

// One MARC field held apart from any record: tag, indicators, subfields indexed from 1
// with a cursor of its own (0 for none), the position of the field in the record it was
// copied from and the text as copied, as the caller stores them. It never writes back.

#include <string>
#include <vector>

class Utf8MarcRecordClass;

class Utf8FieldClass {
public:
    struct Subfield {
        std::string Code;
        std::string Text;
    };

    const std::string& FldTag() const { return fldTag_; }
    void SetFldTag(const std::string& value) { fldTag_ = value; }
    const std::string& FldInd() const { return fldInd_; }
    void SetFldInd(const std::string& value) { fldInd_ = value; }

    // Each subfield as delimiter, code and text trimmed of blanks; "" when none.
    std::string FldText() const;
    // Replaces every subfield by those of the text (text before the first delimiter is
    // dropped; texts are trimmed); the cursor goes to the first subfield, or 0.
    void SetFldText(const std::string& text);

    bool SfdMoveNext();
    bool SfdMovePrev();
    bool SfdMoveLast();
    bool SfdFindFirst(const std::string& code);
    bool SfdFindNext(const std::string& code);
    std::string SfdCode() const;
    std::string SfdText() const;
    // Sets the current subfield's text as passed; nothing when there is none.
    void SetSfdText(const std::string& text);

    // The field's NACO form, by the whole-field normalization of `localMarc`, kept until
    // the subfields change.
    std::string FldNormNaco(bool authorityRecord, Utf8MarcRecordClass& localMarc);

    int SfdPointer() const { return sfdPointer_; }
    void SetSfdPointer(int value) { sfdPointer_ = value >= 1 && value <= sfdCount_ ? value : 0; }
    int FldPointer() const { return fldPointer_; }
    void SetFldPointer(int value) { fldPointer_ = value; }
    int SfdCount() const { return sfdCount_; }
    int SfdCapacity() const { return sfdCapacity_; }

    // Empties the field; OriginalFieldText and the cursor keep their values.
    void Reset();

    const std::string& OriginalFieldText() const { return originalFieldText_; }
    void SetOriginalFieldText(const std::string& value) { originalFieldText_ = value; }

private:
    std::string fldTag_;
    std::string fldInd_;
    std::vector<Subfield> subfields_{1};  // index 0 unused; 1 to sfdCapacity_ allocated
    int sfdCount_ = 0;
    int sfdCapacity_ = 0;
    int sfdPointer_ = 0;
    int fldPointer_ = 0;
    std::string originalFieldText_;
    std::string fldNormNacoCache_;
};
