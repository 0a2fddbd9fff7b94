// Record intake, the frame of a validation run and the fixed order of its steps.

#include <algorithm>
#include <map>
#include <set>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/error.h"
#include "platform/events.h"
#include "record/cataloguing/subfield_problems.h"
#include "record/model/field_spelling.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/checks/checks_common.h"
using UtliMiscNonUtf8::SplitAtFirst;
#include "validation/validation_steps.h"
#include "validation/record_fields.h"

namespace {

// Puts into `text` (its memory reused) a field's text as ReadRecordFields gives it: the
// data of a control field, else each subfield as delimiter, code and text.
void PutFieldText(std::string& text, const FieldView& field) {
    if (field.IsControl()) {
        text.assign(field.ControlData());
        return;
    }
    size_t size = 0;
    for (const SubfieldView sub : field.Subfields()) size += 1 + sub.Code.size() + sub.Text.size();
    // Written in place: the size is known, and appends would each check for room.
    text.resize(size);
    char* out = text.data();
    for (const SubfieldView sub : field.Subfields()) {
        *out++ = kDelimiter;
        // A code is one octet (a call to copy it cost more than the octet).
        if (sub.Code.size() == 1) *out++ = sub.Code[0];
        else if (!sub.Code.empty()) out = std::copy(sub.Code.begin(), sub.Code.end(), out);
        if (!sub.Text.empty()) std::memcpy(out, sub.Text.data(), sub.Text.size());
        out += sub.Text.size();
    }
}

// `to` made `from` in place where both are as long (a tag, the indicators): the general
// assignment cost more than the octets it copies.
void PutShort(std::string& to, std::string_view from) {
    if (to.size() != from.size()) {
        to.assign(from);
        return;
    }
    for (size_t i = 0; i < from.size(); ++i) to[i] = from[i];
}

std::string FieldTextOf(const FieldView& field) {
    std::string text;
    PutFieldText(text, field);
    return text;
}

// Fills `f` with the reading of `field`, reusing its strings' memory.
void ReadFieldInto(ValidatorField& f, const FieldView& field) {
    f.Pointer = field.Index();
    PutShort(f.Tag, field.Tag());
    if (field.IsControl()) f.Indicators.clear();
    else PutShort(f.Indicators, field.Indicators());
    PutFieldText(f.Text, field);
}

}  // namespace

std::vector<ValidatorField> ReadRecordFields(const Utf8MarcRecordClass& record) {
    std::vector<ValidatorField> fields;
    fields.reserve(static_cast<size_t>(std::max(record.FldCount(), 0)));
    for (const FieldView field : record.Fields()) {
        ValidatorField f;
        ReadFieldInto(f, field);
        fields.push_back(std::move(f));
    }
    return fields;
}

std::vector<ValidatorField> ReadRecordFieldsTagged(const Utf8MarcRecordClass& record, std::string_view patterns) {
    std::vector<ValidatorField> fields;
    for (const FieldView field : record.Fields()) {
        if (!TagMatchesPatterns(patterns, field.Tag())) continue;
        ValidatorField f;
        ReadFieldInto(f, field);
        fields.push_back(std::move(f));
    }
    return fields;
}

std::vector<SubfieldAt> SubfieldsAt(Utf8MarcRecordClass& record, int field) {
    record.SetFldPointer(field);
    std::vector<SubfieldAt> out;
    for (bool ok = record.SfdMoveFirst(true); ok; ok = record.SfdMoveNext(true))
        out.push_back({record.SfdCode(), record.SfdText(), record.SfdPointer()});
    return out;
}

const SubfieldAt* FirstSubfieldOf(const std::vector<SubfieldAt>& subfields, const char* code) {
    for (const SubfieldAt& s : subfields)
        if (s.Code == code) return &s;
    return nullptr;
}

namespace {

// Whether `f` is what ReadRecordFields gives for `field`.
bool SameField(const ValidatorField& f, const FieldView& field) {
    if (f.Pointer != field.Index() || f.Tag != field.Tag()) return false;
    if (field.IsControl()) return f.Indicators.empty() && f.Text == field.ControlData();
    if (f.Indicators != field.Indicators()) return false;
    return SubfieldsSpell(field, f.Text);
}

// Whether `fields` is what ReadRecordFields gives for the record now.
bool SameFields(const std::vector<ValidatorField>& fields, const Utf8MarcRecordClass& record) {
    size_t n = 0;
    for (const FieldView field : record.Fields())
        if (n == fields.size() || !SameField(fields[n++], field)) return false;
    return n == fields.size();
}

// Makes `fields` what ReadRecordFields gives for the record now; only the fields that
// differ are read again (a step that changes one field, or the next record of a run,
// leaves the others' memory in use).
void RefreshFields(std::vector<ValidatorField>& fields, const Utf8MarcRecordClass& record) {
    size_t n = 0;
    for (const FieldView field : record.Fields()) {
        if (n == fields.size()) {
            fields.emplace_back();
        } else if (SameField(fields[n], field)) {
            ++n;
            continue;
        }
        ReadFieldInto(fields[n++], field);
    }
    fields.resize(n);
}

}  // namespace

std::shared_ptr<const std::vector<ValidatorField>> CertanClassUtf8::RecordFieldsNow(const Utf8MarcRecordClass& record) {
    // A reading a step still holds stays as it is: when the record has changed since, a
    // copy is refreshed in its place. One that no step holds is refreshed in place.
    if (!recordFieldsKept_) {
        recordFieldsKept_ = std::make_shared<std::vector<ValidatorField>>();
    } else if (recordFieldsKept_.use_count() > 1) {
        if (SameFields(*recordFieldsKept_, record)) return recordFieldsKept_;
        recordFieldsKept_ = std::make_shared<std::vector<ValidatorField>>(*recordFieldsKept_);
    }
    if (recordFieldsReadThisRun_) {
        RefreshFields(*recordFieldsKept_, record);
        return recordFieldsKept_;
    }
    // Read afresh, each field into the memory of the one before at its place.
    std::vector<ValidatorField>& fields = *recordFieldsKept_;
    size_t n = 0;
    for (const FieldView field : record.Fields()) {
        if (n == fields.size()) fields.emplace_back();
        ReadFieldInto(fields[n++], field);
    }
    fields.resize(n);
    recordFieldsReadThisRun_ = true;
    return recordFieldsKept_;
}

namespace {

// Puts the record's 008/00-05 and the cut-off year back when the run ends, also when a
// step raises.
class ObsoleteWindowGuard {
public:
    ObsoleteWindowGuard(Utf8MarcRecordClass& record, std::string& cutoff, bool& includeDate, std::string& shownDate)
        : record_(record), cutoff_(cutoff), includeDate_(includeDate), shownDate_(shownDate),
          keptInclude_(includeDate) {}
    void Open() {
        kept008_ = record_.Get008Value(0, 6);
        if (!kept008_.empty()) record_.Change008Value(0, "601231");
        shownDate_ = kept008_;
        keptCutoff_ = cutoff_;
        cutoffKept_ = true;
        cutoff_ = "2060";
        includeDate_ = false;
    }
    ~ObsoleteWindowGuard() {
        if (!kept008_.empty()) record_.Change008Value(0, kept008_);
        if (cutoffKept_) cutoff_ = keptCutoff_;
        includeDate_ = keptInclude_;
        shownDate_.clear();
    }
    ObsoleteWindowGuard(const ObsoleteWindowGuard&) = delete;
    ObsoleteWindowGuard& operator=(const ObsoleteWindowGuard&) = delete;

private:
    Utf8MarcRecordClass& record_;
    std::string& cutoff_;
    bool& includeDate_;
    std::string& shownDate_;
    bool keptInclude_;
    std::string kept008_;
    std::string keptCutoff_;
    bool cutoffKept_ = false;
};

// The text before the first `separator`, trimmed, and the text after it, trimmed; false
// when the separator is absent.
bool SplitLanguages(const std::string& text, const std::string& separator, std::string& one, std::string& two) {
    const size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    one = TrimBlanks(text.substr(0, at));
    two = TrimBlanks(text.substr(at + separator.size()));
    return true;
}

std::string FirstSubfield(const std::string& fieldText, char code) {
    const std::string marker = std::string(1, kDelimiter) + code;
    const size_t at = fieldText.find(marker);
    if (at == std::string::npos) return std::string(1, '\0');
    const size_t end = fieldText.find(kDelimiter, at + 2);
    return fieldText.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
}

}  // namespace

namespace {

// A validation step that failed, named in the message list with what went wrong and what
// became of the record.
void TellFailedStep(const char* what, const std::exception& e, const std::string& record) {
    MessageCentral().AddErrorMessage("   ", 0, 0,
                                     std::string("The validation step \"") + what + "\" failed (" + e.what() +
                                         "): its findings are missing; " + record + ".",
                                     "", 0);
}

constexpr const char* kStepChangedNothing = "it changes nothing in the record";

// A record held whose field is longer than the 9,999 octets ISO 2709 can hold: named by
// its tag and length as the writer's own check finds it ("Field 520 is 11393 octets long,
// ..."), so that the cataloguer knows before File, Save refuses the record. The other
// checks run on the record as held.
void FieldTooLongForIso2709(Utf8MarcRecordClass& record) {
    if (record.FldCount() == 0 || record.MarcRecordOutLength() > 0) return;
    const std::string& why = record.MarcRecordOutError();
    if (!why.starts_with("Field ") || why.size() < 9) return;
    MessageCentral().AddErrorMessage(why.substr(6, 3), 0, 0,
                                     why + " The record cannot be saved as ISO 2709 until the field is shortened.", "",
                                     0);
}

// The record as it stands, as ISO 2709 octets read through the views, to be loaded again
// should a step fail. Not MarcRecordOut: the writer settles the leader (positions 10-11 and
// 20-23) and recasts fields as it writes, and a copy must change nothing. Empty for a record
// ISO 2709 cannot hold (a field over 9,999 octets, a record over 99,999).
std::string RecordCopyOf(const Utf8MarcRecordClass& record) {
    std::string directory, data;
    char entry[16];
    for (const ValidatorField& f : ReadRecordFields(record)) {
        const size_t start = data.size();
        data += f.Indicators;
        data += f.Text;
        data += kEndOfField;
        const size_t length = data.size() - start;
        if (f.Tag.size() != 3 || length > 9999 || start > 99999) return "";
        std::snprintf(entry, sizeof entry, "%s%04zu%05zu", f.Tag.c_str(), length, start);
        directory += entry;
    }
    directory += kEndOfField;
    std::string leader = record.Leader();
    leader.resize(24, ' ');
    const size_t base = leader.size() + directory.size();
    const size_t total = base + data.size() + 1;
    if (total > 99999) return "";
    std::snprintf(entry, sizeof entry, "%05zu", total);
    leader.replace(0, 5, entry, 5);
    std::snprintf(entry, sizeof entry, "%05zu", base);
    leader.replace(12, 5, entry, 5);
    return leader + directory + data + kEndOfRecord;
}

// The frame of one validation step (RunValidationStep), `restorable` when the record is
// to be put back should a step that changes it fail. A template, so that the run's own
// steps are called without a std::function made and called for each.
template <class Body>
void RunStepInFrame(const char* what, bool reads, bool restorable, Utf8MarcRecordClass& record, const Body& body) {
    // The changes the earlier steps told stand; only this step's are taken back.
    const std::string before = restorable ? RecordCopyOf(record) : std::string();
    // The leader as it stood (its lengths those of the record as read, not of the copy).
    const std::string leader = restorable ? record.Leader() : std::string();
    try {
        body();
    } catch (const std::exception& e) {
        if (reads) {
            TellFailedStep(what, e, kStepChangedNothing);
        } else if (!before.empty()) {
            record.SetMarcRecordIn(before);
            record.SetLeader(leader);
            TellFailedStep(what, e, "the record is as it was before the step");
        } else {
            // No copy was kept (the configuration read whole), or none could be (a record
            // too long for ISO 2709, read from MARCXML).
            TellFailedStep(what, e, "the record may hold changes the step made before it failed");
        }
    }
}

}  // namespace

std::string CertanClassUtf8::RecordLeaderType() const {
    const std::string& leader = recordHeld_ ? leaderWritten_ : recordTextIn_;
    return leader.size() > 6 ? leader.substr(6, 1) : "";
}

bool CertanClassUtf8::RecordOctetsHold(std::string_view octets) const {
    if (!recordHeld_) return recordTextIn_.find(octets) != std::string::npos;
    if (leaderWritten_.find(octets) != std::string::npos) return true;
    for (const auto& [tag, text] : fieldsWritten_)
        if (text.find(octets) != std::string::npos || tag.find(octets) != std::string::npos) return true;
    return false;
}

bool CertanClassUtf8::RecordOctetsHaveOctetFrom0x80() const {
    if (!recordHeld_) return HasOctetFrom0x80(recordTextIn_);
    if (HasOctetFrom0x80(leaderWritten_)) return true;
    for (const auto& [tag, text] : fieldsWritten_)
        if (HasOctetFrom0x80(tag) || HasOctetFrom0x80(text)) return true;
    return false;
}

void CertanClassUtf8::MarkRecordOctets(std::array<bool, 256>& held, bool highOnly, std::bitset<65536>* pairs) const {
    const auto mark = [&](std::string_view in) {
        if (!highOnly) {
            for (const char c : in) held[static_cast<unsigned char>(c)] = true;
            return;
        }
        // A run of such octets (a line of Cyrillic or CJK in UTF-8) is marked octet after
        // octet; only the ASCII between runs is passed over a word at a time.
        for (size_t at = NextOctetFrom0x80(in, 0); at < in.size(); at = NextOctetFrom0x80(in, at)) {
            for (; at < in.size() && static_cast<unsigned char>(in[at]) >= 0x80; ++at) {
                const unsigned char first = static_cast<unsigned char>(in[at]);
                held[first] = true;
                if (pairs != nullptr && at + 1 < in.size())
                    pairs->set(static_cast<size_t>(first) * 256 + static_cast<unsigned char>(in[at + 1]));
            }
        }
    };
    if (!recordHeld_) {
        mark(recordTextIn_);
        return;
    }
    mark(leaderWritten_);
    for (const auto& [tag, text] : fieldsWritten_) {
        mark(tag);
        mark(text);
    }
    // The directory's digits and the terminators, all ten whichever the directory holds:
    // what is marked only chooses the marks that are searched for.
    if (!highOnly) mark(std::string("0123456789") + kEndOfField + kEndOfRecord);
}

long CertanClassUtf8::ArrivedFieldLengthOf(std::string_view tag) const {
    if (!recordHeld_) return checks::ArrivedFieldLength(recordTextIn_, tag);
    for (const auto& [fieldTag, text] : fieldsWritten_)
        if (fieldTag == tag) return static_cast<long>(text.size());
    return -1;
}

bool CertanClassUtf8::ValidateMarcRecordUsingMarcObject(Utf8MarcRecordClass& record) {
    recordTextIn_ = record.MarcRecordIn();
    leaderAsRead_ = record.Leader();
    const Utf8MarcRecordClass::OctetsWritten* taken = recordTextIn_.empty() ? record.OwnRecordTaken() : nullptr;
    const std::string& asRead = leaderAsReadGiven_.size() == 24 ? leaderAsReadGiven_
                                : taken != nullptr              ? taken->Leader
                                                                : recordTextIn_;
    if (leaderAsRead_.size() == 24 && asRead.size() >= 24) {
        leaderAsRead_.replace(10, 2, asRead, 10, 2);
        leaderAsRead_.replace(20, 4, asRead, 20, 4);
    }
    // A record handed over without a text read is judged on the octets its text would hold:
    // those it took itself over with (OwnRecordTaken), else what the writer would write of
    // it as it stands.
    recordHeld_ = false;
    leaderWritten_.clear();
    fieldsWritten_.clear();
    if (recordTextIn_.empty()) {
        if (taken != nullptr) {
            recordHeld_ = true;
            leaderWritten_ = taken->Leader;
            fieldsWritten_ = taken->Fields;
        } else if (record.MarcRecordOutLength() > 0) {
            recordHeld_ = true;
            leaderWritten_ = record.LeaderAsWritten();
            fieldsWritten_ = record.FieldTextsAsWritten();
        } else if (record.FldCount() > 0 && !record.MarcRecordOutError().empty()) {
            // A field longer than ISO 2709 holds (read from MARCXML, which has no such
            // bound): the record is validated as held, and the field named (FieldTooLongForIso2709).
            recordHeld_ = true;
            leaderWritten_ = record.Leader();
            fieldsWritten_ = record.FieldTextsAsWritten();
        }
    }
    marcRecordModified_ = false;
    headingLanguage1_.clear();
    headingLanguage2_.clear();
    headingLanguage1Norm_.clear();
    headingLanguage2Norm_.clear();
    recordTagList_ = "*000*";
    marcRecordFormat_ = record.MarcRecordFormat();
    const std::string& kind = marcRecordFormat_;
    const bool known = kind.size() == 1 && std::string("ABDFHMPSU").find(kind) != std::string::npos;
    if (!known) {
        // An undefined type of record is a fault of the Leader, not the end of the run: the
        // record is validated as the authority record this program keeps, and the Leader
        // table names the code (or this line, where the Leader is not tested).
        if (!(TestLeader_ && TestFixedFields_))
            MessageCentral().AddErrorMessage("000", 6, 1,
                                             "Undefined code (" + SafeMid(false, record.Leader(), 7, 1) +
                                                 ") in Type of record of Leader",
                                             "", 0);
        marcRecordFormat_ = "A";
    }
    if (AuthorityRecordsOnly_ && kind != "A") {
        MessageCentral().AddErrorMessage("000", 6, 1,
                                         "Leader/06 (type of record) is '" + SafeMid(false, record.Leader(), 7, 1) +
                                             "', not 'z': among authority records this record is no authority record, "
                                             "and it was not validated",
                                         "", 0);
        return false;
    }
    if (kind == "A") AuthValidation__Start(*this, record, AuthorityAdd510_);

    // Read through the views: nothing below changes the record until the steps run.
    // A tag of three digits is in the list exactly when it was met before (no other
    // entry holds a run of three digits between two "*"), so those are kept by number.
    bool numberMet[1000] = {};
    numberMet[0] = true;
    for (const FieldView field : record.Fields()) {
        const std::string_view tag = field.Tag();
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (tag.size() == 3 && digit(tag[0]) && digit(tag[1]) && digit(tag[2])) {
            const int number = (tag[0] - '0') * 100 + (tag[1] - '0') * 10 + (tag[2] - '0');
            if (numberMet[number]) continue;
            numberMet[number] = true;
            recordTagList_.append(tag);
            recordTagList_ += '*';
            continue;
        }
        const std::string other(tag);
        if (recordTagList_.find("*" + other + "*") == std::string::npos) recordTagList_ += other + "*";
    }

    recordIsRda_ = false;
    for (const FieldView field : record.Fields()) {
        if (field.Tag() != "040") continue;
        const std::string text = FieldTextOf(field);
        size_t at = 0;
        const std::string marker = std::string(1, kDelimiter) + "e";
        while ((at = text.find(marker, at)) != std::string::npos) {
            const size_t end = text.find(kDelimiter, at + 2);
            if (text.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2) == "rda") {
                recordIsRda_ = true;
                break;
            }
            at += 2;
        }
        break;
    }

    creationYear_ = CenturyYearFromTwoDigits(record.Get008Value(0, 2));
    std::string digits = creationYear_;
    for (char& c : digits)
        if (c < '0' || c > '9') c = '0';
    const long number = std::stol(digits.substr(0, 4));
    obsoleteCutoffYear_ = (std::to_string(number - adjustmentForObsoleteData_) + "0000").substr(0, 4);

    if (kind == "A") {
        formatBlock_ = "A";
        urlSubfieldsInForce_ = AuthUrlSubfields_;
    } else if (kind == "H") {
        formatBlock_ = "H";
        urlSubfieldsInForce_ = HoldUrlSubfields_;
    } else {
        formatBlock_ = "B";
        urlSubfieldsInForce_ = BibUrlSubfields_;
    }
    ChooseInitialArticleList();
    if (kind == "A") {
        for (const FieldView field : record.Fields()) {
            if (field.Tag().empty() || field.Tag()[0] != '1') continue;
            const std::string l = FirstSubfield(FieldTextOf(field), 'l');
            if (l == std::string(1, '\0')) {
                headingLanguage1_ = headingLanguage2_ = "unknown";
                break;
            }
            Utf8MarcRecordClass& w = WorkingRecord1();
            if (SplitLanguages(l, "&", headingLanguage1_, headingLanguage2_) ||
                SplitLanguages(l, " and ", headingLanguage1_, headingLanguage2_)) {
                headingLanguage1Norm_ = w.NormString(headingLanguage1_, true, "V");
                headingLanguage2Norm_ = w.NormString(headingLanguage2_, true, "V");
            } else {
                headingLanguage1_ = l;
                headingLanguage2_ = "unknown";
                headingLanguage1Norm_ = w.NormString(l, true, "V");
            }
            break;
        }
    }
    ValidateMarcRecord_Sub(record);
    return marcRecordModified_;
}

void CertanClassUtf8::ValidateMarcRecord_Sub(Utf8MarcRecordClass& record) {
    recordFieldsReadThisRun_ = false;
    pending005Messages_.clear();
    fields041_.clear();
    fieldsGivenSubfield0_.clear();
    if (!tagTablesRead_) ValidateMarcRecordReadUpTagTablesEtc();
    for (const std::string& table : tablesRunWithout_)
        MessageCentral().AddErrorMessage("   ", 0, 0, "Validation ran without " + table + ".", "", 0);
    ChooseInitialArticleList();
    {
        ObsoleteWindowGuard window(record, obsoleteCutoffYear_, IncludeDateOfCreationInObsoleteMessages_,
                                   obsoleteWindowDate_);
        allObsoleteRun_ = ReportObsolete_ && ReportAllObsolete_;
        if (allObsoleteRun_) window.Open();
        MyValidateMarcRecord(record);
    }
    RunStepInFrame("control characters", true, false, record, [&] { TestControlCharactersAndCodingScheme(*this, record); });
    if (record.MarcRecordTranslated()) {
        AddRuleChangeMessage(-1, 0, 0, "   ", 0, 0, "Character set translated");
        marcRecordModified_ = true;
    }
    const CharactersNotWantedTable& table =
        formatBlock_ == "A" ? authNotWanted_ : formatBlock_ == "B" ? bibNotWanted_ : holdNotWanted_;
    if (table.Last >= 0)
        RunStepInFrame("unwanted characters", true, false, record, [&] { TestCharactersNotWanted(*this, record); });
}

void CertanClassUtf8::ReportRecordModelFindings(const std::string& findings) {
    std::string rest = findings, line;
    while (!rest.empty()) {
        SplitAtFirst(rest, line, "\r\n");
        if (line.empty()) continue;
        MessageCentral().AddErrorMessage(SafeMid(false, line, 1, 3), 0, 0, line, "", 0);
    }
}

void CertanClassUtf8::ReportFindingsOfUnnamedFields(const std::string& findings) {
    MessageCentralClass& messages = MessageCentral();
    // The tags of fields already reported as not defined or as lacking their $a: their
    // first subfield says nothing more.
    std::vector<std::string> named;
    for (int m = 1; m <= messages.ErrorMessageCount(); ++m) {
        messages.SetErrorMessageIndex(m);
        const std::string& tag = messages.ErrorMessageTag();
        const std::string& text = messages.ErrorMessageText();
        if (!text.starts_with(tag)) continue;
        const std::string_view after = std::string_view(text).substr(tag.size());
        if (after == " not defined" || after.starts_with(" has no subfield $")) named.push_back(tag);
    }
    std::string rest = findings, line, kept;
    while (!rest.empty()) {
        SplitAtFirst(rest, line, "\r\n");
        if (line.empty() || std::find(named.begin(), named.end(), SafeMid(false, line, 1, 3)) != named.end()) continue;
        kept += line + "\r\n";
    }
    if (!kept.empty()) ReportRecordModelFindings(kept);
}

void CertanClassUtf8::RunValidationStep(const char* what, StepKind kind, Utf8MarcRecordClass& record,
                                        const std::function<void()>& body) {
    RunStepInFrame(what, kind == StepKind::Reads, kind == StepKind::Changes && restoreFailedSteps_, record, body);
}

void CertanClassUtf8::MyValidateMarcRecord(Utf8MarcRecordClass& record) {
    if (recordTextIn_.empty() && !recordHeld_) RaiseError(kObjectError + 1, "Certan", "No MARC record supplied");
    FieldTooLongForIso2709(record);
    tagsMet_.clear();
    threeDigitTagsMet_.reset();
    otherTagsMet_ = false;
    fieldsGivenSubfield0_.clear();
    auto step = [&](const char* name) {
        if (stepObserver_) stepObserver_(name, record);
    };
    using enum StepKind;
    // Each step as RunValidationStep runs it.
    auto guarded = [&](const char* what, StepKind kind, const auto& body) {
        RunStepInFrame(what, kind == Reads, kind == Changes && restoreFailedSteps_, record, body);
    };
    step("PCC conventions");
    if (pccModelGiven_) guarded("PCC conventions", Changes, [&] { TestPccAndRecordConventions(*this, record); });
    step("RDA validation");
    guarded("RDA validation", Changes, [&] { RunRdaValidation(record); });
    guarded("034 coordinates", Changes, [&] { Convert034Coordinates(*this, record); });
    guarded("375 gender", Changes, [&] { Process375Gender(*this, record); });
    std::string findings;
    // Said after the record walk and the rules: a field the tables do not define, or one
    // without its $a, draws that message alone.
    std::string leadingFindings;
    guarded("subfield codes and contents", Reads, [&] {
        if (TestForBlankSubfieldCodes_ && TestRecordForBlankSubfieldCodes(record, findings))
            ReportRecordModelFindings(findings);
        if (TestForSubfieldsThatNormalizeToNothing_ && TestRecordForEmptySubfields(record, findings))
            ReportRecordModelFindings(findings);
        if (TestLeadingSubfieldCode_) TestRecordForLeadingSubfield(record, leadingFindings);
    });
    if (CheckAuthorityForDuplication_)
        guarded("duplicate authority", Changes, [&] { MyValidateMarcRecordCheckAuthorityForDuplication(*this, record); });
    guarded("missing references", Changes, [&] { TestMissingReferences(*this, record); });
    guarded("heading abbreviations", Changes, [&] { TestHeadingAbbreviations(*this, record); });
    guarded("heading parentheses", Changes, [&] { TestHeadingParenthesis(*this, record); });
    guarded("force rules", Changes, [&] { ApplyForceRules(*this, record, MakeNoChange_); });
    guarded("880 linkage", Changes, [&] { Test880Linkage(*this, record); });
    if (formatBlock_ == "A")
        guarded("heading punctuation", Changes, [&] { TestAuthorityHeadingPunctuation(*this, record); });
    guarded("standard identifiers", Changes, [&] { TestStandardIdentifiers(*this, record); });
    guarded("URLs", Changes, [&] { TestUrls(*this, record); });
    guarded("heading forms", Reads, [&] { TestHeadingForms(*this, record); });
    guarded("complex see-also references", Reads, [&] { TestComplexSeeAlsoPairing(*this, record); });
    guarded("name subfield order", Changes, [&] { TestNameSubfieldOrder(*this, record); });
    step("record walk");
    guarded("record walk", Changes, [&] { CheckMarcRecord(record); });
    guarded("diacritics", Reads, [&] { TestDiacritics(*this, record); });
    step("005");
    guarded("005", Changes, [&] { Run005Step(record); });
    guarded("field order", Changes, [&] { TestDirectoryFieldOrder(record, MakeNoChange_); });
    guarded("667", Changes, [&] { Run667Step(record); });
    step("test rules");
    guarded("test rules", Changes, [&] { ApplyTestRules(*this, record); });
    // The closing steps read every message's text again, each in its own pass.
    const MessageCentralClass::ShownTextsKept shown(MessageCentral());
    ReportFindingsOfUnnamedFields(leadingFindings);
    DropMessagesCoveredByCorrections();
    DropMessagesOfFaultsNamedExactly();
}

std::string CertanClassUtf8::FixedFieldTextAsRecorded(const std::string& tag, const std::string& text) const {
    if (tag != "008" || obsoleteWindowDate_.empty() || text.compare(0, 6, "601231") != 0) return text;
    return obsoleteWindowDate_ + text.substr(6);
}

void CertanClassUtf8::DropMessagesOfFaultsNamedExactly() {
    // One fault, one message: where two tests name the same fault, the one that names it
    // more exactly stands. An empty subfield "contains no data" (it also normalizes to
    // nothing); a blank subfield code is named as such (the record model keeps it as "9",
    // which would also be reported as an undefined $9).
    MessageCentralClass& messages = MessageCentral();
    // An 008 too short is named for its length: the offers to set a position it lacks
    // ("%8 32 1 n"), and the codes of positions it lacks, which the checks read as blanks
    // ("Undefined code ([blank]) in Index ..."), say nothing more.
    static const std::string shortStem = "Length of 008 field (";
    long given = -1;
    for (int m = 1; m <= messages.ErrorMessageCount() && given < 0; ++m) {
        messages.SetErrorMessageIndex(m);
        if (messages.ErrorMessageTag() == "008" && messages.ErrorMessageText().starts_with(shortStem))
            given = std::atol(messages.ErrorMessageText().c_str() + shortStem.size());
    }
    for (int m = 1; given >= 0 && m <= messages.ErrorMessageCount();) {
        messages.SetErrorMessageIndex(m);
        const std::string& correction = messages.ErrorMessageOperatorCorrection();
        const bool lacked = messages.ErrorMessageOffset() >= given &&
                            messages.ErrorMessageText().find(" code ([blank])") != std::string::npos;
        if (messages.ErrorMessageTag() == "008" &&
            ((correction.starts_with("%8 ") && std::atol(correction.c_str() + 3) >= given) || lacked))
            messages.RemoveErrorMessage();
        else
            ++m;
    }
    // An 010 whose number is named for its own form: the 001 of an LC record compared with
    // it says nothing more.
    bool lccnNamed = false;
    for (int m = 1; m <= messages.ErrorMessageCount() && !lccnNamed; ++m) {
        messages.SetErrorMessageIndex(m);
        lccnNamed = messages.ErrorMessageTag() == "010";
    }
    for (int m = 1; lccnNamed && m <= messages.ErrorMessageCount();) {
        messages.SetErrorMessageIndex(m);
        if (messages.ErrorMessageTag() == "001" &&
            messages.ErrorMessageText().find(kLcControlNumberPairing) != std::string::npos)
            messages.RemoveErrorMessage();
        else
            ++m;
    }
    std::vector<std::string> exact;
    static constexpr std::string_view kEmpty = " contains no data", kBlank = " has 'blank' subfield";
    for (int m = 1; m <= messages.ErrorMessageCount(); ++m) {
        messages.SetErrorMessageIndex(m);
        const std::string& tag = messages.ErrorMessageTag();
        const std::string& text = messages.ErrorMessageText();
        const std::string_view shown(text);
        // "TAG/c contains no data" and "TAG has 'blank' subfield", told by their lengths first.
        if (shown.size() == tag.size() + 2 + kEmpty.size() && shown.starts_with(tag) && shown[tag.size()] == '/' &&
            shown.ends_with(kEmpty))
            exact.push_back(tag + " $" + text.substr(tag.size() + 1, 1) + " normalizes to nothing");
        if (shown.size() == tag.size() + kBlank.size() && shown.starts_with(tag) && shown.ends_with(kBlank))
            exact.push_back("Subfield $9 in " + tag + " field not defined");
    }
    MergeRepeated046Dates();
    DropMessagesOfCapitalSubfieldCodes();
    if (exact.empty()) return;
    for (int m = 1; m <= messages.ErrorMessageCount();) {
        messages.SetErrorMessageIndex(m);
        if (std::find(exact.begin(), exact.end(), messages.ErrorMessageText()) != exact.end())
            messages.RemoveErrorMessage();
        else
            ++m;
    }
}

void CertanClassUtf8::MergeRepeated046Dates() {
    // A date of 046 given twice is one fault: the tag table's "not repeatable" names it, and
    // the offer to delete the copy that says less (the date-check's "046 subfield $f 1950 is
    // redundant", or the RDA assistant's "046 redundant subfield: $f 1950") rides on that
    // message, so the list shows the fault first and one mend, never two offers that may
    // delete different copies.
    MessageCentralClass& messages = MessageCentral();
    static const std::string notRepeatable = " not repeatable in 046 field", ours = "046 subfield $",
                             assistant = "046 redundant subfield: $";
    struct Offer {
        std::string Text, Correction;
        int32_t Pointer = 0;
        bool Ours = false;
    };
    std::map<char, Offer> offers;  // by subfield code
    std::set<char> faults;
    for (int m = 1; m <= messages.ErrorMessageCount(); ++m) {
        messages.SetErrorMessageIndex(m);
        if (messages.ErrorMessageTag() != "046") continue;
        // "*": the message carries a correction.
        const std::string& shown = messages.ErrorMessageText();
        const std::string text = shown.starts_with("*") ? shown.substr(1) : shown;
        if (text.starts_with("Subfield $") && text.size() == 11 + notRepeatable.size() && EndsWith(text, notRepeatable))
            faults.insert(text[10]);
        const bool own = text.starts_with(ours) && EndsWith(text, " is redundant") && text.size() > ours.size() + 2;
        const bool theirs = text.starts_with(assistant) && text.size() > assistant.size() + 2;
        if (!own && !theirs) continue;
        const char code = text[own ? ours.size() : assistant.size()];
        const std::string date = own ? text.substr(ours.size() + 2, text.size() - ours.size() - 2 - 13)
                                     : text.substr(assistant.size() + 2);
        // The date-check keeps the fuller of two dates that agree; its offer holds over the
        // assistant's.
        if (offers.count(code) && offers[code].Ours && !own) continue;
        offers[code] = {"Subfield $" + std::string(1, code) + notRepeatable + ": $" + std::string(1, code) + " " + date +
                            " is redundant",
                        messages.ErrorMessageOperatorCorrection(), messages.ErrorMessageFldPointer(), own};
    }
    // A date given again in another 046 (a repeatable field) is no fault of the table: its
    // offer stands as it is.
    std::erase_if(offers, [&](const auto& entry) { return !faults.count(entry.first); });
    if (offers.empty()) return;
    for (int m = 1; m <= messages.ErrorMessageCount();) {
        messages.SetErrorMessageIndex(m);
        bool merged = false;
        if (messages.ErrorMessageTag() == "046") {
            const std::string& shown = messages.ErrorMessageText();
            const std::string text = shown.starts_with("*") ? shown.substr(1) : shown;
            for (const auto& [code, offer] : offers) {
                const std::string c(1, code);
                merged = merged || text == "Subfield $" + c + notRepeatable ||
                         (text.starts_with(ours + c + " ") && EndsWith(text, " is redundant")) ||
                         text.starts_with(assistant + c + " ");
            }
        }
        if (merged)
            messages.RemoveErrorMessage();
        else
            ++m;
    }
    for (const auto& entry : offers)
        messages.AddErrorMessage("046", 0, 0, entry.second.Text, entry.second.Correction, entry.second.Pointer);
}

void CertanClassUtf8::DropMessagesOfCapitalSubfieldCodes() {
    // A capital letter as a subfield code is named for the lower-case code it stands for;
    // what follows from it in the same field (that code missing, the order of the codes,
    // the punctuation before or after "$A") is the same fault.
    MessageCentralClass& messages = MessageCentral();
    static const std::string lowerCase = "lower-case letter or a digit ($";
    std::vector<std::pair<std::string, char>> capitals;  // tag, the capital code
    for (int m = 1; m <= messages.ErrorMessageCount(); ++m) {
        messages.SetErrorMessageIndex(m);
        const std::string& text = messages.ErrorMessageText();
        if (text.starts_with("Subfield $") && text.size() > 10 && text.rfind(lowerCase) != std::string::npos)
            capitals.emplace_back(messages.ErrorMessageTag(), text[10]);
    }
    if (capitals.empty()) return;
    for (int m = 1; m <= messages.ErrorMessageCount();) {
        messages.SetErrorMessageIndex(m);
        const std::string& tag = messages.ErrorMessageTag();
        const std::string& text = messages.ErrorMessageText();
        bool follows = false;
        for (const auto& [capitalTag, code] : capitals) {
            if (tag != capitalTag || text.find(lowerCase) != std::string::npos) continue;
            follows = follows || text == tag + " has no subfield $" + std::string(1, LowerAscii(code)) ||
                      text == "Subfields out of order in " + tag || Contains(text, "$" + std::string(1, code));
        }
        if (follows) messages.RemoveErrorMessage();
        else ++m;
    }
}

void CertanClassUtf8::DropMessagesCoveredByCorrections() {
    // Positions ("008 17") that a correction "%8 17 1 n" (or "%B" for the Leader) sets.
    MessageCentralClass& messages = MessageCentral();
    std::vector<std::string> corrected;
    const int count = messages.ErrorMessageCount();
    for (int m = 1; m <= count; ++m) {
        messages.SetErrorMessageIndex(m);
        const std::string& correction = messages.ErrorMessageOperatorCorrection();
        if (correction.size() < 4 || correction[3] < '0' || correction[3] > '9') continue;
        const std::string tag = correction.rfind("%8 ", 0) == 0 ? "008" : correction.rfind("%B ", 0) == 0 ? "000" : "";
        if (tag.empty()) continue;
        const size_t blank = correction.find(' ', 3);
        const std::string position = correction.substr(3, blank == std::string::npos ? std::string::npos : blank - 3);
        corrected.push_back(tag + " " + std::to_string(std::atoi(position.c_str())));
    }
    if (corrected.empty()) return;
    for (int m = 1; m <= messages.ErrorMessageCount();) {
        messages.SetErrorMessageIndex(m);
        const std::string& tag = messages.ErrorMessageTag();
        const std::string& text = messages.ErrorMessageText();
        bool covered = false;
        if ((tag == "008" || tag == "000") && text.rfind("Undefined code (", 0) == 0 &&
            messages.ErrorMessageOperatorCorrection().empty()) {
            const std::string key = tag + " " + std::to_string(messages.ErrorMessageOffset());
            covered = std::find(corrected.begin(), corrected.end(), key) != corrected.end();
        }
        if (covered) messages.RemoveErrorMessage();
        else ++m;
    }
}

bool CertanClassUtf8::IsLocalFieldTag(const std::string& tag) const {
    if (tag.size() != 3) return false;
    // The blank-separated patterns, read where they stand.
    const std::string_view list = LocalFieldTags_;
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(' ', at);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view pattern = list.substr(at, end - at);
        at = end + 1;
        if (pattern.size() != 3) continue;
        bool match = true;
        for (size_t k = 0; k < 3 && match; ++k)
            match = pattern[k] == 'X' || pattern[k] == 'x' ? tag[k] >= '0' && tag[k] <= '9' : pattern[k] == tag[k];
        if (match) return true;
    }
    return false;
}

void CertanClassUtf8::TestHeadingFields(Utf8MarcRecordClass& record) {
    std::vector<std::string> headings;
    for (const FieldView field : record.Fields()) {
        const std::string_view tag = field.Tag();
        if (tag.size() != 3 || tag[0] != '1') continue;
        if (std::find(headings.begin(), headings.end(), tag) == headings.end()) headings.emplace_back(tag);
    }
    if (headings.empty()) {
        MessageCentral().AddErrorMessage("1XX", 0, 0, "Required heading (1XX field) not present in record", "", 0);
    } else if (headings.size() > 1) {
        std::string named = headings[0];
        for (size_t k = 1; k < headings.size(); ++k) named += (k + 1 == headings.size() ? " and " : ", ") + headings[k];
        MessageCentral().AddErrorMessage(headings[1], 0, 0, "Record has more than one heading: " + named, "", 0);
    }
}

void CertanClassUtf8::Run005Step(Utf8MarcRecordClass& record) {
    if (MakeNoChange_ || !marcRecordModified_ || !Replace005IfRecordModified_) {
        std::string rest = pending005Messages_, one;
        while (!rest.empty()) {
            SplitAtFirst(rest, one, "\t");
            if (!one.empty()) MessageCentral().AddErrorMessage("005", 0, 0, one, "", 0);
        }
        pending005Messages_.clear();
        return;
    }
    pending005Messages_.clear();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    const std::string stamp = std::string(buffer) + ".0";
    RecordCursorGuard guard(record);
    if (record.FldFindFirst("005", "")) {
        record.FldReset("005", "", stamp);
        AddRuleChangeMessage(-7, 0, 0, "005", 0, 0, "005 changed");
    } else {
        record.FldAddGeneric("005", "", stamp);
        AddRuleChangeMessage(-7, 0, 0, "005", 0, 0, "005 added");
    }
}

void CertanClassUtf8::TestDirectoryFieldOrder(Utf8MarcRecordClass& record, bool makeNoChange) {
    if ((!testFieldOrder_ || makeNoChange) && record.FldsOutOfOrder())
        MessageCentral().AddErrorMessage("   ", 0, 0, "Fields out of order in directory", "", 0);
    if (!makeNoChange && record.MarcRecordModified()) marcRecordModified_ = true;
}

void CertanClassUtf8::Run667Step(Utf8MarcRecordClass& record) {
    std::vector<int> pilots;
    for (const FieldView field : record.FindFields("667")) {
        YieldToEvents();
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != "a") continue;
            if (SafeUCase(false, std::string(sub.Text)).find("PCC URI MARC PILOT") != std::string::npos)
                pilots.push_back(field.Index());
            break;
        }
    }
    for (int pointer : pilots) {
        if (MakeNoChange_) {
            MessageCentral().AddErrorMessage("667", 0, 0, "667 for URIs should be deleted",
                                             "-F " + std::to_string(pointer), pointer);
        } else {
            RecordCursorGuard guard(record);
            record.SetFldPointer(pointer);
            record.FldDelete();
            AddRuleChangeMessage(0, 0, 0, "667", 0, 0, "667 deleted");
            marcRecordModified_ = true;
        }
    }
}

void CertanClassUtf8::TestRequiredFields(Utf8MarcRecordClass& record) {
    const ConfigTags& block = BlockFor(marcRecordFormat_);
    std::string rest = block.MandatoryFields, tag;
    while (!rest.empty()) {
        SplitAtFirst(rest, tag, " ");
        YieldToEvents();
        if (tag.empty()) continue;
        // A record being made has no control number until the system that stores it gives
        // it one, with the 003 that names whose number it is: the 001 is required of a
        // record that holds a 003.
        if (tag == "001" && (record.RecordIsNew() || record.FindFields("003").empty())) continue;
        if (record.FindFields(tag).empty())
            MessageCentral().AddErrorMessage(tag, 0, 0, "Required field " + tag + " not present in record", "", 0);
    }
    if (marcRecordFormat_ == "A") TestHeadingFields(record);
}
