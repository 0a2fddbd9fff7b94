/*
 * Keeps the run's single engine state and brings it to its starting values on first access.
 * PellworthState() marks the state as initialised and runs ClassInitialize, which fills it partly
 * by direct assignment and partly through the option setters, which reach the same state again.
 * The push accessors return parts of that state, so calling one can also trigger its creation.
 * RecreateEngineState starts everything over, while ResetProperties_GlobalMemory returns only
 * working values and a few texts to their start.
 */
#include "settings/pellworth_state.h"

#include "settings/option_set.h"
#include "settings/reset_hooks.h"
#include "settings/working_records.h"

namespace {
// The flag means that initialisation has begun, not that it has finished.
struct StateHolder {
    PellworthClassCodeState state;
    bool initialised = false;
};
StateHolder& Holder() {
    static StateHolder holder;
    return holder;
}

// With i = 0 the key becomes "claims": including its quotes and colon, ready to be matched against
// JSON text.
void BuildWikidataKeys(PellworthClassCodeState& s) {
    const char* keys[5] = {"claims", "sitelinks", "aliases", "descriptions", "labels"};
    for (int i = 0; i < 5; ++i) s.WikidataKeys[i] = std::string("\"") + keys[i] + "\":";
    s.WikidataSeparators[0] = "\":\"";
    s.WikidataSeparators[1] = "\":";
}
}  // namespace

PellworthClassCodeState& PellworthState() {
    StateHolder& h = Holder();
    if (!h.initialised) {
        // Flag first: the initialiser's setters reach the state again.
        h.initialised = true;
        PellworthClassCode::ClassInitialize();
    }
    return h.state;
}

// Tests the flag without setting it; while ClassInitialize is still running the result is already
// non-null.
const PellworthClassCodeState* PellworthStateIfCreated() {
    const StateHolder& h = Holder();
    return h.initialised ? &h.state : nullptr;
}

// The new state is assigned into the same holder, so references to the state object stay valid but
// see fresh values. The flag is set before ClassInitialize so that a setter calling
// PellworthState() does not start a second initialisation.
void RecreateEngineState() {
    StateHolder& h = Holder();
    PellworthClassCode::DiscardWorkingRecords();
    h.state = PellworthClassCodeState{};
    h.initialised = true;
    PellworthClassCode::ClassInitialize();
}

RdaAssistantValues& RdaAssistantPushes() { return PellworthState().RdaAssistant; }
ValidatorValues& ValidatorPushes() { return PellworthState().Validator; }
WebVerifierValues& WebVerifierPushes() { return PellworthState().WebVerifier; }
ViafValues& ViafPushes() { return PellworthState().Viaf; }
BatchValues& BatchPushes() { return PellworthState().Batch; }
MusicConverterValues& MusicConverterPushes() { return PellworthState().MusicConverter; }
RomanizationValues& RomanizationPushes() { return PellworthState().Romanization; }
MarcFileReaderValues& MarcFileReaderPushes() { return PellworthState().MarcFileReader; }
RecordObjectValues& RecordObjectPushes() { return PellworthState().RecordObjects; }

namespace PellworthClassCode {

void ClassInitialize() {
    // Taken from Holder() directly, so this function relies on its caller having set the flag
    // first.
    PellworthClassCodeState& s = Holder().state;
    // 1. Program mode; the web verifier comes into being with its first use.
    s.ProgramMode = 0;
    // 2. The web-resource table belongs to the web layer.
    if (OptionHooks().BuildWebResourceTable) OptionHooks().BuildWebResourceTable();
    // 3.
    OperatingMode_Let(0);
    SessionTimeStamp_Let(CurrentTimeStamp());
    // 4.
    CharacterSetIn_Let("U");
    CharacterSetOut_Let("U");
    // 5.
    s.RecordFormat = "A";
    s.Initials410Switch = true;
    s.Authority1xxTag = "???";
    // 6.
    BuildWikidataKeys(s);
    // 7.
    s.MarcLanguageCount = -1;
    // ResetProperties_GlobalMemory restores this count, MarcLanguageCount and ProgramFolderState
    // to -1, but leaves DefaultTab and OutputSaveMode as they are.
    s.GacCount = -1;
    s.ProgramFolderState = -1;
    s.DefaultTab = 0;
    s.OutputSaveMode = -1;
    // 8. The dictionaries start empty.
    s.MarcLanguageIndex.clear();
    s.Iso639LanguageIndex.clear();
    s.FieldsAddedFromWeb.clear();
    s.WorkingTagSet.clear();
    s.GacIdentifiers.clear();
    // 9.
    AddEvenIfNotRda_Let(true);
    // 10.
    CreateWorkingRecords();
    // 11.
    s.MarkerCharacter = std::string(1, static_cast<char>(0xFF));
    // 12.
    s.New670Include240 = false;
    s.New670Include100 = false;
    s.New670Include110 = false;
    s.New670Include111 = false;
    s.New670Include130 = false;
    s.New670IncludeMD = false;
    s.PersonalInd1MayBe2 = false;
    s.IncludeLanguageIn040 = false;
    s.Calculate046HaveDeathDate = true;
    s.Calculate046AddDeathDate = false;
    // 13.
    LanguageCode_Let("eng");
    Nuc_Let("???");
    New670SourceVideo_Let("title frames");
    New670SourceSeries_Let("series title page");
    New670SourceOther_Let("title page");
    New670SourceComputer_Let("title screens");
    New670SourcePoster_Let("poster recto");
    SubjectListCode_Let("a");
    InitialsTag_Let("690");
}

void ResetProperties_GlobalMemory() {
    PellworthClassCodeState& s = PellworthState();
    // The hook is optional; with none installed the reset carries on with the engine's own values.
    if (OptionHooks().WebVerifierReset) OptionHooks().WebVerifierReset();
    // The heading engine's and the editing state's working values.
    RunWorkingStateResets();
    s.RecordKindInForce = 0;
    s.MarcLanguageCount = -1;
    s.GacCount = -1;
    s.ProgramFolderState = -1;
    s.WorkingTagSet.clear();
    s.ComposerThematicIndexes.clear();
    s.FieldsAddedFromWeb.clear();
    s.MusicMediumIndex.clear();
    BuildWikidataKeys(s);
    s.RecordFormat = "A";
    // The resume records are held in memory only, so their contents cannot be recovered from the
    // settings after this.
    s.ResumeAuthorityRecord.Record.Clear();
    s.ResumeBibliographicRecord.Record.Clear();
    s.MyTextsSelected.clear();
    s.Field510ITexts.clear();
    s.CurrentVersion.clear();
    s.BuildTimeText.clear();
}

}  // namespace PellworthClassCode
