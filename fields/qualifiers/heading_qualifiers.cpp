#include "fields/qualifiers/heading_qualifiers.h"

namespace Parenthetical130 {
void Add37XFrom130Qualifier(Utf8MarcRecordClass& /*record*/, Utf8MarcRecordClass& /*scratch*/,
                            const QualifierSwitches& /*switches*/) {}
}  // namespace Parenthetical130

namespace IndirectSubdivision {
bool Generate781(Utf8MarcRecordClass& /*record*/, std::string& text043, std::string& text781,
                 int& status) {
    text043.clear();
    text781.clear();
    status = 0;
    return false;
}
}  // namespace IndirectSubdivision
