// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command of the build, or a tool, as a child process the way a user would start it:
// its input from /dev/null, its output into files the test reads back, optionally in a folder
// of its own and with settings added to its environment. The one way the tests and the
// benchmarks start a program.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zorvan::testing {

struct ChildOptions {
  std::filesystem::path working_dir = {};  // empty: the caller's
  std::vector<std::string> env = {};       // "NAME=value", added to the caller's environment
  std::filesystem::path out = {};          // where its standard output goes; empty: /dev/null
  std::filesystem::path err = {};          // its standard error; empty: /dev/null; may equal out
  // Its standard output and error left as the caller's, out and err unused: a program whose
  // messages belong in the test's own log.
  bool inherit_output = false;
  // Run in the child just before the program starts: a limit set, a signal ignored, another
  // user taken. It ends the child with status 125 by returning false.
  std::function<bool()> in_child = {};
};

// A limit on the size of every file the child writes, with the signal of that limit ignored,
// as `ulimit -f` in a shell that traps SIGXFSZ: a write past it fails as on a full disk.
inline std::function<bool()> FileSizeLimit(rlim_t bytes) {
  return [bytes] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
}

// The exit status of a wait status, or 128 + the signal that ended the process.
inline int ExitStatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

namespace child_detail {

inline void Redirect(int fd, const std::filesystem::path& path, int flags) {
  const int target = open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
  if (target < 0) _exit(126);
  dup2(target, fd);
  close(target);
}

}  // namespace child_detail

// Starts argv (argv[0] found on PATH unless it holds a slash) and returns its process id; -1
// when no process could be made.
inline pid_t StartChild(const std::vector<std::string>& argv, const ChildOptions& options = {}) {
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  pointers.reserve(args.size() + 1);
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  std::vector<std::string> env = options.env;
  const pid_t pid = fork();
  if (pid != 0) return pid;
  for (std::string& setting : env) putenv(setting.data());
  if (!options.working_dir.empty() && chdir(options.working_dir.c_str()) != 0) _exit(126);
  child_detail::Redirect(STDIN_FILENO, {}, O_RDONLY);
  if (!options.inherit_output) {
    child_detail::Redirect(STDOUT_FILENO, options.out, O_WRONLY | O_CREAT | O_TRUNC);
    if (!options.err.empty() && options.err == options.out) {
      dup2(STDOUT_FILENO, STDERR_FILENO);
    } else {
      child_detail::Redirect(STDERR_FILENO, options.err, O_WRONLY | O_CREAT | O_TRUNC);
    }
  }
  if (options.in_child && !options.in_child()) _exit(125);
  execvp(pointers[0], pointers.data());
  _exit(127);
}

// Waits for the child's end; its exit status (as ExitStatusOf).
inline int WaitChild(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return ExitStatusOf(status);
}

// Runs argv to its end; its exit status.
inline int RunChild(const std::vector<std::string>& argv, const ChildOptions& options = {}) {
  return WaitChild(StartChild(argv, options));
}

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace zorvan::testing
