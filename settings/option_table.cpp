/*
 * Builds one table of the program's options and uses it to apply defaults, read the stored
 * settings, save them and bring numbers into range. Each row ties an option's name and stored key
 * to a setter, a getter, a way of reading and sometimes a range. Values live in the shared state
 * behind PellworthState(), not in the rows. Defaults have to be applied before the rows are read,
 * because many reads keep the value held when a key is missing. Row order matters too: some rows
 * prepare the fallback of later ones, and the save mode decides where later values come from.
 */
#include "settings/option_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "settings/conversions.h"
#include "settings/option_set.h"
#include "settings/option_walk.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"
#include "settings/skip_lists.h"
#include "settings/ui_sink.h"

using SettingsText::BoolText;
using SettingsText::IsTruthWord;

namespace PellworthClassCode {

namespace {

// Fetched anew at each call rather than kept in a static, so the captureless getters in the rows
// see the state as it is when they run, not as it was when the table was built.
PellworthClassCodeState& Current() { return PellworthState(); }

using Read = OptionRead;

// Builds a row: the kind and value first, then what differs from the usual (key equal
// to the name, section "General", read back late, written by the save).
struct Row : OptionRow {
    // The methods named Key, Read and Unread hide the inherited members of the same name, which is
    // why the bodies write OptionRow::Key and so on. Each returns the row as an rvalue so that a
    // chain on a temporary ends in a move; the result must be consumed within the same full
    // expression, since the temporary dies at its end.
    Row&& Key(const char* key) { OptionRow::Key = key; return std::move(*this); }
    Row&& In(const char* section) { Section = section; return std::move(*this); }
    // The fallback is used only by the reads ending in "Or" (TextOr, BoolOr, NumberOr) and by
    // Truth. The "Now" reads fall back on the value held and the "IfSet" reads leave it alone, so
    // a fallback given to one of those has no effect.
    Row&& Reads(OptionRead read, const char* fallback = "") {
        OptionRow::Read = read;
        Fallback = fallback;
        return std::move(*this);
    }
    // Besides placing the row in the early phase of reading, this makes SaveOptionRow pass early =
    // true, so that in save mode 1 the value is written a second time under mode 0.
    Row&& Early() { Phase = OptionPhase::Early; return std::move(*this); }
    // The key is still read, but SaveOptionRow skips the row unless it has a save function of its
    // own.
    Row&& ReadOnly() { Saved = false; return std::move(*this); }
    // With no key, ReadOptionRow skips its type and range checks and the save passes the row by.
    // The row still supplies a default and, where it has one, a range for the setter.
    Row&& Unkept() { OptionRow::Key = nullptr; Saved = false; return std::move(*this); }
    // The function replaces the plain getter wherever the stored form is wanted: in the save and
    // in the notice about a wrongly typed value. It also switches off the True/False type check of
    // the truth-word reads, since the stored text need not be one of those words then.
    Row&& StoredAs(std::string (*stored)()) { StoredText = stored; return std::move(*this); }
    // A custom read is not type-checked by ReadOptionRow, so the function has to cope with any
    // text it finds. A number row read this way still has its stored value checked against the
    // range.
    Row&& ReadBy(void (*read)(OptionReadContext&)) {
        OptionRow::Read = Read::Custom;
        CustomRead = read;
        return std::move(*this);
    }
    // The function takes over the whole save of the row: SaveOptionRow calls it before looking at
    // Key or Saved. It must write its own keys through the context, and it may just as well write
    // nothing and only refresh the window.
    Row&& SaveBy(void (*save)(OptionSaveContext&)) { CustomSave = save; return std::move(*this); }
    Row&& By(const char* readers) { Readers = readers; return std::move(*this); }
    Row&& Unread(const char* why) { OptionRow::Unread = why; return std::move(*this); }
    // A value outside low to high is replaced by one fixed value, which may itself lie outside the
    // interval. Within(1, 3, 0) accepts 1, 2 and 3 and turns anything else, 0 included, into 0.
    Row&& Within(long low, long high, long outside) {
        Range = OptionRange{low, high, outside};
        return std::move(*this);
    }
    // A value too low becomes low and one too high becomes high; the third number of the range is
    // only a filler here.
    Row&& ToNearestEnd(long low, long high) {
        Range = OptionRange{low, high, low, OutsideRange::NearestEnd};
        return std::move(*this);
    }
    // A value outside is handed back unchanged by OptionInRange, so the setter has to ask
    // OptionAllows to know that it must drop it. The third number is a filler.
    Row&& IgnoringOutside(long low, long high) {
        Range = OptionRange{low, high, low, OutsideRange::Ignored};
        return std::move(*this);
    }
    // For values that do not form an interval. The ends 0 and -1 enclose nothing and are not
    // consulted, because RangeAllows asks the function first. The words complete the phrase "which
    // is not ..." in the notice about a stored value.
    Row&& AllowedBy(bool (*allows)(long), const char* words, long outside) {
        Range = OptionRange{0, -1, outside, OutsideRange::Fixed, allows, words};
        return std::move(*this);
    }
};

// A kind no web source has falls back; without a web-resource table every kind stands.
bool IsWebResourceKind(long kind) {
    // The hook is looked up at each call, so one installed after the table was built is still
    // honoured.
    const auto& exists = OptionHooks().WebResourceKindExists;
    return !exists || exists(kind);
}

// Key starts out equal to the name, so only rows stored under another key need Key(). The name and
// default are kept as bare pointers, hence they must be literals or constants that outlive the
// table.
Row Base(const char* name, OptionType type, const char* deflt) {
    Row r;
    r.Name = name;
    r.OptionRow::Key = name;
    r.Type = type;
    r.Default = deflt;
    return r;
}
// The members to fill are template arguments, so one body serves the four value types. Each row
// gets only the setter and getter that match its Type; the walks choose between them by Type or by
// Read, which therefore must agree with each other.
template <auto SetMember, auto GetMember, class Set, class Get>
Row Value(const char* name, OptionType type, OptionRead read, const char* deflt, Set set, Get get) {
    Row r = Base(name, type, deflt);
    r.*SetMember = set;
    r.*GetMember = get;
    r.OptionRow::Read = read;
    return r;
}
// Unless Reads() says otherwise, a Boolean whose key is missing keeps the value held, which is
// normally the default applied just before.
Row Bool(const char* name, const char* deflt, void (*set)(bool), bool (*get)()) {
    return Value<&OptionRow::SetBool, &OptionRow::GetBool>(name, OptionType::Bool, Read::BoolOrNow, deflt, set, get);
}
Row Int(const char* name, const char* deflt, void (*set)(int), int (*get)()) {
    return Value<&OptionRow::SetInt, &OptionRow::GetInt>(name, OptionType::Int, Read::NumberOrNow, deflt, set, get);
}
Row Long(const char* name, const char* deflt, void (*set)(long), long (*get)()) {
    return Value<&OptionRow::SetLong, &OptionRow::GetLong>(name, OptionType::Long, Read::Number32OrNow, deflt, set, get);
}
// The plain text read hands on whatever is stored, so a missing key replaces the default with
// empty text. Rows whose default must survive a missing key use TextIfSet, TextOrNow or TextOr
// instead.
Row Text(const char* name, const char* deflt, void (*set)(const std::string&), std::string (*get)()) {
    return Value<&OptionRow::SetText, &OptionRow::GetText>(name, OptionType::Text, Read::Text, deflt, set, get);
}
// A switch of the field-generation table kept as a "new/existing" pair; the default is
// "row 1/row 0" (new records, in force).
Row Pair(const char* key, int position, const char* deflt) {
    // A pair row has no setter or getter: the walks use Position to reach the table directly.
    // Reading and saving work on rows 1 and 2, while the default fills rows 1 and 0.
    Row r = Base(key, OptionType::Pair, deflt);
    r.Position = position;
    r.OptionRow::Read = Read::Pair;
    r.Readers = "RDA assistant (field generation)";
    return r;
}
// A step of the save or the reset that is not an option (a hook, a list, the window).
Row Step(const char* name) {
    // The null default makes ApplyOptionDefaults skip the step, and without a key nothing is
    // stored for it by the general code. Whatever a step does comes from its SaveBy and ReadBy
    // functions.
    Row r = Base(name, OptionType::Step, nullptr);
    r.OptionRow::Key = nullptr;
    r.Saved = false;
    return r;
}

// A stored Boolean whose option has the name of its state member.
#define DARO_BOOL(name, deflt) Bool(#name, deflt, name##_Let, [] { return Current().name; })
// These macros fit only an option that is a direct member of the state and has a setter called
// name_Let. Options held in a part of it, such as RdaAssistant or WebVerifier, or in an array are
// written out in full. The lambdas capture nothing, so they convert to the plain function pointers
// that the builders take.
#define DARO_TEXT(name, deflt) Text(#name, deflt, name##_Let, [] { return Current().name; })
#define DARO_INT(name, deflt) Int(#name, deflt, name##_Let, [] { return Current().name; })
#define DARO_LONG(name, deflt) Long(#name, deflt, name##_Let, [] { return Current().name; })

// The index must be one of the kStatus constants; it is not checked.
int StatusOf(int index) { return Current().AddFieldStatus[index]; }
bool Switch(int row, int position) { return Current().FieldGenerationTable[row][position]; }

// --- reads and saves of their own ---

void ReadSkipLists(OptionReadContext& c) { Preview_WikimediaSkipLists(false, c.App); }

// The series-usage symbol has no key of its own, so loading the NACO symbol sets both. An empty or
// missing key leaves both as they are, which keeps the placeholder default in place.
void ReadNuc(OptionReadContext& c) {
    std::string nuc = c.Text("NacoSymbol");
    if (nuc.empty()) return;
    Nuc_Let(nuc);
    NucSeriesUsage_Let(nuc);
}

void ReadOtherSound(OptionReadContext& c) {
    // Older saves wrote this one under "Field670SourceOtherSound".
    New670SourceOtherSound_Let(c.TextOr("Field670SourceSoundOther", c.Text("Field670SourceOtherSound")));
}

void SaveWebResources(OptionSaveContext& c) {
    // The section belongs to the owner of the hook; with no hook installed the save leaves it
    // untouched.
    if (OptionHooks().SaveWebResources) OptionHooks().SaveWebResources(c.App);
}
void SaveConnectionProfiles(OptionSaveContext& c) {
    if (OptionHooks().SaveConnectionProfiles) OptionHooks().SaveConnectionProfiles(c.App, c.WithPasswords);
}
void SaveVerifySettings(OptionSaveContext& c) {
    if (OptionHooks().SaveVerifySettings) OptionHooks().SaveVerifySettings(c.App);
}
// This and the two functions below write no setting. They run as part of the save so that the
// window shows the options just changed.
void RebuildRomanizeMenu(OptionSaveContext&) {
    OptionUi().RebuildRomanizeMenu(Current().RomanizationLanguagesToDisplay);
}
void ShowIso639List(OptionSaveContext&) { OptionUi().ShowIso639LanguageList(Current().LanguageCodeList == 1); }
void ApplyCaptionFont(OptionSaveContext&) { OptionUi().ApplyCaptionFontSize(Current().CaptionFontSize); }

void SaveSubfield2(OptionSaveContext& c) {
    const auto& terms = Current().Subfield2Terms;
    // The terms take keys "0", "1" and so on, with "NONE" after the last. Each is written as
    // early, because the list is read back in the early phase.
    for (size_t i = 0; i < terms.size(); ++i) c.Text("Subfield2", std::to_string(i), terms[i], true);
    c.Text("Subfield2", std::to_string(terms.size()), "NONE", true);
    // The keys of a longer list saved before are emptied.
    for (size_t k = terms.size() + 1;; ++k) {
        // The read passes over "NONE", so terms left behind it would come back to life. Going from
        // four terms to two writes keys 0 and 1, puts "NONE" in 2, empties 3 and 4 (the old last
        // term and the old "NONE") and stops at 5, which is empty already.
        if (GetSettingValue(c.App, "Subfield2", std::to_string(k)).empty()) break;
        c.Text("Subfield2", std::to_string(k), "", true);
    }
}

void ReadSubfield2(OptionReadContext& c) {
    PellworthClassCodeState& s = Current();
    s.Subfield2Terms.clear();
    // The list ends at the first empty key; a "NONE" among the keys is passed over, so
    // that it never cuts the list short (the save empties the keys of a longer list).
    for (int n = 0;; ++n) {
        std::string v = c.Text(std::to_string(n), "Subfield2");
        if (v.empty()) break;
        if (v == "NONE") continue;
        bool present = false;
        // Duplicates are dropped by exact comparison, so "naf" and "NAF" would both stay.
        for (const std::string& t : s.Subfield2Terms) present = present || t == v;
        if (!present) s.Subfield2Terms.push_back(v);
    }
    // An empty list, as on a first start, gets two entries so that entry 0, selected below,
    // exists.
    if (s.Subfield2Terms.empty()) s.Subfield2Terms = {"lcsh", "naf"};
    // The combo box is a sorted list; its first entry is selected.
    std::sort(s.Subfield2Terms.begin(), s.Subfield2Terms.end());
    s.Subfield2Selected = 0;
    OptionUi().FillSubfield2List(s.Subfield2Terms, 0);
}

void SavePassword(OptionSaveContext& c) {
    // Only in its scrambled form, and never into an exported file.
    if (c.WithPasswords && OptionHooks().ScramblePassword) {
        // When passwords are left out or no scrambling hook is installed, nothing is written at
        // all, and a value already under the key stays. The last argument is false because the row
        // is read late and needs no second copy.
        c.Text("General", "DeviPassword", OptionHooks().ScramblePassword(TrimBlanks(Current().DeviPassword)), false);
    }
}
void ReadPassword(OptionReadContext& c) {
    // An imported file need not hold a password, so a restore puts back the one in use before it
    // instead of reading the key.
    if (c.Restoring) {
        DeviPassword_Let(c.PasswordInUse);
    } else if (OptionHooks().UnscramblePassword) {
        // An empty stored text clears the password without calling the hook. With no hook
        // installed this branch is not reached and the password held is left alone.
        std::string stored = c.Text("DeviPassword");
        DeviPassword_Let(stored.empty() ? std::string() : OptionHooks().UnscramblePassword(stored));
    }
}

void ReadGenerate678TheOption(OptionReadContext& c) {
    // The current key wins as soon as it holds anything. Only when it is empty does the older
    // switch decide: a truth word there gives 1 (always), any other text gives 0 (never), and if
    // that is empty too the default 2 stays.
    std::string v = c.Text("Generate678TheOption");
    if (!v.empty()) {
        Generate678TheOption_Let(SettingsText::LeadingInteger32(v));
        return;
    }
    // Older settings have only the article switch; a store that holds neither keeps the
    // default.
    const std::string older = c.Text("IncludeTheIn678sFor41X");
    if (older.empty()) return;
    Generate678TheOption_Let(IsTruthWord(older) ? 1 : 0);
}

void ReadAdd377Title(OptionReadContext& c) {
    // Only a restore takes the migrated value, and only when the restored settings lack the key; a
    // stored "Add377Title" has precedence. In the other branch a missing key writes back the value
    // held in row 0.
    if (c.Restoring && !c.Migrated377Title.empty() && c.Text("Add377Title").empty()) {
        Add377Title_Let(IsTruthWord(c.Migrated377Title));
    } else {
        Add377Title_Let(IsTruthWord(c.TextOr("Add377Title", BoolText(Switch(0, kSw377Title)))));
    }
}

void ReadVerificationSubfields(OptionReadContext& c) {
    std::string sf0 = "TFFTFTFFFF";
    std::string sf4 = c.TextOr("VerificationGenerateSubfield4", Current().WebVerifier.VerificationAddSubfield4);
    // The subfield patterns have ten positions. A shorter stored text is replaced as a whole
    // rather than padded; a longer one is passed on as it is.
    if (sf4.size() < 10) sf4 = "FFFFFFFFFF";
    bool combine = false;
    ClearIfFlagged(combine, sf0.find('T') != std::string::npos || sf4.find('T') != std::string::npos);
    CombineCombinableFields_Let(combine);
    VerificationGenerateSubfield0_Let(sf0);
    VerificationGenerateSubfield4_Let(sf4);
}

void SetAutomaticVerification(const std::string& v) {
    // Four options share one stored text, one letter each, counted from 1. The default "FFFT"
    // turns the first three off and AutomaticVerificationIfVerified on. Only a capital "T" counts
    // as on.
    AutomaticVerificationOnArrival_Let(SettingsText::Mid(v, 1, 1) == "T");
    AutomaticVerificationAfterChange_Let(SettingsText::Mid(v, 2, 1) == "T");
    AutomaticVerificationAfterWebTab_Let(SettingsText::Mid(v, 3, 1) == "T");
    AutomaticVerificationIfVerified_Let(SettingsText::Mid(v, 4, 1) == "T");
}


// The rows of the texts, the lists and the hooks' sections.
void AddTextRows(std::vector<OptionRow>& t) {
    // Adding moves the row into a vector of OptionRow, which cuts off the Row part. That loses
    // nothing as long as Row has methods only, so a data member must go into OptionRow instead.
    auto add = [&t](Row&& r) { t.push_back(std::move(r)); };
    // The text is held with a blank at each end and stored without them. Since the setter adds
    // them unconditionally, it must be given the trimmed form, or the blanks would pile up at each
    // load.
    add(Text("MyTextsSelected", nullptr,
             [](const std::string& v) { Current().MyTextsSelected = " " + v + " "; },
             [] { return Current().MyTextsSelected; })
            .StoredAs([] { return TrimBlanks(Current().MyTextsSelected); }).Early().By("my texts list"));
    // Acts on the row just added, so it has to stay directly after that call.
    t.back().InSelectionSave = true;
    // Steps are saved although they are marked as not saved, because SaveOptionRow looks for a
    // save function first.
    add(Step("WebResources").SaveBy(SaveWebResources).By("web resources"));
    add(Step("ConnectionProfiles").SaveBy(SaveConnectionProfiles).By("Z39.50 connections"));
    // The two skip-list rows have no setter, which their null default and their kinds of read
    // allow: this one reads through ReadSkipLists and the next is marked as reading nothing of its
    // own. Giving either a default would make ApplyOptionDefaults call the missing setter.
    add(Text("WikimediaIdentifiersAlwaysSkip", nullptr, nullptr, [] { return Current().WikimediaIdentifiersAlwaysSkip; })
            .StoredAs([] { return AlwaysSkipToStored(Current().WikimediaIdentifiersAlwaysSkip); })
            .ReadBy(ReadSkipLists).Early().By("Wikimedia"));
    add(Text("WikimediaIdentifiersNeverSkip", nullptr, nullptr, [] { return Current().WikimediaIdentifiersNeverSkip; })
            .StoredAs([] { return NeverSkipToStored(Current().WikimediaIdentifiersNeverSkip); })
            .Reads(Read::None).Early().By("Wikimedia"));
    // TextIfSet keeps the folder held when the key is missing or empty, so an empty key cannot
    // erase a folder set before.
    add(DARO_TEXT(FldOrderFolder, "").Key("ConfigurationPath").Reads(Read::TextIfSet).Early()
            .By("records, music converter, romanization"));
    add(Text("SubjectsOfInterest", "0", SubjectsOfInterest_Let, [] { return Current().RdaAssistant.SubjectsOfInterest; })
            .Reads(Read::TextIfSet).Early().By("RDA assistant"));
    add(Text("Nuc", kNucPlaceholder, Nuc_Let, [] { return Current().Nuc; }).Key("NacoSymbol").ReadBy(ReadNuc).Early()
            .By("engine, Z39.50 connections"));
    add(DARO_TEXT(New670SourceOther, "title page").Key("Field670SourceBook").Reads(Read::TextIfSet).Early().By("670 builder"));
    // This row and the two that follow use no TextIfSet, unlike the book, computer, poster, series
    // and video sources: for these, a missing key hands the setter empty text in place of the
    // default.
    add(DARO_TEXT(New670SourceCD, "disc label").Key("Field670SourceCD").Early().By("670 builder"));
    add(DARO_TEXT(New670SourceCassette, "cassette label").Key("Field670SourceCassette").Early().By("670 builder"));
    add(DARO_TEXT(New670SourceOtherSound, "label").Key("Field670SourceSoundOther").ReadBy(ReadOtherSound).Early()
            .By("670 builder"));
    add(DARO_TEXT(New670SourceScore, "title page").Key("Field670SourceScore").Early().By("670 builder"));
    add(DARO_TEXT(New670SourceComputer, "title screens").Key("Field670SourceComputer").Reads(Read::TextIfSet).Early()
            .By("670 builder"));
    add(DARO_TEXT(New670SourcePoster, "poster recto").Key("Field670SourcePoster").Reads(Read::TextIfSet).Early()
            .By("670 builder"));
    add(DARO_TEXT(New670SourceSeries, "series title page").Key("Field670SourceSeries").Reads(Read::TextIfSet).Early()
            .By("670 builder"));
    add(DARO_TEXT(New670SourceVideo, "title frames").Key("Field670SourceVideo").Reads(Read::TextIfSet).Early()
            .By("670 builder"));
    // The list is held with asterisks and stored with blanks, trimmed at the ends: a held
    // "*en*fr*" is written as "en fr".
    add(DARO_TEXT(WikimediaLanguagesToIgnore, "")
            .StoredAs([] { return TrimBlanks(ReplaceAll(Current().WikimediaLanguagesToIgnore, "*", " ")); })
            .Reads(Read::TextIfSet).Early().By("Wikimedia"));
    add(DARO_TEXT(Field510ITexts, "").Early().By("engine (510)"));
    // Held with a blank at each end, which the setter adds again on loading.
    add(DARO_TEXT(FieldsForSubfield2, kFieldsForSubfield2Default).StoredAs([] { return TrimBlanks(Current().FieldsForSubfield2); })
            .Reads(Read::TextOrNow).Early().By("engine"));
    add(DARO_TEXT(DefaultIndicatorsForNewFields, kDefaultIndicatorsForNewFieldsDefault).Reads(Read::TextOrNow).Early()
            .By("engine, editor"));
    add(DARO_TEXT(RomanizationLanguagesToDisplay, "").Reads(Read::TextOrNow).Early().By("romanize menu"));
    add(DARO_TEXT(ViafBoldTags, "370 372 373 374").Early().By("VIAF display"));
    add(DARO_TEXT(Field670SourceCipPrefix, "").Early().By("670 builder"));
    add(DARO_TEXT(LocallyDefinedAuthorityTags, "").Early().By("validator, editor"));
    add(DARO_TEXT(Field371DefaultCountry, "UNITED STATES").Early().By("371 builder"));
    // A code of one blank is a real value, so it is written as a visible "#"; other codes are
    // stored as they are.
    add(DARO_TEXT(DefaultCatalogingSourceCode, "c")
            .StoredAs([] { return Current().DefaultCatalogingSourceCode == " " ? std::string("#") : Current().DefaultCatalogingSourceCode; })
            .Reads(Read::TextOrNow).Early().By("new records (008/39)"));
    add(DARO_TEXT(ExeModeInputFolder, "").Early().By("batch mode"));
    // The state member and the setter are spelled with a small "o", and the macro needs that
    // spelling for the name. Key() keeps the stored key with its capital letter.
    add(DARO_TEXT(ExeModeoutputFolder, "").Key("ExeModeOutputFolder").Early().By("batch mode"));
    add(Step("Subfield2").In("Subfield2").SaveBy(SaveSubfield2).ReadBy(ReadSubfield2).Early().By("Choices tab"));
    add(DARO_TEXT(VerificationTags, kVerificationTagsDefault).Reads(Read::TextOrNow).Early().By("web verifier"));
    add(DARO_TEXT(Generate678TheFirstWord, "").StoredAs([] { return TrimBlanks(Current().Generate678TheFirstWord); })
            .By("678 builder"));
    add(DARO_TEXT(Generate678TheLastWord, "").StoredAs([] { return TrimBlanks(Current().Generate678TheLastWord); })
            .By("678 builder"));
    add(DARO_TEXT(Generate678TheInternalWord, "").StoredAs([] { return TrimBlanks(Current().Generate678TheInternalWord); })
            .By("678 builder"));
    add(DARO_TEXT(DefaultSubjectSystemCode, "a").StoredAs([] { return TrimBlanks(Current().DefaultSubjectSystemCode); })
            .Reads(Read::TextOrNow).Early().By("new records (008/11)"));
    add(DARO_TEXT(DeviSignon, "").StoredAs([] { return TrimBlanks(Current().DeviSignon); }).By("national library services"));
    add(DARO_TEXT(DeviPassword, "").SaveBy(SavePassword).ReadBy(ReadPassword).By("national library services"));
    add(Step("VerifySettings").SaveBy(SaveVerifySettings).By("web verifier"));
    add(Step("RomanizeMenu").SaveBy(RebuildRomanizeMenu).By("main window"));
    add(DARO_TEXT(RdaAppendixesSelected, "IJKLM").Reads(Read::TextOrNow).Early().By("RDA relationship lists"));
    // The default appears twice on purpose: once for a reset and once as the read's fallback, so a
    // missing key restores the standard text even if another value is held at that moment.
    add(DARO_TEXT(MeshSearchingPrefix, kMeshSearchingPrefixDefault).Reads(Read::TextOr, kMeshSearchingPrefixDefault)
            .Early().By("MeSH resource"));
    add(DARO_TEXT(MeshUserAgent, kMeshUserAgentDefault).Reads(Read::TextOr, kMeshUserAgentDefault).Early()
            .By("MeSH resource"));
}

// The rows of the numbers.
void AddNumberRows(std::vector<OptionRow>& t) {
    auto add = [&t](Row&& r) { t.push_back(std::move(r)); };
    // 0 is the default yet lies outside the range 1-3, and is also what a value outside becomes. A
    // stored 0 raises no notice, because NoteNumberOutsideRange stays silent when the value taken
    // equals the stored one.
    add(DARO_INT(Wikidata670Order, "0").Within(1, 3, 0).Reads(Read::NumberOr, "0").Early().By("Wikidata"));
    // The five working tabs: 0 "Texts", 1 "Choices", 2 the Assist tab, 3 "Web", 4 "My fields".
    add(DARO_INT(DefaultTab, "0").Within(0, 4, 0).Reads(Read::NumberIfSet).Early().By("main window"));
    // The kind of the source the Web tab shows first; 3 is Wikidata.
    add(DARO_INT(DefaultWebResource, "3").AllowedBy(IsWebResourceKind, "the kind of a web source", 3)
            .Reads(Read::NumberIfSet).Early().By("web tab"));
    // Font sizes: the options dialog's ranges, and 0 where it means something (the label
    // size of the window's own font, the fixed-field size of the main size).
    add(DARO_INT(DisplayFontSize, "10").Within(6, 36, 10).Reads(Read::NumberIfSet).Early().By("record display"));
    add(DARO_INT(CaptionFontSize, "8").Within(0, 36, 8).Reads(Read::NumberIfSet).Early().By("main window"));
    add(DARO_INT(OtherTextFontSize, "8").Within(2, 36, 8).Reads(Read::NumberIfSet).Early().By("main window"));
    add(DARO_INT(RecordFixedFieldFontSize, "10").Within(0, 36, 10).Reads(Read::NumberIfSet).Early().By("fixed-field display"));
    // By the word lists: "the" only before a name that takes one ("the University of Leeds",
    // not "the Tulane University").
    // 0 never, 1 always, 2 by the word lists; any other value reads as never.
    add(DARO_LONG(Generate678TheOption, "2").Within(0, 2, 0).ReadBy(ReadGenerate678TheOption).By("678 builder"));
    // An on/off value kept as a number: only 1 is accepted and everything else turns into 0.
    add(DARO_INT(LanguageCodeList, "0").Within(1, 1, 0).Reads(Read::NumberIfSet).Early().By("language lists"));
    add(Step("Iso639List").SaveBy(ShowIso639List).By("main window"));
    // The AddFieldStatus options share one array in the state, so each needs its own getter with a
    // fixed index. Their outside value is 0 even where the default is another number: a stored 7
    // for field 043 counts as 0, not as 1.
    add(Int("AddFieldStatus043", "1", AddFieldStatus043_Let, [] { return StatusOf(kStatus043); }).Within(0, 3, 0).Early().By("Choices tab"));
    add(Int("AddFieldStatus336", "0", AddFieldStatus336_Let, [] { return StatusOf(kStatus336); }).Within(0, 3, 0).Early().By("Choices tab"));
    add(Int("AddFieldStatus370", "1", AddFieldStatus370_Let, [] { return StatusOf(kStatus370); }).Within(0, 3, 0).Early().By("Choices tab"));
    add(Int("AddFieldStatus375", "0", AddFieldStatus375_Let, [] { return StatusOf(kStatus375); }).Within(0, 3, 0).Early().By("Choices tab")
            .Unread("the Choices tab's 375 list and its \"Add 375\" button are hidden and disabled"));
    add(Int("AddFieldStatus377", "1", AddFieldStatus377_Let, [] { return StatusOf(kStatus377); }).Within(0, 3, 0).Early().By("Choices tab"));
    add(Int("AddFieldStatus382", "2", AddFieldStatus382_Let, [] { return StatusOf(kStatus382); }).Within(0, 3, 0).Early().By("Choices tab"));
    add(Int("AddFieldStatus384", "3", AddFieldStatus384_Let, [] { return StatusOf(kStatus384); }).Within(0, 3, 0).Early().By("Choices tab"));
    // Unlike the neighbouring options, a value outside returns to the default 2 here, because 0 is
    // a meaningful choice that a bad value should not select.
    add(DARO_INT(WikimediaEmptyDateOption, "2").Within(0, 2, 2).Early().By("Wikimedia"));
    add(DARO_INT(OutputFileHandling, "0").Within(0, 5, 0).Early().By("output files"));
    {
        // Built as a named Row, not a reference, since the phase has to be set in a second
        // statement and the temporary of the chain would be gone by then. The null default means
        // that applying the defaults does not switch the settings medium.
        Row r = DARO_LONG(ParameterSaveMode, nullptr).Within(0, 2, 0).By("settings store");
        // From here on every value comes from the medium this names.
        r.Phase = OptionPhase::SaveMode;
        add(std::move(r));
    }
    add(DARO_INT(SpecialCharacterDisplayMode, "0").Within(1, 1, 0).Reads(Read::NumberOr, "0").Early().By("record display"));
    add(DARO_LONG(FixedFieldHelpSource, "0").Within(0, 1, 0).Early().By("fixed-field help"));
    // Red in the low byte, then green and blue: 0xFFFFFF is white.
    add(DARO_LONG(FixedFieldErrorBackgroundColor, "255").Within(0, 0xFFFFFF, 255).Early().By("fixed-field display"));
    add(DARO_INT(Viaf670Retention, "2").Within(0, 3, 0).Early().By("VIAF"));
    add(DARO_INT(ViafBoldOption, "2").Within(0, 2, 0).Early().By("VIAF display"));
    // A number other than 0 or 1 leaves the current choice standing. The notice about such a value
    // therefore names the value held, not a replacement.
    add(DARO_INT(AssistRadioButton, "0").IgnoringOutside(0, 1).Reads(Read::NumberIfSet).Early().By("assistant tab"));
    add(DARO_BOOL(AssistTabLocked, "True").Reads(Read::Truth, "True").By("assistant tab"));
    add(Step("CaptionFont").SaveBy(ApplyCaptionFont).By("main window"));
}

// The rows of the switches.
void AddSwitchRows(std::vector<OptionRow>& t) {
    auto add = [&t](Row&& r) { t.push_back(std::move(r)); };
    // With a null default, a reset leaves the value alone and the fallback "F" takes effect only
    // when the settings are read.
    add(Bool("Generate024FromWikimedia", nullptr, Generate024FromWikimedia_Let,
             [] { return Current().WebVerifier.Generate024FromWikimedia; }).Reads(Read::Truth, "F").By("web verifier"));
    add(DARO_BOOL(CoerceNonSubjectRecordsToRda, "True").Key("CoerceNonSubjectRecordsToRDA").By("engine"));
    // The setter fills all three rows of the field-generation table while the getter looks at row
    // 1 alone, so that row stands for the option when it is saved.
    add(Bool("Add024", nullptr, Add024_Let, [] { return Switch(1, kSw024); }).Key("Field024").Reads(Read::TruthOrNow)
            .By("RDA assistant (field generation)")
            .Unread("the RDA assistant keeps it for the dialog; no step of its field pipeline adds a 024"));
    // The default "True/False" turns the switch on for new records (row 1) and off in the row in
    // force (row 0). Row 2, for existing records, gets its value when the stored pair is read.
    add(Pair("Field043", kSw043, "True/False"));
    add(Pair("Field046", kSw046, "True/False"));
    add(Pair("Field336", kSw336, "False/False"));
    add(Pair("Field368", kSw368, "True/False"));
    add(Pair("Field370", kSw370, "True/False"));
    add(Bool("Add370Country", "True", Add370Country_Let, [] { return Current().RdaAssistant.AuthorityAdd370Country; })
            .Key("Field370Country").By("RDA assistant"));
    add(Bool("Add370InAllCases", "False", Add370InAllCases_Let, [] { return Current().RdaAssistant.AuthorityAdd370InAllCases; })
            .Key("Field370InAllCases").By("RDA assistant"));
    add(Pair("Field372", kSw372, "True/False")
            .Unread("the RDA assistant keeps this switch only: its 372 step follows Field372Main and Field372Session"));
    add(Bool("Add372Main", "True", Add372Main_Let, [] { return Current().RdaAssistant.AuthorityAdd372Main; })
            .Key("Field372Main").By("RDA assistant"));
    add(Bool("Add372Session", "True", Add372Session_Let, [] { return Current().RdaAssistant.AuthorityAdd372Session; })
            .Key("Field372Session").By("RDA assistant"));
    add(Pair("Field373", kSw373, "True/True"));
    add(Bool("Field373CorporateConference", "True", Field373CorporateConference_Let,
             [] { return Switch(1, kSw373CorporateConference); }).Reads(Read::TruthOrNow).By("RDA assistant")
            .Unread("the 373 of a corporate or meeting heading follows the associated-group switch (Field373)"));
    add(Bool("Field373Title", "True", Field373Title_Let, [] { return Switch(1, kSw373Title); })
            .Reads(Read::TruthOrNow).By("RDA assistant"));
    add(Bool("Field373NonCommercial", "True", Field373NonCommercial_Let, [] { return Switch(1, kSw373NonCommercial); })
            .Reads(Read::TruthOrNow).By("RDA assistant"));
    add(Pair("Field376", kSw376, "True/False"));
    add(Pair("Field377", kSw377, "True/False"));
    add(Bool("Add377EvenIfNoSubfieldL", "False", Add377EvenIfNoSubfieldL_Let,
             [] { return Current().RdaAssistant.AuthorityAdd377EvenIfNoSubfieldL; }).Key("Field377EvenIfNoSubfieldL")
            .By("RDA assistant"));
    add(Pair("Field378", kSw378, "True/False"));
    add(Pair("Field380", kSw380, "True/False"));
    add(Pair("Field381", kSw381, "True/False"));
    add(Bool("Add381ForAllUnnumberedSeries", "False", Add381ForAllUnnumberedSeries_Let,
             [] { return Current().RdaAssistant.AuthorityAdd381ForAllUnnumberedSeries; })
            .Key("Field381ForAllUnnumberedSeries").By("RDA assistant"));
    add(Pair("Field382", kSw382, "True/False"));
    add(Pair("Field383", kSw383, "True/False"));
    add(Pair("Field384", kSw384, "True/False"));
    add(Bool("Add510", "True", Add510_Let, [] { return Current().RdaAssistant.AuthorityAdd510; }).Key("Field510")
            .By("RDA assistant"));
    add(Pair("Field781", kSw781, "True/False"));
    // Older settings keep one switch for the four below.
    add(Bool("New670Include1xx", "False", New670Include1xx_Let, nullptr).Reads(Read::BoolOr, "False").ReadOnly()
            .By("670 builder"));
    add(DARO_BOOL(New670Include100, nullptr).By("670 builder"));
    add(DARO_BOOL(New670Include110, nullptr).By("670 builder"));
    add(DARO_BOOL(New670Include111, nullptr).By("670 builder"));
    add(DARO_BOOL(New670Include130, nullptr).By("670 builder"));
    add(DARO_BOOL(PersonalName670BAlways, "True").By("670 builder"));
    add(DARO_BOOL(Add642DPCC, "True").Key("Field642DPCC").By("engine (642)"));
    // kDefaultFirstRun is a marker, not a text to store: the option defaults to on when
    // ApplyOptionDefaults is told this is a first run and to off otherwise.
    add(Bool("Existing510WBecomesI", kDefaultFirstRun, Existing510WBecomesI_Let, [] { return Current().Existing510WBecomesI; })
            .By("RDA assistant"));
    add(Bool("Existing530WBecomesI", kDefaultFirstRun, Existing530WBecomesI_Let, [] { return Current().Existing530WBecomesI; })
            .By("RDA assistant"));
    add(DARO_BOOL(NewAddWemiFields, "False").By("engine"));
    add(Bool("Add380ForAllSeries", "False", Add380ForAllSeries_Let,
             [] { return Current().RdaAssistant.AuthorityAdd380ForAllSeries; }).Key("Field380ForAllSeries").By("RDA assistant"));
    add(DARO_BOOL(PresentRecordPreview, "True").By("engine"));
    add(DARO_BOOL(UndifferentiatedForce100Change, "True").By("engine"));
    // Kept but not read back by older versions; read so that a change survives a restart.
    add(DARO_BOOL(Field382UseSubfieldE, "True").By("music converter"));
    add(DARO_BOOL(WebTabFlipToTxtTab, "True").By("web tab"));
    add(DARO_BOOL(WikipediaCreateEmpty670Field, kDefaultFirstRun).By("Wikipedia"));
    // Saved with the other settings, so read back as well; it decides the article rule
    // of older settings that have no "Generate678TheOption".
    add(DARO_BOOL(IncludeTheIn678sFor41X, "False").By("678 builder").Unread("older settings: only the start-up reads it, as the default of Generate678TheOption"));
    add(DARO_BOOL(New670IncludeMD, "False").Key("New670IncludeGMD").By("670 builder"));
    add(DARO_BOOL(LowercaseFirstWordIn368Etc, "True").By("RDA assistant"));
    add(DARO_BOOL(ReplaceFullStopsWithCommasIn1X1, "True").By("engine"));
    add(DARO_BOOL(ReplaceFullStopsWithCommasIn373, "True").By("RDA assistant"));
    add(DARO_BOOL(Ignore370FUnlessOnlyPlace, "True").By("RDA assistant"));
    add(DARO_BOOL(SpellOutMonthsFrom046, kDefaultFirstRun).By("678 builder"));
    add(DARO_BOOL(Ignore370CIfAOrBPresent, kDefaultFirstRun).By("RDA assistant"));
    add(DARO_BOOL(DoNotInvertX00Fields, "False").By("engine"));
    add(DARO_BOOL(AlwaysInclude665Field, "False").By("engine"));
    add(DARO_BOOL(AlwaysInclude663Field, "False").By("engine"));
    add(DARO_BOOL(WikimediaUseHelperPanel, kDefaultFirstRun).By("Wikimedia"));
    add(DARO_BOOL(FieldChangeFormShowMarcDefinition, kDefaultFirstRun).By("field change window"));
    add(DARO_BOOL(VerificationReportIncludeOnlyNotFound, "False").By("web verifier report"));
    add(DARO_BOOL(TextsTab400LookForSubfieldC, "True").By("texts tab"));
    add(DARO_BOOL(SaveRecordOnExit, "False").By("main window").Unread("File, Exit always asks about unsaved work; no save is made unasked"));
    add(DARO_BOOL(Ignore370FIf373Present, kDefaultFirstRun).By("RDA assistant"));
    add(DARO_BOOL(NafSeriesMayMatch372, "False").By("RDA assistant"));
    add(DARO_BOOL(Field678Field372IncludeSAndT, "False").By("678 builder"));
    add(DARO_BOOL(Field678Field373IncludeSAndT, "True").By("678 builder"));
    add(DARO_BOOL(Field678Field373RemoveDateQualifier, "True").By("678 builder"));
    add(DARO_BOOL(Field678Field374IncludeSAndT, "False").By("678 builder"));
    add(DARO_BOOL(RomanizationKoreanUseRevisedScheme, "True").By("romanization")
            .Unread("Korean is romanized by McCune-Reischauer, as LC romanizes it, at either value"));
    add(DARO_BOOL(WikimediaConsolidate046, "True").By("Wikimedia"));
    // The three heading-kind switches report row 0, the row in force, whereas their setters fill
    // all rows.
    add(Bool("Add377Title", "False", Add377Title_Let, [] { return Switch(0, kSw377Title); }).ReadBy(ReadAdd377Title)
            .By("RDA assistant"));
    add(Bool("Add377Personal", "False", Add377Personal_Let, [] { return Switch(0, kSw377Personal); }).By("RDA assistant")
            .Unread("no step of create or of the RDA assistant adds a 377 by the heading's kind; only 377 \"Title\" is read"));
    add(Bool("Add377Corporate", "False", Add377Corporate_Let, [] { return Switch(0, kSw377Corporate); })
            .By("RDA assistant")
            .Unread("no step of create or of the RDA assistant adds a 377 by the heading's kind; only 377 \"Title\" is read"));
    // These switches have no named setter, so small lambdas set one position of row 1. Without a
    // default they are untouched by a reset, and a missing key reads as "False".
    add(Bool("Add377From041Personal", nullptr, [](bool v) { SetFieldGenerationSwitch(1, kSw377From041Personal, v); },
             [] { return Switch(1, kSw377From041Personal); }).Reads(Read::BoolOr, "False").By("RDA assistant"));
    add(Bool("Add377From041Corporate", nullptr, [](bool v) { SetFieldGenerationSwitch(1, kSw377From041Corporate, v); },
             [] { return Switch(1, kSw377From041Corporate); }).Reads(Read::BoolOr, "False").By("RDA assistant")
            .Unread("the new record takes a 377 from the 041 for a personal name only"));
    add(Bool("Add377From041Title", nullptr, [](bool v) { SetFieldGenerationSwitch(1, kSw377From041Title, v); },
             [] { return Switch(1, kSw377From041Title); }).Reads(Read::BoolOr, "False").By("RDA assistant")
            .Unread("the new record takes a 377 from the 041 for a personal name only"));
    add(Bool("Add377From041Place", nullptr, [](bool v) { SetFieldGenerationSwitch(1, kSw377From041Place, v); },
             [] { return Switch(1, kSw377From041Place); }).Reads(Read::BoolOr, "False").By("RDA assistant")
            .Unread("the new record takes a 377 from the 041 for a personal name only"));
    // One table position gives two options: row 1 for new records and row 2 for existing ones.
    // They are stored as separate keys, not as one pair.
    add(Bool("ApplyTextsNewRecords", nullptr, [](bool v) { SetFieldGenerationSwitch(1, kSwApplyTexts, v); },
             [] { return Switch(1, kSwApplyTexts); }).Reads(Read::BoolOr, "False").By("texts tab"));
    add(Bool("ApplyTextsExistingRecords", nullptr, [](bool v) { SetFieldGenerationSwitch(2, kSwApplyTexts, v); },
             [] { return Switch(2, kSwApplyTexts); }).Reads(Read::BoolOr, "False").By("texts tab"));
    add(DARO_BOOL(HostModeInclude0InOutput, "False").By("host mode").Unread("the host mode (a record lent by another program) is not in this program"));
    add(DARO_BOOL(HostModeAlsoSaveToFile, "False").By("host mode").Unread("the host mode (a record lent by another program) is not in this program"));
    // Read with subfield $0 and the combining switch.
    add(DARO_TEXT(VerificationGenerateSubfield4, "FFFFFFFFFF").ReadBy(ReadVerificationSubfields)
            .By("validator, web verifier"));
    add(DARO_BOOL(FixedFieldsContainOnlyNacoValues, "True").By("fixed-field editor"));
    add(DARO_BOOL(RefForOldHeadingDeathDate, "True").By("reference generator"));
    add(Bool("ConvertDecimalCoordinates", "False", ConvertDecimalCoordinates_Let,
             [] { return Current().Validator.ConvertDecimalCoordinates; }).By("validator"));
    add(DARO_BOOL(DeriveFlipRemove4xx, "False").By("derive and flip"));
    add(DARO_BOOL(Propagate370Country, "False").By("RDA assistant"));
    add(DARO_BOOL(Replicate410Initials, "False").By("reference generator"));
    add(DARO_BOOL(TextsTabDoNotAddTo670, "False").By("texts tab"));
    add(DARO_BOOL(ViafIsni510To373, "True").By("VIAF"));
    add(DARO_BOOL(GnisRetainFirstCoordinatesOnly, "True").By("GNIS resource"));
    add(DARO_BOOL(Parenthetical130DoSomething, "False").By("engine (130)").Unread("the 130 qualifier steps follow the field-generation switches instead"));
    add(DARO_BOOL(Parenthetical130BestGuess, "False").By("engine (130)").Unread("the 130 qualifier steps follow the field-generation switches instead"));
    add(Bool("VerificationNotFoundContinue", kDefaultFirstRun, VerificationNotFoundContinue_Let,
             [] { return Current().WebVerifier.VerificationNotFoundContinue; }).By("web verifier"));
    add(DARO_BOOL(NewRecordCreate430ForSeriesP, "False").By("reference generator"));
    add(DARO_BOOL(DeriveFlipRemove5XX, kDefaultFirstRun).Key("DeriveFlipRemove5xx").By("derive and flip"));
    add(DARO_BOOL(SeparateVariantsWithSemicolons, kDefaultFirstRun).By("VIAF"));
    add(DARO_BOOL(CoerceIncomingProvisionalEtcToFull, kDefaultFirstRun).By("engine"));
    // Off unless the cataloguer turns it on: on, the validator deletes 375 fields.
    add(DARO_BOOL(ForceRdaGenderToLcdgt, "False").By("validator"));
    // Always saved off; read with the verification subfields.
    add(DARO_BOOL(CombineCombinableFields, "False").StoredAs([] { return std::string("False"); }).Reads(Read::None)
            .By("RDA assistant, web verifier"));
    add(DARO_BOOL(RdaRotateConference, "True").By("RDA assistant"));
    add(DARO_BOOL(DuplicateIso375AsLcdgt, kDefaultFirstRun).By("validator"));
    add(Bool("ViafIgnoreRelatedTitles", kDefaultFirstRun, ViafIgnoreRelatedTitles_Let,
             [] { return Current().Viaf.ViafIgnoreRelatedTitles; }).By("VIAF"));
    add(DARO_BOOL(SuiteOfRdaChanges, "False").By("RDA assistant"));
    add(DARO_BOOL(UseDoubleWidthDiacritics, "False").By("records, validator, web verifier, VIAF, romanization"));
    add(DARO_BOOL(DuplicateTitleAs430, "False").By("reference generator"));
    add(DARO_BOOL(HostModeLockRecord, "False").By("host mode").Unread("the host mode (a record lent by another program) is not in this program"));
    add(DARO_BOOL(AuthorityBatchGoToDisplay, "False").By("batch correction"));
    add(DARO_BOOL(AuthorityBatchIncludeShadow, "False").By("batch correction"));
    add(DARO_BOOL(No670BAskForHelp, "False").By("670 builder"));
    // The validator's "Expected 400 for" offers ("+F" and the field) are added at once when
    // the open record is validated, unless no change is allowed.
    add(DARO_BOOL(AddMissing400s, "False").By("validation of the open record"));
    add(Bool("NoFormerHeadingForNameTitle", "True", NoFormerHeadingForNameTitle_Let,
             [] { return Current().Batch.NoFormerHeadingForNameTitle; }).By("batch correction"));
    add(Bool("AdjustAuthority370Punctuation", "False", AdjustAuthority370Punctuation_Let,
             [] { return Current().Validator.AdjustAuthority370Punctuation; }).Reads(Read::TruthOrNow).By("validator"));
    add(Bool("AllowEdtfInSAndT", "False", AllowEdtfInSAndT_Let, [] { return Current().Validator.AllowEdtfInSAndT; })
            .By("validator"));
    add(DARO_BOOL(New670SerialsUse588, "True").By("670 builder"));
    add(Bool("Combine046Fields", "True", Combine046Fields_Let, [] { return Current().RdaAssistant.Combine046Fields; })
            .Reads(Read::TruthOrNow).By("RDA assistant"));
    // The setter splits the text into four separate switches and AutomaticVerificationText
    // supplies the text for the save. With no key stored, the text made from the present switches
    // is fed back in, which changes nothing.
    add(Text("AutomaticVerification", "FFFT", SetAutomaticVerification, AutomaticVerificationText)
            .Reads(Read::TextOrNow).By("web verifier"));
    add(DARO_BOOL(WikidataFollowUpLCCN, "False").Reads(Read::TruthOrNow).By("Wikidata"));
    add(DARO_BOOL(Z3950EnglishCatalogingOnly, "True").Reads(Read::TruthOrNow).By("Z39.50 search"));
    add(DARO_BOOL(WikidataAllowAllUnicode, "False").Reads(Read::TruthOrNow).By("Wikidata"));
    add(DARO_BOOL(GenerateMusicFieldsFrom6xx, "False").Reads(Read::TruthOrNow).By("music converter"));
    add(Bool("RdaPreview372", "False", RdaPreview372_Let, [] { return Current().RdaAssistant.AuthorityAdd372Preview; })
            .Reads(Read::TruthOrNow).By("RDA assistant"));
    add(Bool("Add380Controlled", "False", Add380Controlled_Let, [] { return Current().RdaAssistant.AuthorityAdd380Controlled; })
            .By("RDA assistant"));
}

// The rows of the switches, continued (in the order the settings file keeps them).
void AddMoreSwitchRows(std::vector<OptionRow>& t) {
    auto add = [&t](Row&& r) { t.push_back(std::move(r)); };
    // The rows here have no default, so a reset passes them by; the second argument of Reads()
    // decides what a missing key means, and it differs from option to option.
    add(DARO_BOOL(Add024ForWikidata, nullptr).Reads(Read::Truth, "True").By("Wikidata").Unread("the Wikidata 024 follows Generate024FromWikimedia (the Web tab's \"024?\")"));
    add(DARO_BOOL(DescriptorsEnglishOnly, nullptr).Reads(Read::Truth, "False").By("descriptor lists"));
    add(DARO_BOOL(FindAGraveCreate046, nullptr).Reads(Read::Truth, "True").By("Find a Grave"));
    add(DARO_BOOL(FindAGraveCreate370, nullptr).Reads(Read::Truth, "True").By("Find a Grave"));
    add(DARO_BOOL(FindAGraveCreate678, nullptr).Reads(Read::Truth, "False").By("Find a Grave"));
    add(DARO_BOOL(ValidationShowChangesMade, nullptr).Reads(Read::Truth, "True").By("validator report"));
    add(DARO_BOOL(WikidataIdentifierOnlyIf2, nullptr).Reads(Read::Truth, "False").By("Wikidata"));
    add(DARO_BOOL(WikidataIdentifierOnlyIfURI, nullptr).Reads(Read::Truth, "True").By("Wikidata"));
    add(DARO_BOOL(WikidataIdentifierIn670, nullptr).Reads(Read::Truth, "False").By("Wikidata"));
    add(DARO_BOOL(MakeNoChange, nullptr).Reads(Read::Truth, "False").By("RDA assistant, validator"));
    add(Bool("LcWaitTillReadyIncludeSearch", nullptr, LcWaitTillReadyIncludeSearch_Let,
             [] { return Current().WebVerifier.LcWaitTillReadyIncludeSearch; }).Reads(Read::Truth, "False").By("web verifier"));
    add(Bool("LcWaitTillReadyIncludeRetrieval", nullptr, LcWaitTillReadyIncludeRetrieval_Let,
             [] { return Current().WebVerifier.LcWaitTillReadyIncludeRetrieval; }).Reads(Read::Truth, "true")
            .By("web verifier"));
    add(Bool("LcWaitTillReadyIncludeRwoRequest", nullptr, LcWaitTillReadyIncludeRwoRequest_Let,
             [] { return Current().WebVerifier.LcWaitTillReadyIncludeRwoRequest; }).Reads(Read::Truth, "False")
            .By("web verifier"));
    // The pacing counts at least five requests a minute; the options dialog offers up to 36.
    add(Int("LcWaitTillReadyMaximum", nullptr, LcWaitTillReadyMaximum_Let,
            [] { return Current().WebVerifier.LcWaitTillReadyMaximum; }).ToNearestEnd(5, 36).Reads(Read::NumberOr, "10")
            .By("web verifier"));
    add(Bool("DoNotVerifyIf0Or1Present", nullptr, DoNotVerifyIf0Or1Present_Let,
             [] { return Current().WebVerifier.DoNotVerifyIf0Or1Present; }).Reads(Read::Truth, "False").By("web verifier"));
}

// The rows of section "ChoicesTab".
void AddChoicesTabRows(std::vector<OptionRow>& t) {
    auto add = [&t](Row&& r) { t.push_back(std::move(r)); };
    add(Text("ChoicesTabRetention", "TTTTTTTTT", ChoicesTabRetention_Let, RetentionText).Key("Retention")
            .In("ChoicesTab").Reads(Read::TextOr, "TTTTTTTTT").Early().By("Choices tab"));
    // The death-date switches of the 046 builder.
    add(DARO_BOOL(Calculate046HaveDeathDate, nullptr).In("ChoicesTab").Reads(Read::TruthIfSet).Early()
            .By("046 builder"));
    add(DARO_BOOL(Calculate046AddDeathDate, nullptr).In("ChoicesTab").Reads(Read::TruthIfSet).Early()
            .By("046 builder"));
}

// The rows of the options with a default that the settings do not keep.
void AddUnkeptRows(std::vector<OptionRow>& t) {
    auto add = [&t](Row&& r) { t.push_back(std::move(r)); };
    // Unkept() and Read::None go together in these rows: nothing is stored and nothing read, so
    // they only take part in the reset and in lookups by name. The series symbol is loaded along
    // with the NACO symbol in ReadNuc.
    add(DARO_TEXT(NucSeriesUsage, kNucPlaceholder).Unkept().Reads(Read::None).By("series references"));
    add(DARO_TEXT(VerificationGenerateSubfield0, "FFFFFFFFFF").Unkept().Reads(Read::None)
            .By("validator, web verifier"));
    add(DARO_TEXT(AuthorityTemplateRecord, "").Unkept().Reads(Read::None).By("new records"));
    add(DARO_TEXT(CharacterSetIn, "U").Unkept().Reads(Read::None).By("records"));
    add(DARO_TEXT(CharacterSetOut, "U").Unkept().Reads(Read::None).By("records"));
    add(DARO_TEXT(Initials, "").Unkept().Reads(Read::None).By("engine (initials field)"));
    add(DARO_TEXT(InitialsTag, "690").Unkept().Reads(Read::None).By("engine (initials field)"));
    add(DARO_INT(InputStatusOfTerminalFullStop, "0").Unkept().Reads(Read::None).By("engine"));
    add(DARO_TEXT(TextToUseIn670b, "").Unkept().Reads(Read::None).By("670 builder"));
    // The range is still needed without a stored key, because OptionInRange finds it by the row's
    // name. A value outside 0-3 becomes 0.
    add(DARO_INT(OperatingMode, "0").Within(0, 3, 0).Unkept().Reads(Read::None).By("music converter"));
    // An empty stamp becomes the present time.
    add(DARO_TEXT(SessionTimeStamp, "").Unkept().Reads(Read::None).By("music converter, session"));
}

// The order of these calls is the order in which every walk over the table meets the rows.
// Building must only store pointers and never call a setter: a setter that asks for its range
// would enter OptionTable() while its static is still being initialised.
std::vector<OptionRow> BuildTable() {
    std::vector<OptionRow> t;
    AddTextRows(t);
    AddNumberRows(t);
    AddSwitchRows(t);
    AddMoreSwitchRows(t);
    AddChoicesTabRows(t);
    AddUnkeptRows(t);
    return t;
}

#undef DARO_BOOL
#undef DARO_TEXT
#undef DARO_INT
#undef DARO_LONG


// The options the options dialog has no control for: lists and selections kept by the
// main window and its tabs, values of other commands, older keys read for migration,
// and values the program sets itself.
const char* const kNotShownInDialog[] = {
    "MyTextsSelected", "WikimediaIdentifiersAlwaysSkip", "WikimediaIdentifiersNeverSkip", "VerificationTags",
    "DeviSignon", "DeviPassword", "ParameterSaveMode", "New670Include1xx", "PresentRecordPreview",
    "IncludeTheIn678sFor41X", "SaveRecordOnExit", "HostModeInclude0InOutput", "HostModeAlsoSaveToFile",
    "Parenthetical130DoSomething", "Parenthetical130BestGuess", "CombineCombinableFields", "HostModeLockRecord",
    "Add024ForWikidata", "Calculate046HaveDeathDate", "Calculate046AddDeathDate", "NucSeriesUsage",
    "AuthorityTemplateRecord", "CharacterSetIn", "CharacterSetOut", "Initials", "InitialsTag",
    "InputStatusOfTerminalFullStop", "TextToUseIn670b", "OperatingMode", "SessionTimeStamp",
};

std::vector<OptionRow> MarkNotShown(std::vector<OptionRow> table) {
    // Each row looked up once among the names: a search of the table for each name
    // compared every pair (a fifth of what the option defaults cost at start-up).
    const std::unordered_set<std::string_view> notShown(std::begin(kNotShownInDialog), std::end(kNotShownInDialog));
    // Matching goes by the option's name, not its stored key. A name in the list that no row bears
    // is passed over silently, so renaming an option means changing it in the list as well.
    for (OptionRow& r : table)
        if (notShown.count(r.Name) > 0) r.NotShown = true;
    return table;
}

}  // namespace

const std::vector<OptionRow>& OptionTable() {
    // Built at the first call and constant from then on. Pointers to rows, as kept by
    // FindOptionRow and RangedRow, stay valid for that reason.
    static const std::vector<OptionRow> table = MarkNotShown(BuildTable());
    return table;
}

const OptionRow* FindOptionRow(const std::string& name) {
    // Keyed by the rows' own names, which live as long as the table: no copy of each.
    static const std::unordered_map<std::string_view, const OptionRow*> byName = [] {
        std::unordered_map<std::string_view, const OptionRow*> m;
        m.reserve(OptionTable().size());
        // If two rows had the same name, emplace would keep the first. Steps are in the index too,
        // so a caller has to be ready for a row without a setter or getter.
        for (const OptionRow& r : OptionTable()) m.emplace(r.Name, &r);
        return m;
    }();
    auto it = byName.find(std::string_view(name));
    return it == byName.end() ? nullptr : it->second;
}

namespace {

const OptionRow* RangedRow(const std::string& name) {
    // Only the rows with a range clamp a value: a score of them, looked through in turn,
    // where an index of every row by name cost more than all the setters that ask (the
    // option defaults at every start). Names are the table's own, each given once.
    static const std::vector<const OptionRow*> ranged = [] {
        std::vector<const OptionRow*> rows;
        for (const OptionRow& r : OptionTable())
            if (r.Range.Limits()) rows.push_back(&r);
        return rows;
    }();
    // A null result covers both an option without a range and an unknown name; callers treat
    // either as unlimited, so a misspelled name silently means no clamping.
    for (const OptionRow* r : ranged)
        if (name == r->Name) return r;
    return nullptr;
}

bool RangeAllows(const OptionRange& range, long value) {
    // A predicate replaces the interval altogether; testing Low and High as well would reject
    // everything, since AllowedBy sets them to 0 and -1.
    if (range.Allows != nullptr) return range.Allows(value);
    return value >= range.Low && value <= range.High;
}

// The value a setter keeps for one its range does not allow (Ignored: the value itself,
// which the setter then drops).
long RangeGives(const OptionRange& range, long value) {
    if (RangeAllows(range, value)) return value;
    // Examples from the table: DisplayFontSize 72 gives the fixed 10, LcWaitTillReadyMaximum 50
    // gives the end 36, and AssistRadioButton 5 stays 5 for its setter to drop.
    switch (range.Gives) {
        case OutsideRange::Fixed: return range.Outside;
        case OutsideRange::NearestEnd: return value < range.Low ? range.Low : range.High;
        case OutsideRange::Ignored: break;
    }
    return value;
}

}  // namespace

// The name must be the row's name, not its stored key. For a range that ignores outside values the
// result can still be outside, so it must not be taken as proof that the value is allowed;
// OptionAllows answers that.
long OptionInRange(const std::string& name, long value) {
    const OptionRow* row = RangedRow(name);
    return row == nullptr ? value : RangeGives(row->Range, value);
}

bool OptionAllows(const std::string& name, long value) {
    const OptionRow* row = RangedRow(name);
    return row == nullptr || RangeAllows(row->Range, value);
}

// Goes through the setters, so defaults reach the objects that keep copies just as a change by the
// user would.
void ApplyOptionDefaults(bool firstRun) {
    for (const OptionRow& r : OptionTable()) {
        // No default means the option keeps what it holds. Options without one depend on their
        // read's fallback, on an earlier row or on the program setting them.
        if (r.Default == nullptr) continue;
        const std::string d = r.Default;
        switch (r.Type) {
            case OptionType::Bool:
                // The marker is recognised by its address, so a row must pass the constant itself
                // and not a text that looks the same. Any other default counts as on only if it is
                // exactly "True".
                r.SetBool(r.Default == kDefaultFirstRun ? firstRun : d == "True");
                break;
            case OptionType::Int: r.SetInt(std::atoi(r.Default)); break;
            case OptionType::Long: r.SetLong(std::atol(r.Default)); break;
            case OptionType::Text: r.SetText(d); break;
            case OptionType::Pair: {
                // "True/False" splits at position 4 into "True" for row 1 and "False" for row 0.
                // Without a slash, find returns npos, npos + 1 wraps round to 0, and both rows get
                // the whole text.
                const size_t slash = d.find('/');
                SetFieldGenerationSwitch(1, r.Position, d.substr(0, slash) == "True");
                SetFieldGenerationSwitch(0, r.Position, d.substr(slash + 1) == "True");
                break;
            }
            case OptionType::Step: break;
        }
    }
}

std::string OptionStoredText(const OptionRow& r) {
    // A stored form of its own comes before the type, which lets a row be saved even when its
    // getter gives something unlike the text in the settings.
    if (r.StoredText) return r.StoredText();
    switch (r.Type) {
        case OptionType::Bool: return BoolText(r.GetBool());
        case OptionType::Int: return std::to_string(r.GetInt());
        case OptionType::Long: return std::to_string(r.GetLong());
        case OptionType::Text: return r.GetText();
        case OptionType::Pair:
            // Rows 1 and 2, new and existing records, are what the settings keep. Row 0 is left
            // out because it is a working copy that UseFieldGenerationRowFor overwrites.
            return BoolPairText(Switch(1, r.Position), Switch(2, r.Position));
        case OptionType::Step: break;
    }
    return "";
}

// --- the walks ---

namespace {
bool IsAbsentKey(const OptionReadContext& c, const std::string& key, const std::string& section) {
    // An empty AbsentKey means that no key is being hidden. Key and section are compared without
    // regard to ASCII case.
    return !c.AbsentKey.empty() && UpperAscii(key) == UpperAscii(c.AbsentKey) &&
           UpperAscii(section) == UpperAscii(c.AbsentSection);
}
}  // namespace

// Custom reads should fetch their keys through this context rather than straight from the store,
// so that a key marked as absent is hidden from them as well.
std::string OptionReadContext::Text(const std::string& key, const std::string& section) const {
    if (IsAbsentKey(*this, key, section)) return "";
    return GetSettingValue(App, section, key);
}
std::string OptionReadContext::TextOr(const std::string& key, const std::string& fallback,
                                      const std::string& section) const {
    if (IsAbsentKey(*this, key, section)) return fallback;
    return GetSettingValueOrDefault(App, section, key, fallback);
}

void OptionSaveContext::Text(const std::string& section, const std::string& key,
                             const std::string& value, bool early) {
    SaveSettingValue(App, section, key, value);
    PellworthClassCodeState& s = Current();
    // An early row is read before the save mode is known, so in mode 1 its value is also needed in
    // the medium of mode 0. The mode is switched to 0 just for that second write, which goes under
    // kSettingsApplication whatever App is, and then put back at once because later writes depend
    // on it.
    if (s.ParameterSaveMode == 1 && early) {
        s.ParameterSaveMode = 0;
        SaveSettingValue(kSettingsApplication, section, key, value);
        s.ParameterSaveMode = 1;
    }
}

namespace {

// The type a read takes the stored text as, in words; nullptr for a read that takes any
// text. A Boolean read by truth word counts only for a Boolean option the save writes as
// "True" or "False".
const char* ReadType(const OptionRow& r) {
    // Only reads that convert the text are listed. Texts, pairs and custom reads yield nullptr, so
    // ReadOptionRow passes their contents on unchecked.
    switch (r.Read) {
        case Read::NumberOrNow:
        case Read::NumberOr:
        case Read::NumberIfSet:
        case Read::Number32OrNow: return "a number";
        case Read::BoolOrNow:
        case Read::BoolOr: return "True, False or a number";
        case Read::TruthOrNow:
        case Read::Truth:
        case Read::TruthIfSet:
            return r.Type == OptionType::Bool && r.StoredText == nullptr ? "True or False" : nullptr;
        default: return nullptr;
    }
}

// Whether a stored text (not empty) is of the type the row's read takes.
bool OfReadType(const OptionRow& r, const std::string& stored) {
    // Callers rule out an empty text first, since a missing key is not a wrong type.
    const std::string t = UpperAscii(TrimBlanks(stored));
    switch (r.Read) {
        case Read::BoolOrNow:
        case Read::BoolOr: {
            bool ok = false;
            SettingsText::TextToBool(t, false, &ok);
            return ok;
        }
        case Read::TruthOrNow:
        case Read::Truth:
        case Read::TruthIfSet:
            // The words for false are listed because IsTruthWord cannot tell "False" from a text
            // that is no Boolean at all; a stored "maybe" must count as wrong, a stored "No" must
            // not.
            return IsTruthWord(t) || t == "FALSE" || t == "NO" || t == "N" || t == "F" || t == "0";
        default: {
            // The number the read takes from the start of the text.
            size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
            if (i < t.size() && t[i] == '.') ++i;
            return i < t.size() && IsDigit(t[i]);
        }
    }
}

// Whether the row reads a number that its range limits.
bool TakesNumberInRange(const OptionRow& r) {
    // Custom reads are included, so a stored Generate678TheOption of 9 is reported too. Rows that
    // read nothing are left out, because nothing stored could reach their setter.
    return (r.Type == OptionType::Int || r.Type == OptionType::Long) && r.Range.Limits() && r.Read != Read::None;
}

// The default of a number row, as the words of the notice give it (nullptr when none).
const char* NumberDefault(const OptionRow& r) {
    if (r.Default != nullptr && r.Default != kDefaultFirstRun) return r.Default;
    // LcWaitTillReadyMaximum has no reset default, so its read fallback "10" counts as the default
    // in the notice.
    if (r.Read == Read::NumberOr) return r.Fallback;
    return nullptr;
}

// A stored number the row's range does not allow is named as a wrong type is, with the
// value the setter keeps instead (the value held, for a setter that ignores it).
void NoteNumberOutsideRange(const OptionRow& r, const std::string& stored, const std::string& section,
                            const std::string& key) {
    const long value = SettingsText::LeadingInteger32(stored);
    const OptionRange& range = r.Range;
    if (RangeAllows(range, value)) return;
    long taken = RangeGives(range, value);
    // A setter that ignores the value keeps the one held, so that one is named. This is why the
    // check must run before the read.
    if (range.Gives == OutsideRange::Ignored) taken = r.GetInt ? r.GetInt() : r.GetLong();
    if (taken == value) return;
    const std::string outside = range.Allows != nullptr
                                    ? std::string("which is not ") + range.AllowedWords
                                    : "outside " + std::to_string(range.Low) + "-" + std::to_string(range.High);
    const char* deflt = NumberDefault(r);
    // The words "its default" appear only when they are true. A stored DisplayFontSize of 72 is
    // reported as "outside 6-36" and replaced by "its default 10"; a Viaf670Retention of 9 becomes
    // plain "0", since its default is 2.
    const bool isDefault = deflt != nullptr && std::atol(deflt) == taken;
    NoteOutOfRangeSetting(section, key, value, outside, (isDefault ? "its default " : "") + std::to_string(taken));
}

}  // namespace

void ReadOptionRow(const OptionRow& r, OptionReadContext& c) {
    const std::string key = r.Key ? r.Key : "";
    const std::string section = r.Section;
    // A stored text of the wrong type must not reach the conversion, which might take it for a
    // valid false or zero. The row is read again with its key hidden, so it falls back exactly as
    // it does when nothing is stored.
    if (const char* type = ReadType(r); type != nullptr && !key.empty()) {
        const std::string stored = c.Text(key, section);
        if (!stored.empty() && !OfReadType(r, stored)) {
            // Read as if the key were absent: the read's own default.
            OptionReadContext absent = c;
            // Only the copy of the context is marked, so the rows read after this one still see
            // all their keys. The inner call finds the key empty, skips both checks and cannot
            // recurse further.
            absent.AbsentSection = section;
            absent.AbsentKey = key;
            ReadOptionRow(r, absent);
            // Comes after the second read because OptionStoredText reports the value now held,
            // which is the one the notice has to name.
            NoteWrongTypedSetting(section, key, stored, OptionStoredText(r), type);
            return;
        }
    }
    if (!key.empty() && TakesNumberInRange(r)) {
        // Before the read, which may change the value held (named for a setter that
        // ignores a value outside).
        const std::string stored = c.Text(key, section);
        if (!stored.empty()) NoteNumberOutsideRange(r, stored, section, key);
    }
    // The way of reading decides which setter is called, so a row's Read must suit its Type: the
    // number reads use SetInt, Number32OrNow uses SetLong and the text reads use SetText.
    switch (r.Read) {
        case Read::None: return;
        case Read::Custom: r.CustomRead(c); return;
        case Read::Text: r.SetText(c.Text(key, section)); return;
        case Read::TextOr: r.SetText(c.TextOr(key, r.Fallback, section)); return;
        case Read::TextOrNow: r.SetText(c.TextOr(key, r.GetText(), section)); return;
        case Read::TextIfSet: {
            std::string v = c.Text(key, section);
            if (!v.empty()) r.SetText(v);
            return;
        }
        case Read::BoolOrNow: {
            const bool now = r.GetBool();
            // The value held serves twice: as the text when the key is missing and as the result
            // when the text cannot be converted.
            r.SetBool(SettingsText::TextToBool(c.TextOr(key, BoolText(now), section), now));
            return;
        }
        case Read::BoolOr: r.SetBool(SettingsText::TextToBool(c.TextOr(key, r.Fallback, section), false)); return;
        case Read::TruthOrNow: r.SetBool(IsTruthWord(c.TextOr(key, BoolText(r.GetBool()), section))); return;
        case Read::Truth: r.SetBool(IsTruthWord(c.TextOr(key, r.Fallback, section))); return;
        case Read::TruthIfSet: {
            std::string v = c.Text(key, section);
            // An empty text is not a false: without the test, a missing key would switch the
            // option off.
            if (!v.empty()) r.SetBool(IsTruthWord(v));
            return;
        }
        case Read::NumberOrNow: {
            const int now = r.GetInt();
            r.SetInt(SettingsText::LeadingInteger16(c.TextOr(key, std::to_string(now), section), now));
            return;
        }
        case Read::NumberOr:
            // The fallback has to be the text of a number, since it serves both as the text for a
            // missing key and, through atoi, as the result for one without a number.
            r.SetInt(SettingsText::LeadingInteger16(c.TextOr(key, r.Fallback, section), std::atoi(r.Fallback)));
            return;
        case Read::NumberIfSet: {
            std::string v = c.Text(key, section);
            if (!v.empty()) r.SetInt(SettingsText::LeadingInteger16(v, r.GetInt()));
            return;
        }
        case Read::Number32OrNow:
            r.SetLong(SettingsText::LeadingInteger32(c.TextOr(key, std::to_string(r.GetLong()), section)));
            return;
        case Read::Pair: {
            auto& t = Current().FieldGenerationTable;
            // Row 1 supplies its own fallback, so a missing key leaves the switch for new records
            // as it is. Row 2 starts from false instead of its present value. Row 0 is not touched
            // and takes up the values only when UseFieldGenerationRowFor copies a row over it.
            bool first = t[1][r.Position];
            bool second = false;
            ParseBoolPair(c.Text(key, section), first, second, BoolText(t[1][r.Position]));
            t[1][r.Position] = first;
            t[2][r.Position] = second;
            return;
        }
    }
}

void SaveOptionRow(const OptionRow& r, OptionSaveContext& c) {
    // Must come first: steps have neither a key nor the Saved mark and would otherwise be dropped
    // by the test below.
    if (r.CustomSave) {
        r.CustomSave(c);
        return;
    }
    if (r.Key == nullptr || !r.Saved || r.Type == OptionType::Step) return;
    // Everything not read late counts as early, which includes the save mode itself. In mode 1 its
    // value is thus also written to the medium of mode 0, where it can be found before any mode is
    // known.
    c.Text(r.Section, r.Key, OptionStoredText(r), r.Phase != OptionPhase::Late);
}

}  // namespace PellworthClassCode
