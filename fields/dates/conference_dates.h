#pragma once

// The 670 date parser as the new-record formulation calls it:
// Field670Parser::ParseConferenceDates, the dates of a conference found in the
// record's citations and the title of the work.

#include "fields/dates670/field670_parser.h"
