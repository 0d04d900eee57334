#include "console/files/text_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

#include "console/files/commit_backup.h"
#include "console/platform/file_calls.h"
#include "console/text/number_format.h"
#include "console/text/number_reading.h"

namespace tv {

namespace {

constexpr char kSpace = ' ';
constexpr char kComma = ',';
constexpr char kQuote = '"';
constexpr char kReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kReadChunk = 512;
constexpr int kEnd = -1;

// Delimiters of an item, besides the line end and the end of the file.
constexpr std::string_view kNumberDelimiters = " ,";
constexpr std::string_view kTextDelimiters = ",";

// Why a file opened for reading is not read: anything but a regular file of a game file's
// size. Its O_NONBLOCK, which kept a pipe from holding up the open, is taken off again.
std::optional<FileError> readingRefusal(int fd) {
  const std::optional<platform::FileStatus> status = platform::statusOf(fd);
  if (!status) return fileErrorFromErrno(errno);
  if (status->kind != platform::FileKind::Regular) return FileError::AccessError;
  if (status->size > kLargestFile) return FileError::TooLarge;
  if (!platform::makeBlocking(fd)) return fileErrorFromErrno(errno);
  return std::nullopt;
}

// A write that cannot find its directory is no "File not found": that is for reading.
FileError writeErrorFromErrno(int code) {
  const FileError error = fileErrorFromErrno(code);
  return error == FileError::NotFound ? FileError::AccessError : error;
}

}  // namespace

std::string_view fileErrorMessage(FileError error) {
  switch (error) {
    case FileError::NotFound: return "File not found";
    case FileError::PastEnd: return "Input past end of file";
    case FileError::PermissionDenied: return "Permission denied";
    case FileError::DiskFull: return "Disk full";
    case FileError::AccessError: return "Path/File access error";
    case FileError::TooLong: return "String too long";
    case FileError::TooLarge: return "File too large";
    case FileError::Busy: return "Files in use by another copy";
  }
  return "Path/File access error";
}

FileError fileErrorFromErrno(int code) {
  switch (code) {
    case ENOENT: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::PermissionDenied;
    case ENOSPC:
#ifdef EDQUOT  // a quota is a full disk to the player; Windows has no such errno
    case EDQUOT:
#endif
    case EFBIG: return FileError::DiskFull;
    default: return FileError::AccessError;
  }
}

// ---- Reading ----------------------------------------------------------------------------

TextFileReader::TextFileReader(const std::filesystem::path& directory, std::string_view name) {
  // Anything but a regular file is refused before it is opened: opening some devices does
  // something of its own. The check after the open is the one that counts.
  const std::optional<platform::FileStatus> status = platform::statusAt(directory / name);
  if (status && status->kind != platform::FileKind::Regular) {
    error_ = FileError::AccessError;
    return;
  }
  fd_ = platform::openForReading(directory / name);
  if (fd_ < 0) {
    error_ = fileErrorFromErrno(errno);
    return;
  }
  error_ = readingRefusal(fd_);
  if (error_) {
    platform::closeFile(fd_);
    fd_ = -1;
  }
}

TextFileReader TextFileReader::fromBytes(std::string bytes) {
  TextFileReader reader;
  reader.buffer_ = std::move(bytes);
  return reader;
}

TextFileReader::~TextFileReader() {
  if (fd_ >= 0) platform::closeFile(fd_);
}

TextFileReader::TextFileReader(TextFileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      position_(other.position_),
      bytesRead_(other.bytesRead_),
      error_(other.error_) {}

// The next byte, read from the file a chunk at a time; kEnd at the end or after an error.
int TextFileReader::peek() {
  if (position_ < buffer_.size()) return static_cast<unsigned char>(buffer_[position_]);
  if (fd_ < 0 || error_) return kEnd;
  buffer_.resize(kReadChunk);
  position_ = 0;
  const long got = platform::readSome(fd_, buffer_.data(), buffer_.size());
  if (got < 0) error_ = fileErrorFromErrno(errno);
  buffer_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  bytesRead_ += buffer_.size();
  if (bytesRead_ > kLargestFile) {  // a file that grew after it was opened
    error_ = FileError::TooLarge;
    buffer_.clear();
  }
  if (buffer_.empty()) {
    platform::closeFile(fd_);
    fd_ = -1;
    return kEnd;
  }
  return static_cast<unsigned char>(buffer_[0]);
}

bool TextFileReader::skipSpaces() {
  while (peek() == kSpace) advance();
  return peek() != kEnd;
}

// Every item starts by skipping spaces; an item where the file has ended is an error.
bool TextFileReader::begin() {
  if (error_) return false;
  if (skipSpaces()) return true;
  if (!error_) error_ = FileError::PastEnd;
  return false;
}

// The next byte into the item, unless the item is as long as an item can be.
void TextFileReader::take(std::string& item) {
  if (item.size() >= kLongestItem) {
    error_ = FileError::TooLong;
    return;
  }
  item += static_cast<char>(peek());
  advance();
}

std::string TextFileReader::collectUntil(std::string_view delimiters) {
  std::string item;
  for (int ch = peek(); ch != kEnd && ch != kReturn && ch != kLineFeed && !error_; ch = peek()) {
    if (delimiters.find(static_cast<char>(ch)) != std::string_view::npos) break;
    take(item);
  }
  return item;
}

// After an item: its comma, or further spaces and then a comma or a line end (CR LF, or LF
// alone as files edited elsewhere have it). Anything else starts the next item.
void TextFileReader::finishItem(bool endedAtComma) {
  if (!endedAtComma) {
    skipSpaces();
    endedAtComma = peek() == kComma;
  }
  if (endedAtComma) {
    advance();
    return;
  }
  if (peek() == kReturn) {
    advance();
    if (peek() == kLineFeed) advance();
  } else if (peek() == kLineFeed) {
    advance();
  }
}

float TextFileReader::readNumber() {
  if (!begin()) return 0;
  const std::string item = collectUntil(kNumberDelimiters);
  finishItem(peek() == kComma);
  return error_ ? 0.0f : numberOfItem(item);
}

std::string TextFileReader::readText() {
  if (!begin()) return {};
  std::string item;
  bool endedAtComma = false;
  if (peek() == kQuote) {
    advance();
    for (int ch = peek(); ch != kEnd && ch != kQuote && !error_; ch = peek()) take(item);
    if (peek() == kQuote) advance();
  } else {
    item = collectUntil(kTextDelimiters);
    while (!item.empty() && item.back() == kSpace) item.pop_back();
    endedAtComma = peek() == kComma;
  }
  finishItem(endedAtComma);
  return error_ ? std::string() : item;
}

// ---- Writing ----------------------------------------------------------------------------

namespace {

// Temporary names a process tries before it gives up: a name is taken only by a file that
// a killed process of the same id left behind.
constexpr int kNameAttempts = 100;

// Why the target may not be replaced. The owner's write bit is checked by itself, for the
// system lets a privileged user write any file: a player who took write permission away
// from their own save wants it kept, whoever plays.
std::optional<FileError> replacingRefusal(const std::filesystem::path& target,
                                          const platform::FileStatus& old) {
  if (old.kind == platform::FileKind::Directory) return FileError::AccessError;
  if (!old.ownerMayWrite()) return FileError::PermissionDenied;
  if (platform::writingRefused(target)) return FileError::PermissionDenied;
  return std::nullopt;
}

}  // namespace

// A double quote cannot stand inside a quoted text (the reader ends the text there), nor
// first in an unquoted one (the reader would take it for the opening quote): in a text that
// needs the quotes or starts with one, each double quote is written as a single quote. It is
// the one change writing makes; such a text can come only from a file edited by hand.
std::string FileItem::bytes() const {
  if (const float* number = std::get_if<float>(&item_)) return formatNumber(*number) + kSpace;
  std::string text(std::get<std::string_view>(item_));
  const std::size_t first = text.find_first_not_of(kSpace);
  // Empty as read (it would read back as nothing, and after numbers not at all), or
  // holding what ends an unquoted text.
  const bool quoted =
      first == std::string::npos || text.find_first_of(",\r\n") != std::string::npos;
  if (quoted || text[first] == kQuote) std::replace(text.begin(), text.end(), kQuote, '\'');
  if (first == std::string::npos) return std::string(2, kQuote);
  return quoted ? kQuote + text + kQuote : text;
}

// The reader collects a quoted text between its quotes and an unquoted one from its first
// character that is not a space up to its delimiter, trailing spaces included.
bool FileItem::readsBack() const {
  const auto* text = std::get_if<std::string_view>(&item_);
  if (text == nullptr) return true;
  const std::size_t first = text->find_first_not_of(kSpace);
  if (first == std::string_view::npos) return true;
  const bool quoted = text->find_first_of(",\r\n") != std::string_view::npos;
  return (quoted ? text->size() : text->size() - first) <= kLongestItem;
}

FileTransaction::FileTransaction(const std::filesystem::path& directory,
                                 std::chrono::milliseconds lockWait)
    : FileTransaction(directory, lockWait, FileHooks{}) {}

FileTransaction::FileTransaction(const std::filesystem::path& directory,
                                 std::chrono::milliseconds lockWait, FileHooks hooks)
    : directory_(directory),
      hooks_(std::move(hooks)),
      lock_(directory, lockWait),
      error_(lock_.error()) {
  if (lock_.held()) settleKilledCommits(directory_);
}

std::optional<FileError> FileTransaction::stepFault(WriteStep step,
                                                    const std::filesystem::path& target) const {
  if (!hooks_.fault) return std::nullopt;
  return hooks_.fault(step, target.filename().string());
}

FileTransaction::~FileTransaction() { dropHeldBack(); }

TextFileWriter FileTransaction::writer(std::string_view name) {
  return TextFileWriter(*this, name);
}

std::vector<std::string> FileTransaction::heldBackNames() const {
  std::vector<std::string> names;
  for (const HeldBack& file : heldBack_) names.push_back(file.temporary.filename().string());
  return names;
}

void FileTransaction::dropHeldBack() {
  for (const HeldBack& file : heldBack_) platform::removeFile(file.temporary);
  heldBack_.clear();
}

std::optional<FileError> FileTransaction::commit() {
  if (error_) {
    dropHeldBack();
    return error_;
  }
  error_ = renameHeldBack();
  if (error_) return error_;
  if (hooks_.observer != nullptr) hooks_.observer(directory_);
  return std::nullopt;
}

// Each target once, in the order of its first write.
std::vector<FileTransaction::HeldBack> FileTransaction::distinctTargets() const {
  std::vector<HeldBack> targets;
  for (const HeldBack& file : heldBack_) {
    const auto same = [&file](const HeldBack& other) { return other.target == file.target; };
    if (std::find_if(targets.begin(), targets.end(), same) == targets.end()) {
      targets.push_back(file);
    }
  }
  return targets;
}

// Every target's old file kept before the first rename, and on the disk; none when one
// cannot be kept, the held-back files dropped.
std::optional<FileError> FileTransaction::keepOldFiles(const std::vector<HeldBack>& targets,
                                                       CommitBackup& backup) {
  for (const HeldBack& file : targets) {
    std::optional<FileError> failure = stepFault(WriteStep::Keep, file.target);
    if (!failure) failure = backup.keep(file.target);
    if (failure) {
      backup.dropAll();
      dropHeldBack();
      return failure;
    }
  }
  syncDirectory(directory_);
  return std::nullopt;
}

// One file's rename is whole by itself. Several keep their targets' old files first, so a
// failed rename can put the set back, and so can the next transaction after a kill.
std::optional<FileError> FileTransaction::renameHeldBack() {
  const std::vector<HeldBack> targets = distinctTargets();
  CommitBackup backup(directory_, targets.size());
  if (targets.size() > 1) {
    if (const auto error = keepOldFiles(targets, backup)) return error;
  }
  for (auto file = heldBack_.begin(); file != heldBack_.end(); ++file) {
    std::optional<FileError> failure = stepFault(WriteStep::Rename, file->target);
    if (!failure && !platform::renameFile(file->temporary, file->target)) {
      failure = writeErrorFromErrno(errno);
    }
    if (failure) {
      heldBack_.erase(heldBack_.begin(), file);  // those are in place already
      dropHeldBack();
      // A backup that cannot be put back stays for the next transaction to try again.
      static_cast<void>(backup.restore());
      return failure;
    }
  }
  heldBack_.clear();
  syncDirectory(directory_);
  for (const HeldBack& file : targets) {
    if (backup.empty()) break;
    static_cast<void>(stepFault(WriteStep::Release, file.target));
    backup.dropFirst();
  }
  return std::nullopt;
}

void settleInterruptedCommits(const std::filesystem::path& directory) {
  const DirectoryLock lock(directory, std::chrono::milliseconds(0));
  if (lock.held()) settleKilledCommits(directory);
}

TextFileWriter::TextFileWriter(const std::filesystem::path& directory, std::string_view name)
    : ownTransaction_(std::make_unique<FileTransaction>(directory)),
      transaction_(ownTransaction_.get()),
      target_(directory / name) {
  open(name);
}

TextFileWriter::TextFileWriter(FileTransaction& transaction, std::string_view name)
    : transaction_(&transaction), target_(transaction.directory_ / name) {
  open(name);
}

void TextFileWriter::open(std::string_view name) {
  error_ = transaction_->error();
  if (stepFails(WriteStep::Open)) return;
  createTemporaryFile(transaction_->directory_, name);
}

// A new file of its own, never one that exists or a link planted at its name; with the
// mode of the file it is to replace. What killed writes of the same target left goes first,
// while the lock keeps every other copy's writes out.
void TextFileWriter::createTemporaryFile(const std::filesystem::path& directory,
                                         std::string_view name) {
  if (transaction_->lock_.held()) {
    removeStaleTemporaryFiles(directory, name, transaction_->heldBackNames());
  }
  const std::optional<platform::FileStatus> old = platform::statusAt(target_);
  if (old) {
    error_ = replacingRefusal(target_, *old);
    if (error_) return;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary_ = directory / temporaryNameFor(name, nextFileSerial());
    fd_ = platform::createNewFile(temporary_, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = writeErrorFromErrno(errno);
    temporary_.clear();
    return;
  }
  if (old && old->kind == platform::FileKind::Regular) {
    // The owner too, where the system lets it be kept (root writing a player's file), so
    // that the player can still save over it.
    platform::giveOwnerAndPermissions(fd_, *old);
  }
}

TextFileWriter::~TextFileWriter() {
  if (!committed_) fail(error_.value_or(FileError::AccessError));
}

bool TextFileWriter::stepFails(WriteStep step) {
  if (error_) return true;
  if (const std::optional<FileError> error = transaction_->stepFault(step, target_)) fail(*error);
  return error_.has_value();
}

// Drops the temporary file; the target is never touched before the rename.
void TextFileWriter::fail(FileError error) {
  if (!error_) error_ = error;
  if (fd_ >= 0) {
    platform::closeFile(fd_);
    fd_ = -1;
  }
  if (!committed_ && !temporary_.empty()) platform::removeFile(temporary_);
}

void TextFileWriter::writeBytes(std::string_view bytes, WriteStep step) {
  if (error_) return;
  if (bytes.size() > kLargestFile - written_) {  // the reader would refuse the file
    fail(FileError::TooLarge);
    return;
  }
  written_ += bytes.size();
  if (!platform::writeAll(fd_, bytes)) {
    fail(writeErrorFromErrno(errno));
    return;
  }
  stepFails(step);
}

void TextFileWriter::writeLine(std::span<const FileItem> items) {
  for (const FileItem& item : items) {
    if (!item.readsBack()) {
      fail(FileError::TooLarge);
      return;
    }
    writeBytes(item.bytes(), WriteStep::Item);
  }
  writeBytes(kLineEnd, WriteStep::LineEnd);
}

// The file on the disk, then handed to the transaction for its rename; a writer of its own
// transaction renames it at once.
std::optional<FileError> TextFileWriter::commit() {
  if (committed_ || stepFails(WriteStep::Flush)) return error_;
  if (!platform::syncFile(fd_)) {
    fail(writeErrorFromErrno(errno));
    return error_;
  }
  const bool closed = platform::closeFile(fd_);
  fd_ = -1;
  if (!closed) {
    fail(writeErrorFromErrno(errno));
    return error_;
  }
  transaction_->holdBack({temporary_, target_});
  committed_ = true;
  if (ownTransaction_) error_ = ownTransaction_->commit();
  return error_;
}

}  // namespace tv
