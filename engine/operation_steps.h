#pragma once

// Steps that the create and modify operations share.

#include <string>
#include <vector>

#include "engine/change_offers.h"

#include "fields/qualifiers/heading_qualifiers.h"

class Utf8MarcRecordClass;

// For a 1XX input heading: the first 041 of the source record gives its original
// language ($h) as the language ($a) the RDA step reads.
void LanguageOfOriginalAsLanguage(Utf8MarcRecordClass& source);

// The first 383 $c gets the thematic catalogue's $d and, when there is one, $2.
void AddThematicCode(Utf8MarcRecordClass& record);

// The 510 fields the RDA step added for hierarchical superiors join the validator's
// memory of superiors for the record the operation made (its MarcOut), as NACO forms
// (unmarked); forms already there keep their mark.
void AddGatheredSuperiorsToExamine(const Utf8MarcRecordClass& record);

// Runs the RDA pipeline over the operation's MarcOut with `source` as the record it was
// made from; false when a step broke off. The numeric designation the pipeline's 383
// step was about to classify becomes the operation's 383 candidate, for the questions
// the operation asks after the step.
// The fields the RDA assistant proposed in place of adding them (its "+F" corrections,
// MakeNoChange), kept as offers for the opening: the assistant's own list is emptied
// before the record is shown.
void TakeAssistantFieldOffers(std::vector<ChangeOffer>& offers);
bool RunRdaPipeline(const std::string& source, bool makeNoChange);

// Row 0's switches for the 130 qualifier conversion.
Parenthetical130::QualifierSwitches QualifierSwitchesOfRow0();
