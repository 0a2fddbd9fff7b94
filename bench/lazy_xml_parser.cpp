// The XML parser's functions that the record readers call, for validate_records: each
// loads libxml2 when it is first called and hands the call on. A run over an ISO 2709 or
// segmented file then never loads libxml2 and the libraries it brings (ICU and the shared
// C++ runtime among them), whose loading and symbol binding cost more than a millisecond
// of every start. The program links these definitions ahead of the libraries, so the
// linker takes them instead of libxml2's and, linking as needed, drops libxml2 itself.
//
// Only the functions (and the one variable, xmlFree) the readers use are here: a reader that calls another one makes
// the link pull in libxml2 again, which stays correct and is only slower to start.

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include <libxml/SAX2.h>
#include <libxml/globals.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace {

// Through std::cerr, which validate_records buffers: what it told before stays ahead.
[[noreturn]] void Refuse(const std::string& text) {
    std::cerr << "validate_records: the XML parser (libxml2) " << text << "\n";
    std::cerr.flush();
    std::exit(1);
}

void* LazyXmlLibrary() {
    static void* library = [] {
        // RTLD_LOCAL: the library's calls among its own functions stay its own.
        void* handle = dlopen("libxml2.so.2", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) Refuse(std::string("cannot be loaded: ") + dlerror());
        return handle;
    }();
    return library;
}

template <typename Function>
Function* LazyXmlFunction(Function*, const char* name) {
    void* found = dlsym(LazyXmlLibrary(), name);
    if (found == nullptr) Refuse(std::string("has no function ") + name);
    return reinterpret_cast<Function*>(found);
}

}  // namespace

// The function of libxml2 of the same name as the one it is used in.
#define DARO_LAZY_XML(name) static const auto real = LazyXmlFunction(&name, #name)

namespace {

// What libxml2's own xmlFree holds: memory a parser function handed out was allocated
// by the library, which is loaded by then.
void LazyXmlFree(void* memory) {
    static xmlFreeFunc* const real = [] {
        void* found = dlsym(LazyXmlLibrary(), "xmlFree");
        if (found == nullptr) Refuse("has no xmlFree");
        return static_cast<xmlFreeFunc*>(found);
    }();
    (*real)(memory);
}

}  // namespace

extern "C" {

xmlFreeFunc xmlFree = LazyXmlFree;

void xmlInitParser(void) {
    DARO_LAZY_XML(xmlInitParser);
    real();
}

int xmlSAXVersion(xmlSAXHandler* handler, int version) {
    DARO_LAZY_XML(xmlSAXVersion);
    return real(handler, version);
}

xmlEntityPtr xmlSAX2GetEntity(void* context, const xmlChar* name) {
    DARO_LAZY_XML(xmlSAX2GetEntity);
    return real(context, name);
}

int xmlSAX2GetLineNumber(void* context) {
    DARO_LAZY_XML(xmlSAX2GetLineNumber);
    return real(context);
}

int xmlSAX2GetColumnNumber(void* context) {
    DARO_LAZY_XML(xmlSAX2GetColumnNumber);
    return real(context);
}

xmlStructuredErrorFunc* __xmlStructuredError(void) {
    DARO_LAZY_XML(__xmlStructuredError);
    return real();
}

void** __xmlStructuredErrorContext(void) {
    DARO_LAZY_XML(__xmlStructuredErrorContext);
    return real();
}

void xmlSetStructuredErrorFunc(void* context, xmlStructuredErrorFunc handler) {
    DARO_LAZY_XML(xmlSetStructuredErrorFunc);
    real(context, handler);
}

xmlParserCtxtPtr xmlNewParserCtxt(void) {
    DARO_LAZY_XML(xmlNewParserCtxt);
    return real();
}

xmlParserCtxtPtr xmlCreatePushParserCtxt(xmlSAXHandlerPtr handler, void* userData, const char* chunk, int size,
                                         const char* fileName) {
    DARO_LAZY_XML(xmlCreatePushParserCtxt);
    return real(handler, userData, chunk, size, fileName);
}

int xmlCtxtUseOptions(xmlParserCtxtPtr context, int options) {
    DARO_LAZY_XML(xmlCtxtUseOptions);
    return real(context, options);
}

int xmlParseChunk(xmlParserCtxtPtr context, const char* chunk, int size, int terminate) {
    DARO_LAZY_XML(xmlParseChunk);
    return real(context, chunk, size, terminate);
}

long xmlByteConsumed(xmlParserCtxtPtr context) {
    DARO_LAZY_XML(xmlByteConsumed);
    return real(context);
}

xmlDocPtr xmlCtxtReadMemory(xmlParserCtxtPtr context, const char* buffer, int size, const char* url,
                            const char* encoding, int options) {
    DARO_LAZY_XML(xmlCtxtReadMemory);
    return real(context, buffer, size, url, encoding, options);
}

void xmlFreeParserCtxt(xmlParserCtxtPtr context) {
    DARO_LAZY_XML(xmlFreeParserCtxt);
    real(context);
}

xmlNodePtr xmlDocGetRootElement(const xmlDoc* document) {
    DARO_LAZY_XML(xmlDocGetRootElement);
    return real(document);
}

xmlChar* xmlGetNoNsProp(const xmlNode* node, const xmlChar* name) {
    DARO_LAZY_XML(xmlGetNoNsProp);
    return real(node, name);
}

xmlChar* xmlNodeGetContent(const xmlNode* node) {
    DARO_LAZY_XML(xmlNodeGetContent);
    return real(node);
}

void xmlFreeDoc(xmlDocPtr document) {
    DARO_LAZY_XML(xmlFreeDoc);
    real(document);
}

xmlErrorPtr xmlCtxtGetLastError(void* context) {
    DARO_LAZY_XML(xmlCtxtGetLastError);
    return real(context);
}

htmlParserCtxtPtr htmlNewParserCtxt(void) {
    DARO_LAZY_XML(htmlNewParserCtxt);
    return real();
}

htmlDocPtr htmlCtxtReadMemory(htmlParserCtxtPtr context, const char* buffer, int size, const char* url,
                              const char* encoding, int options) {
    DARO_LAZY_XML(htmlCtxtReadMemory);
    return real(context, buffer, size, url, encoding, options);
}

void htmlFreeParserCtxt(htmlParserCtxtPtr context) {
    DARO_LAZY_XML(htmlFreeParserCtxt);
    real(context);
}

}  // extern "C"
