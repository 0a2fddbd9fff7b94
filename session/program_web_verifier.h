#pragma once

// The program's web verifier behind the session's verifier interface. The composition
// root installs it; tests and tools that must not reach the web leave it out.

// Makes the session use the program's one web verifier, and gives the verifier the
// expansion of placeholders in replacement headings.
void InstallProgramWebVerifier();
