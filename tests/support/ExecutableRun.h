#pragma once

// The built executable run as a process of its own: what it wrote to standard
// output and standard error, apart, and its exit status.

#include <string>
#include <string_view>
#include <vector>

struct ExecutableRun {
    int status = -1;
    std::string out;
    std::string err;

    [[nodiscard]] std::vector<std::string> lines() const;
    [[nodiscard]] std::vector<std::string> linesStartingWith(const std::vector<std::string_view>& prefixes) const;

    [[nodiscard]] bool launched() const { return !linesStartingWith({"uikit: launch returned"}).empty(); }
};

// Runs the program named by the first word with the words as its arguments.
// Standard output goes to the file standardOutput instead when one is named.
ExecutableRun runProgram(std::vector<std::string> words, const char* standardOutput = nullptr);

// Runs the built executable with these arguments after its own path.
ExecutableRun runExecutable(const std::vector<std::string>& arguments, const char* standardOutput = nullptr);
