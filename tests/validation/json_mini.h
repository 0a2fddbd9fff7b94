/*
 * Recursive-descent reading of JSON text into a tree of values. Value looks at the first character
 * after white space, picks the kind, and calls itself for array items and object members, while
 * Str handles both keys and string values. All the methods share one cursor, which each leaves
 * just past what it consumed. Syntax is barely checked, so the input is expected to be
 * well-formed; trailing text after the first value is ignored.
 */
#pragma once

// A small JSON reader for the format-definition fixtures: objects keep their key order.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The kind says which of the other fields holds the value; the rest keep their defaults.
struct Json {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    // Linear search, so the first of duplicate keys wins. The result is null for an absent key or
    // a value that is not an object, and points into members, so it lasts only while that vector
    // is unchanged.
    const Json* Get(const std::string& key) const {
        for (const auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
};

class JsonParser {
public:
    explicit JsonParser(const std::string& text) : s_(text) {}
    Json Parse() { return Value(); }

private:
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    // Appends one code point as one to four bytes: 0xE9 becomes 0xC3 0xA9.
    static void Utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) out += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        else if (cp < 0x10000)
            out += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (cp & 0x3F))};
        else
            out += {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    }
    // Expects the cursor on the opening quote and leaves it after the closing one.
    std::string Str() {
        std::string out;
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            c = s_[i_++];
            switch (c) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    unsigned cp = std::stoul(s_.substr(i_, 4), nullptr, 16);
                    i_ += 4;
                    if (cp >= 0xD800 && cp < 0xDC00 && s_.compare(i_, 2, "\\u") == 0) {
                        const unsigned lo = std::stoul(s_.substr(i_ + 2, 4), nullptr, 16);
                        i_ += 6;
                        // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                        // 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    Utf8(out, cp);
                    break;
                }
                // Covers the escaped quote, backslash and slash, which stand for themselves.
                default: out += c;
            }
        }
        ++i_;
        return out;
    }
    Json Value() {
        Space();
        Json j;
        // Empty or exhausted input yields a Null value.
        if (i_ >= s_.size()) return j;
        const char c = s_[i_];
        if (c == '{') {
            j.kind = Json::Object;
            ++i_;
            Space();
            while (i_ < s_.size() && s_[i_] != '}') {
                Space();
                std::string key = Str();
                Space();
                ++i_;  // ':'
                j.members.emplace_back(std::move(key), Value());
                Space();
                if (s_[i_] == ',') ++i_;
                Space();
            }
            ++i_;
        } else if (c == '[') {
            j.kind = Json::Array;
            ++i_;
            Space();
            while (i_ < s_.size() && s_[i_] != ']') {
                j.items.push_back(Value());
                Space();
                if (s_[i_] == ',') ++i_;
                Space();
            }
            ++i_;
        } else if (c == '"') {
            j.kind = Json::String;
            j.text = Str();
        } else if (s_.compare(i_, 4, "true") == 0) {
            j.kind = Json::Bool;
            j.boolean = true;
            i_ += 4;
        } else if (s_.compare(i_, 5, "false") == 0) {
            j.kind = Json::Bool;
            i_ += 5;
        } else if (s_.compare(i_, 4, "null") == 0) {
            i_ += 4;
        } else {
            j.kind = Json::Number;
            size_t used = 0;
            // The slice spares copying the remaining text for each number; stod throws if no
            // number starts here.
            j.number = std::stod(s_.substr(i_, 40), &used);
            i_ += used;
        }
        return j;
    }
    // A reference, not a copy: the text must outlive the parser.
    const std::string& s_;
    size_t i_ = 0;
};
