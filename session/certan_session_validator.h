#pragma once

// The session's validator over the program's record validator: option properties by
// name, the run, the report-only switch and the per-record reset.

#include <string>

#include "session/session_services.h"

class CertanClassUtf8;

class CertanSessionValidator : public SessionValidator {
public:
    explicit CertanSessionValidator(CertanClassUtf8& validator) : validator_(validator) {}
    // A property the validator does not have (the bibliographic conversions among the
    // authority configuration) is accepted and has no effect; a value of the wrong kind
    // raises error 380.
    void SetOption(const ValidatorOptionValue& option) override;
    void ValidateMarcRecordUsingMarcObject(Utf8MarcRecordClass& record) override;
    bool MakeNoChange() const override;
    void ResetForNewRecord() override;

private:
    CertanClassUtf8& validator_;
};

// True when the validator has an option property of that name.
bool CertanHasOption(const std::string& name);

// Puts a validator of its own (tools, tests) into the session's authority configuration,
// with the table folder and NACO symbol given; `makeNoChange` is the report-only switch.
void ConfigureForAuthorityWork(CertanClassUtf8& validator, const std::string& configurationFolder,
                               const std::string& nucCode, bool makeNoChange);
