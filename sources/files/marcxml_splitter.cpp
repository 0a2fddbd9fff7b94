#include "sources/files/marcxml_splitter.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cstring>

#include "record/text/text_helpers.h"
#include "sources/files/marcxml_scan.h"

namespace {

constexpr const char* kSlimNamespace = "http://www.loc.gov/MARC21/slim";

// A namespace URI as an attribute value in the record's start tag reads it back unchanged.
std::string AttributeValueText(const std::string& value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Declaration(const std::string& prefix, const std::string& uri) {
    return (prefix.empty() ? std::string(" xmlns=\"") : " xmlns:" + prefix + "=\"") + AttributeValueText(uri) + "\"";
}

// The element the reader reads a local name in the MARC 21 slim namespace as, as
// MarcXmlElement::SetName names it.
MarcXmlElement::Local SlimLocal(const char* name) {
    using Local = MarcXmlElement::Local;
    if (name == nullptr) return Local::Other;
    for (int local = 0; local < 4; ++local)
        if (name == MarcXmlElement::kLocalNames[local]) return static_cast<Local>(local);
    return LocalNamedAt(name);
}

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
                      int namespaceCount, const xmlChar** namespaces, int attributeCount, int,
                      const xmlChar** attributes) {
        if (Of(context).failed_) return;
        Of(context).StartElement(reinterpret_cast<const char*>(localName), reinterpret_cast<const char*>(prefix),
                                 reinterpret_cast<const char*>(uri), namespaceCount,
                                 reinterpret_cast<const char**>(namespaces), attributeCount,
                                 reinterpret_cast<const char**>(attributes));
    }
    static void Characters(void* context, const xmlChar* text, int length) {
        if (Of(context).failed_) return;
        Of(context).Characters(reinterpret_cast<const char*>(text), length);
    }
    static void End(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri) {
        if (Of(context).failed_) return;
        Of(context).EndElement(reinterpret_cast<const char*>(localName), reinterpret_cast<const char*>(uri));
    }
    static void Error(void* context, xmlErrorPtr error) {
        if (context == nullptr || error == nullptr) return;
        Of(context).Error(error->level, error->line, error->int2, error->message);
    }
    // A converter's failure (a document in an encoding other than UTF-8 holding octets that
    // encoding does not have) is raised outside the parse, to the thread's handler. The
    // converter drops such octets and reads on; the parser then counts its places in the
    // octets wrongly.
    static void ConversionError(void* splitter, xmlErrorPtr error) {
        if (splitter == nullptr || error == nullptr) return;
        if (error->domain == XML_FROM_I18N || (error->domain == XML_FROM_IO && error->code == XML_IO_ENCODER))
            static_cast<MarcXmlRecordSplitter*>(splitter)->ConversionFailed();
    }
    // No external entity or DTD is ever read.
    static xmlParserInputPtr NoEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }
};

MarcXmlRecordSplitter::MarcXmlRecordSplitter() : parser_(std::make_unique<Parser>()) {
    xmlInitParser();
    xmlSAXHandler& sax = parser_->sax;
    // The document-type callbacks stay libxml2's own (they keep entity declarations of an
    // internal subset, so that a reference to one is no error); nothing else builds a tree.
    // Blanks and CDATA are text like any other, as the reader's own parse takes them.
    xmlSAXVersion(&sax, 2);
    sax.startElement = nullptr;
    sax.endElement = nullptr;
    sax.characters = Callbacks::Characters;
    sax.ignorableWhitespace = Callbacks::Characters;
    sax.cdataBlock = Callbacks::Characters;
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
    const bool first = !fedOnce_;
    fedOnce_ = true;
    if (scanning_) pieceStarts_.push_back(base_ + static_cast<long long>(buffer_.size()));
    buffer_.append(piece);
    if (scanning_) {
        // A document whose root element does not begin within its first piece is the
        // parser's from its start: the scanner keeps no longer prolog. Once the scanner
        // hands over, the parser has read the document so far.
        ScanFed(last);
        if (scanning_ && first && !rootSeen_) HandOver();
    } else {
        ParseChunks(piece, last);
    }
    Discard();
}

void MarcXmlRecordSplitter::ParseChunks(std::string_view text, bool last) {
    // xmlParseChunk takes an int size.
    constexpr size_t kMaxChunk = 1 << 24;
    const xmlStructuredErrorFunc handler = xmlStructuredError;
    void* const handlerContext = xmlStructuredErrorContext;
    xmlSetStructuredErrorFunc(this, Callbacks::ConversionError);
    do {
        const size_t size = std::min(text.size(), kMaxChunk);
        const bool terminate = last && size == text.size();
        xmlParseChunk(parser_->context, text.data(), static_cast<int>(size), terminate ? 1 : 0);
        text.remove_prefix(size);
    } while (!text.empty() && !failed_);
    xmlSetStructuredErrorFunc(handlerContext, handler);
}

void MarcXmlRecordSplitter::ConversionFailed() {
    // The octets refused stand somewhere in the piece being converted, ahead of the place
    // the parse has reached: what the parse hands out from here on is not read.
    Error(XML_ERR_FATAL, xmlSAX2GetLineNumber(parser_->context), xmlSAX2GetColumnNumber(parser_->context),
          "octets after this place are not of the document's declared encoding");
}

long long MarcXmlRecordSplitter::Consumed() const { return xmlByteConsumed(parser_->context) + shift_; }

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

// An element outside any record (its scope is the last): a record begins, or the root.
void MarcXmlRecordSplitter::StartOutsideRecord(const char* localName, const char* prefix, const char* uri,
                                               int attributeCount, const char** attributes, const TagPlace* place) {
    const Scope& scope = scopes_.back();
    const bool isRecord =
        std::strcmp(localName, "record") == 0 && (uri == nullptr || std::strcmp(uri, kSlimNamespace) == 0);
    const std::string ownPrefix = prefix ? prefix : "";
    bool declaredHere = false;
    for (const auto& binding : scope.Bindings) declaredHere = declaredHere || binding.first == ownPrefix;
    if (!isRecord && rootSeen_) return;

    long long from = 0;
    if (place != nullptr) {
        from = place->start - base_;
    } else {
        // The parser stands at the end of the start tag; the tag begins at the last "<" before it.
        from = Consumed() - base_;
        if (from > static_cast<long long>(buffer_.size())) from = static_cast<long long>(buffer_.size());
        while (from > 0 && buffer_[static_cast<size_t>(from)] != '<') --from;
    }
    if (from < 0 || static_cast<size_t>(from) >= buffer_.size() || buffer_[static_cast<size_t>(from)] != '<') return;
    if (!rootSeen_) {
        rootSeen_ = true;
        if (base_ == 0) KeepProlog(std::string_view(buffer_).substr(0, static_cast<size_t>(from)));
        gather_ = DocumentReadsAlike();
        if (!isRecord) return;
    }
    recordDepth_ = static_cast<int>(scopes_.size());
    recordStart_ = base_ + from;
    recordLine_ = place != nullptr ? place->line : xmlSAX2GetLineNumber(parser_->context);
    recordPrefix_ = ownPrefix;
    recordBinding_.clear();
    if (!declaredHere && uri != nullptr) {
        // The records of a collection are bound alike: the declaration made for the record
        // before serves again.
        std::string binding = BindingOf(ownPrefix);
        if (ownPrefix != declaredPrefix_ || binding != declaredUri_ || declaration_.empty()) {
            declaration_ = Declaration(ownPrefix, binding);
            declaredPrefix_ = ownPrefix;
            declaredUri_ = std::move(binding);
        }
        recordBinding_ = declaration_;
    }
    outsideBindings_.clear();
    NoteBindingsUsed(prefix, uri, attributeCount, attributes);
    slimUri_ = nullptr;
    gathering_ = gather_;
    if (gathering_ && !spare_.empty()) {
        elements_ = std::move(spare_.back());
        spare_.pop_back();
    }
    elements_.Clear();
    open_.clear();
    if (gathering_) OpenElement(localName, prefix, uri, attributeCount, attributes);
}

void MarcXmlRecordSplitter::NoteBindingUsed(std::string_view prefix) {
    if (prefix == recordPrefix_ || prefix == "xml") return;
    for (size_t depth = scopes_.size(); depth-- > 0;) {
        for (const auto& [declared, uri] : scopes_[depth].Bindings) {
            if (declared != prefix) continue;
            if (depth + 1 >= static_cast<size_t>(recordDepth_)) return;
            for (const auto& noted : outsideBindings_)
                if (noted.first == prefix) return;
            outsideBindings_.emplace_back(declared, uri);
            return;
        }
    }
}

// A record's text alone is what the reader parses without the document around it: no
// document type, no declaration of another encoding, nothing of the prolog put before it.
bool MarcXmlRecordSplitter::DocumentReadsAlike() const {
    const xmlParserCtxtPtr context = parser_->context;
    if (base_ != 0 || !prolog_.empty() || context->hasExternalSubset || context->hasPErefs) return false;
    if (context->myDoc != nullptr && (context->myDoc->intSubset != nullptr || context->myDoc->extSubset != nullptr))
        return false;
    return context->input == nullptr || context->input->buf == nullptr || context->input->buf->encoder == nullptr;
}

// An element of the open record, named as its namespace names it, with the attributes the
// reader reads; a record the reader's parse would read otherwise is no
// longer gathered.
void MarcXmlRecordSplitter::OpenElement(const char* localName, const char* prefix, const char* uri,
                                        int attributeCount, const char** attributes) {
    if (open_.size() >= kDeepestGathered) {
        gathering_ = false;
        return;
    }
    MarcXmlElement& element = elements_.Elements.emplace_back();
    if (uri != nullptr && uri == slimUri_) {
        element.naming = MarcXmlElement::Naming::Slim;
        element.local = SlimLocal(localName);
    } else {
        element.SetName(uri, prefix, localName);
        if (element.naming == MarcXmlElement::Naming::Slim && scopes_.back().Bindings.empty()) slimUri_ = uri;
    }
    for (int i = 0; i < attributeCount; ++i) {
        // Local name, prefix, namespace, value and its end.
        const char* const* attribute = attributes + 5 * static_cast<size_t>(i);
        if (attribute[1] != nullptr) continue;
        const MarcXmlElement::Attribute which = MarcXmlElement::AttributeNamed(attribute[0]);
        if (which == MarcXmlElement::kAttributeCount || element.Has(which)) continue;
        std::string_view value(attribute[3], static_cast<size_t>(attribute[4] - attribute[3]));
        // Values are a few octets: looked through in place rather than by a call.
        bool reference = false;
        for (const char c : value) reference = reference || c == '&';
        if (!reference) {
            elements_.SetValue(element, which, value);
            continue;
        }
        // The parser hands an ampersand on as the reference "&#38;" for the tree's own
        // reading of the value; any other reference is left to the reader's parse.
        std::string decoded;
        for (size_t at = 0; at < value.size();) {
            if (value[at] != '&') {
                decoded += value[at++];
            } else if (value.compare(at, 5, "&#38;") == 0) {
                decoded += '&';
                at += 5;
            } else {
                gathering_ = false;
                return;
            }
        }
        elements_.SetValue(element, which, decoded);
    }
    element.parent = open_.empty() ? -1 : open_.back();
    element.textBegin = elements_.Text.size();
    open_.push_back(static_cast<int>(elements_.Elements.size()) - 1);
}

// The open record's end tag ends at `end`: the record is handed out.
void MarcXmlRecordSplitter::EndRecord(long long end) {
    if (end < 0) end = Consumed();
    const long long from = recordStart_ - base_;
    if (from >= 0 && end - base_ <= static_cast<long long>(buffer_.size()) && end > recordStart_ &&
        recordStart_ >= replayFrom_) {
        MarcXmlRecordText record;
        record.Line = recordLine_;
        std::string_view octets =
            std::string_view(buffer_).substr(static_cast<size_t>(from), static_cast<size_t>(end - recordStart_));
        // The record ends with its end tag's ">". The parser counts what it has consumed
        // through its decoder where the document is converted, and after octets the decoder
        // refused it can count blanks after the end tag too.
        while (!octets.empty() && octets.back() != '>' &&
               (octets.back() == ' ' || octets.back() == '\n' || octets.back() == '\t' || octets.back() == '\r'))
            octets.remove_suffix(1);
        std::string declarations = recordBinding_;
        for (const auto& [declared, uri] : outsideBindings_) declarations += Declaration(declared, uri);
        const size_t nameEnd = 1 + recordPrefix_.size() + (recordPrefix_.empty() ? 0 : 1) + 6;
        if (declarations.empty() || nameEnd > octets.size()) declarations.clear();
        // Put together at once: the prolog, the start tag's name, the declarations and the rest.
        const size_t head = declarations.empty() ? 0 : nameEnd;
        record.Text.reserve(prolog_.size() + octets.size() + declarations.size());
        record.Text.append(prolog_);
        record.Text.append(octets.substr(0, head));
        record.Text.append(declarations);
        record.Text.append(octets.substr(head));
        record.Parsed = gathering_ && open_.empty();
        if (record.Parsed) record.Elements = std::move(elements_);
        ready_.push_back(std::move(record));
        ++found_;
    }
    recordDepth_ = -1;
    recordStart_ = -1;
    gathering_ = false;
    elements_.Clear();
}

void MarcXmlRecordSplitter::GiveBack(MarcXmlRecordElements&& spent) {
    // As many as a piece of the file usually holds records (the records waiting hold
    // their own); a long record's are let go.
    constexpr size_t kLargestKept = 1 << 16;
    if (spare_.size() < 64 && spent.Text.capacity() <= kLargestKept && spent.Values.capacity() <= kLargestKept &&
        spent.Elements.capacity() * sizeof(MarcXmlElement) <= kLargestKept)
        spare_.push_back(std::move(spent));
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
    gathering_ = false;
}

void MarcXmlRecordSplitter::Discard() {
    long long keep = recordDepth_ >= 0 ? recordStart_ : scanning_ ? ScanKeepsFrom() : Consumed();
    if (failed_) keep = base_ + static_cast<long long>(buffer_.size());
    const long long drop = keep - base_;
    if (drop <= 0) return;
    const size_t count = std::min(buffer_.size(), static_cast<size_t>(drop));
    buffer_.erase(0, count);
    base_ += static_cast<long long>(count);
    while (pieceStarts_.size() > 1 && pieceStarts_[1] <= base_) pieceStarts_.pop_front();
}
