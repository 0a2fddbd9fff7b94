#pragma once

// The lines that tell what reading a record from its file did to it, each after the
// record's number in the file and its place there ("record 3 (octet 5735): "): File, Open
// lists them under "-- RECORD AS READ FROM THE FILE --", and the drivers print the same
// lines on standard error. In the order the list gives them: the reader's report, the
// fields whose text was decomposed, a MARC-8 record kept in UTF-8, what filing moved.

#include <string>
#include <string_view>
#include <vector>

class Utf8MarcRecordClass;

// "record N (place): ", the start of each line.
std::string LoadLinePrefix(long number, const std::string& place);

// One line for each line of a record's load report (`LoadReport()`).
void AddReportLines(std::vector<std::string>& lines, const std::string& prefix, const std::string& report);

// The tags of a MARCXML record element's fields whose text holds characters the reader
// decomposes (it decomposes each subfield as it reads it), found before it is read.
std::vector<std::string> XmlFieldsDecomposed(Utf8MarcRecordClass& record, const std::string& element);

// The line naming the fields whose text reading decomposed (the record is kept in
// decomposed form, and written so), by tag; none for no field.
void AddDecomposedLine(std::vector<std::string>& lines, const std::string& prefix, const std::vector<std::string>& tags);

// The line for an ISO 2709 record whose Leader/09 is blank (MARC-8) and that is kept in
// UTF-8, as the window keeps every record it opens.
void AddMarc8KeptInUtf8Line(std::vector<std::string>& lines, const std::string& prefix);

// The lines of an ISO 2709 record read into `record` from `asRead`: its load report, the
// fields decomposed, and the MARC-8 line when the record is kept in UTF-8.
void AddIsoRecordLines(std::vector<std::string>& lines, const std::string& prefix, const Utf8MarcRecordClass& record,
                       std::string_view asRead, bool keptInUtf8);

// The lines of what filing moved (FilingChangesBetween) between `asRead`, the record as its
// file held it, and `filed`, the record written after it was filed; `read`, when given, is
// the record read from `asRead`, whose decompositions the comparison takes over.
void AddFilingLines(std::vector<std::string>& lines, const std::string& prefix, std::string_view asRead,
                    std::string_view filed, const Utf8MarcRecordClass* read = nullptr);
// The same with `filed` the record itself (read from `asRead`) after it was filed, settled as a write settles it
// and compared by the fields its text would hold, nothing written (but for a record longer
// than a leader can state against a file's ISO 2709 text, whose written directory is what
// the text form compares). The text written then is given in `written` (else it is left
// empty), for a caller that would write the record again unchanged.
void AddFilingLines(std::vector<std::string>& lines, const std::string& prefix, std::string_view asRead,
                    Utf8MarcRecordClass& filed, std::string& written);
// The same with `asRead` the record as it was read, held and not written (a MARCXML record
// longer than a leader can state): both records are settled as a write settles them and
// compared by the fields their texts would hold, nothing written.
void AddFilingLines(std::vector<std::string>& lines, const std::string& prefix, Utf8MarcRecordClass& asRead,
                    Utf8MarcRecordClass& filed);
// The same for a MARCXML record just read into `record`: its fields in the document's order
// (XmlFieldsAsRead) against those the record, filed when it was read, would write.
void AddXmlFilingLines(std::vector<std::string>& lines, const std::string& prefix, Utf8MarcRecordClass& record);
