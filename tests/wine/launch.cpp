// Starts a program with exactly the argument string given, as the host's
// screen-saver machinery does, and waits for it to end:
//
//   launch.exe [--within MS] PROGRAM ARGUMENTS
//
// The child's command line is PROGRAM in quotes, then, unless ARGUMENTS is
// empty, one blank and ARGUMENTS unchanged (trailing blanks included). Ends
// with the child's exit status; with --within, 124 when the child still runs
// after MS milliseconds (it is then ended).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  DWORD within = INFINITE;
  int first = 1;
  if (argc > 2 && std::wcscmp(argv[1], L"--within") == 0) {
    within = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    first = 3;
  }
  if (argc != first + 2) {
    std::fprintf(stderr, "usage: launch.exe [--within MS] PROGRAM ARGUMENTS\n");
    return 2;
  }
  const std::wstring arguments = argv[first + 1];
  std::wstring commandLine = L"\"" + std::wstring(argv[first]) + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[first], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "launch.exe: cannot start the program (error %lu)\n", GetLastError());
    return 2;
  }
  if (WaitForSingleObject(process.hProcess, within) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 124);
    return 124;
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
