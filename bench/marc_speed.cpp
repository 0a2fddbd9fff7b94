// marc_speed [MEGABYTES] [--from DIR] [--utf8] [--keep FILE]: gathers the ISO 2709
// records of DIR and the folders below it (default ../shared/data/records/ beside the
// source tree when it is there, else the test fixtures' records), those the record reads
// and writes back (clean or damaged), and writes three files of them repeated to the size
// asked (50 MB for the mix when not given): the mix, its UTF-8 records (Leader/09 "a") and
// its MARC-8 records (any other Leader/09). On each file it times `marc_roundtrip FILE`
// (the program beside this one) and `yaz-marcdump -i marc -o marc FILE`, output to
// /dev/null, best of five each, the two taking turns so that both meet the same load of
// the machine, and prints both times (elapsed and processor) and their ratios. With
// --utf8 the two convert the MARC-8 records to UTF-8 as they read them:
// `marc_roundtrip --utf8 FILE` against `yaz-marcdump -i marc -o marc -f marc8 -t utf8
// FILE`. With --xml the mix is written as one MARCXML collection (by yaz-marcdump) and
// `marc_roundtrip FILE` is timed against `yaz-marcdump -i marcxml -o marc FILE`, both
// writing ISO 2709. With --keep the mix is written to FILE (its UTF-8 and MARC-8 parts beside it,
// FILE.utf8 and FILE.marc8) and kept (for a profiler), and nothing is timed.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "driver_options.h"

extern char** environ;

namespace {

struct RunTime {
    double wall = -1;  // seconds, negative when the program could not run
    double cpu = -1;   // user and system seconds of the program
};

// What one run of the program took; its standard output goes to `output`. With
// `anyStatus` a run that ends with a status other than 0 counts too.
RunTime TimeRun(std::vector<std::string> args, const std::string& output = "/dev/null", bool anyStatus = false) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && !anyStatus)) return RunTime{};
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

namespace fs = std::filesystem;

// The records of the files of `folder` and below (ISO 2709 by their extension), in
// file-name order, that the record reads and writes: the UTF-8 ones and the others.
void GatherRecords(const fs::path& folder, std::string& utf8, std::string& marc8, long& count) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".mrc" || ext == ".marc" || ext == ".usmarc" || ext == ".dat"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    Utf8MarcRecordClass record;
    for (const fs::path& path : files) {
        std::string content;
        if (!ReadWholeFile(path, content)) continue;
        // Whole records only, each one the record reads and writes back (a load report
        // is allowed: damaged records are measured too); what marc_roundtrip would refuse
        // would end its run with status 1.
        Iso2709Splitter splitter(content);
        Iso2709Span span;
        while (splitter.Next(span)) {
            if (!span.Report().empty()) continue;
            const std::string text(splitter.Text(span));
            record.SetMarcRecordIn(std::string());
            record.SetMarcRecordIn(text);
            if (record.MarcRecordIn().empty() || record.MarcRecordOut().empty()) continue;
            (text.size() > 9 && text[9] == 'a' ? utf8 : marc8).append(text);
            ++count;
        }
    }
}

// The records repeated `times` times into `file`.
bool WriteRepeated(const fs::path& file, const std::string& records, size_t times) {
    std::ofstream out(file, std::ios::binary);
    for (size_t i = 0; i < times; ++i) out << records;
    return static_cast<bool>(out);
}

struct Pair {
    double ours = -1, yaz = -1, oursCpu = -1, yazCpu = -1;
};

// With `xml` the file is MARCXML, read by both and written as ISO 2709.
Pair TimePair(const std::string& roundtrip, const std::string& file, bool toUtf8, bool xml) {
    Pair best;
    for (int i = 0; i < 5; ++i) {
        // The MARCXML that yaz-marcdump writes of a damaged record may hold nothing to read:
        // marc_roundtrip then ends with status 1, the run timed all the same.
        const RunTime mine = toUtf8 ? TimeRun({roundtrip, "--utf8", file}) : TimeRun({roundtrip, file}, "/dev/null", xml);
        const RunTime theirs = xml      ? TimeRun({"yaz-marcdump", "-i", "marcxml", "-o", "marc", file})
                               : toUtf8 ? TimeRun({"yaz-marcdump", "-i", "marc", "-o", "marc", "-f", "marc8", "-t",
                                                   "utf8", file})
                                        : TimeRun({"yaz-marcdump", "-i", "marc", "-o", "marc", file});
        KeepBest(best.ours, mine.wall);
        KeepBest(best.oursCpu, mine.cpu);
        KeepBest(best.yaz, theirs.wall);
        KeepBest(best.yazCpu, theirs.cpu);
    }
    return best;
}

// The mix written as one MARCXML collection (UTF-8) by yaz-marcdump, then read by
// `marc_roundtrip FILE` and by `yaz-marcdump -i marcxml -o marc FILE`, both writing ISO 2709.
int TimeMarcXml(const std::string& roundtrip, const fs::path& mixFile, const fs::path& utf8File,
                const fs::path& marc8File) {
    const fs::path xmlFile = mixFile.string() + ".xml";
    const RunTime made = TimeRun({"yaz-marcdump", "-i", "marc", "-o", "marcxml", "-f", "marc8", "-t", "utf8",
                                  mixFile.string()},
                                 xmlFile.string());
    std::error_code ignored;
    int status = 0;
    if (made.wall < 0) {
        std::cerr << "marc_speed: yaz-marcdump could not write the MARCXML\n";
        status = 1;
    } else {
        const auto octets = fs::file_size(xmlFile, ignored);
        std::printf("%-8s %7s   %-19s %-19s %s\n", "MARCXML", "MB", "marc_roundtrip s", "yaz-marcdump s",
                    "ratio (elapsed, processor)");
        const Pair p = TimePair(roundtrip, xmlFile.string(), false, true);
        if (p.ours < 0 || p.yaz < 0) {
            std::cerr << "marc_speed: " << (p.ours < 0 ? roundtrip : std::string("yaz-marcdump")) << " did not run on "
                      << xmlFile << "\n";
            status = 1;
        } else {
            std::printf("%-8s %7.1f   %7.3f %7.3f     %7.3f %7.3f     %.2f %.2f\n", "mix", static_cast<double>(octets) / 1048576.0,
                        p.ours, p.oursCpu, p.yaz, p.yazCpu, p.ours / p.yaz, p.yazCpu > 0 ? p.oursCpu / p.yazCpu : 0.0);
        }
    }
    for (const fs::path& file : {xmlFile, mixFile, utf8File, marc8File}) fs::remove(file, ignored);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: marc_speed [MEGABYTES] [--from DIR] [--utf8 | --xml] [--keep FILE]\n";
    long megabytes = 50;
    std::string keep;
    std::string from;
    bool toUtf8 = false;
    bool xml = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--utf8")
            toUtf8 = true;
        else if (arg == "--xml")
            xml = true;
        else if (arg == "--keep" && i + 1 < argc)
            keep = argv[++i];
        else if (arg == "--from" && i + 1 < argc)
            from = argv[++i];
        else if (RefusedOption("marc_speed", arg, kUsage))
            return 2;
        else
            megabytes = std::atol(argv[i]);
    }
    if (megabytes < 1) {
        std::cerr << kUsage;
        return 2;
    }
    if (from.empty()) {
        const fs::path shared = fs::path(DARO_FIXTURES_DIR) / ".." / ".." / ".." / "shared" / "data" / "records";
        std::error_code ignored;
        from = fs::is_directory(shared, ignored) ? fs::weakly_canonical(shared).string()
                                                 : (fs::path(DARO_FIXTURES_DIR) / "records").string();
    }
    std::error_code folderError;
    if (!fs::is_directory(from, folderError)) {
        std::cerr << "marc_speed: " << from << " is no folder\n";
        return 1;
    }
    std::string utf8, marc8;
    long count = 0;
    GatherRecords(from, utf8, marc8, count);
    if (utf8.empty() && marc8.empty()) {
        std::cerr << "marc_speed: no records found in " << from << "\n";
        return 1;
    }
    const size_t wanted = static_cast<size_t>(megabytes) * 1024 * 1024;
    const size_t all = utf8.size() + marc8.size();
    const size_t times = (wanted + all - 1) / all;
    const fs::path mixFile =
        keep.empty() ? fs::temp_directory_path() / ("marc_speed_" + std::to_string(getpid()) + ".mrc") : fs::path(keep);
    const fs::path utf8File = mixFile.string() + ".utf8";
    const fs::path marc8File = mixFile.string() + ".marc8";
    if (!WriteRepeated(utf8File, utf8, times) || !WriteRepeated(marc8File, marc8, times)) {
        std::cerr << "marc_speed: cannot write the files\n";
        return 1;
    }
    {
        // The mix: the UTF-8 records, then the MARC-8 ones, again and again.
        std::ofstream out(mixFile, std::ios::binary);
        for (size_t i = 0; i < times; ++i) out << utf8 << marc8;
    }
    std::printf("records of %s: %ld (%.1f MB UTF-8, %.1f MB MARC-8), repeated %zu times\n", from.c_str(), count,
                static_cast<double>(utf8.size()) / 1048576.0, static_cast<double>(marc8.size()) / 1048576.0, times);
    if (!keep.empty()) return 0;
    const std::string roundtrip = (fs::path(argv[0]).parent_path() / "marc_roundtrip").string();
    if (xml) return TimeMarcXml(roundtrip, mixFile, utf8File, marc8File);
    struct Row {
        const char* name;
        fs::path file;
        size_t octets;
    };
    const Row rows[] = {{"UTF-8", utf8File, utf8.size() * times},
                        {"MARC-8", marc8File, marc8.size() * times},
                        {"mix", mixFile, all * times}};
    int status = 0;
    // The processor time is shown beside the elapsed time: on a shared machine it varies less.
    std::printf("%s%-8s %7s   %-19s %-19s %s\n", toUtf8 ? "MARC-8 read as UTF-8\n" : "", "records", "MB",
                "marc_roundtrip s", "yaz-marcdump s", "ratio (elapsed, processor)");
    for (const Row& row : rows) {
        if (row.octets == 0) continue;
        const Pair p = TimePair(roundtrip, row.file.string(), toUtf8, false);
        if (p.ours < 0 || p.yaz < 0) {
            std::cerr << "marc_speed: " << (p.ours < 0 ? roundtrip : std::string("yaz-marcdump")) << " did not run on "
                      << row.file << "\n";
            status = 1;
            continue;
        }
        std::printf("%-8s %7.1f   %7.3f %7.3f     %7.3f %7.3f     %.2f %.2f\n", row.name,
                    static_cast<double>(row.octets) / 1048576.0, p.ours, p.oursCpu, p.yaz, p.yazCpu, p.ours / p.yaz,
                    p.yazCpu > 0 ? p.oursCpu / p.yazCpu : 0.0);
        std::fflush(stdout);
    }
    std::error_code ignored;
    for (const Row& row : rows) fs::remove(row.file, ignored);
    return status;
}
