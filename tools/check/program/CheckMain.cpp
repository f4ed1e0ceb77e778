// hgcheck <game folder>: checks the data set in the folder's "dat" and "wav" folders and
// lists every problem found; the exit status is 1 when there is one.
#include "tools/check/DataChecker.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hgcheck <game folder>\n");
        return 2;
    }
    const std::vector<std::string> problems = CheckDataSet(argv[1]);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "hgcheck: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}
