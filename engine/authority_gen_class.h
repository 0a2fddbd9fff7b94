#pragma once

// The engine object: the face of the option set through which start-up drives it.
// Creating it creates the engine state; it holds no state of its own.

#include <string>

class AuthorityGenClassUtf8 {
public:
    AuthorityGenClassUtf8();

    // Stores the program mode; raises 380 ("Authority quillane") for a value outside 0
    // to 1, after storing it.
    void SetProgramMode(long mode);
    long ProgramMode() const;

    std::string Nuc() const;
    void SetNuc(const std::string& symbol);

    // Every option to its default, then the saved values of the program's own store.
    void ResetProperties();
    // Empties the two record panes and fills the main window's lists.
    void Display();
    // Writes the whole option set and the editor's settings to the program's own store.
    void SaveProperties();
};
