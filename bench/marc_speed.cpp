// marc_speed [MEGABYTES] [--utf8] [--keep FILE]: writes a large mixed file of the ISO 2709
// records of the test fixtures (MARC-8 and UTF-8, bibliographic and authority) repeated to
// the size asked (50 MB when not given), then times `marc_roundtrip FILE` (the program
// beside this one) and `yaz-marcdump -i marc -o marc FILE`, output to /dev/null, best of
// five each, the two taking turns so that both meet the same load of the machine, and
// prints both times (elapsed and processor) and their ratios. With --utf8 the two convert
// the MARC-8 records to UTF-8 as they read them: `marc_roundtrip --utf8 FILE` against
// `yaz-marcdump -i marc -o marc -f marc8 -t utf8 FILE`. With --keep the file is written to
// FILE and kept (for a profiler), and nothing is timed.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "record/model/iso2709_splitter.h"
#include "record/model/utf8_marc_record.h"

extern char** environ;

namespace {

struct RunTime {
    double wall = -1;  // seconds, negative when the program could not run
    double cpu = -1;   // user and system seconds of the program
};

// What one run of the program took.
RunTime TimeRun(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return RunTime{};
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return RunTime{};
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return RunTime{std::chrono::duration<double>(end - start).count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// Keeps the smaller of `best` and `t`; a failed run (negative) stays failed.
void KeepBest(double& best, double t) {
    if (best == -2) return;
    if (t < 0)
        best = -2;
    else if (best < 0 || t < best)
        best = t;
}

}  // namespace

int main(int argc, char** argv) {
    long megabytes = 50;
    std::string keep;
    bool toUtf8 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--utf8")
            toUtf8 = true;
        else if (arg == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else
            megabytes = std::atol(argv[i]);
    }
    if (megabytes < 1) {
        std::cerr << "usage: marc_speed [MEGABYTES] [--utf8] [--keep FILE]\n";
        return 2;
    }
    namespace fs = std::filesystem;
    std::string records;
    Utf8MarcRecordClass record;
    for (const char* folder : {"records", "display", "normalize"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(DARO_FIXTURES_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".mrc" && ext != ".marc" && ext != ".usmarc" && ext != ".dat") continue;
            std::string content;
            if (!ReadWholeFile(entry.path(), content)) continue;
            // Only well-formed records that the record reads without a report and writes
            // back: the measure is of reading and writing, not of mending or refusing.
            Iso2709Splitter splitter(content);
            Iso2709Span span;
            while (splitter.Next(span)) {
                if (!span.Report().empty()) continue;
                const std::string text(splitter.Text(span));
                record.SetMarcRecordIn(text);
                if (record.MarcRecordIn().empty() || !record.LoadReport().empty() || record.MarcRecordOut().empty())
                    continue;
                records.append(text);
            }
        }
    }
    if (records.empty()) {
        std::cerr << "marc_speed: no records found in " << DARO_FIXTURES_DIR << "\n";
        return 1;
    }
    const fs::path file =
        keep.empty() ? fs::temp_directory_path() / ("marc_speed_" + std::to_string(getpid()) + ".mrc") : fs::path(keep);
    {
        std::ofstream out(file, std::ios::binary);
        const size_t wanted = static_cast<size_t>(megabytes) * 1024 * 1024;
        for (size_t written = 0; written < wanted; written += records.size()) out << records;
    }
    if (!keep.empty()) return 0;
    const std::string roundtrip = (fs::path(argv[0]).parent_path() / "marc_roundtrip").string();
    double ours = -1;
    double yaz = -1;
    double oursCpu = -1;
    double yazCpu = -1;
    for (int i = 0; i < 5; ++i) {
        const RunTime mine =
            toUtf8 ? TimeRun({roundtrip, "--utf8", file.string()}) : TimeRun({roundtrip, file.string()});
        const RunTime theirs =
            toUtf8 ? TimeRun({"yaz-marcdump", "-i", "marc", "-o", "marc", "-f", "marc8", "-t", "utf8", file.string()})
                   : TimeRun({"yaz-marcdump", "-i", "marc", "-o", "marc", file.string()});
        KeepBest(ours, mine.wall);
        KeepBest(oursCpu, mine.cpu);
        KeepBest(yaz, theirs.wall);
        KeepBest(yazCpu, theirs.cpu);
    }
    std::error_code ignored;
    fs::remove(file, ignored);
    if (ours < 0 || yaz < 0) {
        std::cerr << "marc_speed: " << (ours < 0 ? roundtrip : std::string("yaz-marcdump")) << " did not run\n";
        return 1;
    }
    // The processor time is shown beside the elapsed time: on a shared machine it varies less.
    std::printf("file %ld MB%s\n               elapsed   processor\nmarc_roundtrip %.3f s   %.3f s\n"
                "yaz-marcdump   %.3f s   %.3f s\nratio          %.2f      %.2f\n",
                megabytes, toUtf8 ? ", MARC-8 read as UTF-8" : "", ours, oursCpu, yaz, yazCpu, ours / yaz, yazCpu > 0 ? oursCpu / yazCpu : 0.0);
    return 0;
}
