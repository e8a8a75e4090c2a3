// A cold start as a player's tap makes it: a new process of the game, `citybus --headless
// --frames 1` on a save folder of its own, timed from its spawn to the line it prints after its
// first frame (first_frame_ms) and to its exit (the iteration time, exit_ms). The process is
// the shipped binary, so loading its libraries, static set-up and teardown all count; floor_ms
// is `citybus --version` in the same loop, the part that is only loading the program and the
// libraries it links.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct ColdStart {
  double firstFrame = 0, exit = 0;  // seconds
  bool ok = false;
};

ColdStart RunOnce(std::vector<const char*> argv) {
  ColdStart run;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  argv.insert(argv.begin(), CITYBUS_BINARY);
  argv.push_back(nullptr);
  pid_t child = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawn(&child, CITYBUS_BINARY, &files, nullptr,
                                  const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  std::string printed;
  char buffer[512];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
    printed.append(buffer, static_cast<std::size_t>(got));
    if (run.firstFrame == 0 && printed.find("frames: 1,") != std::string::npos)
      run.firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exit = std::chrono::duration<double>(Clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void BM_ColdStartHeadlessFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "citybus-cold-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path saves = pattern;
  double firstFrame = 0, exit = 0, floor = 0;
  long run = 0;
  for (auto _ : state) {
    const std::string save = (saves / std::to_string(run++)).string();
    const ColdStart cold = RunOnce({"--headless", "--frames", "1", "--save-dir", save.c_str()});
    const ColdStart loading = RunOnce({"--version"});
    if (!cold.ok || cold.firstFrame == 0 || !loading.ok) {
      state.SkipWithError("the game did not run its frame and exit cleanly");
      break;
    }
    firstFrame += cold.firstFrame;
    exit += cold.exit;
    floor += loading.exit;
    state.SetIterationTime(cold.exit);
  }
  fs::remove_all(saves);
  const double runs = static_cast<double>(std::max(run, 1L));
  state.counters["first_frame_ms"] = firstFrame * 1000 / runs;
  state.counters["exit_ms"] = exit * 1000 / runs;
  state.counters["floor_ms"] = floor * 1000 / runs;
}
BENCHMARK(BM_ColdStartHeadlessFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
