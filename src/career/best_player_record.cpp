/*
 * Moves the best player's record between the game state, a BestPlayerRecord and a text file.
 * readBestPlayerRecord() takes the money and the five names in the same order in which
 * writeBestPlayerRecord() puts them down, so a change to one needs the same change to the other.
 * Writing compares with the file once more inside a transaction, so a result without an error does
 * not prove that this record is the one now in the file.
 */
#include "career/best_player_record.h"

#include "career/completion_rules.h"
#include "console/text/cp437.h"

namespace tv {

BestPlayerRecord defaultBestPlayerRecord() {
  return BestPlayerRecord{
      .money = 0,
      .playerName = std::string("Ei vielä ketään"_cp),
      .companyName = std::string("Ei kustantamoa"_cp),
      .publisherName = std::string("Ei kustantajaa"_cp),
      .companyAbbrev = std::string("Ei"_cp),
      .companyCity = std::string("Ei paikkakuntaa"_cp),
  };
}

BestPlayerRecord heldRecord(const GameState& state) {
  return BestPlayerRecord{
      .money = state.bestMoney,
      .playerName = state.bestPlayerName,
      .companyName = state.companyName,
      .publisherName = state.publisherName,
      .companyAbbrev = state.companyAbbrev,
      .companyCity = state.companyCity,
  };
}

void holdRecord(GameState& state, const BestPlayerRecord& record) {
  state.bestMoney = record.money;
  state.bestPlayerName = record.playerName;
  state.companyName = record.companyName;
  state.publisherName = record.publisherName;
  state.companyAbbrev = record.companyAbbrev;
  state.companyCity = record.companyCity;
}

RecordRead readBestPlayerRecord(const GameFiles& files) {
  TextFileReader in(files.record(), kBestPlayerFile);
  BestPlayerRecord record;
  record.money = in.readNumber();
  record.playerName = in.readText();
  record.companyName = in.readText();
  record.publisherName = in.readText();
  record.companyAbbrev = in.readText();
  record.companyCity = in.readText();
  // The reads are checked together here, after the last one. On an error the half-read record is
  // dropped, and the result carries the default record from RecordRead's own initializer.
  if (const auto error = in.error()) {
    const auto status = *error == FileError::NotFound ? RecordRead::Status::Missing
                                                      : RecordRead::Status::Unreadable;
    return RecordRead{.status = status, .error = *error};
  }
  return RecordRead{.status = RecordRead::Status::Read, .record = record, .error = {}};
}

std::optional<FileError> writeBestPlayerRecord(const BestPlayerRecord& record,
                                               const GameFiles& files) {
  // The file is read again under the lock: another copy of the game may have completed a
  // better game since this one read the record, while its player typed the name.
  FileTransaction transaction = files.recordTransaction();
  if (const auto error = transaction.error()) return error;
  const RecordRead standing = readBestPlayerRecord(files);
  // Equal money goes on to be written: 500 replaces a standing 500, while 499 returns here without
  // an error. A missing or unreadable file is written without any comparison.
  if (standing.status == RecordRead::Status::Read && !takesTheRecord(record.money, standing)) {
    return std::nullopt;
  }
  TextFileWriter out = transaction.writer(kBestPlayerFile);
  out.writeLine({record.money});
  for (const std::string* text : {&record.playerName, &record.companyName, &record.publisherName,
                                  &record.companyAbbrev, &record.companyCity}) {
    out.writeLine({*text});
  }
  // The writer is committed before the transaction; if that fails, the transaction's own commit is
  // not reached.
  if (const auto error = out.commit()) return error;
  return transaction.commit();
}

}  // namespace tv
