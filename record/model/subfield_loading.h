#pragma once

// Whether the subfields of every field loaded from now on go through SfdAdd one by one
// instead of the direct append that adds them the same way (kept to compare the two;
// off by default).
void SetLoadSubfieldsThroughSfdAdd(bool value);
