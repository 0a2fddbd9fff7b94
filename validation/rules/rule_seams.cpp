// The validator's rule steps: reading the rules with the tag tables, and the force and
// test rule passes of the validation run.

#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/rules/rule_engine.h"

void ReadRules(CertanClassUtf8& v) { v.Rules().ReadRules(true); }

void ApplyForceRules(CertanClassUtf8& v, Utf8MarcRecordClass& record, bool makeNoChange) {
    v.Rules().ApplyForceRules(record, makeNoChange);
}

void ApplyTestRules(CertanClassUtf8& v, Utf8MarcRecordClass& record) { v.Rules().ApplyTestRules(record); }
