#pragma once

#include <functional>
#include <string>

// The yield rule
// ---------------
// Long loops call YieldToEvents() between steps so that the window system can run:
// outside the user interface it does nothing; the program's composition root installs
// the UI's event processing.
//
// While an operation, a validation run or a session step is busy it holds a BusyScope.
// A yield in that time repaints the window and keeps it responsive, but no menu
// command, button or key command of the main window runs until the outermost scope
// ends: the UI hands every such command to TryRunCommand, which refuses it while the
// program is busy (the cataloguer issues it again afterwards). The controls of a
// window that the running operation itself opens (a question, a choice of records)
// are not commands: they answer the operation and run as usual.
//
// So that every caller keeps the rule:
// - an operation, a validation run or a session step opens a BusyScope at its start
//   (scopes nest; only the outermost one ends the busy time);
// - code below the UI never dispatches a command itself and never calls Qt;
// - what must happen on a refused command (a beep, a status text) sits behind the
//   refusal hook, installed by the composition root, rather than testing IsBusy()
//   before each command.

void YieldToEvents();
// How many times YieldToEvents() has been called: a watcher tells a program at work (the
// count moves) from one waiting for an answer.
long YieldCount();

// Installs the function YieldToEvents() calls; an empty function restores the no-op.
void SetYieldToEventsHook(std::function<void()> hook);
// Whether a function is installed for YieldToEvents() to call: a loop of many small steps
// (the fields and subfields of a record read) asks once and yields between them only then.
bool YieldToEventsHooked();

// Marks the program busy for the scope's lifetime. Nestable; not copyable.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// True while at least one BusyScope is open.
bool IsBusy();
// The number of open scopes.
int BusyDepth();

enum class CommandOutcome { Ran, Refused };

// Runs a menu, button or key command unless the program is busy; a refused command
// does not run, and the refusal hook (if any) is told.
CommandOutcome TryRunCommand(const std::function<void()>& command);

// Installs the function told of each refused command; empty for none.
void SetRefusedCommandHook(std::function<void()> hook);

// Progress and Cancel
// -------------------
// An operation that may take long (a web verification) opens a ProgressScope and reports
// its steps ("Verifying 3 of 12 headings"); the UI shows them beside a Cancel button.
// Cancel only raises a flag: the operation, and every web wait and pause below it, read
// CancelRequested() at their next step (a wait's steps are a fraction of a second) and
// end. The flag is lowered when the outermost scope opens and when it ends. The Cancel
// button answers the running operation: it is not a command, so the busy guard lets it
// through.
struct ProgressHooks {
    std::function<void(const std::string& text)> show;  // first report and every later one
    std::function<void()> hide;                         // the outermost scope ended
};
// Installs the hooks; empty hooks show nothing.
void SetProgressHooks(ProgressHooks hooks);

class ProgressScope {
public:
    ProgressScope();
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    void Report(const std::string& text);
};

// Asks the running operation to end (the Cancel button); nothing happens outside a scope.
void RequestCancel();
bool CancelRequested();
