/*
 * Runs a program as a child process and keeps its standard output and standard error apart, along
 * with an exit status. `runProgram` spawns the child with both streams piped and polls both pipes
 * until each reaches end of file. Only then does it wait for the child. `lines` splits the
 * captured output, and `linesStartingWith` filters those lines through the shared trace filter.
 */
#include "support/ExecutableRun.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TraceFilter.h"

std::vector<std::string> ExecutableRun::lines() const {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < out.size()) {
        // `find` returns npos when there is no newline, and `min` clamps that to the size, so a
        // last line without a newline is still kept. "a\nb" gives "a" and "b", "a\n" gives only
        // "a", and empty output gives no lines.
        const auto end = std::min(out.find('\n', start), out.size());
        result.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

std::vector<std::string> ExecutableRun::linesStartingWith(const std::vector<std::string_view>& prefixes) const {
    return ::linesStartingWith(lines(), prefixes);
}

ExecutableRun runProgram(std::vector<std::string> words, const char* standardOutput) {
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    std::array<int, 2> out{};
    std::array<int, 2> err{};
    // With O_CLOEXEC the child gets no pipe ends apart from the two write ends that dup2 places on
    // descriptors 1 and 2.
    if (::pipe2(out.data(), O_CLOEXEC) != 0 || ::pipe2(err.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    if (standardOutput != nullptr) {
        // File actions run in order, so this open replaces the pipe on standard output and `out`
        // stays empty. There is no O_CREAT, so the file must already exist.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, standardOutput, O_WRONLY, 0);
    }
    pid_t child = 0;
    // argv[0] is used as a path; it is not looked up on PATH.
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        throw std::system_error(spawned, std::generic_category(), "posix_spawn");
    }

    ExecutableRun run;
    std::array<pollfd, 2> streams{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&run.out, &run.err};
    // Counts the pipes not yet at end of file; the loop ends when both are closed.
    std::size_t open = streams.size();
    while (open > 0) {
        if (::poll(streams.data(), streams.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (std::size_t i = 0; i < streams.size(); ++i) {
            // A closed pipe has fd -1. An end of file, including one signalled by POLLHUP, reads
            // as 0 and closes that pipe.
            if (streams[i].fd < 0 || streams[i].revents == 0) {
                continue;
            }
            std::array<char, 4096> buffer{};
            const auto got = ::read(streams[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal reports 128 plus the signal number, so SIGKILL (9) gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

ExecutableRun runExecutable(const std::vector<std::string>& arguments, const char* standardOutput) {
    std::vector<std::string> words{VELMORA_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return runProgram(std::move(words), standardOutput);
}
