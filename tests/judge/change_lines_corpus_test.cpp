// validate_records --change --write over the fixtures' authority records, judged through
// YAZ's reading of the input file and of the file written: every difference between the
// two must be named by a "changed:" line of its record, one to one (change_lines_oracle.h).

#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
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

TEST(ChangeLinesCorpus, EveryDifferenceOfChangeModeIsNamedOneToOne) {
    const fs::path scratch = fs::temp_directory_path() / ("change_lines_corpus_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    int records = 0, differences = 0;
    std::vector<std::string> untold;
    std::istringstream files(DARO_CORPUS_FILES);
    for (std::string file; std::getline(files, file, '|');) {
        if (file.empty()) continue;
        const std::vector<Record> in = yaz_judge::ReadFile(file);
        if (std::none_of(in.begin(), in.end(), [](const Record& r) { return r.leader.size() > 6 && r.leader[6] == 'z'; }))
            continue;
        const fs::path written = scratch / "out.mrc", out = scratch / "out.txt", err = scratch / "err.txt";
        const std::string command = std::string("'") + DARO_VALIDATE_RECORDS + "' --change --write '" + written.string() +
                                    "' '" + file + "' > '" + out.string() + "' 2> '" + err.string() + "'";
        ASSERT_GE(std::system(command.c_str()), 0) << command;
        std::set<int> notWritten;
        const auto lines = ChangeLinesByRecord(ReadAll(out), notWritten);
        const std::string errText = ReadAll(err);
        const auto reader = ReaderTextByRecord(errText);
        // A record the driver refuses to write (a field or record longer than ISO 2709 can
        // hold) is named on standard error and is not in the file.
        {
            std::istringstream errLines(errText);
            for (std::string line; std::getline(errLines, line);)
                if (line.rfind("record ", 0) == 0 && line.find("): not written to ") != std::string::npos)
                    notWritten.insert(std::atoi(line.c_str() + 7));
        }
        const std::vector<Record> result = yaz_judge::ReadFile(written.string());
        size_t next = 0;
        for (const Record& r : in) {
            if (!r.error.empty() || notWritten.count(r.number)) continue;
            ASSERT_LT(next, result.size()) << file << ": fewer records written than read";
            const Record& o = result[next++];
            if (r.leader.size() <= 6 || r.leader[6] != 'z') continue;
            ++records;
            const auto found = lines.find(r.number);
            const auto told = reader.find(r.number);
            bool moved = false;
            std::vector<Difference> diffs = change_lines::Differences(r, o, moved);
            const change_lines::Judged j{r, o, found == lines.end() ? std::vector<std::string>{} : found->second,
                           told == reader.end() ? std::string() : told->second};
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
    }
    fs::remove_all(scratch);
    std::string listed;
    for (const std::string& u : untold) listed += u + "\n";
    EXPECT_TRUE(untold.empty()) << untold.size() << " differences no line names:\n" << listed;
    // Not a run that judged nothing: the fixtures hold hundreds of authority records, and
    // change mode changes many of them (the 040 $d of the modifying agency at least).
    EXPECT_GE(records, 300) << records;
    EXPECT_GE(differences, 300) << differences;
    std::cout << records << " authority records, " << differences << " differences judged\n";
}

}  // namespace
