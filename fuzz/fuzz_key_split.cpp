// Any typed bytes, cut into reads anywhere, give the same keys as the same bytes in one read,
// and after the final flush nothing is held. The first four bytes of the input choose the
// cuts (empty reads among them); the rest are the bytes typed. There is no flush between
// reads, as when each read comes within the wait for more.

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/terminal/key_parser.h"
#include "support.h"

using namespace tv;

namespace {

constexpr std::size_t kSeedBytes = 4;
constexpr std::size_t kLongestRead = 7;

constexpr KeyEvent extended(std::uint8_t scan) { return {KeyKind::Extended, scan}; }

// What an xterm-like terminal binds, the Linux console's function keys, rxvt's Alt+Up that
// starts with two Escs, and a sequence that starts a longer one (which no common terminal
// has, but which the parser must read the same however the bytes are cut).
KeyParser parser() {
  using namespace keys::scan;
  return KeyParser({
      {"\x1bOA", extended(kUp)},        {"\x1bOB", extended(kDown)},
      {"\x1bOC", extended(kRight)},     {"\x1bOD", extended(kLeft)},
      {"\x1b[A", extended(kUp)},        {"\x1b[B", extended(kDown)},
      {"\x1b[C", extended(kRight)},     {"\x1b[D", extended(kLeft)},
      {"\x1b[H", extended(kHome)},      {"\x1b[F", extended(kEnd)},
      {"\x1b[2~", extended(kInsert)},   {"\x1b[3~", extended(kDelete)},
      {"\x1b[5~", extended(kPageUp)},   {"\x1b[6~", extended(kPageDown)},
      {"\x1bOP", extended(kF1)},        {"\x1b[15~", extended(kF1 + 4)},
      {"\x1b[24~", extended(kF11 + 1)}, {"\x1b[1;2P", extended(kShiftF1)},
      {"\x1b[1;5A", extended(kCtrlUp)}, {"\x1b[1;3A", extended(kAltUp)},
      {"\x1b[Z", extended(kShiftTab)},  {"\x1bOM", {KeyKind::Char, keys::byte::kEnter}},
      {"\x1b[[A", extended(kF1)},       {"\x1b[[E", extended(kF1 + 4)},
      {"\x1b\x1b[A", extended(kAltUp)}, {"\x1b[1", extended(kHome)},
  });
}

// A small generator of read lengths from the input's first bytes.
class Cuts {
 public:
  explicit Cuts(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
  std::size_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ % (kLongestRead + 1);
  }

 private:
  std::uint32_t state_;
};

// Feeds one read; whenever nothing is held, a flush then must add no key.
void feed(KeyParser& keys, std::string_view read, std::vector<KeyEvent>& out) {
  keys.feed(read, out);
  if (!keys.pending()) {
    KeyParser flushed = keys;
    std::vector<KeyEvent> extra;
    flushed.flush(extra);
    fuzz::require(extra.empty(), "a flush with nothing held gave keys");
  }
}

std::vector<KeyEvent> finish(KeyParser& keys, std::vector<KeyEvent> out) {
  keys.flush(out);
  fuzz::require(!keys.pending(), "bytes held after the final flush");
  return out;
}

std::vector<KeyEvent> inOneRead(std::string_view bytes) {
  KeyParser keys = parser();
  std::vector<KeyEvent> out;
  feed(keys, bytes, out);
  return finish(keys, std::move(out));
}

std::vector<KeyEvent> byteByByte(std::string_view bytes) {
  KeyParser keys = parser();
  std::vector<KeyEvent> out;
  for (std::size_t i = 0; i < bytes.size(); ++i) feed(keys, bytes.substr(i, 1), out);
  return finish(keys, std::move(out));
}

std::vector<KeyEvent> cutAnywhere(std::string_view bytes, Cuts cuts) {
  KeyParser keys = parser();
  std::vector<KeyEvent> out;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t length = cuts.next();
    feed(keys, bytes.substr(start, length), out);
    start += length;
  }
  return finish(keys, std::move(out));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSeedBytes) return 0;
  std::uint32_t seed = 0;
  for (std::size_t i = 0; i < kSeedBytes; ++i) seed = (seed << 8) | data[i];
  const std::string_view bytes = fuzz::bytesOf(data + kSeedBytes, size - kSeedBytes);

  const std::vector<KeyEvent> whole = inOneRead(bytes);
  fuzz::require(byteByByte(bytes) == whole, "a byte at a time gave other keys");
  fuzz::require(cutAnywhere(bytes, Cuts(seed)) == whole, "reads cut elsewhere gave other keys");
  return 0;
}
