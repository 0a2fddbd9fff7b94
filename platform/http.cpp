#include "platform/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>

namespace {

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// libcurl is opened on the first transfer, not when the program starts: most runs never
// make one (a validation run, the record tools), and loading libcurl with the thirty-odd
// libraries it needs costs a short run more time than all its own work.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  std::string error;  // why the library is not usable; "" when it is
};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& target) {
  target = reinterpret_cast<Function>(dlsym(handle, name));
  return target != nullptr;
}

CurlLibrary OpenCurl() {
  CurlLibrary curl;
  // Never closed: libcurl keeps its global state for the rest of the run.
  void* handle = dlopen(DARO_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    curl.error = std::string("libcurl could not be loaded: ") + (why ? why : DARO_CURL_SONAME);
    return curl;
  }
  if (!Resolve(handle, "curl_global_init", curl.globalInit) || !Resolve(handle, "curl_easy_init", curl.easyInit) ||
      !Resolve(handle, "curl_easy_setopt", curl.easySetopt) ||
      !Resolve(handle, "curl_easy_perform", curl.easyPerform) ||
      !Resolve(handle, "curl_easy_getinfo", curl.easyGetinfo) ||
      !Resolve(handle, "curl_easy_strerror", curl.easyStrerror) ||
      !Resolve(handle, "curl_easy_cleanup", curl.easyCleanup)) {
    curl.error = "libcurl lacks a function the transfers need";
    return curl;
  }
  if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) curl.error = "libcurl could not be initialised";
  return curl;
}

const CurlLibrary& Curl() {
  static const CurlLibrary curl = OpenCurl();
  return curl;
}

class CurlHttpClient final : public HttpClient {
 public:
  HttpResponse Get(const HttpRequest& request) override {
    HttpResponse response;
    if (!IsHttpUrl(request.url)) {
      response.error = "not an http or https address";
      return response;
    }
    const CurlLibrary& lib = Curl();
    if (!lib.error.empty()) {
      response.error = lib.error;
      return response;
    }
    CURL* curl = lib.easyInit();
    if (!curl) {
      response.error = "no transfer handle";
      return response;
    }
    std::string body;
    lib.easySetopt(curl, CURLOPT_URL, request.url.c_str());
    lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_DEFAULT_PROTOCOL, "http");
    lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easySetopt(curl, CURLOPT_MAXREDIRS, 10L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (!request.userAgent.empty()) lib.easySetopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    lib.easySetopt(curl, CURLOPT_WRITEDATA, &body);
    CURLcode code = lib.easyPerform(curl);
    if (code == CURLE_OK) {
      response.ok = true;
      lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
      response.body = std::move(body);
    } else {
      // A partial body after a time-out or a broken connection is not an answer.
      response.error = lib.easyStrerror(code);
    }
    lib.easyCleanup(curl);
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
