#pragma once

// One HTTP client for the whole program. Only this wrapper links libcurl; everything
// above talks to the HttpClient interface so that tests can put a fake in its place.

#include <memory>
#include <string>

struct HttpRequest {
  std::string url;
  std::string userAgent;
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
};

struct HttpResponse {
  bool ok = false;       // an answer arrived (any status)
  long status = 0;       // 0 when nothing arrived
  std::string body;      // the body whatever the status; "" when nothing arrived
  std::string error;     // why nothing arrived, for logs
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // A synchronous GET. Never throws.
  virtual HttpResponse Get(const HttpRequest& request) = 0;
};

// The libcurl client: TLS peers verified, http and https only (redirects included),
// redirects followed, the connect and total time-outs of the request.
std::unique_ptr<HttpClient> MakeCurlHttpClient();

// True when the URL names the http or https scheme (letter case ignored) or none at all
// (then http is meant).
bool IsHttpUrl(const std::string& url);
