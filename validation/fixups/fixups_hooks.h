#pragma once

class CertanClassUtf8;
class RuleEngine;

// Puts the fix-ups where other parts of the program reach them: the 046 clean-up on the
// validator's rule engine (its force pass runs it on every 046), and the one-subfield
// coordinate conversion behind the web digests' 034 texts.
void InstallFixupHooks(CertanClassUtf8& v, RuleEngine& rules);
void InstallCoordinateConversion();
