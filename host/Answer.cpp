#include "host/Answer.h"

#include "exchange/Dispatch.h"
#include "host/Text.h"
#include "platform/Codecs.h"
#include "platform/FileSystem.h"

namespace k274host {

void LoadInto(TJGdata& jg, std::string_view bytes) {
  // Decoded as LinesOf decodes, without the rest of the exchange file unit,
  // which this one (built into jwwgaibu::testing too) does without.
  platform::TextEncoding encoding = platform::TextEncoding::Ansi;
  for (const auto& l : platform::SplitLines(platform::DecodeText(bytes, encoding))) {
    JwwDispatchLine(l, &jg);
  }
}

namespace {

// Lines that put the reader where the host stands when the answer arrives:
// in its current layer group and layer, with its current attributes.
std::vector<std::u16string> CurrentState(const TJGdata& in) {
  auto u = [](const std::string& s) { return platform::PathFromUtf8(s); };
  std::vector<std::u16string> lines{u"#", u("lg" + Hex(in.CurLGrp)), u("ly" + Hex(in.CurLay)),
                                    u("lc" + std::to_string(in.CurCol)),
                                    u("lt" + std::to_string(in.CurLtp))};
  if (in.WidF) lines.push_back(u("lw" + std::to_string(in.CurWid)));
  std::string cn = "cn" + std::to_string(in.CurMjs);
  if (in.CurMjs == 0) {
    for (const double v : {in.CurMjsW, in.CurMjsH, in.CurMjsD}) cn.append(" ").append(Num(v));
    cn.append(" ").append(std::to_string(in.CurMjsC));
  }
  lines.push_back(u(cn));
  if (!in.CurFont.empty()) lines.push_back(u"cn\"$" + in.CurFont);
  return lines;
}

}  // namespace

void BeginAnswer(Applied& host) {
  host.inputEntities = host.model.EntN;
  for (const auto& l : CurrentState(host.model)) JwwDispatchLine(l, &host.model);
}

std::vector<Finding> ApplyAnswer(Applied& host, const std::vector<std::u16string>& answer,
                                 std::vector<int32_t>* lineOf) {
  BeginAnswer(host);
  if (lineOf) lineOf->assign(static_cast<size_t>(host.inputEntities), 0);
  return Audit(host.model, answer, lineOf);
}

std::vector<int32_t> LoadWithLines(TJGdata& jg, const std::vector<std::u16string>& lines) {
  std::vector<int32_t> lineOf(static_cast<size_t>(jg.EntN), 0);
  for (size_t n = 0; n < lines.size(); ++n) {
    JwwDispatchLine(lines[n], &jg);
    lineOf.resize(static_cast<size_t>(jg.EntN), static_cast<int32_t>(n + 1));
  }
  return lineOf;
}

}  // namespace k274host
