/*
 * Runs the startup sequence against scripted answers and checks what the user is asked, what is
 * saved and how the window comes up. Answers queued in inputAnswers are used up in order, while
 * prompts, questions and messages record what was shown. Several tests start twice within one
 * test, so the second window reads what the first start left in the settings store. The lists of
 * prompts and messages must be cleared between starts, or the earlier entries would be counted
 * again.
 */
#include "ui_test_support.h"

#include <QScreen>
#include <QComboBox>

#include <chrono>
#include <filesystem>
#include <QLabel>

#include "platform/files.h"
#include "settings/pellworth_state.h"
#include "settings/saved_settings.h"
#include "settings/settings_store.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/rich_text_box.h"

namespace {

using ui_test::UiTest;

TEST(NacoAnswer, TrimmedAndChecked) {
    using O = NacoAnswerCheck::Outcome;
    struct Case {
        bool ok;
        std::string answer;
        O outcome;
        std::string symbol;
    };
    // The order of the checks matters. A cancelled box ends the program even with "DLC" typed, and
    // so does an empty answer, but two blanks are refused, so emptiness is judged before trimming.
    // The placeholder is compared after trimming and with its case: "yoursymbolgoeshere" is
    // accepted as a symbol.
    const std::vector<Case> cases = {
        {true, "DLC", O::Accepted, "DLC"},
        {true, "  MnU \t", O::Accepted, "MnU"},
        {true, "yoursymbolgoeshere", O::Accepted, "yoursymbolgoeshere"},
        {true, "", O::EndProgram, ""},
        {false, "DLC", O::EndProgram, ""},
        {true, "  ", O::Refused, ""},
        {true, "YourSymbolGoesHere", O::Refused, ""},
        {true, " YourSymbolGoesHere ", O::Refused, ""},
    };
    for (const Case& c : cases) {
        const NacoAnswerCheck check = CheckNacoSymbolAnswer(c.ok, c.answer);
        EXPECT_EQ(check.Result, c.outcome) << "[" << c.answer << "]";
        EXPECT_EQ(check.Symbol, c.symbol) << "[" << c.answer << "]";
        // A message goes with a refusal and with no other outcome, so the caller can show it
        // without a further test.
        EXPECT_EQ(check.Message.empty(), c.outcome != O::Refused) << "[" << c.answer << "]";
    }
}

class Startup : public UiTest {};

TEST_F(Startup, FirstRunAsksForTheSymbolRefusesBlanksAndThePlaceholderThenShowsTheWindow) {
    FrmPreviewPlus window;
    // An ender that does nothing keeps the window from ending the test process.
    window.SetProgramEnder([] {});
    // Blanks and the placeholder are each refused with a message and the third answer is taken,
    // hence three prompts, two messages and the trimmed symbol "NjP".
    inputAnswers = {{true, "   "}, {true, "YourSymbolGoesHere"}, {true, " NjP "}};
    ASSERT_EQ(RunStartupSequence(window), StartupOutcome::WindowShown);
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0], std::string(kProgramTitle) + ": " + kNacoQuestion);
    EXPECT_EQ(messages.size(), 2u) << "each refused answer says why";
    EXPECT_EQ(PellworthState().Nuc, "NjP");
    EXPECT_EQ(PellworthState().ProgramMode, 1);
    EXPECT_TRUE(window.isVisible());
    // The menus with no record open.
    for (const char* shown : {"mnuFile", "mnuFileOpen"}) EXPECT_TRUE(window.ItemVisible(shown)) << shown;
    for (const char* hidden : {"mnuOK", "mnuCancel", "mnuSuspend"}) EXPECT_FALSE(window.ItemVisible(hidden)) << hidden;
    for (const char* on : {"mnuFileOpen", "mnuFileSave", "mnuFileCancel", "mnuEditAddNew", "mnuEditDerive",
                           "mnuEditFixedFields", "mnuNewRecord", "mnuVerify", "mnuOptions", "mnuHelpAbout"})
        EXPECT_TRUE(window.ItemEnabled(on)) << on;
    // Create 670 DEVI cites the record in the window: with none it is disabled.
    for (const char* off : {"mnuFileResume", "mnuEditBatch", "mnuEditChange", "mnuEditDelete", "mnuEditUndo",
                            "mnuEditFixWithStar", "mnuMove", "mnuRomanize", "mnuEditCreate670DEVI"})
        EXPECT_FALSE(window.ItemEnabled(off)) << off;
    EXPECT_EQ(window.AuthorityPane()->Text(), "");
    EXPECT_EQ(window.SourcePane()->Text(), "");
    EXPECT_FALSE(window.MessageList()->isVisible());
    // The lists are filled from the shipped configuration.
    auto* keys = qobject_cast<QComboBox*>(window.Control("cmbChoices(4)"));
    // The cast gives null if the control is absent or is no combo box, so this must stop the test
    // before keys is used.
    ASSERT_NE(keys, nullptr);
    EXPECT_GT(keys->count(), 10);

    // The symbol was saved: the next start asks nothing.
    FrmPreviewPlus again;
    again.SetProgramEnder([] {});
    // Without this the three prompts of the first start would still be in the list and the check
    // for none would fail.
    prompts.clear();
    ASSERT_EQ(RunStartupSequence(again), StartupOutcome::WindowShown);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(PellworthState().Nuc, "NjP");
}

// The good lines of a damaged store are read; only a store with none of them starts
// with the defaults (and so asks for the symbol again).
TEST_F(Startup, ADamagedStoreKeepsItsGoodLinesOneMessageAndTheFileKeptBeside) {
    const std::filesystem::path store = PerUserStoreFile(kSettingsApplication);
    const struct {
        std::string damage;
        bool asked;
    } cases[] = {
        {std::string("[General]\nNacoSymbol=DLC\n") + std::string(1, '\0') + "\n", false},
        {std::string("[General]\nKey=") + std::string(10 * 1024 * 1024, 'x') + "\n", true},
        {std::string("\x89PNG\r\n\x1A\n\x01\x02\xFF\xFE garbage\n"), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(store, c.damage));
        // The copy left by the case before would otherwise pass for this one's.
        std::filesystem::remove(store.string() + ".damaged");
        FrmPreviewPlus window;
        window.SetProgramEnder([] {});
        messages.clear();
        prompts.clear();
        inputAnswers = {{true, "NjP"}};
        ASSERT_EQ(RunStartupSequence(window), StartupOutcome::WindowShown);
        int naming = 0;
        // Messages are matched on the store's full path and counted, so a second message about the
        // same damage fails the test as surely as a missing one.
        for (const std::string& m : messages)
            if (m.find("The settings file " + store.string() + " has damaged line") != std::string::npos) ++naming;
        EXPECT_EQ(naming, 1);
        EXPECT_EQ(prompts.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(PellworthState().Nuc, c.asked ? "NjP" : "DLC");
        std::string kept;
        ASSERT_TRUE(ReadWholeFile(store.string() + ".damaged", kept));
        EXPECT_EQ(kept, c.damage) << "kept as it was, not written over";
        std::string fresh;
        ASSERT_TRUE(ReadWholeFile(store, fresh));
        // The store itself must read as undamaged after the start, or the next start would report
        // it again.
        EXPECT_EQ(SettingsFileDamage(fresh), "");
    }
}

TEST_F(Startup, TemporaryFilesOfKilledWritesAreRemovedAndOthersKept) {
    namespace fs = std::filesystem;
    const fs::path output = SettingsFolder() / "out";
    fs::create_directories(output);
    // Saved before the start, because the startup sequence learns from this setting that the
    // output folder is one to sweep. The store's own folder is the other.
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ExeModeOutputFolder", output.string() + "/");
    const fs::path store = PerUserStoreFile(kSettingsApplication).parent_path();
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto future = fs::file_time_type::clock::now() + std::chrono::hours(1);
    // A leftover's name is a dot, the target's name, ".daro-tmp." and a suffix. Both the name and
    // the age count: the kept files either lack that mark or are too new.
    const std::vector<fs::path> stale = {output / ".AuthorityQuillane.Output.mrc.daro-tmp.a1B2c3",
                                         store / ".DaroridudAvirad.ini.daro-tmp.Q9w8E7"};
    const std::vector<fs::path> kept = {output / ".AuthorityQuillane.Output.mrc.daro-tmp.zzzzzz",
                                        output / "AuthorityQuillane.Output.mrc", output / ".hidden"};
    for (const fs::path& p : stale) {
        ASSERT_TRUE(WriteFileAtomically(p, std::string(4096, 'x')));
        // Set after the write, since writing stamps the file with the current time.
        fs::last_write_time(p, past);
    }
    for (const fs::path& p : kept) ASSERT_TRUE(WriteFileAtomically(p, "x"));
    fs::last_write_time(kept[0], future);  // a write under way in another run
    // These two are as old as the stale ones, so their names alone must save them.
    fs::last_write_time(kept[1], past);
    fs::last_write_time(kept[2], past);
    FrmPreviewPlus window;
    window.SetProgramEnder([] {});
    inputAnswers = {{true, "NjP"}};
    ASSERT_EQ(RunStartupSequence(window), StartupOutcome::WindowShown);
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(Startup, CancelEndsTheProgramWithoutShowingTheWindowOrSavingTheSymbol) {
    {
        FrmPreviewPlus window;
        inputAnswers = {{false, ""}};
        EXPECT_EQ(RunStartupSequence(window), StartupOutcome::ProgramEnded);
        EXPECT_EQ(questions, std::vector<std::string>{std::string(kProgramTitle) + ": " + kNacoQuitQuestion});
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(PellworthState().ProgramMode, 0);
    }
    // The setting may exist and still count as not saved, if it holds the placeholder. The check
    // fails just when a real symbol was stored.
    EXPECT_FALSE(PellworthClassCode::SettingExists(kSettingsApplication, "General", "NacoSymbol") &&
                 PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "NacoSymbol") != kNacoPlaceholder);
    FrmPreviewPlus window;
    window.SetProgramEnder([] {});
    prompts.clear();
    inputAnswers = {{true, "DLC"}};
    ASSERT_EQ(RunStartupSequence(window), StartupOutcome::WindowShown);
    EXPECT_EQ(prompts.size(), 1u) << "the question comes back until a symbol is saved";
}

// Cancel (Escape) or an empty answer on the NACO question asks whether to quit: Yes ends
// the program, with no window and nothing saved; No asks for the symbol again.
TEST_F(Startup, LeavingTheSymbolQuestionAsksWhetherToQuitFirst) {
    const std::string quit = std::string(kProgramTitle) + ": " + kNacoQuitQuestion;
    const std::string naco = std::string(kProgramTitle) + ": " + kNacoQuestion;
    const struct {
        const char* name;
        InputBoxAnswer first;
        bool quitAnswer;
        StartupOutcome outcome;
        std::vector<std::string> prompts;
    } cases[] = {
        {"cancelled, then Yes", {false, ""}, true, StartupOutcome::ProgramEnded, {naco}},
        {"nothing typed, then Yes", {true, ""}, true, StartupOutcome::ProgramEnded, {naco}},
        {"cancelled, then No and a symbol", {false, ""}, false, StartupOutcome::WindowShown, {naco, naco}},
        {"nothing typed, then No and a symbol", {true, ""}, false, StartupOutcome::WindowShown, {naco, naco}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts where nothing is saved yet.
        PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", kNacoPlaceholder);
        prompts.clear();
        questions.clear();
        messages.clear();
        // The second answer is reached when the user says No to quitting. After Yes it stays
        // unused, which the single entry in the expected prompts confirms.
        inputAnswers = {c.first, {true, "NjP"}};
        yesAnswer = c.quitAnswer;
        FrmPreviewPlus window;
        window.SetProgramEnder([] {});
        EXPECT_EQ(RunStartupSequence(window), c.outcome);
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(questions, std::vector<std::string>{quit});
        EXPECT_TRUE(messages.empty());
        const bool shown = c.outcome == StartupOutcome::WindowShown;
        EXPECT_EQ(window.isVisible(), shown);
        EXPECT_EQ(PellworthClassCode::GetSettingValue(kSettingsApplication, "General", "NacoSymbol"),
                  shown ? "NjP" : kNacoPlaceholder);
    }
    yesAnswer = true;
}

// The window's place and size and the option fonts come back on the next start.
TEST_F(Startup, WindowPlaceAndFontsSurviveARestart) {
    QRect placed;
    {
        FrmPreviewPlus window;
        ASSERT_EQ(Start(window), StartupOutcome::WindowShown);
        window.setGeometry(140, 90, 1100, 700);
        // Read back from the window, so the later comparison uses the geometry it really took.
        placed = window.geometry();
        PellworthState().CaptionFontSize = 11;
        PellworthState().OtherTextFontSize = 13;
        // Place and fonts must be written while the window still stands where it was put, before
        // the command that ends the program.
        Preview_SaveSettings(false, "");
        window.Commands().Dispatch("mnuFileCancel");
        EXPECT_TRUE(window.ProgramEnded());
    }
    FrmPreviewPlus window;
    window.SetProgramEnder([] {});
    ASSERT_EQ(RunStartupSequence(window), StartupOutcome::WindowShown);
    // As saved, except where the screen it opens on is smaller: the test screen is
    // narrower than the 1100 pixels saved, so the width is the screen's and the window
    // starts at its left edge; its height and top come back as saved.
    const QRect area = window.screen()->availableGeometry();
    // boundedTo takes the smaller value of each dimension: 1100 by 700 on an area of 800 by 800
    // would give 800 by 700.
    EXPECT_EQ(window.geometry().size(), placed.size().boundedTo(area.size()));
    EXPECT_TRUE(area.contains(window.geometry()));
    EXPECT_EQ(window.geometry().top(), placed.top());
    EXPECT_EQ(PellworthState().CaptionFontSize, 11);
    EXPECT_EQ(window.Control("lblChoices(0)")->font().pointSize(), 11);
    EXPECT_EQ(window.Control("lstErrors")->font().pointSize(), 13);
}

TEST_F(Startup, SavedMaximizedStateOpensMaximized) {
    {
        FrmPreviewPlus window;
        ASSERT_EQ(Start(window), StartupOutcome::WindowShown);
    }
    // Written after the first window is destroyed, so nothing that window saves can replace it.
    // The value "2" is the one that must open maximized.
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", kWindowStateMain, "2");
    FrmPreviewPlus window;
    window.SetProgramEnder([] {});
    ASSERT_EQ(RunStartupSequence(window), StartupOutcome::WindowShown);
    // windowState is a set of flags, so the one bit is tested instead of comparing the whole
    // value.
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
}

}  // namespace
