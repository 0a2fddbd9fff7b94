#pragma once

// The program-wide state of the Web tab's chain of digestions: one digestion at a time,
// silence for a chained run, the review's gazetteer mode and what one digestion leaves
// for the next.

#include <string>

struct WebChainState {
  bool WebDigestionRunning = false;
  bool SilentWebDigestion = false;
  bool GazetteerReviewMode = false;
  std::string PendingWikipediaParagraph;
  std::string PendingWikipediaParagraphUrl;
  std::string PendingWikidataEntityUrl;
  std::string PendingWikipediaArticleUrl;
};
WebChainState& WebChain();

// Holds the one-digestion guard for its lifetime; Acquired() is false when another
// digestion was already running (then nothing may be done).
class WebDigestionGuard {
 public:
  WebDigestionGuard();
  ~WebDigestionGuard();
  WebDigestionGuard(const WebDigestionGuard&) = delete;
  WebDigestionGuard& operator=(const WebDigestionGuard&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  bool acquired_ = false;
};

// Sets the review's gazetteer mode and puts the earlier value back at the end of scope.
class GazetteerReviewScope {
 public:
  GazetteerReviewScope();
  ~GazetteerReviewScope();
  GazetteerReviewScope(const GazetteerReviewScope&) = delete;
  GazetteerReviewScope& operator=(const GazetteerReviewScope&) = delete;

 private:
  bool earlier_;
  bool earlierWebSource_;
};
