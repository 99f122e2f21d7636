// What a run gathered, and how it is reported: as text for eyes, or as JSON
// (schema in docs/host.md).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "host/Batch.h"
#include "host/Host.h"
#include "host/Json.h"
#include "host/process/Process.h"

namespace k274host {

struct RunReport {
  int status = 0;
  std::string outcome = "answer";
  std::string failure;  // why there is no answer, or why the run did not start
  std::string tool;
  bool batch = false;
  const BatchFile* batchFile = nullptr;
  BatchSection section;  // of the chosen menu item
  std::vector<std::string> command;
  bool wine = false;
  std::string locale;
  std::string runFolder;
  std::vector<std::string> notCopied;
  std::string exchange;
  Encoding encoding = Encoding::Cp932;
  std::string handed;                      // the exchange file's bytes as handed over
  std::vector<std::u16string> pointLines;  // the hp lines written in place of the input's
  bool pointsReplaced = false;
  std::vector<std::string> notes;
  std::string settings, settingsName;
  bool settingsBack = false;
  os::ProcessResult process;
  bool hasAnswer = false;
  std::string answer;
};

// Applies and audits the answer, writes the picture, and reports; gives the
// exit status.
int Finish(RunReport& rep, const RunRequest& req, std::ostream& out, std::ostream& err);

// Parts of the JSON reports that several commands share.
void JsonFindings(JsonWriter& j, const std::vector<Finding>& findings);
void JsonEntities(JsonWriter& j, const TJGdata& jg, const std::vector<int32_t>& lineOf,
                  int32_t from = 0);
void JsonLines(JsonWriter& j, const std::vector<std::u16string>& lines);
// `item` 0: every item of the menu (as `info` lists them); otherwise the
// chosen one.
void JsonBatch(JsonWriter& j, const BatchFile& b, int32_t item);

}  // namespace k274host
