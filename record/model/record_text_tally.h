#pragma once

// How many times records were read from text (ISO 2709 or MARCXML) and written as ISO 2709,
// copied whole and re-filed since the program started: counts raised by the record's read,
// write, copy and take-over entry points, so that a test of a road can tell how often one
// record is read, written, copied and re-filed on it.

struct RecordTextTally {
    long Parses = 0;  // non-empty ISO 2709 or MARCXML texts (or MARCXML elements) read
    long Writes = 0;  // ISO 2709 texts written (MarcRecordOut, AppendMarcRecordOut)
    long Copies = 0;     // whole records copied (CopyOfRecord, the one copy there is)
    long Refilings = 0;  // records taken over field by field and filed afresh (TakeRecordOf)
};

RecordTextTally& RecordTextTallies();
