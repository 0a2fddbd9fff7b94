#pragma once

// The rich-text boxes' own RTF: the documents the record display writes are read into
// paragraphs of formatted runs, and runs are written back as RTF of the same form. Only
// what the record display and the dialogs use is understood: groups, the font and
// colour tables, bold, italic, underline, colour, highlight, font and size, paragraph
// and line breaks, tabs, "\u" and "\'" escapes and the escaped specials. Every other
// control word is skipped; destinations ("\*", the style sheet, pictures, information)
// are skipped with their whole group. No Qt here, so the rules are tested without a
// window.

#include <cstdint>
#include <string>
#include <vector>

struct RtfColor {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    bool operator==(const RtfColor&) const = default;
};

struct RtfRun {
    std::string Text;        // UTF-8
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Color = 0;           // index in the colour table; 0 the automatic colour
    int Highlight = 0;       // index in the colour table; 0 none
    int Font = 0;            // index in the font table
    int HalfPoints = 24;     // font size in half-points
    bool SameFormat(const RtfRun& other) const;
};

struct RtfParagraph {
    std::vector<RtfRun> Runs;
    int FirstIndent = 0;     // twips, negative for a hanging indent
    int LeftIndent = 0;      // twips
};

struct RtfDocument {
    std::vector<std::string> Fonts;    // font names by index (missing indexes empty)
    std::vector<RtfColor> Colors;      // entry 0 is the automatic colour
    std::vector<RtfParagraph> Paragraphs;
    // The document's plain text: paragraphs joined by CR LF.
    std::string PlainText() const;
};

// Reads RTF. Text that is not RTF at all (no opening "{\rtf") is taken as plain text,
// one paragraph per line. Never throws; unbalanced groups end at the end of the input.
RtfDocument ReadRtf(const std::string& rtf);

// Writes a document as RTF that ReadRtf gives back unchanged (fonts, colours, runs and
// indents); characters beyond ASCII as "\u" escapes.
std::string WriteRtf(const RtfDocument& document);
