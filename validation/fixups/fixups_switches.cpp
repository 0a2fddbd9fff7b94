// The switches of the authority fix-ups that are more than a stored value, and what the
// fix-ups keep for the validator's lifetime.

#include <memory>

#include "record/model/utf8_marc_record.h"
#include "validation/certan.h"
#include "validation/fixups/fixup_caches.h"

bool CertanClassUtf8::UseDoubleWidthDiacritics() { return WorkingRecord1().UseDoubleWidthDiacritics(); }

void CertanClassUtf8::SetUseDoubleWidthDiacritics(bool value) {
    WorkingRecord1().SetUseDoubleWidthDiacritics(value);
    WorkingRecord2().SetUseDoubleWidthDiacritics(value);
}

FixupCaches& CertanClassUtf8::Fixups() {
    if (!fixups_) fixups_ = std::make_unique<FixupCaches>();
    return *fixups_;
}
