#include "fields/note678/note678_lists.h"

#include "fields/note678/related_names.h"

namespace Generate678 {

void EmptyCollected678List() { Generate678FromAuthority1::VariantChoices().Count = 0; }

void EmptyOffered678Lines() { Generate678FromAuthority1::VariantChoices().DisplayList.clear(); }

}  // namespace Generate678
