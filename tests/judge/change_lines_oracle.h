#pragma once

// The oracle of the change lines: the judge's differences between a record as its file
// holds it and the record a road gives back, and which of them no change line names, one
// line to one field. It reads the lines as a cataloguer does and shares no code with the
// program's guard: a line names a difference when it names the tag and what changed (a
// leader or 008 position; the subfield's code and its text; a field's first text; a split,
// for the subfields a split keeps), and a line names the changes of one field only (a split
// line those of its tag). A reordering of fields is named by the reader's lines or a line
// with "order".

#include <string>
#include <vector>

#include "yaz_judge.h"

namespace change_lines {

struct Judged {
    const yaz_judge::Record& in;
    const yaz_judge::Record& out;
    std::vector<std::string> lines;  // the record's change lines, lower case
    std::string readerText;          // what the reader said of it, lower case
};

// Each field of the input held against its own new form (an unchanged field wherever filing
// moved it; a changed one, the field of its tag left over sharing most subfields with it);
// `moved` tells whether the unchanged fields stand in another order.
std::vector<yaz_judge::Difference> Differences(const yaz_judge::Record& in, const yaz_judge::Record& out, bool& moved);

// The differences no line names, one to one, as the judge writes them.
std::vector<std::string> Untold(const Judged& j, const std::vector<yaz_judge::Difference>& diffs);

// Whether the difference is a known finding of other work (the readers, the writers),
// listed with what it is.
bool Known(const std::string& fileName, const yaz_judge::Difference& d);

// The guard's own lines (by their shapes: "TAG changed: ...", "TAG added: ...", "TAG removed:
// ...", "TAG $c changed from '...'", "TAG $c ... added", "TAG $c ... removed", "008/NN
// changed from ...", "leader/NN ..."), lower case, that name no difference: no difference
// of their tag, of their subfield (or of the whole field) or of their position. A line of
// another shape (a step's, a split, a join, an order) is not judged here. `judged` counts
// the guard's lines held to a difference.
std::vector<std::string> GuardLinesNamingNoDifference(const std::vector<std::string>& lines,
                                                      const std::vector<yaz_judge::Difference>& diffs, int& judged);

std::string Lower(std::string s);

}  // namespace change_lines
