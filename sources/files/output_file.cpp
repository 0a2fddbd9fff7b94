#include "sources/files/output_file.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/saved_settings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveTitle = "File/Save";
constexpr const char* kNoFolderMessage =
    "You need to define the folder to contain the saved record, before you can save the record to a file.";

const char* MarkerOf(int kind) {
    return kind == OutputFileClass::kUndifferentiated ? ".Undifferentiated." : ".Output.";
}

}  // namespace

std::string AuthorityRecordShortcomings(const std::string& record) {
    if (record.empty()) return "There is no record to save.";
    Utf8MarcRecordClass parsed;
    parsed.SetMarcRecordIn(record);
    return AuthorityRecordShortcomings(parsed);
}

std::string AuthorityRecordShortcomings(const Utf8MarcRecordClass& parsed) {
    if (parsed.FldCount() == 0) return "There is no record to save.";
    std::vector<std::string> missing;
    const std::string& leader = parsed.Leader();
    const std::string type = leader.size() > 6 ? leader.substr(6, 1) : std::string();
    if (type != "z") missing.push_back(type.empty() || type == " " ? "Leader/06 is blank, not \"z\""
                                                                  : "Leader/06 is \"" + type + "\", not \"z\"");
    bool has008 = false;
    int headings = 0;
    for (const FieldView field : parsed.Fields()) {
        if (field.Tag() == "008") has008 = true;
        if (field.Tag().size() == 3 && field.Tag()[0] == '1') ++headings;
    }
    if (!has008) missing.push_back("it has no 008 field");
    if (headings == 0) missing.push_back("it has no 1XX field");
    if (headings > 1) missing.push_back("it has " + std::to_string(headings) + " 1XX fields, not one");
    if (missing.empty()) return {};
    std::string text = "The record has not been saved: it is not an authority record (";
    for (size_t i = 0; i < missing.size(); ++i) text += (i == 0 ? "" : "; ") + missing[i];
    return text + ").";
}

OutputFileClass::OutputFileClass(OutputFileUi& ui, Clock clock) : ui_(ui), clock_(std::move(clock)) {
    if (!clock_) clock_ = PellworthClassCode::CurrentTimeStamp;
}

void OutputFileClass::StartNewSeries() {
    seriesStarted_ = false;
    seriesFile_.clear();
    seriesRecord_.clear();
}

std::string OutputFileClass::OutputFileName(int kind, const std::string& stamp) const {
    const std::string base = outputFolder_ + "AuthorityQuillane" + MarkerOf(kind);
    switch (outputFileHandling_) {
        case 0: return base + stamp + ".mrc";
        case 1:
        case 3: return base + "mrc";
        case 2:
        case 4: return base + stamp.substr(0, 8) + ".mrc";
        default: return chosenOutputFile_;
    }
}

namespace {

// The record as saved: its 005 (date and time of latest transaction) is the time of the
// save, "yyyymmddhhmmss.0"; the stamp is the clock's "yyyymmdd.hhmmss".
std::string StampDigits(const std::string& stamp) {
    std::string digits;
    for (char c : stamp)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// Renews the 005 of `saved` (an authority record) to `digits` and writes it.
std::string Renewed005Written(Utf8MarcRecordClass& saved, const std::string& digits) {
    if (saved.FldFindFirst("005", "")) {
        saved.SetFldText(digits + ".0");
        return saved.MarcRecordOut();
    }
    // In tag order: before the first field whose tag follows it.
    for (bool more = saved.FldMoveFirst(true); more; more = saved.FldMoveNext(true))
        if (saved.FldTag() > "005") {
            saved.FldInsertBefore("005", "", digits + ".0");
            return saved.MarcRecordOut();
        }
    saved.FldAdd("005", "", digits + ".0");
    return saved.MarcRecordOut();
}

std::string WithRenewed005(const std::string& record, const std::string& stamp) {
    const std::string digits = StampDigits(stamp);
    if (digits.size() != 14) return record;
    if (record.size() < 25 || record.back() != kEndOfRecord) return record;
    Utf8MarcRecordClass saved;
    saved.SetMarcRecordIn(record);
    if (saved.MarcRecordFormat() != "A") return record;
    return Renewed005Written(saved, digits);
}

// The record held in the window: `saved`, a copy of it, takes the 005, the record in hand
// stays as it is.
std::string WithRenewed005(Utf8MarcRecordClass& saved, const std::string& stamp) {
    const std::string digits = StampDigits(stamp);
    if (digits.size() != 14 || saved.MarcRecordFormat() != "A") return saved.MarcRecordOut();
    return Renewed005Written(saved, digits);
}

}  // namespace

bool OutputFileClass::FileSaveRecord(const std::string& record) {
    if (saveRunning_) return false;
    saveRunning_ = true;
    bool saved = false;
    if (outputFolder_.empty() && !ChooseOutputFolder()) {
        // Nothing written; the record keeps counting as unsaved.
    } else {
        saved = WriteRecordToOutputFile(kMainRecord, record);
    }
    saveRunning_ = false;
    return saved;
}

bool OutputFileClass::FileSaveRecord(const Utf8MarcRecordClass& record) {
    if (saveRunning_) return false;
    saveRunning_ = true;
    bool saved = false;
    if (outputFolder_.empty() && !ChooseOutputFolder()) {
        // Nothing written; the record keeps counting as unsaved.
    } else {
        // Measured as the window holds it, before its 005 is renewed. A field longer than
        // ISO 2709 holds gives no text: the writer's check names it.
        std::unique_ptr<Utf8MarcRecordClass> copy = record.CopyOfRecord();
        const size_t length = copy->MarcRecordOutLength();
        if (const std::string tooLong = Utf8MarcRecordClass::Iso2709TooLongProblem(length); !tooLong.empty()) {
            RefuseTooLong(tooLong);
        } else if (length == 0 && !copy->MarcRecordOutError().empty()) {
            RefuseTooLong(copy->MarcRecordOutError());
        } else {
            // The copy measured takes the first stamp (settled, it writes as the record would);
            // another stamp is put in a copy of its own.
            auto made = [&record, &copy](const std::string& stamp) {
                const std::unique_ptr<Utf8MarcRecordClass> saved = copy ? std::move(copy) : record.CopyOfRecord();
                return WithRenewed005(*saved, stamp);
            };
            std::string stamp = clock_();
            std::string text = made(stamp);
            saved = WriteStampedRecord(kMainRecord, std::move(stamp), std::move(text), made);
        }
    }
    saveRunning_ = false;
    return saved;
}

bool OutputFileClass::ChooseOutputFolder() {
    const std::string chosen = ui_.AskOutputFolder(kNoFolderMessage);
    if (chosen.empty()) return false;
    PellworthClassCode::ExeModeoutputFolder_Let(chosen);
    Preview_SaveOneOption("ExeModeoutputFolder");
    outputFolder_ = PellworthState().ExeModeoutputFolder;
    return !outputFolder_.empty();
}

// A chosen output file that cannot be written (a folder, a file without permission) is
// asked for again at the next save, so that the run is not stuck with it.
void OutputFileClass::ForgetUnusableChoice() {
    if (outputFileHandling_ == 5) chosenOutputFile_.clear();
}

void OutputFileClass::ShowWriteFailure(const std::string& file, const std::string& reason, bool existed) {
    ui_.ShowMessage("The record could not be written to the output file " + file + ": " + reason +
                        (existed ? ". The file is unchanged, and the record has not been saved."
                                 : ". No file was written, and the record has not been saved."),
                    kSaveTitle);
}

bool OutputFileClass::WriteFile(const std::string& file, const std::string& content) {
    std::string reason;
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    if (WriteFileAtomically(file, content, false, &reason)) {
        lastWrittenFile_ = file;
        lastWrittenRecordCount_ = static_cast<long>(std::count(content.begin(), content.end(), kEndOfRecord));
        return true;
    }
    ShowWriteFailure(file, reason, existed);
    return false;
}

std::string OutputFileClass::SavedStatusLine() const {
    return kSavedStatusLineStart + lastWrittenFile_ + " (" + std::to_string(lastWrittenRecordCount_) +
           (lastWrittenRecordCount_ == 1 ? " record)" : " records)");
}

bool OutputFileClass::WriteRecordToOutputFile(int kind, const std::string& given) {
    // A record read from MARCXML may be longer than an ISO 2709 leader can state: the
    // window keeps it, the MARC file never gets it.
    if (const std::string tooLong = Utf8MarcRecordClass::Iso2709TooLongProblem(given.size()); !tooLong.empty()) {
        RefuseTooLong(tooLong);
        return false;
    }
    // Every record written carries the time of its writing, the remainder of an
    // undifferentiated record as much as the record saved (a record other than an
    // authority record is written as given).
    auto made = [&given](const std::string& stamp) { return WithRenewed005(given, stamp); };
    std::string stamp = clock_();
    return WriteStampedRecord(kind, stamp, made(stamp), made);
}

void OutputFileClass::RefuseTooLong(const std::string& problem) {
    ui_.ShowMessage(problem + " The output file is unchanged, and the record has not been saved.", kSaveTitle);
}

bool OutputFileClass::WriteStampedRecord(int kind, std::string stamp, std::string record,
                                         const std::function<std::string(const std::string& stamp)>& remake) {
    if (outputFileHandling_ == 5 && chosenOutputFile_.empty()) {
        const std::string chosen =
            ui_.AskSaveFileName("Identify the output file", outputFolder_, outputFolder_ + "*.*");
        if (chosen.empty()) return false;
        chosenOutputFile_ = chosen;
    }
    std::string file = OutputFileName(kind, stamp);
    // From the test of the name (mode 0) or the read of the file to the rename, another
    // window or driver saving into the folder waits: each keeps its record. A folder that
    // cannot be locked in any way cannot be written either: the write below says why.
    const fs::path folder = fs::path(file).parent_path();
    {
        std::error_code ec;
        if (!folder.empty()) fs::create_directories(folder, ec);
    }
    FolderLock lock;
    if (lock.Take(folder, lockWait_, kFolderLockFileName) == FolderLock::Outcome::Busy) {
        const long long seconds = std::max<long long>(1, (lockWait_.count() + 999) / 1000);
        std::error_code ec;
        ShowWriteFailure(file,
                         "another window or program is saving into its folder and did not finish within " +
                             std::to_string(seconds) + (seconds == 1 ? " second" : " seconds"),
                         fs::exists(file, ec));
        return false;
    }
    if (outputFileHandling_ == 0) {
        const std::string madeFor = stamp;
        // A name that exists is never overwritten: wait for the next second.
        std::error_code ec;
        while (fs::exists(file, ec)) {
            const std::string taken = stamp;
            while (stamp == taken) {
                YieldToEvents();
                stamp = clock_();
            }
            file = OutputFileName(kind, stamp);
        }
        if (stamp != madeFor) record = remake(stamp);
    }

    // A device, a pipe or a socket (or a link to one) holds no records: a read of it
    // might never end, and the rename would put a file in its place.
    if (const std::string refused = NotRegularFileReason(file); !refused.empty()) {
        ShowWriteFailure(file, refused, true);
        ForgetUnusableChoice();
        return false;
    }
    bool written = false;
    if (outputFileHandling_ == 0 || outputFileHandling_ == 3 || outputFileHandling_ == 4) {
        written = WriteFile(file, record);
    } else {
        std::string content, reason;
        std::error_code ec;
        if (fs::exists(file, ec) && !ReadWholeRegularFile(file, content, &reason)) {
            ShowWriteFailure(file, reason, true);
            ForgetUnusableChoice();
            return false;
        }
        // A repeat save replaces the version this series wrote, and only that: when the
        // file no longer ends with it (another day's file, a file changed meanwhile),
        // the record is added.
        const bool repeat = kind == kMainRecord && seriesStarted_ && file == seriesFile_ && !seriesRecord_.empty() &&
                            content.size() >= seriesRecord_.size() &&
                            content.compare(content.size() - seriesRecord_.size(), seriesRecord_.size(), seriesRecord_) == 0;
        if (repeat) content.resize(content.size() - seriesRecord_.size());
        written = WriteFile(file, content + record);
    }
    if (!written) ForgetUnusableChoice();
    if (written && kind == kMainRecord) {
        seriesStarted_ = true;
        seriesFile_ = file;
        seriesRecord_ = record;
    }
    return written;
}
