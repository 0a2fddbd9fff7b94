#pragma once

// One HTTP client for the whole program. Only this wrapper links libcurl; everything
// above talks to the HttpClient interface so that tests can put a fake in its place.

#include <memory>
#include <string>
#include <utility>

struct HttpRequest {
  HttpRequest() = default;
  HttpRequest(std::string address, std::string agent, long connectMs = 10000, long totalMs = 30000)
      : url(std::move(address)), userAgent(std::move(agent)), connectTimeoutMs(connectMs), totalTimeoutMs(totalMs) {}
  std::string url;
  std::string userAgent;
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  // A server that sends nothing for this long has stalled (0: only the total time-out).
  long stallTimeoutMs = 10000;
  // The largest answer kept, counted after decoding (a compressed answer counts at its
  // decoded size); 0 for no limit.
  long long maxBodyBytes = 8LL * 1024 * 1024;
  // A file of trusted certificates in place of the system's; "" for the system's.
  std::string certificateFile;
};

// Why nothing usable arrived.
enum class HttpFailure {
  None,
  NotHttp,           // not an http or https address
  NoConnection,      // refused, no route, unknown host
  TimedOut,          // the connect, stall or total time-out struck
  TooLarge,          // over the size limit (declared or counted)
  CutShort,          // the connection ended before the declared length
  TooManyRedirects,  // a redirect loop
  InsecureRedirect,  // from https to http, or to another scheme
  Certificate,       // the server's certificate is not trusted
  Cancelled,         // the cataloguer pressed Cancel
  Other,
};

struct HttpResponse {
  HttpResponse() = default;
  HttpResponse(bool answered, long httpStatus, std::string text, std::string why)
      : ok(answered), status(httpStatus), body(std::move(text)), error(std::move(why)) {}
  bool ok = false;        // an answer arrived (any status)
  long status = 0;        // 0 when nothing arrived
  std::string body;       // the body whatever the status; "" when nothing arrived
  std::string error;      // why nothing arrived, in a cataloguer's words ("time-out after 10 s")
  HttpFailure failure = HttpFailure::None;
  std::string contentType;  // the Content-Type header of the answer, "" when none
  std::string finalUrl;     // the address that answered, after redirects
  std::string retryAfter;   // the Retry-After header as sent (seconds or an HTTP date), "" when none
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // A GET that returns when the answer is complete. Never throws.
  virtual HttpResponse Get(const HttpRequest& request) = 0;
};

// The libcurl client: TLS peers verified, http and https only, redirects followed (at most
// ten, never from https back to http), the connect, stall and total time-outs and the size
// limit of the request. While it waits it yields to the window in short steps and ends at
// once when Cancel is asked for (platform/events.h).
std::unique_ptr<HttpClient> MakeCurlHttpClient();

// True when the URL names the http or https scheme (letter case ignored) or none at all
// (then http is meant).
bool IsHttpUrl(const std::string& url);

// Whether a redirect from `from` to `to` may be followed: both http(s), and never from
// https to http.
bool RedirectAllowed(const std::string& from, const std::string& to);
