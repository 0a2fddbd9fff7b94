#pragma once

// A configuration file that is there but cannot be read (a folder in its place, no
// permission) is named once in a run, with its path, the system's reason and what the
// program does without it: "The configuration file PATH could not be read: REASON.
// WITHOUT", titled "Reading the configuration", as the validator names its own files.
// The readers below the validator have no message channel of their own: they tell it
// here, and the program shows it where the validator's notices go.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "record/order/refused_rows.h"

// The notice's title and text for an unreadable configuration file.
inline constexpr const char* kConfigurationNoticeTitle = "Reading the configuration";
std::string ConfigurationFileProblem(const std::filesystem::path& file, const std::string& reason,
                                     const std::string& without);

// The notice for `file`, told once per text through the display (kept for the display
// when none is installed yet).
void NoteUnreadableConfigurationFile(const std::filesystem::path& file, const std::string& reason,
                                     const std::string& without);

// The file `name`, looked up case-insensitively in `folder`, read whole: true with its
// content. False when it is not there (in silence: each reader knows whether it may be
// missing) or is listed in the folder but cannot be read (told as above).
bool ReadConfigurationText(const std::filesystem::path& folder, const std::string& name, std::string& content,
                           const std::string& without);

// The rows of one configuration file that its reader could not take, told in one notice
// once the file is read: "The configuration file PATH has rows that cannot be read; they
// were skipped: line N: WHY; ...". A file damaged throughout is told in one notice, not
// one a row: the first ten rows are named and the others counted. Every reader of the
// configuration folder names its damaged rows through this one class.
class ConfigurationRowProblems {
public:
    explicit ConfigurationRowProblems(std::filesystem::path file) : file_(std::move(file)) {}
    // Line numbers count from 1, as an editor shows them.
    void Add(long line, const std::string& why);
    bool Empty() const { return count_ == 0; }
    long Count() const { return count_; }
    // The notice's text; empty when every row was taken.
    std::string Text() const;
    // The notice told once per text through the display, as an unreadable file is (the
    // readers below the validator; the validator tells its own).
    void Tell() const;

private:
    std::filesystem::path file_;
    std::string named_;
    long count_ = 0;
};

// Why a row of text cannot be taken as it stands: "the row is not UTF-8 text", "the row
// holds a control character" (a tab too, for a list of one term a row); empty when it can.
std::string ConfigurationTextProblem(std::string_view row);

// Why the key of a table keyed by a term's matching form cannot be found: such a key writes
// each blank as "_", so one holding a blank never answers a look-up. Empty when it can.
std::string UnderscoredKeyProblem(std::string_view key);

// A configuration file in the INI layout (`content`, read from `file`) checked as a whole:
// a row that is neither a comment (";" or "#"), a section header nor KEY=VALUE is named
// with its line (the INI service passes over it), as is one `rowCheck` refuses; a file that
// lacks a section of `sections`, or whose last row has no line end, is said to be cut short,
// with `cut` saying what that does. The notices' texts, none when the file is sound.
std::vector<std::string> IniConfigurationProblems(const std::filesystem::path& file, std::string_view content,
                                                  const std::vector<std::string>& sections, const std::string& cut,
                                                  const IniRowCheck& rowCheck = nullptr);

// True the first time `file` is met in its present state (its time and size), for a reader
// that checks a file as a whole once for each state of it; the notices' memory is forgotten
// with the rest.
bool FirstCheckOfConfigurationState(const std::filesystem::path& file);

// The file `name` of `folder` (looked up case-insensitively) checked as above, once for
// each state of the file (its time and size), its notices told once per text through the
// display; a file that is not there, or cannot be read, is passed over (the reader tells
// the latter with what it does without the file).
void CheckIniConfigurationText(const std::filesystem::path& folder, const std::string& name,
                               const std::vector<std::string>& sections, const std::string& cut,
                               const IniRowCheck& rowCheck = nullptr);

// "Country.cfg" (the MARC country codes, section [Country]): why a row cannot be taken for
// a code and its name; empty when it can.
std::string CountryRowProblem(std::string_view key, std::string_view value);
// The folder's "Country.cfg" checked by CountryRowProblem, told as above; every reader of
// the file calls it before it reads.
void CheckCountryConfiguration(const std::filesystem::path& folder);

// "gacs.2.cfg" (the MARC geographic area codes): why a row of [GACs] (key the code with
// each "-" written "H", value its name) or [GACsByCountry] (key a place's matching form with
// "_" for each blank, value its code) cannot be taken; empty when it can.
std::string GacRowProblem(std::string_view section, std::string_view key, std::string_view value);
// The folder's "gacs.2.cfg" checked by GacRowProblem, told as above.
void CheckGacConfiguration(const std::filesystem::path& folder);

// "lang.cfg" (the MARC language codes [Language] and the ISO 639-3 codes [LanguageIso639]):
// why a row cannot be taken for a code of three lower-case letters ("*" first for a
// discontinued one) and its name; empty when it can.
std::string LanguageRowProblem(std::string_view key, std::string_view value);

// "MusicMedium.Lcmpt.txt" (the medium of performance terms): why a row of [Instruments] or
// [Ensembles] (key a term's comparison form with "_" for each blank, value its label) cannot
// be taken; empty when it can.
std::string MusicMediumRowProblem(std::string_view section, std::string_view key, std::string_view value);
// The file `file` (a path; its name looked up case-insensitively in its folder) checked by
// MusicMediumRowProblem, told as above; every reader of the file calls it before it reads.
void CheckMusicMediumConfiguration(const std::filesystem::path& file);

// A row of a list read by number from 1 up to the first number missing: why the row keyed
// `key` is never reached, `expected` the number the list's next row takes; empty, and
// `expected` counted on, when it is that row.
std::string NumberedRowProblem(std::string_view key, long& expected);

// "RdaCodes.cfg" (the RDA content, media and carrier types, [Field336], [Field337] and
// [Field338], read by number): why a row cannot be taken: NumberedRowProblem, or its value
// is not a term, "/" and a code. Empty when it can.
std::string RdaCodeRowProblem(std::string_view key, std::string_view value, long& expected);
// The folder's "RdaCodes.cfg" checked by RdaCodeRowProblem, told as above.
void CheckRdaCodesConfiguration(const std::filesystem::path& folder);

// The rows a reader refused (ConfigurationRowProblems), a file cut short and a file that
// could not be read, as the reader reported them, told as above: the notices' one home for
// the readers of the record library ("DidIvar.cfg", the order files), which report through
// SetRefusedRowsSink.
void TellRefusedRows(const RefusedRowsReport& report);

// TellRefusedRows made the record library's sink of refused rows.
void InstallConfigurationRowNotices();

// Where the notices are shown (title, text); empty: they wait, and are shown when a
// display is installed.
void SetConfigurationNoticeDisplay(std::function<void(const std::string&, const std::string&)> display);

// The notices' memory forgotten (a new run, in tests).
void ResetConfigurationNotices();
