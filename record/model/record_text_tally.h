#pragma once

// How many times records were read from text (ISO 2709 or MARCXML) and written as ISO 2709
// since the program started: two counts raised by the record's read and write entry points,
// so that a test of a road can tell how often one record is read and written on it.

struct RecordTextTally {
    long Parses = 0;  // non-empty ISO 2709 or MARCXML texts (or MARCXML elements) read
    long Writes = 0;  // ISO 2709 texts written (MarcRecordOut, AppendMarcRecordOut)
};

RecordTextTally& RecordTextTallies();
