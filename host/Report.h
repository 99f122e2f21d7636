// What a run gathered, and how it is reported: as text for eyes, or as JSON
// (schema in docs/host.md).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/Answer.h"
#include "host/AnswerStream.h"
#include "host/Batch.h"
#include "host/Json.h"
#include "host/Run.h"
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
  std::vector<std::string> warnings;  // typed texts cmd reads otherwise; what the host would erase
  std::string settings, settingsName;
  bool settingsBack = false;
  std::string settingsFailure;  // why the settings were not copied back
  bool sandboxed = false;
  os::ProcessResult process;
  std::vector<std::string> ended;  // processes the tool left running, ended after it
  int wineEnded = 0;               // of those Wine's own (its server and services), not listed
  std::string commandLine;         // what cmd runs, for a batch file
  bool hasAnswer = false;
  bool answerLeft = false;  // no answer, but JWC_TEMP.TXT holds `answer` all the same
  std::string answer;
  std::string answerFile;  // its name as the tool wrote it
  std::string removal;     // why the run folder could not be removed
};

// The answer as the host reads it, audited; its lines and entities are
// read again from the bytes when they are listed (EachAnswerEntity).
struct RunReading {
  AnswerSummary summary;
  Encoding encoding = Encoding::Cp932;
  std::vector<Finding> findings;
  int32_t layerGroup = 0, layer = 0, colour = 0, lineType = 0;  // where the host starts
};

// The answer applied again on top of the input: `made` gets the model, each
// line's number and the entities it made, [from, to).
void EachAnswerEntity(
    const RunReport& rep,
    const std::function<void(const TJGdata& jg, int32_t line, int32_t from, int32_t to)>& made);

// The plain report of a run.
void ReportText(const RunReport& rep, const RunRequest& req, const RunReading& a, std::ostream& out,
                std::ostream& err);

// Applies and audits the answer, writes the picture, and reports; gives the
// exit status.
int Finish(RunReport& rep, const RunRequest& req, std::ostream& out, std::ostream& err);

// What a tool printed, as UTF-8: as it stands when it is UTF-8, otherwise
// taken as code page 932 (a batch file's echo under a Japanese system).
std::string Readable(const std::string& bytes);

// Parts of the JSON reports that several commands share.
void JsonFindings(JsonWriter& j, const std::vector<Finding>& findings);
void JsonEntities(JsonWriter& j, const TJGdata& jg, const std::vector<int32_t>& lineOf,
                  int32_t from = 0);
// One entity, `line` its line in the file (0: none known).
void JsonEntity(JsonWriter& j, const TJGdata& jg, int32_t i, int32_t line);
// `item` 0: every item of the menu (as `info` lists them); otherwise the
// chosen one.
void JsonBatch(JsonWriter& j, const BatchFile& b, int32_t item);

}  // namespace k274host
