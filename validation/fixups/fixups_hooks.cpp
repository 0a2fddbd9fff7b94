#include "validation/fixups/fixups_hooks.h"

#include <string>

#include "fields/geographic/coordinates.h"
#include "validation/fixups/fixups_046.h"
#include "validation/rules/rule_engine.h"
#include "web/gathered/gathered_elements.h"

void InstallFixupHooks(CertanClassUtf8& v, RuleEngine& rules) {
    rules.Redundant046Cleanup = [&v](Utf8MarcRecordClass& record) { DeleteRedundant046Subfields(v, record); };
}

void InstallCoordinateConversion() {
    SetDecimalCoordinateConverter([](const std::string& text, const std::string& code, std::string& converted) {
        return ConvertDecimalCoordinatesToMinutesSeconds_OneSfd(code, text, converted);
    });
}
