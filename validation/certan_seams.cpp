#include "validation/certan_seams.h"

#include "validation/certan.h"

// Each of these is the place of a step that a later part of the validator supplies.

void RunRdaValidation(CertanClassUtf8& v, Utf8MarcRecordClass& record) { v.RunRdaValidation(record); }
bool TestRecordForBlankSubfieldCodes(Utf8MarcRecordClass&, std::string& findings) {
    findings.clear();
    return false;
}
bool TestRecordForEmptySubfields(Utf8MarcRecordClass&, std::string& findings) {
    findings.clear();
    return false;
}
bool TestRecordForLeadingSubfield(Utf8MarcRecordClass&, std::string& findings) {
    findings.clear();
    return false;
}
void Test533FixedData(CertanClassUtf8&, Utf8MarcRecordClass&, const std::string&) {}
