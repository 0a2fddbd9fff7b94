// N-Triples answers read by the grammar of W3C RDF 1.1 N-Triples (its productions and
// the escapes of sections 2.4 and 6): what each term reads as, and the line and the fault
// of an answer that breaks the grammar.
#include <gtest/gtest.h>

#include <string>

#include "web/rdf/n_triples.h"

namespace {

const std::string kS = "<http://id.nlm.nih.gov/mesh/D999001>";
const std::string kP = "<http://www.w3.org/2000/01/rdf-schema#label>";

TEST(NTriples, EveryTermReadsAsTheGrammarSays) {
  const struct {
    const char* what;
    std::string text;
    RdfTerm::Kind subjectKind;
    std::string subject;
    RdfTerm::Kind objectKind;
    std::string value, language, datatype;
  } cases[] = {
      {"a literal with a language", kS + " " + kP + " \"Fever\"@en-GB .", RdfTerm::Kind::Iri,
       "http://id.nlm.nih.gov/mesh/D999001", RdfTerm::Kind::Literal, "Fever", "en-GB", ""},
      {"a typed literal", kS + " " + kP + " \"1\"^^<http://www.w3.org/2001/XMLSchema#integer> .", RdfTerm::Kind::Iri,
       "http://id.nlm.nih.gov/mesh/D999001", RdfTerm::Kind::Literal, "1", "", "http://www.w3.org/2001/XMLSchema#integer"},
      {"the escapes of a literal", kS + " " + kP + " \"\\t\\b\\n\\r\\f\\\"\\'\\\\\" .", RdfTerm::Kind::Iri,
       "http://id.nlm.nih.gov/mesh/D999001", RdfTerm::Kind::Literal, "\t\b\n\r\f\"'\\", "", ""},
      {"\\u and \\U escapes", kS + " " + kP + " \"\\u00E9\\U0001D11E\" .", RdfTerm::Kind::Iri,
       "http://id.nlm.nih.gov/mesh/D999001", RdfTerm::Kind::Literal, "\xC3\xA9\xF0\x9D\x84\x9E", "", ""},
      {"an escape in an IRI", "<http://example.org/\\u00E9> " + kP + " <http://example.org/o> .", RdfTerm::Kind::Iri,
       "http://example.org/\xC3\xA9", RdfTerm::Kind::Iri, "http://example.org/o", "", ""},
      {"blank nodes, the last before the full stop", "_:b1 " + kP + " _:b.2.", RdfTerm::Kind::BlankNode, "b1",
       RdfTerm::Kind::BlankNode, "b.2", "", ""},
      {"tabs, a comment after the triple, CR LF", "\t" + kS + "\t" + kP + "\t\"x\"\t.\t# note\r\n", RdfTerm::Kind::Iri,
       "http://id.nlm.nih.gov/mesh/D999001", RdfTerm::Kind::Literal, "x", "", ""},
      {"a # inside a literal and an IRI", kS + " <http://example.org/p#q> \"a # b\" .", RdfTerm::Kind::Iri,
       "http://id.nlm.nih.gov/mesh/D999001", RdfTerm::Kind::Literal, "a # b", "", ""},
  };
  for (const auto& c : cases) {
    const NTriplesAnswer answer = ReadNTriples(c.text, "the record");
    ASSERT_TRUE(answer.Read) << c.what << ": " << answer.Problem;
    ASSERT_EQ(answer.Triples.size(), 1u) << c.what;
    const RdfTriple& t = answer.Triples[0];
    EXPECT_EQ(t.Subject.TermKind, c.subjectKind) << c.what;
    EXPECT_EQ(t.Subject.Value, c.subject) << c.what;
    EXPECT_EQ(t.Object.TermKind, c.objectKind) << c.what;
    EXPECT_EQ(t.Object.Value, c.value) << c.what;
    EXPECT_EQ(t.Object.Language, c.language) << c.what;
    EXPECT_EQ(t.Object.Datatype, c.datatype) << c.what;
  }
}

TEST(NTriples, AnAnswerThatBreaksTheGrammarIsNamedWithItsLine) {
  const std::string triple = kS + " " + kP + " \"x\" .\n";
  const struct {
    const char* what;
    std::string text;
    std::string problem;  // "" read
  } cases[] = {
      {"empty", "", ""},
      {"comments and blank lines only", "# none\n\n\r\n# more", ""},
      {"a literal's line break", triple + kS + " " + kP + " \"a\nb\" .\n", "line 2: a literal is not closed with its quote"},
      {"lines counted across CR LF and CR", triple + "\r\n\r" + kS + " " + kP + " \"x\"\n", "line 4: the triple does not end with \".\""},
      {"a literal for the subject", "\"x\" " + kP + " \"y\" .", "line 1: the subject is neither an IRI nor a blank node"},
      {"a blank node for the predicate", kS + " _:p \"y\" .", "line 1: the predicate is no IRI"},
      {"a Turtle prefix", "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .",
       "line 1: the subject is neither an IRI nor a blank node"},
      {"a Turtle name", kS + " rdfs:label \"y\" .", "line 1: the predicate is no IRI"},
      {"two triples on a line", kS + " " + kP + " \"x\" . " + kS + " " + kP + " \"y\" .",
       "line 1: more follows the triple's \".\" on its line"},
      {"an IRI not closed", "<http://example.org/s", "line 1: an IRI is not closed with \">\""},
      {"a quote in an IRI", "<http://example.org/\"s> " + kP + " \"y\" .", "line 1: an IRI holds a character it may not hold"},
      {"a backslash in an IRI", "<http://example.org/\\n> " + kP + " \"y\" .", "line 1: an IRI holds a backslash that starts no escape"},
      {"an escape cut short", kS + " " + kP + " \"\\u00E\"", "line 1: an escape \"\\u\" without its hexadecimal digits"},
      {"an escape of a surrogate", kS + " " + kP + " \"\\uD800\" .", "line 1: an escape stands for no character"},
      {"an escape beyond Unicode", kS + " " + kP + " \"\\U00110000\" .", "line 1: an escape stands for no character"},
      {"an empty language tag", kS + " " + kP + " \"x\"@ .", "line 1: a language tag has no letters"},
      {"a language tag ending in a hyphen", kS + " " + kP + " \"x\"@en- .", "line 1: a language tag ends with \"-\""},
      {"a datatype that is no IRI", kS + " " + kP + " \"x\"^^xsd:string .", "line 1: a datatype is no IRI"},
      {"a blank node without a label", "_: " + kP + " \"x\" .", "line 1: a blank node has no label"},
  };
  for (const auto& c : cases) {
    const NTriplesAnswer answer = ReadNTriples(c.text, "the record");
    EXPECT_EQ(answer.Read, c.problem.empty()) << c.what;
    EXPECT_EQ(answer.Problem, c.problem.empty() ? "" : "the record is no N-Triples text (" + c.problem + ")") << c.what;
    if (!answer.Read) { EXPECT_TRUE(answer.Triples.empty()) << c.what; }
  }
  EXPECT_EQ(ReadNTriples(kS + " " + kP + " \"Caf\xE9\" .", "the record").Problem, "the record is no UTF-8 text");
}

}  // namespace
