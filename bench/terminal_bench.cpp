// The real game on a pseudo-terminal (80 x 50, xterm-256color): how much CPU it uses while
// it waits on the title screen and on the new-book form, and how soon keys change what it
// shows.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view kDownKey = "\x1bOB";     // cursor down with the keypad on
constexpr std::string_view kTitleDrawn = "pelist";  // the last menu item's text

std::string gameBinary() {
  const char* configured = std::getenv("TORVENKAS_BINARY");
  return configured != nullptr ? configured : TORVENKAS_BINARY_PATH;
}

// The game in a pty of its own, in an empty temporary directory.
class GameOnPty {
 public:
  GameOnPty() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvenkas-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    directory_ = pattern;
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) runGame();
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  ~GameOnPty() {
    kill(pid_, SIGTERM);
    readUntilQuiet(50ms, 2s);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(master_);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  GameOnPty(const GameOnPty&) = delete;
  GameOnPty& operator=(const GameOnPty&) = delete;

  pid_t pid() const { return pid_; }

  void write(std::string_view bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write to the pty");
    }
  }

  // Reads what the game writes until `text` has appeared; false on time-out.
  bool readUntil(std::string_view text, Clock::duration timeout) {
    std::string seen;
    const auto deadline = Clock::now() + timeout;
    while (seen.find(text) == std::string::npos) {
      if (Clock::now() > deadline) return false;
      seen += readSome(10ms);
    }
    return true;
  }

  // Reads until the game has been silent for `quiet`; returns when its last byte came.
  Clock::time_point readUntilQuiet(Clock::duration quiet, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    auto lastByte = Clock::now();
    while (Clock::now() < deadline && !readSome(quiet).empty()) lastByte = Clock::now();
    return lastByte;
  }

  // Waits for the first byte the game writes; returns when it came.
  Clock::time_point firstOutput(Clock::duration timeout) {
    if (readSome(timeout).empty()) throw std::runtime_error("no answer to the key");
    return Clock::now();
  }

  // What the game wrote within `wait` (as soon as anything arrives).
  std::string readSome(Clock::duration wait) {
    pollfd watched{master_, POLLIN, 0};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    if (poll(&watched, 1, static_cast<int>(ms)) <= 0) return {};
    char bytes[4096];
    const ssize_t got = read(master_, bytes, sizeof bytes);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string{};
  }

 private:
  [[noreturn]] void runGame() {
    if (chdir(directory_.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::string binary = gameBinary();
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  std::filesystem::path directory_;
  pid_t pid_ = -1;
  int master_ = -1;
};

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0;
  unsigned long long stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) utime = std::stoull(field);
    if (index == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Time on a CPU in seconds from the scheduler's nanosecond count; negative when the kernel
// does not keep it.
double scheduledSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
  unsigned long long nanoseconds = 0;
  if (!(file >> nanoseconds)) return -1;
  return static_cast<double>(nanoseconds) / 1e9;
}

void startOnTitle(GameOnPty& game, benchmark::State& state) {
  if (!game.readUntil(kTitleDrawn, 5s)) state.SkipWithError("the title screen never appeared");
  game.readUntilQuiet(100ms, 2s);
}

// Leaves the game alone for 2 s and reports the CPU it used as a fraction of one core.
// utime + stime counts whole clock ticks; the scheduler's count is finer.
void measureIdle(GameOnPty& game, benchmark::State& state) {
  double fraction = 0;
  double scheduledFraction = 0;
  for (auto _ : state) {
    const double cpuBefore = cpuSeconds(game.pid());
    const double scheduledBefore = scheduledSeconds(game.pid());
    const auto wallBefore = Clock::now();
    game.readUntilQuiet(2s, 2s);
    std::this_thread::sleep_until(wallBefore + 2s);
    const std::chrono::duration<double> wall = Clock::now() - wallBefore;
    fraction = (cpuSeconds(game.pid()) - cpuBefore) / wall.count();
    scheduledFraction = (scheduledSeconds(game.pid()) - scheduledBefore) / wall.count();
    state.SetIterationTime(wall.count());
  }
  state.counters["cpu_fraction"] = fraction;
  if (scheduledFraction >= 0) state.counters["cpu_fraction_sched"] = scheduledFraction;
}

// CPU used while the game waits on the title screen (goal < 1%).
void IdleOnTitleScreen(benchmark::State& state) {
  GameOnPty game;
  startOnTitle(game, state);
  measureIdle(game, state);
}
BENCHMARK(IdleOnTitleScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// CPU used while the options screen polls for a key (goal < 1%).
void IdleOnOptions(benchmark::State& state) {
  GameOnPty game;
  startOnTitle(game, state);
  game.write("s");
  if (!game.readUntil("Lataa peli", 5s)) state.SkipWithError("the options never appeared");
  game.readUntilQuiet(100ms, 2s);
  measureIdle(game, state);
}
BENCHMARK(IdleOnOptions)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// From writing cursor down to the pty to the first byte of the changed picture (the
// iteration time); full_answer_us is the mean time to the last byte of it.
void KeyToAnswer(benchmark::State& state) {
  GameOnPty game;
  startOnTitle(game, state);
  double fullAnswerSeconds = 0;
  for (auto _ : state) {
    const auto sent = Clock::now();
    game.write(kDownKey);
    const auto answered = game.firstOutput(2s);
    state.SetIterationTime(std::chrono::duration<double>(answered - sent).count());
    fullAnswerSeconds +=
        std::chrono::duration<double>(game.readUntilQuiet(20ms, 2s) - sent).count();
  }
  state.counters["full_answer_us"] =
      1e6 * fullAnswerSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(KeyToAnswer)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

constexpr std::string_view kRightKey = "\x1bOC";
constexpr std::string_view kLeftKey = "\x1bOD";
constexpr std::string_view kFormDrawn = "Rahasi";  // the form's last row

std::string repeated(std::string_view key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

// From the title screen through a new game (four default names) to an open new-book form.
void startOnBookForm(GameOnPty& game, benchmark::State& state) {
  startOnTitle(game, state);
  game.write("u\r\r\r\r");
  if (!game.readUntil("[A]pua", 5s)) state.SkipWithError("the company menu never appeared");
  game.write("u\r");
  if (!game.readUntil(kFormDrawn, 5s)) state.SkipWithError("the new-book form never appeared");
  game.readUntilQuiet(100ms, 2s);
}

// CPU used while the new-book form waits for a key at slowdown 0 (goal < 1%).
void IdleOnBookForm(benchmark::State& state) {
  GameOnPty game;
  startOnBookForm(game, state);
  measureIdle(game, state);
}
BENCHMARK(IdleOnBookForm)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A held-down arrow on the pages row: 50 Right keys arrive at once (more than a key
// repeat sends in a second); the time until the form has shown the last of them, and the
// time per key.
void HeldArrowOnBookForm(benchmark::State& state) {
  GameOnPty game;
  startOnBookForm(game, state);
  game.write(kDownKey);  // to the pages row
  game.readUntilQuiet(50ms, 2s);
  constexpr int kKeys = 50;
  double perKeyUs = 0;
  for (auto _ : state) {
    const auto sent = Clock::now();
    game.write(repeated(kRightKey, kKeys));
    const auto done = game.readUntilQuiet(30ms, 5s);
    const std::chrono::duration<double> took = done - sent;
    state.SetIterationTime(took.count());
    perKeyUs = 1e6 * took.count() / kKeys;
    game.write(repeated(kLeftKey, kKeys));  // back, to stay below the press's page limit
    game.readUntilQuiet(30ms, 5s);
  }
  state.counters["per_key_us"] = perKeyUs;
}
BENCHMARK(HeldArrowOnBookForm)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
