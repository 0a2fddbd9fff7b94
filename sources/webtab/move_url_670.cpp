#include "sources/webtab/move_url_670.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "session/session_view.h"
#include "sources/web/web_answers.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"

namespace {

// A citation that says no more than "website" or the like.
bool IsGenericCitation(Utf8MarcRecordClass& record, const std::string& before) {
  std::string form = record.NormString(before, true, "V");
  for (size_t at = form.find("WEB SITE"); at != std::string::npos; at = form.find("WEB SITE", at))
    form.replace(at, 8, "WEBSITE");
  if (form.empty()) return true;
  static const char* const kGeneric[] = {
      "INTERNET",        "INTERNET URL", "IMDB", "ITS WEBSITE", "ITS WWW HOME PAGE", "ITS WWW PAGES", "ITS WWW SITE",
      "PUBLISHERS WEBSITE", "URL",       "WEBSITE", "WIKIPEDIA", "WORLD WIDE WEB", "WWW", "WWW PAGE"};
  for (const char* word : kGeneric)
    if (form == word) return true;
  return false;
}

}  // namespace

namespace Parse670ForUrl1 {

int MoveUrlFrom670(const std::string& fieldText, std::string& newText, Utf8MarcRecordClass& record) {
  newText.clear();
  const std::string delimiter = record.MarcDelimiter();
  if (fieldText.find(delimiter + "u") != std::string::npos) return 0;
  if (fieldText.compare(0, delimiter.size() + 1, delimiter + "a") != 0) return 0;
  const size_t start = delimiter.size() + 1;
  const size_t next = fieldText.find(delimiter, start);
  std::string citation = fieldText.substr(start, next == std::string::npos ? std::string::npos : next - start);
  const std::string otherSubfields = next == std::string::npos ? "" : fieldText.substr(next);

  size_t urlAt = citation.find("http://");
  if (urlAt == std::string::npos) urlAt = citation.find("https://");
  if (urlAt == std::string::npos) return 0;

  const std::string underscore = record.MarcUnderscore();
  if (!underscore.empty()) {
    const std::string blankUnderscore = " " + underscore;
    for (size_t at = citation.find(blankUnderscore); at != std::string::npos; at = citation.find(blankUnderscore, at + 1))
      citation.replace(at, blankUnderscore.size(), "_");
    urlAt = citation.find("http://");
    if (urlAt == std::string::npos) urlAt = citation.find("https://");
  }

  const size_t blank = citation.find(' ', urlAt);
  std::string url = citation.substr(urlAt, blank == std::string::npos ? std::string::npos : blank - urlAt);
  const std::string before = citation.substr(0, urlAt);
  std::string after = blank == std::string::npos ? "" : citation.substr(blank);
  if (!url.empty() && url.back() == ',') {
    url = TrimBlanks(url.substr(0, url.size() - 1));
    after = "," + after;
  }
  const bool generic = IsGenericCitation(record, before);

  WebRequest request;
  request.url = url;
  const WebOutcome fetched = HandleWebResource1::FetchForDigestion(request);
  if (!fetched.Found() || fetched.Body.empty()) return -2;
  // Read in the set it declares, as every web page is; one in a set no reader reads is
  // named in the message list like any unusable answer.
  const WebOutcome answer = PageInUtf8(fetched);
  if (!answer.Found()) {
    HandleWebResource1::ReportWebOutcome(answer);
    return -2;
  }
  // The page is read as HTML: a page that cannot be read is an unusable answer, named.
  const MarkupPage read = ReadHtmlPage(answer.Body, "the page");
  if (!read.Read) {
    HandleWebResource1::ReportWebOutcome(UnreadableAnswer(answer, read.Problem));
    return -2;
  }
  const MarkupNode* titleElement = read.Root.FindFirst("title");
  if (titleElement == nullptr) {
    View().ShowMessage("Sorry; but this page doesn't contain a 'title' tag, so replacement isn't possible",
                       "Move URL to $u");
    return 0;
  }
  // The title's text, markup inside it read as the text it holds.
  std::string title = titleElement->Text();
  for (size_t at = title.find(" | "); at != std::string::npos; at = title.find(" | ", at + 2)) title.replace(at, 3, ", ");
  // The title is the page's word; one that would bring structure octets or references
  // no table resolves into the 670 is not taken.
  if (const std::string fault = OutsideTextFault(title); !fault.empty()) {
    View().ShowMessage("Sorry; but this page's title holds " + fault + ", so replacement isn't possible",
                       "Move URL to $u");
    return 0;
  }
  // References read, and white space in a title element is layout, as a browser reads it:
  // line ends and tabs count as blanks, runs of them as one, none at either end. A
  // delimiter a reference would bring stays text ("[U+001F]"), never a subfield's start.
  title = CollapseBlanksAndTrim(DecodeOutsideText(title));
  // An empty title element cites nothing: the address stays where the cataloguer put it.
  if (title.empty()) {
    View().ShowMessage("Sorry; but this page's 'title' tag is empty, so replacement isn't possible", "Move URL to $u");
    return 0;
  }

  newText = delimiter + "a" + (generic ? std::string("Web page with title ") : before) + title + after +
            otherSubfields + delimiter + "u" + url;
  return 1;
}

}  // namespace Parse670ForUrl1
