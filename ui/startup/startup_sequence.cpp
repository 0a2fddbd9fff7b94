#include "ui/startup/startup_sequence.h"

#include "engine/authority_gen_class.h"
#include "platform/error.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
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

StartupOutcome RunStartupSequence(StartupHost& host) {
    // The window exists (hidden) before the option set loads: setters act on it.
    host.LoadMainWindow();
    static AuthorityGenClassUtf8 engine;
    engine.SetProgramMode(0);
    (void)Session();
    engine.ResetProperties();
    const WindowPlacement placement = MainWindowState_Read();
    Certan().SetIgnoreExisting043Field(false);
    Preview_SyncAddSubfield0();

    Skippable([&] { host.PlaceMainWindow(placement); });

    // Compared exactly: a symbol that only looks like the placeholder is a symbol.
    while (engine.Nuc() == kNacoPlaceholder) {
        std::string answer;
        const bool ok = host.AskText(kNacoQuestion, kProgramTitle, answer);
        const NacoAnswerCheck check = CheckNacoSymbolAnswer(ok, answer);
        if (check.Result == NacoAnswerCheck::Outcome::EndProgram) return StartupOutcome::ProgramEnded;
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
    Skippable([&] { engine.Display(); });
    Skippable([&] { host.SetStartupMenus(); });
    Skippable([] { Preview_InitializeMyCertan(); });
    host.ShowMainWindow();
    return StartupOutcome::WindowShown;
}
