#pragma once

// Edit, Add new, Create 670, Create 670 DEVI and Create 678: a field typed or offered in the
// field-change panel, added to the authority record of session slot 0 on OK and
// finished through Preview_GenericFinishForChanges. No Qt here.

#include <ctime>
#include <string>

class Utf8MarcRecordClass;

// The usage part of a DEVI citation from a 670 $b: the text inside the first parenthesis
// up to the one that closes it (inner pairs kept); "" when it never closes.
std::string DeviUsageFromSubfieldB(const std::string& b);
// The 1XX as one line: subfield codes gone, blanks single, trimmed.
std::string DeviAccessPoint(Utf8MarcRecordClass& record);
// The DEVI citation in panel notation for the record and date.
std::string DeviCitationPanelText(Utf8MarcRecordClass& record, const std::tm& date);

// Edit, Add new: the panel with an empty tag and "$a"; on OK the field is added and
// references completed from the 1XX.
void Preview_AddNewField();
// Edit, Create 670: the pending citation of the resume operation in the panel.
void Preview_Create670FromPendingCitation();
// Edit, Create 670 DEVI: a citation of the shared database from the record itself.
void Preview_Create670Devi();
// Edit, Create 678: the biographical or historical note offered in the panel; the
// commands on the field at the caret are turned off afterwards.
void Preview_Create678();
