// Validation of real authority records with the shipped tag tables, in report mode:
// records per second of the whole run (intake, every step, the messages).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "bench_configuration.h"
#include "session/certan_session_validator.h"
#include "validation/certan.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> AuthorityRecords() {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/auth-1066.mrc", std::ios::binary);
    std::vector<std::string> records;
    std::string text;
    while (std::getline(in, text, '\x1D'))
        if (text.size() > 24) records.push_back(text + "\x1D");
    return records;
}

void BM_ValidateAuthorityRecords(benchmark::State& state) {
    const std::vector<std::string> records = AuthorityRecords();
    CertanClassUtf8 validator;
    ConfigureForAuthorityWork(validator, ConfigurationCopy("daro-bench-validate-config"), "", true);
    validator.ValidateMarcRecordReadUpTagTablesEtc();
    Utf8MarcRecordClass record;
    long messages = 0;
    for (auto _ : state) {
        for (const std::string& text : records) {
            record.SetMarcRecordIn(std::string());
            record.SetCharacterSetOut("U");
            record.SetMarcRecordIn(text);
            MessageCentral().ResetAll();
            validator.ValidateMarcRecordUsingMarcObject(record);
            messages += MessageCentral().ErrorMessageCount();
        }
    }
    benchmark::DoNotOptimize(messages);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(BM_ValidateAuthorityRecords)->Unit(benchmark::kMillisecond);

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
