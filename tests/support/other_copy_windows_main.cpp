// torvenkas_other_copy.exe DIRECTORY MILLISECONDS: another copy of the game for the tests on
// Windows (support/other_copy.h). Takes the directory's lock as the game takes it, says on
// its output whether it holds it ("1" or "0"), holds it for the time given, and ends.

#include <cstdio>
#include <cwchar>
#include <thread>

#include "console/files/directory_lock.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const tv::DirectoryLock lock(argv[1], std::chrono::milliseconds(0));
  std::fputs(lock.held() ? "1" : "0", stdout);
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::milliseconds(std::wcstol(argv[2], nullptr, 10)));
  return lock.held() ? 0 : 1;
}
