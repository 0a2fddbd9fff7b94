#pragma once

// Every command of the main window (menu items, buttons, keys) by its control name,
// dispatched through one table: the busy guard is consulted first, so that no command
// runs inside an operation, a session step or a modeless wait. A command whose work is
// not in this program yet is registered as unavailable: it stays in its menu, disabled,
// and says so when it is reached anyway. No Qt here.

#include <functional>
#include <map>
#include <string>

#include "platform/events.h"

class CommandTable {
public:
    using Handler = std::function<void()>;

    void Register(const std::string& name, Handler handler);
    // `what` names the missing work in the message ("the field-change panel").
    void RegisterUnavailable(const std::string& name, const std::string& what);
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    bool Available(const std::string& name) const;
    // The text an unavailable command shows.
    std::string UnavailableText(const std::string& name) const;

    // Runs the command unless the program is busy. An unknown name runs nothing.
    CommandOutcome Dispatch(const std::string& name);
    // Shown when an unavailable command is reached (text, title).
    void SetUnavailableHandler(std::function<void(const std::string&, const std::string&)> show) {
        showUnavailable_ = std::move(show);
    }
    void SetCaptionLookup(std::function<std::string(const std::string&)> lookup) { captionOf_ = std::move(lookup); }

private:
    struct Entry {
        Handler handler;
        bool available = true;
        std::string what;
    };
    std::map<std::string, Entry> entries_;
    std::function<void(const std::string&, const std::string&)> showUnavailable_;
    std::function<std::string(const std::string&)> captionOf_;
};

// A caption without its access-key marks ("C&hange" gives "Change"; "&&" stays "&").
std::string CaptionWithoutAccessKey(const std::string& caption);
