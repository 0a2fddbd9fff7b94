#include "sources/webtab/skipped_identifiers.h"

#include "platform/service_slots.h"
#include "settings/pellworth_state.h"

namespace {

const char* const kCaption = "Handle deleted Wikimedia identifiers";

HandleWebResource1::SkippedIdentifiersDialog& Dialog() {
  static HandleWebResource1::SkippedIdentifiersDialog dialog;
  return dialog;
}

}  // namespace

namespace HandleWebResource1 {

void SetSkippedIdentifiersDialog(SkippedIdentifiersDialog dialog) {
  NoteServiceSlot("SetSkippedIdentifiersDialog", static_cast<bool>(dialog));
  Dialog() = std::move(dialog);
}

std::string TakeBackSkippedIdentifiers(const std::string& alwaysSkip, const std::vector<std::string>& takenBack) {
  std::string list = alwaysSkip;
  for (const std::string& source : takenBack) {
    if (source.empty()) continue;
    const size_t at = list.find("\n" + source + "\n");
    if (at != std::string::npos) list.erase(at + 1, source.size());
  }
  std::string collapsed;
  for (char c : list) {
    if (c == '\n' && !collapsed.empty() && collapsed.back() == '\n') continue;
    collapsed += c;
  }
  if (collapsed.size() <= 2) return "";
  if (collapsed.front() != '\n') collapsed.insert(collapsed.begin(), '\n');
  if (collapsed.back() != '\n') collapsed += '\n';
  return collapsed;
}

bool EditSkippedIdentifiers() {
  std::string& list = PellworthState().WikimediaIdentifiersAlwaysSkip;
  SkippedIdentifiersRequest request;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) request.entries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  if (request.entries.empty()) return true;
  request.caption = kCaption;
  request.explanation =
      "You have declared that the following identifiers of external sources should be skipped when found in "
      "Wikidata. You can change your mind, and remove one or more identifiers from this list, so that they will "
      "again appear in authority records.";
  request.instruction =
      "Highlight as many identifiers as you wish now to include in authority records, then click the 'OK' button";
  const std::optional<std::vector<std::string>> chosen = Dialog() ? Dialog()(request) : std::nullopt;
  if (chosen) list = TakeBackSkippedIdentifiers(list, *chosen);
  return list.empty();
}

SkippedIdentifiersRequest RemovedIdentifiersRequest(const std::vector<std::string>& sources) {
  SkippedIdentifiersRequest request;
  request.caption = kCaption;
  request.explanation =
      "You have removed the following identifiers of external sources from the authority record you're working on. "
      "If you wish, you can mark one or more of these for permanent deletion: if another identifier from the same "
      "source appears again, the quillane will not include it in the list of identifiers.";
  request.instruction = "Highlight as many identifiers as you wish to skip, then click the 'OK' button";
  request.entries = sources;
  return request;
}

}  // namespace HandleWebResource1
