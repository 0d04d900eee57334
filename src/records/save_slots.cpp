#include "records/save_slots.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "bank/bank_rules.h"
#include "career/promotion_rules.h"

namespace tv {

namespace {

struct SlotFiles {
  std::string_view title;
  std::string_view save;
  std::string GameState::*titleField;
};

constexpr std::array<SlotFiles, 2> kSlots{{
    {"save001.kts", "save001.sav", &GameState::slotName1},
    {"save002.kts", "save002.sav", &GameState::slotName2},
}};

const SlotFiles& filesOf(int slot) { return kSlots.at(static_cast<std::size_t>(slot - 1)); }

// The numbers of the save file in their order, each with the field it comes from.
struct SavedNumber {
  float SaveRecord::*record;
  float GameState::*state;
};

// clang-format off
constexpr std::array<SavedNumber, 14> kSavedNumbers{{
    {&SaveRecord::money,                &GameState::money},
    {&SaveRecord::debt,                 &GameState::debt},
    {&SaveRecord::year,                 &GameState::year},
    {&SaveRecord::yearProfit,           &GameState::yearProfit},
    {&SaveRecord::authorFame,           &GameState::authorFame},
    {&SaveRecord::debtPaid,             &GameState::debtPaid},
    {&SaveRecord::totalProfit,          &GameState::totalProfit},
    {&SaveRecord::booksSold,            &GameState::booksSold},
    {&SaveRecord::totalBooksSold,       &GameState::totalBooksSold},
    {&SaveRecord::pressBookCapacity,    &GameState::pressBookCapacity},
    {&SaveRecord::pressPictureCapacity, &GameState::pressPictureCapacity},
    {&SaveRecord::pressPageCapacity,    &GameState::pressPageCapacity},
    {&SaveRecord::bigProfitCount,       &GameState::bigProfitCount},
    {&SaveRecord::promotionStage,       &GameState::promotionStage},
}};
// clang-format on

// The names after the numbers and the author, in their order, each with its field.
struct SavedName {
  std::string SaveExtras::*record;
  std::string GameState::*state;
};

// clang-format off
constexpr std::array<SavedName, 6> kSavedNames{{
    {&SaveExtras::pressName,     &GameState::pressName},
    {&SaveExtras::rankTitle,     &GameState::rankTitle},
    {&SaveExtras::publisherName, &GameState::publisherName},
    {&SaveExtras::companyName,   &GameState::companyName},
    {&SaveExtras::companyAbbrev, &GameState::companyAbbrev},
    {&SaveExtras::companyCity,   &GameState::companyCity},
}};
// clang-format on

// The rank title a promotion stage stands for: the start-up title before any promotion,
// nothing for a stage the game never reaches.
std::optional<std::string> rankTitleOfStage(float stage) {
  if (stage == 0) return startupState().rankTitle;
  if (const Promotion* promotion = promotionReaching(stage))
    return std::string(promotion->rankTitle);
  return std::nullopt;
}

// A file from before the names were kept: the press and the rank follow from the values.
void deriveUnsavedNames(GameState& state) {
  if (auto name = pressNameOfCapacities(state.pressBookCapacity, state.pressPageCapacity,
                                        state.pressPictureCapacity))
    state.pressName = std::move(*name);
  if (auto title = rankTitleOfStage(state.promotionStage)) state.rankTitle = std::move(*title);
}

std::string readTitle(const GameFiles& files, std::string_view name) {
  TextFileReader in(files.saves(), name);
  std::string title = in.readText();
  return in.error() ? std::string() : title;
}

std::optional<FileError> writeTitleFile(FileTransaction& transaction, std::string_view name,
                                        std::string_view title) {
  TextFileWriter out = transaction.writer(name);
  out.writeLine({title});
  return out.commit();
}

std::optional<FileError> writeSaveFile(FileTransaction& transaction, std::string_view fileName,
                                       const SaveRecord& record) {
  std::vector<FileItem> items;
  items.reserve(std::size(kSavedNumbers) + 1);
  for (const SavedNumber& number : kSavedNumbers) items.emplace_back(record.*number.record);
  items.emplace_back(record.authorName);
  TextFileWriter out = transaction.writer(fileName);
  out.writeLine(items);
  // A line each, so that a reader of the first line alone (an older game) stops before them.
  if (record.extras) {
    for (const SavedName& name : kSavedNames) out.writeLine({(*record.extras).*name.record});
  }
  return out.commit();
}

}  // namespace

SaveRecord saveRecordOf(const GameState& state) {
  SaveRecord record;
  for (const SavedNumber& number : kSavedNumbers) record.*number.record = state.*number.state;
  record.authorName = state.authorName;
  SaveExtras& extras = record.extras.emplace();
  for (const SavedName& name : kSavedNames) extras.*name.record = state.*name.state;
  return record;
}

void applySaveRecord(GameState& state, const SaveRecord& record) {
  for (const SavedNumber& number : kSavedNumbers) state.*number.state = record.*number.record;
  state.authorName = record.authorName;
  if (!record.extras) {
    deriveUnsavedNames(state);
    return;
  }
  for (const SavedName& name : kSavedNames) state.*name.state = (*record.extras).*name.record;
}

std::optional<int> slotNumbered(float choice) {
  for (int slot = 1; slot <= static_cast<int>(kSlots.size()); ++slot) {
    if (choice == static_cast<float>(slot)) return slot;
  }
  return std::nullopt;
}

void readSlotTitles(const GameFiles& files, GameState& state) {
  settleInterruptedCommits(files.saves());
  for (const SlotFiles& slot : kSlots) state.*slot.titleField = readTitle(files, slot.title);
}

std::variant<SaveRecord, FileError> readSaveFile(const GameFiles& files, int slot) {
  return readSaveFileNamed(files, filesOf(slot).save);
}

std::variant<SaveRecord, FileError> readSaveFileNamed(const GameFiles& files,
                                                      std::string_view fileName) {
  settleInterruptedCommits(files.saves());
  TextFileReader in(files.saves(), fileName);
  SaveRecord record;
  for (const SavedNumber& number : kSavedNumbers) record.*number.record = in.readNumber();
  record.authorName = in.readText();
  if (const std::optional<FileError> error = in.error()) return *error;
  // The names are there only when all of them are; a file that ends before them is older.
  SaveExtras extras;
  for (const SavedName& name : kSavedNames) extras.*name.record = in.readText();
  const std::optional<FileError> error = in.error();
  if (!error) record.extras = std::move(extras);
  if (error && *error != FileError::PastEnd) return *error;
  return record;
}

// Both files are written and on the disk before either is renamed into place, the save file
// first; another copy of the game saves before or after, never in between. A title that
// cannot be renamed puts the old save back; a kill between the two renames leaves the old
// pair kept aside, put back by the next read or write of the slots.
std::optional<FileError> saveGame(GameState& state, const GameFiles& files, int slot,
                                  std::string_view title) {
  const SlotFiles& slotFiles = filesOf(slot);
  if (const auto error = saveGameAs(state, files, {slotFiles.save, slotFiles.title}, title))
    return error;
  state.*slotFiles.titleField = std::string(title);
  return std::nullopt;
}

std::optional<FileError> saveGameAs(const GameState& state, const GameFiles& files,
                                    const SaveFileNames& names, std::string_view title) {
  FileTransaction transaction = files.savesTransaction();
  if (const auto error = transaction.error()) return error;
  if (const auto error = writeSaveFile(transaction, names.save, saveRecordOf(state))) return error;
  if (const auto error = writeTitleFile(transaction, names.title, title)) return error;
  return transaction.commit();
}

std::string readTitleFile(const GameFiles& files, std::string_view name) {
  return readTitle(files, name);
}

std::optional<FileError> loadGame(GameState& state, const GameFiles& files, int slot) {
  const std::variant<SaveRecord, FileError> read = readSaveFile(files, slot);
  if (const FileError* error = std::get_if<FileError>(&read)) return *error;
  applySaveRecord(state, std::get<SaveRecord>(read));
  return std::nullopt;
}

}  // namespace tv
