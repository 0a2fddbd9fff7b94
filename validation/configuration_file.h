#pragma once

// A configuration file of the validator read whole. A file that is not there reads as
// before (each reader knows whether it may be missing); one that is there but cannot be
// read (a folder in its place, no permission) is named with its path and the reason in
// one notice, which also says what the validator does without it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/configuration_notices.h"

class CertanClassUtf8;

// True with the file's content; false when it cannot be read, after the notice
// "The configuration file PATH could not be read: REASON. WITHOUT" (given once per text)
// unless the file does not exist.
bool ReadConfigurationFile(CertanClassUtf8& validator, const std::filesystem::path& file, std::string& content,
                           const std::string& without);

// A file the validator needs that is not in its folder (the code lists, the rules): named
// once per text as "The configuration file PATH is missing. WITHOUT", so that what goes
// without it is never taken for a sound result. Where a file may be missing, its reader
// says nothing.
void TellMissingConfigurationFile(CertanClassUtf8& validator, const std::filesystem::path& file,
                                  const std::string& without);

// The rows a validator's reader skipped (ConfigurationRowProblems), told under "Reading the
// configuration" in the validator's notices, when there are any.
void TellConfigurationRows(CertanClassUtf8& validator, const ConfigurationRowProblems& problems);

// A configuration file in the INI layout read through the INI service, checked as a whole
// when it is read: a row that is neither a comment (";" or "#"), a section header nor
// KEY=VALUE is named with its line (the service passes over it), and a file that lacks a
// section of `sections`, or whose last row has no line end, is said to be cut short, with
// `cut` saying what that does ("Codes those sections hold are reported as undefined.").
// A file that is not there is passed over, as the service passes over it.
// `rowCheck`, when given, says why a KEY=VALUE row of a section cannot be taken (empty when
// it can). `tellUnreadable` false: a file that is there but cannot be read is passed over
// unnamed (another reader of it names it). True when nothing was told and the file, if
// there, was read.
bool CheckIniConfigurationFile(CertanClassUtf8& validator, const std::filesystem::path& file,
                               const std::vector<std::string>& sections, const std::string& cut,
                               const IniRowCheck& rowCheck = nullptr, bool tellUnreadable = true);

// The rows of the tag tables (master.cfg's field lists, a per-hundred table's indicator
// and subfield sections): why a row cannot be taken, empty when it can. The readers skip
// such a row; the check at reading names it.
std::string MasterFieldRowProblem(std::string_view value);
std::string IndicatorRowProblem(std::string_view value);
std::string SubfieldRowProblem(std::string_view value);

// A row of the obsolete-element files ("authobs.cfg", "bibobs.cfg") in its section: an
// obsolete subfield ([Subfields]: "022=lmm A 0000", the key a tag and an optional digit,
// the three codes, the formats and the date), an obsolete country or language code
// ([CountryObsolete], [LanguageObsolete]: "1=ac Ashmore and Cartier Islands"), an obsolete
// fixed-field value ([Leader], [007x], [008x], a key opening with a digit: position,
// length, codes, formats and date); why the readers cannot take it, empty when they can.
std::string ObsoleteRowProblem(std::string_view section, std::string_view key, std::string_view value);
// A row of bibsup.cfg's [FixedFieldLengths] ("007a=2,8": the least and the most length of
// the field of that kind, or one length); why it cannot be taken, empty when it can.
std::string FixedFieldLengthRowProblem(std::string_view value);

// A row of the fixed-field tables ("amarcfix.cfg", "bmarcfix.cfg"): a definition (name,
// value list, position, length, each ended by a comma), a code of a value list (KEY=VALUE), a
// section header or a comment. Why a row cannot be taken, empty when it can; a definition's
// position and length are numbers the tables hold (at most 9999).
std::string FixedFieldRowProblem(std::string_view row);
// The table `file` checked as a whole when the tables are read: the rows FixedFieldRowProblem
// refuses, which the readers skip, named with their lines in one notice. A file that is not
// there is passed over.
void CheckFixedFieldTable(CertanClassUtf8& validator, const std::filesystem::path& file);
