#pragma once

// What the record operations need of the record session and the editing commands,
// which sit above the engine: the session installs these when it is created. With
// nothing installed an operation hands no record to a window, every heading type is
// 0 and no missing 400 is added.

#include <functional>
#include <string>

class SlotRecord;
class Utf8MarcRecordClass;

namespace SessionHooks {

// Opens the record in the main window (the record made, held as it was made and handed
// over by reference: the opening takes the record itself, and leaves there what it
// changed; the source record, held as it is held, so that one ISO 2709 cannot hold is
// shown whole; a third record); the session sets the return code to 3 when it takes it.
using PreviewOpener = std::function<void(SlotRecord& authorityRecord, const SlotRecord& sourceRecord,
                                         const std::string& thirdRecord)>;
void SetPreviewOpener(PreviewOpener opener);
// An opener that takes the source record's ISO 2709 text (tests): handed its text face.
using PreviewTextOpener = std::function<void(SlotRecord& authorityRecord, const std::string& sourceRecord,
                                             const std::string& thirdRecord)>;
void SetPreviewOpener(PreviewTextOpener opener);
// True when an opener is installed and was run.
bool InvokePreviewForm(SlotRecord& authorityRecord, const SlotRecord& sourceRecord,
                       const std::string& thirdRecord);
// The same with the source record's ISO 2709 text ("" for none).
bool InvokePreviewForm(SlotRecord& authorityRecord, const std::string& sourceRecord,
                       const std::string& thirdRecord);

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
