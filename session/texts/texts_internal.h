#pragma once

// The pieces of the Texts tab's Add that its files share.

#include <string>
#include <vector>

#include "session/texts/texts_tab.h"

class Utf8MarcRecordClass;

// The 4XX set-up from the record's 1XX: tag, indicators, the branch; false when the
// record has no 1XX (the command ends silently).
bool TextsTabSetUp4xx(TextsBuild& build, Utf8MarcRecordClass& record);
// The 4XX branches on the cleaned text: 1 go on with the builder (rows chosen or a
// single field), 0 done (the field added and the change finished), -1 ended without a
// change.
int TextsTabRun4xx(TextsBuild& build, Utf8MarcRecordClass& record);
// Adds the rows chosen in the multiple-choice dialog as 4XX fields.
void TextsTabAddChosenRows(const TextsBuild& build, Utf8MarcRecordClass& record);
// The 5XX target; false when nothing was added.
bool TextsTabAdd5xx(Utf8MarcRecordClass& record, std::string text);

// A field text's subfields in order: code and text.
struct TextsSubfield {
    char Code;
    std::string Text;
};
std::vector<TextsSubfield> TextsSubfieldsOf(const std::string& fieldText);
