#pragma once

// The stand-alone program's File menu without its widgets: File, Open and the record
// list, File, Resume, routing a picked record to the operation that fits it, a new
// authority record from a bibliographic access point, taking an identity out of an
// undifferentiated personal-name record, File, Save and quitting. The window, the
// dialogs and the record operations are reached through FileCommandsHost.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "record/model/parsed_record.h"
#include "record/model/slot_record.h"
#include "sources/files/marc_file.h"
#include "sources/files/output_file.h"

class Utf8MarcRecordClass;
struct HandedBackRecords;

// The inputs a record operation reads.
struct OperationInputs {
    std::string InputTag;
    std::string InputInd;
    std::string InputField;
    std::string MarcIn1;
    // The record itself, where the road holds it as read (File, Open's routed record): the
    // operation takes a copy of it and reads no text, and MarcIn1 is left empty.
    ParsedMarcRecord* MarcIn1Record = nullptr;
    // The input as ISO 2709: MarcIn1, or MarcIn1Record's text, written when first asked for
    // and kept with the record.
    std::string MarcIn1Text() const;
    bool IndirectSubdivisionAllowed = true;
    // For a second create run (the first returned 2).
    std::string TextToUseIn670b;
    bool No670b = false;
    int InputStatusOfTerminalFullStop = 0;
};

// One row of the record list: number, "Seen", kind letter, 001, 010, heading or title.
struct RecordListRowData {
    std::string Kind;
    std::string Id001;
    std::string Id010;
    std::string Heading;
    bool Seen = false;
};

// The options the file commands work with: ExeModeInputFolder, ExeModeoutputFolder
// (each empty, or ending in a folder separator) and OutputFileHandling (0 to 5).
struct FileOptions {
    std::string InputFolder;
    std::string OutputFolder;
    int OutputFileHandling = 0;
};

class FileCommandsHost : public OutputFileUi {
public:
    // The file options as they stand now. Each command reads them afresh, so the
    // stored options count from start-up and a change counts from the next command.
    virtual FileOptions CurrentFileOptions() = 0;
    // The file chosen in an open-file dialog; empty when cancelled.
    virtual std::string AskOpenFileName(const std::string& title, const std::string& folder,
                                        const std::string& fileName) = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void EnableResume(bool enabled) = 0;
    virtual void EnableBatch() = 0;
    // Shows the record list (modeless, waiting while it is shown) and returns its result:
    // "CANCEL", or "OPEN " / "ADD " and a row number.
    virtual std::string ShowRecordList(const std::vector<RecordListRowData>& rows, const std::string& caption,
                                       bool addEnabled) = 0;
    // Shows the incoming-record dialog in mode 1 (pick the 1XX) or 2 (pick a 670) for
    // the record, waiting while it is shown; its handlers call NewAuthorityFromBibField
    // or OpenUndifferentiatedName. "OK" or "CANCEL".
    virtual std::string ShowIncomingRecord(int mode, const std::string& caption, const std::string& instruction) = 0;
    // Session slots 0 (authority record) and 1 (bibliographic record).
    virtual std::string SessionRecord(int slot) = 0;
    // The record itself of slot 0, for File, Save and File, Resume.
    virtual SlotRecord& SessionAuthorityRecord() = 0;
    // The record itself of slot 1, for File, Resume.
    virtual SlotRecord& SessionBibliographicRecord() = 0;
    // Preview_RecordIsSaved: false while the record in the window has unsaved work.
    virtual bool RecordIsSaved() = 0;
    // Preview_RecordIsAsItsFile: false while quitting would lose a change, the opening's
    // own included.
    virtual bool RecordIsAsItsFile() = 0;
    // The record operations: create (its code: 0, 2, 3 or -1), modify, undifferentiate
    // and resume.
    virtual int CreateAuthority(const OperationInputs& inputs, int& returnStatusOfTerminalFullStop) = 0;
    // The record routed on, as File, Open read it (its text is the one it keeps).
    virtual void ModifyAuthority(ParsedMarcRecord& record) = 0;
    virtual void UndifferentiateAuthority(const OperationInputs& inputs) = 0;
    // The record added (as File, Open routed it), and the session's two records as their
    // slots hold them.
    virtual void ResumeAuthority(const SlotRecord& record, const SlotRecord& resumeAuthorityRecord,
                                 const SlotRecord& resumeBibliographicRecord) = 0;
    // Quitting: whether the main window is shown, its state stored, the program ended.
    virtual bool MainWindowVisible() = 0;
    virtual void SaveMainWindowState() = 0;
    virtual void EndProgram() = 0;
    virtual std::string ProgramTitle() = 0;
};

// A record list row from a record text; `record` is replaced by the record as the
// record object gives it back (ISO 2709).
RecordListRowData RecordListRow(Utf8MarcRecordClass& working, std::string& record);
// The same row of a record `working` holds already (a MARCXML record read into it).
RecordListRowData RecordListRowOfRecord(Utf8MarcRecordClass& working);
// The list string of subfield codes kept from an access point with this tag.
std::string SubfieldCodesForTag(const std::string& tag);
// The field text without the subfields whose codes are not in the list, trimmed.
std::string FilterFieldBySubfieldCodes(const std::string& codeList, const std::string& fieldText);

// Why File, Open refuses to make an authority record from a field with this tag and
// these indicators (the message it shows), or the empty text.
std::string AccessPointRefusal(const std::string& tag, const std::string& indicators);
// The create operation as File, Open runs it: when the first run returns 2 it runs
// again on the same inputs, without a 670 $b and with the first run's full-stop status
// (`create` gives it back in its second argument). The inputs given stay as they are.
int CreateWithSecondRun(const OperationInputs& inputs, const std::function<int(const OperationInputs&, int&)>& create);

// The create operation on the inputs (their setters raise what they refuse);
// `status` gets the full-stop status a second run starts from. The record made and its
// source record (code 0), or the error line (-1), are handed back in `made`; nothing is
// shown (a driver's form).
int RunCreateOperation(const OperationInputs& inputs, HandedBackRecords& made, int& status);
// The same as the main window runs it: the record made opens in the window beside its
// source when the record preview is on.
int RunCreateOperation(const OperationInputs& inputs, int& status);

class QuillaneFileCommands {
public:
    static constexpr int kMaxListed = 200;

    QuillaneFileCommands(FileCommandsHost& host, OutputFileClass::Clock clock = nullptr);
    ~QuillaneFileCommands();

    // File, Open (empty record text), or routing of a record with kind 1 (open) or 2 (add).
    void FileOpenMarcRecords(int kind, const std::string& recordText);
    // File, Resume.
    void AskOpenOrAdd();
    // Reads a file into the list; the number listed and the overflow count.
    int ListRecordsOfFile(const std::string& path, int& overflow);
    // Opens one record of a file as File, Open opens the one picked from its list: `text`
    // as `reader` gave it (an ISO 2709 record or a MARCXML record element), `number` its
    // place among the file's records. False for a record the list would not hold.
    bool OpenRecordOfFile(const Utf8MarcFileClass& reader, const std::string& text, int number);

    // The incoming-record dialog's handlers: 0 when the dialog may close, -1 after a
    // refusal (its message shown). `selection` is the selected text of the dialog's pane
    // (empty when nothing is selected).
    int NewAuthorityFromBibField(bool wholeField, const std::string& selection);
    int OpenUndifferentiatedName();
    int CreateAuthorityRecord();

    // File, Save of the window's record; true when it was written (it then counts as
    // saved). A record that is not an authority record is refused with a message.
    bool FileSaveRecord();
    // New and Derive put a record in the window without File, Open: a new series.
    void StartNewOutputSeries() { output_.StartNewSeries(); }

    void ConfirmQuit();
    void ExitProgram(bool& cancel);

    // The listed records as ISO 2709 (the record as written, whose Leader/10-11 and 20-23
    // the writer sets), each written when first asked for and kept with its record.
    std::vector<std::string> RecordListRecords();
    const std::vector<RecordListRowData>& Rows() const { return rows_; }
    const std::string& RecordListFileName() const { return fileName_; }
    const OperationInputs& Inputs() const { return inputs_; }
    OutputFileClass& Output() { return output_; }
    // The record routed on (the one the incoming-record dialog shows).
    Utf8MarcRecordClass& WorkingRecord() { return routed_->Record(); }

private:
    // One record of the list: its row, the reader's lines of it, the record as its file
    // held it (empty for a MARCXML record: its ISO 2709 text is written when a step asks
    // for it), how its lines open ("record N (place): "), whether the record can be written
    // as ISO 2709, and the text it was written as where the list had to write it (a MARCXML
    // record longer than ISO 2709 can hold, read back from that text).
    struct ListedRecord {
        RecordListRowData Row;
        std::vector<std::string> Report;
        std::string AsRead;
        std::string Prefix;
        bool Writable = false;
        std::string Written;
    };
    // False for a record the list does not hold (no MARC record, neither an authority nor
    // a bibliographic record).
    bool ListRecord(const Utf8MarcFileClass& reader, std::string text, int number, ListedRecord& listed);
    // Whether the list shows a record of the row's kind (authority or bibliographic); a
    // record of another kind is named among what could not be listed.
    bool ListsKind(const Utf8MarcFileClass& reader, const Utf8MarcRecordClass& record, const RecordListRowData& row);
    void ReadChoice(const std::string& result, bool fromResume);
    // `recordAsRead`: the record as its file held it (for a listed MARCXML record, empty:
    // the record as written, whose Leader/10-11 and 20-23 the writer sets); `loadPlace` how
    // its load report lines open.
    // `listed`: the record the list read (nullptr for `recordText` from elsewhere, which is
    // read; `recordText` is not used with a listed record).
    void RouteRecord(int kind, const std::string& recordText, const std::vector<std::string>& loadReport = {},
                     const std::string& recordAsRead = std::string(), const std::string& loadPlace = std::string(),
                     ParsedMarcRecord* listed = nullptr);
    void CreateRoad();
    void ModifyRoad();
    void UndifferentiatedRoad();
    void EnsureWorkingReadsUtf8();
    // The record just read into working_, moved out; working_ starts afresh for the next read.
    ParsedMarcRecord TakeRead();
    void TakeFileOptions();

    FileCommandsHost& host_;
    OutputFileClass output_;
    Utf8MarcFileClass reader_;
    // The record the list reads each record of the file into; a record read is moved on
    // (into the list, or to be routed) and the next read goes into a record of its own.
    ParsedMarcRecord working_;
    // A record routed on that the list does not hold (a text from elsewhere, or the one
    // record of a file opened without its list).
    ParsedMarcRecord unlistedRouted_;
    // The record routed on, as the list read it (its text kept while it stands unchanged):
    // the list's own record where one was picked (the roads read it and move its cursors,
    // and take copies where they must keep it), unlistedRouted_ otherwise.
    ParsedMarcRecord* routed_ = &unlistedRouted_;
    std::unique_ptr<Utf8MarcRecordClass> scratch_;
    FileOptions options_;
    // Each listed record as the list read it, settled as a write settles it but not
    // written: the record routed on, never read again.
    std::vector<ParsedMarcRecord> listed_;
    // Whether each listed record can be written as ISO 2709 (its text is not empty).
    std::vector<bool> listedWritable_;
    std::vector<RecordListRowData> rows_;
    // What the reader said of each listed record, its lines as the drivers print them
    // ("record N (place): ..."); empty for a record read as it stands.
    std::vector<std::vector<std::string>> loadReports_;
    std::vector<std::string> recordsAsRead_;
    std::vector<std::string> loadPlaces_;  // "record N (octet P): ", as a load report line opens
    // Records of the file that could not be listed, one line each (a MARCXML record too
    // long for ISO 2709).
    std::string unlisted_;
    std::string fileName_;
    OperationInputs inputs_;
    // A File, Open or Resume waiting for its dialog; a second one is refused so that it
    // never replaces the list or the record the first is working on.
    bool listRunning_ = false;
};
