#include "host/process/Process.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "platform/FileSystem.h"

namespace k274host::os {
namespace {

using platform::PathToUtf8;

constexpr DWORD kErrorTail = 64 * 1024;

std::wstring W(std::u16string_view s) {
  return std::wstring(s.begin(), s.end());
}

std::string LastError(const char* what) {
  return std::string(what) + " failed, Windows error " + std::to_string(GetLastError());
}

// One argument as the C runtime of the started program splits it again:
// backslashes double only before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  size_t slashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    line.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
    slashes = 0;
    line += c;
  }
  line.append(slashes * 2, L'\\');
  line += L'"';
}

std::wstring NameOf(std::wstring_view entry) {
  // Entries such as "=C:=C:\dir" keep their leading "=" in the name.
  const size_t eq = entry.find(L'=', 1);
  std::wstring name(entry.substr(0, eq));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return name;
}

std::wstring MergedEnvironment(const std::vector<std::u16string>& extra) {
  std::vector<std::wstring> added;
  added.reserve(extra.size());
  for (const auto& e : extra) added.push_back(W(e));
  std::wstring block;
  if (wchar_t* env = GetEnvironmentStringsW()) {
    for (const wchar_t* p = env; *p; p += wcslen(p) + 1) {
      const std::wstring_view entry(p);
      bool replaced = false;
      for (const auto& a : added) replaced = replaced || NameOf(a) == NameOf(entry);
      if (!replaced) block.append(entry).push_back(L'\0');
    }
    FreeEnvironmentStringsW(env);
  }
  for (const auto& a : added) block.append(a).push_back(L'\0');
  block.push_back(L'\0');
  return block;
}

struct Handle {
  HANDLE h = nullptr;
  Handle() = default;
  explicit Handle(HANDLE v) : h(v == INVALID_HANDLE_VALUE ? nullptr : v) {}
  ~Handle() {
    if (h) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

HANDLE Inheritable(HANDLE h) {
  HANDLE dup = nullptr;
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &dup, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return dup;
}

// A temporary file that goes away with its last handle. A file rather than a
// pipe, since whatever the program leaves running may hold it open.
HANDLE TemporaryFile() {
  wchar_t dir[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, dir) == 0 || GetTempFileNameW(dir, L"k27", 0, name) == 0) {
    return INVALID_HANDLE_VALUE;
  }
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string TailOf(HANDLE file) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0) return {};
  const LONGLONG from = size.QuadPart > kErrorTail ? size.QuadPart - kErrorTail : 0;
  LARGE_INTEGER at{};
  at.QuadPart = from;
  if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) return {};
  std::string out(static_cast<size_t>(size.QuadPart - from), '\0');
  DWORD got = 0;
  if (!ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &got, nullptr)) return {};
  out.resize(got);
  return out;
}

// The processes still in the job, by the names of their programs, and ends
// them all.
void EndJob(HANDLE job, std::vector<std::string>& ended) {
  struct List {
    JOBOBJECT_BASIC_PROCESS_ID_LIST head;
    ULONG_PTR more[1023];
  } list{};
  list.head.NumberOfAssignedProcesses = 1024;
  if (QueryInformationJobObject(job, JobObjectBasicProcessIdList, &list, sizeof list, nullptr)) {
    const ULONG_PTR* ids = list.head.ProcessIdList;
    for (DWORD k = 0; k < list.head.NumberOfProcessIdsInList; ++k) {
      const auto id = static_cast<DWORD>(ids[k]);
      std::string name = "process " + std::to_string(id);
      Handle p(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
      wchar_t path[MAX_PATH + 1];
      DWORD size = MAX_PATH;
      if (p.h && QueryFullProcessImageNameW(p.h, 0, path, &size)) {
        std::wstring_view w(path, size);
        w = w.substr(w.find_last_of(L"\\/") + 1);
        name = PathToUtf8(std::u16string(w.begin(), w.end()));
      }
      ended.push_back(name);
    }
  }
  TerminateJobObject(job, 1);
}

}  // namespace

ProcessResult RunProcess(const ProcessRequest& req) {
  ProcessResult result;
  const std::wstring prog = W(req.program);
  std::wstring line;
  AppendQuoted(line, prog);
  for (const auto& a : req.args) {
    line += L' ';
    AppendQuoted(line, W(a));
  }
  std::wstring envBlock;
  if (!req.env.empty()) envBlock = MergedEnvironment(req.env);
  const std::wstring dir = W(req.workingDir);

  Handle errors;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle in(req.emptyInput ? CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherit, OPEN_EXISTING, 0, nullptr)
                           : Inheritable(GetStdHandle(STD_INPUT_HANDLE)));
  Handle out(Inheritable(GetStdHandle(STD_OUTPUT_HANDLE)));
  Handle err;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (req.captureErrors) {
    errors.h = TemporaryFile();
    if (errors.h == INVALID_HANDLE_VALUE) {
      errors.h = nullptr;
      result.error = LastError("creating a file for its standard error");
      return result;
    }
    si.hStdError = errors.h;
  } else {
    err.h = Inheritable(GetStdHandle(STD_ERROR_HANDLE));
    si.hStdError = err.h;
  }
  Handle output;
  if (req.captureOutput) {
    output.h = TemporaryFile();
    if (output.h == INVALID_HANDLE_VALUE) {
      output.h = nullptr;
      result.error = LastError("creating a file for its standard output");
      return result;
    }
  }
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in.h;
  si.hStdOutput = output.h ? output.h : out.h;

  // A job holds the program and everything it starts, so that a time-out
  // ends them all; it starts suspended until it is in the job.
  Handle job(CreateJobObjectW(nullptr, nullptr));
  if (job.h && req.endAll) {
    // Whatever is left in the job goes when this process lets go of it.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job.h, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  // Without a separator the name is searched for as the system does.
  const bool search = prog.find_first_of(L"\\/") == std::wstring::npos;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(search ? nullptr : prog.c_str(), line.data(), nullptr, nullptr, TRUE,
                      CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED,
                      envBlock.empty() ? nullptr : envBlock.data(),
                      dir.empty() ? nullptr : dir.c_str(), &si, &pi)) {
    result.error = LastError("CreateProcessW");
    return result;
  }
  Handle process(pi.hProcess);
  Handle thread(pi.hThread);
  const bool inJob = job.h && AssignProcessToJobObject(job.h, pi.hProcess);
  ResumeThread(pi.hThread);
  result.started = true;

  const DWORD wait = req.timeoutMs > 0 ? static_cast<DWORD>(req.timeoutMs) : INFINITE;
  if (WaitForSingleObject(pi.hProcess, wait) == WAIT_TIMEOUT) {
    if (inJob && req.endAll) EndJob(job.h, result.ended);
    if (!inJob || !TerminateJobObject(job.h, 1)) TerminateProcess(pi.hProcess, 1);
    WaitForSingleObject(pi.hProcess, INFINITE);
    result.timedOut = true;
  } else if (inJob && req.endAll) {
    EndJob(job.h, result.ended);
  }
  DWORD code = 0;
  if (GetExitCodeProcess(pi.hProcess, &code)) {
    result.exitCode = static_cast<int>(code);
    if (code >= 0xC0000000u && !result.timedOut) result.exception = code;
  }
  if (errors.h) result.errorOutput = TailOf(errors.h);
  if (output.h) result.output = TailOf(output.h);
  return result;
}

bool LocaleInstalled(const std::string&) {
  return true;
}

uint32_t AnsiCodePage() {
  return GetACP();
}

std::u16string DecodeCp932(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int n = static_cast<int>(bytes.size());
  const int len = MultiByteToWideChar(932, 0, bytes.data(), n, nullptr, 0);
  std::wstring w(static_cast<size_t>(len), L'\0');
  MultiByteToWideChar(932, 0, bytes.data(), n, w.data(), len);
  return std::u16string(w.begin(), w.end());
}

}  // namespace k274host::os
