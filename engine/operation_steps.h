#pragma once

// Steps that the create and modify operations share.

#include <string>

#include "fields/qualifiers/heading_qualifiers.h"

class Utf8MarcRecordClass;

// For a 1XX input heading: the first 041 of the source record gives its original
// language ($h) as the language ($a) the RDA step reads.
void LanguageOfOriginalAsLanguage(Utf8MarcRecordClass& source);

// The first 383 $c gets the thematic catalogue's $d and, when there is one, $2.
void AddThematicCode(Utf8MarcRecordClass& record);

// The hierarchical superiors the 510 builder gathered in its last run join the 510
// headings to examine (false); those already there keep their value.
void AddGatheredSuperiorsToExamine();

// Row 0's switches for the 130 qualifier conversion.
Parenthetical130::QualifierSwitches QualifierSwitchesOfRow0();
