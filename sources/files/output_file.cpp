#include "sources/files/output_file.h"

#include <ctime>
#include <filesystem>

#include "platform/events.h"
#include "platform/files.h"
#include "settings/option_set.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveTitle = "File/Save";

const char* MarkerOf(int kind) {
    return kind == OutputFileClass::kUndifferentiated ? ".Undifferentiated." : ".Output.";
}

}  // namespace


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

bool OutputFileClass::FileSaveRecord(const std::string& record) {
    if (saveRunning_) return false;
    saveRunning_ = true;
    bool saved = false;
    if (outputFolder_.empty()) {
        ui_.ShowMessage("You need to define the folder to contain the saved record, before you can save the record to a file.",
                        kSaveTitle);
    } else {
        saved = WriteRecordToOutputFile(kMainRecord, record);
    }
    saveRunning_ = false;
    return saved;
}

bool OutputFileClass::WriteFile(const std::string& file, const std::string& content) {
    if (WriteFileAtomically(file, content)) return true;
    ui_.ShowMessage("The record could not be written to the output file " + file +
                        ". The file is unchanged, and the record has not been saved.",
                    kSaveTitle);
    return false;
}

bool OutputFileClass::WriteRecordToOutputFile(int kind, const std::string& record) {
    std::string stamp = clock_();
    if (outputFileHandling_ == 5 && chosenOutputFile_.empty()) {
        const std::string chosen =
            ui_.AskSaveFileName("Identify the output file", outputFolder_, outputFolder_ + "*.*");
        if (chosen.empty()) return false;
        chosenOutputFile_ = chosen;
    }
    std::string file = OutputFileName(kind, stamp);
    if (outputFileHandling_ == 0) {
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
    }

    bool written = false;
    if (outputFileHandling_ == 0 || outputFileHandling_ == 3 || outputFileHandling_ == 4) {
        written = WriteFile(file, record);
    } else {
        std::string content;
        std::error_code ec;
        if (fs::exists(file, ec) && !ReadWholeFile(file, content)) {
            ui_.ShowMessage("The output file " + file + " could not be read, so the record was not added to it.",
                            kSaveTitle);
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
    if (written && kind == kMainRecord) {
        seriesStarted_ = true;
        seriesFile_ = file;
        seriesRecord_ = record;
    }
    return written;
}
