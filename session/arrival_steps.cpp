#include <functional>
#include <string>
#include <vector>

#include "record/model/slot_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "engine/change_offers.h"
#include "engine/operation_frame.h"
#include "fields/rda/rda_assistant.h"
#include "session/opening_steps.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

namespace {

void Changed(const std::string& tag, const std::string& text) {
    MessageCentral().AddChangeMessage(tag, 0, 0, text, "", 0);
}

std::vector<int> FieldsOf(Utf8MarcRecordClass& record, const std::string& tag) {
    std::vector<int> fields;
    for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, ""))
        fields.push_back(record.FldPointer());
    return fields;
}

// A subject, genre/form or medium-of-performance record (LCSH, LCGFT, LCMPT, their
// subdivision records): these headings are not made under RDA, so their 008/10 and 040
// say what they say. A 151 is one when 008/14 says it is no name heading (b, LC's
// feature and subject-only geographic headings); the 151s of names carry a.
bool IsSubjectRecord(Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("1XX")) {
        const std::string tag(field.Tag());
        if (tag == "151") return record.Get008Value(14, 1) == "b";
        return tag == "150" || tag == "155" || tag == "162" || (tag.size() == 3 && tag[1] == '8');
    }
    return false;
}

bool HasRdaSubfieldE(Utf8MarcRecordClass& record) {
    for (bool more = record.SfdFindFirst("e", ""); more; more = record.SfdFindNext("e", ""))
        if (record.SfdNorm() == "RDA") return true;
    return false;
}

// Runs a step that changes the record; with no change allowed it runs on a copy and
// what it would have done is offered instead (listed by the validation).
void ChangeOrOffer(Utf8MarcRecordClass& record, const std::function<void(Utf8MarcRecordClass&)>& step,
                   bool makeNoChange = PellworthState().MakeNoChange) {
    if (!makeNoChange) {
        step(record);
        return;
    }
    std::vector<ChangeOffer> offers = OffersFromChanges(record, step);
    auto& kept = Session().ChangeOffers;
    kept.insert(kept.end(), offers.begin(), offers.end());
}

}  // namespace

namespace OpeningSteps {

bool MyFieldsAddedOnArrival() {
    const auto& table = PellworthState().FieldGenerationTable;
    return (Operations().OperationKind == 1 && table[1][kSwApplyTexts]) ||
           (Operations().OperationKind == 3 && table[2][kSwApplyTexts]);
}

void AddMyFieldsOnArrival(SlotRecord& authorityRecord) {
    if (!MyFieldsAddedOnArrival()) return;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    authorityRecord.CopyInto(record);
    if (PellworthState().MakeNoChange) {
        ChangeOrOffer(record, [](Utf8MarcRecordClass& r) { SessionFields().AddSelectedMyTexts(r); });
        return;
    }
    SessionFields().AddSelectedMyTexts(record);
    authorityRecord.SetText(record.MarcRecordOut());
}

void Add430FromTitlePart(Utf8MarcRecordClass& record) {
    if (!PellworthState().DuplicateTitleAs430) return;
    ChangeOrOffer(record, Add430FromTitlePartNow);
}

void Add430FromTitlePartNow(Utf8MarcRecordClass& record) {
    if (!record.FldFindFirst("1", "")) return;
    std::string text;
    bool afterTitle = false;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
        const std::string& code = record.SfdCode();
        if (!afterTitle) {
            if (code != "t") continue;
            afterTitle = true;
            text = Sf('a') + record.SfdText();
            continue;
        }
        text += kDelim + code + record.SfdText();
    }
    if (!afterTitle) return;
    SessionFields().Preview_AddFieldUnlessDuplicate(record, "430", " 0", text);
}

void RdaConversion(Utf8MarcRecordClass& record) {
    const auto& options = PellworthState();
    if (!options.SuiteOfRdaChanges) return;
    // The recasting is the RDA assistant's: its own switch (the option set passes it on).
    ChangeOrOffer(
        record, [&options](Utf8MarcRecordClass& target) { SessionRda().RdaCentralEntry(target, options.FldOrderFolder); },
        RdaAssistantPushes().MakeNoChange);
}

void NoteCorruptData(const SlotRecord& authorityRecord) {
    // The notation a delivering system leaves in a field for data it could not convert:
    // looked for in a text handed in as it stands, else in the record's fields (nothing
    // written for it).
    static const std::string kNotation = "[*MARC";
    bool found = false;
    if (authorityRecord.TextUnread()) {
        found = authorityRecord.Text().find(kNotation) != std::string::npos;
    } else {
        for (const FieldView field : authorityRecord.Record().Fields()) {
            const bool has = field.IsControl() ? field.ControlData().find(kNotation) != std::string_view::npos
                                               : field.Text().find(kNotation) != std::string::npos;
            if (has) {
                found = true;
                break;
            }
        }
    }
    if (found) Session().CorruptDataWarning = true;
}

void Add368ForConference(Utf8MarcRecordClass& record) { ChangeOrOffer(record, Add368ForConferenceNow); }

void Add368ForConferenceNow(Utf8MarcRecordClass& record) {
    if (record.FldFindFirst("368", "") || !record.FldFindFirst("11X", "")) return;
    for (bool more = record.FldFindFirst("667", ""); more; more = record.FldFindNext("667", "")) {
        if (record.FldDeleted()) continue;
        const std::string text = LowerAscii(record.FldText());
        if (text.find("related access points for individual") == std::string::npos) continue;
        record.FldAdd("368", "  ", Sf('a') + "Congresses and conventions" + Sf('2') + "lcsh", false);
        Changed("368", "368 added, based on 667 field: $a Congresses and conventions $2 lcsh");
        return;
    }
}

// "046 $f 19710822 recoded as 1971-08-22": the subfields of one code at the same place
// in both texts whose text differs.
static void TellRecodedSubfields(const std::string& tag, const std::string& before, const std::string& after) {
    auto pieces = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t at = text.find(kDelimiter); at != std::string::npos;) {
            const size_t next = text.find(kDelimiter, at + 1);
            out.push_back(text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
            at = next;
        }
        return out;
    };
    const std::vector<std::string> b = pieces(before), a = pieces(after);
    for (size_t i = 0; i < b.size() && i < a.size(); ++i) {
        if (b[i] == a[i] || b[i].empty() || a[i].empty() || b[i][0] != a[i][0]) continue;
        Changed(tag, tag + " $" + b[i].substr(0, 1) + " " + b[i].substr(1) + " recoded as " + a[i].substr(1));
    }
}

void Add046Subfield2(Utf8MarcRecordClass& record) {
    if (PellworthState().MakeNoChange) return;
    for (int pointer : FieldsOf(record, "046")) {
        record.SetFldPointer(pointer);
        if (record.SfdFindFirst("2", "")) continue;
        std::string validated;
        const int result = SessionFields().Validate046Field(record, record.FldText(), validated);
        record.SetFldPointer(pointer);
        if (result != 1) continue;
        // Each date the validation recoded has its own line, its old form and its new.
        const std::string before = record.FldText();
        record.SetFldText(validated);
        TellRecodedSubfields("046", before, validated);
        record.SfdAdd("2", "edtf");
        Changed("046", "046 $2 edtf added");
    }
}

void NoteWorkDateRefusal(Utf8MarcRecordClass& record) {
    // Told of the record the create road makes; an existing record's dates are its own.
    if (Operations().BaseRecordType != 1) return;
    for (const FieldView had046 : record.FindFields("046")) {
        (void)had046;
        return;
    }
    const std::string why = RdaAddExtraFields::HeadingWorkDateRefusal(record);
    if (why.empty()) return;
    for (const FieldView field : record.FindFields("1XX")) {
        const RecordNote note{why, field.Text(), std::string(field.Tag()), {}};
        auto& notes = Session().RecordNotes;
        for (const RecordNote& had : notes)
            if (had.text == note.text && had.fieldText == note.fieldText && had.tag == note.tag) return;
        notes.push_back(note);
        return;
    }
}

void RecordArrivalSteps(Utf8MarcRecordClass& record) {
    Add430FromTitlePart(record);
    RdaConversion(record);
    NoteWorkDateRefusal(record);
    Add368ForConference(record);
    Add046Subfield2(record);
    Apply382Vocabulary(record);
}

void Apply382Vocabulary(Utf8MarcRecordClass& record) { ChangeOrOffer(record, Apply382VocabularyNow); }

void Apply382VocabularyNow(Utf8MarcRecordClass& record) {
    SessionFieldServices& fields = SessionFields();
    if (fields.MusicMediumVocabularyLoaded() && record.FldFindFirst("382", "") && !record.SfdFindFirst("2", "")) {
        const int pointer = record.FldPointer();
        bool missing = false;
        for (bool more = record.SfdMoveFirst(true); more && !missing; more = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            if (code != "a" && code != "b") continue;
            const std::string old = record.SfdText();
            std::string preferred;
            if (!fields.MusicMediumPreferredForm(SafeLCase(true, old), preferred)) {
                missing = true;
                break;
            }
            Changed("382", "382 $" + code + " change: " + old + " to: " + preferred);
            record.SetSfdText(preferred);
        }
        if (!missing) {
            record.SetFldPointer(pointer);
            record.SfdAdd("2", "lcmpt");
            Changed("382", "382 add $2 lcmpt");
        }
    }
    SessionRda().Normalize382Fields(record);
}

void RdaCodingOfExistingRecord(Utf8MarcRecordClass& record, bool modify046ByAssistant) {
    ChangeOrOffer(record, [modify046ByAssistant](Utf8MarcRecordClass& target) {
        RdaCodingOfExistingRecordNow(target, modify046ByAssistant);
    });
}

void RdaCodingOfExistingRecordNow(Utf8MarcRecordClass& record, bool modify046ByAssistant) {
    auto& s = Session();
    const auto& options = PellworthState();
    if (Operations().BaseRecordType != 2) {
        SessionEnable("cmd046(3)", true);
        return;
    }
    SessionEnable("cmd046(3)", false);
    if (s.SessionHeadingType == 1) {
        SessionEnable("mnuEditCreate678", false);
    } else if (IsSubjectRecord(record)) {
        // No RDA coding, with the option on or off.
    } else if (options.CoerceNonSubjectRecordsToRda) {
        // A record from a file with no 040 is not recoded: an 040 made to hold $e rda alone
        // would lack the agency ($a, $c) the field requires, and the record would then claim
        // RDA's demands (a 670 for a new record) that nobody made it meet. The required-field
        // test names the missing 040. A record New record made is given its 040 here.
        const bool fromFile = s.NextOpeningCounts != OpenedRecordCounts::New;
        if (record.Get008Value(10, 1) != "z" && record.Get008Value(32, 1) != "b" &&
            (!fromFile || !FieldsOf(record, "040").empty())) {
            record.Change008Value(10, "z");
            // Told of a record from a file; a record New record made is being coded still.
            if (fromFile) Changed("008", "008/10 (descriptive cataloging rules) changed to 'z'");
            bool haveRda = false;
            int target = -1;
            for (int pointer : FieldsOf(record, "040")) {
                record.SetFldPointer(pointer);
                if (HasRdaSubfieldE(record)) {
                    haveRda = true;
                    break;
                }
                if (target < 0) target = pointer;
            }
            if (!haveRda) {
                if (target < 0) {
                    record.FldAdd("040", "  ", "", false);
                    target = record.FldPointer();
                }
                record.SetFldPointer(target);
                record.SfdAdd("e", "rda");
                Changed("040", "040 Add $e rda");
            }
            for (int pointer : FieldsOf(record, "667")) {
                record.SetFldPointer(pointer);
                if (record.FldText().find("CANNOT BE USED UNDER RDA UNTIL") == std::string::npos) continue;
                record.FldDelete();
                Changed("667", "667 removed 'cannot be used under RDA until' note");
            }
        }
    } else if (record.FldFindFirst("040", "") && !HasRdaSubfieldE(record)) {
        record.SfdAdd("e", "rda");
        Changed("040", "040 Add $e rda");
    }

    if (!options.FieldGenerationTable[0][kSw046]) return;
    if (!record.FldFindFirst("1", "")) return;
    const std::string tag = record.FldTag();
    if (tag == "100") {
        std::string kept;
        if (record.FldFindFirst("046", "")) {
            if (!modify046ByAssistant) return;
            kept = record.FldText();
            record.FldDelete();
        }
        SessionFields().Preview_Add046From670(record);
        if (!kept.empty() && !record.FldFindFirst("046", "")) {
            record.FldAdd("046", "  ", kept, false);
            Changed("046", "046 added");
        }
    } else if (tag == "110" || tag == "111") {
        SessionFields().Preview_Modify046From670(record, tag);
    }
}

}  // namespace OpeningSteps
