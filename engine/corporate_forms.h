#pragma once

// Word lists and reference builders of corporate, meeting and series headings.

#include <string>

#include "engine/word_runs.h"

inline const char* const kMeetingWordList =
    "*ASSEMBLY*BRIEFING*COLLOQUIUM*CONFERENCE*CONGRESS*CONSULTATION*CONVENTION*CONVOCATION*"
    "COURSE*DIALOG*DIALOGUE*FORUM*INSTITUTE*MEETING*MULTICONFERENCE*PROGRAM*PROGRAMME*"
    "ROUND TABLE*ROUNDTABLE*SCHOOL*SEMINAR*SHORT COURSE*SHORTCOURSE*STUDY GROUP*SUMMER SCHOOL*"
    "SUMMERSCHOOL*SYMPOSIUM*TRAINING COURSE*WINTER SCHOOL*WORK GROUP*WORKGROUP*WORKING GROUP*"
    "WORKINGGROUP*WORKSHOP**CHTENIIA*GESPRACH*KOLLOQUIUM*KONFERENCE*KONFERENSEN*KONFERENCJA*"
    "KONFERENTSIIA*SAMMANA*SHKOLA*SIEZD*SOVESHCHANIE*SZKOLA*SYMPOSION*SYMPOZIUM*SYMPOZJUM*"
    "TAGUNG*TRIENNALE*";
inline const char* const kMeetingQualifierList =
    "*BILATERAL*EXPERT*PARLIAMENTARY*INTER PARLIAMENTARY*INTERNATIONAL*JOINT*NATIONAL*REGIONAL*"
    "TRI LATERAL*TRILATERAL*TRIPARTITE*UNITED NATIONS*UNITED STATES*";
inline const char* const kRoyalWordList =
    "*IMPERATORSKOE*IMPERATORSKII*IMPERATORSKAIA*IMPERIAL*KAISERL*KAISERLICH*KAISERLICHE*KGL*"
    "KONGELIGE*KONIGL*KONIGLICH*KONIGLICHE*KONIGLICHER*KONIGLICHES*KONINKLIJK*KONINKLIJKE*KUNGL*"
    "KUNGLIGA*KONINKLIJK*REALE*REGIA*REGIO*ROYAL*";
inline const char* const kGovernmentLevelList = "*STATE*COUNTY*TOWNSHIP*CITY*";
inline const char* const kAgencyWordList =
    "*ADMINISTRATION*AGENCY*AUTHORITY*BOARD*BUREAU*COMMISSION*COMMITTEE*DEPT*DIRECTORATE*DIV*"
    "DIVISION*GROUP*INSPECTORATE*OFFICE*PANEL*SECRETARIAT*SECTION*SERVICE*TASK*UNIT*WORKING*";

inline const char* const kQuestionTitle = "Create series authority record";
inline const char* const kAbbreviationPrompt =
    "A word in your series heading may be an abbreviation, which may call for a 4XX field.\n\n"
    "If this is an abbreviation, please supply the full form.\n"
    "If it is not an abbreviation, or if you do not wish a 4XX field, remove the text from the "
    "box below";
inline const char* const kAmpersandPrompt =
    "Please supply an equivalent for the ampersand ('&' or '+') in the series name, for use in "
    "a 4XX field.\n\n"
    "If you don't want a 4XX with an equivalent for the ampersand, remove the text from the box "
    "below.";

bool IsConferenceWord(const std::string& word);
void IsMeetingQualifierWord(bool& result, const std::string& word);
bool HasNoLowercaseLetter(const std::string& text);

void BuildSpelledOutReference(std::string& references, const std::string& tag,
                              const std::string& indicators, bool& made, const WordArray& words,
                              int count, const std::string& tail);
void BuildRoyalWordReference(std::string& joined, std::string& other, bool& made,
                             const WordArray& words, int count, bool particleMode,
                             bool& longerFormFlag, std::string& references,
                             const std::string& tag, const std::string& indicators,
                             const std::string& tail);
void BuildJurisdictionUnitReference(const std::string& tag, const std::string& indicators,
                                    const std::string& heading, std::string& references);
// A government body entered under its jurisdiction through intervening units
// ("United States.$bDept. of State.$bBureau of International Information Programs"):
// the variant of the jurisdiction and the lowest unit alone ("United States.$bBureau of
// International Information Programs").
void BuildWithoutInterveningUnitsReference(const std::string& tag, const std::string& indicators,
                                           const std::string& heading, std::string& references);
void ExpandSaintAndRoyalAbbreviation(std::string& word);
// The initialism a source prints in parentheses right after a body's name ("Metro-Goldwyn-
// Mayer (MGM)"), its letters the initials of the name's words (hyphened parts counted as
// words, lower-case words such as "of" passed over or not); empty when the source gives none.
std::string InitialismPrintedWithName(const std::string& name, const std::string& sourceText);
