#include "ui/startup/program_services.h"

#include <unordered_set>
#include <utility>

#include "engine/authority_batch.h"
#include "engine/engine_questions.h"
#include "engine/folder_switch.h"
#include "engine/heading_state.h"
#include "engine/input_heading.h"
#include "fields/qualifiers/heading_qualifiers.h"
#include "fields/rda/rda_assistant.h"
#include "platform/service_slots.h"
#include "record/display/record_display.h"
#include "session/editing/brace_notation.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_services.h"
#include "session/editing/my_fields.h"
#include "session/program_web_verifier.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/texts/texts_tab.h"
#include "settings/configuration_notices.h"
#include "settings/list_helpers.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "settings/reset_hooks.h"
#include "settings/settings_store.h"
#include "settings/ui_sink.h"
#include "settings/working_records.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/move_url_670.h"
#include "sources/webtab/skipped_identifiers.h"
#include "sources/wikimedia/wikidata_digestion.h"
#include "sources/wikimedia/wikimedia_host.h"
#include "sources/wikimedia/wikipedia_digestion.h"
#include "sources/viaf/viaf_class.h"
#include "sources/z3950/profiles.h"
#include "ui/change_field/change_field_dialog.h"
#include "ui/dialogs/engine_question_dialogs.h"
#include "ui/dialogs/frm_small_choices.h"
#include "ui/dialogs/frm_subfield_popups.h"
#include "ui/dialogs/frm_wikimedia_ids.h"
#include "ui/dialogs/frm_wikipedia_choice.h"
#include "ui/main_window/frm_preview_plus.h"
#include "ui/main_window/main_window_commands.h"
#include "ui/main_window/texts_tab_dialogs.h"
#include "ui/main_window/web_tab_view.h"
#include "ui/main_window/z3950_search_view.h"
#include "ui/startup/startup_sequence.h"
#include "ui/widgets/event_hooks.h"
#include "ui/widgets/rich_text_box.h"
#include "validation/certan.h"
#include "validation/fixups/fixups_hooks.h"
#include "validation/verification/subfield2_changes.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/cache/authority_cache.h"
#include "web/pacing/wait_till_ready.h"
#include "web/resources/web_resource_table.h"

namespace {

// The editing commands' services from above the session: the page reader of "Move URL
// to $u" and the verifier's identifying subfields.
class ProgramEditingServices : public EditingServiceHooks {
public:
    int MoveUrlFrom670(const std::string& text, std::string& newText, Utf8MarcRecordClass& record) override {
        return Parse670ForUrl1::MoveUrlFrom670(text, newText, record);
    }
    std::string IdentifyingSubfields(const std::string& tag, Utf8MarcRecordClass& record) override {
        return WebVerifier().IdentifyingSubfields(tag, record);
    }
};

// The session's own field services with the one that lives with the web sources: the
// Wikidata road re-verification takes when it found a Wikidata address.
class ProgramFieldServices : public SessionFieldServices {
public:
    void DigestWikidataUrl(Utf8MarcRecordClass& record, const std::string& url) override {
        HandleWebResource1::DigestWikidataUrl(record, url, PellworthState().WikimediaEmptyDateOption, WebTabChoices{});
    }
};

// The web verifier's term look-up, as the qualifier of a 130 asks it.
int VerifyQualifierTerm(const std::string& vocabulary, const std::string& tag, const std::string& term,
                        std::string& tagStem, Utf8MarcRecordClass& scratch, std::string& subfield2,
                        std::string& display) {
    std::string subfield0;
    return WebVerifier().VerifySingleTerm(vocabulary, tag, term, tagStem, scratch, subfield2, display, subfield0);
}

// The Wikidata entity an article names, "" when none (re-verification's 024 road).
std::string WikidataEntityOfArticle(const std::string& articleUrl) {
    std::string entity;
    return HandleWebResource1::WikipediaPageToWikidataUri(articleUrl, entity) ? entity : std::string();
}

void TakeBatchHeadings(const std::vector<BatchHeading>& headings) {
    AuthorityBatchClass& batch = AuthorityBatch();
    batch.Clear();
    for (const BatchHeading& h : headings) batch.AddHeading(h.Tag, h.Indicators, h.Text);
}

ServiceSlotCheck Holds(const std::string& slot) {
    return {slot, [slot] { return ServiceSlotHolds(slot); }};
}

// A slot whose library's own service is the program's (tests put their own in place).
ServiceSlotCheck BuiltIn(const std::string& slot) {
    return {slot, [slot] { return !ServiceSlotHolds(slot); }, true};
}

template <typename Function>
ServiceSlotCheck Hook(const std::string& name, Function OptionSetHooks::*member) {
    return {"OptionHooks()." + name, [member] { return static_cast<bool>(OptionHooks().*member); }};
}

}  // namespace

// One step of the wiring: what it runs, what it withdraws when the window goes (nothing
// for a service that does not act on the window), and the slots it fills.
struct ProgramServices::Wiring {
    std::function<void()> Install;
    std::function<void()> Withdraw;
    std::vector<ServiceSlotCheck> Slots;
};

// The services that answer over the window, living as long as it does.
struct ProgramServices::WindowObjects {
    explicit WindowObjects(FrmPreviewPlus& window)
        : Questions(&window), TextsDialogs(&window, [&window] { window.SourcePane()->setFocus(); }),
          WikimediaDialogs(&window) {}
    DialogEngineQuestions Questions;
    WindowTextsTabDialogs TextsDialogs;
    WindowWikimediaDialogs WikimediaDialogs;
};

ProgramServices::ProgramServices(FrmPreviewPlus& window) : objects_(std::make_unique<WindowObjects>(window)) {
    static ProgramEditingServices editing;
    static ProgramFieldServices fields;
    WindowObjects& o = *objects_;
    FrmPreviewPlus* w = &window;
    wiring_ = {
        // --- the window system ------------------------------------------------------
        {InstallQtEventHooks, {},
         {Holds("SetYieldToEventsHook"), Holds("SetRefusedCommandHook"), Holds("SetWindowHooks"),
          Holds("SetProgressHooks")}},

        // --- the option set's reset and save -------------------------------------------
        {InstallWebResourceTable, {},
         {Hook("BuildWebResourceTable", &OptionSetHooks::BuildWebResourceTable),
          Hook("SaveWebResources", &OptionSetHooks::SaveWebResources),
          Hook("WebResourceKindExists", &OptionSetHooks::WebResourceKindExists)}},
        {[] { OptionHooks().AuthorityCacheReset = [] { AuthorityCache().Reset(); }; }, {},
         {Hook("AuthorityCacheReset", &OptionSetHooks::AuthorityCacheReset)}},
        {[] { OptionHooks().WebVerifierReset = [] { WebVerifier().Reset(InputRecord2()); }; }, {},
         {Hook("WebVerifierReset", &OptionSetHooks::WebVerifierReset)}},
        {WebVerificationAssistant1::InstallVerifySettingsHooks, {},
         {Hook("WebVerifPropsReset", &OptionSetHooks::WebVerifPropsReset),
          Hook("SaveVerifySettings", &OptionSetHooks::SaveVerifySettings)}},
        {Z3950Assistant1::InstallProfileHooks, {},
         {Hook("LoadConnectionProfiles", &OptionSetHooks::LoadConnectionProfiles),
          Hook("SaveConnectionProfiles", &OptionSetHooks::SaveConnectionProfiles),
          Hook("ScramblePassword", &OptionSetHooks::ScramblePassword),
          Hook("UnscramblePassword", &OptionSetHooks::UnscramblePassword)}},
        {WaitTillReady1::InstallRequestPacing, {}, {Hook("RestoreRequestTimes", &OptionSetHooks::RestoreRequestTimes)}},
        {InstallConfigurationFolderSwitch, {},
         {Hook("ConfigurationFolderChanged", &OptionSetHooks::ConfigurationFolderChanged)}},
        {[] {
             OptionHooks().BatchHeadingsRead = TakeBatchHeadings;
             OptionHooks().NoFormerHeadingForNameTitleChanged = [](bool value) {
                 AuthorityBatch().SetNoFormerHeadingForNameTitle(value);
             };
         },
         {},
         {Hook("BatchHeadingsRead", &OptionSetHooks::BatchHeadingsRead),
          Hook("NoFormerHeadingForNameTitleChanged", &OptionSetHooks::NoFormerHeadingForNameTitleChanged)}},
        {[] { AddWorkingStateReset("HeadingEngine", ResetHeadingState); }, {},
         {Holds("AddWorkingStateReset HeadingEngine")}},
        {[w] { SetOptionUiSink(w); }, [w] { if (&OptionUi() == w) SetOptionUiSink(nullptr); }, {Holds("SetOptionUiSink")}},
        {[] { MessageCentralClass::SetDisplayFormatter(MessageDisplayForm); }, {}, {Holds("SetDisplayFormatter")}},
        {[] {
             PellmoreCodeModuleX::SetMyTextsPlaceholderExpander(
                 [](const std::string& text) { return Preview_ExpandMyTextsPlaceholders(text, true, true); });
         },
         {},
         {Holds("SetMyTextsPlaceholderExpander")}},

        // --- the web layer ---------------------------------------------------------------
        {InstallWebVerifier, {},
         {Holds("InstallVerifierRoutines"), Holds("SetField024ConfigurationReader")}},
        {[] { SetWikipediaToWikidataLookup(WikidataEntityOfArticle); }, {}, {Holds("SetWikipediaToWikidataLookup")}},
        {InstallCoordinateConversion, {}, {Holds("SetDecimalCoordinateConverter")}},
        {[w] {
             WaitTillReady1::SetCaptionAccess([w] { return w->Caption(); },
                                              [w](const std::string& caption) { w->SetCaption(caption); });
         },
         [] { WaitTillReady1::SetCaptionAccess({}, {}); },
         {Holds("SetCaptionAccess")}},
        {{}, {}, {BuiltIn("SetHttpClient"), BuiltIn("SetRequestPacing"), BuiltIn("SetClock")}},
        // A write's temporary goes on at once; only a test holds it there.
        {{}, {}, {BuiltIn("SetTemporaryFileMadeHook")}},

        {[w] { SetSettingsNoticeDisplay([w](const std::string& text) { w->ShowMessage(text, kProgramTitle); }); },
         [] { SetSettingsNoticeDisplay({}); },
         {Holds("SetSettingsNoticeDisplay")}},
        {[w] {
             SetValidatorNoticeDisplay([w](const ValidatorNotice& notice) { w->ShowMessage(notice.Text, notice.Title); });
         },
         [] { SetValidatorNoticeDisplay({}); },
         {Holds("SetValidatorNoticeDisplay")}},
        // The configuration files read below the validator are named among its notices.
        {[] {
             SetConfigurationNoticeDisplay(
                 [](const std::string& title, const std::string& text) { Certan().ShowNotice(title, text); });
         },
         [] { SetConfigurationNoticeDisplay({}); },
         {Holds("SetConfigurationNoticeDisplay")}},
        // The rows the record objects refuse as they read the order files and the
        // fixed-field definitions, named with those notices.
        {InstallConfigurationRowNotices, {}, {Holds("SetRefusedRowsSink")}},

        // --- the field builders ------------------------------------------------------------
        {[] { Parenthetical130::SetQualifierTermVerifier(VerifyQualifierTerm); }, {},
         {Holds("SetQualifierTermVerifier")}},
        {{}, {}, {BuiltIn("SetDatePhraseParser"), BuiltIn("SetRepeatedSubfieldSplitter")}},
        // A superior the 510 step reads off a 410 is added when it is the heading of a record
        // in hand: one of the list File, Open holds.
        {[w] {
             RdaAddExtraFields::SetAuthorizedHeadingCheck([w](const std::string& naco) {
                 std::unordered_set<std::string> forms;
                 Utf8MarcRecordClass held;
                 for (const std::string& text : w->FileCommands().RecordListRecords()) {
                     held.SetMarcRecordIn(text);
                     RdaAddExtraFields::AddHeadingForms(held, forms);
                 }
                 return forms.count(naco) > 0;
             });
         },
         [] { RdaAddExtraFields::SetAuthorizedHeadingCheck(nullptr); },
         {Holds("SetAuthorizedHeadingCheck")}},

        // --- the verifier's questions ------------------------------------------------------
        {[w] {
             WebVerificationAssistant1::SetSubfield2ChangeDialog(
                 [w](const std::vector<std::string>& lines) { return AskSubfield2Changes(w, lines); });
         },
         [] { WebVerificationAssistant1::SetSubfield2ChangeDialog({}); },
         {Holds("SetSubfield2ChangeDialog")}},

        // --- the heading engine ---------------------------------------------------------------
        {[w] {
             SetInputHeadingAsker([w](const std::vector<std::string>& forms) {
                 const RawHeadingAnswer answer = AskRawHeading(w, forms);
                 return InputHeadingChoice{answer.Created, answer.Form, answer.Type};
             });
         },
         [] { SetInputHeadingAsker({}); },
         {Holds("SetInputHeadingAsker")}},
        {[&o] { SetEngineQuestions(&o.Questions); }, [] { SetEngineQuestions(nullptr); }, {Holds("SetEngineQuestions")}},
        // A switch of the configuration folder rebuilds the window's Romanize menu from the
        // languages of the new folder, filtered by the languages the cataloguer shows.
        {[w] {
             SetRomanizeMenuHook([w](const std::vector<std::string>&) {
                 w->RebuildRomanizeMenu(PellworthState().RomanizationLanguagesToDisplay);
             });
         },
         [] { SetRomanizeMenuHook(nullptr); },
         {Holds("SetRomanizeMenuHook")}},
        {InstallSessionOperationHooks, {},
         {Holds("SetHeadingTypeClassifier"), Holds("SetMissing400Adder"),
          Holds("SetVariantOfferSink"), Holds("SetAuthoritySlotFiller")}},

        // --- the record session ------------------------------------------------------------
        {[w] { SetSessionView(w); }, [w] { if (&View() == w) SetSessionView(nullptr); }, {Holds("SetSessionView")}},
        {InstallProgramWebVerifier, {}, {Holds("SetSessionWebVerifier"), Holds("SetReplacementHeadingExpander")}},
        {[] { SetSessionFieldServices(&fields); }, {}, {Holds("SetSessionFieldServices")}},
        {[] { SetEditingServices(&editing); }, {}, {Holds("SetEditingServices")}},
        {{}, {}, {BuiltIn("SetSessionValidator"), BuiltIn("SetSessionRdaAssistant"), BuiltIn("SetChangeFieldFormat")}},
        {[w] { ChangeFieldDialog::Install(w); }, [] { ChangeFieldDialog::Install(); },
         {Holds("SetChangeFieldPanelShower"), Holds("SetChangeFieldBrowserOpener")}},
        {[w] {
             SetMyFieldsFileChooser([w](bool save, const std::string& title, const std::string&) {
                 return save ? w->AskSaveFileName(title, "", "") : w->AskOpenFileName(title, "", "");
             });
         },
         [] { SetMyFieldsFileChooser({}); },
         {Holds("SetMyFieldsFileChooser")}},
        // The Texts tab's questions, and its buttons kept in step with the panes.
        {[&o] { SetTextsTabDialogs(&o.TextsDialogs); }, [] { SetTextsTabDialogs(nullptr); },
         {Holds("SetTextsTabDialogs")}},
        {[w] { SetTextsTabPanesReader([w] { return w->TextsPanes(); }); }, [] { SetTextsTabPanesReader({}); },
         {Holds("SetTextsTabPanesReader")}},
        {[w] { SetTextsTabTargetsRefresher([w] { Preview_EnableTextsTabTargets(w->TextsPanes()); }); },
         [] { SetTextsTabTargetsRefresher({}); },
         {Holds("SetTextsTabTargetsRefresher")}},

        // --- the web sources -----------------------------------------------------------------
        {[w] { SetViafProgress([w](const std::string& caption) { w->WebTab().SetProgressText(caption); }); },
         [] { SetViafProgress({}); },
         {Holds("SetViafProgress")}},
        // The Wikidata digestion's review panel and its offer of the deleted identifiers.
        {[&o] { SetWikimediaDialogs(&o.WikimediaDialogs); },
         [&o] { if (&CurrentWikimediaDialogs() == &o.WikimediaDialogs) SetWikimediaDialogs(nullptr); },
         {Holds("SetWikimediaDialogs")}},
        {[w] {
             HandleWebResource1::SetSkippedIdentifiersDialog(
                 [w](const HandleWebResource1::SkippedIdentifiersRequest& request) {
                     return RunWikimediaIdsDialog(w, request);
                 });
         },
         [] { HandleWebResource1::SetSkippedIdentifiersDialog({}); },
         {Holds("SetSkippedIdentifiersDialog")}},
        {[w] { Z3950Assistant1::SetProfileListBox(w->Z3950Search().ProfileBox()); },
         [] { Z3950Assistant1::SetProfileListBox(nullptr); },
         {Holds("SetProfileListBox")}},
        {{}, {},
         {BuiltIn("SetWebDigestionViaf"), BuiltIn("SetWebDigestionToday"), BuiltIn("SetWebDigestionFinish"),
          BuiltIn("SetViafPageFetcher"), BuiltIn("SetCerlDigester"), BuiltIn("SetWebTabHandlers")}},
    };
    for (const Wiring& step : wiring_)
        if (step.Install) step.Install();
}

ProgramServices::~ProgramServices() {
    for (auto step = wiring_.rbegin(); step != wiring_.rend(); ++step)
        if (step->Withdraw) step->Withdraw();
}

std::vector<ServiceSlotCheck> ProgramServices::Slots() const {
    std::vector<ServiceSlotCheck> all;
    for (const Wiring& step : wiring_) all.insert(all.end(), step.Slots.begin(), step.Slots.end());
    return all;
}
