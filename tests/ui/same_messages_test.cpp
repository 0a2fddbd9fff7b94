// validate_records and the window give the same messages on the standard records (the
// LC/NACO, CONIFER and MeSH files), in report mode and in change mode, and leave the same
// record: through the opening (SameMessagesThroughTheOpening: File, Open of each record
// in the window against validate_records --open), and in the validation alone
// (SameMessages), and on to Fix with star on four LC records (the Edit menu's command after
// File, Open against validate_records --fix-star). The window's side of the second: the
// program started with fresh settings, the record opened with the option "Validation: Make
// changes to authority records" unticked (so that the opening leaves the session as it
// holds that record, and changes nothing the validation sees), the option then set for the
// mode, the record as the file holds it put back into the working record and the window's
// validation run made on it. The driver's side: the program itself, on the same file.

#include "ui_test_support.h"

#include <cstdio>
#include <sstream>

#include "platform/files.h"
#include "settings/option_set.h"
#include "sources/files/marc_file.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_record_select.h"
#include "ui/widgets/controls.h"

#ifdef DARO_VALIDATE_RECORDS

namespace {

namespace fs = std::filesystem;

const char* const kStandardFiles[] = {"evergreen-auth_concerto.xml",
                                      "evergreen-auth_lc.xml",
                                      "evergreen-auth_mesh.xml",
                                      "evergreen-concerto_enhanced-authorities.xml",
                                      "n2015013824.marcxml.xml",
                                      "no2021084916.marcxml.xml",
                                      "sh2001011656.marcxml.xml"};

// The records of a MARCXML file as File, Open lists them: each as the ISO 2709 record it
// reads as.
std::vector<std::string> FileRecords(const std::string& name) {
    std::vector<std::string> out;
    Utf8MarcFileClass reader;
    reader.OpenFile(ui_test::FixturePath(name));
    Utf8MarcRecordClass record;
    std::string text;
    while (reader.ReadNextRecord(text)) {
        record.SetMarcRecordIn(std::string());
        record.SetCharacterSetOut("U");
        record.SetXmlRecordIn(text);
        out.push_back(record.MarcRecordOut());
    }
    return out;
}

// The records of an ISO 2709 file, back to back.
std::vector<std::string> WrittenRecords(const fs::path& file) {
    std::string content;
    ReadWholeFile(file, content);
    std::vector<std::string> out;
    for (size_t at = 0; at + 5 <= content.size();) {
        const size_t length = std::stoul(content.substr(at, 5));
        if (length == 0) break;
        out.push_back(content.substr(at, length));
        at += length;
    }
    return out;
}

// The message lines of one record: "TAG text" for each error message, "changed: text" for
// each change message, as validate_records prints them.
std::string CentreLines() {
    MessageCentralClass& m = MessageCentral();
    std::string out;
    for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
        m.SetErrorMessageIndex(i);
        out += m.ErrorMessageTag() + " " + m.ErrorMessageText() + "\n";
    }
    for (int i = 1; i <= m.ChangeMessageCount(); ++i) {
        m.SetChangeMessageIndex(i);
        out += "changed: " + m.ChangeMessageText() + "\n";
    }
    return out;
}

// The output of validate_records, cut into the lines of each record ("record N" left out).
std::vector<std::string> DriverMessages(const std::string& output) {
    std::vector<std::string> records;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("record ", 0) == 0) {
            records.emplace_back();
            continue;
        }
        if (!records.empty()) records.back() += line + "\n";
    }
    return records;
}

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string OutputOf(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

class SameMessages : public ui_test::WindowTest {
protected:
    // The window's validation of the record held open, in the mode given.
    std::string WindowMessages(const std::string& iso, bool makeNoChange, std::string& left) {
        PellworthClassCode::MakeNoChange_Let(true);
        OpenAuthority(iso);
        PellworthClassCode::MakeNoChange_Let(makeNoChange);
        Utf8MarcRecordClass& record = MyMarcRecord2();
        record.SetMarcRecordIn(iso);
        // What the opening itself would have changed is offered by the opening road, which
        // the driver does not take: only the validation is compared.
        Session().ChangeOffers.clear();
        Preview_ValidateTheRecord(record, true, true);
        left = record.MarcRecordOut();
        return CentreLines();
    }
};

TEST_F(SameMessages, DriverAndWindowAgreeOnEveryStandardRecordInBothModes) {
    const fs::path scratch = SettingsFolder() / "driver";
    fs::create_directories(scratch);
    int records = 0, withMessages = 0, changedByWindow = 0;
    std::vector<std::string> orderOnly;
    for (const bool makeNoChange : {true, false}) {
        for (const char* name : kStandardFiles) {
            const fs::path written = scratch / (std::string(name) + ".mrc");
            const std::string output = OutputOf(std::string(DARO_VALIDATE_RECORDS) + (makeNoChange ? "" : " --change") +
                                           " --write '" + written.string() + "' '" + ui_test::FixturePath(name) +
                                           "' 2>/dev/null");
            const std::vector<std::string> driver = DriverMessages(output);
            const std::vector<std::string> driverRecords = WrittenRecords(written);
            const std::vector<std::string> isos = FileRecords(name);
            ASSERT_EQ(driver.size(), isos.size()) << name;
            ASSERT_EQ(driverRecords.size(), isos.size()) << name;
            for (size_t i = 0; i < isos.size(); ++i) {
                std::string left;
                const std::string window = WindowMessages(isos[i], makeNoChange, left);
                const std::string where = std::string(name) + " record " + std::to_string(i + 1) +
                                          (makeNoChange ? " (report)" : " (change)");
                if (driver[i] != window && SortedLines(driver[i]) == SortedLines(window))
                    orderOnly.push_back(where);
                else
                    EXPECT_EQ(driver[i], window) << where;
                EXPECT_EQ(driverRecords[i], left) << where;
                ++records;
                withMessages += !window.empty();
                changedByWindow += !makeNoChange && window.find("changed: ") != std::string::npos;
            }
        }
    }
    EXPECT_EQ(records, 2 * 194);
    // The centre lists the messages of one tag by the place of their field in the record
    // object. The window's run reads the record again from its own ISO 2709 form, and its
    // working record then places the fields of a tag by the order file; the driver
    // validates the record as read from the file (read again, it would lose the subfield
    // faults of the file: validate_records_subfield_faults). Two records hold fields of one
    // tag that draw messages and that the order file places otherwise: the same
    // messages, in another order.
    EXPECT_EQ(orderOnly, (std::vector<std::string>{"evergreen-auth_concerto.xml record 70 (report)",
                                                   "evergreen-concerto_enhanced-authorities.xml record 33 (report)"}));
    // The comparison is not one of silent runs: most records draw messages, and change mode
    // changes many.
    EXPECT_GE(withMessages, 150) << withMessages;
    EXPECT_GE(changedByWindow, 20) << changedByWindow;
}

// The lines validate_records printed on standard error for each record of a file, by the
// record's number ("record N (place): ..."); the file's problems, which open otherwise,
// are left out.
std::map<int, std::string> DriverReaderLines(const fs::path& errors) {
    std::string content;
    ReadWholeFile(errors, content);
    std::map<int, std::string> lines;
    std::istringstream in(content);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("record ", 0) != 0) continue;
        const size_t blank = line.find(' ', 7);
        if (blank == std::string::npos || line.compare(blank, 2, " (") != 0) continue;
        lines[std::stoi(line.substr(7, blank - 7))] += line + "\n";
    }
    return lines;
}

class SameMessagesThroughTheOpening : public ui_test::WindowTest {
protected:
    // File, Open of the file in the window, the record of list row `row` picked (File,
    // Resume for every row after the first, the file's list kept): the messages the
    // opening leaves, as validate_records prints them, or the line of the window's refusal.
    std::string OpenInWindow(const std::string& name, int row, std::string& readerLines, std::string& left) {
        SetDialogScript<FrmRecordSelect>([row](FrmRecordSelect& list) {
            list.RecordGrid()->SetRow(row);
            list.PressOpen();
        });
        messages.clear();
        openFileAnswer = ui_test::FixturePath(name);
        window.RunCommand(row == 1 ? "mnuFileOpen" : "mnuFileResume");
        SetDialogScript<FrmRecordSelect>({});
        readerLines.clear();
        left.clear();
        // The window's message box names the record it does not open.
        for (const std::string& m : messages)
            if (m.rfind("Open file: ", 0) == 0) return "    not opened: " + m.substr(11) + "\n";
        for (const std::string& line : Session().LoadReportLines) readerLines += line + "\n";
        left = Session().SessionSlots[0].RecordText();
        return CentreLines();
    }
};

TEST_F(SameMessagesThroughTheOpening, FileOpenInTheWindowAndTheDriverAgreeOnEveryStandardRecordInBothModes) {
    const fs::path scratch = SettingsFolder() / "driver";
    fs::create_directories(scratch);
    int records = 0, opened = 0, withMessages = 0, withReaderLines = 0, changed = 0;
    for (const bool makeNoChange : {true, false}) {
        // The option as the options dialog sets it ("Validation: Make changes to authority
        // records" unticked, then ticked).
        PellworthClassCode::MakeNoChange_Let(makeNoChange);
        for (const char* name : kStandardFiles) {
            const fs::path written = scratch / (std::string(name) + ".mrc");
            const fs::path errors = scratch / (std::string(name) + ".err");
            const std::string output =
                OutputOf(std::string(DARO_VALIDATE_RECORDS) + " --open" + (makeNoChange ? "" : " --change") +
                         " --write '" + written.string() + "' '" + ui_test::FixturePath(name) + "' 2>'" +
                         errors.string() + "'");
            const std::vector<std::string> driver = DriverMessages(output);
            const std::vector<std::string> driverRecords = WrittenRecords(written);
            std::map<int, std::string> driverReader = DriverReaderLines(errors);
            const size_t count = FileRecords(name).size();
            ASSERT_EQ(driver.size(), count) << name;
            size_t left = 0;
            for (size_t i = 0; i < count; ++i) {
                std::string readerLines, record;
                const std::string window = OpenInWindow(name, static_cast<int>(i + 1), readerLines, record);
                const std::string where = std::string(name) + " record " + std::to_string(i + 1) +
                                          (makeNoChange ? " (report)" : " (change)");
                EXPECT_EQ(driver[i], window) << where;
                const bool notOpened = window.rfind("    not opened: ", 0) == 0;
                // A record the window does not open is named on standard error too.
                if (!notOpened) {
                    EXPECT_EQ(driverReader[static_cast<int>(i + 1)], readerLines) << where;
                    ASSERT_LT(left, driverRecords.size()) << where;
                    EXPECT_EQ(driverRecords[left++], record) << where;
                    ++opened;
                }
                ++records;
                withMessages += !notOpened && !window.empty();
                withReaderLines += !readerLines.empty();
                changed += !makeNoChange && window.find("changed: ") != std::string::npos;
            }
            EXPECT_EQ(left, driverRecords.size()) << name;
        }
    }
    EXPECT_EQ(records, 2 * 194);
    // Not a comparison of silent runs: most records open and draw messages, change mode
    // changes many, and the reader's lines (filing order, decomposition) are among them.
    EXPECT_GE(opened, 250) << opened;
    EXPECT_GE(withMessages, 150) << withMessages;
    EXPECT_GE(changed, 20) << changed;
    EXPECT_GE(withReaderLines, 100) << withReaderLines;
}

// Fix with star after File, Open, in the window (the Edit menu's command) and in the driver
// (--fix-star), in both modes, on LC's Shakespeare (n 78095332, record 6 of the LC file), a
// record of no2006000014 (record 8), no2021084916, and a university whose 377 names two
// languages (the mends' lang377.mrc): the same lines before and after, the same record left.
TEST_F(SameMessagesThroughTheOpening, FixWithStarInTheWindowAndTheDriverAgreeOnFourLcRecordsInBothModes) {
    struct Picked {
        const char* name;
        int row;
    };
    const Picked picked[] = {{"evergreen-auth_lc.xml", 6}, {"evergreen-auth_lc.xml", 8},
                             {"no2021084916.marcxml.xml", 1}, {"../mends/lang377.mrc", 1}};
    const fs::path scratch = SettingsFolder() / "driver-star";
    fs::create_directories(scratch);
    int fixedByStar = 0;
    for (const bool makeNoChange : {true, false}) {
        PellworthClassCode::MakeNoChange_Let(makeNoChange);
        for (const Picked& p : picked) {
            const fs::path written = scratch / "fixed.mrc";
            fs::remove(written);
            const std::string output =
                OutputOf(std::string(DARO_VALIDATE_RECORDS) + " --fix-star" + (makeNoChange ? "" : " --change") +
                         " --write '" + written.string() + "' '" + ui_test::FixturePath(p.name) + "' 2>/dev/null");
            const std::vector<std::string> driver = DriverMessages(output);
            const std::vector<std::string> driverRecords = WrittenRecords(written);
            ASSERT_GE(driver.size(), static_cast<size_t>(p.row)) << p.name;
            // The driver writes the records it opened, in order: this one's place among them.
            size_t place = 0;
            for (int i = 0; i + 1 < p.row; ++i) place += driver[static_cast<size_t>(i)].rfind("    not opened: ", 0) != 0;
            std::string readerLines, opened;
            // File, Open lists the file (its first record opened or refused), File, Resume
            // opens the row.
            std::string lines = OpenInWindow(p.name, 1, readerLines, opened);
            if (p.row > 1) lines = OpenInWindow(p.name, p.row, readerLines, opened);
            const std::string where = std::string(p.name) + " record " + std::to_string(p.row) +
                                      (makeNoChange ? " (report)" : " (change)");
            ASSERT_EQ(lines.rfind("    not opened: ", 0), std::string::npos) << where << ": " << lines;
            window.RunCommand("mnuEditFixWithStar");
            lines += "    fixed with star\n" + CentreLines();
            EXPECT_EQ(driver[static_cast<size_t>(p.row - 1)], lines) << where;
            ASSERT_LT(place, driverRecords.size()) << where;
            EXPECT_EQ(driverRecords[place], Session().SessionSlots[0].RecordText()) << where;
            fixedByStar += driverRecords[place] != opened;
        }
    }
    // Fix with star changed the records in report mode (Shakespeare's 370s, 372s and 374s
    // split, the 377's languages given their URIs).
    EXPECT_GE(fixedByStar, 3) << fixedByStar;
}

}  // namespace

#endif  // DARO_VALIDATE_RECORDS
