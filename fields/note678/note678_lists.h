#pragma once

// The 678 note generator's two lists as the record operations reach them: the notes it
// has collected for the record and the lines it offers in the multiple-choice dialog.
// The generator joins later; until then nothing fills them.

#include <string>
#include <vector>

namespace Generate678 {

// The create operation empties it.
std::vector<std::string>& Collected678List();
// Every record operation empties it at its start.
std::vector<std::string>& Offered678Lines();

}  // namespace Generate678
