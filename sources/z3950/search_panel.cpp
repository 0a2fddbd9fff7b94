#include "sources/z3950/search_panel.h"

#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/heading_state.h"
#include "engine/operation_frame.h"
#include "platform/error.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

namespace {

// What a stop in the retrieval leaves: the records that came before it.
std::string RecordsKeptSentence(long came) {
    return came == 0 ? "No records came." : "The " + std::to_string(came) + " records that came before are kept.";
}

constexpr const char* kFormTitle = "Search via Z39.50";
constexpr const char* kPanelTitle = "Z39.50 search";
constexpr const char* kCancelledStatus = "The search was cancelled.";

int SettingNumber(const std::string& application, const char* key, int fallback, int lowest, int highest) {
    const std::string text =
        TrimBlanks(PellworthClassCode::GetSettingValueOrDefault(application, "Z3950", key, std::to_string(fallback)));
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
    const int value = std::stoi(text);
    return value < lowest ? lowest : value > highest ? highest : value;
}

// Makes the record object read what a record's Leader/09 declares.
void ReadAsLeaderSays(Utf8MarcRecordClass& record, const std::string& text) {
    const std::string wanted = text.size() > 9 && text[9] == 'a' ? "U" : "M";
    if (record.CharacterSetIn() != wanted) {
        record.SetMarcRecordIn("");
        record.SetCharacterSetIn(wanted);
    }
}

}  // namespace

Z3950SearchLimits ReadZ3950SearchLimits(const std::string& application) {
    Z3950SearchLimits limits;
    limits.ConnectTimeoutSeconds = SettingNumber(application, "ConnectTimeout", limits.ConnectTimeoutSeconds, 1, 600);
    limits.ReadTimeoutSeconds = SettingNumber(application, "ReadTimeout", limits.ReadTimeoutSeconds, 1, 600);
    limits.MaximumRecordsRetrieved =
        SettingNumber(application, "MaximumRecordsRetrieved", limits.MaximumRecordsRetrieved, 1, 10000);
    return limits;
}

Z3950SearchPanel::Z3950SearchPanel(Z3950PanelHost& host, Zoom1& zoom, const Z3950ProfileList& profiles)
    : host_(host), zoom_(zoom), profiles_(profiles) {}

void Z3950SearchPanel::ResetSearchResults() {
    retrieved_.clear();
    discarded_.clear();
    host_.SetRecordStepper(0, 0, 0);
    host_.SetCountLabel("");
    host_.ClearResultRows();
}

bool Z3950SearchPanel::ReadSearchForm(const Z3950SearchForm& form, Utf8MarcRecordClass& working,
                                      Z3950SearchRequest& request) {
    auto norm = [&](const std::string& text) { return working.NormString(TrimBlanks(text), true, "V"); };
    request = {};
    request.Kind = form.SelectedTab;
    switch (form.SelectedTab) {
        case Z3950SearchForm::kHeading: {
            request.Term = norm(form.HeadingTerm);
            if (request.Term.empty()) {
                host_.ShowMessage("You must supply a heading search term", kFormTitle);
                return false;
            }
            request.Indicators = "  ";
            if (form.HeadingType == "Series") {
                request.Tag = "440";
            } else if (form.HeadingType == "Subject") {
                request.Tag = "600";
                request.Indicators = form.SubjectSystem == "MeSH" ? " 2" : " 0";
            } else if (form.HeadingType == "Title (X30)") {
                request.Tag = "130";
            } else if (form.HeadingType == "Title (245, 740)") {
                request.Tag = "245";
            } else {
                request.Tag = "100";
            }
            request.TitleQualifier = norm(form.TitleQualifier);
            request.SeriesQualifier = norm(form.SeriesQualifier);
            request.DateQualifier = TrimBlanks(form.DateQualifier);
            if (!request.DateQualifier.empty() && !DateQualifierIsValid(request.DateQualifier)) {
                host_.ShowMessage("The date qualifier must be a year, with <, <=, =, >= or > in front of it if wanted",
                                  kFormTitle);
                return false;
            }
            request.Truncated = form.Truncated;
            return true;
        }
        case Z3950SearchForm::kKeyword:
            request.Term = norm(form.KeywordTerm);
            if (request.Term.empty()) {
                host_.ShowMessage("You must supply a keyword search term", kFormTitle);
                return false;
            }
            request.Phrase = form.Phrase;
            return true;
        default:
            request.Kind = Z3950SearchForm::kNumber;
            request.Term = norm(form.NumberTerm);
            if (request.Term.empty()) {
                host_.ShowMessage("You must supply a standard number search term", kFormTitle);
                return false;
            }
            request.IndexCode = form.NumberType.substr(0, 3);
            if (request.IndexCode.empty() || request.IndexCode[0] != '0') request.IndexCode = "DEVI";
            return true;
    }
}

void Z3950SearchPanel::RunZ3950Search(const Z3950SearchForm& form, Utf8MarcRecordClass& working) {
    // A Cancel belongs to the search it was clicked in, never to the next.
    struct CancelCleared {
        bool& cancel;
        ~CancelCleared() { cancel = false; }
    } cleared{cancel_};
    ResetSearchResults();
    host_.SetSearchStatus("");
    englishOnly_ = englishOnlyOption_;
    Z3950SearchRequest request;
    if (!ReadSearchForm(form, working, request)) return;
    zoom_.ZoomDisconnect();
    if (profiles_.Entries.empty()) return;
    const size_t index = form.ProfileIndex >= 0 && static_cast<size_t>(form.ProfileIndex) < profiles_.Entries.size()
                             ? static_cast<size_t>(form.ProfileIndex)
                             : 0;
    const Z3950Profile& profile = profiles_.Entries[index];
    server_ = profile.Host + ":" + std::to_string(profile.Port);
    zoom_.SetTimeouts(limits_.ConnectTimeoutSeconds, limits_.ReadTimeoutSeconds);
    // The whole search, its waits included, shows the progress window and its Cancel.
    ProgressScope progress;
    // A Cancel clicked since the search began, before its wait could hear it, ends it.
    if (cancel_) RequestCancel();
    progress.Report("Connecting to " + profile.Host);
    try {
        zoom_.ZoomConnect(profile.Host, profile.Port, profile.Database, profile.User, profile.Password);
    } catch (const ProgramError& e) {
        if (e.Number() == z3950::CancelledErrorCode()) {
            host_.SetSearchStatus(kCancelledStatus);
            return;
        }
        const std::string named =
            SearchFailureMessage(server_, zoom_.LastError(), SearchStep::kConnect, 0, limits_.ConnectTimeoutSeconds);
        host_.ShowMessage(
            !named.empty() ? named : "Sorry, but encountered a major error when trying to connect: " + e.Text(),
            kPanelTitle);
        return;
    }
    host_.SetSearchStatus("Searching ...");
    progress.Report("Searching " + profile.Host);
    long hits = 0;
    if (request.Kind == Z3950SearchForm::kHeading) {
        hits = zoom_.ZoomSearchHeading(request.Tag, request.Indicators, request.Term + (request.Truncated ? "*" : ""),
                                       request.DateQualifier, request.SeriesQualifier, request.TitleQualifier);
    } else if (request.Kind == Z3950SearchForm::kKeyword) {
        hits = zoom_.ZoomSearchKeyword(request.Term, request.Phrase);
    } else {
        if (request.IndexCode == "DEVI") englishOnly_ = false;
        hits = zoom_.ZoomSearchStandardNumber(request.IndexCode, request.Term);
    }
    if (hits <= 0) {
        host_.SetSearchStatus("");
        // A search that could not be made is no search without matches.
        const std::string failed = zoom_.SearchFailedText(server_);
        if (zoom_.ZoomErrorCode() == z3950::CancelledErrorCode())
            host_.SetSearchStatus(kCancelledStatus);
        else if (!failed.empty())
            host_.ShowMessage(failed, kPanelTitle);
        else
            host_.ShowMessage("Your search found no matches.\n\nYou might want to try a different search.", kPanelTitle);
        englishOnly_ = englishOnlyOption_;
        return;
    }
    RetrieveSearchResults(hits, working);
    if (!tooLongMessage_.empty()) host_.ShowMessage(tooLongMessage_, kPanelTitle);
    if (zoom_.RecordFetchFailed()) {
        // The records that came are kept and shown; the message says where it stopped.
        const std::string status = zoom_.RecordFetchError().Code == z3950::CancelledErrorCode()
                                       ? std::string(kCancelledStatus)
                                       : std::string();
        host_.SetSearchStatus(status);
        if (status.empty()) host_.ShowMessage(stoppedMessage_, kPanelTitle);
    } else {
        host_.SetSearchStatus(cancel_ ? kCancelledStatus : "");
    }
    if (!retrieved_.empty()) {
        loading_ = true;
        host_.SetRecordStepper(1, RetrievedCount(), 1);
        if (retrieved_.size() > 1) {
            host_.SwitchToResults();
            YieldToEvents();
        }
        ShowRetrievedRecord(1);
        loading_ = false;
    }
    englishOnly_ = englishOnlyOption_;
}

void Z3950SearchPanel::RetrieveSearchResults(long hits, Utf8MarcRecordClass& working) {
    host_.SetGoButton("&Go", false);
    cancel_ = false;
    host_.SetGoButton("&Cancel", true);
    // Retrieval is capped: a search with thousands of hits never floods the session.
    const long last = std::min<long>(hits, limits_.MaximumRecordsRetrieved);
    const std::string of = " of " + std::to_string(hits);
    stoppedMessage_.clear();
    tooLongMessage_.clear();
    ProgressScope progress;
    for (long n = 1; n <= last && !cancel_; ++n) {
        YieldToEvents();
        if (CancelRequested()) {
            cancel_ = true;
            break;
        }
        progress.Report("Retrieving " + std::to_string(n) + of);
        const std::string text = zoom_.ZoomGetRecord(n);
        if (zoom_.RecordFetchFailed()) {
            const z3950::Error& e = zoom_.RecordFetchError();
            const std::string named =
                SearchFailureMessage(server_, e, SearchStep::kRecords, n, limits_.ReadTimeoutSeconds);
            if (!named.empty()) {
                stoppedMessage_ = named + " " + RecordsKeptSentence(n - 1);
                break;
            }
            stoppedMessage_ = "The server stopped answering after " + std::to_string(n - 1) + " of " +
                              std::to_string(last) + " records." +
                              (e.Message.empty() ? "" : "\n\n" + e.Message +
                                                            (e.AdditionalInfo.empty() ? "" : " (" + e.AdditionalInfo + ")"));
            break;
        }
        ReadAsLeaderSays(working, text);
        working.SetMarcRecordIn(text);
        if (text.empty() || !working.FldFindFirst("245", "")) {
            host_.SetSearchStatus("Retrieving " + std::to_string(n) + of);
            continue;
        }
        const std::string title = working.FldNorm();
        const std::string heading = working.FldFindFirst("1", "") ? working.FldNorm() : std::string();
        while (working.FldFindFirst("9", "")) working.FldDelete();
        bool english = true;
        if (englishOnly_ && working.FldFindFirst("040", "") && working.SfdFindFirst("b", "")) {
            english = working.SfdNorm() == "ENG";
        }
        // A record ISO 2709 cannot hold (a field over 9,999 octets, a record over 99,999)
        // is kept whole and named, with the writer's own words for why.
        working.MarcRecordOutLength();
        if (!working.MarcRecordOutError().empty())
            tooLongMessage_ += (tooLongMessage_.empty() ? "" : "\n\n") + std::string("Record ") + std::to_string(n) +
                               of + " from the server " + server_ + ": " + working.MarcRecordOutError() +
                               " It is kept whole, but cannot be saved as an ISO 2709 record.";
        // The record read here is the one kept: a copy of the working record, with its
        // settings and load report, neither written nor read again.
        if (!english) {
            discarded_.emplace_back(working.CopyOfRecord());
            host_.SetSearchStatus("Retrieving " + std::to_string(n) + of);
            continue;
        }
        retrieved_.emplace_back(working.CopyOfRecord());
        host_.SetSearchStatus("Retrieving " + std::to_string(n) + of + "; kept " + std::to_string(retrieved_.size()));
        host_.AddResultRow(RetrievedCount(), heading, title);
    }
    if (retrieved_.empty() && !discarded_.empty() &&
        host_.AskYesNo("Nothing found, but " + std::to_string(discarded_.size()) +
                           " records discarded because the language of cataloging is not English.\nDo you want to see them?",
                       kPanelTitle)) {
        retrieved_ = std::move(discarded_);
        discarded_.clear();
    }
    if (working.CharacterSetIn() != "U") {
        working.SetMarcRecordIn("");
        working.SetCharacterSetIn("U");
    }
    host_.SetCountLabel(retrieved_.size() == 1 ? "1 match" : std::to_string(retrieved_.size()) + " matches");
    host_.SetGoButton("&Go", true);
}

void Z3950SearchPanel::ShowRetrievedRecord(int n) {
    if (n < 1 || n > RetrievedCount()) return;
    host_.ShowAdditionalRecord(retrieved_[static_cast<size_t>(n - 1)]);
}

void Z3950SearchPanel::ShowSelectedRow(int row) {
    if (row < 1 || row > RetrievedCount()) {
        host_.ShowMessage("Select a row with data in it, and try again", kPanelTitle);
        return;
    }
    host_.SetRecordStepper(1, RetrievedCount(), row);
    if (!loading_) ShowRetrievedRecord(row);
}

std::string Z3950SearchPanel::StepperTooltip(int n) const {
    return " " + std::to_string(n) + " of " + std::to_string(RetrievedCount());
}

namespace {

// The trial run of the 670 offer: the retrieved record (a copy of it as it is held,
// neither written nor read) cited for the open authority record (read as the slot holds
// it), with the personal-name 670 $b always formulated.
void PrepareCitationOf(const ParsedMarcRecord& record) {
    OperationFrameState& ops = Operations();
    PellworthClassCodeState& o = PellworthState();
    const bool always = o.PersonalName670BAlways;
    // The formulation runs a create: the session's values stay those of the open record.
    const long kind = ops.OperationKind;
    const int type = ops.BaseRecordType, behavior = ops.BaseRecordTypeForBehavior;
    o.PersonalName670BAlways = true;
    // The cataloguer settled the open record's heading when it was made: the trial
    // asks nothing about it (nor about the arriving record).
    const EngineQuestionsWithheld quiet;
    try {
        SlotRecord retrieved;
        retrieved.Set(record.Copy());
        if (Add670_Sub(retrieved, Session().SessionSlots[0].Record, true) == kOperationRunAgain) {
            EngineOption::SetInputStatusOfTerminalFullStop(HeadingState().ReturnStatusOfTerminalFullStop);
            EngineOption::SetTextToUseIn670b("");
            EngineOption::SetNo670b(true);
        }
    } catch (const ProgramError&) {
        // No authority record open, or a record that cannot be cited: no offer.
        ops.Exposed670.clear();
    }
    // As after adding a record to the open one: the trial's inputs and its second-run
    // settings end with it, so that the next operation starts from its own.
    ClearInputs_Sub();
    o.PersonalName670BAlways = always;
    ops.OperationKind = kind;
    ops.BaseRecordType = type;
    ops.BaseRecordTypeForBehavior = behavior;
}

}  // namespace

void ShowRetrievedRecordInSession(ParsedMarcRecord& record) {
    // The hit is handed on as it is held: written only where a step asks for its text.
    auto& slot = Session().SessionSlots[2];
    slot.Record.Set(record.Copy());
    PrepareCitationOf(record);
    SessionEnable("mnuEditCreate670", Create670Enabled());
    slot.ShortDisplay = Preview_CopyHeldRecord(record.Record(), MyScratchRecord());
    SessionEnable("optTextSource(2)", true);
    View().ShowTab(0);
    View().SetValueOf("optTextSource(2)", true);
    View().SwitchTextSource(2);
}
