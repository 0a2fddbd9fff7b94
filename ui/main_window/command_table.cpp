#include "ui/main_window/command_table.h"

void CommandTable::Register(const std::string& name, Handler handler) {
    entries_[name] = Entry{std::move(handler), true, {}};
}

void CommandTable::RegisterUnavailable(const std::string& name, const std::string& what) {
    entries_[name] = Entry{nullptr, false, what};
}

bool CommandTable::Available(const std::string& name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.available;
}

std::string CommandTable::UnavailableText(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.available) return {};
    return "This command is not available yet: it needs " + it->second.what + ", which this version does not have.";
}

CommandOutcome CommandTable::Dispatch(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return CommandOutcome::Ran;
    return TryRunCommand([this, name] {
        auto found = entries_.find(name);
        if (found == entries_.end()) return;
        if (!found->second.available) {
            if (showUnavailable_) {
                const std::string title = captionOf_ ? CaptionWithoutAccessKey(captionOf_(name)) : name;
                showUnavailable_(UnavailableText(name), title);
            }
            return;
        }
        // A copy: the handler may register commands again (the Romanize menu is rebuilt).
        Handler handler = found->second.handler;
        if (handler) handler();
    });
}

std::string CaptionWithoutAccessKey(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}
