#pragma once

// The program's dictionary of 510 headings to examine: key a hierarchical superior's
// heading as the 510 builder gave it, value true once a 510 of the record matches it.
// The record operations add the superiors their 510 step gathered (false); the
// validator's handling of hierarchical superiors reads and updates it. It lasts for
// the run.

#include <map>
#include <string>

std::map<std::string, bool>& SuperiorsToExamine();
