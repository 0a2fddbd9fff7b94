#pragma once

// The rich-text box of the record panes and dialogs: text and RTF in and out, caret,
// selection start and length. Text and positions are those the record session works
// in: UTF-8, paragraphs separated by CR LF, positions and lengths counted in octets of
// that text from 0.

#include <QTextEdit>
#include <string>

#include "ui/widgets/rtf_runs.h"

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    void SetText(const std::string& utf8);
    std::string Text() const;
    void SetTextRtf(const std::string& rtf);
    std::string TextRtf() const;

    long SelStart() const;
    long SelLength() const;
    // Moves the caret to `start` (clamped to the text) and selects `length` octets from it.
    void SetSelection(long start, long length);
    void SetSelStart(long start) { SetSelection(start, 0); }
    std::string SelText() const;
    std::string SelRtf() const;

    // Octet position in Text() of a position of the document, and back.
    long OctetsFromPosition(int position) const;
    int PositionFromOctets(long octets) const;

signals:
    void Clicked();
    void DoubleClicked();
    // The cataloguer changed the selection or moved the caret.
    void SelChange();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    RtfDocument DocumentAsRuns(int from, int to) const;
    std::vector<std::string> fontNames_;
};
