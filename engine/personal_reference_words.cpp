#include "engine/personal_reference_words.h"

const char* const kFinalTitleParticles = "*AB*D*DE*DI*OF*VON*VAN*";
const char* const kLeadingParticles = "*DE*D*DER*DES*IL*L*LA*LE*LAS*LES*LOS*";
const char* const kForenameLinkList = "*E*I*UND*Y*ET*";
