// Validation of real authority records with the shipped tag tables, in report mode:
// records per second of the whole run (intake, every step, the messages).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "bench_configuration.h"
#include "session/certan_session_validator.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"

namespace fs = std::filesystem;

namespace {

// Validates every record once; the number of error messages.
long ValidateAll(CertanClassUtf8& validator, const std::vector<std::string>& records, Utf8MarcRecordClass& record) {
    long messages = 0;
    for (const std::string& text : records) {
        record.SetMarcRecordIn(std::string());
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(text);
        MessageCentral().ResetAll();
        validator.ValidateMarcRecordUsingMarcObject(record);
        messages += MessageCentral().ErrorMessageCount();
    }
    return messages;
}

// Full validations of `records` in report mode with the shipped configuration.
void ValidateRepeatedly(benchmark::State& state, const std::vector<std::string>& records, CertanClassUtf8& validator) {
    ConfigureForAuthorityWork(validator, ConfigurationCopy("daro-bench-validate-config"), "", true);
    validator.ValidateMarcRecordReadUpTagTablesEtc();
    Utf8MarcRecordClass record;
    long messages = 0;
    for (auto _ : state) messages += ValidateAll(validator, records, record);
    benchmark::DoNotOptimize(messages);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}

void BM_ValidateAuthorityRecords(benchmark::State& state) {
    CertanClassUtf8 validator;
    ValidateRepeatedly(state, FixtureRecordsOf("auth-1066.mrc"), validator);
}
BENCHMARK(BM_ValidateAuthorityRecords)->Unit(benchmark::kMillisecond);

// The IISH records keep their headings and tracings under local tags (103, 403, 503);
// read as 100, 400 and 500 they meet the shipped rules of those fields.
std::vector<std::string> AuthorityRecordsWithStandardTags() {
    std::vector<std::string> records = FixtureRecordsOf("auth-1066.mrc");
    for (std::string& r : records) {
        const size_t base = static_cast<size_t>(std::stoul(r.substr(12, 5)));
        for (size_t at = 24; at + 12 <= base; at += 12) {
            const std::string tag = r.substr(at, 3);
            if (tag == "103" || tag == "403" || tag == "503") r[at + 2] = '0';
        }
    }
    return records;
}

// A full validation with the shipped rule file, in report mode.
void BM_ValidateWithRules(benchmark::State& state) {
    CertanClassUtf8 validator;
    ValidateRepeatedly(state, AuthorityRecordsWithStandardTags(), validator);
    state.counters["rules"] = static_cast<double>(validator.Rules().TestA.TagRuleCount + validator.Rules().ForceA.TagRuleCount);
}
BENCHMARK(BM_ValidateWithRules)->Unit(benchmark::kMillisecond);

// The rule passes of the same run alone (force rules as tests, then the test rules), on
// the records as the validator has taken them in: their share of the full validation.
void BM_RulePassesAlone(benchmark::State& state) {
    const std::vector<std::string> texts = AuthorityRecordsWithStandardTags();
    CertanClassUtf8 validator;
    ConfigureForAuthorityWork(validator, ConfigurationCopy("daro-bench-validate-config"), "", true);
    validator.ValidateMarcRecordReadUpTagTablesEtc();
    std::vector<std::unique_ptr<Utf8MarcRecordClass>> records;
    for (const std::string& text : texts) {
        records.push_back(std::make_unique<Utf8MarcRecordClass>());
        records.back()->SetCharacterSetOut("U");
        records.back()->SetMarcRecordIn(text);
    }
    validator.ValidateMarcRecordUsingMarcObject(*records.front());
    RuleEngine& rules = validator.Rules();
    for (auto _ : state) {
        for (auto& record : records) {
            MessageCentral().ResetAll();
            rules.ApplyForceRules(*record, true);
            rules.ApplyTestRules(*record);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(BM_RulePassesAlone)->Unit(benchmark::kMillisecond);

// The first reading of a configuration: raw tables, then the cache is written.
void BM_ReadTagTablesRaw(benchmark::State& state) {
    const std::string folder = ConfigurationCopy("daro-bench-validate-config");
    for (auto _ : state) {
        CertanClassUtf8 validator;
        ConfigureForAuthorityWork(validator, folder, "", true);
        fs::remove(folder + "CTTagTableC.txt");
        validator.ValidateMarcRecordReadUpTagTablesEtc();
    }
}
BENCHMARK(BM_ReadTagTablesRaw)->Unit(benchmark::kMillisecond);

// Every later reading loads the cache.
void BM_ReadTagTablesCache(benchmark::State& state) {
    const std::string folder = ConfigurationCopy("daro-bench-validate-config");
    {
        CertanClassUtf8 first;
        ConfigureForAuthorityWork(first, folder, "", true);
        first.ValidateMarcRecordReadUpTagTablesEtc();
    }
    for (auto _ : state) {
        CertanClassUtf8 validator;
        ConfigureForAuthorityWork(validator, folder, "", true);
        validator.ValidateMarcRecordReadUpTagTablesEtc();
    }
}
BENCHMARK(BM_ReadTagTablesCache)->Unit(benchmark::kMillisecond);

}  // namespace
