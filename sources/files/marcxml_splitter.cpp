#include "sources/files/marcxml_splitter.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cstring>

#include "record/text/text_helpers.h"

namespace {

constexpr const char* kSlimNamespace = "http://www.loc.gov/MARC21/slim";

std::string Plural(long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

struct MarcXmlRecordSplitter::Parser {
    xmlSAXHandler sax{};
    xmlParserCtxtPtr context = nullptr;

    ~Parser() {
        if (context == nullptr) return;
        if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
        xmlFreeParserCtxt(context);
    }
};

struct MarcXmlRecordSplitter::Callbacks {
    static MarcXmlRecordSplitter& Of(void* context) {
        return *static_cast<MarcXmlRecordSplitter*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }
    static void Start(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                      int namespaceCount, const xmlChar** namespaces, int, int, const xmlChar**) {
        Of(context).StartElement(reinterpret_cast<const char*>(localName), reinterpret_cast<const char*>(prefix),
                                 reinterpret_cast<const char*>(uri), namespaceCount,
                                 reinterpret_cast<const char**>(namespaces));
    }
    static void End(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri) {
        Of(context).EndElement(reinterpret_cast<const char*>(localName), reinterpret_cast<const char*>(uri));
    }
    static void Error(void* context, xmlErrorPtr error) {
        if (context == nullptr || error == nullptr) return;
        Of(context).Error(error->level, error->line, error->int2, error->message);
    }
    // No external entity or DTD is ever read.
    static xmlParserInputPtr NoEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }
};

MarcXmlRecordSplitter::MarcXmlRecordSplitter() : parser_(std::make_unique<Parser>()) {
    xmlInitParser();
    xmlSAXHandler& sax = parser_->sax;
    // The document-type callbacks stay libxml2's own (they keep entity declarations of an
    // internal subset, so that a reference to one is no error); nothing else builds a tree.
    xmlSAXVersion(&sax, 2);
    sax.startElement = nullptr;
    sax.endElement = nullptr;
    sax.characters = nullptr;
    sax.ignorableWhitespace = nullptr;
    sax.cdataBlock = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.reference = nullptr;
    sax.warning = nullptr;
    sax.error = nullptr;
    sax.fatalError = nullptr;
    sax.resolveEntity = Callbacks::NoEntity;
    sax.externalSubset = nullptr;
    sax.startElementNs = Callbacks::Start;
    sax.endElementNs = Callbacks::End;
    sax.serror = Callbacks::Error;
    parser_->context = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
    if (parser_->context == nullptr) {
        failed_ = true;
        problem_ = "The XML parser could not be started.";
        return;
    }
    parser_->context->_private = this;
    // Entities are neither substituted nor loaded; no network access.
    xmlCtxtUseOptions(parser_->context, XML_PARSE_NONET);
}

MarcXmlRecordSplitter::~MarcXmlRecordSplitter() = default;

void MarcXmlRecordSplitter::Feed(std::string_view piece, bool last) {
    if (ended_) return;
    ended_ = last;
    if (failed_) return;
    buffer_.append(piece);
    // xmlParseChunk takes an int size.
    constexpr size_t kMaxChunk = 1 << 24;
    do {
        const size_t size = std::min(piece.size(), kMaxChunk);
        const bool terminate = last && size == piece.size();
        xmlParseChunk(parser_->context, piece.data(), static_cast<int>(size), terminate ? 1 : 0);
        piece.remove_prefix(size);
    } while (!piece.empty() && !failed_);
    Discard();
}

bool MarcXmlRecordSplitter::NextRecord(MarcXmlRecordText& record) {
    if (ready_.empty()) return false;
    record = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

std::string MarcXmlRecordSplitter::BindingOf(const std::string& prefix) const {
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope)
        for (const auto& [declared, uri] : scope->Bindings)
            if (declared == prefix) return uri;
    return std::string();
}

void MarcXmlRecordSplitter::StartElement(const char* localName, const char* prefix, const char* uri,
                                         int namespaceCount, const char** namespaces) {
    Scope scope;
    for (int i = 0; i < namespaceCount; ++i) {
        const char* declared = namespaces[2 * i];
        const char* bound = namespaces[2 * i + 1];
        scope.Bindings.emplace_back(declared ? declared : "", bound ? bound : "");
    }
    const bool isRecord = recordDepth_ < 0 && std::strcmp(localName, "record") == 0 &&
                          (uri == nullptr || std::strcmp(uri, kSlimNamespace) == 0);
    const std::string ownPrefix = prefix ? prefix : "";
    bool declaredHere = false;
    for (const auto& binding : scope.Bindings) declaredHere = declaredHere || binding.first == ownPrefix;
    scopes_.push_back(std::move(scope));
    if (!isRecord && rootSeen_) return;

    // The parser stands at the end of the start tag; the tag begins at the last "<" before it.
    const long long at = xmlByteConsumed(parser_->context);
    long long from = at - base_;
    if (from > static_cast<long long>(buffer_.size())) from = static_cast<long long>(buffer_.size());
    while (from > 0 && buffer_[static_cast<size_t>(from)] != '<') --from;
    if (from < 0 || static_cast<size_t>(from) >= buffer_.size() || buffer_[static_cast<size_t>(from)] != '<') return;
    if (!rootSeen_) {
        rootSeen_ = true;
        if (base_ == 0) KeepProlog(std::string_view(buffer_).substr(0, static_cast<size_t>(from)));
        if (!isRecord) return;
    }
    recordDepth_ = static_cast<int>(scopes_.size());
    recordStart_ = base_ + from;
    recordLine_ = xmlSAX2GetLineNumber(parser_->context);
    recordPrefix_ = ownPrefix;
    recordBinding_.clear();
    if (!declaredHere && uri != nullptr) {
        recordBinding_ = ownPrefix.empty() ? std::string(" xmlns=\"") : " xmlns:" + ownPrefix + "=\"";
        recordBinding_ += BindingOf(ownPrefix) + "\"";
    }
}

void MarcXmlRecordSplitter::EndElement(const char*, const char*) {
    if (recordDepth_ == static_cast<int>(scopes_.size())) {
        const long long end = xmlByteConsumed(parser_->context);
        const long long from = recordStart_ - base_;
        if (from >= 0 && end - base_ <= static_cast<long long>(buffer_.size()) && end > recordStart_) {
            MarcXmlRecordText record;
            record.Text.assign(buffer_, static_cast<size_t>(from), static_cast<size_t>(end - recordStart_));
            record.Line = recordLine_;
            if (!recordBinding_.empty()) {
                const size_t nameEnd = 1 + recordPrefix_.size() + (recordPrefix_.empty() ? 0 : 1) + 6;
                if (nameEnd <= record.Text.size()) record.Text.insert(nameEnd, recordBinding_);
            }
            if (!prolog_.empty()) record.Text.insert(0, prolog_);
            ready_.push_back(std::move(record));
            ++found_;
        }
        recordDepth_ = -1;
        recordStart_ = -1;
    }
    if (!scopes_.empty()) scopes_.pop_back();
}

void MarcXmlRecordSplitter::KeepProlog(std::string_view prolog) {
    const std::string head = LowerAscii(std::string(prolog.substr(0, std::min<size_t>(prolog.size(), 200))));
    bool otherEncoding = false;
    const size_t declarationEnd = head.find("?>");
    const size_t encoding = head.find("encoding");
    if (head.find("<?xml") != std::string::npos && encoding != std::string::npos && encoding < declarationEnd) {
        const size_t value = head.find_first_of("\"'", encoding);
        otherEncoding = value != std::string::npos && head.compare(value + 1, 5, "utf-8") != 0 &&
                        head.compare(value + 1, 4, "utf8") != 0;
    }
    const size_t doctype = prolog.find("<!DOCTYPE");
    const bool entities = doctype != std::string_view::npos && prolog.find('[', doctype) != std::string_view::npos;
    if (otherEncoding || entities) prolog_.assign(prolog);
}

void MarcXmlRecordSplitter::Error(int level, int line, int column, const char* message) {
    if (level != XML_ERR_FATAL || failed_) return;
    failed_ = true;
    std::string why = message ? message : "";
    for (char& c : why)
        if (c == '\n') c = ' ';
    why = TrimBlanks(why);
    problem_ = "The MARCXML is not well formed at line " + std::to_string(line) + ", column " +
               std::to_string(column) + (why.empty() ? std::string() : " (" + why + ")") + ": " +
               Plural(found_, "record", "records") + " before that place " + (found_ == 1 ? "was" : "were") + " read; ";
    if (recordDepth_ >= 0)
        problem_ += "the record that begins at line " + std::to_string(recordLine_) +
                    " and anything after it were not read.";
    else
        problem_ += "nothing after that place was read.";
    recordDepth_ = -1;
}

void MarcXmlRecordSplitter::Discard() {
    long long keep = recordDepth_ >= 0 ? recordStart_ : xmlByteConsumed(parser_->context);
    if (failed_) keep = base_ + static_cast<long long>(buffer_.size());
    const long long drop = keep - base_;
    if (drop <= 0) return;
    const size_t count = std::min(buffer_.size(), static_cast<size_t>(drop));
    buffer_.erase(0, count);
    base_ += static_cast<long long>(count);
}
