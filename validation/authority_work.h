#pragma once

// The validator configuration for authority work: the option values the session sets at
// start-up and before every record operation, with every table folder the configuration
// folder. `makeNoChange` is the cataloguer's report-only option.

#include <string>

class CertanClassUtf8;

void ConfigureForAuthorityWork(CertanClassUtf8& validator, const std::string& configurationFolder,
                               const std::string& nucCode, bool makeNoChange);
