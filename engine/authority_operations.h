#pragma once

// The authority record operations: create a record from a bibliographic heading,
// add a bibliographic record to an open one (the 670 offer and the resume). Each takes
// its input records as parameters (the record itself as the road holds it, or a driver's
// text: InputRecordText), returns the code of operation_frame.h and hands its record (or
// its error line) back to its caller in a HandedBackRecords. The forms without one leave
// them in the engine's working record, for the engine's own steps and tests.

#include <string>

#include "record/model/slot_record.h"

struct HandedBackRecords;

// Creates a new authority record from `input`, the record the heading is taken from (the
// record itself as the road holds it, or a driver's text: InputRecordText), and the input
// heading; the record made stays in the engine's working record (MarcOut).
int DaroridudAvirad_Sub(const SlotRecord& input);
// The same for a caller: with return code 0 the record made and `input` are handed back in
// `made` (MarcOut left empty); with -1 the error line.
int DaroridudAvirad_Sub(SlotRecord input, HandedBackRecords& made);

// Prepares the existing authority record `input` for editing (read, never changed):
// tidies its LCCN, adds the fields row 2 of the field-generation table asks for, runs the
// RDA field pipeline and leaves the record in MarcOut (0). The flag (File or Edit menu) is
// not read.
int AuthorityModify_Sub(const SlotRecord& input, bool& fromFileMenu);
// The same for a caller: with return code 0 the record is handed back in `made` (MarcOut
// left empty), with -1 the error line; no window is opened.
int AuthorityModify_Sub(const SlotRecord& input, bool& fromFileMenu, HandedBackRecords& made);

// The LCCN of a 010 $a in its standard form: a prefix padded to three characters
// before an 8-digit number, with a trailing blank; to two before a 10-digit one.
// A text without prefix, or with a number of another length, stays as it is.
std::string TidyLccn(const std::string& text);

// True when the RDA step gave a record without 046 its first one; the session opening
// reads and clears it.
bool Modify046ByAssistant();
void ClearModify046ByAssistant();

// Makes a new record for the person whose 670 (InputField) the cataloguer clicked in
// the undifferentiated personal-name record `input` (read, never changed): the person's
// 670 group, the 100, a 667 citing the LCCN, NACO 008 and 040, and the 400/500 forms
// offered as variants (Operations().VariantCandidates). 1 with the record handed back in
// `made`, -1 with the error line there; no window opened.
int AuthorityUndifferentiate_Sub(const SlotRecord& input, HandedBackRecords& made);

// Formulates the 670 that cites `bibliographicRecord` for `authorityRecord` (both read,
// never changed; a text not yet read is refused as InputRecordText refuses it, as MarcIn1
// and MarcIn2) and offers it in Operations().Exposed670. Returns 2 when the create
// operation asked for a second run, 1 when nothing was exposed, 0 when a 670 was.
int Add670_Sub(const SlotRecord& bibliographicRecord, const SlotRecord& authorityRecord, bool justExposeTheResults);

// Re-opens the session of the open authority record with the picked record as its
// third record, offering a 670 for a bibliographic one.
// `thirdRecord` held as File, Open routed it (a record, or a text unread).
// The open record, its bibliographic source record and the third record's text are handed
// back in `made` (1), MarcOut left empty; with -1 the error line.
int AuthorityResume_Sub(const SlotRecord& thirdRecord, HandedBackRecords& made);
// The same for a record text ("" for none).
int AuthorityResume_Sub(const std::string& thirdRecord, HandedBackRecords& made);

// The session records the resume reads: the open authority record and its
// bibliographic source record.
void SetResumeRecords(SlotRecord authorityRecord, SlotRecord bibliographicRecord);
// The same for record texts ("" for none).
void SetResumeRecords(const std::string& authorityRecord, const std::string& bibliographicRecord);

// Whether "Create 670" has an offer (the menu item's enabled state).
bool Create670Enabled();
