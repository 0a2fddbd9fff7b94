#include "sources/wikimedia/web_chain.h"

#include "sources/viaf/viaf_class.h"

WebChainState& WebChain() {
  static WebChainState state;
  return state;
}

WebDigestionGuard::WebDigestionGuard() {
  if (WebChain().WebDigestionRunning) return;
  WebChain().WebDigestionRunning = true;
  acquired_ = true;
}

WebDigestionGuard::~WebDigestionGuard() {
  if (acquired_) WebChain().WebDigestionRunning = false;
}

// The review's element table reads the mode as the VIAF state's web-source mode: a 034
// of a gazetteer is one element, the point whole ($d $e longitude, $f $g latitude).
GazetteerReviewScope::GazetteerReviewScope()
    : earlier_(WebChain().GazetteerReviewMode), earlierWebSource_(ViafState().WebSourceMode) {
  WebChain().GazetteerReviewMode = true;
  ViafState().WebSourceMode = true;
}

GazetteerReviewScope::~GazetteerReviewScope() {
  WebChain().GazetteerReviewMode = earlier_;
  ViafState().WebSourceMode = earlierWebSource_;
}
