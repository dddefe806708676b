// Small tools the print tests share: the facts pdfinfo gives of a PDF, and
// a run of tessaline-cli with its own configuration, data and cache folders.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tl::test {

struct PdfPages {
  int Pages = 0;
  double Width = 0, Height = 0;  // points, first page
};

inline PdfPages ReadPdf(const std::string& path) {
  PdfPages facts;
  FILE* pipe = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return facts;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::sscanf(line, "Pages: %d", &facts.Pages);
    std::sscanf(line, "Page size: %lf x %lf", &facts.Width, &facts.Height);
  }
  pclose(pipe);
  return facts;
}

struct CliRun {
  int Status = -1;
  std::string Output;  // standard output and error
};

// Runs `cli arguments` with the user folders below `home` (one folder of
// the test) and `environment` ("NAME=value ...") set.
inline CliRun RunCli(const std::string& cli, const std::string& home, const std::string& arguments,
                     const std::string& environment = {}) {
  const std::string command = "env XDG_CONFIG_HOME=" + home + "/config XDG_DATA_HOME=" + home +
                              "/data XDG_CACHE_HOME=" + home + "/cache " + environment + " " + cli + " " +
                              arguments + " 2>&1";
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, got);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tl::test
