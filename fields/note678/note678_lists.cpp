#include "fields/note678/note678_lists.h"

namespace {

struct Note678Module {
    std::vector<std::string> collected;
    std::vector<std::string> offered;
};

Note678Module& Module() {
    static Note678Module module;
    return module;
}

}  // namespace

namespace Generate678 {

std::vector<std::string>& Collected678List() { return Module().collected; }
std::vector<std::string>& Offered678Lines() { return Module().offered; }

}  // namespace Generate678
