#include "settings/superiors_to_examine.h"

std::map<std::string, bool>& SuperiorsToExamine() {
    static std::map<std::string, bool> superiors;
    return superiors;
}
