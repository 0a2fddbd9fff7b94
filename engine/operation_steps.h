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

// The record the operation made becomes its MarcOut as the record itself, settled as a
// write settles it (the leader's fixed positions, the 502 recast), nothing written; a
// record that cannot be written leaves MarcOut empty, as its empty text did.
void HandOnAsMarcOut(Utf8MarcRecordClass& record);
// The same for the record built in the engine's output record: that record itself becomes
// MarcOut (nothing copied), and the engine gets an output record set up as it was.
void HandOnOutputRecordAsMarcOut();

// The fields the RDA assistant proposed in place of adding them (its "+F" corrections,
// MakeNoChange), kept as offers for the opening: the assistant's own list is emptied
// before the record is shown.
void TakeAssistantFieldOffers(std::vector<ChangeOffer>& offers);
// Runs the RDA pipeline over the operation's MarcOut, the record itself, with `source` as
// the record it was made from (read where a step needs it, never written); false when a
// step broke off. The numeric designation the pipeline's 383 step was about to classify
// becomes the operation's 383 candidate, for the questions the operation asks after the
// step.
bool RunRdaPipeline(Utf8MarcRecordClass& source, bool makeNoChange);

// Row 0's switches for the 130 qualifier conversion.
Parenthetical130::QualifierSwitches QualifierSwitchesOfRow0();
