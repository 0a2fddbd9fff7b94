#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/events.h"
#include "platform/opened_library.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the transfer callbacks share with the waiting loop.
struct Transfer {
  std::string body;
  long long limit = 0;
  bool tooLarge = false;
  Clock::time_point lastProgress;
  std::string retryAfter;
};

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  auto* transfer = static_cast<Transfer*>(target);
  const size_t n = size * count;
  transfer->lastProgress = Clock::now();
  if (transfer->limit > 0 && static_cast<long long>(transfer->body.size() + n) > transfer->limit) {
    // Returning less than was handed ends the transfer: nothing beyond the limit is kept.
    transfer->tooLarge = true;
    return 0;
  }
  transfer->body.append(data, n);
  return n;
}

size_t NoteHeader(char* data, size_t size, size_t count, void* target) {
  auto* transfer = static_cast<Transfer*>(target);
  transfer->lastProgress = Clock::now();
  const std::string line(data, size * count);
  static const std::string kName = "retry-after:";
  if (line.size() > kName.size()) {
    std::string start = line.substr(0, kName.size());
    for (char& c : start) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (start == kName) {
      // The value ends at the line's first line-end octet: a stray one inside is no part of it.
      std::string value = line.substr(kName.size());
      value = value.substr(0, value.find_first_of("\r\n"));
      const size_t first = value.find_first_not_of(" \t");
      const size_t last = value.find_last_not_of(" \t");
      transfer->retryAfter = first == std::string::npos ? "" : value.substr(first, last - first + 1);
    }
  }
  return size * count;
}

// libcurl is opened on the first transfer, not when the program starts: most runs never
// make one (a validation run, the record tools), and loading libcurl with the thirty-odd
// libraries it needs costs a short run more time than all its own work.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_add_handle) multiAdd = nullptr;
  decltype(&curl_multi_remove_handle) multiRemove = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_poll) multiPoll = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
  std::string error;  // why the library is not usable; "" when it is
};

CurlLibrary OpenCurl() {
  CurlLibrary curl;
  // Never closed: libcurl keeps its global state for the rest of the run.
  void* handle = OpenLibraryForGood(DARO_CURL_SONAME, "libcurl", curl.error);
  if (handle == nullptr) return curl;
  if (!ResolveFunction(handle, "curl_global_init", curl.globalInit) || !ResolveFunction(handle, "curl_easy_init", curl.easyInit) ||
      !ResolveFunction(handle, "curl_easy_setopt", curl.easySetopt) ||
      !ResolveFunction(handle, "curl_easy_getinfo", curl.easyGetinfo) ||
      !ResolveFunction(handle, "curl_easy_strerror", curl.easyStrerror) ||
      !ResolveFunction(handle, "curl_easy_cleanup", curl.easyCleanup) ||
      !ResolveFunction(handle, "curl_multi_init", curl.multiInit) ||
      !ResolveFunction(handle, "curl_multi_add_handle", curl.multiAdd) ||
      !ResolveFunction(handle, "curl_multi_remove_handle", curl.multiRemove) ||
      !ResolveFunction(handle, "curl_multi_perform", curl.multiPerform) ||
      !ResolveFunction(handle, "curl_multi_poll", curl.multiPoll) ||
      !ResolveFunction(handle, "curl_multi_info_read", curl.multiInfoRead) ||
      !ResolveFunction(handle, "curl_multi_cleanup", curl.multiCleanup)) {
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

long long ElapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

std::string TimeOutText(long long elapsedMs) {
  const long long seconds = std::max<long long>(1, (elapsedMs + 500) / 1000);
  return "time-out after " + std::to_string(seconds) + " s";
}

std::string SizeText(long long bytes) {
  if (bytes >= 1024 * 1024) return std::to_string(bytes / (1024 * 1024)) + " MB";
  return std::to_string(std::max<long long>(1, bytes / 1024)) + " KB";
}

void Fail(HttpResponse& response, HttpFailure failure, std::string error) {
  response.ok = false;
  response.status = 0;
  response.body.clear();
  response.failure = failure;
  response.error = std::move(error);
}

// One hop: a GET of `url` without following redirects, waited for in short steps that
// yield to the window. The hop's time-out is what is left of the request's.
struct HopResult {
  CURLcode code = CURLE_OK;
  bool cancelled = false;
  bool stalled = false;
  bool tooLarge = false;
  long status = 0;
  std::string body, contentType, redirect, retryAfter;
};

HopResult RunHop(const CurlLibrary& lib, const HttpRequest& request, const std::string& url, long remainingMs) {
  HopResult hop;
  CURL* curl = lib.easyInit();
  CURLM* multi = curl ? lib.multiInit() : nullptr;
  if (!multi) {
    if (curl) lib.easyCleanup(curl);
    hop.code = CURLE_FAILED_INIT;
    return hop;
  }
  Transfer transfer;
  transfer.limit = request.maxBodyBytes;
  transfer.lastProgress = Clock::now();
  lib.easySetopt(curl, CURLOPT_URL, url.c_str());
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_DEFAULT_PROTOCOL, "http");
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  lib.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.certificateFile.empty()) lib.easySetopt(curl, CURLOPT_CAINFO, request.certificateFile.c_str());
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::min(request.connectTimeoutMs, remainingMs)));
  lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, remainingMs));
  // A declared length over the limit is refused before a byte of the body comes.
  if (request.maxBodyBytes > 0) lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  if (!request.userAgent.empty()) lib.easySetopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  lib.easySetopt(curl, CURLOPT_HEADERFUNCTION, NoteHeader);
  lib.easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
  lib.multiAdd(multi, curl);

  bool done = false;
  Clock::time_point lastYield = Clock::now();
  for (;;) {
    int running = 0;
    lib.multiPerform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = lib.multiInfoRead(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        hop.code = message->data.result;
        done = true;
      }
    }
    if (done || running == 0) break;
    if (CancelRequested()) {
      hop.cancelled = true;
      break;
    }
    if (request.stallTimeoutMs > 0 && ElapsedMs(transfer.lastProgress) > request.stallTimeoutMs) {
      hop.stalled = true;
      break;
    }
    // Short waits: the window repaints and Cancel is seen within a tenth of a second.
    lib.multiPoll(multi, nullptr, 0, 50, nullptr);
    if (Clock::now() - lastYield >= std::chrono::milliseconds(20)) {
      YieldToEvents();
      lastYield = Clock::now();
    }
  }
  hop.tooLarge = transfer.tooLarge;
  if (done && hop.code == CURLE_OK) {
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &hop.status);
    const char* type = nullptr;
    if (lib.easyGetinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) hop.contentType = type;
    const char* location = nullptr;
    if (hop.status >= 300 && hop.status < 400 && lib.easyGetinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location)
      hop.redirect = location;
    hop.body = std::move(transfer.body);
    hop.retryAfter = std::move(transfer.retryAfter);
  }
  lib.multiRemove(multi, curl);
  lib.multiCleanup(multi);
  lib.easyCleanup(curl);
  return hop;
}

HttpFailure FailureOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
      return HttpFailure::NoConnection;
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::TimedOut;
    case CURLE_FILESIZE_EXCEEDED: return HttpFailure::TooLarge;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
      return HttpFailure::CutShort;
    case CURLE_PEER_FAILED_VERIFICATION: return HttpFailure::Certificate;
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpFailure::NotHttp;
    default: return HttpFailure::Other;
  }
}

class CurlHttpClient final : public HttpClient {
 public:
  HttpResponse Get(const HttpRequest& request) override {
    HttpResponse response;
    if (!IsHttpUrl(request.url)) {
      Fail(response, HttpFailure::NotHttp, "not an http or https address");
      return response;
    }
    const CurlLibrary& lib = Curl();
    if (!lib.error.empty()) {
      Fail(response, HttpFailure::Other, lib.error);
      return response;
    }
    const Clock::time_point start = Clock::now();
    std::string url = request.url;
    for (int hops = 0;; ++hops) {
      const long remaining = static_cast<long>(request.totalTimeoutMs - ElapsedMs(start));
      if (remaining <= 0) {
        Fail(response, HttpFailure::TimedOut, TimeOutText(ElapsedMs(start)));
        return response;
      }
      HopResult hop = RunHop(lib, request, url, remaining);
      if (hop.cancelled) {
        Fail(response, HttpFailure::Cancelled, "cancelled");
        return response;
      }
      if (hop.stalled) {
        Fail(response, HttpFailure::TimedOut, TimeOutText(request.stallTimeoutMs));
        return response;
      }
      if (hop.tooLarge || hop.code == CURLE_FILESIZE_EXCEEDED) {
        Fail(response, HttpFailure::TooLarge, "answer larger than " + SizeText(request.maxBodyBytes));
        return response;
      }
      if (hop.code != CURLE_OK) {
        // A partial body after a time-out or a broken connection is not an answer.
        const HttpFailure failure = FailureOf(hop.code);
        std::string why = lib.easyStrerror(hop.code);
        if (failure == HttpFailure::NoConnection) why = "no connection";
        if (failure == HttpFailure::TimedOut) why = TimeOutText(ElapsedMs(start));
        if (failure == HttpFailure::CutShort) why = "answer cut short";
        if (failure == HttpFailure::Certificate) why = "the server's certificate is not trusted";
        Fail(response, failure, why);
        return response;
      }
      if (!hop.redirect.empty()) {
        if (!RedirectAllowed(url, hop.redirect)) {
          Fail(response, HttpFailure::InsecureRedirect, "redirected from " + url.substr(0, url.find("://")) + " to " +
                                                            hop.redirect.substr(0, hop.redirect.find("://")));
          return response;
        }
        if (hops >= kMaximumRedirects) {
          Fail(response, HttpFailure::TooManyRedirects, "too many redirects");
          return response;
        }
        url = hop.redirect;
        continue;
      }
      // Octets that are no HTTP status line give libcurl no status: nothing usable arrived.
      if (hop.status < 100 || hop.status > 999) {
        Fail(response, HttpFailure::Other, "an answer that is not HTTP");
        return response;
      }
      response.ok = true;
      response.status = hop.status;
      response.body = std::move(hop.body);
      response.contentType = std::move(hop.contentType);
      response.retryAfter = std::move(hop.retryAfter);
      response.finalUrl = url;
      return response;
    }
  }

 private:
  static constexpr int kMaximumRedirects = 10;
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

bool RedirectAllowed(const std::string& from, const std::string& to) {
  if (!IsHttpUrl(to) || to.find("://") == std::string::npos) return false;
  // Once a request is on https it stays there.
  return !(StartsWithNoCase(from, "https://") && !StartsWithNoCase(to, "https://"));
}
