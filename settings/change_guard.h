#pragma once

// The change guard: what a road (an opening, a command and its finish, a validation that
// may change the record) did to a record, field by field, told in the change list where
// no step's own message already names it. A change the cataloguer cannot see is a
// failure reported as success.

#include <memory>
#include <string>
#include <vector>

#include "settings/message_central.h"

class Utf8MarcRecordClass;

enum class RecordChangeKind {
    FieldAdded,
    FieldRemoved,
    FieldChanged,     // indicators, or subfields both added and removed
    SubfieldAdded,    // the field as it was, with one more subfield
    SubfieldRemoved,  // the field as it was, less one subfield
    SubfieldChanged,  // one subfield's text
    FieldsSplit,      // fewer fields of a tag became more, their subfields shared out
    FieldsJoined,     // the other way
    FieldsReordered,  // the same fields of a hundred (4XX) in another order
    PositionsChanged  // a run of Leader or 008 positions (Tag "000" or "008")
};

struct RecordChange {
    std::string Tag;  // three characters; "000" the leader; "4XX" a reordered hundred
    RecordChangeKind Kind = RecordChangeKind::FieldChanged;
    std::string Code;  // the subfield code of the subfield kinds
    int FirstPosition = -1, LastPosition = -1;  // PositionsChanged, 0-based, inclusive
    std::string Text;  // the line the change list shows
    // The field's place among the fields of its tag (1-based): in the record before, or in
    // the record after for a field added.
    int Occurrence = 0;
    // A subfield's text before and after (the subfield kinds); a field's shown text.
    std::string Before, After;
    // The texts of the field's subfields of letter codes (its content, not its links and
    // sources): what a line names the field by.
    std::vector<std::string> Values;
};

// Every difference between two states of a record. Both are read as ISO 2709 into record
// objects of their own (no order folder: the fields stand as each text holds them); the
// record length and base address of the leader are no change.
std::vector<RecordChange> RecordChanges(const std::string& beforeIso, const std::string& afterIso);
// The same for a record held as an object (a MARCXML record too long for ISO 2709 has
// no other form).
std::vector<RecordChange> RecordChanges(const Utf8MarcRecordClass& before, const Utf8MarcRecordClass& after);

// The record objects the guard reads a file's record with (a record in MARC-8 is read into
// UTF-8, and that read again) and decomposes text with, each made when first needed. A run
// over many records keeps one for all of them: making a record object reads the user's
// record settings and builds its order tables, and a record's reading leaves nothing of it
// for the next. Without one, a comparison makes its own.
class GuardReading {
public:
    GuardReading();
    ~GuardReading();
    GuardReading(const GuardReading&) = delete;
    GuardReading& operator=(const GuardReading&) = delete;
    Utf8MarcRecordClass& Reader();
    Utf8MarcRecordClass& Decomposer();
    // The two listings of fields a comparison makes, their memory kept for the next.
    struct Lists;
    Lists& FieldLists();

private:
    std::unique_ptr<Utf8MarcRecordClass> reader_, decomposer_;
    std::unique_ptr<Lists> lists_;
};

// The same from the record as a file holds it (ISO 2709, its fields as the octets stand,
// before any rule of the reader) to a record held as an object. A start in another
// character set (Leader/09) is read into UTF-8 first.
std::vector<RecordChange> RecordChanges(const std::string& beforeIso, const Utf8MarcRecordClass& after);
std::vector<RecordChange> RecordChanges(const std::string& beforeIso, const Utf8MarcRecordClass& after,
                                        GuardReading& reading);

// Whether a change message names the change itself: its tag, and what changed: the
// positions; the subfield's code and its text (added, removed, or both texts of a
// recoding); a field's text added or removed; a split or a join. A line of an offer
// ("*...") names nothing.
bool LineNamesChange(const RecordChange& change, const std::string& messageTag, const std::string& messageText);

// Which change message tells each change, one to one: a line tells the changes of one
// field only (of one tag and occurrence), and each of them by name; -1 where none does.
// The positions and reorderings are named by what they name, without binding a line.
std::vector<int> LinesTellingChanges(const std::vector<RecordChange>& changes,
                                     const std::vector<MessageRecord>& changeMessages);

// Whether one of the reader's lines of a record opened from a file (what File, Open lists
// under "-- RECORD AS READ FROM THE FILE --") already names a reordering: the line of the
// fields put in filing order names the change's tag, or a tag of its hundred ("4XX").
bool ReorderingIsRead(const RecordChange& change, const std::vector<std::string>& readerLines);

// Adds to the centre's change list a line for each change between the two states that no
// change message there names, nor, for a reordering, one of the reader's lines; gives the
// lines added.
std::vector<std::string> TellUntoldChanges(const std::string& beforeIso, const std::string& afterIso,
                                           MessageCentralClass& centre,
                                           const std::vector<std::string>& readerLines = {});
std::vector<std::string> TellUntoldChanges(const Utf8MarcRecordClass& before, const Utf8MarcRecordClass& after,
                                           MessageCentralClass& centre,
                                           const std::vector<std::string>& readerLines = {});
std::vector<std::string> TellUntoldChanges(const std::string& beforeIso, const Utf8MarcRecordClass& after,
                                           MessageCentralClass& centre,
                                           const std::vector<std::string>& readerLines = {});
std::vector<std::string> TellUntoldChanges(const std::string& beforeIso, const Utf8MarcRecordClass& after,
                                           MessageCentralClass& centre, const std::vector<std::string>& readerLines,
                                           GuardReading& reading);
