// Stand-ins until the decomposition and the double-width adjustment of the record are
// built: texts are left as they are.

#include "record/model/utf8_marc_record.h"


