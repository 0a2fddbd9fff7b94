#pragma once

// Music-field helpers the record operations call: thematic index numbers for a
// 383 and the target of the 650-to-382 converter.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Utf8MarcRecordClass;

namespace PellworthMusicFieldsEtc {

// One catalogue of a composer: the code for 383 $d and the number prefix.
struct ThematicCatalogue {
    std::string CatalogueCode;
    std::string NumberPrefix;
};

struct ComposerEntry {
    std::string Composer;  // comparison form
    int CatalogueCount = 0;
    std::vector<ThematicCatalogue> Catalogues;
};

// The composer table of "ComposerThematic.Authorized.txt", loaded once per run.
struct ComposerThematicState {
    std::unordered_map<std::string, int> ComposerIndex;  // comparison form -> position from 1
    std::vector<ComposerEntry> ComposerList;
    int ComposerCount = 0;
    // The composer whose keyboard works have a catalogue of their own: a text looked
    // for in the composer part (comparison form) and a word looked for in the code of
    // the keyboard catalogue. Both empty: no composer is treated apart.
    std::string ApartComposerText;
    std::string ApartKeyboardCodeWord;
};

ComposerThematicState& ComposerThematic();
// Empties the table so that the next caller loads it again (tests; a changed folder).
void ClearComposerThematicIndexes();

void LoadComposerThematicIndexes(Utf8MarcRecordClass& record);

// Whether text is a number of one of the catalogues of the composer of the record's
// 1XX; on true code is the catalogue's code and source "mlati", and a number that
// lacks the full stop ending the prefix has it put in.
bool FindThematicIndexNumber(std::string& text, std::string& catalogueCode, std::string& sourceCode,
                             Utf8MarcRecordClass& record);
// The (catalogue code, number prefix) entries of a composer key; empty when the
// composer is not known.
std::vector<std::pair<std::string, std::string>> ComposerThematicEntries(const std::string& composerKey);


// One medium of performance found in a title.
struct MediumEntry {
    std::string term;
    int performers = 0;
    std::string code;
};

// The media of performance of the first 1XX's $m: 0 nothing to read, 1 found, 2 found
// with the $m to be replaced by resultText, 4 not convertible (resultText says why).
int AnalyzeEnsembleTitle(Utf8MarcRecordClass& record, std::vector<MediumEntry>& media, std::string& resultText);
// Adds to `record` the 382 of such media (first indicator 0): each medium's subfield ($a
// when it names none), its term and $n its count, finished by Build382, and "$2 lcmpt"
// at its end when every term is a label of the medium vocabulary ("MusicMedium.Lcmpt.txt"
// in the record's configuration folder) as it stands. The new 382 is left current.
void AddMedium382(Utf8MarcRecordClass& record, const std::vector<MediumEntry>& media);
// The media of a standard ensemble named by a title's medium statement (comparison
// form), some only with an ensemble word as title ("STRINGS" under "QUARTETS"); empty
// when the statement names none.
std::vector<MediumEntry> StandardEnsembleMedia(const std::string& statement, const std::string& title);
// A term of "MusicMedium.Lcmpt.txt" in the record's configuration folder, or its other
// grammatical number: its form there and whether it names an ensemble.
bool LookUpMediumTerm(const std::string& term, std::string& form, bool& isEnsemble, Utf8MarcRecordClass& record);
// Whether a medium term is written in the plural of a vocabulary term ("cornets" of cornet):
// the term itself not in the medium file, its singular there.
bool IsPluralMediumTerm(const std::string& term, Utf8MarcRecordClass& record);
// Completes the record's current 382.
void Build382(Utf8MarcRecordClass& record);
// Where the closing source and links of a 382 begin, 0-based in its subfield codes (a field
// with $a, $n and $2 gives "an2"): at its last $2 and the $0 and $1 after it; with no $2
// there, at the $0 and $1 that end the field. A $0 or $1 just before the $2 links the term
// it follows and stays with it. The codes' size when the field ends with none of them.
size_t Closing382Start(const std::string& codes);
// Gives every 383 without $2 and $d the code of the composer's matching catalogue;
// true when at least one 383 gained $d.
bool Add383ThematicIndexCode(Utf8MarcRecordClass& record);

}  // namespace PellworthMusicFieldsEtc

namespace Music650To382 {
class Music650To382Class;
}  // namespace Music650To382

namespace PellworthMusicFieldsEtc {
// The music fields a record gives, one "tag indicators text" line each: the 382, the
// 6XX-to-655 and the 348 candidates of a music bibliographic record (nothing for other
// records), the 382 of
// the medium statement and the 383 of a thematic-index number of a name/title
// authority record. The record's fields stay as they were.
std::vector<std::string> MusicFieldLines(Utf8MarcRecordClass& record, Music650To382::Music650To382Class& converter);

// The 382 text ($a/$b ... $2 lcmpt) of the medium statement in the $m of the record's
// first 1XX, read as a title's medium statement is, for media the term table of
// AnalyzeEnsembleTitle does not know ("violoncello, piano", "organ, orchestra"); empty
// unless the vocabulary holds every term.
std::string HeadingMediumStatement382(Utf8MarcRecordClass& record, Music650To382::Music650To382Class& converter);

// The program's music converters, their tables read from the configuration folder (read
// again only for another folder): with lookups, one that may ask the vocabulary's web
// service for a term; without, one that never does.
Music650To382::Music650To382Class& ProgramMusicConverter(const std::string& configurationFolder, bool lookups);
}  // namespace PellworthMusicFieldsEtc

namespace Music650To382 {
// Whether the authority create operation's converter makes its 382 fields for an
// authority record.
void SetParm_Music382TargetRecordIsAuthority(bool value);
}  // namespace Music650To382
