// The conference dates of a new record come from the 670 date parser's conference run
// (fields/dates670/conference_run.cpp).
#include "fields/dates/conference_dates.h"
