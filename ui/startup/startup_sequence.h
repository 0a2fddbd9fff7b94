#pragma once

// The program's start: options loaded, the main window placed, the validator created,
// the NACO symbol made known, independent mode, lists filled, the validator configured
// for authority work and the window shown with no record. The window and the question
// are reached through StartupHost, so the sequence runs in tests without a screen.

#include <filesystem>
#include <string>

#include "settings/window_placement.h"

inline constexpr const char* kNacoPlaceholder = "YourSymbolGoesHere";
inline constexpr const char* kNacoQuestion = "Please supply your insitution's NACO symbol (for 040 $a)";
inline constexpr const char* kProgramTitle = "Authority quillane";
// Asked when the NACO question is cancelled or left empty: Yes ends the program, No asks
// for the symbol again.
inline constexpr const char* kNacoQuitQuestion =
    "The program cannot run without your institution's NACO symbol, which goes into 040 $a of every record it "
    "makes. Quit the program now? (No asks for the symbol again; it is asked at every start until one is given.)";

// What the cataloguer typed in answer to the NACO question, judged.
struct NacoAnswerCheck {
    enum class Outcome { Accepted, Refused, EndProgram };
    Outcome Result = Outcome::EndProgram;
    std::string Symbol;   // the accepted symbol, trimmed
    std::string Message;  // why a refused answer was refused
};
// Cancel or an empty answer ends the program once the cataloguer confirms it
// (kNacoQuitQuestion); an answer that is blank once trimmed, or the placeholder itself, is
// refused with a message and the question asked again.
NacoAnswerCheck CheckNacoSymbolAnswer(bool ok, const std::string& answer);

class StartupHost {
public:
    virtual ~StartupHost() = default;
    // Creates the main window, hidden (the option setters that touch it need it), and
    // installs the program's services (ui/startup/program_services.h) before anything
    // reaches them.
    virtual void LoadMainWindow() = 0;
    virtual void PlaceMainWindow(const WindowPlacement& placement) = 0;
    // The modal input box: false when cancelled.
    virtual bool AskText(const std::string& prompt, const std::string& title, std::string& answer) = 0;
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    // A modal question: true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // The font sizes of the options, given to the window's controls before its lists are
    // filled: a new font makes a list lay out again every item it holds.
    virtual void ApplyStartupFontSizes() = 0;
    // Shows File and File, Open, hides OK, Cancel and Suspend, disables Edit, Batch.
    virtual void SetStartupMenus() = 0;
    virtual void ShowMainWindow() = 0;
};

enum class StartupOutcome { WindowShown, ProgramEnded };

// Removes what writes killed before their end left behind (the temporary files of
// WriteFileAtomically older than `started`) from the folders the program writes the
// cataloguer's files to: the settings store's folders, the configuration folder, the
// validator's table-cache folder and the output folder. The number removed.
int RemoveTemporaryFilesOfKilledWrites(std::filesystem::file_time_type started);

StartupOutcome RunStartupSequence(StartupHost& host);
