// Links: validation
// Arbitrary text as the lines of a rule file: every line is filed or ignored, the filed
// rules keep their invariants, and applying them to a small authority record ends with
// the record still readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"

namespace {

const std::string kRecord =
    "00150nz  a2200073n  4500"
    "001000700000"
    "008004100007"
    "100002000048"
    "\x1E" "IISGa1\x1E" "021207n| acannaabn          |n aac     d\x1E" "0 \x1F" "aMaloy, Eileen\x1F" "d1900-\x1E\x1D";

void CheckSet(const RuleSet& set) {
    if (set.TagRuleCount > set.TagRuleCapacity || set.NotCount > set.NotCapacity) std::abort();
    for (int t = 1; t <= set.TagRuleCount; ++t) {
        const TagRule& rule = set.TagRules[static_cast<size_t>(t)];
        if (rule.Formats.size() != 9 || rule.TestLast > rule.TestCapacity) std::abort();
        for (int r = 1; r <= rule.TestLast; ++r) {
            const RuleTest& test = rule.Tests[static_cast<size_t>(r)];
            if (test.IndividualLast < 1) std::abort();
            for (int i = 1; i <= test.IndividualLast; ++i)
                if (test.Individuals[static_cast<size_t>(i)].ALast < 1) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CertanClassUtf8 validator;
    RuleEngine& e = validator.Rules();
    const std::string input(reinterpret_cast<const char*>(data), size);
    RuleSet test, force;
    size_t from = 0;
    int lines = 0;
    while (from <= input.size() && lines < 64) {
        const size_t end = input.find('\n', from);
        const std::string line = input.substr(from, end == std::string::npos ? std::string::npos : end - from);
        e.ParseRuleLine(line, 1, test);
        e.ParseRuleLine(line, 2, force);
        std::vector<MatchItem> items(1);
        int16_t count = 0, capacity = 0;
        e.DigestMatchSpec(line, items, count, capacity);
        if (count > capacity || static_cast<size_t>(count) >= items.size() + 1) std::abort();
        ++lines;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    CheckSet(test);
    CheckSet(force);
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(kRecord);
    MessageCentral().ResetAll();
    e.ApplyTestRuleSet(record, test, false);
    e.ApplyTestRuleSet(record, force, true);
    e.ApplyForceRuleSet(record, force);
    record.MarcRecordOut();
    return 0;
}
