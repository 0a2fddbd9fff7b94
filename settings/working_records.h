#pragma once

// The five working record objects of the engine state. Each is created on first use, so
// code may touch any of them at any time.

#include <memory>

class Utf8MarcRecordClass;

Utf8MarcRecordClass& InputRecord1();
Utf8MarcRecordClass& InputRecord2();
Utf8MarcRecordClass& ScratchRecord1();
Utf8MarcRecordClass& ScratchRecord2();
Utf8MarcRecordClass& OutputRecord();
// The output record, taken out with what an operation built in it, for the operation to
// hand on as its own; in its place the working records get a record set up as that one was
// (the engine's field order where it had it, its order folder, character set out, NUC,
// double-width diacritics and display settings), holding no fields.
std::unique_ptr<Utf8MarcRecordClass> TakeOutputRecord();

// Whether a scratch record (1 or 2) exists yet.
bool ScratchRecordExists(int which);

namespace PellworthClassCode {
// New record 1 and output record, with the authority field-order rules of the engine
// on records 1, 2 and the output record (part of the creation of the engine state).
void CreateWorkingRecords();
// Gives the record objects the values the option set holds for them.
void PushValuesIntoRecords();
// Discards every working record (with the engine state).
void DiscardWorkingRecords();
}  // namespace PellworthClassCode
