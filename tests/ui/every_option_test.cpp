// Every option of the options dialog does something a cataloguer can see: for each, a
// record opened in the window (or another road) whose result differs between two values
// of the option, a test elsewhere that shows its road, or the one-line reason, in the
// option table, why nothing reads it. An option added to the dialog without any of these
// fails the table; so does a road here whose results do not differ.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <QAbstractButton>
#include <QComboBox>
#include <QTextBlock>
#include <QTextDocument>
#include <cctype>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "configuration_copy.h"
#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/operation_frame.h"
#include "session/editing/my_fields.h"
#include "settings/my_texts.h"
#include "fields/geographic/indirect_subdivision.h"
#include "session/note678/generate_678.h"
#include "session/session_view.h"
#include "settings/config_lists.h"
#include "settings/main_window_lists.h"
#include "settings/option_set.h"
#include "settings/option_table.h"
#include "ui/change_field/change_field_dialog.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_edit008.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/frm_rotate2.h"
#include "ui/dialogs/frm_wikipedia_choice.h"
#include "ui/dialogs/wikipedia_choice_model.h"
#include "sources/wikimedia/wikimedia_lines.h"
#include "session/assist/field371_code.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/marc_definitions.h"
#include "session/note678/generate_678.h"
#include "settings/option_set.h"
#include "settings/option_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/options/frm_options.h"
#include "ui/options/frm_options_model.h"
#include "ui/widgets/controls.h"
#include "ui_test_support.h"
#include "ui_web_double.h"
#include "validation/verification/verifiable_tags.h"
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
    // The shipped table of corporate qualifiers is empty: the road adds the cataloguer's row.
    {"Field373NonCommercial",
     "ui/every_option_test.cpp: EveryOption.ACommercialPublisherTheCataloguerListedGetsA381OnlyWhenNotSetAside"},
    {"DefaultWebResource", "fixtures/scripts/default_web_resource.script"},
    {"WikimediaConsolidate046", "sources/wikidata_digestion_test.cpp"},
    {"OutputFileHandling", "fixtures/scripts/modify.script"},
    {"LocallyDefinedAuthorityTags", "session/validation_run_test.cpp"},
    // Judged: the named test sets the option both ways and expects a different, right result
    // for each ("file: Suite.Test", or the program scripts of the two values; the table
    // checks that the file still holds the test).
    {"Add642DPCC",
     "engine/create_operation_test.cpp: OperationsTest.SeriesRecordGetsItsTreatmentFields, OperationsTest.SeriesP430And642Dpcc"},
    {"AlwaysInclude663Field",
     "session/generate_678_test.cpp: Note678.NotesOf663And665OnlyWhenWanted"},
    {"AlwaysInclude665Field",
     "session/generate_678_test.cpp: Note678.The665JoinsTheNoteWhenAgreedOrAlways"},
    {"AssistTabLocked",
     "ui/window_fit_test.cpp: WindowFit.TheAssistTabLockFollowsItsOption"},
    {"ChoicesTabRetention",
     "ui/choices_tab_test.cpp: ChoicesTab.TheNextStartShowsTheLastLanguageOnlyWhileItIsRetained"},
    {"DescriptorsEnglishOnly",
     "fixtures/scripts/wikidata_options.script: wikidata_january_first_unasked.script, wikidata_options.script"},
    {"DoNotInvertX00Fields",
     "fields/phrase_assembly_test.cpp: UninvertName.NaturalOrderAndEntryElement"},
    {"ExeModeoutputFolder",
     "ui/unsaved_work_test.cpp: UnsavedWork.SavingTheRecordEndsTheQuestionsUntilTheNextChange, UnsavedWork.WithoutAnOutputFolderSaveOffersOneAndKeepsIt"},
    {"Field371DefaultCountry",
     "ui/every_option_test.cpp: EveryOption.TheNextRunOpensThe371CountryListAtTheDefaultCountry"},
    // The choice of 380s and 382s made from a score's LCSH 650 as the new record arrives in
    // the window, which the create roads here (the engine's create alone) do not reach.
    {"GenerateMusicFieldsFrom6xx",
     "fixtures/scripts/music_fields_from_6xx.script: music_fields_from_6xx.script, music_fields_from_6xx_off.script"},
    {"Field382UseSubfieldE",
     "fields/music_title_medium_test.cpp: MusicTitleMedium.Build382"},
    {"Field678Field373IncludeSAndT",
     "fields/note678_phrases_test.cpp: Note678Phrases.AffiliationsSortedByPeriodWithRelationWords"},
    {"Field678Field374IncludeSAndT",
     "fields/note678_phrases_test.cpp: Note678Phrases.OccupationNouns"},
    {"FindAGraveCreate046",
     "sources/find_a_grave_test.cpp: FindAGrave.EachSwitchGivesItsOwnField"},
    {"FindAGraveCreate370",
     "sources/find_a_grave_test.cpp: FindAGrave.EachSwitchGivesItsOwnField"},
    {"FindAGraveCreate678",
     "sources/find_a_grave_test.cpp: FindAGrave.EachSwitchGivesItsOwnField"},
    {"FldOrderFolder",
     "record/field_order_record_test.cpp: FldOrderFolder.LoadsTheOrderFilesOnce, FldOrderFolder.FolderWithoutOrderFiles"},
    {"LcWaitTillReadyIncludeRetrieval",
     "web/wait_till_ready_test.cpp: Pacing.UrlClassesWithTheDefaultSwitches, Pacing.SwitchesTurnKindsOnAndOff"},
    {"LcWaitTillReadyIncludeRwoRequest",
     "web/wait_till_ready_test.cpp: Pacing.UrlClassesWithTheDefaultSwitches, Pacing.SwitchesTurnKindsOnAndOff"},
    {"LcWaitTillReadyIncludeSearch",
     "web/wait_till_ready_test.cpp: Pacing.UrlClassesWithTheDefaultSwitches, Pacing.SwitchesTurnKindsOnAndOff"},
    {"LcWaitTillReadyMaximum",
     "web/wait_till_ready_test.cpp: Pacing.LimitProperty, Pacing.SwitchesAndLimitReadFromTheSettings"},
    {"LowercaseFirstWordIn368Etc",
     "fields/note678_phrases_test.cpp: Note678Phrases.CorporateTypesAndDesignations"},
    {"SeparateVariantsWithSemicolons",
     "web/gathered_elements_test.cpp: Gathered.ValueRule"},
    {"SpellOutMonthsFrom046",
     "fields/note678_dates_test.cpp: Note678Dates.OneDateInWords"},
    {"SuiteOfRdaChanges",
     "session/field_services_test.cpp: BuiltInRdaAssistant.RecastsTheOlderHeadingsOfAnArrivingRecord"},
    {"TextsTab400LookForSubfieldC",
     "session/texts_tab_test.cpp: TextsTab_.SubfieldCWordsComeOutOfTheName"},
    {"TextsTabDoNotAddTo670",
     "session/texts_tab_test.cpp: TextsTab_.AttributeTargetsBuildTheirFieldAndCiteItInTheFirst670, TextsTab_.TheCitationIsLeftAloneWhenTheSessionOrOptionsSaySo"},
    {"UndifferentiatedForce100Change",
     "fixtures/scripts/undifferentiate_no_panel.script: undifferentiate.script, undifferentiate_no_panel.script"},
    {"ViafIgnoreRelatedTitles",
     "sources/viaf_readers_test.cpp: ViafReaders.ViafTagRowsGiveTitlesCoauthorsAndActivities"},
    {"ViafIsni510To373",
     "sources/viaf_select_test.cpp: ViafSelect.WikidataCitationsDeletedFieldsAndOtherSources"},
    {"Wikidata670Order",
     "fixtures/scripts/wikidata_options.script: wikidata_january_first_unasked.script, wikidata_options.script"},
    {"WikidataIdentifierIn670",
     "fixtures/scripts/wikidata_options.script: wikidata_january_first_unasked.script, wikidata_options.script"},
    {"WikidataIdentifierOnlyIf2",
     "sources/wikimedia_claims_test.cpp: WikidataClaims.IdentifiersBecomeLinesUnlessHeldOrSkipped"},
    {"WikimediaEmptyDateOption",
     "fixtures/scripts/wikidata_january_first_unasked.script: wikidata_january_first.script, wikidata_january_first_unasked.script"},
    {"WikimediaLanguagesToIgnore",
     "fixtures/scripts/wikidata_options.script: wikidata_january_first_unasked.script, wikidata_options.script"},
    {"WikimediaUseHelperPanel",
     "sources/wikimedia_claims_test.cpp: WikidataReader.LabelsAliasesAndDescriptionsBecomeLines, WikidataReader.WithoutThePanelNoLinesButEveryStatement"},
    {"WikipediaCreateEmpty670Field",
     "sources/wikipedia_digestion_test.cpp: WikipediaDigestion.AnArticleWithoutAnInfobox, WikipediaDigestion.PlainCitations"},
    {"Z3950EnglishCatalogingOnly",
     "ui/z3950_window_test.cpp: Z3950WindowOnZebra.EnglishCatalogingOnlySetsAsideAHitCataloguedInFrench"},
};

// Options the program reads whose road no test shows yet. Listed, so that the table knows
// every option of the dialog; each leaves the list when a road above shows it.
const std::set<std::string> kNoRoadShownYet = {
    // Every start sets it to "TFFTFTFFFF" and its ten boxes are disabled: a cataloguer
    // cannot give it a second value (Wikidata's 024 step reads the one it has).
    "VerificationGenerateSubfield0",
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
    {"Field678Field372IncludeSAndT", "option_roads_note.mrc", "False", "True", "active in the field of ecology (from 1955 to 1990)."},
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

// Roads of options whose test elsewhere did not show them both ways. Open and File roads
// as in kRoads.
const Road kJudgedRoads[] = {
    // 188X is an EDTF date (a year of the 1880s); the validator calls it bad unless allowed.
    {"AllowEdtfInSAndT", "option_roads_dates.mrc", "True", "False", "an EDTF period in 374 $s called a bad date",
     Way::Open, "| Bad date in 374 $s (188X)?"},
    // $w a (earlier heading) and $w b (later heading) as $w r with the designator in $i.
    {"Existing510WBecomesI", "option_roads.mrc", "False", "True", "510 $w a recast as $i Predecessor", Way::Open,
     "510 $wr$iPredecessor:$aSpringfield Society"},
    {"Existing530WBecomesI", "option_roads.mrc", "False", "True", "530 $w b recast as $i Continued by (work)",
     Way::Open, "530 $wr$iContinued by (work):$aCuentos del sur"},
    // Position 6 stands for the 5XX fields: the designator's RDA registry address in $4.
    {"VerificationGenerateSubfield4", "option_roads.mrc", "FFFFFFFFFF", "FFFFFTFFFF", "510 $4 from its $i",
     Way::Open, "510 $wr$iPredecessor:$aSpringfield Society$4http://rdaregistry.info/Elements/a/P50012"},
    // A person's birth and death dates in two 046s with the same $2: one field, as File,
    // Open settles the record (the fields of one kind of date agree on all but the dates).
    {"Combine046Fields", "option_roads_046.mrc", "False", "True", "one 046 of the birth and death dates", Way::File,
     "046 $f1857-09-17$g1935-09-19$2edtf"},
    // The ALA-LC ligature over "TS" of the romanized name: its two halves (U+FE20 after
    // the T, U+FE21 after the S) or the one double-width mark (U+0361) after the T.
    {"UseDoubleWidthDiacritics", "option_roads_dates.mrc", "False", "True", "the ligature as one double-width mark",
     Way::Open, "100 $aT\u0361Siolkovski"},
};

// A create road of kJudgedCreateRoads: the bibliographic record (Chabon's novel unless
// another is named) with its Leader/06, /07 and /17 and one field added, the heading given
// to the create, and a line start of the record made at the second value that the record
// made at the first lacks; "008/NN c" looks at one position of the 008 instead.
struct JudgedCreateRoad {
    const char* option;
    const char* first;
    const char* second;
    const char* seen;
    char type = 'a';
    char level = 'm';     // Leader/07
    char encoding = ' ';  // Leader/17
    const char* added = "";  // "TAG" "II" "text", or ""
    const char* tag = "100";
    const char* ind = "1 ";
    const char* heading = "$aChabon, Michael.";
    const char* bibliographic = "records/chabon.mrc";
    const char* also = "";  // another option, at one value for both
    const char* alsoValue = "";
    const char* panel = "";  // the field-change panel's answer, OK with this field; "" for none
};

const JudgedCreateRoad kJudgedCreateRoads[] = {
    // 008/11 z with the thesaurus's code in 040 $f, as FAST records have it.
    {"DefaultSubjectSystemCode", "a", "zfast", "008/11 z"},
    {"DefaultCatalogingSourceCode", "#", "c", "008/39 c"},
    // A prepublication (CIP) record, Leader/17 8: its title page is the CIP data's.
    {"Field670SourceCipPrefix", "", "CIP",
     "670 $aThe amazing adventures of Kavalier and Clay, c2000:$bCIP title page (Michael Chabon)", 'a', 'm', '8'},
    // A serial cites the issue its description is based on, from the 588.
    {"New670SerialsUse588", "False", "True",
     "670 $aThe amazing adventures of Kavalier and Clay, Volume 1, number 1 (January 2001):$bcover (Michael Chabon)",
     'a', 's', ' ', "588  $aDescription based on: Volume 1, number 1 (January 2001); title from cover."},
    // A series entered under its title with a part name ($p): the part alone as a 430.
    {"NewRecordCreate430ForSeriesP", "False", "True", "430 $aSeries B", 'a', 'm', ' ',
     "830 0$aVessa works.$pSeries B ;$v3", "830", " 0", "$aVessa works.$pSeries B ;"},
    // The statement of responsibility names a society, not the author: the 100 gives the $b.
    {"PersonalName670BAlways", "False", "True", "670 $aSea poems, 2001:$btitle page (Ann Newman)", 'a', 'm', ' ', "",
     "100", "1 ", "$aNewman, Ann.", "scripts/records/panels.mrc"},
    // A work of a textual record: its content type.
    {"Field336", "False/False", "True/True", "336 $atext$2rdacontent", 'a', 'm', ' ', "", "240", "10",
     "$aAmazing adventures of Kavalier and Clay"},
    // 008/39 d (other) is no code of a NACO record.
    {"FixedFieldsContainOnlyNacoValues", "True", "False", "008/39 d", 'a', 'm', ' ', "", "100", "1 ",
     "$aChabon, Michael.", "records/chabon.mrc", "DefaultCatalogingSourceCode", "d"},
    // The title page does not name the author: asked, the cataloguer writes the $b.
    {"No670BAskForHelp", "False", "True", "670 $aSea poems, 2001:$btitle page (Sea poems / Ann Newman)", 'a', 'm',
     ' ', "", "100", "1 ", "$aNewman, Ann.", "scripts/records/panels.mrc", "", "", "670  $b(Sea poems / Ann Newman)"},
};

// A note road: the 678 note that Create 678 offers for a record opened in the window, with
// the option at each value (and another option, named, at one value for both); `seen` is
// text of the note at the second value that the note at the first lacks.
struct NoteRoad {
    const char* option;
    const char* record;  // in tests/fixtures/scripts/records/
    const char* first;
    const char* second;
    const char* seen;
    const char* also = "";
    const char* alsoValue = "";
};

const NoteRoad kJudgedNoteRoads[] = {
    // 370 $a Springfield (Ill.) $f Quillon (Victoria): the other place only when it is not
    // set aside behind the place of birth.
    {"Ignore370FUnlessOnlyPlace", "option_roads_note_place.mrc", "True", "False", "associated with Quillon, Victoria."},
    {"Field678Field373RemoveDateQualifier", "option_roads_note_person.mrc", "False", "True",
     "with the Lakeport Symphony Orchestra and"},
    {"ReplaceFullStopsWithCommasIn373", "option_roads_note_person.mrc", "False", "True",
     "the Lakeport College of Music, Library."},
    // 510 $a Lakeport College of Music. $b Reading Room.
    {"ReplaceFullStopsWithCommasIn1X1", "option_roads_note_body.mrc", "False", "True",
     "Lakeport College of Music, Reading Room."},
    // 0: never "the" before a body's name; 1: always.
    {"Generate678TheOption", "option_roads_note_person.mrc", "0", "1", "associated with the Lakeport Symphony Orchestra"},
    // By the word lists (2): COLLEGE inside the predecessor's name calls for "the".
    {"Generate678TheInternalWord", "option_roads_note_body.mrc", "WORKSHOP", "COLLEGE",
     "preceded by the Lakeport College of Music, Reading Room.", "Generate678TheOption", "2"},
    // Conservatory of Lakeport: its first word; Riverton Choral Society: its last word.
    {"Generate678TheFirstWord", "option_roads_note_related.mrc", "WORKSHOP", "CONSERVATORY",
     "preceded by the Conservatory of Lakeport", "Generate678TheOption", "2"},
    {"Generate678TheLastWord", "option_roads_note_related.mrc", "WORKSHOP", "SOCIETY", "the Riverton Choral Society",
     "Generate678TheOption", "2"},
};

// A font road: the size typed into the options dialog's box and OK, then the size of a
// control of the main window that takes it (the startup test's pair of controls).
struct FontRoad {
    const char* option;
    const char* box;  // of the options dialog
    int first;
    int second;
    const char* control;  // of the main window
};

const FontRoad kJudgedFontRoads[] = {
    {"CaptionFontSize", "updGeneric(1)", 9, 12, "lblChoices(0)"},
    {"OtherTextFontSize", "updGeneric(2)", 9, 12, "lstErrors"},
};

// Options whose named test does not set them both ways and for which no road is shown
// yet: what the test does show.
const std::map<std::string, const char*> kRoadOwed = {
};

std::string JudgedBibliographic(const JudgedCreateRoad& road) {
    std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/" + road.bibliographic, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    text = text.substr(0, text.find('\x1d') + 1);
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(text);
    const std::string added = road.added;
    if (added.size() > 5) r.FldAddGeneric(added.substr(0, 3), added.substr(3, 2), Delimited(added.substr(5)));
    text = r.MarcRecordOut();
    text[6] = road.type;
    text[7] = road.level;
    text[17] = road.encoding;
    return text;
}

// Whether the record (a line a field) shows `seen`: a line start, or "008/NN c".
bool Shows(const std::string& record, const std::string& seen) {
    if (seen.rfind("008/", 0) == 0 && seen.size() == 8) {
        const size_t at = ("\n" + record).find("\n008 ");
        const size_t position = 4 + static_cast<size_t>(std::atoi(seen.substr(4, 2).c_str()));
        return at != std::string::npos && at + position < record.size() && record[at + position] == seen[7];
    }
    // A message line ("| ") says "$" as it is.
    return ("\n" + record).find("\n" + (seen.rfind("| ", 0) == 0 ? seen : Delimited(seen))) != std::string::npos;
}

class EveryOption : public ui_test::WindowTest {
protected:
    // Sets the option a road holds ("Name=value"; empty: none) and gives the step that
    // restores it.
    std::function<void()> Hold(const std::string& holding) {
        if (holding.empty()) return [] {};
        const OptionRow* held = FindOptionRow(holding.substr(0, holding.find('=')));
        if (held == nullptr) {
            ADD_FAILURE() << "no option " << holding;
            return [] {};
        }
        const std::string original = OptionStoredText(*held);
        Set(*held, holding.substr(holding.find('=') + 1));
        return [this, held, original] { Set(*held, original); };
    }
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
    std::string Created(const CreateRoad& road) { return CreatedFrom(Bibliographic(road), road); }
    std::string CreatedFrom(const std::string& bib, const CreateRoad& road) {
        return CreatedFrom(bib, road.tag, road.ind, road.heading);
    }
    std::string CreatedFrom(const std::string& bib, const std::string& tag, const std::string& ind,
                            const std::string& heading) {
        const std::string field = Delimited(heading);
        int result = 0;
        HandedBackRecords made;
        for (bool again : {false, true}) {
            SlotRecord input = InputRecordText(bib);
            InputTag_Let(tag);
            InputInd_Let(ind);
            InputField_Let(field);
            if (again) EngineOption::SetNo670b(true);
            made = HandedBackRecords();
            result = DaroridudAvirad_Sub(std::move(input), made);
            if (result != kOperationRunAgain) break;
        }
        EngineOption::SetNo670b(false);
        if (result != kOperationDone) return "create gave " + std::to_string(result) + " " + made.ErrorLine;
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(made.Record.Text());
        std::string shown;
        for (const FieldView f : r.Fields()) shown += std::string(f.Tag()) + " " + f.Text() + "\n";
        return shown;
    }
    // The 678 note Create 678 offers for the record opened in the window.
    std::string Note(const std::string& record) {
        OpenAuthority(record);
        Utf8MarcRecordClass r;
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        std::string indicator;
        return Generate678FromAuthority1::Default678Note(r, indicator);
    }
    // The record as the window shows it after opening, and the message list.
    std::string Opened(const std::string& record, bool file) {
        MessageCentral().ResetAll();
        if (file) {
            bool fromFile = true;
            ModifyAndShow(InputRecordText(record), fromFile);
        } else {
            OpenAuthority(record);
        }
        Utf8MarcRecordClass r;
        // Read as the program's record objects read it: a fresh object would put the
        // double-width ligature back into its halves.
        r.SetUseDoubleWidthDiacritics(PellworthState().UseDoubleWidthDiacritics);
        r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
        std::string shown;
        for (const FieldView field : r.Fields()) shown += std::string(field.Tag()) + " " + field.Text() + "\n";
        for (const std::string& line : Session().MessageLines) shown += "| " + line + "\n";
        return shown;
    }
    // The judged roads of records opened and created.
    // The window roads: what the window shows or holds after the opening, at each value.
    void RunWindowRoads(const std::set<std::string>& dialog, std::set<std::string>& covered, int& real);
    // The web roads: the services on the loopback web double.
    void RunWebRoads(const std::set<std::string>& dialog, std::set<std::string>& covered, int& real);
    // The roads beside another switch and the create roads that add a line.
    void RunRoadsWithAndCreateAdds(const std::set<std::string>& dialog, std::set<std::string>& covered, int& real);
    void RunJudgedRecordRoads(const std::set<std::string>& dialog, std::set<std::string>& covered, int& judged) {
        for (const Road& road : kJudgedRoads) {
            const bool file = road.way == Way::File;
            SCOPED_TRACE(std::string(road.option) + (file ? " (File, Open)" : ""));
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const std::string record = ScriptRecord(road.record);
            ASSERT_FALSE(record.empty()) << road.record;
            const std::string original = OptionStoredText(*row);
            Set(*row, road.first);
            const std::string first = Opened(record, file);
            Set(*row, road.second);
            const std::string second = Opened(record, file);
            Set(*row, original);
            EXPECT_FALSE(Shows(first, road.seen)) << road.shows << "\n" << first;
            EXPECT_TRUE(Shows(second, road.seen)) << road.shows << "\n" << second;
            ++judged;
            covered.insert(road.option);
        }
        for (const JudgedCreateRoad& road : kJudgedCreateRoads) {
            SCOPED_TRACE(std::string(road.option) + " (create)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const OptionRow* also = *road.also ? FindOptionRow(road.also) : nullptr;
            ASSERT_TRUE(also != nullptr || !*road.also) << road.also;
            const std::string bib = JudgedBibliographic(road);
            const std::string original = OptionStoredText(*row);
            const std::string alsoOriginal = also ? OptionStoredText(*also) : "";
            if (also) Set(*also, road.alsoValue);
            if (*road.panel)
                SetChangeFieldPanelShower([&road](frmChangeField&) {
                    ChangeFieldState().m_sDialogResult = "OK";
                    ChangeFieldState().m_sDialogResultText = Delimited(road.panel);
                });
            Set(*row, road.first);
            const std::string first = CreatedFrom(bib, road.tag, road.ind, road.heading);
            Set(*row, road.second);
            const std::string second = CreatedFrom(bib, road.tag, road.ind, road.heading);
            SetChangeFieldPanelShower({});
            Set(*row, original);
            if (also) Set(*also, alsoOriginal);
            EXPECT_FALSE(Shows(first, road.seen)) << first;
            EXPECT_TRUE(Shows(second, road.seen)) << second;
            ++judged;
            covered.insert(road.option);
        }
    }
    // The judged roads of the 678 note and of the font sizes.
    void RunJudgedNoteAndFontRoads(const std::set<std::string>& dialog, std::set<std::string>& covered, int& judged) {
        for (const NoteRoad& road : kJudgedNoteRoads) {
            SCOPED_TRACE(std::string(road.option) + " (678)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const OptionRow* also = *road.also ? FindOptionRow(road.also) : nullptr;
            ASSERT_TRUE(also != nullptr || !*road.also) << road.also;
            const std::string record = ScriptRecord(road.record);
            ASSERT_FALSE(record.empty()) << road.record;
            const std::string original = OptionStoredText(*row);
            const std::string alsoOriginal = also ? OptionStoredText(*also) : "";
            if (also) Set(*also, road.alsoValue);
            Set(*row, road.first);
            const std::string first = Note(record);
            Set(*row, road.second);
            const std::string second = Note(record);
            Set(*row, original);
            if (also) Set(*also, alsoOriginal);
            EXPECT_EQ(first.find(road.seen), std::string::npos) << first;
            EXPECT_NE(second.find(road.seen), std::string::npos) << second;
            ++judged;
            covered.insert(road.option);
        }
        for (const FontRoad& road : kJudgedFontRoads) {
            SCOPED_TRACE(std::string(road.option) + " (options dialog)");
            const OptionRow* row = FindOptionRow(road.option);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
            const std::string original = OptionStoredText(*row);
            for (const int size : {road.first, road.second}) {
                bool typed = false;
                SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
                    auto* box = qobject_cast<QSpinBox*>(d.Control(road.box));
                    auto* ok = d.findChild<QPushButton*>("Command1(0)");
                    if (box == nullptr || ok == nullptr) return;
                    box->setValue(size);
                    typed = true;
                    ok->click();
                });
                window.RunCommand("mnuOptions");
                SetDialogScript<FrmOptionsDialog>({});
                ASSERT_TRUE(typed) << road.box;
                ASSERT_NE(window.Control(road.control), nullptr) << road.control;
                EXPECT_EQ(window.Control(road.control)->font().pointSize(), size) << road.control;
            }
            Set(*row, original);
            ++judged;
            covered.insert(road.option);
        }
    }
    // The judged roads of the Assist tab and of File, Open.
    void RunJudgedWindowRoads(const std::set<std::string>& dialog, std::set<std::string>& covered, int& judged) {
        // A death date added on the Assist tab closes the 100's open date; the former heading
        // stays as a 400, suppressed (nnea: not displayed, earlier form) or not (nne).
        {
            SCOPED_TRACE("RefForOldHeadingDeathDate (Assist tab)");
            const OptionRow* row = FindOptionRow("RefForOldHeadingDeathDate");
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count("RefForOldHeadingDeathDate")) << "not an option of the dialog";
            const std::string original = OptionStoredText(*row);
            std::string shown[2];
            for (const int at : {0, 1}) {
                Set(*row, at == 0 ? "False" : "True");
                OpenAuthority(ScriptRecord("option_roads.mrc"));  // 100 $aOrtega, Marta,$d1948-
                auto* death = qobject_cast<QRadioButton*>(window.Control("opt046(1)"));
                auto* year = qobject_cast<QLineEdit*>(window.Control("txt046Year"));
                auto* into100 = qobject_cast<QCheckBox*>(window.Control("chkGeneric(3)"));
                ASSERT_TRUE(death && year && into100);
                death->click();
                year->setText("2010");
                into100->setChecked(true);
                window.RunCommand("cmd046(0)");
                Utf8MarcRecordClass r;
                r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
                for (const FieldView f : r.Fields()) shown[at] += std::string(f.Tag()) + " " + f.Text() + "\n";
            }
            Set(*row, original);
            const std::string seen = "400 $wnnea$aOrtega, Marta,$d1948-";
            EXPECT_FALSE(Shows(shown[0], seen)) << shown[0];
            EXPECT_TRUE(Shows(shown[1], seen)) << shown[1];
            EXPECT_TRUE(Shows(shown[0], "400 $wnne$aOrtega, Marta,$d1948-")) << shown[0];
            EXPECT_TRUE(Shows(shown[1], "100 $aOrtega, Marta,$d1948-2010")) << shown[1];
            ++judged;
            covered.insert("RefForOldHeadingDeathDate");
        }
        // The caption of 008/29 (Ref status) clicked in the Fixed fields dialog: LC's page of
        // the authority 008, or the cooperative's authority format page at the element.
        {
            SCOPED_TRACE("FixedFieldHelpSource (Fixed fields)");
            const OptionRow* row = FindOptionRow("FixedFieldHelpSource");
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count("FixedFieldHelpSource")) << "not an option of the dialog";
            const std::string original = OptionStoredText(*row);
            std::vector<std::string> opened[2];
            for (const int at : {0, 1}) {
                Set(*row, std::to_string(at));
                OpenAuthority(ScriptRecord("option_roads_note.mrc"));
                openedUrls.clear();
                SetDialogScript<FrmEdit008>([](FrmEdit008& fixed) {
                    if (auto* caption = fixed.findChild<QPushButton*>("cmdEditableLabel(4)")) caption->click();
                    fixed.PressCancel();
                });
                window.RunCommand("mnuEditFixedFields");
                SetDialogScript<FrmEdit008>(nullptr);
                opened[at] = openedUrls;
            }
            Set(*row, original);
            EXPECT_EQ(opened[0], std::vector<std::string>{"https://www.loc.gov/marc/authority/ad008.html"});
            ASSERT_EQ(opened[1].size(), 1u);
            EXPECT_TRUE(opened[1][0].ends_with("/authorities/authformat.en.html#refstatus")) << opened[1][0];
            ++judged;
            covered.insert("FixedFieldHelpSource");
        }
        // The $2 list of the Choices tab as the options dialog leaves it: "lcdgt" (LC
        // Demographic Group Terms, a MARC source code) added with Add, or the list kept.
        {
            SCOPED_TRACE("Subfield2 (options dialog)");
            EXPECT_TRUE(dialog.count("Subfield2")) << "not an option of the dialog";
            const std::vector<std::string> original = PellworthState().Subfield2Terms;
            std::vector<std::string> listed[2];
            for (const int at : {0, 1}) {
                OpenAuthority(ScriptRecord("option_roads.mrc"));
                bool pressed = false;
                SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
                    auto* add = d.findChild<QPushButton*>("Command1(3)");
                    auto* ok = d.findChild<QPushButton*>("Command1(0)");
                    if (add == nullptr || ok == nullptr) return;
                    if (at == 1) {
                        inputAnswers.push_back({true, "lcdgt"});
                        add->click();
                    }
                    pressed = true;
                    ok->click();
                });
                window.RunCommand("mnuOptions");
                SetDialogScript<FrmOptionsDialog>({});
                ASSERT_TRUE(pressed);
                auto* list = qobject_cast<QComboBox*>(window.Control("cmbChoices(7)"));
                ASSERT_NE(list, nullptr);
                for (int i = 0; i < list->count(); ++i) listed[at].push_back(list->itemText(i).toStdString());
            }
            PellworthState().Subfield2Terms = original;
            window.FillSubfield2List(original, 0);
            EXPECT_EQ(std::count(listed[0].begin(), listed[0].end(), "lcdgt"), 0) << ::testing::PrintToString(listed[0]);
            EXPECT_EQ(std::count(listed[1].begin(), listed[1].end(), "lcdgt"), 1) << ::testing::PrintToString(listed[1]);
            EXPECT_FALSE(listed[0].empty());
            ++judged;
            covered.insert("Subfield2");
        }
        // The Romanize menu after the options dialog's OK: every language of the shipped
        // tables while none is chosen, then only the one chosen in the dialog's list.
        {
            SCOPED_TRACE("RomanizationLanguagesToDisplay (options dialog)");
            const OptionRow* row = FindOptionRow("RomanizationLanguagesToDisplay");
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count("RomanizationLanguagesToDisplay")) << "not an option of the dialog";
            const std::string original = OptionStoredText(*row);
            // The window's copy of the configuration folder with the language tables beside it,
            // put in force as the options dialog puts a new folder in force.
            const std::string old = PellworthState().FldOrderFolder;
            const std::filesystem::path folder = SettingsFolder() / "config-romanization";
            CopyConfigurationFolder(old, folder);
            CopyConfigurationFolder(std::filesystem::path(DARO_CONFIG_DIR) / "romanization", folder / "romanization",
                                    ConfigurationCopyScope::WithFolders());
            FldOrderFolder_Let(folder.string());
            std::vector<std::string> shown[2];
            for (const int at : {0, 1}) {
                bool chosen = false;
                SetDialogScript<FrmOptionsDialog>([&](FrmOptionsDialog& d) {
                    auto* list = qobject_cast<QListWidget*>(d.Control("lstRomanization"));
                    const QList<QListWidgetItem*> russian =
                        list != nullptr ? list->findItems("Russian", Qt::MatchExactly) : QList<QListWidgetItem*>();
                    chosen = russian.size() == 1;
                    if (!chosen) {
                        d.findChild<QPushButton*>("Command1(1)")->click();  // Cancel
                        return;
                    }
                    if (at == 0) {
                        list->selectAll();
                    } else {
                        list->clearSelection();
                        russian[0]->setSelected(true);
                    }
                    d.findChild<QPushButton*>("Command1(0)")->click();  // OK
                });
                window.RunCommand("mnuOptions");
                SetDialogScript<FrmOptionsDialog>({});
                ASSERT_TRUE(chosen) << "the dialog's language list holds no Russian";
                for (int i = 0; i < 500; ++i)
                    if (const std::string item = "mnuRomanizeSub(" + std::to_string(i) + ")"; window.ItemVisible(item))
                        shown[at].push_back(window.ItemCaption(item));
            }
            Set(*row, original);
            FldOrderFolder_Let(old);
            EXPECT_GT(shown[0].size(), 100u) << "every language of the shipped tables";
            EXPECT_EQ(shown[1], std::vector<std::string>{"Russian (L-V V-L)"});
            ++judged;
            covered.insert("RomanizationLanguagesToDisplay");
        }
        // File, Open starts in the folder for incoming files.
        {
            SCOPED_TRACE("ExeModeInputFolder (File, Open)");
            const OptionRow* row = FindOptionRow("ExeModeInputFolder");
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(dialog.count("ExeModeInputFolder")) << "not an option of the dialog";
            const std::string original = OptionStoredText(*row);
            for (const char* name : {"incoming-a", "incoming-b"}) {
                const std::filesystem::path folder = SettingsFolder() / name;
                std::filesystem::create_directories(folder);
                Set(*row, folder.string());
                std::string asked = "(not asked)";
                DialogAnswerer a;
                a.openFile = [&asked](const std::string&, const std::string& start, const std::string&) {
                    asked = start;
                    return std::string();
                };
                SetDialogAnswerer(a);
                window.RunCommand("mnuFileOpen");
                InstallAnswerer();
                EXPECT_EQ(std::filesystem::path(asked).lexically_normal(), (folder / "").lexically_normal()) << asked;
            }
            Set(*row, original);
            ++judged;
            covered.insert("ExeModeInputFolder");
        }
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

// Roads of options that act only beside another switch: the field-generation switch of
// existing records that turns the field on (on File, Open), set with the road and put back.
struct RoadWith {
    Road road;
    const char* with;       // the other option
    const char* withValue;  // as the settings store keeps it
};

const RoadWith kRoadsWith[] = {
    // 377 for a work from its language ($l): MARC 21 code "eng" for English.
    {{"Add377Title", "option_roads_title.mrc", "False", "True", "377 the language of a title heading",
      Way::File, "377 $aeng"},
     "Field377", "True/True"},
    // A series record's kind of series as a second term (008/12 a: monographic), in a 380
    // of its own in the separating style.
    {{"Add380ForAllSeries", "option_roads_series.mrc", "False", "True", "380 the kind of series as well",
      Way::File, "380 $aMonographic series$2lcsh"},
     "Field380", "True/True"},
    // The qualifier's form of work in the LC genre/form term.
    {{"Add380Controlled", "option_roads_motion_picture.mrc", "False", "True", "380 in LCGFT with $2",
      Way::File, "380 $aMotion pictures$2lcgft"},
     "Field380", "True/True"},
    // 008/13 b: an unnumbered series, though its heading does not say "(Unnumbered)".
    {{"Add381ForAllUnnumberedSeries", "option_roads_series_unnumbered.mrc", "False", "True",
      "381 Unnumbered from 008/13", Way::File, "381 $aUnnumbered"},
     "Field381", "True/True"},
};

// A create road whose option adds a line the first value does not give: the new record
// for a heading (as in kCreateRoads), its `seen` line only at the second value.
struct CreateAdds {
    const char* option;
    const char* first;
    const char* second;
    const char* seen;
    const char* tag;
    const char* ind;
    const char* heading;
    const char* extra = "";    // a field the bibliographic record gains: tag, indicators, text
    const char* country = "";  // the bibliographic record's 008/15-17 in place of Chabon's "nyu"
};

const CreateAdds kCreateAdds[] = {
    // No $l in the heading: the language of the book (008/35-37 "eng").
    {"Add377EvenIfNoSubfieldL", "False", "True", "377 $aeng", "100", "1 ", "$aChabon, Michael."},
    // The language code of the book's 041 $a.
    {"Add377From041Personal", "False", "True", "377 $aeng", "100", "1 ", "$aChabon, Michael.", "0410 $aeng"},
    // No place in the heading: the country of publication (008/15-17 "fr ", MARC Code List
    // for Countries: France).
    {"Add370InAllCases", "False", "True", "370 $cFrance", "110", "2 ", "$aGallimard (Firm)", "", "fr "},
    // The book's LCSH subjects as the meeting's fields of activity: a meeting as a whole
    // (its heading without number, date or place), or one session of it.
    {"Add372Main", "False", "True", "372 $aCoastal ecology$2lcsh", "111", "2 ", "$aSymposium on Coastal Ecology",
     "650 0$aCoastal ecology$vCongresses."},
    {"Add372Session", "False", "True", "372 $aCoastal ecology$2lcsh", "111", "2 ",
     "$aSymposium on Coastal Ecology$n(3rd :$d1990 :$cBoston, Mass.)", "650 0$aCoastal ecology$vCongresses."},
    // The thesauri of interest by the subject's second indicator: 0 LCSH, 2 MeSH.
    {"SubjectsOfInterest", "0", "02", "372 $aEcology$2mesh", "111", "2 ", "$aSymposium on Coastal Ecology",
     "650 2$aEcology$vCongresses."},
    // The meeting's number, date and place carried into the inverted 411, or the 411 left
    // with the name alone.
    {"RdaRotateConference", "False", "True",
     "411 $aSymposium on Coastal Ecology, International$n(3rd :$d1990 :$cBoston, Mass.)", "111", "2 ",
     "$aInternational Symposium on Coastal Ecology$n(3rd :$d1990 :$cBoston, Mass.)"},
};

// A window road: the record opened in the window with the option at each value, then what
// the window shows or holds (`look`), one line an item: fields as "tag text" ("$" for the
// delimiter), a message box as "> title: text".
struct WindowRoad {
    const char* option;
    const char* record;  // in tests/fixtures/scripts/records/
    const char* first;
    const char* second;
    const char* shows;
    std::string (*look)(FrmPreviewPlus&, const std::vector<std::string>& messages);
    const char* seen;  // the start of a line of the second look that the first lacks
    int arrival = 3;   // the operation the record arrives from: 1 create, 3 modify
    void (*prepare)() = nullptr;  // run before each opening
};

// A cataloguer's own My fields entry, LC's note for a machine-derived record, alone highlighted.
constexpr const char* kMachineDerived = "667##$aMachine-derived authority record.";
void HighlightMachineDerivedNote() {
    std::vector<MyTextEntry>& entries = MyTexts().Entries;
    if (std::none_of(entries.begin(), entries.end(), [](const MyTextEntry& e) { return e.Text == kMachineDerived; }))
        entries.push_back({kMachineDerived, false});
    MyFieldsTab& tab = MyFieldsList();
    tab.Highlighted.assign(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) tab.Highlighted[i] = entries[i].Text == kMachineDerived;
}

std::string RecordLines(FrmPreviewPlus&, const std::vector<std::string>& messages) {
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    std::string shown;
    for (const FieldView field : r.Fields()) shown += std::string(field.Tag()) + " " + field.Text() + "\n";
    for (const std::string& message : messages) shown += "> " + message + "\n";
    return shown;
}

// The record and the message list.
std::string RecordAndList(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    std::string shown = RecordLines(window, messages);
    for (const std::string& line : Session().MessageLines) shown += "| " + line + "\n";
    return shown;
}

// The record Edit, Derive makes with the caret in the first 500 (a 1XX/5XX flip).
std::string DerivedFrom500(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    const std::string text = window.AuthorityPane()->Text();
    const size_t at = text.find(" 500:");
    if (at == std::string::npos) return "no 500 shown";
    window.AuthorityPane()->SetSelection(static_cast<long>(at + 8), 0);
    window.UpdateEditMenu();
    window.RunCommand("mnuEditDerive");
    return RecordLines(window, messages);
}

// The headings Edit, Batch, Pick up keeps for a batch correction (settings section "Batch").
std::string BatchPickedUp(FrmPreviewPlus& window, const std::vector<std::string>&) {
    window.RunCommand("mnuEditBatchPickUp");
    std::string shown = "Field1xx=" + GetSettingValue(kSettingsApplication, "Batch", "Field1xx") + "\n";
    for (int i = 1; i < 20; ++i) {
        const std::string key = "Field4xx" + std::to_string(i);
        const std::string value = GetSettingValue(kSettingsApplication, "Batch", key);
        shown += key + "=" + value + "\n";
        if (value == "NONE" || value.empty()) break;
    }
    return shown;
}

std::string TabShown(FrmPreviewPlus& window, const std::vector<std::string>&) {
    // The Assist tab is captioned with its work area ("046" or "371").
    return "tab " + std::to_string(window.Tabs()->Tab()) + " " + window.Tabs()->tabText(window.Tabs()->Tab()).toStdString() + "\n";
}

std::string AssistArea(FrmPreviewPlus& window, const std::vector<std::string>&) {
    std::string shown;
    for (const char* name : {"optAssist(0)", "optAssist(1)"}) {
        const auto* button = qobject_cast<QAbstractButton*>(window.Control(name));
        shown += std::string(name) + (button != nullptr && button->isChecked() ? " chosen\n" : " not chosen\n");
    }
    return shown;
}

// The font sizes the record pane shows, in points.
std::string PaneFontSizes(FrmPreviewPlus& window, const std::vector<std::string>&) {
    std::set<int> sizes;
    for (QTextBlock block = window.AuthorityPane()->document()->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) sizes.insert(static_cast<int>(it.fragment().charFormat().fontPointSize() + 0.5));
    std::string shown;
    for (const int size : sizes) shown += std::to_string(size) + " pt\n";
    return shown;
}

// The open record after a Choices-tab list's line (the first starting with `entry`) is
// taken by its button.
std::string AfterChoice(FrmPreviewPlus& window, const std::vector<std::string>& messages, const char* list,
                        const char* entry, const char* button) {
    auto* combo = qobject_cast<QComboBox*>(window.Control(list));
    if (combo == nullptr) return std::string("no list ") + list;
    const int line = combo->findText(entry, Qt::MatchStartsWith);
    if (line < 0) return std::string("no line ") + entry + " in " + list;
    combo->setCurrentIndex(line);
    window.RunCommand(button);
    return RecordLines(window, messages);
}

std::string Add043(FrmPreviewPlus& w, const std::vector<std::string>& m) {
    return AfterChoice(w, m, "cmbChoices(5)", "France", "cmdChoices(5)");
}
std::string Add336(FrmPreviewPlus& w, const std::vector<std::string>& m) {
    return AfterChoice(w, m, "cmbChoices(0)", "performed music", "cmdChoices(0)");
}
std::string Add370(FrmPreviewPlus& w, const std::vector<std::string>& m) {
    return AfterChoice(w, m, "cmbChoices(5)", "Germany --", "cmdChoicesExtra(0)");
}
std::string Add377(FrmPreviewPlus& w, const std::vector<std::string>& m) {
    return AfterChoice(w, m, "cmbChoices(2)", "French", "cmdChoices(2)");
}
std::string Add382(FrmPreviewPlus& w, const std::vector<std::string>& m) {
    return AfterChoice(w, m, "cmbChoices(3)", "violin", "cmdChoices(3)");
}
std::string Add384(FrmPreviewPlus& w, const std::vector<std::string>& m) {
    return AfterChoice(w, m, "cmbChoices(4)", "D major", "cmdChoices(4)");
}

// The dialogs Edit, Batch, Pick up shows (their captions), each left with Cancel.
std::string BatchPickUpShows(FrmPreviewPlus& window, const std::vector<std::string>&) {
    std::string shown;
    SetDialogScript<FrmRotate2>([&shown](FrmRotate2& dialog) {
        shown += "dialog " + dialog.windowTitle().toStdString() + "\n";
        dialog.PressCancel();
    });
    window.RunCommand("mnuEditBatchPickUp");
    SetDialogScript<FrmRotate2>(nullptr);
    return shown;
}

// Edit, Batch, Pick up on the record opened (its 100 the new heading, its 4XX the old),
// then Edit, Batch, Perform on a name/title record under the old form of the name.
std::string BatchCorrectedNameTitle(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    window.RunCommand("mnuEditBatchPickUp");
    std::string work = marc_test::BuildRecord(
        {{"008", "850226n| azannaabn          |a aaa      "},
         {"040", marc_test::Dollars("  ", "$aDLC$beng$cDLC$erda")},
         {"100", marc_test::Dollars("1 ", "$aClemens, Samuel L.$q(Samuel Langhorne),$d1835-1910.$tJumping frog")},
         {"670", marc_test::Dollars("  ", "$aThe jumping frog, 1865.")}});
    Operations().BaseRecordType = 2;
    Operations().OperationKind = 3;
    InvokePreviewForm(work, "", "");
    window.RunCommand("mnuEditBatchPerform");
    window.RunCommand("mnuEditBatchClear");
    return RecordLines(window, messages);
}

// Edit, Add new: the tag 500 typed into the field-change panel, then the name, and OK; the
// record's fields with their indicators ("tag ii text").
std::string Added500(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    SetDialogScript<ChangeFieldDialog>([](ChangeFieldDialog& d) {
        auto* tag = d.findChild<QLineEdit*>("txtTag");
        auto* field = d.findChild<QPlainTextEdit*>("txtField");
        auto* ok = d.findChild<QPushButton*>("cmdOK");
        if (tag == nullptr || field == nullptr || ok == nullptr) return;
        tag->setText("500");
        emit tag->textEdited(tag->text());  // as typing it does
        field->setPlainText("$a Twain, Mark, $d 1835-1910");
        ok->click();
    });
    window.RunCommand("mnuEditAddNew");
    SetDialogScript<ChangeFieldDialog>({});
    Utf8MarcRecordClass r;
    r.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    std::string shown;
    for (const FieldView field : r.Fields())
        shown += std::string(field.Tag()) + " " + std::string(field.Indicators()) + " " + field.Text() + "\n";
    for (const std::string& message : messages) shown += "> " + message + "\n";
    return shown;
}

const WindowRoad kWindowRoads[] = {
    {"DefaultTab", "option_roads.mrc", "0", "2", "the tab shown when a record opens", TabShown, "tab 2 "},
    {"AssistRadioButton", "option_roads.mrc", "0", "1", "the Assist tab's work area when a record opens",
     AssistArea, "optAssist(1) chosen"},
    // A record the validator finds nothing in: the message detail would show it at 10 points.
    {"DisplayFontSize", "option_roads_music.mrc", "10", "14", "the variable fields in 14 points", PaneFontSizes,
     "14 pt"},
    // The adding modes of the Choices tab, on a record that has each field already: 0 a
    // new field, 1 the first field of the tag with the same indicators and $2 (the
    // separating style then splits a 336, 370 or 377 again), 3 refused while the tag is there.
    {"AddFieldStatus043", "option_roads_choices.mrc", "0", "1", "043 $a added to the 043 there", Add043,
     "043 $ae-gx---$0https://id.loc.gov/vocabulary/geographicAreas/e-gx$ae-fr---"
     "$0https://id.loc.gov/vocabulary/geographicAreas/e-fr"},
    {"AddFieldStatus336", "option_roads_choices.mrc", "0", "3", "a second 336 refused", Add336,
     "> Add field to record: You can only have one 336 in an authority record."},
    {"AddFieldStatus370", "option_roads_choices.mrc", "0", "3", "a second 370 refused", Add370,
     "> Add field to record: You can only have one 370 in an authority record."},
    {"AddFieldStatus377", "option_roads_choices.mrc", "0", "3", "a second 377 refused", Add377,
     "> Add field to record: You can only have one 377 in an authority record."},
    // The medium joins the terms before the field's $2 lcmpt.
    {"AddFieldStatus382", "option_roads_choices.mrc", "0", "1", "382 $a added to the 382 there", Add382,
     "382 $avoice$n1$apiano$n1$aviolin$2lcmpt"},
    // 384 is not repeatable.
    {"AddFieldStatus384", "option_roads_choices.mrc", "0", "3", "a second 384 refused", Add384,
     "> Add field to record: You can only have one 384 in an authority record."},
    // A My fields entry added to a record as it arrives in the window, existing or new.
    {"ApplyTextsExistingRecords", "option_roads.mrc", "False", "True", "the 667 of My fields added", RecordLines,
     "667 $aMachine-derived authority record.", 3, HighlightMachineDerivedNote},
    {"ApplyTextsNewRecords", "option_roads.mrc", "False", "True", "the 667 of My fields added", RecordLines,
     "667 $aMachine-derived authority record.", 1, HighlightMachineDerivedNote},
    // The caret in the first 500 shown (Snodgrass, the 5XX filed in name order): it becomes
    // the 100 and the old 100 a 500 (Clemens); the switches delete the 4XX fields (no longer
    // references to the new heading) and the other 500 (Twain).
    {"DeriveFlipRemove4xx", "option_roads_flip.mrc", "True", "False", "the 400 kept", DerivedFrom500,
     "400 $aClemens, Samuel L.$q(Samuel Langhorne),$d1835-1910"},
    {"DeriveFlipRemove5XX", "option_roads_flip.mrc", "True", "False", "the other 500 kept", DerivedFrom500,
     "500 $aTwain, Mark,$d1835-1910"},
    // The open date of the heading as it stood before the death date, for the bibliographic
    // headings a batch corrects.
    {"AuthorityBatchIncludeShadow", "option_roads_flip.mrc", "False", "True", "the shadow 400 picked up",
     BatchPickedUp, "Field4xx4=4001 $aClemens, Samuel Langhorne,$d1835-"},
    // "1. When record first brought into the quillane": the headings go to LC's linked data
    // service on arrival (a port where nothing listens, in the tests).
    {"AutomaticVerification", "option_roads.mrc", "FFFT", "TFFT", "verified on arrival", RecordAndList,
     "| LC linked data could not be reached (no connection)"},
    // With the headings picked up, their list is shown to be worked on at once.
    {"AuthorityBatchGoToDisplay", "option_roads_flip.mrc", "False", "True", "the correction list shown",
     BatchPickUpShows, "dialog Authority correction 4XX fields"},
    // The name/title corrected to the new heading keeps its old form as a former heading
    // (400 $w nnoa) only while name/titles get one (the option says they do not).
    {"NoFormerHeadingForNameTitle", "option_roads_flip.mrc", "True", "False", "the former heading of a name/title",
     BatchCorrectedNameTitle, "400 $wnnoa$aClemens, Samuel L.$q(Samuel Langhorne),$d1835-1910.$tJumping frog"},
    // A 500 of a personal name in surname order: first indicator 1 (MARC 21, X00).
    {"DefaultIndicatorsForNewFields", "option_roads.mrc", "100:1# 510:2#", "100:1# 500:1# 510:2#",
     "the panel's indicators for a new 500", Added500, "500 1  $aTwain, Mark,$d1835-1910"},
};

void EveryOption::RunRoadsWithAndCreateAdds(const std::set<std::string>& dialog, std::set<std::string>& covered, int& real) {
    for (const RoadWith& with : kRoadsWith) {
        const Road& road = with.road;
        SCOPED_TRACE(std::string(road.option) + " with " + with.with);
        const OptionRow* row = FindOptionRow(road.option);
        const OptionRow* other = FindOptionRow(with.with);
        ASSERT_TRUE(row != nullptr && other != nullptr);
        EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
        const std::string record = ScriptRecord(road.record);
        ASSERT_FALSE(record.empty()) << road.record;
        const std::string original = OptionStoredText(*row), otherOriginal = OptionStoredText(*other);
        Set(*other, with.withValue);
        Set(*row, road.first);
        const std::string first = Opened(record, road.way == Way::File);
        Set(*row, road.second);
        const std::string second = Opened(record, road.way == Way::File);
        Set(*row, original);
        Set(*other, otherOriginal);
        const std::string line = "\n" + Delimited(road.seen);
        EXPECT_EQ(("\n" + first).find(line), std::string::npos) << road.shows << "\n" << first;
        EXPECT_NE(("\n" + second).find(line), std::string::npos) << road.shows << "\n" << second;
        ++real;
        covered.insert(road.option);
    }
    for (const CreateAdds& adds : kCreateAdds) {
        SCOPED_TRACE(std::string(adds.option) + " (create)");
        const OptionRow* row = FindOptionRow(adds.option);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(dialog.count(adds.option)) << "not an option of the dialog";
        const CreateRoad road{adds.option, 'a', "", adds.first, adds.second, "", "", adds.tag, adds.ind, adds.heading};
        std::string bib = Bibliographic(road);
        if (*adds.extra || *adds.country) {
            Utf8MarcRecordClass r;
            r.SetMarcRecordIn(bib);
            const std::string extra = adds.extra;
            if (!extra.empty()) r.FldAddGeneric(extra.substr(0, 3), extra.substr(3, 2), Delimited(extra.substr(5)));
            if (*adds.country) r.Change008Value(15, adds.country);
            bib = r.MarcRecordOut();
        }
        const std::string original = OptionStoredText(*row);
        Set(*row, adds.first);
        const std::string first = "\n" + CreatedFrom(bib, road);
        Set(*row, adds.second);
        const std::string second = "\n" + CreatedFrom(bib, road);
        Set(*row, original);
        EXPECT_EQ(first.find("\n" + Delimited(adds.seen)), std::string::npos) << first;
        EXPECT_NE(second.find("\n" + Delimited(adds.seen)), std::string::npos) << second;
        ++real;
        covered.insert(adds.option);
    }
}

void EveryOption::RunWindowRoads(const std::set<std::string>& dialog, std::set<std::string>& covered, int& real) {
    for (const WindowRoad& road : kWindowRoads) {
        SCOPED_TRACE(std::string(road.option) + " (window)");
        const OptionRow* row = FindOptionRow(road.option);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
        const std::string record = ScriptRecord(road.record);
        ASSERT_FALSE(record.empty()) << road.record;
        const std::string original = OptionStoredText(*row);
        const std::vector<MyTextEntry> myTexts = MyTexts().Entries;
        const std::vector<bool> highlighted = MyFieldsList().Highlighted;
        std::string looks[2];
        for (int i : {0, 1}) {
            Set(*row, i == 0 ? road.first : road.second);
            messages.clear();
            if (road.prepare != nullptr) road.prepare();
            if (road.arrival == 1) {
                Operations().BaseRecordType = 1;
                Operations().OperationKind = 1;
                std::string arriving = record;
                InvokePreviewForm(arriving, "", "");
            } else {
                OpenAuthority(record);
            }
            looks[i] = road.look(window, messages);
        }
        Set(*row, original);
        MyTexts().Entries = myTexts;
        MyFieldsList().Highlighted = highlighted;
        EXPECT_NE(looks[0], looks[1]) << "expected to differ: " << road.shows << "\n" << looks[0];
        if (*road.seen) {
            const std::string line = "\n" + Delimited(road.seen);
            EXPECT_EQ(("\n" + looks[0]).find(line), std::string::npos) << road.shows << "\n" << looks[0];
            EXPECT_NE(("\n" + looks[1]).find(line), std::string::npos) << road.shows << "\n" << looks[1];
        }
        ++real;
        covered.insert(road.option);
    }
}

// A web road: the services on the loopback web double, the record opened in the window
// (verified on arrival when `verify`), then `act` run on the window, with the option at
// each value. What differs is what the window holds after (one line an item, as the window
// roads have it) and the requests the double logged, as "< path<TAB>User-Agent" (the
// query left off).
struct WebRoad {
    const char* option;
    const char* first;
    const char* second;
    const char* shows;
    std::string (*record)();
    bool verify;
    std::string (*act)(FrmPreviewPlus&, const std::vector<std::string>& messages);
    const char* seen;  // the start of a line of the second result that the first lacks
    // Another option held at a value for both runs ("Name=value"); empty: none.
    const char* holding = "";
};

// "{double}" in a web road's value: the double's own address.
std::string OnDouble(std::string value, const ui_test::WebDouble& web) {
    const std::string mark = "{double}";
    if (const size_t at = value.find(mark); at != std::string::npos) value.replace(at, mark.size(), web.Url(""));
    return value;
}

// A person with a heading LC knows (the 500), an occupation in MeSH and one LC does not
// know, and the series LC knows only as a series (n00000099, 008/12 a).
std::string VerifiedPerson() {
    return marc_test::BuildRecord(
        {{"008", "861118n| azannaabn          |a aaa      "},
         {"040", marc_test::Dollars("  ", "$aDLC$beng$cDLC$erda")},
         {"100", marc_test::Dollars("1 ", "$aSmith, Jane")},
         {"372", marc_test::Dollars("  ", "$aAtlantis series")},
         {"374", marc_test::Dollars("  ", "$aAtlantean Fever$2mesh")},
         {"500", marc_test::Dollars("1 ", "$aTwain, Mark,$d1835-1910")},
         {"670", marc_test::Dollars("  ", "$aHer Atlantis, 2001.")}});
}

std::string OptionRoadsRecord() { return ScriptRecord("option_roads.mrc"); }

// Smith, Jane with one attribute field (tag, "$"-delimited text after blank indicators).
std::string SmithWith(const char* tag, const char* field) {
    return marc_test::BuildRecord(
        {{"008", "861118n| azannaabn          |a aaa      "},
         {"040", marc_test::Dollars("  ", "$aDLC$beng$cDLC$erda")},
         {"100", marc_test::Dollars("1 ", "$aSmith, Jane")},
         {tag, marc_test::Dollars("  ", field)},
         {"670", marc_test::Dollars("  ", "$aHer Atlantis, 2001.")}});
}

// A person whose occupation already carries its MeSH descriptor's address ($0).
std::string LinkedOccupation() {
    return SmithWith("374", "$aAtlantean Fever$2mesh$0http://id.nlm.nih.gov/mesh/D999001");
}

// A person whose field of activity is an LCSH term given as a NAF heading ($2 naf).
std::string ActivityInTheWrongVocabulary() { return SmithWith("372", "$aLegalism (Chinese philosophy)$2naf"); }

// What the window holds: the record, the message list and the tab in front.
std::string RecordListAndTab(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    return RecordAndList(window, messages) + TabShown(window, messages);
}

// Web tab, LC linked data, the name's LCCN, "Put on 'Texts' tab", Go.
std::string GoForLcName(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    auto* sources = qobject_cast<QComboBox*>(window.Control("cmbWebSource"));
    auto* texts = qobject_cast<QCheckBox*>(window.Control("chkGeneric(1)"));
    auto* box = qobject_cast<QLineEdit*>(window.Control("txtGeoNames"));
    auto* go = qobject_cast<QPushButton*>(window.Control("cmdGeographicGo"));
    if (sources == nullptr || texts == nullptr || box == nullptr || go == nullptr) return "no Web tab";
    window.Tabs()->setCurrentIndex(3);  // the Web tab, where the cataloguer clicks Go
    const std::vector<WebResourceRow>& rows = WebResourceTable();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code == "LINKEDLC") sources->setCurrentIndex(static_cast<int>(i));
    texts->setChecked(true);
    box->setText("n 79021164");
    go->click();
    return RecordListAndTab(window, messages);
}

// Web tab, VIAF, the cluster's number, Go; the lines the dialog offers taken as offered.
std::string GoForViafCluster(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    auto* sources = qobject_cast<QComboBox*>(window.Control("cmbWebSource"));
    auto* box = qobject_cast<QLineEdit*>(window.Control("txtGeoNames"));
    auto* go = qobject_cast<QPushButton*>(window.Control("cmdGeographicGo"));
    if (sources == nullptr || box == nullptr || go == nullptr) return "no Web tab";
    window.Tabs()->setCurrentIndex(3);
    const std::vector<WebResourceRow>& rows = WebResourceTable();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code == "VIAF") sources->setCurrentIndex(static_cast<int>(i));
    box->setText("17281333");
    std::string offered;
    SetDialogScript<FrmRotate2>([&offered](FrmRotate2& d) {
        offered += "dialog " + d.windowTitle().toStdString() + (d.OkButtonEnabled() ? " (OK)\n" : "\n");
        d.OkButtonEnabled() ? d.PressOk() : d.PressCancel();
    });
    go->click();
    SetDialogScript<FrmRotate2>(nullptr);
    return offered + RecordAndList(window, messages);
}

// Web tab, Wikidata, an item, Go; the panel's alias and identifier lines listed ("alias "
// or "id " and the line) and left with OK, the fields offered taken.
std::string GoForWikidataItem(FrmPreviewPlus& window, const std::vector<std::string>& messages, const char* item) {
    auto* sources = qobject_cast<QComboBox*>(window.Control("cmbWebSource"));
    auto* box = qobject_cast<QLineEdit*>(window.Control("txtGeoNames"));
    auto* go = qobject_cast<QPushButton*>(window.Control("cmdGeographicGo"));
    if (sources == nullptr || box == nullptr || go == nullptr) return "no Web tab";
    window.Tabs()->setCurrentIndex(3);
    const std::vector<WebResourceRow>& rows = WebResourceTable();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code == "Wikidata") sources->setCurrentIndex(static_cast<int>(i));
    box->setText(item);
    std::string shown;
    SetDialogScript<FrmWikipediaChoice>([&shown](FrmWikipediaChoice& dialog) {
        for (const auto& [name, tab] : {std::pair{"alias ", &Wikimedia().AliasTab}, {"id ", &Wikimedia().IdentifierTab}})
            for (int k = 1; k <= tab->Count && k < static_cast<int>(tab->Lines.size()); ++k)
                shown += name + tab->Lines[static_cast<size_t>(k)].Text + "\n";
        dialog.Command(WikipediaChoiceModel::kOk)->click();
    });
    SetDialogScript<FrmRotate2>([](FrmRotate2& d) { d.OkButtonEnabled() ? d.PressOk() : d.PressCancel(); });
    go->click();
    SetDialogScript<FrmRotate2>(nullptr);
    SetDialogScript<FrmWikipediaChoice>(nullptr);
    return shown + RecordAndList(window, messages);
}
// Edit, Change with the caret in the 100: the subfield list of the field-change panel, one
// line an entry ("subfield " and the entry, its "$" the delimiter as in the record lines),
// or "no subfield list" while it is hidden.
std::string ChangePanelOf100(FrmPreviewPlus& window, const std::vector<std::string>&) {
    const std::string text = window.AuthorityPane()->Text();
    const size_t at = text.find(" 100:");
    if (at == std::string::npos) return "no 100 shown";
    window.AuthorityPane()->SetSelection(static_cast<long>(at + 8), 0);
    window.UpdateEditMenu();
    std::string shown;
    SetDialogScript<ChangeFieldDialog>([&shown](ChangeFieldDialog& d) {
        auto* list = d.findChild<QListWidget*>("lstSubfields");
        if (list == nullptr || !list->isVisibleTo(&d)) shown += "no subfield list\n";
        else
            for (int i = 0; i < list->count(); ++i)
                shown += "subfield " + Delimited(list->item(i)->text().toStdString()) + "\n";
        if (auto* cancel = d.findChild<QPushButton*>("cmdCancel")) cancel->click();
    });
    window.RunCommand("mnuEditChange");
    SetDialogScript<ChangeFieldDialog>({});
    return shown;
}

// The series issued by the Lakeport Historical Society as File, Open brings it.
std::string SeriesOfABodyFromFile(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    bool fromFile = true;
    ModifyAndShow(InputRecordText(ScriptRecord("option_roads_series_body.mrc")), fromFile);
    return RecordAndList(window, messages);
}

// Henning Christophersen (Q1939101); Mount Everest (Q513).
std::string GoForWikidataPerson(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    return GoForWikidataItem(window, messages, "Q1939101");
}
std::string GoForWikidataPlace(FrmPreviewPlus& window, const std::vector<std::string>& messages) {
    return GoForWikidataItem(window, messages, "Q513");
}

// LC's subject heading for the mountain, its LCCN as Wikidata has it.
std::string EverestRecord() {
    return marc_test::BuildRecord({{"008", "850226i| anannbabn          |a ana      "},
                                   {"010", marc_test::Dollars("  ", "$ash85045978")},
                                   {"040", marc_test::Dollars("  ", "$aDLC$beng$cDLC")},
                                   {"151", marc_test::Dollars("  ", "$aEverest, Mount (China and Nepal)")}});
}

std::string WikidataRecord() { return ScriptRecord("wikidata.mrc"); }

const WebRoad kWebRoads[] = {
    // Mark Twain's record fetched onto the Texts tab (tab 0), which is put in front.
    {"WebTabFlipToTxtTab", "False", "True", "the Texts tab in front after Go", OptionRoadsRecord, false, GoForLcName,
     "tab 0 "},
    // The agent MeSH is asked with: NLM asks its users to name themselves.
    {"MeshUserAgent", "DaroridudAvirad (MARC authority records)", "Lakeport Library cataloguing (lib@example.org)",
     "the MeSH queries under the cataloguer's agent", VerifiedPerson, true, RecordAndList,
     "< /mesh/sparql\tLakeport Library cataloguing (lib@example.org)"},
    // The series LC knows (n00000099) taken as the 372's field of activity.
    {"NafSeriesMayMatch372", "False", "True", "372 verified against a NAF series", VerifiedPerson, true,
     RecordAndList, "372 $aAtlantis series$2naf$0http://id.loc.gov/authorities/names/n00000099"},
    // The report's line of that series: found, as written, also by the verification that
    // follows the change (the 372 then names NAF in its $2 and is searched there).
    {"NafSeriesMayMatch372", "False", "True", "the series reported found", VerifiedPerson, true, RecordAndList,
     "| Atlantis series"},
    // The report's line of the heading found (Twain) beside the one not found (!!!).
    {"VerificationReportIncludeOnlyNotFound", "True", "False", "the found headings in the report", VerifiedPerson,
     true, RecordAndList, "| Twain, Mark, 1835-1910"},
    // The 370 $c France taken comes from the Bibliothèque nationale de France alone: only its
    // 670 is kept for the contributors (1); every source's 670 when all are kept (0).
    {"Viaf670Retention", "1", "0", "a 670 for a source that gave nothing taken", OptionRoadsRecord, false,
     GoForViafCluster, "670 $aDeutsche Nationalbibliothek via VIAF, "},
    // The item's identifiers with no address the program can make of them (GND, IdRef,
    // Freebase, Parlement.com) offered too, beside those of ISNI, LC and VIAF.
    {"WikidataIdentifierOnlyIfURI", "True", "False", "the identifiers without a URI offered", WikidataRecord, false,
     GoForWikidataPerson, "id (GND ID) 170105202"},
    // A label in a script MARC-8 has no repertoire for (Georgian, Wikidata's "ka" label of
    // Everest) offered as an alias only when every Unicode character is allowed.
    {"WikidataAllowAllUnicode", "False", "True", "the labels of scripts outside MARC-8 offered", EverestRecord, false,
     GoForWikidataPlace, "alias ევერესტი"},
    // Henning Christophersen's place of birth (Copenhagen, Q1748) in the form of LC's record
    // for the LCCN the place's item holds.
    {"WikidataFollowUpLCCN", "False", "True", "the place in LC's form", WikidataRecord, false, GoForWikidataPerson,
     "370 $aCopenhagen (Denmark)$2naf"},
    // The panel's subfields as LC's concise format page of the 100 defines them, fetched only
    // while the definitions are shown.
    {"FieldChangeFormShowMarcDefinition", "False", "True", "the 100's subfields from LC's format page",
     OptionRoadsRecord, false, ChangePanelOf100, "subfield $a - Personal name (NR)"},
    // The series' qualifier names the body that issues it, a body LC knows: a 381 (other
    // distinguishing characteristic of the work) of the body's heading, with the associated-
    // group switch of existing records and its X30 switch both on.
    {"Field373", "False/False", "True/True", "381 the body of a series' qualifier", OptionRoadsRecord, false,
     SeriesOfABodyFromFile, "381 $aLakeport Historical Society$2naf", "Field373Title=True"},
    {"Field373Title", "False", "True", "381 the body of a series' qualifier", OptionRoadsRecord, false,
     SeriesOfABodyFromFile, "381 $aLakeport Historical Society$2naf", "Field373=True/True"},
    // MeSH asked at another server (the double under another path, where nothing answers),
    // or at the double itself.
    {"MeshSearchingPrefix", "{double}/elsewhere", "{double}", "the MeSH queries sent to its server", VerifiedPerson,
     true, RecordAndList, "374 $aAtlantean Fever$2mesh$0http://id.nlm.nih.gov/mesh/D999001"},
    // An occupation already linked ($0) is left alone only while the switch is on.
    {"DoNotVerifyIf0Or1Present", "True", "False", "a linked occupation verified too", LinkedOccupation, true,
     RecordAndList, "< /mesh/sparql"},
    // Not found in NAF, the term is tried in LCSH, where it is.
    {"VerificationNotFoundContinue", "False", "True", "the other vocabularies tried", ActivityInTheWrongVocabulary,
     true, RecordAndList, "| *372 Change $2 to 'lcsh'?"},
    // The lines of the VIAF cluster offered chosen: none (1) or all (0).
    {"ViafBoldOption", "1", "0", "the VIAF lines chosen as offered", OptionRoadsRecord, false, GoForViafCluster,
     "370 $cFrance"},
    // By their tags (ViafBoldOption 2).
    {"ViafBoldTags", "370", "377", "the VIAF lines of the tags named chosen", OptionRoadsRecord, false,
     GoForViafCluster, "377 $afre", "ViafBoldOption=2"},
    // The item's own Wikidata ID offered among its identifiers for a 024. (The 024 the
    // digestion writes follows the Wikidata source's 024 switch of the Web tab, which the
    // options dialog's same "024?" box sets beside this option.)
    {"Generate024FromWikimedia", "False", "True", "the item's own identifier offered", WikidataRecord, false,
     GoForWikidataPerson, "id (Wikidata ID) Q1939101"},
};

void EveryOption::RunWebRoads(const std::set<std::string>& dialog, std::set<std::string>& covered, int& real) {
    ui_test::WebDouble web;
    web.Start();
    for (const char* service : {"LcLinkedData", "LcPermalink", "Viaf", "Wikidata", kMarcFormatPagesKey})
        SaveSettingValue(kSettingsApplication, kWebServicesSection, service, web.Url(""));
    ResetMarcDefinitionSite();
    // MeSH is one of the occupations' vocabularies, so that a run asks it too.
    SaveSettingValue(kSettingsApplication, "General", "Verify374a", "lcsh lcdgt mesh");
    WebVerificationAssistant1::WebVerifPropsReset();
    const OptionRow* mesh = FindOptionRow("MeshSearchingPrefix");
    const OptionRow* verification = FindOptionRow("AutomaticVerification");
    ASSERT_TRUE(mesh != nullptr && verification != nullptr);
    const std::string meshOriginal = OptionStoredText(*mesh), verificationOriginal = OptionStoredText(*verification);
    Set(*mesh, web.Url(""));
    for (const WebRoad& road : kWebRoads) {
        SCOPED_TRACE(std::string(road.option) + " (web)");
        const OptionRow* row = FindOptionRow(road.option);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(dialog.count(road.option)) << "not an option of the dialog";
        const std::string original = OptionStoredText(*row);
        const std::function<void()> restoreHeld = Hold(road.holding);
        Set(*verification, road.verify ? "TFFT" : "FFFT");
        std::string looks[2];
        for (int i : {0, 1}) {
            Set(*row, OnDouble(i == 0 ? road.first : road.second, web));
            messages.clear();
            const size_t logged = web.Log().size();
            OpenAuthority(road.record());
            looks[i] = road.act(window, messages);
            std::istringstream lines(web.Log().substr(logged));
            for (std::string line; std::getline(lines, line);) {
                const size_t query = line.find('?'), tab = line.find('\t');
                if (query != std::string::npos && query < tab) line.erase(query, tab - query);
                looks[i] += "< " + line + "\n";
            }
        }
        Set(*row, original);
        restoreHeld();
        EXPECT_NE(looks[0], looks[1]) << "expected to differ: " << road.shows << "\n" << looks[0];
        // A message line ("| ") says "$" as it is.
        const std::string seen = road.seen;
        const std::string line = "\n" + (seen.rfind("| ", 0) == 0 ? seen : Delimited(seen));
        EXPECT_EQ(("\n" + looks[0]).find(line), std::string::npos) << road.shows << "\n" << looks[0];
        EXPECT_NE(("\n" + looks[1]).find(line), std::string::npos) << road.shows << "\n" << looks[1];
        ++real;
        covered.insert(road.option);
    }
    Set(*verification, verificationOriginal);
    Set(*mesh, meshOriginal);
    web.Stop();
}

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
        const std::function<void()> restoreHeld = Hold(road.holding);
        const std::string original = OptionStoredText(*row);
        Set(*row, road.first);
        const std::string first = Opened(record, file);
        Set(*row, road.second);
        const std::string second = Opened(record, file);
        Set(*row, original);
        restoreHeld();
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
    RunRoadsWithAndCreateAdds(dialog, covered, real);
    RunWindowRoads(dialog, covered, real);
    RunWebRoads(dialog, covered, real);
    int judged = 0;
    RunJudgedRecordRoads(dialog, covered, judged);
    RunJudgedNoteAndFontRoads(dialog, covered, judged);
    RunJudgedWindowRoads(dialog, covered, judged);
    // The Web tab's first source.
    for (const auto& [value, row] : {std::pair{1, kWebGnis}, std::pair{5, kWebViaf}})
        EXPECT_EQ(DefaultWebSourceRow(value), row);

    int elsewhere = 0, judgedElsewhere = 0, owed = 0, unread = 0, notYet = 0;
    for (const std::string& option : dialog) {
        if (covered.count(option)) continue;
        SCOPED_TRACE(option);
        const OptionRow* row = FindOptionRow(option);
        if (const auto it = kShownElsewhere.find(option); it != kShownElsewhere.end()) {
            // "file" or "file: Suite.Test, Suite.Test".
            const std::string entry = it->second;
            const size_t colon = entry.find(": ");
            const std::string path = entry.substr(0, colon);
            std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/../" + path, std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            EXPECT_NE(text.find(option), std::string::npos) << path << " does not name the option";
            if (colon == std::string::npos) {
                ++elsewhere;
                continue;
            }
            std::string tests = entry.substr(colon + 2) + ",";
            for (size_t at = 0, comma; (comma = tests.find(',', at)) != std::string::npos; at = comma + 1) {
                std::string name = tests.substr(at, comma - at);
                name.erase(0, name.find_first_not_of(' '));
                // A program script: the same road at the other value.
                if (name.ends_with(".script")) {
                    EXPECT_TRUE(std::filesystem::exists(std::string(DARO_FIXTURES_DIR) + "/scripts/" + name)) << name;
                    continue;
                }
                const size_t dot = name.find('.');
                ASSERT_NE(dot, std::string::npos) << entry;
                const std::string declared = "(" + name.substr(0, dot) + ", " + name.substr(dot + 1) + ")";
                EXPECT_TRUE(text.find("TEST_F" + declared) != std::string::npos ||
                            text.find("TEST" + declared) != std::string::npos)
                    << path << " holds no test " << name;
            }
            ++judgedElsewhere;
            continue;
        }
        if (const auto it = kRoadOwed.find(option); it != kRoadOwed.end()) {
            ++owed;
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
    RecordProperty("judged roads", judged);
    RecordProperty("elsewhere", elsewhere);
    RecordProperty("judged elsewhere", judgedElsewhere);
    RecordProperty("road owed", owed);
    RecordProperty("unread", unread);
    RecordProperty("no road shown yet", notYet);
    // The lists name options of the dialog only.
    for (const std::string& option : kNoRoadShownYet) EXPECT_TRUE(dialog.count(option)) << option;
    for (const auto& [option, file] : kShownElsewhere) EXPECT_TRUE(dialog.count(option)) << option;
    // An option with a road here is not listed as shown elsewhere or owed.
    for (const std::string& option : covered)
        EXPECT_FALSE(kShownElsewhere.count(option) || kRoadOwed.count(option)) << option << " has a road here";
    for (const auto& [option, shown] : kRoadOwed) {
        EXPECT_TRUE(dialog.count(option)) << option;
        EXPECT_FALSE(kShownElsewhere.count(option) || kNoRoadShownYet.count(option)) << option << " listed twice";
    }
}

// The 371 address frame's country list opens at the default country, preselected once a
// run: at the next start (the fill state reset stands for a new run), the window opens at
// the country the cataloguer chose since.
TEST_F(EveryOption, TheNextRunOpensThe371CountryListAtTheDefaultCountry) {
    const OptionRow* row = FindOptionRow("Field371DefaultCountry");
    ASSERT_NE(row, nullptr);
    const std::string original = OptionStoredText(*row);
    for (const auto& [value, shown] : {std::pair{"UNITED STATES", "United States"}, std::pair{"CANADA", "Canada"}}) {
        SCOPED_TRACE(value);
        Set(*row, value);
        Field371Code::ResetFillState();
        FrmPreviewPlus again;
        again.SetProgramEnder([] {});
        ASSERT_EQ(RunStartupSequence(again), StartupOutcome::WindowShown);
        OpenAuthority(ScriptRecord("option_roads.mrc"));
        again.Tabs()->setCurrentIndex(2);
        auto* mode = qobject_cast<QRadioButton*>(again.Control("optAssist(1)"));
        ASSERT_NE(mode, nullptr);
        mode->setChecked(true);
        QApplication::processEvents();
        auto* countries = qobject_cast<QComboBox*>(again.Control("cmbGeneric(4)"));
        ASSERT_NE(countries, nullptr);
        EXPECT_EQ(countries->currentText().toStdString(), shown);
    }
    Set(*row, original);
    // The windows of the tests after this one are the first of their run too.
    Field371Code::ResetFillState();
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
    CopyConfigurationFolder(old, moved);
    FldOrderFolder_Let(moved.string());
    ASSERT_TRUE(std::filesystem::remove(old / "ConfigurationFile781.txt"));

    const std::string second = "\n" + Opened(ScriptRecord("gazetteer.mrc"), true);
    EXPECT_NE(second.find(Delimited("\n043 $an-us-va")), std::string::npos) << second;
    EXPECT_NE(second.find(Delimited("\n781 $zVirginia$zBeeville")), std::string::npos) << second;
}

// A series qualified by its publisher, a commercial body the cataloguer has listed in the
// table of corporate qualifiers ("Y:" marks a commercial body; the shipped table is empty
// for the cataloguer to fill): the publisher's 381 (other distinguishing characteristic of
// the work, from the NAF) only while commercial bodies are not set aside.
// The qualifier of a series names a body the qualifier file does not list: LC's name file
// is asked for it (the web double's log shows the label search) only while a field the
// answer could give is wanted, the 381 of the associated-group switches or a 370 of a
// place.
TEST_F(EveryOption, ASeriesQualifierIsLookedUpOnlyForAFieldWanted) {
    ui_test::WebDouble web;
    web.Start();
    for (const char* service : {"LcLinkedData", "LcPermalink", "Viaf"})
        SaveSettingValue(kSettingsApplication, kWebServicesSection, service, web.Url(""));
    WebVerificationAssistant1::WebVerifPropsReset();
    struct Case {
        const char* group;
        const char* x30;
        const char* place;
        bool asked;
        bool body;
    };
    const Case cases[] = {
        {"False/False", "False", "False/False", false, false},
        {"True/True", "False", "False/False", false, false},
        {"False/False", "False", "True/True", true, false},
        {"True/True", "True", "False/False", true, true},
    };
    const std::string line = "\n" + Delimited("381 $aLakeport Historical Society$2naf");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.x30 + " " + c.place);
        const std::function<void()> restoreGroup = Hold(std::string("Field373=") + c.group);
        const std::function<void()> restoreX30 = Hold(std::string("Field373Title=") + c.x30);
        const std::function<void()> restorePlace = Hold(std::string("Field370=") + c.place);
        WebVerificationAssistant1::WebVerifPropsReset();
        messages.clear();
        const size_t logged = web.Log().size();
        OpenAuthority(OptionRoadsRecord());
        const std::string result = "\n" + SeriesOfABodyFromFile(window, messages);
        const std::string log = web.Log().substr(logged);
        restorePlace();
        restoreX30();
        restoreGroup();
        EXPECT_EQ(log.find("Lakeport") != std::string::npos, c.asked) << log;
        EXPECT_EQ(result.find(line) != std::string::npos, c.body) << result;
    }
    web.Stop();
}

TEST_F(EveryOption, ACommercialPublisherTheCataloguerListedGetsA381OnlyWhenNotSetAside) {
    const std::filesystem::path shipped = PellworthState().FldOrderFolder;
    const std::filesystem::path listed = SettingsFolder() / "listed-qualifiers";
    CopyConfigurationFolder(shipped, listed);
    std::ofstream(listed / "CorporateQualifierCandidates.2.cfg", std::ios::app) << "Lakeport_Press=Y:Lakeport Press\n";
    FldOrderFolder_Let(listed.string());
    const std::function<void()> restoreGroup = Hold("Field373=True/True");
    const std::function<void()> restoreX30 = Hold("Field373Title=True");
    const OptionRow* row = FindOptionRow("Field373NonCommercial");
    ASSERT_NE(row, nullptr);
    const std::string original = OptionStoredText(*row);
    const std::string series = marc_test::BuildRecord(
        {{"001", "n  90002399"},
         {"008", "900101n| azcaaaaan          |a ana     c"},
         {"010", marc_test::Dollars("  ", "$an  90002399")},
         {"040", marc_test::Dollars("  ", "$aDLC$beng$cDLC$erda")},
         {"130", marc_test::Dollars(" 0", "$aLakeport pocket books (Lakeport Press)")},
         {"642", marc_test::Dollars("  ", "$ano. 1$5DPCC")},
         {"644", marc_test::Dollars("  ", "$af$5DPCC")},
         {"645", marc_test::Dollars("  ", "$at$5DPCC")},
         {"646", marc_test::Dollars("  ", "$as$5DPCC")},
         {"670", marc_test::Dollars("  ", "$aLakeport in 1900, 1990:$bseries t.p. (Lakeport pocket books)")}},
        "00000nz  a2200000n  4500");
    Set(*row, "True");
    const std::string setAside = "\n" + Opened(series, true);
    Set(*row, "False");
    const std::string taken = "\n" + Opened(series, true);
    Set(*row, original);
    restoreX30();
    restoreGroup();
    FldOrderFolder_Let(shipped.string());
    const std::string line = "\n" + Delimited("381 $aLakeport Press$2naf");
    EXPECT_EQ(setAside.find(line), std::string::npos) << setAside;
    EXPECT_NE(taken.find(line), std::string::npos) << taken;
}

}  // namespace
