#include "ui/startup/startup_sequence.h"

#include <set>

#include "engine/authority_gen_class.h"
#include "platform/error.h"
#include "platform/files.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "validation/certan.h"

NacoAnswerCheck CheckNacoSymbolAnswer(bool ok, const std::string& answer) {
    NacoAnswerCheck check;
    if (!ok || answer.empty()) return check;
    const std::string symbol = TrimWhitespace(answer);
    if (symbol.empty()) {
        check.Result = NacoAnswerCheck::Outcome::Refused;
        check.Message = "The NACO symbol cannot be blank. Please type your institution's symbol, or Cancel to leave.";
        return check;
    }
    if (symbol == kNacoPlaceholder) {
        check.Result = NacoAnswerCheck::Outcome::Refused;
        check.Message = std::string("\"") + kNacoPlaceholder +
                        "\" only holds the place of the symbol. Please type your institution's NACO symbol.";
        return check;
    }
    check.Result = NacoAnswerCheck::Outcome::Accepted;
    check.Symbol = symbol;
    return check;
}

namespace {

// Steps after the validator exists: a failure is skipped and the next step runs.
template <typename Step>
void Skippable(Step step) {
    try {
        step();
    } catch (const ProgramError&) {
    } catch (const std::exception&) {
    }
}

}  // namespace

int RemoveTemporaryFilesOfKilledWrites(std::filesystem::file_time_type started) {
    const auto& options = PellworthState();
    std::set<std::filesystem::path> folders = {UserConfigFolder(), UserConfigFolder() / kSettingsApplication};
    for (const std::string& folder : {options.FldOrderFolder, options.ExeModeoutputFolder, Certan().CompressedTagTablePath(),
                                      Certan().ConfigurationFilePath()})
        if (!folder.empty()) folders.insert(std::filesystem::path(folder).lexically_normal());
    int removed = 0;
    for (const auto& folder : folders) removed += RemoveStaleTemporaryFiles(folder, started);
    return removed;
}

StartupOutcome RunStartupSequence(StartupHost& host) {
    const auto started = std::filesystem::file_time_type::clock::now();
    // The window exists (hidden) before the option set loads: setters act on it.
    host.LoadMainWindow();
    // What the store told a start-up before is told again at this one.
    ResetSettingsNotices();
    // A damaged store is set aside before anything reads it or writes into it.
    const std::string damaged = SetAsideDamagedSettingsFiles();
    if (!damaged.empty()) host.ShowMessage(damaged, kProgramTitle);
    // A store that cannot be written is named before the reset's first write to it; the
    // writes that fail during the start-up are not named again.
    const std::string unwritable = SettingsWriteProblemAtStartup();
    if (!unwritable.empty()) host.ShowMessage(unwritable, kProgramTitle);
    static AuthorityGenClassUtf8 engine;
    engine.SetProgramMode(0);
    (void)Session();
    engine.ResetProperties();
    // The placement first: a stored position off every screen is named with the settings
    // read wrongly.
    const WindowPlacement placement = MainWindowState_Read();
    const std::string wrongTyped = TakeWrongTypedSettingsMessage();
    if (!wrongTyped.empty()) host.ShowMessage(wrongTyped, kProgramTitle);
    Certan().SetIgnoreExisting043Field(false);
    Preview_SyncAddSubfield0();

    Skippable([&] { host.PlaceMainWindow(placement); });

    // Compared exactly: a symbol that only looks like the placeholder is a symbol.
    while (engine.Nuc() == kNacoPlaceholder) {
        std::string answer;
        const bool ok = host.AskText(kNacoQuestion, kProgramTitle, answer);
        const NacoAnswerCheck check = CheckNacoSymbolAnswer(ok, answer);
        if (check.Result == NacoAnswerCheck::Outcome::EndProgram) {
            // Escape on the question is easily pressed by mistake: the program never ends
            // without a word.
            if (host.AskYesNo(kNacoQuitQuestion, kProgramTitle)) return StartupOutcome::ProgramEnded;
            continue;
        }
        if (check.Result == NacoAnswerCheck::Outcome::Refused) {
            host.ShowMessage(check.Message, kProgramTitle);
            continue;
        }
        bool stored = false;
        Skippable([&] {
            engine.SetNuc(check.Symbol);
            engine.SaveProperties();
            stored = true;
        });
        if (!stored) return StartupOutcome::ProgramEnded;
    }

    Skippable([&] { engine.SetProgramMode(1); });
    Skippable([&] { host.ApplyStartupFontSizes(); });
    Skippable([&] { engine.Display(); });
    Skippable([&] { host.SetStartupMenus(); });
    Skippable([] { Preview_InitializeMyCertan(); });
    Skippable([&] { RemoveTemporaryFilesOfKilledWrites(started); });
    EndSettingsStartup();
    host.ShowMainWindow();
    return StartupOutcome::WindowShown;
}
