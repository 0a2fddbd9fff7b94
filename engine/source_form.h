#pragma once

// The 670 $b name text (the form of the name the source shows), the personal-name
// fallback, the source-form step of the create operation and the series 643 text.

#include <string>

// kind "A" series and titles, "B" personal names, "C" corporate and meeting names.
std::string Build670bNameText(const std::string& heading, const std::string& kind,
                              const std::string& surname, const std::string& forenames,
                              std::string& vernacularText);

void TitleHeadingFallbackReferences(const std::string& heading, std::string& sourceNameForm,
                                    std::string& references, std::string& surname,
                                    std::string& forenames, std::string& fullerForm,
                                    std::string& rest);

std::string PersonalNameFullerForm(const std::string& tag, std::string& heading,
                                   std::string& secondForm);

std::string Build670PublicationText(const std::string& publication, const std::string& form);

// The name as the source reads it in both scripts, for one 670 $b: the vernacular
// reading, " = " and the romanized one, as the citation's parallel reading is joined;
// either alone when the other is empty or already holds it.
std::string JoinSourceReadings(const std::string& romanized, const std::string& vernacular);
