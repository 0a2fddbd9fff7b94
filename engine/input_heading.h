#pragma once

// The type of an input heading that the create operation could not type by itself: the
// cataloguer picks one of its possible forms and a heading type ("Create a new authority
// record"), which give the operation its input tag and indicators. The composition root
// installs the window's dialog; with none installed the question is cancelled.

#include <functional>
#include <string>
#include <vector>

// The heading types in the order of the dialog's option buttons.
enum class RawHeadingType {
    None = -1,
    PersonalName = 0,
    CorporateName,
    ConferenceName,
    SeriesTraced,
    SeriesNotTraced,
    UniformTitle,
    SeriesLikePhrase,
};

struct HeadingTagAndIndicators {
    std::string Tag, Indicators;
};
// The input tag and indicators of a chosen type for the form. A personal name without a
// comma is a forename heading ("00").
HeadingTagAndIndicators TagForHeadingType(RawHeadingType type, const std::string& form);

struct InputHeadingChoice {
    bool Created = false;  // "C&reate" (false: Cancel)
    std::string Form;      // the highlighted form
    RawHeadingType Type = RawHeadingType::None;
};
using InputHeadingAsker = std::function<InputHeadingChoice(const std::vector<std::string>& forms)>;
void SetInputHeadingAsker(InputHeadingAsker asker);

// Asks for the form and type of the heading. On Create the chosen form is the heading and
// the operation's input tag and indicators are set by the type; on Cancel (or a choice
// without a type or form) nothing changes and the answer is false.
bool ParseInputHeading(const std::vector<std::string>& forms, std::string& heading);
