// Reporting a run: the answer applied on top of the input and audited, as
// text or as JSON.
#include <algorithm>
#include <ostream>
#include <sstream>

#include "common/MyFunc.h"
#include "host/Describe.h"
#include "host/Draw.h"
#include "host/Erasure.h"
#include "host/Report.h"
#include "host/Text.h"
#include "host/process/RegularFile.h"
#include "platform/FileSystem.h"

namespace k274host {
namespace {

// Loads the input into a fresh model, puts the answer on top line by line and gathers findings and
// warnings. The order of the later blocks ranks the outcomes, since each may overwrite what the
// one before it set.
void Apply(RunReport& rep, const RunRequest& req, RunReading& a) {
  a.summary = Summarize(rep.answer);
  a.encoding = EncodingOf(rep.answer);
  Applied host;
  LoadInto(host.model, rep.handed);
  // Taken after the input is loaded and before the answer is applied, because the answer's lines
  // may change the current layer and pen.
  a.layerGroup = host.model.CurLGrp;
  a.layer = host.model.CurLay;
  a.colour = host.model.CurCol;
  a.lineType = host.model.CurLtp;
  // The picture needs every entity at once; the report lets go of them.
  const bool keep = !req.svg.empty();
  SparedCounts input{}, back{};
  // Counts the input's entities while the model holds nothing else. Those of the answer are
  // counted per line in the callback, as without a picture they are not kept afterwards.
  CountSpared(host.model, 0, host.model.EntN, input);
  ApplyEachLine(
      host, rep.answer, a.summary, a.findings,
      [&](int32_t, int32_t from, int32_t to) { CountSpared(host.model, from, to, back); }, keep);
  // An answer still "hq" (not executed) or the transform's own error message
  // leaves the drawing as it was: nothing is erased.
  if (a.summary.message.empty() && !a.summary.unanswered) {
    for (std::string& w : ErasureWarnings(input, back, rep.batchFile ? &rep.section : nullptr)) {
      rep.warnings.push_back(std::move(w));
    }
  }
  // The tool answers in UTF-8 when the file it got was UTF-8, else in its
  // ANSI code page.
  const Encoding expected = rep.encoding == Encoding::Utf8Bom ? Encoding::Utf8Bom : Encoding::Cp932;
  if (a.encoding != expected) {
    Finding f;
    f.what = "the answer is in " + EncodingName(a.encoding) + ", the host expects " +
             EncodingName(expected) + " for an exchange file in " + EncodingName(rep.encoding);
    f.line = 1;
    ForEachLine(rep.answer, [&](int32_t n, std::u16string_view l) {
      if (n == 1) f.text = U8(l);
    });
    // Goes to the front because it concerns the whole file. If the answer is also empty, that
    // finding is inserted later and so stands before this one.
    a.findings.insert(a.findings.begin(), f);
  }
  if (a.summary.filled == 0) {
    Finding f;
    f.error = true;
    f.line = 1;
    f.what = "the answer is empty; a tool that sends nothing leaves the line \"hq\"";
    a.findings.insert(a.findings.begin(), f);
  }
  if (HasError(a.findings)) {
    rep.status = 1;
    rep.outcome = "answer with errors";
  }
  // Tested after the audit, so a message from the tool replaces "answer with errors" as the
  // outcome.
  if (!a.summary.message.empty()) {
    rep.status = 1;
    rep.outcome = "error message";
  }
  if (keep) {
    DrawOptions opt;
    // Entities below this index came from the input and are drawn in grey; those from it on are
    // the answer's.
    opt.greyBefore = host.inputEntities;
    const std::string why =
        os::WriteRegularFile(platform::PathFromUtf8(req.svg), Svg(host.model, opt));
    if (!why.empty()) {
      // A picture that cannot be written changes the status and the failure text, but the outcome
      // still describes the answer.
      rep.status = 1;
      rep.failure = "cannot write the picture: " + why;
    }
  }
}

void Settle(RunReport& rep) {
  // Problems after the run turn a success into 1 and leave any other status alone: 0 becomes 1,
  // while 2 stays 2.
  if (!rep.settingsFailure.empty() && rep.status == 0) rep.status = 1;
  if (!rep.removal.empty() && rep.status == 0) rep.status = 1;
}

void JsonStrings(JsonWriter& j, const char* key, const std::vector<std::string>& v) {
  j.Key(key).Array();
  for (const auto& s : v) j.Str(s);
  j.End();
}

void JsonOrNull(JsonWriter& j, const char* key, const std::string& s) {
  j.Key(key);
  if (s.empty()) {
    j.Null();
  } else {
    j.Str(s);
  }
}

void JsonTool(JsonWriter& j, const RunReport& rep) {
  const auto& r = rep.process;
  j.Key("tool").Object().Key("path").Str(rep.tool).Key("batch").Bool(rep.batch);
  JsonStrings(j, "command", rep.command);
  JsonOrNull(j, "commandLine", rep.commandLine);
  j.Key("wine").Bool(rep.wine);
  // The locale matters to Wine alone, so without Wine an empty string is passed, which comes out
  // as null.
  JsonOrNull(j, "locale", rep.wine ? rep.locale : "");
  j.Key("sandbox").Bool(rep.sandboxed);
  j.Key("started").Bool(r.started).Key("timedOut").Bool(r.timedOut);
  j.Key("exitStatus");
  // An exit code has meaning only for a process that started and was not ended by a signal. In
  // other cases it is null, so that 0 is not mistaken for success.
  if (r.started && r.signal == 0) {
    j.Int(r.exitCode);
  } else {
    j.Null();
  }
  j.Key("signal").Int(r.signal).Key("exception").Int(r.exception);
  JsonStrings(j, "ended", rep.ended);
  j.Key("wineEnded").Int(rep.wineEnded);
  j.Key("standardError").Str(Readable(r.errorOutput));
  j.Key("standardOutput").Str(Readable(r.output)).End();
}

void JsonExchange(JsonWriter& j, const RunReport& rep) {
  j.Key("exchangeFile").Object().Key("path").Str(rep.exchange);
  j.Key("encoding").Str(EncodingName(rep.encoding));
  j.Key("codePage");
  if (rep.encoding == Encoding::Cp932) {
    // Gives the system's real ANSI code page, which Cp932 stands for here: on a system set to 1252
    // the report says 1252.
    j.Int(os::AnsiCodePage());
  } else {
    j.Null();
  }
  j.Key("pointLines");
  // Null and an empty array differ: null says the input's own hp lines were kept, an empty array
  // says they were replaced by none.
  if (rep.pointsReplaced) {
    j.Array();
    for (const auto& l : rep.pointLines) j.Str(U8(l));
    j.End();
  } else {
    j.Null();
  }
  JsonOrNull(j, "answerName", rep.answerFile);
  j.Key("left");  // what it holds when there is no answer
  // Lists the lines of a file that does not count as an answer, so the reader can see what the
  // tool left in it.
  if (rep.answerLeft) {
    j.Array();
    ForEachLine(rep.answer, [&](int32_t n, std::u16string_view l) {
      j.Object().Key("line").Int(n).Key("text").Str(U8(l)).End();
    });
    j.End();
  } else {
    j.Null();
  }
  j.End();
}

void JsonAnswer(JsonWriter& j, const RunReport& rep, const RunReading& a) {
  j.Key("answer");
  if (!rep.hasAnswer) {
    j.Null();
    return;
  }
  j.Object().Key("encoding").Str(EncodingName(a.encoding));
  j.Key("codePage");
  if (a.encoding == Encoding::Cp932) {
    j.Int(os::AnsiCodePage());
  } else {
    j.Null();
  }
  JsonOrNull(j, "message", a.summary.message);
  JsonOrNull(j, "handOver", a.summary.handOver);
  j.Key("lines").Array();
  ForEachLine(rep.answer, [&](int32_t n, std::u16string_view l) {
    j.Object().Key("line").Int(n).Key("text").Str(U8(l)).End();
  });
  j.End();
  j.Key("current").Object().Key("layerGroup").Int(a.layerGroup);
  j.Key("layer").Int(a.layer).Key("colour").Int(a.colour);
  j.Key("lineType").Int(a.lineType).End();
  j.Key("entities").Array();
  // The entities are made a second time and written as each line yields them, so the report need
  // not hold them all at once. Each one carries the number of the answer line that made it.
  EachAnswerEntity(rep, [&](const TJGdata& jg, int32_t line, int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) JsonEntity(j, jg, i, line);
  });
  j.End();
  j.Key("audit");
  JsonFindings(j, a.findings);
  j.End();
}

void Json(const RunReport& rep, const RunRequest& req, const RunReading& a, std::ostream& out) {
  JsonWriter j(&out);
  j.Object().Key("schema").Int(kJsonSchema).Key("command").Str("run");
  j.Key("outcome").Str(rep.outcome).Key("status").Int(rep.status);
  JsonOrNull(j, "failure", rep.failure);
  JsonTool(j, rep);
  // "kept" follows from --keep alone; whether an unkept folder could really be removed is told by
  // "removal".
  j.Key("runFolder").Str(rep.runFolder).Key("kept").Bool(!req.keep.empty());
  JsonOrNull(j, "removal", rep.removal);
  JsonStrings(j, "notCopied", rep.notCopied);
  JsonExchange(j, rep);
  j.Key("batchFile");
  if (rep.batchFile) {
    // Passes on the chosen menu item. With none chosen, req.menu is 0 and a batch file with a menu
    // has all its items listed.
    JsonBatch(j, *rep.batchFile, req.menu);
  } else {
    j.Null();
  }
  JsonStrings(j, "notes", rep.notes);
  JsonStrings(j, "warnings", rep.warnings);
  j.Key("settings");
  if (rep.settings.empty()) {
    j.Null();
  } else {
    j.Object().Key("file").Str(rep.settings).Key("name").Str(rep.settingsName);
    j.Key("copiedBack").Bool(rep.settingsBack);
    JsonOrNull(j, "failure", rep.settingsFailure);
    j.End();
  }
  JsonAnswer(j, rep, a);
  j.End();
  out << j.Text();
}

}  // namespace

void EachAnswerEntity(
    const RunReport& rep,
    const std::function<void(const TJGdata& jg, int32_t line, int32_t from, int32_t to)>& made) {
  // Starts from the same handed bytes as Apply, so the indices and line numbers agree with those
  // of the audit. The entities are not kept, so `made` must use its range during the call and not
  // store it for later.
  Applied host;
  LoadInto(host.model, rep.handed);
  // Apply has already put these findings into the report; this second list is thrown away so that
  // they are not reported twice.
  std::vector<Finding> again;  // found once already
  ApplyEachLine(
      host, rep.answer, Summarize(rep.answer), again,
      [&](int32_t line, int32_t from, int32_t to) { made(host.model, line, from, to); }, false);
}

int Finish(RunReport& rep, const RunRequest& req, std::ostream& out, std::ostream& err) {
  RunReading a;
  // Without an answer the reading keeps its defaults, and JsonAnswer writes null instead of using
  // them.
  if (rep.hasAnswer) Apply(rep, req, a);
  // Comes before the report is written, so the status printed in it is the same as the exit status
  // returned.
  Settle(rep);
  if (req.json) {
    Json(rep, req, a, out);
  } else {
    ReportText(rep, req, a, out, err);
  }
  return rep.status;
}

}  // namespace k274host
