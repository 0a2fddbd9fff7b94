#pragma once

// The output file of finished records: its name by the output-file mode, and the write
// of one record (added, replacing the series' earlier version, or overwriting). Every
// write goes to a temporary file in the same folder that is then renamed over the
// output file, so a failed save never costs the file a record it held. A save holds the
// folder's lock from its read of the file (or its test of the name) to the rename, so
// that another window or program saving there meanwhile keeps its record too.

#include <chrono>
#include <functional>
#include <string>

// What the save needs of the window: messages, the save-file question and the choice of
// an output folder.
class OutputFileUi {
public:
    virtual ~OutputFileUi() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    // The file chosen in a save-file dialog; empty when the cataloguer cancels.
    virtual std::string AskSaveFileName(const std::string& title, const std::string& folder,
                                        const std::string& fileName) = 0;
    // Says `why` and offers a folder dialog: the folder chosen, empty when the cataloguer
    // declines or cancels.
    virtual std::string AskOutputFolder(const std::string& why) = 0;
};

class Utf8MarcRecordClass;

// What keeps a record from being saved as an authority record: Leader/06 other than
// "z", no 008, no 1XX or more than one. Empty for an authority record; otherwise the
// whole message, naming each thing missing.
std::string AuthorityRecordShortcomings(const std::string& record);
std::string AuthorityRecordShortcomings(const Utf8MarcRecordClass& record);

// How the status line opens that says where a record was saved (SavedStatusLine).
inline constexpr const char* kSavedStatusLineStart = "Saved to ";

class OutputFileClass {
public:
    // Kinds of record written, with the marker they put in the file name.
    static constexpr int kMainRecord = 1;        // ".Output."
    static constexpr int kUndifferentiated = 2;  // ".Undifferentiated."

    // The clock gives the local time as "yyyymmdd.hhnnss".
    using Clock = std::function<std::string()>;

    OutputFileClass(OutputFileUi& ui, Clock clock);

    // ExeModeoutputFolder (empty, or ending in a folder separator) and
    // OutputFileHandling (0 to 5).
    void SetOutputFolder(const std::string& folder) { outputFolder_ = folder; }
    void SetOutputFileHandling(int mode) { outputFileHandling_ = mode < 0 || mode > 5 ? 0 : mode; }
    // How long a save waits while another window or program saves into the same folder
    // before it gives up, saying so, and leaves the record unsaved.
    static constexpr std::chrono::milliseconds kLockWait{5000};
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // File, Save of the record being edited. True when the record was written, so that
    // the caller counts it as saved; false after a message or a cancelled file choice.
    // Without an output folder the
    // cataloguer may choose one, which becomes the option "ExeModeOutputFolder" (kept in
    // the settings). A save started while one runs returns false at once.
    bool FileSaveRecord(const std::string& record);
    // The same for the record itself: its 005 is renewed on a copy, which is written once.
    bool FileSaveRecord(const Utf8MarcRecordClass& record);

    // Writes one record by the output-file mode; false when nothing was written (the
    // cataloguer cancelled the file choice, or the file could not be written: then a
    // message has been shown).
    bool WriteRecordToOutputFile(int kind, const std::string& record);

    // A new series: the next save of the main record adds to the file. File, Open
    // starts one for every record it opens; so do New and Derive.
    void StartNewSeries();
    bool OutputSeriesStarted() const { return seriesStarted_; }
    const std::string& ChosenOutputFile() const { return chosenOutputFile_; }

    // The file the last write that succeeded went to, and the records it then held.
    const std::string& LastWrittenFile() const { return lastWrittenFile_; }
    long LastWrittenRecordCount() const { return lastWrittenRecordCount_; }
    // The status line after a save: "Saved to FILE (N records)".
    std::string SavedStatusLine() const;

    // The file name for a kind and a time stamp under the present mode (mode 5: the
    // chosen file, possibly empty).
    std::string OutputFileName(int kind, const std::string& stamp) const;

private:
    // The write of `record`, made for `stamp`; `remake` makes it again when the stamp
    // changes (a file name of that second taken).
    bool WriteStampedRecord(int kind, std::string stamp, std::string record,
                            const std::function<std::string(const std::string& stamp)>& remake);
    void RefuseTooLong(const std::string& problem);
    bool WriteFile(const std::string& file, const std::string& content);
    // `existed`: the file was there before the write (else no file is said to be unchanged).
    void ShowWriteFailure(const std::string& file, const std::string& reason, bool existed);
    void ForgetUnusableChoice();
    // Without an output folder: the cataloguer's choice, kept; false when none was made.
    bool ChooseOutputFolder();

    OutputFileUi& ui_;
    Clock clock_;
    std::string outputFolder_;
    int outputFileHandling_ = 0;
    std::chrono::milliseconds lockWait_ = kLockWait;
    bool seriesStarted_ = false;
    bool saveRunning_ = false;
    std::string lastWrittenFile_;
    long lastWrittenRecordCount_ = 0;
    std::string chosenOutputFile_;
    // The file and the octets of the record that the series wrote last: a repeat save
    // replaces exactly those octets when they still end that file.
    std::string seriesFile_;
    std::string seriesRecord_;
};

