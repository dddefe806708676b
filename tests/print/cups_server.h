// A real CUPS server for the tests: cupsd started from a private server
// root in a temporary folder (a private socket and a loopback port, file
// devices allowed, debug log), with Gutenprint PPD queues of three photo
// printers whose device is a file, and an IPP Everywhere queue over the
// test IPP printer. The process's CUPS_SERVER points at its loopback port,
// so the program and every tessaline-cli it starts print there. What reached the filter
// and what the driver made of it are read back from the server's log.
#pragma once

#include <sys/types.h>

#include <map>
#include <ios>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/print/ipp_printer.h"

namespace tl::test {

// The queues the server holds.
constexpr const char* kRollQueue = "Epson_R2400";      // Epson Stylus Photo R2400: roll feed
constexpr const char* kSheetQueue = "Epson_P50";       // Epson Stylus Photo P50: sheets only
constexpr const char* kCanonQueue = "Canon_Pro9000";   // Canon PIXMA Pro9000 Mk II: sheets only
constexpr const char* kEverywhereQueue = "IPP_Photo";  // IPP Everywhere over ippeveprinter

struct PpdQueue {
  const char* Name;
  const char* Model;  // the Gutenprint driver as `lpinfo -m` lists it
  bool Roll;
};
// The three Gutenprint queues.
const std::vector<PpdQueue>& PpdQueues();
// Test names and messages show the queue's name.
inline void PrintTo(const PpdQueue& queue, std::ostream* out) { *out << queue.Name; }

// What one job carried to the filters and what the driver made of it, as
// the server's debug log tells.
struct DriverJob {
  int Id = 0;
  int Copies = 0;                              // the filters' copies (argv[4])
  std::map<std::string, std::string> Options;  // the filters' options (argv[5]), name=value
  // The driver's settings ("(Quality) (2) (String) [Photo]"): Quality,
  // Resolution, MediaType, InputSlot, PageSize, FullBleed, ColorCorrection...
  std::map<std::string, std::string> Settings;
  // The page header the driver read ("HWResolution = [ 360 360 ]"), brackets and quotes taken off.
  std::map<std::string, std::string> PageData;
  // The area the driver prints the page into and the page, points
  // ("L: 9.0  T: 0.0  W: 270.0  H: 432.0", "Page: 288x432").
  double Left = -1, Top = -1, Width = -1, Height = -1;
  double PageWidth = -1, PageHeight = -1;
  bool Shrink = false;  // "shrink page to fit 1"
  std::string Log;      // every line of the job
};

// A PPD as the tests read it, to compare the program's lists with the
// driver's own. Sizes in points.
struct PpdChoice {
  std::string Keyword;
  std::string Text;
};
struct PpdPage {
  std::string Keyword;
  std::string Text;
  double Width = 0, Length = 0;
  double Left = 0, Bottom = 0, Right = 0, Top = 0;  // the imageable area
};
struct PpdFacts {
  std::string Model;
  std::map<std::string, std::string> OptionTexts;            // option keyword -> its label
  std::map<std::string, std::vector<PpdChoice>> Options;     // option keyword -> choices in order
  std::map<std::string, std::string> Defaults;               // option keyword -> default choice
  std::vector<PpdPage> Pages;
  double CustomMinWidth = 0, CustomMaxWidth = 0, CustomMinLength = 0, CustomMaxLength = 0;
  const PpdChoice* Find(const std::string& option, const std::string& keyword) const;
};
PpdFacts ReadPpd(const std::string& path);

class CupsServer {
 public:
  CupsServer() = default;
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  // Empty when cupsd, lpadmin, Gutenprint and the filters are installed,
  // else what is missing.
  static std::string Missing();

  // Starts cupsd and adds the queues (through the socket); false (with
  // `Failure()`) when any step fails. Points CUPS_SERVER at the server.
  bool Start();
  void Stop();
  const std::string& Failure() const { return failure_; }

  const std::string& Socket() const { return socket_; }
  const std::string& Folder() const { return folder_; }
  int Port() const { return port_; }
  // The IPP printer behind kEverywhereQueue.
  IppPrinter* Everywhere() const { return ipp_.get(); }

  // Sends a PDF file to a queue with these options (cupsPrintFile);
  // the job id, 0 when refused.
  int Print(const std::string& queue, const std::string& pdf, const std::map<std::string, std::string>& options);
  // The newest job the server has queued, 0 when none: a job printed
  // after this call has a higher id.
  int LastJobId() const;

  // Waits until the driver has read the job's first page (its settings
  // and page data are in the log) or the job has ended; false on timeout.
  bool WaitForDriver(int job, DriverJob& out, int timeoutSeconds = 60);
  // Waits until the job has ended (completed, cancelled or aborted).
  bool WaitForEnd(int job, int timeoutSeconds = 120);
  // Cancels the job and waits for it to end.
  bool Cancel(int job);
  // The job as the log tells it now.
  DriverJob ReadJob(int job) const;
  // The document the job received (the spooled PDF); empty when none.
  std::string JobDocument(int job) const;
  // The file the queue's device wrote (what the printer would get).
  std::string OutputFile(const std::string& queue) const;
  // The PPD the server keeps for a queue.
  std::string PpdFile(const std::string& queue) const;

 private:
  bool WriteConfiguration();
  bool StartDaemon();
  bool AddQueue(const std::string& name, const std::string& uri, const std::string& model);
  bool WaitForEverywhereDriver();
  std::string ServerLog() const;
  bool Fail(const std::string& why);

  std::string folder_;
  std::string socket_;
  int port_ = 0;
  pid_t daemon_ = -1;
  std::unique_ptr<IppPrinter> ipp_;
  std::string failure_;
  mutable std::map<int, std::streamoff> jobStart_;  // where each job's lines begin in the log
  std::string previousServer_;
  bool hadPreviousServer_ = false;
};

// The server of this test program, started once by the environment below;
// null when it did not start (the environment has failed the run loudly).
CupsServer* SuiteCupsServer();

}  // namespace tl::test

// In a case: fails (never skips) where the machine has no CUPS server or
// Gutenprint, or the server did not start: CI must have both.
#define TL_REQUIRE_CUPS_SERVER()                                                                  \
  do {                                                                                             \
    const std::string missing = ::tl::test::CupsServer::Missing();                                \
    ASSERT_TRUE(missing.empty()) << "the CUPS test server needs " << missing                      \
                                 << " (scripts/setup-deps installs them)";                        \
    ASSERT_NE(::tl::test::SuiteCupsServer(), nullptr) << "the CUPS test server did not start";    \
  } while (0)
