// Links: validation session sources
// The validator's configuration files that are read row by row, on arbitrary contents
// through the validator's own loaders: the first octet picks the file, the rest replaces
// the shipped one in a copy of the configuration. The file is read as the reading of the
// tag tables reads it (the tables themselves are read once, from shortened copies);
// whatever rows it holds, what was read must hold together, a damaged file is told in at
// most one notice, and a record validated in report mode with what was read must come back
// as it was.
// diacritics.cfg: every mark kept is a combining character (its first octet from 0x80 on),
// the codes list is their codes in file order, and reading again gives the same tables.
// codes.cfg: read where the tables are read (a file cut short is said to be). ConferenceWords.txt:
// no row enters the empty form. lang.cfg: every ISO 639-3 code kept has three letters.
// The readers below the validator, through their own loaders, their notices counted as the
// validator's: ConfigurationFile781.txt and ComposerThematic.Authorized.txt enter no empty
// term or composer, RdaOtherAttributes.cfg no empty type, Country.cfg no entry without its
// code; the $c term lists, Music6xxTo655.txt, CorporateQualifierCandidates.2.cfg,
// ISO3166.cfg, WikimediaPLabels.3.txt and RomanizationMaster.cfg are read to their end;
// gacs.2.cfg gives the list of areas only codes of seven letters and hyphens. The main
// window's lists (lang.cfg, MusicMedium.Lcmpt.txt, RdaRelationships.cfg), the fixed-field
// tables' check and authvalid.cfg's list of fields whose initial articles are tested.
// WikimediaPLabels.Extra.cfg checked and read as a property's label is; a word list of
// special test 47 told in at most one notice. DidIvar.cfg read by the fixed-field editor's
// loader and by a record's display: every definition kept lies inside the leader, the 005
// or the 008. RdaCodes.cfg read for the main window's content types: no choice without its
// code. authsup.cfg read by a record object, which names its damaged rows: every rule of
// its field order covers tags, and its sections read in one pass are those the INI
// service's section reading gives. URIsAndMore.cfg read by the web verifier's two
// loaders (the 024 rules and the URI stems).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config_fuzz_support.h"
#include "fields/geographic/indirect_subdivision.h"
#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_collection.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/order/field_order.h"
#include "record/text/text_helpers.h"
#include "romanization/romanization_class.h"
#include "session/assist/field371_code.h"
#include "settings/config_lists.h"
#include "settings/configuration_notices.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "sources/viaf/viaf_class.h"
#include "sources/wikimedia/wikidata_properties.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/fixups/fixup_caches.h"
#include "validation/record_fields.h"
#include "record/text/ini.h"
#include "validation/rules/rule_engine.h"
#include "validation/validation_steps.h"
#include "validation/verification/web_verification.h"

namespace fs = std::filesystem;

namespace {

const fs::path& RowsWork() {
    static const fs::path& work = []() -> const fs::path& {
        const fs::path& copy = config_fuzz::ShortenedCopyOfConfiguration("rows");
        config_fuzz::UserConfigurationApart("rows-settings");
        return copy;
    }();
    return work;
}

// The run's validator: the tag tables read once; each input's file read again by the
// loader that reading ends with.
CertanClassUtf8& RowsValidator() {
    static CertanClassUtf8* made = [] {
        const std::string folder = RowsWork().string() + "/";
        auto* v = new CertanClassUtf8;
        v->SetCharacterSetIn("U");
        v->SetCharacterSetOut("U");
        v->SetTagTableFormat("V");
        v->SetConfigurationFilePath(folder);
        v->SetCompressedTagTablePath(folder);
        v->SetTagTablePath(folder);
        v->SetMakeNoChange(true);
        v->ReadTagTables();
        v->ClearNotices();
        return v;
    }();
    return *made;
}

// A record with marks where the table can find them: a letter, a subfield code, combining
// marks on letters, a mark with no base, and the halves of a double mark.
const std::string& RecordWithMarks() {
    static const std::string record = test_records::BuildRecord(
        "00000nz  a2200000n  4500",
        {{"001", "n  50040112"},
         {"008", "860211n| acannaabn          |a aaa      "},
         {"040", "  $aDLC$beng$erda$cDLC"},
         {"100", "1 $aDvor\xCC\x8C" "a\xCC\x81k, Antoni\xCC\x81n,$d1841-1904"},
         {"400", "1 $a\xCC\x81Smoljarc\xCC\x8Cuk, T\xEF\xB8\xA0S\xEF\xB8\xA1iolkovski\xC4\xAD"}});
    return record;
}

void ReadDiacritics(CertanClassUtf8& v) {
    v.ReadAdditionalConfiguration_Diacritics();
    std::string codes;
    for (int e = 1; e <= v.DiacriticCount; ++e) {
        const std::string& code = v.Diacritics[static_cast<size_t>(e)].Code;
        if (code.empty() || static_cast<unsigned char>(code[0]) < 0x80) __builtin_trap();
        codes += code;
    }
    if (codes != v.DiacriticCodes) __builtin_trap();
    for (int e = 1; e <= v.DiacriticCombinationCount; ++e)
        if (v.DiacriticCombinations[static_cast<size_t>(e)].Code.empty()) __builtin_trap();
}

// One step of the validator run on a record of the fields given (an authority record).
void RunStepOn(CertanClassUtf8& v, void (*step)(CertanClassUtf8&, Utf8MarcRecordClass&),
               const test_records::Fields& fields) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(test_records::BuildRecord("00000nz  a2200000n  4500", fields));
    MessageCentral().ResetAll();
    step(v, record);
}

// codes.cfg: read where the tables are read (its coded-subfield list), then by the coded
// checks of a record holding relator terms and codes.
void ReadCodes(CertanClassUtf8& v) { v.ReadAdditionalConfiguration(); }

// ConferenceWords.txt, read the first time a body's last $b is looked up: a word of the
// shipped list, one that is not, and a $b of punctuation alone.
void ReadConferenceWords(CertanClassUtf8& v) {
    v.Fixups().ConferenceWordsLoaded = false;
    v.Fixups().ConferenceWords.clear();
    for (const char* b : {"$bMeeting", "$bSecretariat", "$b..."})
        RunStepOn(v, TestPccAndRecordConventions,
                  {{"008", "860211n| acannaabn          |a aaa      "}, {"110", std::string("2 $aExample Society.") + b}});
    if (v.Fixups().ConferenceWords.count("")) __builtin_trap();
}

// lang.cfg, read for the ISO 639-3 codes of a 377 (once the list lacks eng).
void ReadIsoLanguages(CertanClassUtf8& v) {
    v.Iso6393Cache.clear();
    RunStepOn(v, Test377Languages,
              {{"008", "860211n| acannaabn          |a aaa      "},
               {"100", "1 $aPlum, Ada"},
               {"377", "  $afra$azul$2iso639-3"}});
    for (const auto& [code, name] : v.Iso6393Cache)
        if (code.size() != 3) __builtin_trap();
}

std::string RowsFolder() { return RowsWork().string() + "/"; }

void Read781(CertanClassUtf8&) {
    IndirectSubdivision::ResetConfigurationFile781();
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(RowsFolder());
    IndirectSubdivision::LoadConfigurationFile781(record);
    std::string pattern, candidate;
    IndirectSubdivision::LookUpPlaceTerm("", pattern, candidate);
    if (!pattern.empty() || !candidate.empty()) __builtin_trap();
}

void ReadComposers(CertanClassUtf8&) {
    Utf8MarcRecordClass record;
    PellworthMusicFieldsEtc::LoadComposerThematicIndexes(record);
    if (!PellworthMusicFieldsEtc::ComposerThematicEntries("").empty()) __builtin_trap();
}

void ReadOtherAttributes(CertanClassUtf8&) {
    RdaAddExtraFields::ClearOtherAttributes();
    Utf8MarcRecordClass record;
    RdaAddExtraFields::ReadOtherAttributesConfig(RowsFolder(), record);
    for (const auto* table : {&RdaAddExtraFields::JurisdictionTypes(), &RdaAddExtraFields::CorporateBodyTypeEntries()})
        for (const auto& entry : *table)
            if (TrimBlanks(entry.Key).empty()) __builtin_trap();
}

void ReadSubfieldCTerms(CertanClassUtf8&) {
    RdaCollection collection;
    collection.SetConfigurationFileFolder(RowsFolder());
    Utf8MarcRecordClass record;
    collection.LoadSubfieldCConfiguration(record);
}

void ReadMusicLists(CertanClassUtf8&) {
    Music650To382::Music650To382Class music;
    music.SetParm_Bibliographic655Spreadsheet(RowsFolder() + "X");
    music.Reset(true);
}

void ReadCorporateQualifiers(CertanClassUtf8&) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetFldOrderFolder(RowsFolder());
    record.SetMarcRecordIn(test_records::BuildRecord(
        "00000nz  a2200000n  4500",
        {{"008", "860211n| acannaabn          |a aaa      "}, {"110", "2 $aXyz (Acme Corporation : Firm)"}}));
    RdaAddExtraFields::Add373Or381FromQualifier(record, true, false, false, RowsFolder(), true);
}

void ReadCountries(CertanClassUtf8&) {
    Field371Code::LoadCountryTable(RowsFolder());
    for (int list = Field371Code::kCountries; list < Field371Code::kListCount; ++list) {
        const auto& entries = Field371Code::List(static_cast<Field371Code::ListIndex>(list));
        for (size_t e = 1; e < entries.size(); ++e)
            if (TrimBlanks(entries[e].Code).empty()) __builtin_trap();
    }
}

void ReadGacs(CertanClassUtf8&) {
    Preview_LoadGacs();
    for (const std::string& entry : ConfigLists().GacEntries)
        if (entry.size() < 7 || entry.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", entry.size() - 7) != std::string::npos)
            __builtin_trap();
}

void ReadIso3166(CertanClassUtf8&) {
    ViafClassAssistant1::ForgetIso3166Table();
    ViafState().ConfigFolder = RowsFolder();
    ViafClassAssistant1::Iso3166CountryName("FR");
}

void ReadWikidataProperties(CertanClassUtf8&) {
    ResetWikidataPropertyCache();
    WikidataPropertyRow row;
    HandleWebResource1::LookUpWikidataProperty("P17", row);
}

void ReadRomanizationMaster(CertanClassUtf8&) {
    RomanizationClass romanization;
    romanization.SetConfigurationFilePath(RowsFolder());
    romanization.RomanizationLanguageCount();
}

// The main window's lists: lang.cfg gives codes of three characters, RdaRelationships.cfg
// no empty designator.
void ReadLanguageLists(CertanClassUtf8&) {
    Preview_LoadLanguageCodes();
    for (const auto* index : {&PellworthState().MarcLanguageIndex, &PellworthState().Iso639LanguageIndex})
        for (const auto& [code, position] : *index)
            if (code.size() != 3) __builtin_trap();
}

void ReadMusicMediums(CertanClassUtf8&) { Preview_LoadMusicMediums(); }

void ReadRelationships(CertanClassUtf8&) {
    PellworthState().RdaAppendixesSelected = "IJKLM";
    Preview_LoadRdaRelationships();
    for (const RelationshipText& t : ConfigLists().Relationship510ITexts)
        if (TrimBlanks(t.Text).empty()) __builtin_trap();
}

// The fixed-field tables, checked as the reading of the tag tables checks them.
void ReadAuthorityFixedFields(CertanClassUtf8& v) { CheckFixedFieldTable(v, RowsFolder() + "amarcfix.cfg"); }
void ReadBibliographicFixedFields(CertanClassUtf8& v) { CheckFixedFieldTable(v, RowsFolder() + "bmarcfix.cfg"); }

// authvalid.cfg read with the rules: the list the nonfiling check tests holds only items of
// a field, "/" and a subfield code (and "/1" or "/2").
void ReadInitialArticleFields(CertanClassUtf8& v) {
    v.Rules().ReadRules();
    const std::string list = v.InitialArticleFieldLists["A"] + ",";
    for (size_t at = 0, comma; (comma = list.find(',', at)) != std::string::npos; at = comma + 1) {
        const std::string item = TrimBlanks(list.substr(at, comma - at));
        if (item.empty()) continue;
        if ((item.size() != 5 && item.size() != 7) || item[3] != '/' ||
            item.find_first_not_of("0123456789") != 3)
            __builtin_trap();
    }
}

// WikimediaPLabels.Extra.cfg, checked and read as a label of a property the table lacks is
// (the fetch that follows an empty label is left out: no service answers here).
void ReadExtraPropertyLabels(CertanClassUtf8&) {
    CheckWikidataExtraLabelFiles();
    Ini::ReadIniValueOrEmpty(RowsFolder() + kWikimediaExtraLabelFile, "PCodes", "P1749", 500);
}

// A word list of special test 47, read by a validator of its own (a list is read once a
// validator): at most the one notice of where the list stopped, and a word of the list
// found as a listed value.
void ReadWordList(CertanClassUtf8&) {
    CertanClassUtf8 own;
    own.SetConfigurationFilePath(RowsFolder());
    RuleEngine& e = own.Rules();
    std::vector<MatchItem> items(1);
    int16_t count = 0, capacity = 0;
    e.DigestMatchSpec("<47:650/a,WordList.txt>", items, count, capacity);
    if (count < 1) __builtin_trap();
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(test_records::BuildRecord(
        "00000nz  a2200000n  4500", {{"008", "860211n| acannaabn          |a aaa      "}, {"650", " 0$aPoetry"}}));
    e.FieldsInvolvedCount = 0;
    for (const ValidatorField& f : ReadRecordFields(record))
        if (f.Tag == "650") e.AppendFieldInvolved(f.Tag, f.Pointer, f.Indicators, f.Text);
    MessageCentral().ResetAll();
    e.RunSpecialTestRule(record, items[1]);
    e.RunSpecialTestRule(record, items[1]);
    if (own.Notices().size() > 1) __builtin_trap();
}

// DidIvar.cfg: the fixed-field editor's definitions, each inside its element, and the
// display of a record (its fixed-field block checked against what the file allows).
void ReadFixedFieldDefinitions(CertanClassUtf8&) {
    ConfigLists().FixedFieldDefinitions.clear();
    ConfigLists().FixedFieldValueLists.clear();
    Preview_LoadFixedFieldDefinitions();
    for (const FixedFieldDefinition& d : ConfigLists().FixedFieldDefinitions) {
        const int size = d.Tag == "000" ? 24 : d.Tag == "005" ? 16 : d.Tag == "008" ? 40 : 0;
        if (d.Length < 1 || d.Position < 1 || d.Position - 1 + d.Length > size) __builtin_trap();
    }
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(RowsFolder());
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(RecordWithMarks());
    record.SetRtfColorTableExtension("\\red255\\green0\\blue0;");
    bool wrapper = true;
    TextFormatted(record, 10, 2, "", wrapper, 10, 0);
}

void ReadContentTypes(CertanClassUtf8&) {
    for (const std::string& choice : ContentTypeChoices())
        if (choice.size() < 3 || choice.ends_with("()") || choice.back() != ')') __builtin_trap();
}

void ReadOrderFiles(CertanClassUtf8&) {
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(RowsFolder());
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(RecordWithMarks());
    const auto& table = record.FldOrderTableOf(Utf8MarcRecordClass::kGroupAuthority);
    for (int r = 1; r <= table.FldOrderCount; ++r) {
        const FieldOrderRule& rule = table.FldOrderRules[static_cast<size_t>(r)];
        if (rule.BeginTag.size() != 3 || !AllDigits(rule.BeginTag) || rule.EndTag.size() != 3 || !AllDigits(rule.EndTag))
            __builtin_trap();
    }
    // The sections read in one pass with the rows are the INI service's section reading.
    const std::string file = RowsFolder() + "authsup.cfg";
    for (const char* section : {"ExtendedFieldOrder", "FieldOrder", "SubfieldOrder"})
        if (ReadOrderFileSection(file, section) != ReadOrderFileSectionThroughIni(file, section)) __builtin_trap();
}

void ReadUriRules(CertanClassUtf8&) {
    WebVerificationClass verifier;
    verifier.SetConfigurationFilePath(RowsFolder());
    verifier.Field024_SupplyConfiguration(nullptr, "Field024Subfield2ToURI", "viaf", "");
    std::string code;
    verifier.Field024DetermineSubfield2FromPattern("http://viaf.org/viaf/123", RowsFolder(), code);
}

struct RowsFile {
    const char* name;
    void (*read)(CertanClassUtf8&);
};

// An input's first octet picks its file: the seeds' first octets name the first four.
const RowsFile kRowsFiles[] = {{"diacritics.cfg", ReadDiacritics},
                               {"codes.cfg", ReadCodes},
                               {"ConferenceWords.txt", ReadConferenceWords},
                               {"lang.cfg", ReadIsoLanguages},
                               {"ConfigurationFile781.txt", Read781},
                               {"ComposerThematic.Authorized.txt", ReadComposers},
                               {"RdaOtherAttributes.cfg", ReadOtherAttributes},
                               {"RdaSubfieldCConfig.ParensAllTypes.txt", ReadSubfieldCTerms},
                               {"Music6xxTo655.txt", ReadMusicLists},
                               {"CorporateQualifierCandidates.2.cfg", ReadCorporateQualifiers},
                               {"country.cfg", ReadCountries},
                               {"ISO3166.cfg", ReadIso3166},
                               {"WikimediaPLabels.3.txt", ReadWikidataProperties},
                               {"RomanizationMaster.cfg", ReadRomanizationMaster},
                               {"gacs.2.cfg", ReadGacs},
                               {"lang.cfg", ReadLanguageLists},
                               {"MusicMedium.Lcmpt.txt", ReadMusicMediums},
                               {"RdaRelationships.cfg", ReadRelationships},
                               {"amarcfix.cfg", ReadAuthorityFixedFields},
                               {"bmarcfix.cfg", ReadBibliographicFixedFields},
                               {"authvalid.cfg", ReadInitialArticleFields},
                               {kWikimediaExtraLabelFile, ReadExtraPropertyLabels},
                               {"WordList.txt", ReadWordList},
                               {"DidIvar.cfg", ReadFixedFieldDefinitions},
                               {"RdaCodes.cfg", ReadContentTypes},
                               {"authsup.cfg", ReadOrderFiles},
                               {"URIsAndMore.cfg", ReadUriRules}};

// The notices of the readers below the validator, of the input's file.
std::vector<std::string>& DisplayNotices() {
    static std::vector<std::string> told;
    return told;
}

// Written beside and renamed over: the INI service knows a file it has read by its inode,
// size and time, and a file of the same size rewritten in place within one tick would read
// as the old.
void WriteRowsFile(const fs::path& path, const std::string& text) {
    const fs::path beside = path.string() + ".new";
    std::ofstream(beside, std::ios::binary | std::ios::trunc) << text;
    std::error_code ignored;
    fs::rename(beside, path, ignored);
}

std::string ShippedContent(const char* name) {
    std::ifstream in(RowsWork() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 20000) return 0;
    CertanClassUtf8& v = RowsValidator();
    static const bool displayed = [] {
        PellworthState().FldOrderFolder = RowsFolder();
        SetConfigurationNoticeDisplay(
            [](const std::string&, const std::string& text) { DisplayNotices().push_back(text); });
        InstallConfigurationRowNotices();
        return true;
    }();
    (void)displayed;
    static const std::vector<std::string> shipped = [] {
        std::vector<std::string> texts;
        for (const RowsFile& f : kRowsFiles) texts.push_back(ShippedContent(f.name));
        return texts;
    }();
    // The file of the input before goes back to the shipped one, read again: each input
    // meets the shipped configuration but for its own file.
    static size_t last = 0;
    static bool changed = false;
    if (changed) {
        WriteRowsFile(RowsWork() / kRowsFiles[last].name, shipped[last]);
        kRowsFiles[last].read(v);
    }
    last = data[0] % (sizeof kRowsFiles / sizeof kRowsFiles[0]);
    changed = true;
    const RowsFile& file = kRowsFiles[last];
    WriteRowsFile(RowsWork() / file.name, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    v.ClearNotices();
    ResetConfigurationNotices();
    DisplayNotices().clear();
    file.read(v);
    // A damaged file: its skipped rows in one notice, and that it is cut short in another.
    if (v.Notices().size() + DisplayNotices().size() > 2) __builtin_trap();
    const std::string diacritics = v.DiacriticCodes, combinations = v.DiacriticCombinationCodes;
    v.ClearNotices();
    ResetConfigurationNotices();
    DisplayNotices().clear();
    file.read(v);
    if (v.DiacriticCodes != diacritics || v.DiacriticCombinationCodes != combinations ||
        v.Notices().size() + DisplayNotices().size() > 2)
        __builtin_trap();
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(RecordWithMarks());
    const std::string before = record.MarcRecordOut();
    MessageCentral().ResetAll();
    v.ResetForNewRecord();
    v.ValidateMarcRecordUsingMarcObject(record);
    if (v.MarcRecordModified() || record.MarcRecordOut() != before) __builtin_trap();
    // A step that failed is named in the list, not raised: none may fail.
    MessageCentralClass& messages = MessageCentral();
    for (int m = 1; m <= messages.ErrorMessageCount(); ++m) {
        messages.SetErrorMessageIndex(m);
        if (messages.ErrorMessageText().starts_with("The validation step \"")) __builtin_trap();
    }
    return 0;
}
