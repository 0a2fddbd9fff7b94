#pragma once

// Edit, Create 678: the biographical or historical note of a personal, corporate or
// meeting heading, composed from the record's coded fields and offered in the
// field-change panel. The choices go through the session view's multiple-choice dialog
// and the engine's Yes/No question; with nothing installed every choice is its default
// (no variants, the plain name, no 663 or 665).

#include <string>

class Utf8MarcRecordClass;

namespace Generate678FromAuthority1 {

// The command on the record of session slot 0.
void Generate678();

// The note of a 100 record, in the panel's notation (without "$a "). Uses the shared
// variant state; the record's cursors move.
std::string ComposePersonal678Note(Utf8MarcRecordClass& record);
// The note of a 110 or 111 record, the same way.
std::string Compose678CorporateNote(Utf8MarcRecordClass& record);

// The heading's name as the corporate note uses it; with `split` its last $b is set
// apart after a tab ("name\tunit").
void CorporateNameFrom1XX(Utf8MarcRecordClass& record, std::string& name, bool split);

// The display form the cataloguer picks for a name with titles ($c).
std::string ChooseNameDisplayForm(Utf8MarcRecordClass& record, const std::string& nameDisplay,
                                  const std::string& namePlain, const std::string& titlesDisplay,
                                  const std::string& titlesPlain, const std::string& entryPlain);

// The note for the record's heading (100, 110 or 111) at every default, or "" for any
// other heading; the first indicator it would be offered with goes to `indicator`.
std::string Default678Note(Utf8MarcRecordClass& record, std::string& indicator);

// The note Create 678 offers for a record opened as File, Open opens it (the checks and
// changes on arrival, validation), at every default: what a driver prints for each record
// of a file. The record becomes the session's record.
std::string Note678AsOpened(std::string recordText, std::string& indicator);

}  // namespace Generate678FromAuthority1
