#include "console/files/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>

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

// A file descriptor's system calls, restarted when a signal interrupts them.
int openFile(const std::filesystem::path& path, int flags) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t readSome(int fd, char* into, std::size_t size) {
  ssize_t got = -1;
  do {
    got = ::read(fd, into, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Makes a finished rename last through a power cut; a directory that cannot be synced
// still holds the renamed file, so its failure is passed over.
void syncDirectory(const std::filesystem::path& directory) {
  const int fd = openFile(directory.empty() ? "." : directory, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
    case EDQUOT: return FileError::DiskFull;
    default: return FileError::AccessError;
  }
}

// ---- Reading ----------------------------------------------------------------------------

TextFileReader::TextFileReader(const std::filesystem::path& directory, std::string_view name) {
  fd_ = openFile(directory / name, O_RDONLY);
  if (fd_ < 0) error_ = fileErrorFromErrno(errno);
}

TextFileReader TextFileReader::fromBytes(std::string bytes) {
  TextFileReader reader;
  reader.buffer_ = std::move(bytes);
  return reader;
}

TextFileReader::~TextFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

TextFileReader::TextFileReader(TextFileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      position_(other.position_),
      error_(other.error_) {}

// The next byte, read from the file a chunk at a time; kEnd at the end or after an error.
int TextFileReader::peek() {
  if (position_ < buffer_.size()) return static_cast<unsigned char>(buffer_[position_]);
  if (fd_ < 0 || error_) return kEnd;
  buffer_.resize(kReadChunk);
  position_ = 0;
  const ssize_t got = readSome(fd_, buffer_.data(), buffer_.size());
  if (got < 0) error_ = fileErrorFromErrno(errno);
  buffer_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  if (got <= 0) {
    ::close(fd_);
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

std::string TextFileReader::collectUntil(std::string_view delimiters) {
  std::string item;
  for (int ch = peek(); ch != kEnd && ch != kReturn && ch != kLineFeed; ch = peek()) {
    if (delimiters.find(static_cast<char>(ch)) != std::string_view::npos) break;
    item += static_cast<char>(ch);
    advance();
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
    for (int ch = peek(); ch != kEnd && ch != kQuote; ch = peek()) {
      item += static_cast<char>(ch);
      advance();
    }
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

std::string FileItem::bytes() const {
  if (const float* number = std::get_if<float>(&item_)) return formatNumber(*number) + kSpace;
  const std::string_view text = std::get<std::string_view>(item_);
  if (text.find(kComma) == std::string_view::npos) return std::string(text);
  return kQuote + std::string(text) + kQuote;
}

TextFileWriter::TextFileWriter(const std::filesystem::path& directory, std::string_view name,
                               WriteFault fault)
    : target_(directory / name),
      temporary_(directory / (std::string(name) + std::string(kTemporarySuffix))),
      fault_(std::move(fault)) {
  if (stepFails(WriteStep::Open)) return;
  fd_ = openFile(temporary_, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd_ < 0) error_ = writeErrorFromErrno(errno);
}

TextFileWriter::~TextFileWriter() {
  if (!committed_) fail(error_.value_or(FileError::AccessError));
}

bool TextFileWriter::stepFails(WriteStep step) {
  if (error_) return true;
  if (fault_) {
    if (const std::optional<FileError> error = fault_(step)) fail(*error);
  }
  return error_.has_value();
}

// Drops the temporary file; the target is never touched before the rename.
void TextFileWriter::fail(FileError error) {
  if (!error_) error_ = error;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!committed_) ::unlink(temporary_.c_str());
}

void TextFileWriter::writeBytes(std::string_view bytes, WriteStep step) {
  if (error_) return;
  if (!writeAll(fd_, bytes)) {
    fail(writeErrorFromErrno(errno));
    return;
  }
  stepFails(step);
}

void TextFileWriter::writeLine(std::span<const FileItem> items) {
  for (const FileItem& item : items) writeBytes(item.bytes(), WriteStep::Item);
  writeBytes(kLineEnd, WriteStep::LineEnd);
}

std::optional<FileError> TextFileWriter::commit() {
  if (committed_ || stepFails(WriteStep::Flush)) return error_;
  if (::fsync(fd_) != 0) {
    fail(writeErrorFromErrno(errno));
    return error_;
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) fail(writeErrorFromErrno(errno));
  if (stepFails(WriteStep::Rename)) return error_;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail(writeErrorFromErrno(errno));
    return error_;
  }
  committed_ = true;
  syncDirectory(target_.parent_path());
  return std::nullopt;
}

}  // namespace tv
