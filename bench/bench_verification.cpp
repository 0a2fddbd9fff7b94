// Web verification of the real authority records of the web fixtures against the
// loopback web double, pacing off: the whole run of each record (field loop, lookups,
// re-forming, endgame). Counters: fields verified per second and requests per record.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "settings/settings_store.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

extern char** environ;

namespace {

// The double, started once and stopped when the program ends.
class WebDouble {
public:
    WebDouble() {
        const std::string fixtures = DARO_FIXTURES_DIR;
        std::string script = fixtures + "/../web_double/web_double.py", routes = fixtures + "/web/routes.json";
        std::string python = "python3", port = "0";
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* args[] = {python.data(), script.data(), port.data(), routes.data(), nullptr};
        const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        pollfd waiting{out[0], POLLIN, 0};
        char c = 0;
        while (spawned == 0 && line.find('\n') == std::string::npos && poll(&waiting, 1, 30000) > 0 &&
               read(out[0], &c, 1) == 1)
            line += c;
        close(out[0]);
        port_ = std::atoi(line.c_str());
    }
    ~WebDouble() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool Running() const { return port_ > 0; }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

std::vector<std::string> RealRecords() {
    std::vector<std::string> records;
    for (const char* name : {"n79021164", "n82011242", "n78095332", "no2006000014", "sh85075772", "sh85082617",
                             "sh85100861", "sh85100886", "sh96001809", "sj96005301", "gf2014026111", "gf2014026266",
                             "gf2014026362", "mp2013015079", "mp2013015187"}) {
        std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/web/" + name + ".marcxml.xml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetXmlRecordIn(text.str());
        records.push_back(record.MarcRecordOut());
    }
    return records;
}

void BM_VerifyRealRecordsOnTheDouble(benchmark::State& state) {
    static WebDouble webDouble;
    if (!webDouble.Running()) {
        state.SkipWithError("the web double did not start");
        return;
    }
    // The service addresses go into a settings file of the benchmark's own.
    static RunSettings user("bench_verification");
    for (const char* service : {"LcLinkedData", "LcPermalink"})
        PellworthClassCode::SaveSettingValue(kSettingsApplication, kWebServicesSection, service, webDouble.Base());
    long requests = 0;
    SetRequestPacing([&requests](const std::string&) { ++requests; });
    WebVerificationAssistant1::WebVerifPropsReset();
    WebVerificationClass verifier;
    verifier.SetVerificationAddSubfield0("TFFTFTFFFF");
    const std::vector<std::string> records = RealRecords();
    long fields = 0, runs = 0;
    for (auto _ : state) {
        for (const std::string& iso : records) {
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            record.SetMarcRecordIn(iso);
            verifier.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
            benchmark::DoNotOptimize(verifier.SecondaryRdaVerification(record));
            for (const FieldView field : record.Fields())
                if (WebVerificationAssistant1::VerifiableTagRowFor(std::string(field.Tag()))) ++fields;
            ++runs;
        }
    }
    SetRequestPacing(nullptr);
    state.counters["fields_per_second"] = benchmark::Counter(static_cast<double>(fields), benchmark::Counter::kIsRate);
    state.counters["requests_per_record"] = runs ? static_cast<double>(requests) / static_cast<double>(runs) : 0.0;
}
BENCHMARK(BM_VerifyRealRecordsOnTheDouble)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
