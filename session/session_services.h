#pragma once

// What the record session needs of the subsystems around it, each behind a narrow
// interface: the record validator, the web verifier, the RDA assistant and the field
// services of the editing commands, date checks and generators. The program's
// composition root installs the real objects; a session standing without the program
// (a test, a driver) keeps the session's own: nothing to show, validate or verify, and
// the field services the session itself holds.

#include <string>
#include <vector>

#include "settings/message_central.h"

class Utf8MarcRecordClass;

// One option property of the record validator, as the session sets it.
struct ValidatorOptionValue {
    enum class Kind { Boolean, Number, Text };
    std::string Name;
    Kind ValueKind = Kind::Boolean;
    bool BooleanValue = false;
    long NumberValue = 0;
    std::string TextValue;
};

class SessionValidator {
public:
    virtual ~SessionValidator() = default;
    // Sets one option property; a refused value raises error 380.
    virtual void SetOption(const ValidatorOptionValue& /*option*/) {}
    // Validates the record: error and change messages go to the message centre; the
    // record is repaired in place unless MakeNoChange is set.
    virtual void ValidateMarcRecordUsingMarcObject(Utf8MarcRecordClass& /*record*/) {}
    virtual bool MakeNoChange() const { return false; }
    virtual void ResetForNewRecord() {}
};

class SessionWebVerifier {
public:
    virtual ~SessionWebVerifier() = default;
    virtual void Reset(Utf8MarcRecordClass& record) = 0;
    virtual std::string VerificationTags() const = 0;
    virtual void SetVerificationTags(const std::string& tags) = 0;
    virtual void SetVerificationOf372AllowsNafSeries(bool value) = 0;
    virtual void SetVerificationReportIncludeOnlyNotFound(bool value) = 0;
    // Verifies the fields of the verification tags; True when it changed the record.
    virtual bool SecondaryRdaVerification(Utf8MarcRecordClass& record) = 0;
    // True when the last run could not verify every heading (a service failed, or
    // Cancel): the record is to stay as it was before the Verify command.
    virtual bool RunLeftRecordUnverified() const = 0;
    // The lines that say which service failed (or that the run was cancelled).
    virtual std::vector<std::string> RunFailureLines() const = 0;
    virtual int VerificationReportCount() const = 0;
    virtual std::string VerificationReportHeading(int index) const = 0;
    // Fields skipped for an unrecognized $2, separated by line feeds.
    virtual std::string FieldsNotVerified() const = 0;
    virtual std::string ReturnedWikimediaURL() const = 0;
    virtual bool FixSubfield2AndShowChanges(Utf8MarcRecordClass& record) = 0;
    // Inspects the current 024 field in assigning mode.
    virtual void Field024AssignOne(Utf8MarcRecordClass& record, const std::string& tag1xx) = 0;
    virtual std::string VerificationAddSubfield0() const = 0;
    // The detail of a line of the verification sections, shown on a double-click.
    virtual void ShowReportDetail(const std::string& line) = 0;
};

class SessionRdaAssistant {
public:
    virtual ~SessionRdaAssistant() = default;
    // Empties its message list and its returned fields.
    virtual void Reset() { messages_.clear(); returned_.clear(); }
    virtual void DiscombobulateFieldsInRecord(Utf8MarcRecordClass& /*record*/) {}
    virtual void DiscombobulateFieldsInRecord_Separate(Utf8MarcRecordClass& /*record*/) {}
    // Settles a copy of `record` read from `text` (its ISO 2709 form) into `scratch`, or into
    // a record object of its own when none is lent, as the call above settles a record; with
    // no text, the copy takes the record as it is held (TakeRecordOrTextOf).
    virtual void DiscombobulateCopyOf(const Utf8MarcRecordClass& record, const std::string& text,
                                      Utf8MarcRecordClass* scratch);
    virtual bool Complex046Fields() const { return false; }
    virtual const std::vector<MessageRecord>& Messages() const { return messages_; }
    // Fields (372) returned instead of added.
    virtual const std::vector<std::string>& ReturnedFields() const { return returned_; }
    // The conversion of older headings to RDA form.
    virtual void RdaCentralEntry(Utf8MarcRecordClass& /*record*/, const std::string& /*configurationFolder*/) {}
    virtual void Normalize382Fields(Utf8MarcRecordClass& /*record*/) {}

protected:
    std::vector<MessageRecord> messages_;
    std::vector<std::string> returned_;
};

// What the 670 date parser finds for a person.
struct Parse670Result {
    bool Found = false;
    std::string SubfieldF;
    std::string SubfieldG;
    bool RecordIsACandidate = false;
    int FailureReason = 0;
};

class SessionFieldServices {
public:
    virtual ~SessionFieldServices() = default;
    // Adds the stock fields highlighted in the My fields list.
    virtual void AddSelectedMyTexts(Utf8MarcRecordClass& record);
    // Adds the field unless its NACO form equals the 1XX's or that of a field of the tag.
    virtual void Preview_AddFieldUnlessDuplicate(Utf8MarcRecordClass& record, const std::string& tag,
                                                 const std::string& indicators, const std::string& text);
    // 0 none, 1 topical or subdivision, 2 series, 3 name-title, 4 personal name,
    // 5 corporate or meeting name, 6 uniform title, 7 geographic name.
    virtual int Preview_HeadingType(Utf8MarcRecordClass& record);
    // Completes the references of the record's heading by the session's heading type;
    // pointer > 0 restricts it to that field.
    virtual void Preview_AddMissing400Fields(Utf8MarcRecordClass& record, int fieldPointer);
    // 1 when every date subfield of the 046 text is a valid EDTF date; then
    // `validatedText` holds the text with the dates in their validated form.
    virtual int Validate046Field(Utf8MarcRecordClass& record, const std::string& text, std::string& validatedText);
    // The 670 date parser's personal run (hyphens off), as the check after changes reads it.
    virtual Parse670Result ParseAuthority670(Utf8MarcRecordClass& record);
    // Normalizes the current field when it is a 382.
    virtual void Build382(Utf8MarcRecordClass& record);
    // 046 dates from the 670s (on arrival: no messages shown).
    virtual void Preview_Add046From670(Utf8MarcRecordClass& record);
    virtual void Preview_Modify046From670(Utf8MarcRecordClass& record, const std::string& tag);
    // A category for a 4XX built from the additional record's 1XX, 0 for none.
    virtual int Preview_HeadingCategory(Utf8MarcRecordClass& record, Utf8MarcRecordClass& additional);
    // 1 with the built tag when a 4XX could be built.
    virtual int Preview_Build4xxFrom1xx(int category, Utf8MarcRecordClass& record, Utf8MarcRecordClass& additional,
                                        std::string& builtTag);
    // Moves the corporate names of a conference's 370 $e to 373, by the web verifier's
    // findings; True when one moved.
    virtual bool Add370373FromConference(Utf8MarcRecordClass& record);
    // The Web tab's Wikidata road on the address re-verification found. Its routine lives
    // with the web sources, above the session: the program's services supply it.
    virtual void DigestWikidataUrl(Utf8MarcRecordClass& record, const std::string& url) = 0;
    // The medium-of-performance vocabulary ("MusicMedium.Lcmpt.txt", loaded with the lists
    // at start-up): the preferred form of a lower-cased term.
    virtual bool MusicMediumPreferredForm(const std::string& lowerCasedTerm, std::string& preferred);
    virtual bool MusicMediumVocabularyLoaded() const;
    // Genre (655) and related fields from the bibliographic record's 6XX: existing and
    // returned fields, one line each of tag, indicators and text.
    virtual void Convert6xxTo655_Marc(Utf8MarcRecordClass& bibliographic, Utf8MarcRecordClass& scratch,
                                      std::vector<std::string>& existingFields,
                                      std::vector<std::string>& returnedFields);
    // 382 texts derived from the bibliographic record's music headings, adding nothing.
    virtual void Convert650To382_Marc(Utf8MarcRecordClass& bibliographic, const std::string& configurationFolder,
                                      std::vector<std::string>& fields382);
};

// The installed objects (never null). Installing nullptr restores the built-in one; the
// built-in validator is the program's record validator.
SessionValidator& SessionCertan();
SessionWebVerifier& SessionVerifier();
SessionRdaAssistant& SessionRda();
SessionFieldServices& SessionFields();
void SetSessionValidator(SessionValidator* validator);
void SetSessionWebVerifier(SessionWebVerifier* verifier);
void SetSessionRdaAssistant(SessionRdaAssistant* assistant);
void SetSessionFieldServices(SessionFieldServices* services);
