// Links: web
// The HTTP layer on arbitrary answers from a server on the loopback: the status line,
// the headers (Retry-After, Content-Type, Location, lengths and encodings), redirects
// and the body, read by the program's own libcurl client and classified by the fetch
// layer. An answer arrived or it did not, with a reason; nothing beyond the size limit
// is kept; no header value carries a line end; a redirect never leaves for another
// scheme; an answer taken holds no record structure octet.
// Every request, whatever host a redirect names, goes to the server here: it stands as
// the proxy too, so nothing leaves the machine.
// Input: the octets the server answers every request with.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http.h"
#include "web/fetch/web_fetch.h"

namespace {

struct LoopbackAnswerer {
    std::mutex lock;
    std::string answer;
    int port = 0;
};

LoopbackAnswerer& Answerer() {
    static LoopbackAnswerer* made = [] {
        auto* a = new LoopbackAnswerer();
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        a->port = ntohs(address.sin_port);
        std::thread([a, listener] {
            for (;;) {
                const int peer = ::accept(listener, nullptr, nullptr);
                if (peer < 0) continue;
                timeval wait{1, 0};
                ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                std::string request;
                char buffer[4096];
                while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                    const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
                    if (n <= 0) break;
                    request.append(buffer, static_cast<size_t>(n));
                }
                std::string answer;
                {
                    std::lock_guard<std::mutex> hold(a->lock);
                    answer = a->answer;
                }
                for (size_t sent = 0; sent < answer.size();) {
                    const ssize_t n = ::send(peer, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<size_t>(n);
                }
                ::shutdown(peer, SHUT_WR);
                ::close(peer);
            }
        }).detach();
        const std::string proxy = "http://127.0.0.1:" + std::to_string(a->port);
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::setenv(name, proxy.c_str(), 1);
        ::unsetenv("no_proxy");
        ::unsetenv("NO_PROXY");
        return a;
    }();
    return *made;
}

bool HoldsLineEnd(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100000) return 0;
    LoopbackAnswerer& answerer = Answerer();
    {
        std::lock_guard<std::mutex> hold(answerer.lock);
        answerer.answer.assign(reinterpret_cast<const char*>(data), size);
    }
    static const std::unique_ptr<HttpClient> client = MakeCurlHttpClient();
    HttpRequest request("http://names.invalid/answer", "fuzz", 1000, 3000);
    request.stallTimeoutMs = 1000;
    request.maxBodyBytes = 50000;
    const HttpResponse response = client->Get(request);
    if (response.ok) {
        if (response.status < 100 || response.status > 999 || response.failure != HttpFailure::None) __builtin_trap();
        if (static_cast<long long>(response.body.size()) > request.maxBodyBytes) __builtin_trap();
        if (HoldsLineEnd(response.retryAfter) || HoldsLineEnd(response.contentType)) __builtin_trap();
        if (!response.finalUrl.empty() && response.finalUrl.rfind("http://", 0) != 0) __builtin_trap();
    } else if (response.error.empty() || response.failure == HttpFailure::None) {
        __builtin_trap();
    }

    // The same answer through the fetch layer, one try: found, not found or failed, and
    // a body taken holds no structure octet.
    static const bool once = [] {
        WebFetchSettings settings;
        settings.connectTimeoutMs = 1000;
        settings.totalTimeoutMs = 3000;
        settings.stallTimeoutMs = 1000;
        settings.maxAnswerBytes = 50000;
        settings.retries = 0;
        SetWebFetchSettings(settings);
        SetRequestPacing([](const std::string&) {});
        SetHttpClient(MakeCurlHttpClient());
        return true;
    }();
    (void)once;
    for (const AnswerForm form : {AnswerForm::Page, AnswerForm::Json, AnswerForm::Xml}) {
        WebRequest asked;
        asked.url = "http://names.invalid/answer";
        asked.form = form;
        const WebOutcome outcome = FetchOutcome(asked);
        if (outcome.Found() && outcome.Body.find_first_of(std::string("\x1D\x1E\x1F\0", 4)) != std::string::npos)
            __builtin_trap();
        if (outcome.Failed() && outcome.FailureText().empty()) __builtin_trap();
    }
    return 0;
}
