#include "sources/files/file_commands.h"

#include <algorithm>
#include <utility>

#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/heading_state.h"
#include "engine/operation_frame.h"
#include "platform/events.h"
#include "record/model/load_report_lines.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"

namespace {

constexpr const char* kUnsavedQuestion = "You have not saved the current record. Do you wish to abandon work on this record?";
constexpr const char* kDoubleDagger = "\xE2\x80\xA1";

bool InList(const std::string& item, const char* list) {
    return (std::string(" ") + list + " ").find(" " + item + " ") != std::string::npos;
}

bool IsBibliographicKind(const std::string& kind) {
    return kind.size() == 1 && std::string("BDFMPSU").find(kind[0]) != std::string::npos;
}

// The subfields of a field text: each its code and text.
std::vector<std::pair<std::string, std::string>> SubfieldsOf(const std::string& fieldText) {
    std::vector<std::pair<std::string, std::string>> subfields;
    size_t at = fieldText.find(kDelimiter);
    while (at != std::string::npos) {
        const size_t next = fieldText.find(kDelimiter, at + 1);
        const std::string piece = fieldText.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        subfields.emplace_back(piece.substr(0, 1), piece.size() > 1 ? piece.substr(1) : std::string());
        at = next;
    }
    return subfields;
}

// A 670 whose first $a is a bracketed description of one identity.
bool IsIdentityHeading(Utf8MarcRecordClass& record) {
    if (record.FldTag() != "670") return false;
    const int sfd = record.SfdPointer();
    std::string a;
    if (record.SfdFindFirst("a", "")) a = TrimBlanks(record.SfdText());
    record.SetSfdPointer(sfd);
    return !a.empty() && a.front() == '[' && a.back() == ']';
}

// The first $a of the current field, or "" (and false) when there is none.
bool FirstSubfieldA(Utf8MarcRecordClass& record, std::string& text) {
    const int sfd = record.SfdPointer();
    const bool found = record.SfdFindFirst("a", "");
    text = found ? record.SfdText() : std::string();
    record.SetSfdPointer(sfd);
    return found;
}

// Makes the record object read the character set a record text declares.
void ReadAsLeaderSays(Utf8MarcRecordClass& record, const std::string& text) {
    if (text.size() > 9 && text[9] == 'a') {
        if (record.CharacterSetIn() != "U") {
            record.SetMarcRecordIn("");
            record.SetCharacterSetIn("U");
        }
    } else if (record.CharacterSetIn() == "U") {
        record.SetMarcRecordIn("");
        record.SetCharacterSetIn("M");
    }
}

}  // namespace

RecordListRowData RecordListRow(Utf8MarcRecordClass& working, std::string& record) {
    ReadAsLeaderSays(working, record);
    working.SetMarcRecordIn(record);
    record = working.MarcRecordOut();
    return RecordListRowOfRecord(working);
}

std::string OperationInputs::MarcIn1Text() const { return MarcIn1Record != nullptr ? MarcIn1Record->Iso2709() : MarcIn1; }

RecordListRowData RecordListRowOfRecord(Utf8MarcRecordClass& working) {
    RecordListRowData row;
    const std::string& kind = working.MarcRecordFormat();
    row.Kind = kind == "A" ? "A" : IsBibliographicKind(kind) ? "B" : kind == "H" ? "H" : "?";
    if (working.FldFindFirst("001", "")) row.Id001 = working.FldText();
    if (working.FldFindFirst("010", "") && working.SfdFindFirst("a", "")) row.Id010 = TrimBlanks(working.SfdText());

    // The heading is shown as the characters it holds (UTF-8, as the record object gives
    // the record back), never as the octet escapes of the record's hex display form.
    std::string heading;
    auto add = [&](const std::string& text) { heading += (heading.empty() ? "" : " ") + text; };
    if (row.Kind == "A" && working.FldFindFirst("1", "")) {
        if (working.SfdMoveTop())
            while (working.SfdMoveNext(true)) add(working.SfdText());
    } else if (row.Kind == "B" && working.FldFindFirst("245", "")) {
        if (working.SfdMoveTop())
            while (working.SfdMoveNext(true)) {
                const std::string code = working.SfdCode();
                if (code == "a" || code == "n" || code == "p") add(working.SfdText());
            }
    }
    // Lengths count characters.
    if (SafeLen(true, heading) >= 126) {
        const std::string first130 = SafeMid(true, heading, 1, 130);
        const size_t blank = first130.rfind(' ');
        if (blank != std::string::npos) heading = heading.substr(0, blank + 1) + "...";
    }
    row.Heading = heading;
    return row;
}

std::string SubfieldCodesForTag(const std::string& tag) {
    const std::string end = tag.size() >= 3 ? tag.substr(1, 2) : std::string();
    if (end == "00") return "a-b-c-d-q-t*k*f*l*m*n*o*p*r*s*g*";
    if (end == "10") return "a*b*n*d*c*t*f*k*l*m*o*p*r*s*g*n*";
    if (end == "11") return "a*e*n*d*c*t*f*k*l*m*o*p*r*s*g*n*";
    if (end == "30" || end == "40") return "a*d*f*g*k*l*m*n*o*p*r*s*t*";
    return "a*";
}

std::string FilterFieldBySubfieldCodes(const std::string& codeList, const std::string& fieldText) {
    std::string kept;
    const size_t first = fieldText.find(kDelimiter);
    kept = fieldText.substr(0, first);
    for (const auto& [code, text] : SubfieldsOf(fieldText)) {
        if (!code.empty() && codeList.find(code) != std::string::npos) kept += std::string(1, kDelimiter) + code + text;
    }
    return TrimBlanks(kept);
}

std::string AccessPointRefusal(const std::string& tag, const std::string& indicators) {
    if (tag == "880")
        return "To create a new authority record, select an access point that does not contain non-roman characters.";
    for (char c : indicators)
        if (c != ' ' && (c < '0' || c > '9'))
            return "The indicators of this field are neither blanks nor digits. Please try again.";
    const bool accepted = InList(tag, "100 110 111 130 240 600 610 611 630 651 700 710 711 730 800 810 811 830") ||
                          (tag == "490" && !indicators.empty() && indicators[0] == '0');
    if (!accepted)
        return "The quillane cannot generate an authority record from a field with the tag " + tag +
               (tag == "490" ? " unless the first indicator is '0'. Please try again." : ". Please try again.");
    return {};
}

int CreateWithSecondRun(const OperationInputs& inputs, const std::function<int(const OperationInputs&, int&)>& create) {
    int status = 0;
    const int code = create(inputs, status);
    if (code != 2) return code;
    // The second run's settings are its own: the caller's inputs, kept for the next
    // access point, still search the source for the 670 $b.
    OperationInputs again = inputs;
    again.TextToUseIn670b.clear();
    again.No670b = true;
    again.InputStatusOfTerminalFullStop = status;
    int unused = 0;
    return create(again, unused);
}

int RunCreateOperation(const OperationInputs& inputs, HandedBackRecords& made, int& status) {
    // The operation keeps its input (it goes back as the source record): the list keeps the
    // record it read for a second pick, so the operation takes a copy.
    SlotRecord input;
    if (inputs.MarcIn1Record != nullptr)
        input.Set(inputs.MarcIn1Record->Copy());
    else
        input = InputRecordText(inputs.MarcIn1);
    InputTag_Let(inputs.InputTag);
    InputInd_Let(inputs.InputInd);
    InputField_Let(inputs.InputField);
    EngineOption::SetTextToUseIn670b(inputs.TextToUseIn670b);
    EngineOption::SetNo670b(inputs.No670b);
    EngineOption::SetInputStatusOfTerminalFullStop(inputs.InputStatusOfTerminalFullStop);
    const int code = DaroridudAvirad_Sub(std::move(input), made);
    // The run's own verdict on the final full stop (the cataloguer's answer among
    // them); the run clears the option it was given before it returns.
    status = HeadingState().ReturnStatusOfTerminalFullStop;
    return code;
}

int RunCreateOperation(const OperationInputs& inputs, int& status) {
    // The record made is shown in the window beside its source.
    const bool show = PellworthState().PresentRecordPreview;
    HandedBackRecords made;
    const int code = RunCreateOperation(inputs, made, status);
    if (show && code == kOperationDone && ShowHandedBackRecords("Authority create error: ", made) == kOperationError)
        return kOperationError;
    return code;
}

QuillaneFileCommands::QuillaneFileCommands(FileCommandsHost& host, OutputFileClass::Clock clock)
    : host_(host),
      output_(host, std::move(clock)),
      scratch_(std::make_unique<Utf8MarcRecordClass>()) {}

QuillaneFileCommands::~QuillaneFileCommands() = default;

void QuillaneFileCommands::TakeFileOptions() {
    options_ = host_.CurrentFileOptions();
    output_.SetOutputFolder(options_.OutputFolder);
    output_.SetOutputFileHandling(options_.OutputFileHandling);
}

ParsedMarcRecord QuillaneFileCommands::TakeRead() { return std::exchange(working_, ParsedMarcRecord()); }

void QuillaneFileCommands::EnsureWorkingReadsUtf8() {
    if (working_.Record().CharacterSetIn() != "U") {
        working_.Record().SetMarcRecordIn("");
        working_.Record().SetCharacterSetIn("U");
    }
}

namespace {

// The reader's problems, one a line, at most ten of them and the number of the rest.
std::string ProblemsShown(const std::string& problems) {
    std::string shown;
    size_t lines = 0, at = 0;
    while (at < problems.size()) {
        size_t end = problems.find('\n', at);
        if (end == std::string::npos) end = problems.size();
        if (++lines <= 10) shown += problems.substr(at, end - at) + "\n";
        at = end + 1;
    }
    if (lines > 10) shown += "... and " + std::to_string(lines - 10) + " more.\n";
    while (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
}

}  // namespace

int QuillaneFileCommands::ListRecordsOfFile(const std::string& path, int& overflow) {
    // Nothing routed may stand on a record of the list read before.
    routed_ = &unlistedRouted_;
    listed_.clear();
    listedWritable_.clear();
    rows_.clear();
    loadReports_.clear();
    recordsAsRead_.clear();
    loadPlaces_.clear();
    unlisted_.clear();
    overflow = 0;
    reader_.OpenFile(path);
    std::string text;
    int number = 0;
    while (reader_.ReadNextRecord(text)) {
        YieldToEvents();
        ++number;
        if (overflow > 0) {
            ++overflow;
            continue;
        }
        ListedRecord listed;
        if (!ListRecord(reader_, text, number, listed)) continue;
        if (static_cast<int>(listed_.size()) < kMaxListed) {
            if (!listed.Written.empty()) working_.KeepWrittenText(std::move(listed.Written));
            listed_.push_back(TakeRead());
            listedWritable_.push_back(listed.Writable);
            rows_.push_back(listed.Row);
            loadReports_.push_back(std::move(listed.Report));
            recordsAsRead_.push_back(std::move(listed.AsRead));
            loadPlaces_.push_back(std::move(listed.Prefix));
        } else {
            overflow = 1;
        }
    }
    reader_.CloseFile();
    EnsureWorkingReadsUtf8();
    return static_cast<int>(listed_.size());
}

std::vector<std::string> QuillaneFileCommands::RecordListRecords() {
    std::vector<std::string> texts;
    texts.reserve(listed_.size());
    for (ParsedMarcRecord& record : listed_) texts.push_back(record.Iso2709());
    return texts;
}

bool QuillaneFileCommands::ListRecord(const Utf8MarcFileClass& reader, std::string text, int number,
                                      ListedRecord& listed) {
    const bool xml = reader.FileFormat() == Utf8MarcFileClass::Format::MarcXml;
    listed.Prefix = LoadLinePrefix(number, reader.RecordPlace());
    std::vector<std::string>& report = listed.Report;
    Utf8MarcRecordClass& record = working_.Record();
    if (xml) {
        // A MARCXML record is listed as the record read, not written to ISO 2709 (nor read
        // back from that text); measuring what the write would give settles the record as
        // the write would.
        EnsureWorkingReadsUtf8();
        const std::vector<std::string> decomposed = XmlFieldsDecomposed(record, text);
        reader.LoadXmlRecord(record, text);
        AddReportLines(report, listed.Prefix, record.LoadReport());
        AddDecomposedLine(report, listed.Prefix, decomposed);
        AddXmlFilingLines(report, listed.Prefix, record);
        const size_t length = record.MarcRecordOutLength();
        if (length == 0) {
            if (record.FldCount() > 0 && !record.MarcRecordOutError().empty())
                unlisted_ += "The record at " + reader.RecordPlace() + " was not listed: " + record.MarcRecordOutError() + "\n";
            return false;
        }
        listed.Writable = true;
        if (length <= marc_record_internal::kMaxRecordOctets) {
            // What the writer gives is sound ISO 2709 (the structure check passes it).
            listed.Row = RecordListRowOfRecord(record);
            return ListsKind(reader, record, listed.Row);
        }
        // A MARCXML record longer than the 99,999 octets an ISO 2709 leader can state is
        // listed as reading back the text it is written as would leave it, and its lines
        // say what that reading says of such a record of a file (it cannot be saved as ISO
        // 2709): the record takes itself over, nothing written. Where it cannot, the text
        // is written and read back.
        if (record.TakeOwnRecord()) {
            listed.Row = RecordListRowOfRecord(record);
            if (!ListsKind(reader, record, listed.Row)) return false;
            const std::string stated = Left(record.LeaderAsWritten(), 5);
            AddReportLines(report, listed.Prefix, Utf8MarcRecordClass::LongRecordReadLine(length, stated));
            return true;
        }
        text = record.MarcRecordOut();
        if (!record.IsMarc(text)) return false;
        listed.AsRead = text;
        listed.Row = RecordListRow(record, text);
        if (!ListsKind(reader, record, listed.Row)) return false;
        AddReportLines(report, listed.Prefix, record.LoadReport());
        listed.Written = std::move(text);
        listed.Writable = !listed.Written.empty();
        return true;
    }
    if (!record.IsMarc(text)) return false;
    // The record is read and settled as a write settles it (Leader/10-11 and 20-23, the
    // 502 recast), so that it is the record the listed text would be read as; the text
    // itself is written only when a step asks for it.
    ReadAsLeaderSays(record, text);
    record.SetMarcRecordIn(text);
    listed.Writable = record.MarcRecordOutLength() > 0;
    listed.Row = RecordListRowOfRecord(record);
    if (!ListsKind(reader, record, listed.Row)) return false;
    // The window keeps every record it opens in UTF-8.
    listed.AsRead = std::move(text);
    AddIsoRecordLines(report, listed.Prefix, record, listed.AsRead, true);
    return true;
}

bool QuillaneFileCommands::ListsKind(const Utf8MarcFileClass& reader, const Utf8MarcRecordClass& record,
                                     const RecordListRowData& row) {
    if (row.Kind == "A" || row.Kind == "B") return true;
    const std::string& leader = record.Leader();
    const std::string type = leader.size() > 6 ? std::string(1, leader[6]) : std::string();
    unlisted_ += "The record at " + reader.RecordPlace() + " was not listed: its Leader/06 \"" + type +
                 "\" is neither an authority nor a bibliographic record's.\n";
    return false;
}

bool QuillaneFileCommands::OpenRecordOfFile(const Utf8MarcFileClass& reader, const std::string& text, int number) {
    TakeFileOptions();
    ListedRecord listed;
    const bool opened = ListRecord(reader, text, number, listed);
    if (opened) {
        if (!listed.Written.empty()) working_.KeepWrittenText(std::move(listed.Written));
        unlistedRouted_ = TakeRead();
        RouteRecord(1, std::string(), listed.Report, listed.AsRead, listed.Prefix, &unlistedRouted_);
    }
    EnsureWorkingReadsUtf8();
    return opened;
}

void QuillaneFileCommands::FileOpenMarcRecords(int kind, const std::string& recordText) {
    TakeFileOptions();
    if (!recordText.empty()) {
        RouteRecord(kind, recordText);
        return;
    }
    if (listRunning_) return;
    const bool recordOpen = !host_.SessionAuthorityRecord().HoldsNoRecord();
    host_.EnableBatch();
    const std::string path = host_.AskOpenFileName("Find a MARC file", options_.InputFolder, options_.InputFolder + "*.*");
    if (path.empty()) return;
    listRunning_ = true;
    host_.SetBusyCursor(true);
    host_.EnableResume(false);
    const size_t slash = path.find_last_of("/\\");
    fileName_ = slash == std::string::npos ? path : path.substr(slash + 1);
    int overflow = 0;
    const int count = ListRecordsOfFile(path, overflow);
    if (overflow > 0) {
        host_.SetBusyCursor(false);
        host_.ShowMessage(overflow == 1 ? "Your file contained one more record than the maximum of " +
                                              std::to_string(kMaxListed) + " records."
                                        : "Your file contained " + std::to_string(overflow) +
                                              " more records than the maximum of " + std::to_string(kMaxListed) + " records.",
                          "File/Open");
        host_.SetBusyCursor(true);
    }
    const std::string problems = ProblemsShown(reader_.ReadProblems() + unlisted_);
    if (count == 0) {
        host_.SetBusyCursor(false);
        host_.ShowMessage("Your file doesn't appear to contain any valid MARC authority or bibliographic records." +
                              (problems.empty() ? std::string() : "\n\n" + problems),
                          "File/Open");
        listRunning_ = false;
        return;
    }
    if (!problems.empty()) {
        // What the reader could not take as it stands, and what it did instead.
        host_.SetBusyCursor(false);
        host_.ShowMessage("Not all of your file could be read as it stands:\n\n" + problems, "File/Open");
        host_.SetBusyCursor(true);
    }
    host_.EnableResume(true);
    // The written leader's Leader/06 is the record's (the writer changes only an octet
    // that is no printable ASCII).
    const std::string& leader = listed_[0].Record().Leader();
    if (count == 1 && !recordOpen && listedWritable_[0] && leader.size() > 6 && leader[6] == 'z') {
        listRunning_ = false;
        RouteRecord(1, std::string(), loadReports_[0], recordsAsRead_[0], loadPlaces_[0], &listed_[0]);
        return;
    }
    host_.SetBusyCursor(false);
    const std::string result =
        host_.ShowRecordList(rows_, (count == 1 ? "Record from " : "Records from ") + fileName_, recordOpen);
    listRunning_ = false;
    ReadChoice(result, false);
}

void QuillaneFileCommands::AskOpenOrAdd() {
    if (listRunning_ || listed_.empty()) return;
    listRunning_ = true;
    const bool recordOpen = !host_.SessionAuthorityRecord().HoldsNoRecord();
    const std::string result = host_.ShowRecordList(
        rows_, (listed_.size() == 1 ? "Record from " : "Records from ") + fileName_, recordOpen);
    listRunning_ = false;
    ReadChoice(result, true);
}

void QuillaneFileCommands::ReadChoice(const std::string& result, bool) {
    const size_t blank = result.find(' ');
    if (result == "CANCEL" || blank == std::string::npos) return;
    const std::string word = result.substr(0, blank);
    const int kind = word == "OPEN" ? 1 : word == "ADD" ? 2 : 0;
    if (kind == 0) return;
    const std::string number = TrimBlanks(result.substr(blank + 1));
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) return;
    const int row = std::stoi(number);
    if (row < 1 || row > static_cast<int>(listed_.size())) return;
    rows_[static_cast<size_t>(row - 1)].Seen = true;
    RouteRecord(kind, std::string(), loadReports_[static_cast<size_t>(row - 1)],
                recordsAsRead_[static_cast<size_t>(row - 1)], loadPlaces_[static_cast<size_t>(row - 1)],
                &listed_[static_cast<size_t>(row - 1)]);
}

void QuillaneFileCommands::RouteRecord(int kind, const std::string& recordText,
                                       const std::vector<std::string>& loadReport, const std::string& recordAsRead,
                                       const std::string& loadPlace, ParsedMarcRecord* listed) {
    host_.SetBusyCursor(true);
    // The opening the road starts lists them; a road that opens nothing leaves none for
    // the next opening.
    Session().NextLoadReportLines = loadReport;
    if (listed != nullptr) {
        routed_ = listed;
    } else {
        ReadAsLeaderSays(working_.Record(), recordText);
        working_.ReadIso2709(recordText);
        unlistedRouted_ = TakeRead();
        routed_ = &unlistedRouted_;
    }
    const bool authority = routed_->Record().MarcRecordFormat() == "A";
    // Only the record opened as it stands is validated with the leader it was read with.
    if (kind == 1 && authority) {
        // A listed MARCXML record, which has no ISO 2709 octets of its own, is handed on as
        // the record itself, its leader as the writer puts it, nothing written.
        Session().NextLoadReportPlace = loadPlace;
        if (listed != nullptr && recordAsRead.empty() && !routed_->Iso2709Kept()) {
            Session().NextLeaderAsRead = routed_->Record().LeaderAsWritten();
            Session().NextRecordAsRead.Set(routed_->Copy());
        } else {
            const std::string asRead = listed != nullptr && recordAsRead.empty() ? routed_->Iso2709() : recordAsRead;
            Session().NextLeaderAsRead = asRead.substr(0, std::min<size_t>(24, asRead.size()));
            Session().NextRecordAsRead.SetText(asRead);
        }
    }
    if (kind == 2) {
        // A listed record goes on as the list read it; a text from elsewhere as it was given.
        SlotRecord added;
        if (listed != nullptr) added.Set(routed_->Copy());
        else added.SetText(recordText);
        host_.ResumeAuthority(added, host_.SessionAuthorityRecord(), host_.SessionBibliographicRecord());
    } else if (!authority) {
        CreateRoad();
    } else {
        ModifyRoad();
    }
    Session().NextLoadReportLines.clear();
    Session().NextLeaderAsRead.clear();
    Session().NextLoadReportPlace.clear();
    Session().NextRecordAsRead.Clear();
    EnsureWorkingReadsUtf8();
    host_.SetBusyCursor(false);
}

void QuillaneFileCommands::CreateRoad() {
    if (!host_.RecordIsSaved() && !host_.AskYesNo(kUnsavedQuestion, "Create new record")) return;
    output_.StartNewSeries();
    host_.SetBusyCursor(false);
    const std::string result = host_.ShowIncomingRecord(
        1, "Find field to use as the 1XX",
        "Highlight the text to form the 1XX field of the new authority record. (If the entire field is to become the 1XX, "
        "you can just double-click anywhere in the field.)");
    if (result != "OK") return;
    inputs_.MarcIn1.clear();
    inputs_.MarcIn1Record = routed_;
    host_.SetBusyCursor(true);
    CreateAuthorityRecord();
    host_.SetBusyCursor(false);
}

void QuillaneFileCommands::ModifyRoad() {
    if (!host_.RecordIsSaved() && !host_.AskYesNo(kUnsavedQuestion, "Modify a record")) return;
    output_.StartNewSeries();
    Utf8MarcRecordClass& r = routed_->Record();
    if (!r.FldFindFirst("1", "")) {
        host_.ShowMessage("Can't find a 1XX field in your authority record.", "Open file");
        return;
    }
    const std::string tag = r.FldTag();
    if (!InList(tag, "100 110 111 130 151")) {
        host_.ShowMessage(tag == "150" ? "Can't use this quillane to modify a topical authority record."
                                       : "This doesn't appear to be the kind of authority record that this quillane can "
                                         "work with (contains a " + tag + " field).",
                          "Open file");
        return;
    }
    if (r.SfdMoveLast(true) && InList(r.SfdCode(), "v x y z")) {
        host_.ShowMessage("Can't use this quillane to modify a topical authority record.", "Open file");
        return;
    }
    if (r.Get008Value(32, 1) == "b" && r.FldFindFirst("100", "") && r.SfdMoveLast(true) && InList(r.SfdCode(), "a b c d q")) {
        UndifferentiatedRoad();
        return;
    }
    inputs_.MarcIn1.clear();
    inputs_.MarcIn1Record = routed_;
    host_.ModifyAuthority(*routed_);
}

void QuillaneFileCommands::UndifferentiatedRoad() {
    const std::string result = host_.ShowIncomingRecord(
        2, "Find 670 field for the person to extract",
        "Click anywhere in the text of any of the 670 fields that relate to the one identity to be removed from this "
        "record.");
    if (result != "OK") return;
    inputs_.MarcIn1 = routed_->Iso2709();
    inputs_.MarcIn1Record = nullptr;
    host_.UndifferentiateAuthority(inputs_);
}

int QuillaneFileCommands::NewAuthorityFromBibField(bool wholeField, const std::string& selection) {
    Utf8MarcRecordClass& r = routed_->Record();
    const std::string tag = r.FldTag();
    const std::string indicators = r.FldInd();
    if (const std::string refusal = AccessPointRefusal(tag, indicators); !refusal.empty()) {
        host_.ShowMessage(refusal, "Open");
        return -1;
    }
    std::string text = r.FldText();
    const std::string selected = TrimBlanks(selection);
    if (!wholeField && !selected.empty()) {
        std::string codes = selected.rfind(kDoubleDagger, 0) == 0 ? "" : "a";
        for (size_t at = selected.find(kDoubleDagger); at != std::string::npos; at = selected.find(kDoubleDagger, at + 3)) {
            if (at + 3 < selected.size()) codes += selected[at + 3];
        }
        if (!codes.empty() && codes[0] == '6') codes.erase(0, 1);
        if (codes.empty() || codes[0] != 'a') {
            host_.ShowMessage("The string of subfield codes must begin with subfield $a. Please try again.", "Open");
            return -1;
        }
        const auto subfields = SubfieldsOf(text);
        size_t firstA = 0;
        while (firstA < subfields.size() && subfields[firstA].first != "a") ++firstA;
        if (firstA == subfields.size()) {
            host_.ShowMessage("The selected field does not appear to contain subfield $a. Please try again.", "Open");
            return -1;
        }
        text.clear();
        for (size_t i = firstA; i < subfields.size() && i < firstA + codes.size(); ++i) {
            text += std::string(1, kDelimiter) + subfields[i].first + subfields[i].second;
        }
    }
    inputs_.InputTag = tag;
    inputs_.InputInd = indicators;
    inputs_.InputField = FilterFieldBySubfieldCodes(SubfieldCodesForTag(tag), text);
    inputs_.IndirectSubdivisionAllowed = false;
    return 0;
}

int QuillaneFileCommands::CreateAuthorityRecord() {
    return CreateWithSecondRun(inputs_, [this](const OperationInputs& inputs, int& status) {
        return host_.CreateAuthority(inputs, status);
    });
}

int QuillaneFileCommands::OpenUndifferentiatedName() {
    Utf8MarcRecordClass& r = routed_->Record();
    TakeFileOptions();
    if (options_.OutputFolder.empty()) {
        host_.ShowMessage("You need to define the folder to contain saved records, before you can work with an "
                          "undifferentiated name record.",
                          "Save");
        return -1;
    }
    if (r.FldTag() != "670") {
        host_.ShowMessage("To work with an  authority record for an undifferentiated personal name, click on one of "
                          "the 670 fields.",
                          "Open");
        return -1;
    }
    const int clicked = r.FldPointer();
    inputs_.InputField = r.FldText();
    inputs_.InputInd = r.FldInd();
    inputs_.IndirectSubdivisionAllowed = false;
    inputs_.MarcIn1 = routed_->Iso2709();
    inputs_.MarcIn1Record = nullptr;
    r.SetFldPointer(clicked);

    std::string identity;
    bool found = false;
    while (r.FldPointer() >= 0 && r.FldTag() == "670") {
        if (IsIdentityHeading(r)) {
            identity = r.FldText();
            found = true;
            break;
        }
        if (!r.FldMovePrev(true)) break;
    }
    r.SetFldPointer(clicked);
    if (!found) return 0;

    Utf8MarcRecordClass& copy = *scratch_;
    if (copy.CharacterSetIn() != "U") {
        copy.SetMarcRecordIn("");
        copy.SetCharacterSetIn("U");
    }
    // The note added below is filed by the field order the program's records use.
    copy.SetMarcRecordIn("");
    copy.SetFldOrderFolder(PellworthState().FldOrderFolder);
    copy.SetMarcRecordIn(inputs_.MarcIn1);
    int identities = 0;
    bool lastIdentityNote = false;
    if (copy.FldMoveTop()) {
        while (copy.FldMoveNext(true)) {
            YieldToEvents();
            if (IsIdentityHeading(copy)) ++identities;
            if (copy.FldTag() == "667" && LowerAscii(copy.FldText()).find("last identity") != std::string::npos) {
                lastIdentityNote = true;
            }
        }
    }
    if (identities >= 2) {
        if (copy.FldFindFirst("670", "")) {
            do {
                if (copy.FldText() == identity) break;
            } while (copy.FldFindNext("670", ""));
        }
        if (copy.FldPointer() >= 0 && copy.FldText() == identity) {
            copy.FldDelete();
            while (copy.FldMoveNext(true)) {
                std::string a;
                if (copy.FldTag() != "670" || !FirstSubfieldA(copy, a) || (!a.empty() && a[0] == '[')) break;
                copy.FldDelete();
            }
        }
        if (identities == 2 && !lastIdentityNote) {
            copy.FldAdd("667", "  ", "\x1F" "aLast identity on undifferentiated record; reported for deletion", false);
        }
    } else if (identities == 1 && !lastIdentityNote) {
        copy.FldAdd("667", "  ", "\x1F" "aLast identity on undifferentiated record; reported for deletion in favor of ...",
                    false);
    }
    // The remainder must be in the output file before the new record exists; when it
    // cannot be written the dialog stays open.
    if (!output_.WriteRecordToOutputFile(OutputFileClass::kUndifferentiated, copy.MarcRecordOut())) return -1;
    return 0;
}

bool QuillaneFileCommands::FileSaveRecord() {
    TakeFileOptions();
    // The record in hand is saved as it is, never read again from a text of it.
    const Utf8MarcRecordClass& record = host_.SessionAuthorityRecord().Record();
    // Only an authority record goes among the finished records of the output file.
    const std::string refusal = AuthorityRecordShortcomings(record);
    if (!refusal.empty()) {
        host_.ShowMessage(refusal, "File/Save");
        return false;
    }
    return output_.FileSaveRecord(record);
}

void QuillaneFileCommands::ConfirmQuit() {
    if (!host_.RecordIsAsItsFile() &&
        !host_.AskYesNo("This record has been modified since it was last saved.\n\nQuit without saving?", host_.ProgramTitle())) {
        return;
    }
    host_.SaveMainWindowState();
    host_.EndProgram();
}

void QuillaneFileCommands::ExitProgram(bool& cancel) {
    if (!host_.MainWindowVisible()) return;
    host_.SaveMainWindowState();
    cancel = false;
    host_.EndProgram();
}
