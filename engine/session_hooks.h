#pragma once

// What the record operations need of the record session and the editing commands,
// which sit above the engine: the session installs these when it is created. With
// nothing installed every heading type is 0 and no missing 400 is added. The records an
// operation makes go back to its caller (HandedBackRecords), never up from here.

#include <functional>
#include <string>

class SlotRecord;
class Utf8MarcRecordClass;

namespace SessionHooks {

// Heading type of a record's 1XX: 0 none, 1 topical or subdivision, 2 series, 3
// name/title, 4 personal, 5 corporate or meeting, 6 uniform title, 7 geographic.
void SetHeadingTypeClassifier(std::function<int(Utf8MarcRecordClass&)> classifier);
int HeadingType(Utf8MarcRecordClass& record);
void SetSessionHeadingType(int type);
int SessionHeadingType();

// Adds the 400 fields a personal-name record lacks.
void SetMissing400Adder(std::function<void(Utf8MarcRecordClass&)> adder);
void AddMissing400Fields(Utf8MarcRecordClass& record);

// Hands the variant 4XX fields of Operations() (instruction, candidates, drawing) to
// the list the session's opening offers; with no candidates the list is emptied.
void SetVariantOfferSink(std::function<void()> sink);
void OfferVariants();

// Fills the session's authority slot with a record as it is held (the record and both
// displays).
void SetAuthoritySlotFiller(std::function<void(const SlotRecord& record)> filler);
void FillAuthoritySlot(const SlotRecord& record);

// Removes every installed hook (tests).
void ResetForTesting();

}  // namespace SessionHooks
