#include "platform/http.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace {

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlHttpClient final : public HttpClient {
 public:
  HttpResponse Get(const HttpRequest& request) override {
    HttpResponse response;
    if (!IsHttpUrl(request.url)) {
      response.error = "not an http or https address";
      return response;
    }
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
      response.error = "no transfer handle";
      return response;
    }
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_DEFAULT_PROTOCOL, "http");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (!request.userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
      response.ok = true;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
      response.body = std::move(body);
    } else {
      // A partial body after a time-out or a broken connection is not an answer.
      response.error = curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return response;
  }
};

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

bool IsHttpUrl(const std::string& url) {
  // An address without a scheme is taken as http, the way the transfer path always took it.
  if (url.find("://") == std::string::npos) return !url.empty();
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}
