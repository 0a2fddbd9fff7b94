#pragma once

// The steps of the opening of a record, in the order the opening runs them.

#include <string>

#include "session/choice_lists.h"

class SlotRecord;
class Utf8MarcRecordClass;

namespace OpeningSteps {

// Arrival steps on the incoming authority record. Whether the first puts the cataloguer's
// own fields in the record handed over (which it then holds as a text of its own).
bool MyFieldsAddedOnArrival();
void AddMyFieldsOnArrival(SlotRecord& authorityRecord);
void Add430FromTitlePart(Utf8MarcRecordClass& record);
void RdaConversion(Utf8MarcRecordClass& record);
void NoteCorruptData(const SlotRecord& authorityRecord);
void Add368ForConference(Utf8MarcRecordClass& record);
// The message list says why a name/title's $f gave a new record no 046 $k, while the
// heading stands as it is.
void NoteWorkDateRefusal(Utf8MarcRecordClass& record);
void Add046Subfield2(Utf8MarcRecordClass& record);
void Apply382Vocabulary(Utf8MarcRecordClass& record);
void RdaCodingOfExistingRecord(Utf8MarcRecordClass& record, bool modify046ByAssistant);
// The steps above that change the record, as they change it whatever MakeNoChange says;
// the steps themselves run these on a copy and offer the changes when no change is
// allowed.
void Add430FromTitlePartNow(Utf8MarcRecordClass& record);
void Add368ForConferenceNow(Utf8MarcRecordClass& record);
void Apply382VocabularyNow(Utf8MarcRecordClass& record);
void RdaCodingOfExistingRecordNow(Utf8MarcRecordClass& record, bool modify046ByAssistant);
// The arrival steps above that act on the record alone, in the opening's order (430 from
// a title part, the RDA changes, a conference's 368, the 046's $2, the 382 vocabulary):
// for a driver that takes a record as the window's opening would.
void RecordArrivalSteps(Utf8MarcRecordClass& record);

// Field choices.
void Offer382s();
void OfferVariants();
void Add382sAndCarriedForwardFields(Utf8MarcRecordClass& record);
void Offer372s(Utf8MarcRecordClass& record);
void ApplyChosenVariants(Utf8MarcRecordClass& record);
// The RTF of the session's choice lines, with the single 382 line bold when asked.
std::string ChoiceLinesRtf(Utf8MarcRecordClass& record, bool boldLine);

// Source and additional records.
void TakeBibliographicRecord(SlotRecord bibliographicRecord);
// Splits off the records after the first; returns the rest.
std::string SplitAdditionalRecords(std::string& sThirdRecord);
void TakeAdditionalRecords(const std::string& sThirdRecord, std::string rest);
void SelectTextsTabSource();

}  // namespace OpeningSteps
