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
#include "settings/option_set.h"
#include "sources/files/marc_file.h"
#include "ui/dialogs/frm_incoming_record.h"
#include "ui/dialogs/frm_record_select.h"
#include "ui/widgets/controls.h"
#include "yaz_judge.h"

namespace {

namespace fs = std::filesystem;

struct CorpusRecord {
    std::string where;
    std::string file;  // its file's name
    std::string iso;
    yaz_judge::Record asFiled;  // YAZ's reading of the file's record
    // What File, Open's list tells of the record it read (what the reader did, what filing
    // moved), handed on with it as the list hands it on.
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
            } else if (text.size() > 9) {
                // As File, Open lists an ISO 2709 record: read in the coding its Leader/09
                // declares, what the reader said of it, the fields decomposed, a MARC-8 record
                // kept in UTF-8.
                record.SetCharacterSetIn(text[9] == 'a' ? "U" : "M");
                record.SetMarcRecordIn(text);
                AddIsoRecordLines(readerLines, LoadLinePrefix(n, reader.RecordPlace()), record, text, true);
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

// The judge's differences of a record, a move of its fields among them, less the known
// findings of other work for its file.
std::vector<yaz_judge::Difference> JudgedDifferences(const std::string& file, const yaz_judge::Record& in,
                                                     const yaz_judge::Record& out) {
    bool moved = false;
    std::vector<yaz_judge::Difference> diffs = change_lines::Differences(in, out, moved);
    if (moved) {
        yaz_judge::Difference d;
        d.change = yaz_judge::Change::Moved;
        d.where = "order of the fields";
        diffs.push_back(d);
    }
    std::vector<yaz_judge::Difference> judged;
    for (const yaz_judge::Difference& d : diffs)
        if (!change_lines::Known(file, d)) judged.push_back(d);
    return judged;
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
        const std::vector<yaz_judge::Difference> judged = JudgedDifferences(r.file, r.asFiled, held.front());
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

// File, Open then File, Save through the window's own commands, "Make changes" ticked and
// unticked, on a few hundred authority records of every coding and form (ISO 2709 in MARC-8
// and UTF-8, MARCXML): YAZ's reading of the saved file against YAZ's reading of the record in
// the file it was opened from. Every difference but the 005 Save writes is named one to one by
// a line of the message list (the reader's lines, the change lines; an offer is no line).
struct SaveRoadFile {
    std::string path;  // under the fixtures
    int every = 1;     // the rows taken: 1, 1 + every, ...
};
std::vector<SaveRoadFile> SaveRoadFiles() {
    std::vector<SaveRoadFile> files = {
        {"records/auth-subset100.mrc"},  // MARC-8, Leader/20-23 "45 0" in four
        {"records/auth-lc-rda.mrc"},     // LC's RDA records, UTF-8
        {"records/auth-names-670.mrc"},
        {"records/marc8_lc_symbols.mrc"},
        {"note678/reviewed_faults.mrc"},
        {"records/evergreen-concerto_enhanced-authorities.xml"},  // LC's records as MARCXML
        {"records/evergreen-auth_concerto.xml", 2},
        {"guard/window_rows.mrc"},  // the rows below
    };
    // The small files of single faults and roads, ISO 2709 and MARCXML.
    for (const char* folder : {"mends", "scripts/records"}) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(fs::path(DARO_FIXTURES_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            // Longer than an ISO 2709 leader can state, Save refuses them by name (their own
            // tests); each takes a second or two to open under the sanitizers.
            if (entry.file_size() > 99999) continue;
            if (ext == ".mrc" || ext == ".xml") found.push_back(std::string(folder) + "/" + entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        for (const std::string& f : found) files.push_back({f});
    }
    return files;
}

// A record without the fields the judge allows Save to write anew (its 005).
yaz_judge::Record WithoutSaveStamp(yaz_judge::Record r) {
    r.fields.erase(std::remove_if(r.fields.begin(), r.fields.end(), [](const yaz_judge::Field& f) { return f.tag == "005"; }),
                   r.fields.end());
    return r;
}

// The change lines without the offers ("*..."), which tell no change.
std::vector<std::string> ChangeLinesOnly(std::vector<std::string> lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty() && l[0] == '*'; }),
                lines.end());
    return lines;
}

class SaveRoadCorpus : public ui_test::WindowTest, public ::testing::WithParamInterface<bool> {
protected:
    // File, Open (`command`), the record list answered with `row` when it comes up.
    // False where the list came up again after the row was picked.
    bool OpenRow(const char* command, int row) {
        auto* timer = new QTimer(&window);
        auto picked = std::make_shared<bool>(false);
        auto shownAgain = std::make_shared<bool>(false);
        QObject::connect(timer, &QTimer::timeout, [this, row, picked, shownAgain] {
            // The 670 of an undifferentiated name's identity is not chosen here.
            if (window.IncomingRecordDialog()->isVisible()) window.IncomingRecordDialog()->PressCancel();
            if (!window.RecordListDialog()->isVisible()) return;
            // The list shown again within the same File, Open (the row picked held no
            // record) is closed and the row failed, where waiting would hang the run.
            if (*picked) {
                *shownAgain = true;
                window.RecordListDialog()->PressCancel();
                return;
            }
            *picked = true;
            window.RecordListDialog()->RecordGrid()->SetRow(row);
            window.RecordListDialog()->PressOpen();
        });
        timer->start(2);
        window.RunCommand(command);
        timer->stop();
        timer->deleteLater();
        return !*shownAgain;
    }
};

// The row of the record list that shows the file's record `number` (from 1): File, Open
// lists authority and bibliographic records only (not a Leader/06 "q" or a holdings record).
int ListRowOf(const std::vector<yaz_judge::Record>& filed, int number) {
    int row = 0;
    for (int i = 0; i < number && i < static_cast<int>(filed.size()); ++i) {
        const std::string& leader = filed[static_cast<size_t>(i)].leader;
        if (leader.size() > 6 && std::string_view("zacdefgijkmoprt").find(leader[6]) != std::string_view::npos) ++row;
    }
    return row;
}

TEST_P(SaveRoadCorpus, EveryDifferenceOfTheSavedRecordIsNamed) {
    const bool makeChanges = GetParam();
    PellworthClassCode::MakeNoChange_Let(!makeChanges);
    const fs::path output = SettingsFolder() / "saved";
    fs::create_directories(output);
    PellworthClassCode::ExeModeoutputFolder_Let(output.string() + "/");
    PellworthClassCode::OutputFileHandling_Let(0);
    int saved = 0, refused = 0, differences = 0;
    std::map<std::string, int> kinds;  // what the judge found, by tag and kind
    std::vector<std::string> untold, notSaved;
    std::map<int, std::pair<yaz_judge::Record, std::vector<yaz_judge::Difference>>> rows;  // window_rows.mrc's
    for (const SaveRoadFile& file : SaveRoadFiles()) {
        const std::string path = std::string(DARO_FIXTURES_DIR) + "/" + file.path;
        const std::vector<yaz_judge::Record> filed = yaz_judge::ReadFile(path);
        openFileAnswer = path;
        bool listed = false;  // the file's list is up to date: File, Resume shows it again
        for (int row = 1; row <= static_cast<int>(filed.size()); row += file.every) {
            const yaz_judge::Record& in = filed[static_cast<size_t>(row - 1)];
            const std::string where = file.path + " record " + std::to_string(row);
            ASSERT_TRUE(in.error.empty()) << where << ": " << in.error;
            if (in.leader.size() < 7 || in.leader[6] != 'z') continue;  // a bibliographic record makes a new one
            messages.clear();
            // No record in the window: one the road refuses leaves it empty.
            Session().SessionSlots[0].SetRecordText(std::string());
            Session().SavedRecord = Session().SessionSlots[0].Record.Copy();
            Session().SavedRecordTextValid = true;
            ASSERT_TRUE(OpenRow(listed ? "mnuFileResume" : "mnuFileOpen", ListRowOf(filed, row)))
                << where << ": the list came up again after its row was picked";
            listed = true;
            const std::string held = Session().SessionSlots[0].RecordText();
            if (held.empty()) {
                ++refused;  // a record the modify road does not take (a topical heading)
                if (std::getenv("DARO_SAVE_ROAD_LOG") != nullptr)
                    std::cout << where << " not opened: " << (messages.empty() ? "" : messages.back()) << "\n";
                continue;
            }
            const std::vector<yaz_judge::Record> shown = yaz_judge::ReadText(held);
            ASSERT_EQ(shown.size(), 1u) << where;
            const auto controlNumber = [](const yaz_judge::Record& r) {
                for (const yaz_judge::Field& f : r.fields)
                    if (f.tag == "001") return f.text;
                return std::string();
            };
            ASSERT_EQ(controlNumber(shown.front()), controlNumber(in)) << where << ": the list's row is another record";
            const std::vector<std::string> lines = ChangeLinesOnly(ListedLines("-- CHANGES MADE --"));
            std::string readerText;
            for (const std::string& line : ListedLines("-- RECORD AS READ FROM THE FILE --")) readerText += line + "\n";
            messages.clear();
            window.RunCommand("mnuFileSave");
            std::vector<fs::path> written;
            for (const auto& entry : fs::directory_iterator(output))
                if (entry.path().extension() == ".mrc") written.push_back(entry.path());
            if (written.size() != 1u) {
                notSaved.push_back(where + ": " + (messages.empty() ? std::to_string(written.size()) + " files" : messages.back()));
                for (const fs::path& w : written) fs::remove(w);
                continue;
            }
            const std::vector<yaz_judge::Record> out = yaz_judge::ReadFile(written.front().string());
            fs::remove(written.front());
            ASSERT_EQ(out.size(), 1u) << where;
            if (!out.front().error.empty()) {
                untold.push_back(where + ": YAZ cannot read the saved record: " + out.front().error);
                continue;
            }
            ++saved;
            const yaz_judge::Record before = WithoutSaveStamp(in), after = WithoutSaveStamp(out.front());
            const std::vector<yaz_judge::Difference> judged =
                JudgedDifferences(fs::path(file.path).filename().string(), before, after);
            differences += static_cast<int>(judged.size());
            for (const yaz_judge::Difference& d : judged) ++kinds[d.tag + " " + yaz_judge::ChangeName(d.change)];
            if (file.path == "guard/window_rows.mrc") rows[row] = {after, judged};
            const change_lines::Judged j{before, after, lines, readerText};
            for (const std::string& u : change_lines::Untold(j, judged)) untold.push_back(where + ": " + u);
        }
    }
    std::string listedUntold, listedNotSaved, tally;
    for (const std::string& u : untold) listedUntold += u + "\n";
    for (const std::string& n : notSaved) listedNotSaved += n + "\n";
    for (const auto& [kind, n] : kinds) tally += " " + kind + " " + std::to_string(n) + ";";
    EXPECT_TRUE(untold.empty()) << untold.size() << " differences of the saved records no line names:\n" << listedUntold;
    EXPECT_TRUE(notSaved.empty()) << notSaved.size() << " records not saved:\n" << listedNotSaved;
    // The rows show what they are for, each difference told by a line of its own (above):
    // the modify road splits a 370 of three places and writes the 046 $f in EDTF; it changes
    // two 510s; a 336 of two terms becomes one field a term, each $a $b $2, none twice.
    ASSERT_EQ(rows.size(), 3u);
    const auto has = [&rows](int row, const std::string& tag, yaz_judge::Change change, const std::string& where, int n) {
        return std::count_if(rows[row].second.begin(), rows[row].second.end(), [&](const yaz_judge::Difference& d) {
                   return d.tag == tag && d.change == change && d.where.rfind(where, 0) == 0;
               }) >= n;
    };
    if (makeChanges) {
        EXPECT_TRUE(has(1, "370", yaz_judge::Change::Added, "", 1) && has(1, "046", yaz_judge::Change::Changed, "$f", 1));
        EXPECT_TRUE(has(2, "510", yaz_judge::Change::Changed, "$w", 2));
    }
    std::vector<std::string> terms;
    for (const yaz_judge::Field& f : rows[3].first.fields) {
        if (f.tag != "336") continue;
        std::string codes, text;
        for (const yaz_judge::Subfield& sub : f.subfields) codes += sub.code, text += "$" + std::string(1, sub.code) + sub.text;
        EXPECT_EQ(codes, makeChanges ? "ab2" : "aabb2") << text;
        terms.push_back(text);
    }
    std::sort(terms.begin(), terms.end());
    EXPECT_EQ(std::adjacent_find(terms.begin(), terms.end()), terms.end());
    EXPECT_EQ(terms.size(), makeChanges ? 2u : 1u);
    // Not a run of silent refusals: the records open and are saved.
    EXPECT_GE(saved, 190) << saved;
    std::cout << (makeChanges ? "changes made: " : "no changes made: ") << saved << " saved, " << refused
              << " not opened, " << differences << " differences judged:" << tally << "\n";
}

INSTANTIATE_TEST_SUITE_P(MakeChanges, SaveRoadCorpus, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Ticked" : "Unticked"; });

}  // namespace
