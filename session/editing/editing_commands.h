#pragma once

// The Edit menu's commands on the open authority record and the routines they share.
// Each command works on the session's working record loaded from slot 0 and ends
// through Preview_GenericFinishForChanges; the main window calls them with the field
// pointer of the field at the caret (Preview_FieldPointerAtCaret), below 1 for none.

#include <ctime>
#include <string>

class Utf8MarcRecordClass;

// --- heading type ---
// 0 none, 1 topical term or subdivision, 2 series, 3 name-title, 4 personal name,
// 5 corporate or meeting name, 6 uniform title, 7 geographic name.
int Preview_HeadingType(Utf8MarcRecordClass& record);

// --- citation date and duplicates after romanization ---
// Marks the field at `fieldPointer` deleted when a 1XX, 4XX or 5XX with the same tag
// ending has its NACO form.
void Preview_RemoveDuplicateAfterRomanize(Utf8MarcRecordClass& record, int fieldPointer);

// --- completing references from the heading ---
void Preview_AddMissing400Fields(Utf8MarcRecordClass& record, int fieldPointer, int headingType);
// With the session's heading type.
void Preview_AddMissing400Fields(Utf8MarcRecordClass& record, int fieldPointer);

// --- 4XX from another record ---
bool Preview_HeadingCategory(Utf8MarcRecordClass& receiving, Utf8MarcRecordClass& other, int& kind);
int Preview_Build4xxFrom1xx(int kind, Utf8MarcRecordClass& receiving, Utf8MarcRecordClass& other, std::string& tag,
                            std::string& indicators, std::string& tail, std::string& base);
int Preview_Add4xxFrom1xx(int kind, Utf8MarcRecordClass& receiving, Utf8MarcRecordClass& other);
// Edit, "Create 4XX": a 4XX from the additional record's 1XX.
void Preview_Create410Field(Utf8MarcRecordClass& other, Utf8MarcRecordClass& receiving);
// Adds the field unless it repeats the 1XX or a 4XX; an equal 4XX without local data
// ($5) that is not an earlier heading gives way to nothing: the new field is dropped;
// an equal earlier-heading 4XX gives way to the new field. A 4XX that carries local data
// is never deleted. The current field is the same afterwards.
void Preview_AddFieldUnlessDuplicate(Utf8MarcRecordClass& record, const std::string& tag,
                                     const std::string& indicators, const std::string& text);

// --- combine fields ---
void Preview_CombineFields(int caretFieldPointer);

// --- change and change with change ---
// `givenPointer` 1 or more: that field, and the caller finishes the change itself.
void Preview_ChangeField(int& givenPointer, int caretFieldPointer);
void Preview_ChangeWithChange(Utf8MarcRecordClass& record, int fieldPointer, int givenPointer);
// Edit, "Change with change": the selected message's correction applied, then Change.
void Preview_ChangeWithChangeCommand();

// --- derive new record and new record ---
// Each answers whether a new record went to the modify operation (the window then saves it
// as a new record of the output file).
bool Preview_DeriveNewRecord(int caretFieldPointer);
bool Preview_NewRecord();
std::string Preview_ReciprocalRelationship(const std::string& text, Utf8MarcRecordClass& record);

// --- extract 675 as 670 ---
// `paneText` is the record pane's plain text and `caret` its selection start.
void Preview_Extract675As670(int caretFieldPointer, const std::string& paneText, long caret);
long Preview_FindCitationSplit(const std::string& citation, long open);

// --- romanize ---
// Romanize menu: a new 4XX from the 1XX or 4XX at the caret, converted by the language
// of the item's caption ("Russian (L-V V-L)"). Added at once, or, when some subfield
// went from script to Latin, through the field-change panel.
void Preview_RomanizeField(int caretFieldPointer, const std::string& caption);
// --- batch heading correction ---
void Preview_BatchPickUp();
void Preview_BatchPerform();
void Preview_BatchClear();
void Preview_BatchDisplay();
