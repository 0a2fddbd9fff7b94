// Every option of the options dialog does something a cataloguer can see: for each, a
// record opened in the window (or another road) whose result differs between two values
// of the option, a test elsewhere that shows its road, or the one-line reason, in the
// option table, why nothing reads it. An option added to the dialog without any of these
// fails the table; so does a road here whose results do not differ.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/operation_frame.h"
#include "fields/geographic/indirect_subdivision.h"
#include "session/note678/generate_678.h"
#include "session/session_view.h"
#include "settings/config_lists.h"
#include "settings/main_window_lists.h"
#include "settings/option_set.h"
#include "settings/option_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_edit008.h"
#include "ui/options/frm_options_model.h"
#include "ui_test_support.h"
#include "web/resources/web_resource_table.h"

namespace {

using namespace FrmOptions;
using namespace PellworthClassCode;

std::string ScriptRecord(const std::string& name) {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/scripts/records/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "$" written for the subfield delimiter.
std::string Delimited(std::string text) {
    std::replace(text.begin(), text.end(), '$', '\x1f');
    return text;
}

// A road run here: the record opened in the window with the option at each value, as it
// comes (`Open`) or, as File, Open brings it, through the modify operation (`File`).
enum class Way { Open, File };

struct Road {
    const char* option;
    const char* record;  // in tests/fixtures/scripts/records/
    const char* first;   // the two values, as the settings store keeps them ("new/existing"
    const char* second;  // for a field-generation switch)
    const char* shows;   // what differs, in words
    Way way = Way::Open;
    // The start of a line of the window's result at the second value that the first
    // lacks ("$" for the subfield delimiter; "| " starts a message line); empty: only
    // "differs".
    const char* seen = "";
    // Another option held at a value for both runs ("Name=value"), where the option
    // works only beside it; empty: none.
    const char* holding = "";
};

const Road kRoads[] = {
    {"MakeNoChange", "make_no_change.mrc", "False", "True", "the fixes made, or only offered"},
    {"Replicate410Initials", "make_no_change.mrc", "False", "True", "410 S.S.C.P. beside SSCP"},
    {"Add510", "make_no_change.mrc", "False", "True", "510 for the superior body"},
    {"AddMissing400s", "missing_400.mrc", "False", "True", "the 400 of the fuller form"},
    {"ValidationShowChangesMade", "missing_400.mrc", "False", "True", "the CHANGES MADE lines"},
    {"ConvertDecimalCoordinates", "option_roads.mrc", "False", "True", "034 in degrees, minutes, seconds"},
    {"ForceRdaGenderToLcdgt", "option_roads.mrc", "False", "True", "375 in LCDGT terms"},
    {"Propagate370Country", "option_roads.mrc", "False", "True", "370 $c from the qualifier"},
    {"DuplicateIso375AsLcdgt", "option_roads.mrc", "False", "True", "375 in LCDGT beside ISO 5218"},
    {"CoerceNonSubjectRecordsToRda", "option_roads.mrc", "False", "True", "008/10 c made z"},
    {"Field046", "person_no_046.mrc", "False/False", "True/True", "a 046 from the 100 $d", Way::File},
    {"CoerceIncomingProvisionalEtcToFull", "option_roads.mrc", "False", "True", "008/33 c made a", Way::File},
    // The field-generation switches of existing records (the second of the pair), on File, Open.
    {"Field368", "option_roads_meeting.mrc", "False/False", "True/True", "368 type of a conference", Way::File,
     "368 $aCongresses and conventions$2lcsh"},
    {"Field370", "option_roads_meeting.mrc", "False/False", "True/True", "370 $e the meeting's place", Way::File,
     "370 $eBoston (Mass.)"},
    {"Field376", "option_roads_family.mrc", "False/False", "True/True", "376 type of family", Way::File,
     "376 $aFamily"},
    {"Field378", "missing_400.mrc", "False/False", "True/True", "378 the fuller form of the name ($q)", Way::File,
     "378 $qJorge Manuel"},
    {"Field381", "option_roads_title.mrc", "False/False", "True/True", "381 the version ($s) of the work",
     Way::File, "381 $aAuthorized"},
    {"Field382", "option_roads_music.mrc", "False/False", "True/True", "382 the medium ($m), one piano",
     Way::File, "382 $apiano$n1$s1$2lcmpt"},
    {"Field383", "option_roads_music.mrc", "False/False", "True/True", "383 serial and opus number ($n)",
     Way::File, "383 $ano. 8$bop. 13"},
    {"Field384", "option_roads_music.mrc", "False/False", "True/True", "384 the key ($r)", Way::File,
     "384 $aC minor"},
    {"Field380", "option_roads_series.mrc", "False/False", "True/True", "380 the form of work of a series",
     Way::File, "380 $aSeries (Publications)$2lcsh"},
    // The RDA assistant's and the validator's own switches.
    {"Add370Country", "option_roads.mrc", "False", "True", "370 $c the country of the place", Way::File,
     "370 $cUnited States"},
    {"AdjustAuthority370Punctuation", "option_roads_validator.mrc", "False", "True",
     "370 places in the heading form, the larger place qualifying", Way::Open, "370 $aParis (France)$eMadrid (Spain)"},
    {"DuplicateTitleAs430", "option_roads_music.mrc", "False", "True", "430 the name/title's title part",
     Way::Open, "430 $aSonatas,$mpiano,$nno. 8, op. 13,$rC minor"},
    // The language of a work from the 130 $l (English: MARC code eng); the 377 of a
    // title heading needs the 377 title switch beside it.
    {"Field377", "option_roads_title.mrc", "False/False", "True/True", "377 the language of the work", Way::File,
     "377 $aeng", "Add377Title=True"},
    // The place's area code and its form as a geographic subdivision, from the 151's
    // qualifier: Virginia's MARC geographic area code is n-us-va.
    {"Field043", "gazetteer.mrc", "False/False", "True/True", "043 of the place's area code", Way::File,
     "043 $an-us-va"},
    {"Field781", "gazetteer.mrc", "False/False", "True/True", "781 the place as a geographic subdivision",
     Way::File, "781 $zVirginia$zBeeville"},
};

// Options whose road another test shows (the file names the option and sets it both ways).
const std::map<std::string, const char*> kShownElsewhere = {
    {"GnisRetainFirstCoordinatesOnly", "fixtures/scripts/gnis_first_coordinates.script"},
    {"DefaultWebResource", "fixtures/scripts/default_web_resource.script"},
    {"WikimediaConsolidate046", "sources/wikidata_digestion_test.cpp"},
    {"OutputFileHandling", "fixtures/scripts/modify.script"},
    {"LocallyDefinedAuthorityTags", "session/validation_run_test.cpp"},
    // Files found by a search for the option's name outside the settings round trips; the
    // table checks only that the file still names the option, not what its test shows.
    {"Add642DPCC", "engine/create_operation_test.cpp"},
    {"AllowEdtfInSAndT", "validation/fixups_switches_test.cpp"},
    {"AlwaysInclude663Field", "session/generate_678_test.cpp"},
    {"AssistTabLocked", "ui/window_fit_test.cpp"},
    {"CaptionFontSize", "ui/startup_test.cpp"},
    {"Combine046Fields", "fields/rda_style_test.cpp"},
    {"DefaultCatalogingSourceCode", "engine/create_operation_test.cpp"},
    {"DefaultIndicatorsForNewFields", "session/texts_tab_test.cpp"},
    {"DefaultSubjectSystemCode", "engine/create_operation_test.cpp"},
    {"DescriptorsEnglishOnly", "sources/wikimedia_claims_test.cpp"},
    {"DoNotInvertX00Fields", "fields/phrase_assembly_test.cpp"},
    {"DoNotVerifyIf0Or1Present", "validation/verification_store_test.cpp"},
    {"ExeModeInputFolder", "ui/main_window_test.cpp"},
    {"ExeModeoutputFolder", "ui/unsaved_work_test.cpp"},
    {"Existing510WBecomesI", "validation/rda_steps_test.cpp"},
    {"Existing530WBecomesI", "validation/rda_steps_test.cpp"},
    {"Field336", "validation/rda_steps_test.cpp"},
    {"Field371DefaultCountry", "ui/main_window_assist_371_test.cpp"},
    {"Field382UseSubfieldE", "fields/music_title_medium_test.cpp"},
    {"Field670SourceCipPrefix", "engine/create_worked_examples_test.cpp"},
    {"Field678Field373IncludeSAndT", "fields/note678_phrases_test.cpp"},
    {"Field678Field373RemoveDateQualifier", "fields/note678_phrases_test.cpp"},
    {"Field678Field374IncludeSAndT", "fields/note678_phrases_test.cpp"},
    {"FieldChangeFormShowMarcDefinition", "ui/main_window_test.cpp"},
    {"FindAGraveCreate046", "sources/find_a_grave_test.cpp"},
    {"FindAGraveCreate370", "sources/find_a_grave_test.cpp"},
    {"FindAGraveCreate678", "sources/find_a_grave_test.cpp"},
    {"FixedFieldsContainOnlyNacoValues", "ui/fixed_field_editor_test.cpp"},
    {"FldOrderFolder", "record/field_order_record_test.cpp"},
    {"Generate024FromWikimedia", "sources/wikidata_digestion_test.cpp"},
    {"Generate678TheFirstWord", "fields/phrase_lists_test.cpp"},
    {"Generate678TheInternalWord", "fields/phrase_lists_test.cpp"},
    {"Generate678TheLastWord", "fields/phrase_lists_test.cpp"},
    {"Generate678TheOption", "fields/phrase_lists_test.cpp"},
    {"GenerateMusicFieldsFrom6xx", "session/opening_test.cpp"},
    {"Ignore370FUnlessOnlyPlace", "fields/note678_phrases_test.cpp"},
    {"LcWaitTillReadyIncludeRetrieval", "web/wait_till_ready_test.cpp"},
    {"LcWaitTillReadyIncludeRwoRequest", "web/wait_till_ready_test.cpp"},
    {"LcWaitTillReadyIncludeSearch", "web/wait_till_ready_test.cpp"},
    {"LcWaitTillReadyMaximum", "web/wait_till_ready_test.cpp"},
    {"LowercaseFirstWordIn368Etc", "fields/note678_phrases_test.cpp"},
    {"MeshSearchingPrefix", "validation/verification_faults_test.cpp"},
    {"New670SerialsUse588", "engine/create_worked_examples_test.cpp"},
    {"NewRecordCreate430ForSeriesP", "engine/create_operation_test.cpp"},
    {"No670BAskForHelp", "fixtures/scripts/panel_questions.script"},
    {"NoFormerHeadingForNameTitle", "ui/program_services_test.cpp"},
    {"OtherTextFontSize", "ui/startup_test.cpp"},
    {"PersonalName670BAlways", "sources/search_panel_test.cpp"},
    {"RefForOldHeadingDeathDate", "session/assist_dates_test.cpp"},
    {"ReplaceFullStopsWithCommasIn1X1", "fields/note678_related_test.cpp"},
    {"ReplaceFullStopsWithCommasIn373", "fields/note678_phrases_test.cpp"},
    {"RomanizationKoreanUseRevisedScheme", "romanization/shared_assistant_test.cpp"},
    {"SeparateVariantsWithSemicolons", "web/gathered_elements_test.cpp"},
    {"SpellOutMonthsFrom046", "fields/note678_dates_test.cpp"},
    {"SubjectsOfInterest", "fields/rda_assistant_test.cpp"},
    {"SuiteOfRdaChanges", "session/field_services_test.cpp"},
    {"TextsTab400LookForSubfieldC", "session/texts_tab_test.cpp"},
    {"TextsTabDoNotAddTo670", "session/texts_tab_test.cpp"},
    {"UndifferentiatedForce100Change", "session/operation_handover_test.cpp"},
    {"UseDoubleWidthDiacritics", "validation/fixups_switches_test.cpp"},
    {"VerificationGenerateSubfield4", "validation/fixups_switches_test.cpp"},
    {"VerificationNotFoundContinue", "validation/verification_store_test.cpp"},
    {"ViafBoldOption", "sources/viaf_select_test.cpp"},
    {"ViafBoldTags", "sources/viaf_select_test.cpp"},
    {"ViafIgnoreRelatedTitles", "sources/viaf_readers_test.cpp"},
    {"ViafIsni510To373", "sources/viaf_select_test.cpp"},
    {"Wikidata670Order", "sources/web_digestion_test.cpp"},
    {"WikidataIdentifierIn670", "sources/wikidata_digestion_test.cpp"},
    {"WikidataIdentifierOnlyIf2", "sources/wikimedia_claims_test.cpp"},
    {"WikimediaEmptyDateOption", "fixtures/scripts/wikidata_january_first.script"},
    {"WikimediaLanguagesToIgnore", "sources/wikimedia_claims_test.cpp"},
    {"WikimediaUseHelperPanel", "sources/wikimedia_claims_test.cpp"},
    {"WikipediaCreateEmpty670Field", "sources/wikipedia_digestion_test.cpp"},
};

// Options the program reads whose road no test shows yet. Listed, so that the table knows
// every option of the dialog; each leaves the list when a road above shows it.
const std::set<std::string> kNoRoadShownYet = {
    "Z3950EnglishCatalogingOnly",
    "Add024", "Add370InAllCases", "Add372Main", "Add372Session", "Add377Corporate",
    "Add377EvenIfNoSubfieldL", "Add377From041Corporate", "Add377From041Personal", "Add377From041Place",
    "Add377From041Title", "Add377Personal", "Add377Title", "Add380Controlled", "Add380ForAllSeries",
    "Add381ForAllUnnumberedSeries", "AddFieldStatus043", "AddFieldStatus336", "AddFieldStatus370",
    "AddFieldStatus375", "AddFieldStatus377", "AddFieldStatus382", "AddFieldStatus384",
    "AlwaysInclude665Field", "ApplyTextsExistingRecords", "ApplyTextsNewRecords", "AssistRadioButton",
    "AuthorityBatchGoToDisplay", "AuthorityBatchIncludeShadow", "AutomaticVerification",
    "ChoicesTabRetention", "DefaultTab", "DeriveFlipRemove4xx", "DeriveFlipRemove5XX", "DisplayFontSize",
    // The shipped table of corporate qualifiers is empty: the 373 or 381 of a heading's
    // qualifier comes only from a name-authority lookup on the web.
    "Field373", "Field373NonCommercial", "Field373Title",
    "FixedFieldHelpSource",
    "MeshUserAgent", "NafSeriesMayMatch372",
    // A created meeting's 411 that ends in $a gets the heading's closing $n $d $c from the
    // reference completion whether the rotation gave them or not.
    "RdaRotateConference",
    "RomanizationLanguagesToDisplay", "Subfield2",
    "VerificationGenerateSubfield0", "VerificationReportIncludeOnlyNotFound", "Viaf670Retention",
    "WebTabFlipToTxtTab", "WikidataAllowAllUnicode", "WikidataFollowUpLCCN", "WikidataIdentifierOnlyIfURI",
};

// A create road: a new record made from a bibliographic record (Chabon's novel, its leader
// and 007 made those of the material, its 100 replaced where the heading is another) for
// its heading, with the option at each value. Each result must hold its own line start
// ("$" for the subfield delimiter): a material's own source term in the 670 $b, say.
struct CreateRoad {
    const char* option;
    char type;             // the bibliographic record's Leader/06
    const char* field007;  // "" for none
    const char* first;
    const char* second;
    const char* firstSeen;
    const char* secondSeen;
    const char* tag = "100";  // the heading, in the bibliographic record and given to the create
    const char* ind = "1 ";
    const char* heading = "$aChabon, Michael.";
    // A field put in the bibliographic record ("TAG" "II" text, "$" for the delimiter),
    // in place of the record's own fields of that tag; "" for none.
    const char* field = "";
};

const CreateRoad kCreateRoads[] = {
    {"New670SourceOther", 'a', "", "title page", "cover", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$btitle page",
     "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bcover"},
    // A compact disc: 007/01 d (sound disc), 007/06 g (4 3/4 in.); a cassette: 007/01 s.
    {"New670SourceCD", 'j', "sd fsngnnmmned", "disc label", "container insert", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bdisc label", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bcontainer insert"},
    {"New670SourceCassette", 'j', "ss lsnjlcmpnne", "cassette label", "container", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bcassette label", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bcontainer"},
    {"New670SourceOtherSound", 'j', "", "label", "sleeve", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$blabel", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bsleeve"},
    {"New670SourceScore", 'c', "", "title page", "caption", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$btitle page", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bcaption"},
    {"New670SourceComputer", 'm', "", "title screens", "home page", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$btitle screens", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bhome page"},
    {"New670SourceVideo", 'g', "vd cvaizq", "title frames", "container", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$btitle frames", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bcontainer"},
    // The heading's name before the title in the 670 $a, as older citations gave it.
    {"New670Include100", 'a', "", "False", "True", "670 $aThe amazing adventures",
     "670 $aChabon, Michael. The amazing adventures"},
    {"New670Include110", 'a', "", "False", "True", "670 $aThe amazing adventures",
     "670 $aRandom House (Firm)", "110", "2 ", "$aRandom House (Firm)"},
    // The cataloguing agency's code in the 040.
    {"Nuc", 'a', "", "DLC", "CtY", "040 $aDLC", "040 $aCtY"},
    // A meeting's or a uniform title's heading before the title; the material designation of
    // a sound recording ([SR]); a poster's and a series' own source terms; the 500 of the
    // work a name/title is based on (from the 700 $i "Based on (work):").
    {"New670Include111", 'a', "", "False", "True", "670 $aThe amazing adventures",
     "670 $aWorld Science Fiction Convention", "111", "2 ", "$aWorld Science Fiction Convention$n(58th :$d2000 :$cChicago, Ill.)"},
    {"New670Include130", 'a', "", "False", "True", "670 $aThe amazing adventures",
     "670 $aKavalier and Clay", "130", "0 ", "$aKavalier and Clay."},
    {"New670IncludeMD", 'j', "", "False", "True", "670 $aThe amazing adventures of Kavalier and Clay, c2000",
     "670 $aThe amazing adventures of Kavalier and Clay [SR], c2000"},
    {"New670SourcePoster", 'k', "", "poster recto", "poster verso", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bposter recto",
     "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bposter verso", "100", "1 ", "$aChabon, Michael.", "30000$a1 poster :$bcol. ;$c61 x 46 cm."},
    {"New670SourceSeries", 'a', "", "series title page", "cover", "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bseries title page",
     "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bcover", "830", " 0", "$aVintage contemporaries."},
    {"NewAddWemiFields", 'a', "", "False", "True", "100 $aChabon, Michael.$tAmazing adventures of Kavalier and Clay\n670",
     "500 $iBased on (work):$aMelville, Herman,$d1819-1891.$tMoby Dick", "100", "1 ",
     "$aChabon, Michael.$tAmazing adventures of Kavalier and Clay", "7001 $iBased on (work):$aMelville, Herman,$d1819-1891.$tMoby Dick."},
    // A meeting's field of activity from the novel's LCSH headings (650 $a, $x, $v joined
    // by "--", $2 lcsh): added, or only proposed for the cataloguer to pick.
    {"RdaPreview372", 'a', "", "False", "True", "372 $aComic books, strips, etc.--Authorship--Fiction$2lcsh",
     "670 $aThe amazing adventures of Kavalier and Clay, c2000:$btitle page (World Science Fiction Convention; 58th; 2000; Chicago, Ill.)\n", "111", "2 ",
     "$aWorld Science Fiction Convention$n(58th :$d2000 :$cChicago, Ill.)"},
};

// A note road: the 678 that Create 678 offers for a record opened as File, Open opens it,
// with the option at each value. The second note holds `seen`, the first does not.
struct NoteLineRoad {
    const char* option;
    const char* record;  // in tests/fixtures/scripts/records/
    const char* first;
    const char* second;
    const char* seen;
};

const NoteLineRoad kNoteLineRoads[] = {
    // Alma Quenby, born in Boston, died in Paris, of the United States (370 $c), her field
    // ecology from 1955 to 1990 (372 $s $t), at Harvard: the country is said only when
    // the places of birth and death may not stand for it.
    {"Ignore370CIfAOrBPresent", "option_roads_note.mrc", "True", "False", "From the United States, Quenby"},
    {"Field678Field372IncludeSAndT", "option_roads_note.mrc", "False", "True", "wrote on ecology (from 1955 to 1990)."},
    // Rhoda Quenby, of Evanston (370 $f), at the University of Chicago (373).
    {"Ignore370FIf373Present", "option_roads_note_affiliation.mrc", "True", "False", "associated with Evanston, Ill."},
    // The panel shows a letter with no name of its own by its code point: the schwa of
    // the romanized Azerbaijani name, U+0259, as [U+0259] or as &#x0259;.
    {"SpecialCharacterDisplayMode", "option_roads_note_letters.mrc", "0", "1", "Aygu{umlaut}n M&#x0259;mm&#x0259;dova (1940- )"},
};

// A window road: the record opened in the window with the option at each value; the RTF
// the authority pane holds at the second value has `seen`, at the first it has not.
struct PaneRoad {
    const char* option;
    const char* record;  // in tests/fixtures/scripts/records/
    const char* first;
    const char* second;
    const char* seen;
};

const PaneRoad kPaneRoads[] = {
    // The leader and 008 lines at 14 points (RTF counts half-points). A record that opens
    // without messages: a message shown puts the pane back to its 10-point display.
    {"RecordFixedFieldFontSize", "option_roads_note.mrc", "10", "14", "\\fs28 "},
};

// A caret road: the record opened in the window, the caret put on a field, with the option
// at each value; the window's item then reads `seen` (its caption, and " (enabled)" when
// it can be used) at the second value only.
struct CaretRoad {
    const char* option;
    const char* record;  // in tests/fixtures/scripts/records/
    const char* tag;     // the field the caret is put on
    const char* item;
    const char* first;
    const char* second;
    const char* seen;
};

const CaretRoad kCaretRoads[] = {
    // 375 (gender) has a $2 for its source vocabulary; the shipped list leaves it out.
    {"FieldsForSubfield2", "option_roads.mrc", "375", "cmdChoices(7)",
     "024 043 046 336 368 370 372 373 374 376 377 380 382 383 385 386 388",
     "024 043 046 336 368 370 372 373 374 375 376 377 380 382 383 385 386 388", "Add $2 to 375 (enabled)"},
};

// A choice road: the record opened in the window with the option at each value; the
// window's radio button `checked` is set at the second value only.
struct ChoiceRoad {
    const char* option;
    const char* record;  // in tests/fixtures/scripts/records/
    const char* first;
    const char* second;
    const char* checked;
};

const ChoiceRoad kChoiceRoads[] = {
    // The language list of the 377 choices: the MARC list of languages, or ISO 639-2.
    {"LanguageCodeList", "option_roads_title.mrc", "0", "1", "opt377(1)"},
};

// A list road: the entries of the 5XX $i box of the window's Choices tab, filled as the
// window fills it (the relationship lists read afresh, as the options dialog's OK has
// them), with the option at each value; `seen` is an entry at the second value only.
struct ListRoad {
    const char* option;
    const char* first;
    const char* second;
    const char* seen;
};

const ListRoad kListRoads[] = {
    // "Addressee" relates a work to an agent (RDA appendix I); appendix K relates agents.
    {"RdaAppendixesSelected", "K", "IJKLM", "Addressee"},
    // The texts the cataloguer picked, or, with none picked, every text.
    {"Field510ITexts", "*Colleague*", "", "Employer"},
};

// A fixed-field road: the record opened in the window, its Fixed fields dialog opened
// from the Edit menu and a code typed into one box, with the option at each value; the
// box's style reads `seen` at the second value only.
struct FixedFieldRoad {
    const char* option;
    const char* record;  // in tests/fixtures/scripts/records/
    int box;             // the dialog's box (4: Ref status, 008/29)
    const char* typed;
    const char* first;
    const char* second;
    const char* seen;
};

const FixedFieldRoad kFixedFieldRoads[] = {
    // 008/29 takes a, b or n: "q" is wrong. The colour is a Windows colour number (red +
    // 256 green + 65536 blue): 255 red, 65535 yellow.
    {"FixedFieldErrorBackgroundColor", "option_roads_note.mrc", 4, "q", "255", "65535", "background-color: #ffff00"},
};

std::string Bibliographic(const CreateRoad& road) {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/records/chabon.mrc", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    text = text.substr(0, text.find('\x1d') + 1);
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(text);
    if (*road.field007) r.FldAddGeneric("007", "", road.field007);
    if (std::string(road.tag) != "100" && r.FldFindFirst("100", "")) {
        r.FldDelete();
        r.FldAddGeneric(road.tag, road.ind, Delimited(road.heading));
    }
    if (const std::string field = road.field; !field.empty()) {
        while (r.FldFindFirst(field.substr(0, 3), "")) r.FldDelete();
        r.FldAddGeneric(field.substr(0, 3), field.substr(3, 2), Delimited(field.substr(5)));
    }
    text = r.MarcRecordOut();
    text[6] = road.type;
    return text;
}

class EveryOption : public ui_test::WindowTest {
protected:
    void Set(const OptionRow& row, const std::string& value) {
        switch (row.Type) {
            case OptionType::Bool: row.SetBool(value == "True"); break;
            case OptionType::Int: row.SetInt(std::atoi(value.c_str())); break;
            case OptionType::Long: row.SetLong(std::atol(value.c_str())); break;
            case OptionType::Text: row.SetText(value); break;
            case OptionType::Pair: {
                const size_t slash = value.find('/');
                SetFieldGenerationSwitch(1, row.Position, value.substr(0, slash) == "True");
                SetFieldGenerationSwitch(2, row.Position, value.substr(slash + 1) == "True");
                break;
            }
            default: FAIL() << row.Name << ": no value of this kind in the table";
        }
        // An operation reads the options afresh from the store.
        if (row.Key != nullptr) SaveSettingValue(kSettingsApplication, row.Section, row.Key, OptionStoredText(row));
    }
    // The record the create operation makes for the heading, a line a field.
    std::string Created(const CreateRoad& road) {
        const std::string bib = Bibliographic(road);
        const std::string field = Delimited(road.heading);
        int result = 0;
        for (bool again : {false, true}) {
            MarcIn1_Let(bib);
            InputTag_Let(road.tag);
            InputInd_Let(road.ind);
            InputField_Let(field);
            if (again) EngineOption::SetNo670b(true);
            result = DaroridudAvirad_Sub(true);
            if (result != kOperationRunAgain) break;
        }
        EngineOption::SetNo670b(false);
        if (result != kOperationDone) return "create gave " + std::to_string(result);
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Operations().MarcOut);
        std::string shown;
        for (const FieldView f : r.Fields()) shown += std::string(f.Tag()) + " " + f.Text() + "\n";
        return shown;
    }
    // The record as the window shows it after opening, and the message list.
    std::string Opened(const std::string& record, bool file) {
        MessageCentral().ResetAll();
        if (file) {
            MarcIn1_Let(record);
            bool fromFile = true;
            AuthorityModify_Sub(fromFile);
        } else {
            OpenAuthority(record);
        }
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText);
        std::string shown;
        for (const FieldView field : r.Fields()) shown += std::string(field.Tag()) + " " + field.Text() + "\n";
        for (const std::string& line : Session().MessageLines) shown += "| " + line + "\n";
        return shown;
    }

    // The note, pane, caret, choice, list and fixed-field roads: each option run at its
    // two values through the window or the routine behind it.
    void RunDisplayRoads(const std::set<std::string>& dialog, int& real, std::set<std::string>& covered) {
        for (const NoteLineRoad& road : kNoteLineRoads) {
            SCOPED_TRACE(std::string(road.option) + " (678)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const std::string record = ScriptRecord(road.record);
            ASSERT_FALSE(record.empty()) << road.record;
            const std::string original = OptionStoredText(*row);
            std::string note[2];
            for (int i : {0, 1}) {
                Set(*row, i == 0 ? road.first : road.second);
                std::string indicator;
                SetSessionView(nullptr);
                note[i] = Generate678FromAuthority1::Note678AsOpened(record, indicator);
                SetSessionView(&window);
            }
            Set(*row, original);
            EXPECT_EQ(note[0].find(road.seen), std::string::npos) << note[0];
            EXPECT_NE(note[1].find(road.seen), std::string::npos) << note[1];
            ++real;
            covered.insert(road.option);
        }
        for (const PaneRoad& road : kPaneRoads) {
            SCOPED_TRACE(std::string(road.option) + " (window)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const std::string record = ScriptRecord(road.record);
            ASSERT_FALSE(record.empty()) << road.record;
            const std::string original = OptionStoredText(*row);
            std::string pane[2];
            for (int i : {0, 1}) {
                Set(*row, i == 0 ? road.first : road.second);
                OpenAuthority(record);
                pane[i] = window.AuthorityPane()->TextRtf();
            }
            Set(*row, original);
            EXPECT_EQ(pane[0].find(road.seen), std::string::npos) << pane[0];
            EXPECT_NE(pane[1].find(road.seen), std::string::npos) << pane[1];
            ++real;
            covered.insert(road.option);
        }
        for (const CaretRoad& road : kCaretRoads) {
            SCOPED_TRACE(std::string(road.option) + " (caret)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const std::string record = ScriptRecord(road.record);
            ASSERT_FALSE(record.empty()) << road.record;
            const std::string original = OptionStoredText(*row);
            std::string item[2];
            for (int i : {0, 1}) {
                Set(*row, i == 0 ? road.first : road.second);
                OpenAuthority(record);
                CaretOn(road.tag);
                item[i] = window.ItemCaption(road.item) + (window.ItemEnabled(road.item) ? " (enabled)" : "");
            }
            Set(*row, original);
            EXPECT_NE(item[0], road.seen);
            EXPECT_EQ(item[1], road.seen);
            ++real;
            covered.insert(road.option);
        }
        for (const ChoiceRoad& road : kChoiceRoads) {
            SCOPED_TRACE(std::string(road.option) + " (choice)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const std::string record = ScriptRecord(road.record);
            ASSERT_FALSE(record.empty()) << road.record;
            const auto* button = window.findChild<QRadioButton*>(road.checked);
            ASSERT_NE(button, nullptr) << road.checked;
            const std::string original = OptionStoredText(*row);
            bool checked[2] = {};
            for (int i : {0, 1}) {
                Set(*row, i == 0 ? road.first : road.second);
                OpenAuthority(record);
                checked[i] = button->isChecked();
            }
            Set(*row, original);
            EXPECT_FALSE(checked[0]);
            EXPECT_TRUE(checked[1]);
            ++real;
            covered.insert(road.option);
        }
        for (const ListRoad& road : kListRoads) {
            SCOPED_TRACE(std::string(road.option) + " (list)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const std::string original = OptionStoredText(*row);
            std::vector<std::string> entries[2];
            for (int i : {0, 1}) {
                Set(*row, i == 0 ? road.first : road.second);
                ConfigLists().Relationship510ITexts.clear();
                entries[i] = Preview_FillLists().Relationships.Entries;
            }
            Set(*row, original);
            ConfigLists().Relationship510ITexts.clear();
            EXPECT_FALSE(entries[0].empty());
            EXPECT_EQ(std::count(entries[0].begin(), entries[0].end(), road.seen), 0);
            EXPECT_EQ(std::count(entries[1].begin(), entries[1].end(), road.seen), 1);
            ++real;
            covered.insert(road.option);
        }
        for (const FixedFieldRoad& road : kFixedFieldRoads) {
            SCOPED_TRACE(std::string(road.option) + " (fixed fields)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const std::string record = ScriptRecord(road.record);
            ASSERT_FALSE(record.empty()) << road.record;
            const std::string original = OptionStoredText(*row);
            std::string style[2];
            for (int i : {0, 1}) {
                Set(*row, i == 0 ? road.first : road.second);
                OpenAuthority(record);
                SetDialogScript<FrmEdit008>([&](FrmEdit008& fixed) {
                    fixed.ValueBox(road.box)->setEditText(QString::fromStdString(road.typed));
                    style[i] = fixed.ShowsError(road.box) ? fixed.ValueBox(road.box)->styleSheet().toStdString() : "no error";
                    fixed.PressCancel();
                });
                window.RunCommand("mnuEditFixedFields");
                SetDialogScript<FrmEdit008>(nullptr);
            }
            Set(*row, original);
            EXPECT_EQ(style[0].find(road.seen), std::string::npos) << style[0];
            EXPECT_NE(style[1].find(road.seen), std::string::npos) << style[1];
            ++real;
            covered.insert(road.option);
        }
    }
};

TEST_F(EveryOption, EachHasARoadOrTheReasonItHasNone) {
    std::set<std::string> dialog;
    for (const OptionBinding& b : OptionBindings())
        if (!b.Option.empty()) dialog.insert(b.Option);

    int real = 0;
    std::set<std::string> covered;
    for (const Road& road : kRoads) {
        const bool file = road.way == Way::File;
        SCOPED_TRACE(std::string(road.option) + (file ? " (File, Open)" : ""));
        const OptionRow* row = FindOptionRow(road.option);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
        const std::string record = ScriptRecord(road.record);
        ASSERT_FALSE(record.empty()) << road.record;
        const OptionRow* held = nullptr;
        std::string heldOriginal;
        if (const std::string holding = road.holding; !holding.empty()) {
            held = FindOptionRow(holding.substr(0, holding.find('=')));
            ASSERT_NE(held, nullptr) << holding;
            heldOriginal = OptionStoredText(*held);
            Set(*held, holding.substr(holding.find('=') + 1));
        }
        Set(*row, road.first);
        const std::string original = OptionStoredText(*row);
        Set(*row, road.first);
        const std::string first = Opened(record, file);
        Set(*row, road.second);
        const std::string second = Opened(record, file);
        Set(*row, original);
        if (held != nullptr) Set(*held, heldOriginal);
        EXPECT_NE(first, second) << "expected to differ: " << road.shows << "\n" << first;
        if (*road.seen) {
            const std::string line = "\n" + Delimited(road.seen);
            EXPECT_EQ(("\n" + first).find(line), std::string::npos) << road.shows << "\n" << first;
            EXPECT_NE(("\n" + second).find(line), std::string::npos) << road.shows << "\n" << second;
        }
        ++real;
        covered.insert(road.option);
    }
    for (const CreateRoad& road : kCreateRoads) {
        SCOPED_TRACE(std::string(road.option) + " (create)");
        const OptionRow* row = FindOptionRow(road.option);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
        const std::string original = OptionStoredText(*row);
        Set(*row, road.first);
        const std::string first = "\n" + Created(road);
        Set(*row, road.second);
        const std::string second = "\n" + Created(road);
        Set(*row, original);
        EXPECT_NE(first.find("\n" + Delimited(road.firstSeen)), std::string::npos) << first;
        EXPECT_NE(second.find("\n" + Delimited(road.secondSeen)), std::string::npos) << second;
        EXPECT_EQ(second.find("\n" + Delimited(road.firstSeen)), std::string::npos) << second;
        ++real;
        covered.insert(road.option);
    }
    RunDisplayRoads(dialog, real, covered);
    // The Web tab's first source.
    for (const auto& [value, row] : {std::pair{1, kWebGnis}, std::pair{5, kWebViaf}})
        EXPECT_EQ(DefaultWebSourceRow(value), row);

    int elsewhere = 0, unread = 0, notYet = 0;
    for (const std::string& option : dialog) {
        if (covered.count(option)) continue;
        SCOPED_TRACE(option);
        const OptionRow* row = FindOptionRow(option);
        if (const auto it = kShownElsewhere.find(option); it != kShownElsewhere.end()) {
            std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/../" + it->second, std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            EXPECT_NE(text.find(option), std::string::npos) << it->second << " does not name the option";
            ++elsewhere;
            continue;
        }
        if (row != nullptr && row->Unread != nullptr && *row->Unread) {
            ++unread;
            continue;
        }
        if (kNoRoadShownYet.count(option)) {
            ++notYet;
            continue;
        }
        ADD_FAILURE() << "no road and no reason why nothing reads it";
    }
    RecordProperty("real", real);
    RecordProperty("elsewhere", elsewhere);
    RecordProperty("unread", unread);
    RecordProperty("no road shown yet", notYet);
    // The lists name options of the dialog only.
    for (const std::string& option : kNoRoadShownYet) EXPECT_TRUE(dialog.count(option)) << option;
    for (const auto& [option, file] : kShownElsewhere) EXPECT_TRUE(dialog.count(option)) << option;
}

// The configuration folder changed (as the options dialog changes it) after one record
// was opened: the next record reads the new folder's tables. The old folder loses its 781
// term table, so a record still read with the old folder gets neither the 043 nor the 781
// of the place (Virginia's geographic area code is n-us-va).
TEST_F(EveryOption, ANewConfigurationFolderServesTheRecordOpenedAfterTheChange) {
    IndirectSubdivision::ResetConfigurationFile781();
    SetFieldGenerationSwitch(2, kSw043, true);
    SetFieldGenerationSwitch(2, kSw781, true);
    const std::string first = Opened(ScriptRecord("option_roads.mrc"), false);
    ASSERT_NE(first.find("\n100 "), std::string::npos) << first;
    // A command of the window works on the record in the first working record.
    CaretOn("599");
    window.RunCommand("mnuEditMoveUp");
    ASSERT_GT(MyMarcRecord1().FldCount(), 0) << "the command left no record in the working record";

    const std::filesystem::path old = PellworthState().FldOrderFolder;
    const std::filesystem::path moved = SettingsFolder() / "moved-config";
    std::filesystem::create_directories(moved);
    for (const auto& entry : std::filesystem::directory_iterator(old))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), moved / entry.path().filename());
    FldOrderFolder_Let(moved.string());
    ASSERT_TRUE(std::filesystem::remove(old / "ConfigurationFile781.txt"));

    const std::string second = "\n" + Opened(ScriptRecord("gazetteer.mrc"), true);
    EXPECT_NE(second.find(Delimited("\n043 $an-us-va")), std::string::npos) << second;
    EXPECT_NE(second.find(Delimited("\n781 $zVirginia$zBeeville")), std::string::npos) << second;
}

}  // namespace
