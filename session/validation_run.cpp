#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/change_offers.h"
#include "engine/operation_frame.h"
#include "engine/working_record.h"
#include "platform/events.h"
#include "record/model/parsed_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/change_guard.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

namespace {

const char* const kValidationHeader = "-- VALIDATION --";
const char* const kChangesHeader = "-- CHANGES MADE --";
const char* const kVerificationHeader = "-- VERIFICATION --";
const char* const kNotVerifiedHeader = "-- NOT VERIFIED BECAUSE $2 NOT RECOGNIZED --";

std::string WithoutHyphens(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '-') out += c;
    return out;
}

// Two dates differ only when both are given and the shorter is not the start of the
// longer (a year agrees with a full date in that year).
bool DatesDiffer(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    const size_t n = std::min(a.size(), b.size());
    return a.compare(0, n, b, 0, n) != 0;
}

void Add046Message(const std::string& text) { MessageCentral().AddErrorMessage("046", 0, 0, text, "", 0); }

// "400: Automatically add 'missing' reference tracings" (AddMissing400s): the validator's
// "Expected 400 for ..." offers are taken up at once unless no change is allowed. Its
// corrections are "+F" and the field (tag, indicators, text), with or without a blank
// between; a bare field is taken as it is. Each correction is taken once per record
// operation, so that a 400 the cataloguer deletes again does not come back. The offer
// taken up gives way to a change message.
void AddMissing400s(Utf8MarcRecordClass& record) {
    if (!PellworthState().AddMissing400s || SessionCertan().MakeNoChange()) return;
    auto& centre = MessageCentral();
    std::string& applied = Operations().AppliedReferenceCorrections;
    bool added = false;
    int index = 1;
    while (index <= centre.ErrorMessageCount()) {
        centre.SetErrorMessageIndex(index);
        const std::string correction = centre.ErrorMessageOperatorCorrection();
        if (LowerAscii(centre.ErrorMessageText()).find("expected 400 for") == std::string::npos ||
            applied.find("\n" + correction + "\n") != std::string::npos) {
            ++index;
            continue;
        }
        applied += correction + "\n";
        std::string field = correction;
        if (field.rfind("+F", 0) == 0) field.erase(0, field.size() > 2 && field[2] == ' ' ? 3 : 2);
        if (field.size() <= 5 || field[5] != kDelimiter) {
            ++index;
            continue;
        }
        const std::string text = field.substr(5);
        record.FldAdd(field.substr(0, 3), field.substr(3, 2), text, false);
        std::string shown = text;
        for (char& c : shown)
            if (c == kDelimiter) c = '$';
        centre.RemoveErrorMessage();
        centre.AddChangeMessage(field.substr(0, 3), 0, 0, field.substr(0, 3) + " added " + shown, "", 0);
        added = true;
    }
    if (!added) return;
    SessionFields().Preview_AddMissing400Fields(record, 0);
    // The record has changed under the run's findings (008/29 said it had no references):
    // its findings are made again; the changes made stay listed.
    centre.ResetErrors();
    SessionCertan().ValidateMarcRecordUsingMarcObject(record);
}

// The pieces of a line-feed list: cut at each line feed until nothing is left, so a
// trailing line feed adds no piece.
std::vector<std::string> LineFeedPieces(std::string text) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const size_t lf = text.find('\n');
        if (lf == std::string::npos) {
            pieces.push_back(text);
            break;
        }
        pieces.push_back(text.substr(0, lf));
        text.erase(0, lf + 1);
    }
    return pieces;
}

std::string ToolTipFor(bool verification, bool validation, bool changes) {
    if (verification && validation && changes) return " This is a list of validation and verification problems, and changes made ";
    if (verification && validation) return " This is a list of validation and verification problems ";
    if (verification && changes) return " This is a list of verification problems, and changes made ";
    if (verification) return " This is a list of verification problems ";
    if (validation && changes) return " This is a list of validation problems and changes made ";
    if (validation) return " This is a list of validation problems ";
    return " This is a list of changes made ";
}

// The message list no longer shows anything: hidden, no lines, the pane full height.
void ClearMessageList() {
    auto& s = Session();
    s.MessageLines.clear();
    s.SelectedMessageLine = -1;
    if (s.MessageList.Visible) {
        s.MessageList.Visible = false;
        s.AuthorityPaneHeight = View().WindowHeight() - 900;
        View().SetAuthorityPaneHeight(s.AuthorityPaneHeight);
    }
    SessionShowMessageList();
}

}  // namespace

void Preview_Check046Against670(Utf8MarcRecordClass& record) {
    const auto heading = FirstField(record, "100");
    if (!heading || heading->Ind1() == "3") return;
    const auto last = LastSubfield(*heading);
    const std::string lastCode = last ? std::string(last->Code) : std::string();
    if (lastCode.size() != 1 || std::string("abcdq").find(lastCode) == std::string::npos) return;
    if (record.FindFields("046").empty()) return;

    // The first $f and the first $g of the 046 fields.
    std::string f, g;
    bool haveF = false, haveG = false;
    for (const FieldView field : record.FindFields("046")) {
        if (haveF && haveG) break;
        for (const SubfieldView sub : field.Subfields()) {
            if (!haveF && sub.Code == "f") {
                f = WithoutHyphens(std::string(sub.Text));
                haveF = true;
            } else if (!haveG && sub.Code == "g") {
                g = WithoutHyphens(std::string(sub.Text));
                haveG = true;
            }
        }
    }

    const Parse670Result parsed = SessionFields().ParseAuthority670(record);
    if (parsed.Found) {
        if (DatesDiffer(f, WithoutHyphens(parsed.SubfieldF)) || DatesDiffer(g, WithoutHyphens(parsed.SubfieldG)))
            Add046Message("Calculated 046 differs from 670");
    } else if (parsed.RecordIsACandidate) {
        if (parsed.FailureReason == 7) Add046Message("046 and 100 $d disagree");
        // A 046 whose own birth date is later than its death date is named by the validator
        // ("046 birth date ($f) is later than the death date ($g)"): one fault, one message.
        auto year = [](const std::string& date) {
            return date.size() >= 4 && std::all_of(date.begin(), date.begin() + 4, [](char c) { return c >= '0' && c <= '9'; })
                       ? std::stoi(date.substr(0, 4))
                       : -1;
        };
        const bool namedBy046 = haveF && haveG && year(f) >= 0 && year(g) >= 0 && year(f) > year(g);
        if (parsed.FailureReason == 8 && !namedBy046) Add046Message("Birth year not less than death year");
    }
}

bool RecordNoteStands(const Utf8MarcRecordClass& record, const RecordNote& note) {
    for (const FieldView field : record.FindFields(note.tag))
        if (field.Text() == note.fieldText &&
            (note.indicators.empty() || std::string(field.Indicators()) == note.indicators))
            return true;
    return false;
}

namespace {

// The findings, `written` being the record's text as it stands (just written), or empty for a
// record handed over as it is held, which is written only where the read of its text alone
// tells what the record makes of it. `kept`, where given, is a record the run keeps beside
// it (the restore's): written alike, it is what the record takes over to number its fields.
void ValidationFindingsOf(Utf8MarcRecordClass& record, const std::string& written, bool reload, Utf8MarcRecordClass* scratch,
                          const Utf8MarcRecordClass* kept = nullptr) {
    auto& centre = MessageCentral();
    auto& s = Session();
    bool complex046 = SessionRda().Complex046Fields();
    // The text handed in, not copied; made here only where it is empty and must be written.
    std::string madeHere;
    const std::string* iso = &written;
    // Numbered afresh in record order, so that the field pointers of the messages follow
    // the record's directory: the record takes over itself (or its own text) as the read
    // of its text would leave it, keeping the octets of that text for the validator's
    // checks. A record kept in MARC-8 and one that holds the alif or a right half ring
    // (written as the alif) read their text back.
    if (reload) {
        if (iso->empty()) {
            if (!record.TakeOwnRecord(kept)) {
                madeHere = record.MarcRecordOut();
                iso = &madeHere;
                // A field longer than ISO 2709 holds gives no text: the record is validated
                // as held, and the validator names the field.
                if (!iso->empty()) record.SetMarcRecordIn(*iso);
            }
        } else if (!record.TakeOwnWrittenText(*iso)) {
            record.SetMarcRecordIn(*iso);
        }
    }
    if (PellworthState().MakeNoChange) {
        // Settling always rewrites the fields it touches: a report-only run settles a copy
        // and keeps only the assistant's messages.
        SessionRda().DiscombobulateCopyOf(record, *iso, scratch);
        // What this settling found of the 046 fields is this record's own.
        complex046 = SessionRda().Complex046Fields();
        for (const MessageRecord& m : SessionRda().Messages()) {
            YieldToEvents();
            centre.AddErrorMessage(m.Tag, m.Offset, m.Length, m.MessageText, m.OperatorCorrection, m.FldPointer);
        }
    }
    SessionCertan().ValidateMarcRecordUsingMarcObject(record);
    if (PellworthState().MakeNoChange) ListChangeOffers(record, s.ChangeOffers);
    // A second run made for the 400s added says again what a new record lacks.
    AddMissing400s(record);

    if (complex046) Add046Message("Calculated 046 differs from information in 670");
    Preview_Check046Against670(record);
    for (const RecordNote& note : s.RecordNotes)
        if (RecordNoteStands(record, note)) centre.AddErrorMessage(note.tag, 0, 0, note.text, "", 0);
}

}  // namespace

void Preview_ValidationFindings(Utf8MarcRecordClass& record, bool reload, Utf8MarcRecordClass* scratch) {
    const std::string iso = record.MarcRecordOut();
    ValidationFindingsOf(record, iso, reload, scratch);
}

void Preview_ValidationFindings(Utf8MarcRecordClass& record, const std::string& written, bool reload,
                                Utf8MarcRecordClass* scratch) {
    ValidationFindingsOf(record, written, reload, scratch);
}

namespace {

void ValidateTheRecordWritten(Utf8MarcRecordClass& record, bool resetErrors, bool resetChanges,
                              const std::string* written) {
    SessionStepGuard busy;
    auto& centre = MessageCentral();
    auto& options = PellworthState();
    auto& s = Session();
    if (resetErrors) centre.ResetErrors();
    if (resetChanges) centre.ResetChanges();
    SessionRda().Reset();

    // Unless handed its text, the record is not written for the run: a copy of it is kept
    // for the restore after a run that fails.
    // A record whose field outgrew ISO 2709 has no text but is validated all the same.
    if (written != nullptr ? written->empty()
                           : record.MarcRecordOutLength() == 0 && record.MarcRecordOutError().empty()) {
        s.ChangeGuardBefore.reset();
        return;
    }
    // The state the road started from. Held as a record, the guard compares it with the
    // record after the run field by field, neither written nor read back; a start handed in
    // as text (the record as its file holds it) is taken apart as its octets stand.
    std::optional<std::string> roadBeforeText;
    std::optional<ParsedMarcRecord> roadBefore;
    if (s.ChangeGuardBefore && s.ChangeGuardBefore->TextUnread())
        roadBeforeText = s.ChangeGuardBefore->Text();
    else if (s.ChangeGuardBefore)
        roadBefore = std::move(s.ChangeGuardBefore->Parsed());
    s.ChangeGuardBefore.reset();
    // The record as the run found it, for the restore: the text handed in, else the start
    // where the road has changed nothing since (written alike), else a copy, which serves
    // the guard too where no earlier start was named.
    std::unique_ptr<Utf8MarcRecordClass> before;
    const Utf8MarcRecordClass* restoreFrom = nullptr;
    if (written == nullptr && roadBefore && record.WritesAlike(roadBefore->Record())) {
        restoreFrom = &roadBefore->Record();
    } else if (written == nullptr) {
        before = record.CopyOfRecord();
        restoreFrom = before.get();
    }
    if (!roadBefore && !roadBeforeText) {
        roadBefore = ParsedMarcRecord(before ? std::move(before) : record.CopyOfRecord());
        if (restoreFrom != nullptr) restoreFrom = &roadBefore->Record();
    }
    const MessageCentralClass::Saved messagesBefore = centre.Save();
    try {
        // Nothing changed the record since `written` was written, nor since `restoreFrom`
        // was taken.
        ValidationFindingsOf(record, written != nullptr ? *written : std::string(), true, nullptr, restoreFrom);
        // A reordering the reader's lines name (the file's record put in filing order) is
        // told there.
        if (roadBeforeText)
            TellUntoldChanges(*roadBeforeText, record, centre, s.LoadReportLines);
        else
            TellUntoldChanges(roadBefore->Record(), record, centre, s.LoadReportLines);
    } catch (const std::exception& e) {
        // The validator names a step of its own that fails and goes on; what fails around
        // its steps ends the run. The list says so, never "(no messages)", and the record
        // and both lists go back to what they were before the run (the list never shows an
        // earlier run's lines beside other messages).
        if (restoreFrom != nullptr)
            record.TakeRecordOrTextOf(*restoreFrom);
        else
            record.SetMarcRecordIn(*written);
        centre.Restore(messagesBefore);
        centre.AddErrorMessage("   ", 0, 0,
                               std::string("The validation failed (") + e.what() +
                                   "); the record is as it was before the validation.",
                               "", 0);
    }

    const std::string notVerified = SessionVerifier().FieldsNotVerified();
    const std::vector<std::string> notVerifiedPieces = LineFeedPieces(notVerified);
    const int errors = centre.ErrorMessageCount();
    const int changes = centre.ChangeMessageCount();
    const int reports = SessionVerifier().VerificationReportCount();
    const bool showChanges = options.ValidationShowChangesMade && changes > 0;
    int lineCount = 0;
    if (errors > 0) lineCount += errors + 1;
    if (showChanges) lineCount += changes + 1;
    if (reports > 0) lineCount += reports + 1;
    if (!notVerified.empty()) lineCount += 1 + static_cast<int>(notVerifiedPieces.size());
    if (!s.LoadReportLines.empty()) lineCount += 1 + static_cast<int>(s.LoadReportLines.size());
    const bool validationFlag = errors > 0;
    const bool verificationFlag = reports > 0 || !notVerified.empty();

    SessionEnable("mnuEditFixWithStar", false);
    if (lineCount == 0) {
        ClearMessageList();
        return;
    }

    s.MessageLines.clear();
    s.SelectedMessageLine = -1;
    s.MessageList.ToolTip = ToolTipFor(verificationFlag, validationFlag, showChanges);
    s.MessageList.Height = lineCount <= 5 ? 1035 : (lineCount <= 11 ? 2070 : 3105);
    s.MessageList.Top = View().TabTop() + View().TabHeight() - s.MessageList.Height;
    if (!s.MessageList.Visible) {
        s.MessageList.Left = 120;
        s.MessageList.Visible = true;
    }
    s.AuthorityPaneHeight = s.MessageList.Top - 150;
    View().SetAuthorityPaneHeight(s.AuthorityPaneHeight);

    const std::string& localTags = options.LocallyDefinedAuthorityTags;
    int index = 1;
    while (index <= centre.ErrorMessageCount()) {
        centre.SetErrorMessageIndex(index);
        const std::string text = centre.ErrorMessageText();
        if (!text.empty() && text[0] == '*') SessionEnable("mnuEditFixWithStar", true);
        if (text.find("not defined") != std::string::npos) {
            const std::string firstWord = text.substr(0, text.find(' '));
            if (localTags.find(firstWord) != std::string::npos) {
                centre.RemoveErrorMessage();
                continue;
            }
        }
        if (s.MessageLines.empty()) s.MessageLines.push_back(kValidationHeader);
        s.MessageLines.push_back(text);
        ++index;
    }
    if (showChanges) {
        s.MessageLines.push_back(kChangesHeader);
        for (int i = 1; i <= centre.ChangeMessageCount(); ++i) {
            centre.SetChangeMessageIndex(i);
            s.MessageLines.push_back(centre.ChangeMessageText());
        }
    }
    if (reports > 0) {
        s.MessageLines.push_back(kVerificationHeader);
        for (int i = 0; i < reports; ++i) s.MessageLines.push_back(SessionVerifier().VerificationReportHeading(i));
    }
    if (!notVerified.empty()) {
        s.MessageLines.push_back(kNotVerifiedHeader);
        for (const std::string& piece : notVerifiedPieces) {
            YieldToEvents();
            s.MessageLines.push_back(piece);
        }
    }
    if (!s.LoadReportLines.empty()) {
        s.MessageLines.push_back(kLoadReportHeader);
        s.MessageLines.insert(s.MessageLines.end(), s.LoadReportLines.begin(), s.LoadReportLines.end());
    }
    SessionShowMessageList();
}

}  // namespace

void Preview_ValidateTheRecord(Utf8MarcRecordClass& record, bool resetErrors, bool resetChanges) {
    ValidateTheRecordWritten(record, resetErrors, resetChanges, nullptr);
}

void Preview_ValidateTheRecord(Utf8MarcRecordClass& record, bool resetErrors, bool resetChanges,
                               const std::string& written) {
    ValidateTheRecordWritten(record, resetErrors, resetChanges, &written);
}
