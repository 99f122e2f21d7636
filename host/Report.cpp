// Reporting a run: the answer applied on top of the input and audited, as
// text or as JSON.
#include "host/Report.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "common/MyFunc.h"
#include "host/process/RegularFile.h"
#include "platform/FileSystem.h"

namespace k274host {
namespace {

// What a tool printed, as UTF-8: as it stands when it is UTF-8, otherwise
// taken as code page 932 (a batch file's echo under a Japanese system).
std::string Readable(const std::string& bytes) {
  return ValidUtf8(bytes) ? bytes : U8(os::DecodeCp932(bytes));
}

void Indented(std::ostream& out, std::string_view text) {
  std::istringstream lines{std::string(text)};
  for (std::string l; std::getline(lines, l);) out << "  " << l << "\n";
}

std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const auto& w : words) {
    if (!s.empty()) s += ' ';
    const bool quote = w.empty() || w.find_first_of(" \t\"") != std::string::npos;
    s += quote ? "\"" + w + "\"" : w;
  }
  return s;
}

std::string DirectiveName(const OtherDirective& d) {
  std::string s(1, '#');
  return s.append(U8(d.word));
}

void JsonPoints(JsonWriter& j, const BatchSection& s) {
  const PointPlan plan = PlanPoints(s);
  j.Key("points").Array();
  for (const auto& p : plan.asked) {
    j.Object().Key("number").Int(p.n).Key("suffix").Str(p.suffix).Key("prompt").Str(U8(p.prompt));
    j.Key("line").Int(p.line).End();
  }
  j.End();
  j.Key("pointsInARow");
  if (plan.runTo > 0) {
    j.Object().Key("from").Int(plan.runFrom).Key("to").Int(plan.runTo).Key("line").Int(s.runLine);
    j.End();
  } else {
    j.Null();
  }
  j.Key("texts").Array();
  for (const auto& t : s.texts) {
    j.Object().Key("prompt").Str(U8(t.prompt)).Key("label").Str(U8(t.label));
    j.Key("line").Int(t.line).End();
  }
  j.End();
  j.Key("requested").Array();
  for (const auto& d : s.others) {
    j.Object().Key("directive").Str(DirectiveName(d)).Key("text").Str(U8(d.text));
    j.Key("line").Int(d.line).Key("what").Str(d.what).End();
  }
  j.End();
}

}  // namespace

void JsonFindings(JsonWriter& j, const std::vector<Finding>& findings) {
  int32_t errors = 0;
  for (const auto& f : findings) errors += f.error ? 1 : 0;
  j.Object().Key("errors").Int(errors);
  j.Key("warnings").Int(static_cast<int64_t>(findings.size()) - errors);
  j.Key("findings").Array();
  for (const auto& f : findings) {
    j.Object().Key("line").Int(f.line).Key("severity").Str(f.error ? "error" : "warning");
    j.Key("text").Str(f.text).Key("what").Str(f.what).End();
  }
  j.End().End();
}

void JsonEntities(JsonWriter& j, const TJGdata& jg, const std::vector<int32_t>& lineOf,
                  int32_t from) {
  j.Array();
  for (int32_t i = std::max(from, 0); i < jg.EntN; ++i) {
    const EntityView v = ViewOf(jg, i);
    j.Object().Key("line");
    if (static_cast<size_t>(i) < lineOf.size()) {
      j.Int(lineOf[static_cast<size_t>(i)]);
    } else {
      j.Null();
    }
    j.Key("kind").Str(v.kindName).Key("kindNumber").Int(v.kind);
    j.Key("layerGroup").Int(v.att.LGrp).Key("layer").Int(v.att.Lay);
    j.Key("colour").Int(v.att.Col).Key("lineType").Int(v.att.Ltp).Key("width").Int(v.att.Wid);
    j.Key("flags").Int(v.att.Attr).Key("point").Int(v.att.IPNo);
    j.Key("numbers").Object();
    for (const auto& [name, x] : v.numbers) j.Key(name).Num(x);
    j.End();
    j.Key("texts").Object();
    for (const auto& [name, t] : v.texts) j.Key(name).Str(t);
    j.End().End();
  }
  j.End();
}

void JsonLines(JsonWriter& j, const std::vector<std::u16string>& lines) {
  j.Array();
  for (size_t n = 0; n < lines.size(); ++n) {
    j.Object().Key("line").Int(static_cast<int64_t>(n + 1)).Key("text").Str(U8(lines[n])).End();
  }
  j.End();
}

void JsonBatch(JsonWriter& j, const BatchFile& b, int32_t item) {
  j.Object().Key("memo").Str(U8(b.memo));
  j.Key("form");
  if (b.jww) {
    j.Str("jww");
  } else if (b.jw) {
    j.Str("jw");
  } else {
    j.Null();
  }
  j.Key("cd").Bool(b.cd);
  j.Key("menu");
  if (b.menu) {
    j.Object().Key("title").Str(U8(b.menuTitle)).Key("line").Int(b.menuLine).Key("items").Array();
    for (const auto& i : b.menuItems) j.Str(U8(i));
    j.End().End();
  } else {
    j.Null();
  }
  if (item > 0 || !b.menu) {
    j.Key("item").Int(item);
    JsonPoints(j, SectionFor(b, item));
  } else {
    j.Key("items").Array();
    for (size_t k = 0; k < b.menuItems.size(); ++k) {
      j.Object().Key("item").Int(static_cast<int64_t>(k + 1)).Key("name").Str(U8(b.menuItems[k]));
      JsonPoints(j, SectionFor(b, static_cast<int32_t>(k + 1)));
      j.End();
    }
    j.End();
  }
  j.Key("notUnderstood").Array();
  for (const auto& d : b.unknown) {
    j.Object().Key("directive").Str(DirectiveName(d)).Key("text").Str(U8(d.text));
    j.Key("line").Int(d.line).End();
  }
  j.End();
  j.Key("ended").Bool(b.ended);
  j.Key("commands").Array();
  for (const auto& c : b.commands)
    j.Object().Key("line").Int(c.line).Key("text").Str(U8(c.text)).End();
  j.End();
  const std::u16string exe = StartedExe(b);
  j.Key("starts");
  if (exe.empty()) {
    j.Null();
  } else {
    j.Str(U8(exe));
  }
  j.End();
}

int Finish(RunReport& rep, const RunRequest& req, std::ostream& out, std::ostream& err) {
  const bool json = req.json;
  const auto& r = rep.process;
  const std::string who = rep.batch ? "the batch file" : "the tool";
  std::vector<std::u16string> lines;
  Encoding answered = Encoding::Cp932;
  Applied host;
  std::vector<int32_t> lineOf;
  std::vector<Finding> findings;
  std::string svgFailure;

  if (rep.hasAnswer) {
    lines = LinesOf(rep.answer);
    answered = EncodingOf(rep.answer);
    LoadInto(host.model, rep.handed);
    findings = ApplyAnswer(host, lines, &lineOf);
    // The tool answers in UTF-8 when the file it got was UTF-8, else in its
    // ANSI code page.
    const Encoding expected =
        rep.encoding == Encoding::Utf8Bom ? Encoding::Utf8Bom : Encoding::Cp932;
    if (answered != expected) {
      Finding f;
      f.what = "the answer is in " + EncodingName(answered) + ", the host expects " +
               EncodingName(expected) + " for an exchange file in " + EncodingName(rep.encoding);
      f.line = 1;
      f.text = lines.empty() ? "" : U8(lines[0]);
      findings.insert(findings.begin(), f);
    }
    if (std::all_of(lines.begin(), lines.end(),
                    [](const auto& l) { return StripBlanks(l).empty(); })) {
      Finding f;
      f.error = true;
      f.line = 1;
      f.what = "the answer is empty; a tool that sends nothing leaves the line \"hq\"";
      findings.insert(findings.begin(), f);
    }
    if (!req.svg.empty()) {
      DrawOptions opt;
      opt.greyBefore = host.inputEntities;
      if (std::string why =
              os::WriteRegularFile(platform::PathFromUtf8(req.svg), Svg(host.model, opt));
          !why.empty()) {
        svgFailure = "cannot write the picture: " + why;
      }
    }
    if (HasError(findings)) {
      rep.status = 1;
      rep.outcome = "answer with errors";
    }
    if (!svgFailure.empty()) {
      rep.status = 1;
      rep.failure = svgFailure;
    }
  }

  if (json) {
    JsonWriter j;
    j.Object().Key("schema").Int(kJsonSchema).Key("command").Str("run");
    j.Key("outcome").Str(rep.outcome).Key("status").Int(rep.status);
    j.Key("failure");
    if (rep.failure.empty()) {
      j.Null();
    } else {
      j.Str(rep.failure);
    }
    j.Key("tool").Object().Key("path").Str(rep.tool).Key("batch").Bool(rep.batch);
    j.Key("command").Array();
    for (const auto& w : rep.command) j.Str(w);
    j.End();
    j.Key("wine").Bool(rep.wine).Key("locale");
    if (rep.wine) {
      j.Str(rep.locale);
    } else {
      j.Null();
    }
    j.Key("started").Bool(r.started).Key("timedOut").Bool(r.timedOut);
    j.Key("exitStatus");
    if (r.started && r.signal == 0) {
      j.Int(r.exitCode);
    } else {
      j.Null();
    }
    j.Key("signal").Int(r.signal).Key("exception").Int(r.exception);
    j.Key("standardError")
        .Str(Readable(r.errorOutput))
        .Key("standardOutput")
        .Str(Readable(r.output))
        .End();
    j.Key("runFolder").Str(rep.runFolder).Key("kept").Bool(!req.keep.empty());
    j.Key("notCopied").Array();
    for (const auto& n : rep.notCopied) j.Str(n);
    j.End();
    j.Key("exchangeFile").Object().Key("path").Str(rep.exchange);
    j.Key("encoding").Str(EncodingName(rep.encoding));
    j.Key("codePage");
    if (rep.encoding == Encoding::Cp932) {
      j.Int(os::AnsiCodePage());
    } else {
      j.Null();
    }
    j.Key("pointLines");
    if (rep.pointsReplaced) {
      j.Array();
      for (const auto& l : rep.pointLines) j.Str(U8(l));
      j.End();
    } else {
      j.Null();
    }
    j.End();
    j.Key("batchFile");
    if (rep.batchFile) {
      JsonBatch(j, *rep.batchFile, req.menu);
    } else {
      j.Null();
    }
    j.Key("notes").Array();
    for (const auto& n : rep.notes) j.Str(n);
    j.End();
    j.Key("settings");
    if (rep.settings.empty()) {
      j.Null();
    } else {
      j.Object().Key("file").Str(rep.settings).Key("name").Str(rep.settingsName);
      j.Key("copiedBack").Bool(rep.settingsBack).End();
    }
    j.Key("answer");
    if (rep.hasAnswer) {
      j.Object().Key("encoding").Str(EncodingName(answered));
      j.Key("codePage");
      if (answered == Encoding::Cp932) {
        j.Int(os::AnsiCodePage());
      } else {
        j.Null();
      }
      j.Key("lines");
      JsonLines(j, lines);
      j.Key("current").Object().Key("layerGroup").Int(host.model.CurLGrp);
      j.Key("layer").Int(host.model.CurLay).Key("colour").Int(host.model.CurCol);
      j.Key("lineType").Int(host.model.CurLtp).End();
      j.Key("entities");
      JsonEntities(j, host.model, lineOf, host.inputEntities);
      j.Key("audit");
      JsonFindings(j, findings);
      j.End();
    } else {
      j.Null();
    }
    j.End();
    out << j.Text();
    return rep.status;
  }

  if (rep.status == 2) {
    err << "k274host: " << rep.failure << "\n('k274host run --help' tells more)\n";
    return 2;
  }
  if (!rep.runFolder.empty()) {
    out << "run folder: " << rep.runFolder << (req.keep.empty() ? "" : " (kept)") << "\n";
  }
  for (const auto& n : rep.notCopied) out << "not copied into it: " << n << "\n";
  if (rep.batchFile) {
    const BatchFile& b = *rep.batchFile;
    out << "batch file: " << U8(b.memo);
    if (b.menu && req.menu > 0) {
      out << "; menu item " << req.menu << " "
          << U8(b.menuItems[static_cast<size_t>(req.menu - 1)]);
    }
    out << "\n";
    for (const auto& d : rep.section.others) {
      out << "asked of the host: #" << U8(d.word) << " (line " << d.line << "): " << d.what << "\n";
    }
    for (const auto& d : b.unknown) {
      out << "not understood, nothing done: #" << U8(d.word) << " (line " << d.line << ")\n";
    }
  }
  if (!rep.exchange.empty()) {
    out << "exchange file: " << rep.exchange << " (" << EncodingName(rep.encoding) << ")\n";
  }
  if (rep.pointsReplaced) {
    out << "indicated points, in place of the input's:";
    for (const auto& l : rep.pointLines) out << " " << U8(l) << ";";
    if (rep.pointLines.empty()) out << " none";
    out << "\n";
  }
  for (const auto& n : rep.notes) out << "note: " << n << "\n";
  if (rep.wine) out << "under Wine, locale " << rep.locale << "\n";
  if (!rep.command.empty()) out << "command: " << Joined(rep.command) << "\n";
  if (!rep.hasAnswer) {
    if (!r.started) {
      err << "k274host: " << rep.failure << "\n";
      return rep.status;
    }
    err << "k274host: no answer: " << rep.failure << "\n";
    const std::string whose = " of " + who + (rep.wine ? " and Wine" : "");
    if (r.errorOutput.empty()) {
      err << "standard error" << whose << ": (empty)\n";
    } else {
      err << "standard error" << whose << ":\n";
      Indented(err, r.errorOutput);
    }
    if (rep.settingsBack)
      out << "settings: " << rep.settingsName << " copied back into " << rep.settings << "\n";
    return rep.status;
  }

  out << who.substr(4) << " exit status: " << r.exitCode << "\n";
  out << "answer (" << lines.size() << " lines, " << EncodingName(answered) << "):\n";
  for (const auto& l : lines) out << "  " << U8(l) << "\n";
  out << "the host draws, starting in layer group " << Hex(host.model.CurLGrp) << ", layer "
      << Hex(host.model.CurLay) << ", colour " << host.model.CurCol << ", line type "
      << host.model.CurLtp << ":\n";
  Indented(out, DrawList(host.model, host.inputEntities));
  out << "audit of the answer:\n";
  Indented(out, FormatFindings(findings));
  if (rep.settingsBack) {
    out << "settings: " << rep.settingsName << " copied back into " << rep.settings << "\n";
  }
  if (!svgFailure.empty()) {
    err << "k274host: " << svgFailure << "\n";
  } else if (HasError(findings)) {
    err << "k274host: the host would not read the whole answer (see the audit)\n";
  }
  return rep.status;
}

}  // namespace k274host
