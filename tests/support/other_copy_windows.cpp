/*
 * Starts the helper program with the directory and the hold as arguments and its standard output
 * tied to a pipe. The constructor waits for one character on that pipe, and the process handles
 * stay open until the destructor has waited for the helper's end, so kill can use them until then.
 */
#include <windows.h>

#include <string>

#include "support/other_copy.h"

namespace tv::testing {

namespace {

// The helper's path: beside the running test program.
std::wstring helperPath() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  // Without a separator, npos + 1 wraps to 0 and the bare file name is left.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"torvenkas_other_copy.exe";
}

}  // namespace

struct OtherCopyWriting::Process {
  PROCESS_INFORMATION info{};
};

OtherCopyWriting::OtherCopyWriting(const std::filesystem::path& directory,
                                   std::chrono::milliseconds hold)
    : process_(std::make_unique<Process>()) {
  SECURITY_ATTRIBUTES inherited{.nLength = sizeof(SECURITY_ATTRIBUTES),
                                .lpSecurityDescriptor = nullptr,
                                .bInheritHandle = TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (CreatePipe(&readEnd, &writeEnd, &inherited, 0) == 0) return;
  // The helper needs only the write end, so the read end is kept from being inherited.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  // The quotes keep a path with spaces as one argument; CreateProcessW may write into this buffer,
  // so it can't be const.
  std::wstring commandLine =
      L"\"" + helperPath() + L"\" \"" + directory.native() + L"\" " + std::to_wstring(hold.count());
  const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process_->info) != 0;
  // With this copy closed, a helper that dies silently ends the read below instead of leaving it
  // blocked.
  CloseHandle(writeEnd);
  char locked = 0;
  DWORD got = 0;
  holding_ =
      started && ReadFile(readEnd, &locked, 1, &got, nullptr) != 0 && got == 1 && locked == '1';
  CloseHandle(readEnd);
}

void OtherCopyWriting::kill() {
  if (process_->info.hProcess != nullptr) TerminateProcess(process_->info.hProcess, 1);
}

OtherCopyWriting::~OtherCopyWriting() {
  if (process_->info.hProcess == nullptr) return;
  WaitForSingleObject(process_->info.hProcess, INFINITE);
  CloseHandle(process_->info.hProcess);
  CloseHandle(process_->info.hThread);
}

}  // namespace tv::testing
