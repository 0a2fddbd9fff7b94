#pragma once

// The Z39.50 search panel without its widgets: reading and checking the form,
// connecting with the chosen profile, running the search, retrieving and filtering the
// hits into the list of retrieved records, and handing one record to the session.

#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/parsed_record.h"
#include "sources/z3950/profiles.h"
#include "sources/z3950/zoom.h"

class Utf8MarcRecordClass;

// What the form holds when "&Go" is clicked.
struct Z3950SearchForm {
    enum Tab { kHeading = 0, kKeyword = 1, kNumber = 2 };
    int SelectedTab = kHeading;
    std::string HeadingTerm;
    std::string HeadingType = "Name";  // "Name", "Series", "Subject", "Title (X30)", "Title (245, 740)"
    std::string SubjectSystem = "LCSH";
    bool Truncated = true;
    std::string SeriesQualifier;
    std::string TitleQualifier;
    std::string DateQualifier;
    std::string KeywordTerm;
    bool Phrase = false;
    std::string NumberTerm;
    std::string NumberType = "System (DEVI)";
    int ProfileIndex = 0;
};

// The search as the form gives it.
struct Z3950SearchRequest {
    int Kind = Z3950SearchForm::kHeading;
    std::string Tag, Indicators, Term, DateQualifier, SeriesQualifier, TitleQualifier;
    bool Truncated = false;
    bool Phrase = false;
    std::string IndexCode;
};

class Z3950PanelHost {
public:
    virtual ~Z3950PanelHost() = default;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // The three status labels.
    virtual void SetSearchStatus(const std::string& text) = 0;
    virtual void SetGoButton(const std::string& caption, bool enabled) = 0;
    virtual void ClearResultRows() = 0;
    virtual void AddResultRow(int row, const std::string& heading, const std::string& title) = 0;
    virtual void SetCountLabel(const std::string& text) = 0;
    // Up-down control range; hidden when `maximum` is 0.
    virtual void SetRecordStepper(int minimum, int maximum, int value) = 0;
    virtual void SwitchToResults() = 0;
    // The record becomes the session's additional record (slot 2) and is shown on the
    // "Texts" tab; the pending 670 is prepared from it. The list keeps `record` (it may
    // be shown again): its ISO 2709 text, once written, is kept with it.
    virtual void ShowAdditionalRecord(ParsedMarcRecord& record) = 0;
};

// The panel's limits, from the settings section "Z3950". Each time-out is a deadline for
// a step as a whole: "ConnectTimeout" for connecting with the Init, "ReadTimeout" for the
// search and for each fetch of a batch of records.
struct Z3950SearchLimits {
    int ConnectTimeoutSeconds = 15;
    int ReadTimeoutSeconds = 30;
    int MaximumRecordsRetrieved = 200;
};
Z3950SearchLimits ReadZ3950SearchLimits(const std::string& application);

class Z3950SearchPanel {
public:
    Z3950SearchPanel(Z3950PanelHost& host, Zoom1& zoom, const Z3950ProfileList& profiles);

    void SetLimits(const Z3950SearchLimits& limits) { limits_ = limits; }
    // The option Z3950EnglishCatalogingOnly.
    void SetEnglishCatalogingOnly(bool value) { englishOnlyOption_ = value; }

    // "&Go".
    void RunZ3950Search(const Z3950SearchForm& form, Utf8MarcRecordClass& working);
    // "&Cancel" while the search runs: ends the wait for the server at once and the
    // retrieval after the record at hand.
    void Cancel() {
        cancel_ = true;
        RequestCancel();
    }
    // Before a search begins: no Cancel clicked before it ends it.
    void ClearCancel() { cancel_ = false; }
    bool ReadSearchForm(const Z3950SearchForm& form, Utf8MarcRecordClass& working, Z3950SearchRequest& request);
    void RetrieveSearchResults(long hits, Utf8MarcRecordClass& working);
    void ShowRetrievedRecord(int n);
    // "Show" with the list's selected row.
    void ShowSelectedRow(int row);
    void ResetSearchResults();

    // The records kept as the search read them (their 9XX fields deleted), each read once.
    std::vector<ParsedMarcRecord>& RetrievedRecords() { return retrieved_; }
    int RetrievedCount() const { return static_cast<int>(retrieved_.size()); }
    int DiscardedCount() const { return static_cast<int>(discarded_.size()); }
    // The up-down tooltip for value n: a blank, n, " of " and the maximum.
    std::string StepperTooltip(int n) const;

private:
    Z3950PanelHost& host_;
    Zoom1& zoom_;
    const Z3950ProfileList& profiles_;
    Z3950SearchLimits limits_;
    bool englishOnlyOption_ = false;
    bool englishOnly_ = false;
    bool cancel_ = false;
    bool loading_ = false;
    std::vector<ParsedMarcRecord> retrieved_;
    std::vector<ParsedMarcRecord> discarded_;
    std::string stoppedMessage_;  // why the last retrieval ended early, "" when it did not
    std::string tooLongMessage_;  // the records it kept that ISO 2709 cannot hold, "" when none
    std::string server_;          // host:port of the profile searched, for the messages
};

// A retrieved record shown beside the open one: it becomes the session's additional
// record (slot 2) and the Texts tab's source, and the pending 670 citing it is prepared
// for "Create 67&0". Without an open authority record, or for a record that is not
// bibliographic, there is no citation, but the record is shown all the same. The slot
// holds a copy of `record`, neither read nor written again; the citation and the Texts
// tab's display take its ISO 2709 text, written once and kept with `record`.
void ShowRetrievedRecordInSession(ParsedMarcRecord& record);
