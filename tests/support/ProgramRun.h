// Runs a program of the build as a shell would, for the tests of the programs themselves.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <utility>

// The program's output (standard error after standard output, as they come) and its exit
// status (-1 when it did not exit). A sanitizer build does not look for leaks in it: at its
// end SDL unloads the OpenGL driver, whose allocations then cannot be told from the
// program's own (the tests in the test process, with the driver kept loaded, look for them).
inline std::pair<std::string, int> RunProgram(const std::string& program,
                                              const std::string& arguments) {
    const std::string command =
        "env ASAN_OPTIONS=detect_leaks=0 timeout 300 " + program + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof(buffer), pipe))
        output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}
