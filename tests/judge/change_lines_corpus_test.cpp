// validate_records --change --write over the fixtures' authority records, judged through
// YAZ's reading of the input file and of the file written: every difference between the
// two must be named by a "changed:" line of its record, one to one (change_lines_oracle.h).

#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "change_lines_oracle.h"
#include "yaz_judge.h"

namespace {

namespace fs = std::filesystem;
using change_lines::Lower;
using yaz_judge::Change;
using yaz_judge::Difference;
using yaz_judge::Record;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// "record N" blocks of the driver's output: N, and its "changed:" lines.
std::map<int, std::vector<std::string>> ChangeLinesByRecord(const std::string& out, std::set<int>& notWritten) {
    std::map<int, std::vector<std::string>> byRecord;
    std::istringstream in(out);
    int current = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("record ", 0) == 0) {
            current = std::atoi(line.c_str() + 7);
            byRecord[current];
        } else if (line.rfind("changed: ", 0) == 0) {
            byRecord[current].push_back(Lower(line.substr(9)));
        } else if (line.find("record could not be read") != std::string::npos) {
            notWritten.insert(current);
        }
    }
    return byRecord;
}

// What the reader told of each record on standard error ("record N (place): ...").
std::map<int, std::string> ReaderTextByRecord(const std::string& err) {
    std::map<int, std::string> byRecord;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("record ", 0) == 0) byRecord[std::atoi(line.c_str() + 7)] += Lower(line) + "\n";
    return byRecord;
}

// One run of the driver with --write over a file: its change lines and the reader's, by
// record, and each record read by YAZ from the input paired with its written form (a record
// YAZ cannot read, or one the driver refused to write, has none).
struct DriverRun {
    std::map<int, std::vector<std::string>> lines;
    std::map<int, std::string> reader;
    std::vector<Record> in;
    std::vector<std::pair<const Record*, const Record*>> pairs;
    std::vector<Record> result;
    std::vector<std::string> unpaired;  // records without a pair, each with its reason
    std::string failure;  // not empty: fewer records written than read
    std::string lost;     // not empty: a record read is neither written nor named as not written
};

// The driver's files of one run, in a folder of its own.
struct RunFiles {
    fs::path written, out, err;
    explicit RunFiles(const fs::path& dir) : written(dir / "out.mrc"), out(dir / "out.txt"), err(dir / "err.txt") {}
};

// What the run of `file` found, from its files.
DriverRun CollectRun(const std::string& file, const RunFiles& files, bool ran) {
    DriverRun run;
    run.in = yaz_judge::ReadFile(file);
    const fs::path &written = files.written, &out = files.out, &err = files.err;
    if (!ran) {
        run.failure = "cannot run the driver on " + file;
        return run;
    }
    std::set<int> notWritten;
    run.lines = ChangeLinesByRecord(ReadAll(out), notWritten);
    const std::string errText = ReadAll(err);
    run.reader = ReaderTextByRecord(errText);
    // A record the driver refuses to write (a field or record longer than ISO 2709 can
    // hold) is named on standard error and is not in the file.
    {
        std::istringstream errLines(errText);
        for (std::string line; std::getline(errLines, line);)
            if (line.rfind("record ", 0) == 0 && line.find("): not written to ") != std::string::npos)
                notWritten.insert(std::atoi(line.c_str() + 7));
    }
    run.result = yaz_judge::ReadFile(written.string());
    // However YAZ splits the input, every record the driver read is in the file written or
    // named on standard error as not written: none goes without a word.
    {
        size_t refused = 0;
        for (const auto& entry : run.lines) refused += notWritten.count(entry.first);
        if (run.lines.size() - refused != run.result.size()) {
            run.lost = file + ": " + std::to_string(run.lines.size()) + " records read, " + std::to_string(refused) +
                       " named as not written, " + std::to_string(run.result.size()) + " written";
            run.failure = run.lost;
            return run;
        }
    }
    // The file written holds the records the driver read and did not refuse, in order: the
    // k-th of them is the driver's k-th record so written, held to YAZ's reading of the
    // input record of its number (a record YAZ cannot read, or reads where the driver does
    // not, has no pair and is counted).
    // Where YAZ and the driver split the file into a different number of records, their
    // numbers do not name the same records: the file is listed, not judged.
    if (run.in.size() != run.lines.size()) {
        run.unpaired.push_back(fs::path(file).filename().string() + ": YAZ reads " + std::to_string(run.in.size()) +
                               " records, the driver " + std::to_string(run.lines.size()));
        return run;
    }
    std::map<int, const Record*> byNumber;
    for (const Record& r : run.in) byNumber[r.number] = &r;
    size_t next = 0;
    for (const auto& entry : run.lines) {
        if (notWritten.count(entry.first)) continue;
        if (next >= run.result.size()) {
            run.failure = file + ": fewer records written than read";
            return run;
        }
        const Record& o = run.result[next++];
        const auto r = byNumber.find(entry.first);
        if (r == byNumber.end() || !r->second->error.empty() || !o.error.empty()) {
            run.unpaired.push_back(fs::path(file).filename().string() + " record " + std::to_string(entry.first) + ": " +
                                   (r == byNumber.end() ? std::string("YAZ reads no such record")
                                                        : !r->second->error.empty() ? r->second->error : o.error));
            continue;
        }
        run.pairs.emplace_back(r->second, &o);
    }
    return run;
}

// validate_records with --write and `mode` on each file, a few at a time (each run is a
// process of its own, most of its time its start), then each collected in turn.
std::vector<DriverRun> RunDrivers(const std::vector<std::pair<std::string, std::string>>& jobs, const fs::path& scratch) {
    std::vector<RunFiles> files;
    std::vector<std::string> commands;
    for (size_t k = 0; k < jobs.size(); ++k) {
        const fs::path dir = scratch / std::to_string(k);
        fs::create_directories(dir);
        files.emplace_back(dir);
        commands.push_back(std::string("'") + DARO_VALIDATE_RECORDS + "' " + jobs[k].second + " --write '" +
                           files.back().written.string() + "' '" + jobs[k].first + "' > '" + files.back().out.string() +
                           "' 2> '" + files.back().err.string() + "'");
    }
    std::vector<char> ran(jobs.size(), 0);
    std::atomic<size_t> next{0};
    const unsigned workers = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            for (size_t k = next++; k < commands.size(); k = next++) ran[k] = std::system(commands[k].c_str()) >= 0;
        });
    for (std::thread& t : threads) t.join();
    std::vector<DriverRun> runs;
    runs.reserve(jobs.size());
    for (size_t k = 0; k < jobs.size(); ++k) runs.push_back(CollectRun(jobs[k].first, files[k], ran[k] != 0));
    return runs;
}

// The other way: each line the guard adds names a field where YAZ's reading of the input
// and of the written file differ; a line telling a change that is none (a MARC-8 field held
// against the file's text read into UTF-8) fails. Report mode on every record of every
// kind (change mode's lines are held so in the test above, on the authority records).
// DARO_GUARD_CORPUS (a folder, e.g. ../shared/data/records) adds an outside corpus in both
// modes; its run takes minutes under the sanitizers.
std::vector<std::string> FalseGuardLines(const DriverRun& run, const std::string& file, const std::string& mode, int& judged) {
    std::vector<std::string> falseLines;
    for (const auto& [r, o] : run.pairs) {
        const auto found = run.lines.find(r->number);
        if (found == run.lines.end()) continue;
        bool moved = false;
        const std::vector<Difference> diffs = change_lines::Differences(*r, *o, moved);
        for (const std::string& line : change_lines::GuardLinesNamingNoDifference(found->second, diffs, judged))
            falseLines.push_back(fs::path(file).filename().string() + " (" + mode + ") record " + std::to_string(r->number) +
                                 ": " + line);
    }
    return falseLines;
}

TEST(ChangeLinesCorpus, EveryDifferenceOfChangeModeIsNamedOneToOne) {
    const fs::path scratch = fs::temp_directory_path() / ("change_lines_corpus_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    int records = 0, differences = 0, guardLines = 0;
    std::vector<std::string> untold, falseLines;
    std::vector<std::pair<std::string, std::string>> jobs;
    std::istringstream files(DARO_CORPUS_FILES);
    for (std::string file; std::getline(files, file, '|');) {
        if (file.empty()) continue;
        const std::vector<Record> in = yaz_judge::ReadFile(file);
        if (std::any_of(in.begin(), in.end(), [](const Record& r) { return r.leader.size() > 6 && r.leader[6] == 'z'; }))
            jobs.push_back({file, "--change"});
    }
    const std::vector<DriverRun> runs = RunDrivers(jobs, scratch);
    for (size_t k = 0; k < runs.size(); ++k) {
        const std::string& file = jobs[k].first;
        const DriverRun& run = runs[k];
        ASSERT_TRUE(run.failure.empty()) << run.failure;
        for (const auto& [rp, op] : run.pairs) {
            const Record& r = *rp;
            const Record& o = *op;
            if (r.leader.size() <= 6 || r.leader[6] != 'z') continue;
            ++records;
            const auto found = run.lines.find(r.number);
            const auto told = run.reader.find(r.number);
            bool moved = false;
            std::vector<Difference> diffs = change_lines::Differences(r, o, moved);
            const change_lines::Judged j{r, o, found == run.lines.end() ? std::vector<std::string>{} : found->second,
                           told == run.reader.end() ? std::string() : told->second};
            if (moved) {
                Difference d;
                d.record = r.number;
                d.change = Change::Moved;
                d.where = "order of the fields";
                diffs.push_back(d);
            }
            differences += static_cast<int>(diffs.size());
            const std::string name = fs::path(file).filename().string();
            std::vector<Difference> judged;
            for (const Difference& d : diffs)
                if (!change_lines::Known(name, d)) judged.push_back(d);
            for (const std::string& u : change_lines::Untold(j, judged)) untold.push_back(name + " record " + std::to_string(r.number) + ": " + u);
        }
        for (const std::string& f : FalseGuardLines(run, file, "change mode", guardLines)) falseLines.push_back(f);
    }
    fs::remove_all(scratch);
    std::string listed;
    for (const std::string& u : untold) listed += u + "\n";
    EXPECT_TRUE(untold.empty()) << untold.size() << " differences no line names:\n" << listed;
    std::string listedFalse;
    for (const std::string& f : falseLines) listedFalse += f + "\n";
    EXPECT_TRUE(falseLines.empty()) << falseLines.size() << " guard lines name no difference:\n" << listedFalse;
    EXPECT_GE(guardLines, 100) << guardLines;
    // Not a run that judged nothing: the fixtures hold hundreds of authority records, and
    // change mode changes many of them (the 040 $d of the modifying agency at least).
    EXPECT_GE(records, 300) << records;
    EXPECT_GE(differences, 300) << differences;
    std::cout << records << " authority records, " << differences << " differences judged\n";
}

TEST(ChangeLinesCorpus, EveryGuardLineNamesADifferenceOfTheFile) {
    const fs::path scratch = fs::temp_directory_path() / ("guard_lines_corpus_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::vector<std::pair<std::string, std::vector<std::string>>> runs;
    std::istringstream files(DARO_CORPUS_FILES);
    for (std::string file; std::getline(files, file, '|');)
        if (!file.empty()) runs.push_back({file, {""}});
    if (const char* extra = std::getenv("DARO_GUARD_CORPUS"); extra != nullptr && fs::is_directory(extra))
        for (const auto& entry : fs::recursive_directory_iterator(extra)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".mrc" || ext == ".marc" || ext == ".usmarc" || ext == ".xml" || ext == ".dat"))
                runs.push_back({entry.path().string(), {"", "--change"}});
        }
    int judged = 0, marc8Records = 0, records = 0;
    std::vector<std::string> falseLines, unpaired;
    std::vector<std::pair<std::string, std::string>> jobs;
    for (const auto& [file, modes] : runs)
        for (const std::string& mode : modes) jobs.push_back({file, mode});
    const std::vector<DriverRun> done = RunDrivers(jobs, scratch);
    for (size_t k = 0; k < done.size(); ++k) {
        const std::string& file = jobs[k].first;
        const std::string modeName = jobs[k].second.empty() ? "report mode" : "change mode";
        const DriverRun& run = done[k];
        EXPECT_TRUE(run.lost.empty()) << run.lost << " (" << modeName << ")";
        if (!run.failure.empty()) {
            unpaired.push_back(run.failure + " (" + modeName + "): not paired");
            continue;
        }
        unpaired.insert(unpaired.end(), run.unpaired.begin(), run.unpaired.end());
        records += static_cast<int>(run.pairs.size());
        for (const auto& pair : run.pairs)
            if (pair.first->leader.size() > 9 && pair.first->leader[9] == ' ') ++marc8Records;
        for (const std::string& f : FalseGuardLines(run, file, modeName, judged)) falseLines.push_back(f);
    }
    fs::remove_all(scratch);
    std::string listed;
    for (const std::string& f : falseLines) listed += f + "\n";
    EXPECT_TRUE(falseLines.empty()) << falseLines.size() << " guard lines name no difference:\n" << listed;
    // Not a run that judged nothing: the fixtures hold MARC-8 records, and the reader's
    // mends (blanks at a subfield's ends) are the guard's lines in report mode.
    EXPECT_GE(marc8Records, 20) << marc8Records;
    EXPECT_GE(judged, 20) << judged;
    std::cout << runs.size() << " files, " << records << " records judged (" << marc8Records << " in MARC-8), " << judged
              << " guard lines held to YAZ's reading; without a pair:\n";
    for (const std::string& u : unpaired) std::cout << "  " << u << "\n";
}

}  // namespace
