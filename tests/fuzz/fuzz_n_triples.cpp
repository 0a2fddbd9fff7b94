// Links: web
// Arbitrary text as an N-Triples answer: either refused with a message that names it and
// holds no triple, or every triple whole (an IRI or blank node for the subject, an IRI
// for the predicate, a named blank node, a language tag only on a literal), and the same
// on a second reading; the label search ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "web/rdf/n_triples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const NTriplesAnswer answer = ReadNTriples(input, "the fuzz answer");
  if (!answer.Read) {
    if (answer.Problem.rfind("the fuzz answer ", 0) != 0 || !answer.Triples.empty()) __builtin_trap();
    return 0;
  }
  if (!answer.Problem.empty()) __builtin_trap();
  for (const RdfTriple& t : answer.Triples) {
    if (t.Subject.TermKind == RdfTerm::Kind::Literal || t.Predicate.TermKind != RdfTerm::Kind::Iri) __builtin_trap();
    for (const RdfTerm* term : {&t.Subject, &t.Object}) {
      if (term->TermKind == RdfTerm::Kind::BlankNode && term->Value.empty()) __builtin_trap();
      if (term->TermKind != RdfTerm::Kind::Literal && (!term->Language.empty() || !term->Datatype.empty())) __builtin_trap();
    }
    if (!t.Object.Language.empty() && !t.Object.Datatype.empty()) __builtin_trap();
  }
  const NTriplesAnswer again = ReadNTriples(input, "the fuzz answer");
  if (again.Triples.size() != answer.Triples.size()) __builtin_trap();
  if (!answer.Triples.empty()) {
    const RdfTriple& first = answer.Triples.front();
    const RdfTerm* label = FindLiteral(answer, first.Subject.Value, first.Predicate.Value, "en");
    if (label != nullptr && label->TermKind != RdfTerm::Kind::Literal) __builtin_trap();
  }
  return 0;
}
