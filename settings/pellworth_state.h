#pragma once

// The engine module's state: every option value, the values kept for objects of
// higher libraries (pushed to them or read by them), and the working state of a
// session. One instance per run, reached through PellworthState().

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "record/model/slot_record.h"

// A record the resume reads, held as its slot held it: a copy of its own (SlotRecord::Copy,
// nothing written or read) wherever the option state is copied (the settings in force kept
// and put back).
struct ResumeRecord {
    SlotRecord Record;
    ResumeRecord() = default;
    ResumeRecord(const ResumeRecord& other) : Record(other.Record.Copy()) {}
    ResumeRecord& operator=(const ResumeRecord& other) {
        if (this != &other) Record = other.Record.Copy();
        return *this;
    }
    ResumeRecord(ResumeRecord&&) noexcept = default;
    ResumeRecord& operator=(ResumeRecord&&) noexcept = default;
};


// Values that the option setters hand to the RDA assistant; the assistant reads them
// when it is created and whenever it starts a run.
struct RdaAssistantValues {
    bool AuthorityAdd370Country = false;
    bool AuthorityAdd370InAllCases = false;
    bool AuthorityAdd377EvenIfNoSubfieldL = false;
    bool AuthorityAdd380ForAllSeries = false;
    bool AuthorityAdd381ForAllUnnumberedSeries = false;
    bool AuthorityAdd380Controlled = false;
    bool AuthorityAdd372Preview = false;
    bool AuthorityAdd372Main = false;
    bool AuthorityAdd372Session = false;
    bool AuthorityAdd510 = false;
    bool Combine046Fields = false;
    bool CombineCombinableFields = false;
    bool MakeNoChange = false;
    bool AddEvenIfNotRda = false;
    bool UseDoubleWidthDiacritics = false;
    std::string SubjectsOfInterest;
    // Row 0 of the field-generation table, handed over by PropagateMemvarsForRdaObject.
    bool AuthorityAdd024 = false;
    bool AuthorityAdd046 = false;
    bool AuthorityAdd336 = false;
    bool AuthorityAdd368 = false;
    bool AuthorityAdd370 = false;
    bool AuthorityAdd372 = false;
    bool AuthorityAdd373 = false;
    bool AuthorityAdd376 = false;
    bool AuthorityAdd377 = false;
    bool AuthorityAdd378 = false;
    bool AuthorityAdd380 = false;
    bool AuthorityAdd381 = false;
    bool AuthorityAdd382 = false;
    bool AuthorityAdd383 = false;
    bool AuthorityAdd384 = false;
};

// Values for the record validator `CertanClassUtf8`.
struct ValidatorValues {
    bool Convert5xxWIfPossibleName = false;
    bool Convert5xxWIfPossibleTitle = false;
    bool ForceRdaGenderToLcdgt = false;
    bool DuplicateIso375AsLcdgt = false;
    bool ConvertDecimalCoordinates = false;
    bool AdjustAuthority370Punctuation = false;
    bool AllowEdtfInSAndT = false;
    bool MakeNoChange = false;
    bool UseDoubleWidthDiacritics = false;
    std::string AddSubfield0;
    std::string AddSubfield4;
};

// Values for the web verifier `WebVerificationClass`.
struct WebVerifierValues {
    bool VerificationNotFoundContinue = false;
    std::string VerificationAddSubfield0;
    std::string VerificationAddSubfield4 = "FFFFFFFFFF";
    bool CombineCombinableFields = false;
    bool Generate024FromWikimedia = false;
    bool LcWaitTillReadyIncludeSearch = false;
    bool LcWaitTillReadyIncludeRetrieval = true;
    bool LcWaitTillReadyIncludeRwoRequest = false;
    int LcWaitTillReadyMaximum = 10;
    bool DoNotVerifyIf0Or1Present = false;
    bool UseDoubleWidthDiacritics = false;
};

// Values for the VIAF object `ViafClass`.
struct ViafValues {
    bool SeparateVariantsWithSemicolons = false;
    bool ViafIgnoreRelatedTitles = false;
    bool UseDoubleWidthDiacritics = false;
};

// One heading of the batch correction (tag, indicators, text), as read from section
// "Batch"; the batch object takes them over through the option hooks.
struct BatchHeading {
    std::string Tag;
    std::string Indicators;
    std::string Text;
};

struct BatchValues {
    bool NoFormerHeadingForNameTitle = false;
    std::vector<BatchHeading> Headings;
};

// Values for the music converter `Music650To382Class`.
struct MusicConverterValues {
    int MusicClassOperatingMode = 0;
    std::string MusicClassDateTimeStamp;
    std::string ConfigurationFolder;
};

// Values for the romanization assistant and the MARC file reader.
struct RomanizationValues {
    bool UseDoubleWidthDiacritics = false;
    std::string ConfigurationFolder;
};
struct MarcFileReaderValues {
    bool UseDoubleWidthDiacritics = false;
};

// Values that every working record object carries.
struct RecordObjectValues {
    std::string CharacterSetIn;
    std::string CharacterSetOut;
    bool UseDoubleWidthDiacritics = false;
    std::string FldOrderFolder;
};

// The field-generation switch table: three rows of 28 switches. Row 0 is the row in
// force for the running operation, row 1 new records, row 2 existing records.
inline constexpr int kFieldGenerationSwitches = 28;
using FieldGenerationRow = std::array<bool, kFieldGenerationSwitches>;

// Field-generation positions.
enum FieldSwitch : int {
    kSw024 = 0, kSw043 = 1, kSw046 = 2, kSw336 = 3, kSw368 = 4, kSw370 = 5, kSw372 = 6,
    kSw373 = 7, kSw373CorporateConference = 8, kSw373Title = 9, kSw373NonCommercial = 10,
    kSw377From041Personal = 11, kSw377From041Corporate = 12, kSw377From041Title = 13,
    kSw377From041Place = 14, kSw376 = 15, kSw377 = 16, kSw377Corporate = 17,
    kSw377Personal = 18, kSw377Title = 19, kSw378 = 20, kSw380 = 21, kSw381 = 22,
    kSw382 = 23, kSw383 = 24, kSw384 = 25, kSw781 = 26, kSwApplyTexts = 27
};

// The number of lists of the "Choices" tab that have a retention switch.
inline constexpr int kRetentionSwitches = 9;

// The order of the seven add-field statuses of the "Choices" tab.
enum AddFieldStatusIndex : int {
    kStatus043 = 0, kStatus336, kStatus370, kStatus375, kStatus377, kStatus382, kStatus384
};

struct PellworthClassCodeState {
    // --- program-wide values ---
    long ProgramMode = 0;
    long ParameterSaveMode = 0;
    std::string RecordFormat = "A";
    bool Initials410Switch = true;
    std::string Authority1xxTag = "???";
    int MarcLanguageCount = -1;
    int GacCount = -1;
    int ProgramFolderState = -1;
    int OutputSaveMode = -1;
    int RecordKindInForce = 0;
    std::string MarkerCharacter = std::string(1, static_cast<char>(0xFF));
    std::array<std::string, 5> WikidataKeys;         // "claims": ... "labels":
    std::array<std::string, 2> WikidataSeparators;   // ":" and ":
    std::string CurrentVersion;
    std::string BuildTimeText;

    // --- options: texts ---
    std::string Field371DefaultCountry;
    std::string MeshSearchingPrefix;
    std::string MeshUserAgent;
    std::string New670SourceOther;
    std::string New670SourceComputer;
    std::string New670SourcePoster;
    std::string New670SourceSeries;
    std::string New670SourceVideo;
    std::string LocallyDefinedAuthorityTags;
    std::string New670SourceCD;
    std::string New670SourceCassette;
    std::string New670SourceOtherSound;
    std::string New670SourceScore;
    std::string Field670SourceCipPrefix;
    std::string Field510ITexts;
    std::string ExeModeInputFolder;
    std::string ExeModeoutputFolder;
    std::string RomanizationLanguagesToDisplay;
    std::string DefaultIndicatorsForNewFields;
    std::string DefaultSubjectSystemCode;
    std::string VerificationTags;
    std::string FieldsForSubfield2;
    std::string FldOrderFolder;
    std::string Nuc;
    std::string NucSeriesUsage;
    std::string WikimediaLanguagesToIgnore;
    std::string MyTextsSelected;
    std::string DefaultCatalogingSourceCode;
    std::string ViafBoldTags;
    std::string RdaAppendixesSelected;
    std::string Generate678TheFirstWord;
    std::string Generate678TheLastWord;
    std::string Generate678TheInternalWord;
    std::string VerificationGenerateSubfield0;
    std::string VerificationGenerateSubfield4;
    std::string AuthorityTemplateRecord;
    std::string CharacterSetIn;
    std::string CharacterSetOut;
    std::string Initials;
    std::string InitialsTag;
    std::string TextToUseIn670b;
    std::string SessionTimeStamp;
    std::string LanguageCode;
    std::string SubjectListCode;
    std::string LibrettistHeadingNorm;
    std::string LibrettistComposerRaw;
    std::string DeviSignon;
    std::string DeviPassword;
    std::string FixedFieldErrorBackgroundColorRtf;
    std::string VerificationDateTimeString;
    std::string LibrettoMusicalTextString;
    std::string NewVariants;
    std::string New670FieldText;
    std::string WebVerificationErrorPath;

    // --- options: integers ---
    int LanguageCodeList = 0;
    int DefaultTab = 0;
    int DefaultWebResource = 0;
    int DisplayFontSize = 0;
    int CaptionFontSize = 0;
    int OtherTextFontSize = 0;
    int RecordFixedFieldFontSize = 0;
    int AssistRadioButton = 0;
    std::array<int, 7> AddFieldStatus{};
    int Viaf670Retention = 0;
    int ViafBoldOption = 0;
    int Wikidata670Order = 0;
    int WikimediaEmptyDateOption = 0;
    int OutputFileHandling = 0;
    int SpecialCharacterDisplayMode = 0;
    long FixedFieldHelpSource = 0;
    long FixedFieldErrorBackgroundColor = 0;
    long Generate678TheOption = 0;
    int InputStatusOfTerminalFullStop = 0;
    int OperatingMode = 0;

    // --- options: Booleans ---
    bool Calculate046HaveDeathDate = true;
    bool Calculate046AddDeathDate = false;
    bool HostModeLockRecord = false;
    bool DuplicateTitleAs430 = false;
    bool CoerceNonSubjectRecordsToRda = false;
    bool AssistTabLocked = false;
    bool Add642DPCC = false;
    bool Existing510WBecomesI = false;
    bool Existing530WBecomesI = false;
    bool IncludeTheIn678sFor41X = false;
    bool New670Include100 = false;
    bool New670Include110 = false;
    bool New670Include111 = false;
    bool New670Include130 = false;
    bool New670Include240 = false;
    bool NewAddWemiFields = false;
    bool PersonalName670BAlways = false;
    bool PresentRecordPreview = false;
    bool UndifferentiatedForce100Change = false;
    bool WebTabFlipToTxtTab = false;
    bool WikipediaCreateEmpty670Field = false;
    bool New670IncludeMD = false;
    bool LowercaseFirstWordIn368Etc = false;
    bool ReplaceFullStopsWithCommasIn1X1 = false;
    bool ReplaceFullStopsWithCommasIn373 = false;
    bool SpellOutMonthsFrom046 = false;
    bool Ignore370FUnlessOnlyPlace = false;
    bool Ignore370CIfAOrBPresent = false;
    bool DoNotInvertX00Fields = false;
    bool AlwaysInclude665Field = false;
    bool AlwaysInclude663Field = false;
    bool WikimediaUseHelperPanel = false;
    bool FieldChangeFormShowMarcDefinition = false;
    bool VerificationReportIncludeOnlyNotFound = false;
    bool TextsTab400LookForSubfieldC = false;
    bool SaveRecordOnExit = false;
    bool Ignore370FIf373Present = false;
    bool Field678Field372IncludeSAndT = false;
    bool Field678Field373IncludeSAndT = false;
    bool Field678Field373RemoveDateQualifier = false;
    bool Field678Field374IncludeSAndT = false;
    bool NafSeriesMayMatch372 = false;
    bool RomanizationKoreanUseRevisedScheme = false;
    bool WikimediaConsolidate046 = false;
    bool DeriveFlipRemove4xx = false;
    bool Parenthetical130DoSomething = false;
    bool Parenthetical130BestGuess = false;
    bool NewRecordCreate430ForSeriesP = false;
    bool DeriveFlipRemove5XX = false;
    bool HostModeInclude0InOutput = false;
    bool HostModeAlsoSaveToFile = false;
    bool FixedFieldsContainOnlyNacoValues = false;
    bool RefForOldHeadingDeathDate = false;
    bool Propagate370Country = false;
    bool Replicate410Initials = false;
    bool TextsTabDoNotAddTo670 = false;
    bool ViafIsni510To373 = false;
    bool GnisRetainFirstCoordinatesOnly = false;
    bool SeparateVariantsWithSemicolons = false;
    bool CoerceIncomingProvisionalEtcToFull = false;
    bool ForceRdaGenderToLcdgt = false;
    bool RdaRotateConference = false;
    bool DuplicateIso375AsLcdgt = false;
    bool SuiteOfRdaChanges = false;
    bool UseDoubleWidthDiacritics = false;
    bool No670BAskForHelp = false;
    bool AddMissing400s = false;
    bool AuthorityBatchGoToDisplay = false;
    bool AuthorityBatchIncludeShadow = false;
    bool New670SerialsUse588 = false;
    bool Add024ForWikidata = false;
    bool DescriptorsEnglishOnly = false;
    bool FindAGraveCreate046 = false;
    bool FindAGraveCreate370 = false;
    bool FindAGraveCreate678 = false;
    bool ValidationShowChangesMade = false;
    bool WikidataIdentifierOnlyIf2 = false;
    bool WikidataIdentifierOnlyIfURI = false;
    bool WikidataIdentifierIn670 = false;
    bool MakeNoChange = false;
    bool CombineCombinableFields = false;
    bool WikidataFollowUpLCCN = false;
    bool Z3950EnglishCatalogingOnly = false;
    bool WikidataAllowAllUnicode = false;
    bool GenerateMusicFieldsFrom6xx = false;
    bool Field382UseSubfieldE = false;
    bool No670b = false;
    bool IndirectSubdivisionAllowed = false;
    bool NonUniqueName = false;
    bool SuppressReferenceGeneration = false;
    bool PersonalInd1MayBe2 = false;
    bool IncludeLanguageIn040 = false;
    // Options that keep their starting value for the whole run.
    bool Add5ToNew670OnNational = false;
    bool Add5ToNewReferenceOnNational = false;
    bool ForceSecondIndicatorZero = false;
    bool FormsAreModal = false;
    bool BatchMode = false;
    bool DebugOn = false;
    bool CoerceNonSeriesAacr2IntoRda = false;
    bool CoerceSeriesAacr2IntoRda = false;
    bool Implement046For2015 = false;
    bool New1xxIsVernacular = false;

    // Switch sets.
    std::array<FieldGenerationRow, 3> FieldGenerationTable{};
    std::array<bool, kRetentionSwitches> ChoicesTabRetention{};
    bool AutomaticVerificationOnArrival = false;
    bool AutomaticVerificationAfterChange = false;
    bool AutomaticVerificationAfterWebTab = false;
    bool AutomaticVerificationIfVerified = false;

    // The subfield $2 term list of the "Choices" tab, in list order, and its selection.
    std::vector<std::string> Subfield2Terms;
    int Subfield2Selected = -1;

    // Wikimedia identifier skip lists (line-feed separated; the always-skip list framed
    // by line feeds when not empty).
    std::string WikimediaIdentifiersAlwaysSkip;
    std::string WikimediaIdentifiersNeverSkip;

    // The records the resume reads (in memory only: never stored as settings).
    ResumeRecord ResumeAuthorityRecord;
    ResumeRecord ResumeBibliographicRecord;

    // Dictionaries of the engine state.
    std::unordered_map<std::string, int> MarcLanguageIndex;
    std::unordered_map<std::string, int> Iso639LanguageIndex;
    std::unordered_map<std::string, long> FieldsAddedFromWeb;
    std::unordered_map<std::string, int> WorkingTagSet;
    std::unordered_map<std::string, std::string> GacIdentifiers;
    std::unordered_map<std::string, int> ComposerThematicIndexes;
    std::unordered_map<std::string, int> MusicMediumIndex;

    // Values held for objects of higher libraries (one accessor per target below).
    RdaAssistantValues RdaAssistant;
    ValidatorValues Validator;
    WebVerifierValues WebVerifier;
    ViafValues Viaf;
    BatchValues Batch;
    MusicConverterValues MusicConverter;
    RomanizationValues Romanization;
    MarcFileReaderValues MarcFileReader;
    RecordObjectValues RecordObjects;
};

// The one engine state of the run, created (and initialised by ClassInitialize) on
// first use.
PellworthClassCodeState& PellworthState();
// The state if it has been created, else null; creates nothing (the record drivers read
// a few option values without making the working records that the creation makes).
const PellworthClassCodeState* PellworthStateIfCreated();

// One accessor per object that keeps a copy of options it is given.
RdaAssistantValues& RdaAssistantPushes();
ValidatorValues& ValidatorPushes();
WebVerifierValues& WebVerifierPushes();
ViafValues& ViafPushes();
BatchValues& BatchPushes();
MusicConverterValues& MusicConverterPushes();
RomanizationValues& RomanizationPushes();
MarcFileReaderValues& MarcFileReaderPushes();
RecordObjectValues& RecordObjectPushes();

namespace PellworthClassCode {
// Creates the engine state's starting values (run by the engine object's creation).
void ClassInitialize();
// Returns the working variables of a session to their starting values.
void ResetProperties_GlobalMemory();
}  // namespace PellworthClassCode

// Discards the whole engine state and creates it anew (tests, and a fresh start).
void RecreateEngineState();
