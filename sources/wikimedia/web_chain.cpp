#include "sources/wikimedia/web_chain.h"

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

GazetteerReviewScope::GazetteerReviewScope() : earlier_(WebChain().GazetteerReviewMode) {
  WebChain().GazetteerReviewMode = true;
}

GazetteerReviewScope::~GazetteerReviewScope() { WebChain().GazetteerReviewMode = earlier_; }
