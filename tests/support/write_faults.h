#pragma once
// Writes stopped at a chosen step, for the tests of what a failed or killed write leaves.

#include <optional>
#include <vector>

#include "console/files/game_files.h"
#include "console/files/text_file.h"

namespace tv::testing {

// A fault that stops a write at its n-th step (from 0), noting the steps it passed: with an
// error, that step fails with it; without one, the process ends there, as a kill would end
// it (nothing after the step runs, not even clean-up).
WriteFault stopAt(int n, std::vector<WriteStep>& passed, std::optional<FileError> error);

// The game's files in one directory, every write of them through the fault.
GameFiles faultyFiles(const std::filesystem::path& dir, WriteFault fault);

}  // namespace tv::testing
