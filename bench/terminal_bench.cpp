// The real game on a pseudo-terminal (80 x 50, xterm-256color), measured from the outside as
// a terminal sees it, side by side in one run with a raw echo (`stty raw -echo; cat`) on the
// same kind of pseudo-terminal: how soon a key is answered, what the answer costs in CPU and
// bytes, what waiting costs, how long start-up takes and how much memory the game holds.
//
// Prints one table. Set TORVENKAS_BINARY to measure another binary, TORVENKAS_BENCH_ROUNDS
// for more or fewer rounds. `torvenkas_bench --beside COMMAND [ARGUMENT...] [--echo COMMAND
// [ARGUMENT...]]` measures instead a few keys of the game that the command starts (the Windows
// build under wine: `--beside scripts/wine-run build/windows/torvenkas.exe`) beside the same
// keys of the binary, in the same run, against the raw echo or an echo the second command
// starts behind the same console (bench/console_echo.cpp under wine).

#include <fcntl.h>
#include <poll.h>
// openpty: <pty.h> with glibc and musl, <util.h> on the BSDs and macOS.
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <util.h>
#endif
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRows = 50;
constexpr int kColumns = 80;

// Keys as xterm sends them with the keypad on.
constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kUp = "\x1bOA";
constexpr std::string_view kRight = "\x1bOC";
constexpr std::string_view kLeft = "\x1bOD";
constexpr std::string_view kBackspace = "\x7f";
constexpr std::string_view kEsc = "\x1b";

std::string gameBinary() {
  const char* configured = std::getenv("TORVENKAS_BINARY");
  return configured != nullptr ? configured : TORVENKAS_BINARY_PATH;
}

int rounds() {
  const char* configured = std::getenv("TORVENKAS_BENCH_ROUNDS");
  return configured != nullptr ? std::max(5, std::atoi(configured)) : 100;
}

// ---- A small terminal: enough of xterm to know which cells a key changed.

struct ScreenCell {
  char32_t ch = U' ';
  int style = 0;  // foreground and attributes, packed
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

class TerminalModel {
 public:
  using Grid = std::array<ScreenCell, kRows * kColumns>;

  void feed(std::string_view bytes) {
    for (const char byte : bytes) feedByte(static_cast<unsigned char>(byte));
  }
  const Grid& grid() const { return grid_; }

 private:
  void feedByte(unsigned char byte) {
    if (state_ == State::Escape) return escapeByte(byte);
    if (state_ == State::Csi) return csiByte(byte);
    if (state_ == State::Charset) {
      state_ = State::Text;
      return;
    }
    if (pendingUtf8_ > 0) {
      codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
      if (--pendingUtf8_ == 0) put(codePoint_);
      return;
    }
    if (byte == 0x1B) {
      state_ = State::Escape;
    } else if (byte == '\r') {
      column_ = 0;
    } else if (byte == '\n') {
      lineFeed();
    } else if (byte == '\b') {
      column_ = std::max(0, column_ - 1);
    } else if (byte >= 0xF0) {
      codePoint_ = byte & 0x07, pendingUtf8_ = 3;
    } else if (byte >= 0xE0) {
      codePoint_ = byte & 0x0F, pendingUtf8_ = 2;
    } else if (byte >= 0xC0) {
      codePoint_ = byte & 0x1F, pendingUtf8_ = 1;
    } else if (byte >= 0x20) {
      put(byte);
    }
  }

  void escapeByte(unsigned char byte) {
    state_ = State::Text;
    if (byte == '[') {
      state_ = State::Csi;
      params_.clear();
    } else if (byte == '(' || byte == ')') {
      state_ = State::Charset;
    } else if (byte == 'M') {
      if (row_ == top_)
        scroll(-1);
      else
        row_ = std::max(0, row_ - 1);
    }
  }

  void csiByte(unsigned char byte) {
    if (byte < 0x40) {
      params_ += static_cast<char>(byte);
      return;
    }
    state_ = State::Text;
    if (!params_.empty() && (params_[0] == '?' || params_[0] == '>')) return;
    std::vector<int> numbers;
    std::stringstream fields(params_);
    for (std::string field; std::getline(fields, field, ';');) {
      numbers.push_back(field.empty() ? 0 : std::atoi(field.c_str()));
    }
    const auto arg = [&](std::size_t index, int fallback) {
      return index < numbers.size() && numbers[index] > 0 ? numbers[index] : fallback;
    };
    switch (byte) {
      case 'H':
      case 'f': row_ = clampRow(arg(0, 1) - 1), column_ = clampColumn(arg(1, 1) - 1); break;
      case 'd': row_ = clampRow(arg(0, 1) - 1); break;
      case 'G':
      case '`': column_ = clampColumn(arg(0, 1) - 1); break;
      case 'A': row_ = clampRow(row_ - arg(0, 1)); break;
      case 'B': row_ = clampRow(row_ + arg(0, 1)); break;
      case 'C': column_ = clampColumn(column_ + arg(0, 1)); break;
      case 'D': column_ = clampColumn(column_ - arg(0, 1)); break;
      case 'J': eraseDisplay(numbers.empty() ? 0 : numbers[0]); break;
      case 'K': eraseLine(numbers.empty() ? 0 : numbers[0]); break;
      case 'X': blank(row_, column_, std::min(kColumns, column_ + arg(0, 1))); break;
      case 'b':
        for (int i = 0; i < arg(0, 1); ++i) put(last_);
        break;
      case 'r': top_ = clampRow(arg(0, 1) - 1), bottom_ = clampRow(arg(1, kRows) - 1); break;
      case 'S':
        for (int i = 0; i < arg(0, 1); ++i) scroll(1);
        break;
      case 'T':
        for (int i = 0; i < arg(0, 1); ++i) scroll(-1);
        break;
      case 'm': applyStyle(numbers); break;
      default: break;
    }
  }

  void applyStyle(std::vector<int> numbers) {
    if (numbers.empty()) numbers.push_back(0);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const int code = numbers[i];
      if (code == 0)
        style_ = 0;
      else if (code == 1 || code == 2 || code == 7)
        style_ |= 1 << (8 + code);
      else if (code == 22)
        style_ &= ~((1 << 9) | (1 << 10));
      else if (code == 27)
        style_ &= ~(1 << 15);
      else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
        style_ = (style_ & ~0xFF) | code;
      } else if (code == 39) {
        style_ &= ~0xFF;
      } else if (code == 38 && i + 2 < numbers.size()) {
        style_ = (style_ & ~0xFF) | (numbers[i + 2] & 0xFF);
        i += 2;
      } else if (code == 48 && i + 2 < numbers.size()) {
        i += 2;
      }
    }
  }

  void put(char32_t ch) {
    last_ = ch;
    if (column_ >= kColumns) {
      column_ = 0;
      lineFeed();
    }
    grid_[static_cast<std::size_t>(row_ * kColumns + column_)] = {ch, style_};
    ++column_;
  }

  void lineFeed() {
    if (row_ == bottom_)
      scroll(1);
    else
      row_ = std::min(kRows - 1, row_ + 1);
  }

  // Up (by one) or down (-1) within the scrolling region.
  void scroll(int direction) {
    auto at = [&](int row) { return grid_.begin() + row * kColumns; };
    if (direction > 0) {
      std::copy(at(top_ + 1), at(bottom_ + 1), at(top_));
      std::fill(at(bottom_), at(bottom_ + 1), ScreenCell{});
    } else {
      std::copy_backward(at(top_), at(bottom_), at(bottom_ + 1));
      std::fill(at(top_), at(top_ + 1), ScreenCell{});
    }
  }

  void blank(int row, int from, int to) {
    for (int column = from; column < to; ++column) {
      grid_[static_cast<std::size_t>(row * kColumns + column)] = {U' ', style_ & 0xFF};
    }
  }
  void eraseLine(int mode) {
    if (mode == 0) blank(row_, column_, kColumns);
    if (mode == 1) blank(row_, 0, column_ + 1);
    if (mode == 2) blank(row_, 0, kColumns);
  }
  void eraseDisplay(int mode) {
    if (mode == 0) {
      eraseLine(0);
      for (int row = row_ + 1; row < kRows; ++row) blank(row, 0, kColumns);
    } else if (mode == 2 || mode == 3) {
      for (int row = 0; row < kRows; ++row) blank(row, 0, kColumns);
    }
  }
  static int clampRow(int row) { return std::clamp(row, 0, kRows - 1); }
  static int clampColumn(int column) { return std::clamp(column, 0, kColumns - 1); }

  enum class State { Text, Escape, Csi, Charset };
  Grid grid_{};
  State state_ = State::Text;
  std::string params_;
  int row_ = 0;
  int column_ = 0;
  int top_ = 0;
  int bottom_ = kRows - 1;
  int style_ = 0;
  char32_t last_ = U' ';
  char32_t codePoint_ = 0;
  int pendingUtf8_ = 0;
};

std::size_t utf8Length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : 3; }

// The fewest bytes that could show a change: each changed cell's character, and a cursor
// address for each run of changed cells.
std::size_t leastBytesFor(const TerminalModel::Grid& before, const TerminalModel::Grid& after) {
  std::size_t bytes = 0;
  bool inRun = false;
  for (int row = 0; row < kRows; ++row) {
    inRun = false;
    for (int column = 0; column < kColumns; ++column) {
      const auto index = static_cast<std::size_t>(row * kColumns + column);
      if (before[index] == after[index]) {
        inRun = false;
        continue;
      }
      if (!inRun) bytes += std::to_string(row + 1).size() + std::to_string(column + 1).size() + 4;
      inRun = true;
      bytes += utf8Length(after[index].ch);
    }
  }
  return bytes;
}

// ---- A program on a pseudo-terminal of its own.

// What the bench answers when the program asks, as a terminal would: the primary device
// attributes always, and the keyboard protocol's flags where it plays a terminal that
// speaks that protocol.
enum class Answers { DeviceAttributes, KeyboardProtocol };

class PtyProcess {
 public:
  PtyProcess(const std::vector<std::string>& command, const std::filesystem::path& directory,
             Answers answers = Answers::DeviceAttributes)
      : answers_(answers) {
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) run(command, directory);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtyProcess() {
    kill(pid_, SIGTERM);
    drainUntilQuiet(50ms, 2s);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }
  const TerminalModel& model() const { return model_; }
  std::size_t bytesRead() const { return bytesRead_; }
  // The program has pushed the keyboard protocol's "disambiguate" flag.
  bool keyboardProtocolPushed() const { return keyboardProtocolPushed_; }

  void write(std::string_view bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write to the pty");
    }
  }

  // Reads until `text` has appeared in what was read since the call; false on time-out.
  bool readUntil(std::string_view text, Clock::duration timeout) {
    std::string seen;
    const auto deadline = Clock::now() + timeout;
    while (seen.find(text) == std::string::npos) {
      if (Clock::now() > deadline) return false;
      seen += readSome(10ms);
    }
    return true;
  }

  // Reads until nothing has come for `quiet`; returns when the last byte came.
  Clock::time_point drainUntilQuiet(Clock::duration quiet, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    auto lastByte = Clock::now();
    while (Clock::now() < deadline && !readSome(quiet).empty()) lastByte = Clock::now();
    return lastByte;
  }

  // Waits for the next byte; returns when it came, nullopt on time-out.
  std::optional<Clock::time_point> firstByte(Clock::duration timeout) {
    if (readSome(timeout).empty()) return std::nullopt;
    return Clock::now();
  }

  std::string readSome(Clock::duration wait) {
    pollfd watched{master_, POLLIN, 0};
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(wait).count();
    timespec timeout{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    if (ppoll(&watched, 1, &timeout, nullptr) <= 0) return {};
    char bytes[65536];
    const ssize_t got = read(master_, bytes, sizeof bytes);
    if (got <= 0) return {};
    std::string text(bytes, static_cast<std::size_t>(got));
    bytesRead_ += text.size();
    model_.feed(text);
    answerQueries(text);
    return text;
  }

 private:
  // Each query answered once, also one cut between two reads.
  void answerQueries(std::string_view text) {
    constexpr std::string_view kAttributesQuery = "\x1b[c";
    constexpr std::string_view kProtocolQuery = "\x1b[?u";
    constexpr std::string_view kPush = "\x1b[>1u";
    const std::string seen = unanswered_ + std::string(text);
    std::size_t answeredTo = 0;
    for (std::size_t at = seen.find('\x1b'); at != std::string::npos;
         at = seen.find('\x1b', at + 1)) {
      const std::string_view rest = std::string_view(seen).substr(at);
      if (rest.starts_with(kProtocolQuery)) {
        if (answers_ == Answers::KeyboardProtocol) write("\x1b[?0u");
        answeredTo = at + kProtocolQuery.size();
      } else if (rest.starts_with(kPush)) {
        keyboardProtocolPushed_ = true;
      } else if (rest.starts_with(kAttributesQuery)) {
        write("\x1b[?62;22c");
        answeredTo = at + kAttributesQuery.size();
      }
    }
    const std::size_t keep =
        std::max(answeredTo, seen.size() - std::min<std::size_t>(seen.size(), 3));
    unanswered_ = seen.substr(keep);
  }

  [[noreturn]] static void run(const std::vector<std::string>& command,
                               const std::filesystem::path& directory) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    // The game's files there too, never the data directory of whoever runs the bench.
    setenv("TORVENKAS_DIR", directory.c_str(), 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("ESCDELAY");
    unsetenv("NO_COLOR");
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }

  Answers answers_;
  std::string unanswered_;  // the end of the last read, which may start a query
  bool keyboardProtocolPushed_ = false;
  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point started_;
  TerminalModel model_;
  std::size_t bytesRead_ = 0;
};

// Time on a CPU in nanoseconds, from the scheduler's count.
double cpuNanoseconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = 0;
  file >> nanoseconds;
  return nanoseconds;
}

// The count of write() calls the process has made, from the kernel's I/O account.
long writeCalls(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("syscw:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// The process's own memory: its anonymous pages, shared ones counted in proportion.
long privateMemoryKb(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("Pss_Anon:", 0) == 0) return std::atol(line.c_str() + 9);
  }
  return -1;
}

long peakMemoryKb(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// ---- Measuring.

double toUs(Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

struct Spread {
  double median = 0;
  double low = 0;   // 10th percentile
  double high = 0;  // 90th percentile
};

Spread spreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  auto at = [&](double fraction) {
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
  };
  return {at(0.5), at(0.1), at(0.9)};
}

struct KeyResult {
  std::string name;
  Spread first;
  Spread last;
  Spread echoLast;  // the raw echo's key to last byte, measured in the same rounds
  double cpuUsPerKey = 0;
  double bytesPerKey = 0;
  double leastBytesPerKey = 0;  // 0: not known (the echo)
};

// The time from writing a key to the last byte of its answer (nothing more for `quiet`).
std::pair<double, double> answerTimes(PtyProcess& process, std::string_view key,
                                      Clock::duration quiet, const std::string& what) {
  const auto start = Clock::now();
  process.write(key);
  const auto answered = process.firstByte(2s);
  if (!answered) throw std::runtime_error("no answer to a key in " + what);
  const auto done = process.drainUntilQuiet(quiet, 2s);
  return {toUs(*answered - start), toUs(std::max(done, *answered) - start)};
}

// Sends the keys in turn, `count` times each, waiting for each answer to end (`quiet`
// without a byte) before the next, and after each a key to the echo, so that the two are
// compared under the same load of the machine. `prepare`, when given, is typed before each
// key and not measured.
KeyResult measureKeys(PtyProcess& process, PtyProcess& echo, std::string name,
                      const std::vector<std::string>& keys, int count, Clock::duration quiet = 3ms,
                      const std::string& prepare = {}) {
  KeyResult result;
  result.name = std::move(name);
  std::vector<double> first;
  std::vector<double> last;
  std::vector<double> echoLast;
  std::size_t leastBytes = 0;
  process.drainUntilQuiet(30ms, 2s);
  const double cpuBefore = cpuNanoseconds(process.pid());
  const std::size_t bytesBefore = process.bytesRead();
  int sent = 0;
  double preparingCpu = 0;
  std::size_t preparingBytes = 0;
  for (int round = 0; round < count; ++round) {
    for (const std::string& key : keys) {
      if (!prepare.empty()) {
        const double cpu = cpuNanoseconds(process.pid());
        const std::size_t bytes = process.bytesRead();
        process.write(prepare);
        process.drainUntilQuiet(quiet, 2s);
        preparingCpu += cpuNanoseconds(process.pid()) - cpu;
        preparingBytes += process.bytesRead() - bytes;
      }
      const auto before = process.model().grid();
      const auto [firstUs, lastUs] = answerTimes(process, key, quiet, result.name);
      first.push_back(firstUs);
      last.push_back(lastUs);
      leastBytes += leastBytesFor(before, process.model().grid());
      ++sent;
      if (&echo != &process) echoLast.push_back(answerTimes(echo, "a", quiet, "the echo").second);
    }
  }
  result.first = spreadOf(first);
  result.last = spreadOf(last);
  result.echoLast = &echo != &process ? spreadOf(echoLast) : result.last;
  result.cpuUsPerKey = (cpuNanoseconds(process.pid()) - cpuBefore - preparingCpu) / 1000.0 / sent;
  result.bytesPerKey =
      static_cast<double>(process.bytesRead() - bytesBefore - preparingBytes) / sent;
  result.leastBytesPerKey = static_cast<double>(leastBytes) / sent;
  return result;
}

struct IdleResult {
  std::string screen;
  double cpuPercent = 0;
  std::size_t bytes = 0;
};

IdleResult measureIdle(PtyProcess& process, std::string screen) {
  process.drainUntilQuiet(50ms, 2s);
  const double cpuBefore = cpuNanoseconds(process.pid());
  const std::size_t bytesBefore = process.bytesRead();
  const auto start = Clock::now();
  while (Clock::now() - start < 1s) process.readSome(100ms);
  const double wallNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  return {std::move(screen), 100.0 * (cpuNanoseconds(process.pid()) - cpuBefore) / wallNs,
          process.bytesRead() - bytesBefore};
}

class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = std::filesystem::temp_directory_path() / "torvenkas-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

constexpr std::string_view kTitleDrawn = "pelist";  // the last menu item
constexpr std::string_view kCompanyDrawn = "[A]pua";
constexpr std::string_view kFormDrawn = "Rahasi";

void expect(PtyProcess& process, std::string_view text, const char* what) {
  if (!process.readUntil(text, 5s)) throw std::runtime_error(std::string("never saw ") + what);
}

struct BurstResult {
  int keys = 0;
  double ms = 0;  // to the last byte
  double bytes = 0;
  double writes = 0;  // the game's write() calls
};

// `count` Down keys written at once on the title menu (medians of five bursts).
BurstResult measureBurst(PtyProcess& game, int count) {
  std::vector<double> times, bytes, writes;
  std::string burst;
  for (int key = 0; key < count; ++key) burst += kDown;
  for (int i = 0; i < 5; ++i) {
    game.drainUntilQuiet(30ms, 2s);
    const std::size_t bytesBefore = game.bytesRead();
    const long writesBefore = writeCalls(game.pid());
    const auto start = Clock::now();
    game.write(burst);
    times.push_back(toUs(game.drainUntilQuiet(30ms, 5s) - start) / 1000.0);
    bytes.push_back(static_cast<double>(game.bytesRead() - bytesBefore));
    writes.push_back(static_cast<double>(writeCalls(game.pid()) - writesBefore));
  }
  return {count, spreadOf(times).median, spreadOf(bytes).median, spreadOf(writes).median};
}

struct Results {
  std::vector<KeyResult> keys;
  std::vector<IdleResult> idle;
  std::vector<BurstResult> bursts;
  double startupMs = 0;
  long peakKb = 0;
  Spread copyKb;  // private memory of each of many copies idle on the title
};

constexpr int kIdleCopies = 200;

// Many copies waiting on the title menu at once, as on a shared machine: each one's own
// memory (median and 10th to 90th percentile over the copies).
Spread memoryOfIdleCopies(const std::filesystem::path& directory) {
  std::vector<std::unique_ptr<PtyProcess>> copies;
  copies.reserve(kIdleCopies);
  for (int i = 0; i < kIdleCopies; ++i) {
    copies.push_back(
        std::make_unique<PtyProcess>(std::vector<std::string>{gameBinary()}, directory));
  }
  for (auto& copy : copies) expect(*copy, kTitleDrawn, "the title screen of a copy");
  std::vector<double> samples;
  samples.reserve(copies.size());
  for (auto& copy : copies) {
    samples.push_back(static_cast<double>(privateMemoryKb(copy->pid())));
  }
  for (auto& copy : copies) kill(copy->pid(), SIGTERM);  // all at once: they end together
  return spreadOf(samples);
}

Spread startupTimes(const std::filesystem::path& directory) {
  std::vector<double> samples;
  for (int i = 0; i < 10; ++i) {
    PtyProcess game({gameBinary()}, directory);
    expect(game, kTitleDrawn, "the title screen");
    samples.push_back(toUs(Clock::now() - game.started()) / 1000.0);
  }
  return spreadOf(samples);
}

// Esc on the company menu's command line where the terminal speaks the keyboard protocol:
// the game has pushed its flag, so Esc comes as CSI 27 u and needs no wait.
void measureEscWithTheKeyboardProtocol(Results& results, PtyProcess& echo, int count) {
  TemporaryDirectory directory;
  PtyProcess game({gameBinary()}, directory.path(), Answers::KeyboardProtocol);
  expect(game, kTitleDrawn, "the title screen (keyboard protocol)");
  if (!game.keyboardProtocolPushed()) return;  // a binary from before the protocol
  game.write("u");
  expect(game, "Kustantajan nimi", "the first question of a new game (keyboard protocol)");
  game.write("\r\r\r\r");
  expect(game, kCompanyDrawn, "the company menu (keyboard protocol)");
  results.keys.push_back(measureKeys(game, echo,
                                     "company menu, Esc as CSI 27 u (keyboard protocol, after a "
                                     "letter)",
                                     {"\x1b[27u"}, count, 3ms, "x"));
}

// One game, screen after screen: title, new game's first question, company menu, form.
void measureGame(Results& results, PtyProcess& echo, int count) {
  TemporaryDirectory directory;
  results.startupMs = startupTimes(directory.path()).median;
  PtyProcess game({gameBinary()}, directory.path());
  expect(game, kTitleDrawn, "the title screen");
  results.keys.push_back(measureKeys(game, echo, "title menu, Down/Up",
                                     {std::string(kDown), std::string(kUp)}, count));
  results.idle.push_back(measureIdle(game, "title menu"));

  // Held-down keys at once, until the menu has shown the last of them: fifty come back to
  // the item they started from (five items), fifty-one end one item further.
  results.bursts.push_back(measureBurst(game, 50));
  results.bursts.push_back(measureBurst(game, 51));
  game.write("s");
  if (game.readUntil("Lataa peli", 2s)) {  // a binary from before the options has none
    results.idle.push_back(measureIdle(game, "options"));
    game.write(kEsc);
    expect(game, kTitleDrawn, "the title screen again");
  }
  game.drainUntilQuiet(50ms, 2s);

  game.write("u");
  expect(game, "Kustantajan nimi", "the first question of a new game");
  results.keys.push_back(measureKeys(game, echo, "line prompt, letter/Backspace",
                                     {"a", std::string(kBackspace)}, count));
  results.idle.push_back(measureIdle(game, "line prompt"));
  game.write("\r\r\r\r");
  expect(game, kCompanyDrawn, "the company menu");
  results.keys.push_back(measureKeys(game, echo, "company menu, letter/Backspace",
                                     {"x", std::string(kBackspace)}, count));
  results.idle.push_back(measureIdle(game, "company menu"));
  results.keys.push_back(measureKeys(game, echo, "company menu, Esc (after a letter)",
                                     {std::string(kEsc)}, std::max(5, count / 4), 3ms, "x"));
  measureEscWithTheKeyboardProtocol(results, echo, count);
  game.write("u\r");
  expect(game, kFormDrawn, "the new-book form");
  game.write(kDown);  // the pages row
  results.keys.push_back(measureKeys(game, echo, "form (slowdown 0), Right/Left",
                                     {std::string(kRight), std::string(kLeft)}, count));
  results.idle.push_back(measureIdle(game, "new-book form"));
  results.peakKb = peakMemoryKb(game.pid());
  results.copyKb = memoryOfIdleCopies(directory.path());
}

std::unique_ptr<PtyProcess> startEcho(const std::filesystem::path& directory) {
  auto echo = std::make_unique<PtyProcess>(
      std::vector<std::string>{"/bin/sh", "-c", "stty raw -echo; echo ready; exec cat"}, directory);
  expect(*echo, "ready", "the echo start");
  return echo;
}

std::string formatSpread(const Spread& spread) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f (%.3f-%.3f)", spread.median / 1000, spread.low / 1000,
                spread.high / 1000);
  return text;
}

void printTable(const KeyResult& echo, const Results& results) {
  std::printf(
      "\n| program, key | key to first byte, ms (p10-p90) | key to last byte, ms (p10-p90) "
      "| echo in the same rounds, ms | x raw echo | CPU per key | bytes per key | least bytes "
      "|\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  auto row = [&](const KeyResult& result) {
    const std::string least =
        result.leastBytesPerKey > 0 ? std::to_string(std::lround(result.leastBytesPerKey)) : "";
    std::printf("| %s | %s | %s | %.3f | %.2f | %.0f us | %.0f | %s |\n", result.name.c_str(),
                formatSpread(result.first).c_str(), formatSpread(result.last).c_str(),
                result.echoLast.median / 1000, result.last.median / result.echoLast.median,
                result.cpuUsPerKey, result.bytesPerKey, least.c_str());
  };
  row(echo);
  for (const KeyResult& result : results.keys) row(result);
  std::printf("\n| screen, idle for 1 s | CPU | bytes |\n|---|---|---|\n");
  for (const IdleResult& idle : results.idle) {
    std::printf("| %s | %.2f %% | %zu |\n", idle.screen.c_str(), idle.cpuPercent, idle.bytes);
  }
  std::printf("\n| | |\n|---|---|\n");
  for (const BurstResult& burst : results.bursts) {
    char time[32] = "nothing to show";
    if (burst.bytes > 0) std::snprintf(time, sizeof time, "%.2f ms", burst.ms);
    std::printf(
        "| %d held-down Down keys on the title menu: to the last byte, bytes, writes | %s, "
        "%.0f bytes in %.0f write%s |\n",
        burst.keys, time, burst.bytes, burst.writes, burst.writes == 1 ? "" : "s");
  }
  std::printf("| start-up, to the title menu drawn (median of 10) | %.1f ms |\n",
              results.startupMs);
  std::printf("| peak memory (VmHWM) | %.1f MB |\n", static_cast<double>(results.peakKb) / 1024);
  std::printf(
      "| private memory of each of %d copies idle on the title (Pss_Anon), goal 450 kB "
      "| %.0f kB (%.0f-%.0f) |\n",
      kIdleCopies, results.copyKb.median, results.copyKb.low, results.copyKb.high);
  std::printf(
      "\nx raw echo: the median key to last byte over the echo's median in the same rounds.\n"
      "least bytes: each changed cell's character plus a cursor address for each run of changed "
      "cells.\n");
}

// Keys as every terminal's form of them sends them (CSI, not the keypad's SS3), which a
// console that reads the terminal's keys itself (wine's) knows too.
constexpr std::string_view kCsiDown = "\x1b[B";
constexpr std::string_view kCsiUp = "\x1b[A";
constexpr std::string_view kCsiRight = "\x1b[C";
constexpr std::string_view kCsiLeft = "\x1b[D";
// An answer's bytes may come in pieces some milliseconds apart where a console between the
// game and the terminal draws them (wine's does): it has ended after this long without one.
constexpr auto kBesideQuiet = 15ms;

// The title menu, a line prompt and the form of a game that `command` starts, its times
// against the echo's in the same rounds; `who` names the game in the table.
void measureKeysOf(std::vector<KeyResult>& keys, PtyProcess& echo,
                   const std::vector<std::string>& command, const std::string& who, int count) {
  TemporaryDirectory directory;
  PtyProcess game(command, directory.path());
  if (!game.readUntil(kTitleDrawn, 30s)) throw std::runtime_error("never saw the title of " + who);
  keys.push_back(measureKeys(game, echo, who + ": title menu, Down/Up",
                             {std::string(kCsiDown), std::string(kCsiUp)}, count, kBesideQuiet));
  game.write("u");
  expect(game, "Kustantajan nimi", "the first question of a new game");
  keys.push_back(measureKeys(game, echo, who + ": line prompt, letter/Backspace",
                             {"a", std::string(kBackspace)}, count, kBesideQuiet));
  game.write("\r\r\r\r");
  expect(game, kCompanyDrawn, "the company menu");
  game.write("u\r");
  expect(game, kFormDrawn, "the new-book form");
  game.write(kCsiDown);  // the pages row
  keys.push_back(measureKeys(game, echo, who + ": form (slowdown 0), Right/Left",
                             {std::string(kCsiRight), std::string(kCsiLeft)}, count, kBesideQuiet));
}

// A command by its files' names, which is enough to tell it.
std::string commandName(const std::vector<std::string>& command) {
  std::string words;
  for (const std::string& word : command) {
    words += (words.empty() ? "" : " ") + std::filesystem::path(word).filename().string();
  }
  return words;
}

// The binary and the other command's game, one after the other in the same run, each key
// against the echo of its own rounds: the raw pty echo, or for the other game the echo
// `echoCommand` starts where one is given (an echo behind the same console, wine's), itself
// measured against the raw one.
void printBeside(const std::vector<std::string>& command,
                 const std::vector<std::string>& echoCommand, int count) {
  TemporaryDirectory directory;
  const auto echo = startEcho(directory.path());
  const KeyResult echoAlone = measureKeys(*echo, *echo, "raw echo (stty raw; cat)", {"a"}, count);
  std::vector<KeyResult> keys;
  measureKeysOf(keys, *echo, {gameBinary()}, "native", count);
  std::unique_ptr<PtyProcess> otherEcho;
  if (!echoCommand.empty()) {
    otherEcho = std::make_unique<PtyProcess>(echoCommand, directory.path());
    if (!otherEcho->readUntil("ready", 30s)) throw std::runtime_error("never saw the echo start");
    keys.push_back(
        measureKeys(*otherEcho, *echo, commandName(echoCommand), {"a"}, count, kBesideQuiet));
  }
  measureKeysOf(keys, otherEcho ? *otherEcho : *echo, command, commandName(command), count);
  std::printf(
      "\n| program, key | key to first byte, ms (p10-p90) | key to last byte, ms (p10-p90) "
      "| echo in the same rounds, ms | x raw echo | bytes per key |\n|---|---|---|---|---|---|\n");
  keys.insert(keys.begin(), echoAlone);
  for (const KeyResult& result : keys) {
    std::printf("| %s | %s | %s | %.3f | %.2f | %.0f |\n", result.name.c_str(),
                formatSpread(result.first).c_str(), formatSpread(result.last).c_str(),
                result.echoLast.median / 1000, result.last.median / result.echoLast.median,
                result.bytesPerKey);
  }
  std::printf(
      "\nx raw echo: the median key to last byte over the echo's median in the same rounds; an "
      "answer ends %lld ms after its last byte.\n",
      static_cast<long long>(kBesideQuiet.count()));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const int count = rounds();
    if (argc > 2 && std::string_view(argv[1]) == "--beside") {
      std::printf("torvenkas bench: %s beside %s, %d rounds a key\n", gameBinary().c_str(), argv[2],
                  count);
      const std::vector<std::string> words(argv + 2, argv + argc);
      const auto echoAt = std::find(words.begin(), words.end(), "--echo");
      printBeside({words.begin(), echoAt},
                  {echoAt == words.end() ? echoAt : echoAt + 1, words.end()}, count);
      return 0;
    }
    std::printf("torvenkas bench: %s, %d rounds a key\n", gameBinary().c_str(), count);
    TemporaryDirectory directory;
    const auto echo = startEcho(directory.path());
    const KeyResult echoAlone = measureKeys(*echo, *echo, "raw echo (stty raw; cat)", {"a"}, count);
    Results results;
    measureGame(results, *echo, count);
    printTable(echoAlone, results);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "torvenkas_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
