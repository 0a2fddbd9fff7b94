#pragma once

// An answer in N-Triples (W3C RDF 1.1 N-Triples): one triple to a line, a subject (an IRI
// or a blank node), a predicate (an IRI) and an object (an IRI, a blank node or a literal
// with its language tag or datatype), then ".". Comments ("#" to the end of the line) and
// blank lines are skipped. Escapes are read where the grammar has them: "\t", "\"", "\\"
// and the others in a literal, "\u00E9" and "\U0001D11E" in a literal and in an IRI. An
// answer that breaks the grammar anywhere is refused with the line and what is wrong,
// never read in part.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct RdfTerm {
  enum class Kind { Iri, BlankNode, Literal };
  Kind TermKind = Kind::Iri;
  std::string Value;     // the IRI, the blank node's label or the literal's text, escapes read
  std::string Language;  // a literal's language tag, as written ("en", "en-GB")
  std::string Datatype;  // a literal's datatype IRI
};

struct RdfTriple {
  RdfTerm Subject;
  RdfTerm Predicate;
  RdfTerm Object;
};

struct NTriplesAnswer {
  bool Read = false;
  std::string Problem;  // why the answer was not read, naming it and the line
  std::vector<RdfTriple> Triples;
};

// Larger answers are refused unread.
inline constexpr std::size_t kNTriplesAnswerLimit = 16u * 1024u * 1024u;

// `what` names the answer in a problem ("the MeSH descriptor record").
NTriplesAnswer ReadNTriples(std::string_view text, std::string_view what);

// The first literal that the triples give the subject for the predicate, in the language
// asked for ("en" takes "en", "EN" and "en-GB") or without a language tag; nullptr when
// there is none.
const RdfTerm* FindLiteral(const NTriplesAnswer& answer, std::string_view subject, std::string_view predicate,
                           std::string_view language);
