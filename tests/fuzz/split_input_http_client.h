#pragma once

// An HTTP client for fuzz targets: answers each request with the next piece of the input
// (pieces split at NUL octets), then with the whole input, and keeps the URLs asked.

#include <string>
#include <vector>

#include "platform/http.h"

class PieceClient : public HttpClient {
public:
    explicit PieceClient(const std::string& data, std::vector<std::string>* urls = nullptr)
        : data_(data), urls_(urls) {}
    HttpResponse Get(const HttpRequest& request) override {
        if (urls_ != nullptr) urls_->push_back(request.url);
        HttpResponse answer;
        answer.ok = true;
        answer.status = 200;
        if (at_ <= data_.size()) {
            const size_t end = data_.find('\0', at_);
            answer.body = data_.substr(at_, end == std::string::npos ? std::string::npos : end - at_);
            at_ = end == std::string::npos ? data_.size() + 1 : end + 1;
        } else {
            answer.body = data_;
        }
        return answer;
    }

private:
    std::string data_;
    std::vector<std::string>* urls_;
    size_t at_ = 0;
};
