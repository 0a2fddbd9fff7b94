#pragma once

// The program's start: options loaded, the main window placed, the validator created,
// the NACO symbol made known, independent mode, lists filled, the validator configured
// for authority work and the window shown with no record. The window and the question
// are reached through StartupHost, so the sequence runs in tests without a screen.

#include <string>

#include "settings/window_placement.h"

inline constexpr const char* kNacoPlaceholder = "YourSymbolGoesHere";
inline constexpr const char* kNacoQuestion = "Please supply your insitution's NACO symbol (for 040 $a)";
inline constexpr const char* kProgramTitle = "Authority quillane";

// What the cataloguer typed in answer to the NACO question, judged.
struct NacoAnswerCheck {
    enum class Outcome { Accepted, Refused, EndProgram };
    Outcome Result = Outcome::EndProgram;
    std::string Symbol;   // the accepted symbol, trimmed
    std::string Message;  // why a refused answer was refused
};
// Cancel or an empty answer ends the program; an answer that is blank once trimmed, or
// the placeholder itself, is refused with a message and the question asked again.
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
    // Shows File and File, Open, hides OK, Cancel and Suspend, disables Edit, Batch.
    virtual void SetStartupMenus() = 0;
    virtual void ShowMainWindow() = 0;
};

enum class StartupOutcome { WindowShown, ProgramEnded };

StartupOutcome RunStartupSequence(StartupHost& host);
