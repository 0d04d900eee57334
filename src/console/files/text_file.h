#pragma once
// The game's small text files: save slots and the best-player record. A file is a few lines
// of items, numbers in the console's number text format and texts as their CP437 bytes, each
// line ended by CR LF, readable and editable by a person. Files are named relative to a
// directory the program gives (the game's are in Game::files). The system's calls are
// console/platform/'s.
//
// A file is written aside and renamed into place only when complete and on disk, so a
// target is always either its old whole self or its new whole self. Writes that belong
// together (a save file and its title) are renamed together by a FileTransaction, which
// keeps the old files until all of them are in place, so the set is the old one or the new
// one whatever fails or is killed. What cannot be read back is not written. Reading
// takes only regular files of a game file's size, so a pipe, a device or a huge file can
// neither hang the game nor fill its memory. Errors are values with the runtime's short
// English messages; nothing here ends the program.
//
// A six-line record file, written and read back (the game opens its transactions through
// its GameFiles, game_files.h):
//
//   FileTransaction transaction = game.files.recordTransaction();
//   TextFileWriter out = transaction.writer("listan.lst");
//   out.writeLine({state.bestMoney});
//   out.writeLine({state.bestPlayerName});  // and four more lines of one text each
//   if (const auto error = out.commit()) { /* show fileErrorMessage(*error) */ }
//   if (const auto error = transaction.commit()) { /* the same */ }
//
//   TextFileReader in(game.files.record(), "listan.lst");
//   const float money = in.readNumber();
//   std::string name = in.readText();  // and four more texts
//   if (in.error()) { /* keep the state as it was: a missing or short file */ }
//
// Read every item first and change the game only when error() is empty.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/files/directory_lock.h"
#include "console/platform/file_calls.h"

namespace tv {

enum class FileError {
  NotFound,          // "File not found": a file opened for reading does not exist
  PastEnd,           // "Input past end of file": an item read where the file has ended
  PermissionDenied,  // "Permission denied"
  DiskFull,          // "Disk full": also a file past the process's file size limit
  AccessError,       // "Path/File access error": every other reason the system gives, and a
                     // pipe, a device or a directory where a file is read
  TooLong,           // "String too long": an item longer than any text can be
  TooLarge,          // "File too large": a file larger than any the game reads, and a write
                     // that would make one (or an item longer than the longest)
  Busy,              // "Files in use by another copy": another copy's write did not end
};

// The longest item a file may hold, as the longest text the game can hold.
inline constexpr std::size_t kLongestItem = 32767;
// The largest file that is read, and so written: far above any the game writes from typed
// answers (a save with every name at the 255 characters of a typed line is under two
// kilobytes); only names from a file edited by hand can reach it.
inline constexpr std::size_t kLargestFile = 64 * 1024;

std::string_view fileErrorMessage(FileError error);
// The error for a failed system call's errno.
FileError fileErrorFromErrno(int code);

// A file being read, item by item in the order they were written. The file is closed when
// the reader goes out of scope. The first error sticks: every later read gives 0 or "".
// Only a regular file is read (a link to one is followed: where the player keeps a file is
// the player's business); it is opened without waiting, so a pipe is refused at once.
class TextFileReader {
 public:
  TextFileReader(const std::filesystem::path& directory, std::string_view name);
  // Reads items from bytes in memory, as if they were a file's.
  static TextFileReader fromBytes(std::string bytes);
  ~TextFileReader();
  TextFileReader(TextFileReader&& other) noexcept;
  TextFileReader& operator=(TextFileReader&&) = delete;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The next item, ended by a space, a comma or the line end (CR LF or LF alone), read back
  // to the nearest single value; a text that is not a number reads as the value of its
  // longest leading part that is one (0 when none), beyond the single range as the largest
  // single value of its sign.
  float readNumber();
  // The next item, ended by a comma or the line end, without its leading and trailing
  // spaces; a text starting with a double quote runs to the next one, commas included.
  std::string readText();

  std::optional<FileError> error() const { return error_; }

 private:
  TextFileReader() = default;
  int peek();
  void advance() { ++position_; }
  bool skipSpaces();  // false at the end of the file
  std::string collectUntil(std::string_view delimiters);
  void finishItem(bool endedAtComma);
  bool begin();
  void take(std::string& item);

  int fd_ = -1;
  std::string buffer_;
  std::size_t position_ = 0;
  std::size_t bytesRead_ = 0;
  std::optional<FileError> error_;
};

// One item of a line: a number, written in the number text format and its trailing space,
// or a text, written so that reading gives it back: as its bytes, or inside double quotes
// when it is empty or holds a comma or a line break (see FileItem::bytes for the one text
// that cannot be written whole).
class FileItem {
 public:
  FileItem(float number) : item_(number) {}
  FileItem(std::string_view text) : item_(text) {}
  FileItem(const std::string& text) : item_(std::string_view(text)) {}
  FileItem(const char* text) : item_(std::string_view(text)) {}
  std::string bytes() const;
  // Whether a reader takes the item back whole: a text no longer than kLongestItem as the
  // reader counts it (without the quotes, or without its leading spaces).
  bool readsBack() const;

 private:
  std::variant<float, std::string_view> item_;
};

// The steps of a write at which a test may stop the writer.
enum class WriteStep {
  Open,     // before the temporary file is created
  Item,     // after an item is written to it
  LineEnd,  // after a line end is written to it
  Flush,    // before it is flushed to the disk
  Keep,     // before the target's old file is kept aside (a transaction of several files)
  Rename,   // before it is renamed into the target's place
  Release,  // before the kept old file is dropped, every file of the transaction in place
};

// A test's hook into the writers of a transaction, called at each step with the name of the
// file the step is of. An error it returns makes that step fail as if the system had said
// so; it may also end the process there, standing for a kill. Given at a GameFiles'
// construction; the game gives none, which costs one test of an empty function a step.
using WriteFault = std::function<std::optional<FileError>(WriteStep, std::string_view name)>;

class TextFileWriter;
class CommitBackup;

// Told of every commit that put files in place, with their directory: where the game's
// files are also kept somewhere else (the web page keeps them in the browser's storage),
// they are written through there. Set on the game's GameFiles.
using CommitObserver = void (*)(const std::filesystem::path& directory);

// What the writes of a transaction go through besides the system (see GameFiles).
struct FileHooks {
  WriteFault fault;                   // none in the game: each step as the system does it
  CommitObserver observer = nullptr;  // none but in the page
};

class GameFiles;

// Writes to one directory that take effect together. The writers a transaction makes
// (writer()) hold their files back at commit(): the file is written and on the disk, and the
// transaction's commit() renames all of them into place in the order they were committed,
// then makes the renames durable. A transaction that fails or is dropped before its commit
// removes the files held back, and no target changes.
//
// Before the renames of several files, each target's old file is kept under a backup name
// (see CommitBackup); a rename that fails puts back the files already renamed, and the
// backups go once all are in place. What a commit killed meanwhile left is put back by the
// next transaction in the directory, or the next read of files that belong together
// (settleInterruptedCommits), so the targets are the old set or the new set, never a mix.
//
// It holds the directory's lock (DirectoryLock) from its start to its end, so another copy
// of the game writes before it or after it, never between; and it ignores SIGXFSZ, so a
// write past a file size limit fails with "Disk full" instead of ending the game.
//
//   FileTransaction transaction(files);
//   if (const auto error = transaction.error()) return error;  // e.g. another copy is stuck
//   TextFileWriter save = transaction.writer("save001.sav");
//   ... write the save file and the title file, each writer's commit() checked ...
//   return transaction.commit();
//
// A process holds one transaction of a directory at a time: a second one would wait for the
// first's lock as another copy's would.
class FileTransaction {
 public:
  explicit FileTransaction(const std::filesystem::path& directory,
                           std::chrono::milliseconds lockWait = kLockWait);
  ~FileTransaction();
  FileTransaction(const FileTransaction&) = delete;
  FileTransaction& operator=(const FileTransaction&) = delete;

  // Why nothing can be written: the lock could not be had.
  std::optional<FileError> error() const { return error_; }
  // A writer of the file `name` in the transaction's directory, its file held back for the
  // transaction's commit. The writer must not outlive the transaction.
  TextFileWriter writer(std::string_view name);
  // Renames the held-back files into place; on an error, every target as it was before.
  [[nodiscard]] std::optional<FileError> commit();

 private:
  friend class TextFileWriter;
  friend class GameFiles;
  struct HeldBack {
    std::filesystem::path temporary;
    std::filesystem::path target;
  };
  FileTransaction(const std::filesystem::path& directory, std::chrono::milliseconds lockWait,
                  FileHooks hooks);
  std::optional<FileError> stepFault(WriteStep step, const std::filesystem::path& target) const;
  void holdBack(HeldBack file) { heldBack_.push_back(std::move(file)); }
  // The names of the temporary files held back by this transaction.
  std::vector<std::string> heldBackNames() const;
  void dropHeldBack();
  std::vector<HeldBack> distinctTargets() const;
  std::optional<FileError> keepOldFiles(const std::vector<HeldBack>& targets, CommitBackup& backup);
  std::optional<FileError> renameHeldBack();

  std::filesystem::path directory_;
  FileHooks hooks_;
  DirectoryLock lock_;
  platform::FileSizeSignalIgnored fileSizeSignal_;
  std::vector<HeldBack> heldBack_;
  std::optional<FileError> error_;
};

// A file being written: lines go to a new temporary file of its own beside the target
// (created exclusively, never through a link), and commit() puts it in the target's place,
// with the mode the target had. A target the user may not write is refused ("Permission
// denied"), as writing it in place would be. A writer dropped without a commit, or one
// whose step failed, removes its temporary file and leaves the target as it was.
//
// A writer made on its own is a transaction of one file, of its own, so every write holds the
// lock; the writers of files that belong together come from one FileTransaction. Under the
// lock a new writer removes the temporary files killed writes of its target left (those held
// back for its transaction's renames excepted), so a process keeps one writer of a target
// open at a time.
class TextFileWriter {
 public:
  TextFileWriter(const std::filesystem::path& directory, std::string_view name);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // The items one after another, then CR LF. Does nothing after an error. An item a reader
  // would not take back whole, or a line that makes the file larger than kLargestFile,
  // fails the write with FileError::TooLarge, the target kept as it was.
  void writeLine(std::span<const FileItem> items);
  void writeLine(std::initializer_list<FileItem> items) {
    writeLine(std::span<const FileItem>(items.begin(), items.size()));
  }
  // Flushes the file to the disk and renames it into place: the first error of any step.
  [[nodiscard]] std::optional<FileError> commit();

 private:
  friend class FileTransaction;
  TextFileWriter(FileTransaction& transaction, std::string_view name);
  void open(std::string_view name);
  bool stepFails(WriteStep step);
  void createTemporaryFile(const std::filesystem::path& directory, std::string_view name);
  void writeBytes(std::string_view bytes, WriteStep step);
  void fail(FileError error);

  std::unique_ptr<FileTransaction> ownTransaction_;
  FileTransaction* transaction_ = nullptr;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::size_t written_ = 0;
  std::optional<FileError> error_;
  bool committed_ = false;
};

// Before files that belong together are read: what a commit killed half-way through its
// renames left is put back (see FileTransaction), unless another copy holds the directory's
// lock just now (it is writing; its next transaction settles it). Reading never waits.
void settleInterruptedCommits(const std::filesystem::path& directory);

}  // namespace tv
