// File, Open of every authority record of the fixtures, through the window's own road
// (the modify operation and the opening, the shipped configuration): whatever differs
// between the record as the file holds it (YAZ's reading of the file) and the record the
// window then holds is named under "-- CHANGES MADE --", each difference by a line of its
// own field (change_lines_oracle.h), a reordering by the reader's lines or an order line.

#include "record/model/load_report_lines.h"
#include "ui_test_support.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "change_lines_oracle.h"
#include "session/preview.h"
#include "sources/files/marc_file.h"
#include "yaz_judge.h"

namespace {

namespace fs = std::filesystem;

struct CorpusRecord {
    std::string where;
    std::string file;  // its file's name
    std::string iso;
    yaz_judge::Record asFiled;  // YAZ's reading of the file's record
    // What File, Open's list tells of a MARCXML record it read (what filing moved), handed
    // on with it as the list hands it on.
    std::vector<std::string> readerLines;
};

// Every authority record (Leader/06 "z") of the fixtures' record files, as File, Open
// reads it: ISO 2709, or MARCXML read into UTF-8. DARO_GUARD_CORPUS names another folder
// to walk instead (the shared records, for a run over the whole set).
std::vector<CorpusRecord> CorpusRecords(int& unjudged) {
    std::vector<CorpusRecord> out;
    const char* const other = std::getenv("DARO_GUARD_CORPUS");
    const fs::path root(other != nullptr && *other != '\0' ? other : DARO_FIXTURES_DIR);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".mrc" || ext == ".marc" || ext == ".usmarc" || ext == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::vector<yaz_judge::Record> filed = yaz_judge::ReadFile(file.string());
        Utf8MarcFileClass reader;
        reader.OpenFile(file.string());
        Utf8MarcRecordClass record;
        std::string text;
        for (int n = 1; reader.ReadNextRecord(text); ++n) {
            record.SetMarcRecordIn(std::string());
            std::vector<std::string> readerLines;
            if (!text.empty() && text[0] == '<') {
                record.SetCharacterSetOut("U");
                record.SetXmlRecordIn(text);
                // As File, Open lists a MARCXML record: what the reader said of it, then what
                // filing moved.
                AddReportLines(readerLines, LoadLinePrefix(n, reader.RecordPlace()), record.LoadReport());
                AddXmlFilingLines(readerLines, LoadLinePrefix(n, reader.RecordPlace()), record);
                text = record.MarcRecordOut();
            }
            if (text.size() < 24 || text[6] != 'z') continue;
            // A record YAZ cannot read, or one the two readers count differently, is judged
            // by nothing: counted, never passed over in silence.
            const auto judged = std::find_if(filed.begin(), filed.end(), [n](const yaz_judge::Record& r) { return r.number == n; });
            if (judged == filed.end() || !judged->error.empty() || judged->leader.size() < 7 || judged->leader[6] != 'z') {
                ++unjudged;
                continue;
            }
            out.push_back({fs::relative(file, root).string() + " record " + std::to_string(n), file.filename().string(),
                           text, *judged, std::move(readerLines)});
        }
    }
    return out;
}

// The lines of a part of the message list, in lower case.
std::vector<std::string> ListedLines(const std::string& header) {
    std::vector<std::string> out;
    bool inPart = false;
    for (const std::string& line : Session().MessageLines) {
        if (line.rfind("-- ", 0) == 0) {
            inPart = line == header;
            continue;
        }
        if (inPart) out.push_back(change_lines::Lower(line));
    }
    return out;
}

class ChangeGuardCorpus : public ui_test::WindowTest {};

TEST_F(ChangeGuardCorpus, EveryDifferenceOfTheOpeningIsNamed) {
    int unjudged = 0;
    const std::vector<CorpusRecord> records = CorpusRecords(unjudged);
    ASSERT_GE(records.size(), 1000u);
    int opened = 0, changed = 0, differences = 0;
    std::vector<std::string> untold;
    for (const CorpusRecord& r : records) {
        Session().SessionSlots[0].SetRecordText(std::string());
        Session().SavedRecord = Session().SessionSlots[0].Record.Copy();
        Session().SavedRecordTextValid = true;
        Session().NextLoadReportLines = r.readerLines;
        window.ModifyAuthority(r.iso);
        const std::string after = Session().SessionSlots[0].RecordText();
        if (after.empty()) continue;  // refused (a subject record, a record the road does not modify)
        ++opened;
        const std::vector<yaz_judge::Record> held = yaz_judge::ReadText(after);
        ASSERT_EQ(held.size(), 1u) << r.where;
        if (!held.front().error.empty()) {
            // What YAZ cannot read is a difference of its own, a known one for the records
            // over 99,999 octets.
            yaz_judge::Difference whole;
            whole.change = yaz_judge::Change::Removed;
            if (!change_lines::Known(r.file, whole)) untold.push_back(r.where + ": " + held.front().error);
            ++unjudged;
            continue;
        }
        bool moved = false;
        std::vector<yaz_judge::Difference> diffs = change_lines::Differences(r.asFiled, held.front(), moved);
        if (moved) {
            yaz_judge::Difference d;
            d.change = yaz_judge::Change::Moved;
            d.where = "order of the fields";
            diffs.push_back(d);
        }
        std::vector<yaz_judge::Difference> judged;
        for (const yaz_judge::Difference& d : diffs)
            if (!change_lines::Known(r.file, d)) judged.push_back(d);
        changed += !judged.empty();
        differences += static_cast<int>(judged.size());
        std::string readerText;
        for (const std::string& line : ListedLines("-- RECORD AS READ FROM THE FILE --")) readerText += line + "\n";
        const change_lines::Judged j{r.asFiled, held.front(), ListedLines("-- CHANGES MADE --"), readerText};
        for (const std::string& u : change_lines::Untold(j, judged)) untold.push_back(r.where + ": " + u);
    }
    std::string listed;
    for (const std::string& u : untold) listed += u + "\n";
    EXPECT_TRUE(untold.empty()) << untold.size() << " differences no line names:\n" << listed;
    // Not a run of silent openings: most records open, and the road changes many (the
    // 040 $d of the modifying agency at least).
    EXPECT_GE(opened, 1000) << opened;
    EXPECT_GE(changed, 500) << changed;
    std::cout << records.size() << " authority records, " << opened << " opened, " << changed << " changed, "
              << differences << " differences judged, " << unjudged << " not read by YAZ\n";
}

}  // namespace
