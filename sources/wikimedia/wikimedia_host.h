#pragma once

// What the Wikimedia digestions ask of the window: the review panel, the choice dialog,
// the skipped-identifier dialog, a Yes/No question and the clipboard. The composition
// root puts the window's in place. With none installed the library answers as a
// cataloguer who accepts the panel as prepared, chooses nothing in the dialogs and
// answers No; every member is pure, so that a host that forgets one does not compile.

#include <string>
#include <vector>

struct ChoiceDialogAnswer {
  std::string result = "CANCEL";  // "OK" or "CANCEL"
  std::string selection;          // blank-separated chosen entry numbers, ascending
};

// The field-change panel's answer to a proposed field.
struct FieldProposalAnswer {
  std::string result = "CANCEL";
  std::string tag, indicators, text;
};

class WikimediaDialogs {
 public:
  virtual ~WikimediaDialogs() = default;
  // The review panel over the three tabs (their rendering and selections in
  // Wikimedia()); its buttons run the commands of wikimedia_lines.h. "OK" or "CANCEL".
  virtual std::string ShowReviewPanel() = 0;
  // The multiple-choice dialog: entries numbered from 1; a separator cannot be chosen.
  virtual ChoiceDialogAnswer ShowChoiceDialog(const std::string& caption, const std::string& instruction,
                                              const std::vector<std::string>& entries) = 0;
  // "Handle deleted Wikimedia identifiers": the entries chosen for permanent skipping.
  virtual std::vector<std::string> ChooseSkippedIdentifiers(const std::vector<std::string>& entries) = 0;
  // The field-change panel with a proposed field (text with the subfield delimiter).
  virtual FieldProposalAnswer ProposeField(const std::string& caption, const std::string& tag,
                                           const std::string& text) = 0;
  // A Yes/No question; an empty title: the box has none of its own (the program's).
  virtual bool AskYesNo(const std::string& question, const std::string& title) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
};

WikimediaDialogs& CurrentWikimediaDialogs();
void SetWikimediaDialogs(WikimediaDialogs* dialogs);  // nullptr: the library's own
