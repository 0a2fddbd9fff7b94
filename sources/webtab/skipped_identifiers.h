#pragma once

// The options dialog's "Review deleted identifiers": the identifier sources the
// cataloguer chose to skip for good when Wikidata names them ("Handle deleted Wikimedia
// identifiers"), some of which can be taken back.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace HandleWebResource1 {

struct SkippedIdentifiersRequest {
  std::string caption;      // "Handle deleted Wikimedia identifiers"
  std::string explanation;  // the first label
  std::string instruction;  // the second label
  std::vector<std::string> entries;
};
// The dialog frmWikimediaIDs: the highlighted entries on "OK", nothing on Cancel.
using SkippedIdentifiersDialog = std::function<std::optional<std::vector<std::string>>(const SkippedIdentifiersRequest&)>;
void SetSkippedIdentifiersDialog(SkippedIdentifiersDialog dialog);  // empty: every answer is Cancel

// The always-skip list ("\n" + one source a line + "\n", or "") without the sources taken
// back, each matched as a whole line.
std::string TakeBackSkippedIdentifiers(const std::string& alwaysSkip, const std::vector<std::string>& takenBack);

// Shows the dialog over the option `WikimediaIdentifiersAlwaysSkip` and takes back what
// the cataloguer highlighted. True when the list is empty afterwards (the options dialog
// then disables its button).
bool EditSkippedIdentifiers();

// The same dialog after a review panel that removed identifier lines: the sources of
// those lines, offered for skipping for good.
SkippedIdentifiersRequest RemovedIdentifiersRequest(const std::vector<std::string>& sources);

}  // namespace HandleWebResource1
