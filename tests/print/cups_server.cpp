/*
 * Runs a private cupsd from a temporary folder with its own configuration and points the CUPS
 * library and CUPS_SERVER at it. The Gutenprint queues print into files, and an IPP Everywhere
 * queue is backed by an ippeveprinter. Start must succeed before the job calls. Stop undoes
 * everything Start did and can run more than once. Jobs are sent through the library or the CLI;
 * ReadJob and WaitForDriver recover what the filters received by scanning cupsd's debug error log,
 * remembering in jobStart_ where each job first appears. ReadPpd parses a queue's PPD so tests can
 * compare the driver's own keywords and names.
 */
#include "tests/print/cups_server.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <thread>

// Children inherit the current environment, including a CUPS_SERVER that Start may have set.
extern char** environ;

namespace tl::test {
namespace {

// Fixed install paths of the programs the server needs; Missing reports any that is not
// executable.
constexpr const char* kDaemon = "/usr/sbin/cupsd";
constexpr const char* kAdmin = "/usr/sbin/lpadmin";
constexpr const char* kGutenprintDriver = "/usr/lib/cups/driver/gutenprint.5.3";
constexpr const char* kGutenprintFilter = "/usr/lib/cups/filter/rastertogutenprint.5.3";
constexpr const char* kRasterFilter = "/usr/lib/cups/filter/gstoraster";
constexpr const char* kPdfFilter = "/usr/lib/cups/filter/pdftopdf";
constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(10);
// Job waits poll at four times this interval, 200 ms.
constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr auto kEverywhereTimeout = std::chrono::seconds(30);

using Clock = std::chrono::steady_clock;

// Started with its output in `log`; it ends with the test program, even
// one that crashes, so that no server outlives the tests.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // O_APPEND lets several runs share one log. O_CLOEXEC keeps this descriptor out of the child;
  // only the dup2 copies on stdout and stderr survive execve.
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (out < 0) return -1;
  // The parent's pid is taken before fork so the child can tell whether its parent died before
  // prctl took effect.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent is already gone, no death signal would ever arrive and the child would outlive
    // the tests, so it quits at once.
    if (getppid() != parent) _exit(127);
    dup2(out, 1);
    dup2(out, 2);
    // execve does no PATH search, so args[0] must be a full path.
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  close(out);
  return pid;
}

// Runs a program to its end; its exit status, -1 when it did not run.
int Run(const std::vector<std::string>& args, const std::string& log) {
  const pid_t pid = Spawn(args, log);
  if (pid <= 0) return -1;
  int status = 0;
  // A child killed by a signal also counts as -1, the same as one that never ran.
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The account cupsd runs filters as: lp when started by root, else the
// user who runs the tests (cupsd refuses to run filters as root).
void FilterAccount(std::string& user, std::string& userGroup, std::string& systemGroup) {
  if (getuid() == 0) {
    user = "lp", userGroup = "lp", systemGroup = "root";
    return;
  }
  const passwd* pw = getpwuid(getuid());
  const struct group* gr = getgrgid(getgid());
  // Ids without a passwd or group entry are written as their numbers.
  user = pw ? pw->pw_name : std::to_string(getuid());
  userGroup = gr ? gr->gr_name : std::to_string(getgid());
  systemGroup = userGroup;
}

// "a=b c='d e'" as cupsd writes the filters' options into its log, with
// the log's backslash escapes undone.
std::map<std::string, std::string> ParseOptions(const std::string& logged) {
  // Each backslash is dropped and the character after it kept as written, so `x\"y` becomes `x"y`.
  // A backslash at the very end is kept.
  std::string text;
  for (size_t i = 0; i < logged.size(); ++i) {
    if (logged[i] == '\\' && i + 1 < logged.size()) ++i;
    text += logged[i];
  }
  cups_option_t* options = nullptr;
  // cupsParseOptions handles the quoting, so `c='d e'` gives c = "d e".
  const int count = cupsParseOptions(text.c_str(), 0, &options);
  std::map<std::string, std::string> parsed;
  for (int i = 0; i < count; ++i) parsed[options[i].name] = options[i].value;
  cupsFreeOptions(count, options);
  return parsed;
}

std::string Trimmed(std::string value) {
  // Spaces, tabs, brackets, double quotes and backslashes are stripped from both ends: ` [Draft]`
  // becomes `Draft` and `"Epson"` becomes `Epson`.
  const auto keep = [](char c) { return c != ' ' && c != '\t' && c != '[' && c != ']' && c != '"' && c != '\\'; };
  while (!value.empty() && !keep(value.front())) value.erase(value.begin());
  while (!value.empty() && !keep(value.back())) value.pop_back();
  return value;
}

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

Http Connect(const std::string& socket) {
  // Port 0 with a socket path connects over the local domain socket, blocking, with a one-second
  // timeout. A null Http means no server answered.
  return Http(httpConnect2(socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr));
}

// The states of every job the server keeps, by id.
std::map<int, ipp_jstate_t> JobStates(const std::string& socket) {
  // An empty map also stands for a failed connection, so LastJobId then reports 0.
  std::map<int, ipp_jstate_t> states;
  const Http http = Connect(socket);
  if (!http) return states;
  cups_job_t* jobs = nullptr;
  // CUPS_WHICHJOBS_ALL includes finished jobs, which the server keeps because of
  // PreserveJobHistory.
  const int count = cupsGetJobs2(http.get(), &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < count; ++i) states[jobs[i].id] = jobs[i].state;
  cupsFreeJobs(count, jobs);
  return states;
}

// Stopped, canceled, aborted and completed come after pending, held and processing in
// ipp_jstate_t, so a stopped job also counts as ended.
bool Ended(ipp_jstate_t state) { return state >= IPP_JSTATE_STOPPED; }

}  // namespace

// Built once on first use and shared by Start and the parameterised tests.
const std::vector<PpdQueue>& PpdQueues() {
  static const std::vector<PpdQueue> queues = {
      {kRollQueue, "gutenprint.5.3://escp2-r2400/expert", true},
      {kSheetQueue, "gutenprint.5.3://escp2-p50/expert", false},
      {kCanonQueue, "gutenprint.5.3://bjc-PIXMA-Pro9000mk2/expert", false},
  };
  return queues;
}

CupsServer::~CupsServer() { Stop(); }

// Package names of every missing program, comma-separated; empty when all are present.
std::string CupsServer::Missing() {
  std::string missing;
  const struct {
    const char* path;
    const char* package;
  } needs[] = {
      {kDaemon, "cupsd (cups-daemon)"},
      {kAdmin, "lpadmin (cups-client)"},
      {kGutenprintDriver, "the Gutenprint PPD generator (printer-driver-gutenprint)"},
      {kGutenprintFilter, "rastertogutenprint (printer-driver-gutenprint)"},
      {kRasterFilter, "gstoraster (cups-filters)"},
      {kPdfFilter, "pdftopdf (cups-filters)"},
      {"/usr/sbin/ippeveprinter", "ippeveprinter (cups-ipp-utils)"},
  };
  for (const auto& need : needs)
    if (access(need.path, X_OK) != 0) missing += std::string(missing.empty() ? "" : ", ") + need.package;
  return missing;
}

// Keeps the reason in failure_ and prints it, returning false so Start can end with `return
// Fail(...)`.
bool CupsServer::Fail(const std::string& why) {
  failure_ = why;
  std::fprintf(stderr, "The CUPS test server did not start: %s\n", why.c_str());
  return false;
}

bool CupsServer::Start() {
  // Stop first so that a second Start tears down the previous server, environment and folder.
  Stop();
  if (const std::string missing = Missing(); !missing.empty()) return Fail("missing " + missing);
  char pattern[] = "/tmp/tl-cups-XXXXXX";
  if (!mkdtemp(pattern)) return Fail("no temporary folder");
  folder_ = pattern;
  // The filters run as another user: they need to reach the spool and temporary folders.
  chmod(folder_.c_str(), 0755);
  socket_ = folder_ + "/cups.sock";
  port_ = FreeLoopbackPort();
  if (!WriteConfiguration()) return Fail("cannot write the server's configuration in " + folder_);
  if (!StartDaemon()) return Fail("cupsd did not answer on " + socket_ + ":\n" + ServerLog());

  // The caller's CUPS_SERVER is saved so Stop can restore it.
  hadPreviousServer_ = std::getenv("CUPS_SERVER") != nullptr;
  if (hadPreviousServer_) previousServer_ = std::getenv("CUPS_SERVER");
  // Clients reach the server over its loopback port: over the socket,
  // cupsd names its queues ipp://localhost/printers/NAME on the standard
  // port, where a connection to the queue itself would find nothing.
  const std::string server = "localhost:" + std::to_string(port_);
  setenv("CUPS_SERVER", server.c_str(), 1);
  // cupsSetServer is called as well as setenv so that this process's library calls reach the new
  // server too.
  cupsSetServer(server.c_str());

  for (const PpdQueue& queue : PpdQueues())
    if (!AddQueue(queue.Name, "file://" + OutputFile(queue.Name), queue.Model))
      return Fail(std::string("lpadmin could not add ") + queue.Name + " (" + queue.Model + "):\n" +
                  ReadFile(folder_ + "/lpadmin.log"));
  ipp_ = std::make_unique<IppPrinter>();
  // cupsd makes the queue's colour modes from color-supported, which the
  // printer's own print-color-mode-supported does not replace.
  const std::string attributes = PhotoPrinterAttributes() + "ATTR boolean color-supported true\n";
  if (!ipp_->Start(attributes, "Tessaline IPP Photo")) return Fail("ippeveprinter did not start");
  if (!AddQueue(kEverywhereQueue, ipp_->Uri(), "everywhere"))
    return Fail("lpadmin could not add the IPP Everywhere queue:\n" + ReadFile(folder_ + "/lpadmin.log"));
  if (!WaitForEverywhereDriver())
    return Fail("the IPP Everywhere queue never got its driver:\n" + ServerLog());
  return true;
}

// cupsd may still answer for the IPP Everywhere queue as a raw printer
// while it makes the queue's driver from the printer's capabilities.
bool CupsServer::WaitForEverywhereDriver() {
  // Polls every 50 ms for up to 30 s, asking the library for the queue's current make and model
  // each time.
  const auto deadline = Clock::now() + kEverywhereTimeout;
  while (Clock::now() < deadline) {
    if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kEverywhereQueue, nullptr)) {
      const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
      // Until the driver is made, the model reads "Local Raw Printer"; a missing model also counts
      // as not ready.
      const bool made = model && std::string_view(model) != "Local Raw Printer";
      cupsFreeDests(1, dest);
      if (made) return true;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}

bool CupsServer::WriteConfiguration() {
  std::string user, group, systemGroup;
  FilterAccount(user, group, systemGroup);
  for (const char* sub : {"/root", "/spool", "/cache", "/state", "/logs", "/out", "/ssl"})
    std::filesystem::create_directories(folder_ + sub);
  std::filesystem::create_directories(folder_ + "/spool/tmp");
  // Sticky and world-writable, so the filter account can create files there whoever owns the
  // folder.
  chmod((folder_ + "/spool/tmp").c_str(), 01777);
  chmod((folder_ + "/out").c_str(), 01777);

  std::ofstream conf(folder_ + "/root/cupsd.conf");
  // The socket serves lpadmin and the test's own requests. The loopback port serves the clients
  // that Start points at the server.
  conf << "Listen " << socket_ << "\n"
       << "Listen 127.0.0.1:" << port_ << "\n"
       << "LogLevel debug2\nMaxLogSize 0\nBrowsing No\nBrowseLocalProtocols none\nWebInterface No\n"
       << "DefaultAuthType None\n"
       // Every job's spooled document stays for the tests to read.
       << "PreserveJobFiles Yes\nPreserveJobHistory Yes\nMaxJobs 0\n"
       << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
       << "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
       << "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
       << "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  std::ofstream files(folder_ + "/root/cups-files.conf");
  files << "FileDevice Yes\nSandboxing Relaxed\n"
        << "User " << user << "\nGroup " << group << "\nSystemGroup " << systemGroup << "\n"
        << "ServerRoot " << folder_ << "/root\n"
        << "RequestRoot " << folder_ << "/spool\n"
        << "TempDir " << folder_ << "/spool/tmp\n"
        << "CacheDir " << folder_ << "/cache\n"
        << "StateDir " << folder_ << "/state\n"
        << "ServerKeychain " << folder_ << "/ssl\n"
        << "Printcap " << folder_ << "/printcap\n"
        << "AccessLog " << folder_ << "/logs/access_log\n"
        << "ErrorLog " << folder_ << "/logs/error_log\n"
        << "PageLog " << folder_ << "/logs/page_log\n";
  conf.close();
  files.close();
  // Both files are closed before checking, so a failed flush also counts as failure.
  return conf.good() && files.good();
}

bool CupsServer::StartDaemon() {
  // -f keeps cupsd in the foreground, so daemon_ stays its pid for waitpid and kill.
  daemon_ = Spawn({kDaemon, "-f", "-c", folder_ + "/root/cupsd.conf", "-s", folder_ + "/root/cups-files.conf"},
                  folder_ + "/logs/cupsd.out");
  const auto deadline = Clock::now() + kStartTimeout;
  while (daemon_ > 0 && Clock::now() < deadline) {
    int status = 0;
    // The daemon exited during startup; its reason is in the log that Start's Fail message
    // includes.
    if (waitpid(daemon_, &status, WNOHANG) == daemon_) {
      daemon_ = -1;
      return false;
    }
    // A socket file alone is not enough: the server counts as started only once a
    // CUPS-Get-Printers request gets a response.
    if (std::filesystem::exists(socket_)) {
      const Http http = Connect(socket_);
      if (http) {
        ipp_t* response = cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
        const bool answered = response != nullptr;
        ippDelete(response);
        if (answered) return true;
      }
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}

bool CupsServer::AddQueue(const std::string& name, const std::string& uri, const std::string& model) {
  // A failing job is aborted rather than stopping the queue for the jobs after it.
  return Run({kAdmin, "-h", socket_, "-p", name, "-E", "-v", uri, "-m", model, "-o",
              "printer-error-policy=abort-job"},
             folder_ + "/lpadmin.log") == 0;
}

void CupsServer::Stop() {
  ipp_.reset();
  if (daemon_ > 0) {
    // SIGTERM first, then SIGKILL if cupsd has not exited within ten seconds.
    kill(daemon_, SIGTERM);
    const auto deadline = Clock::now() + kStopTimeout;
    int status = 0;
    while (waitpid(daemon_, &status, WNOHANG) != daemon_) {
      if (Clock::now() > deadline) {
        kill(daemon_, SIGKILL);
        waitpid(daemon_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
    daemon_ = -1;
  }
  // socket_ is set only once Start has got past making its folder. Stop restores or unsets
  // CUPS_SERVER and resets the library's server to its default.
  if (!socket_.empty()) {
    if (hadPreviousServer_) {
      setenv("CUPS_SERVER", previousServer_.c_str(), 1);
    } else {
      unsetenv("CUPS_SERVER");
    }
    cupsSetServer(nullptr);
  }
  if (!folder_.empty()) {
    std::error_code error;
    // TL_KEEP_CUPS=1 keeps the folder, with the server's log, for a look after a failure.
    if (!std::getenv("TL_KEEP_CUPS")) std::filesystem::remove_all(folder_, error);
  }
  folder_.clear();
  // Log offsets belong to the log just removed, so they are cleared too.
  jobStart_.clear();
  socket_.clear();
}

std::string CupsServer::ServerLog() const { return ReadFile(folder_ + "/logs/error_log"); }

std::string CupsServer::OutputFile(const std::string& queue) const { return folder_ + "/out/" + queue + ".prn"; }

std::string CupsServer::PpdFile(const std::string& queue) const { return folder_ + "/root/ppd/" + queue + ".ppd"; }

// Linear search of one option's choices; nullptr when the option or the keyword is absent.
const PpdChoice* PpdFacts::Find(const std::string& option, const std::string& keyword) const {
  const auto it = Options.find(option);
  if (it == Options.end()) return nullptr;
  for (const PpdChoice& choice : it->second)
    if (choice.Keyword == keyword) return &choice;
  return nullptr;
}

PpdFacts ReadPpd(const std::string& path) {
  PpdFacts facts;
  std::map<std::string, size_t> pageAt;
  // Pages are kept in the order first seen, with their text from the first line that names them.
  // pageAt holds indexes rather than references because push_back may reallocate Pages.
  const auto page = [&](const std::string& keyword, const std::string& text) -> PpdPage& {
    const auto [it, added] = pageAt.emplace(keyword, facts.Pages.size());
    if (added) facts.Pages.push_back({keyword, text});
    return facts.Pages[it->second];
  };
  std::istringstream in(ReadFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines not starting with '*' and "*%" comments are skipped.
    if (line.size() < 2 || line[0] != '*' || line[1] == '%') continue;
    // "*Key: value" or "*Key choice/Text: value"
    const size_t keyEnd = line.find_first_of(" :", 1);
    const size_t colon = line.find(':', 1);
    if (keyEnd == std::string::npos || colon == std::string::npos) continue;
    const std::string key = line.substr(1, keyEnd - 1);
    const std::string value = Trimmed(line.substr(colon + 1));
    // Lines with no choice, such as `*DefaultPageSize: Letter`, set Defaults["PageSize"] =
    // "Letter"; `*ModelName: "..."` sets Model with its quotes trimmed.
    if (line[keyEnd] == ':') {
      if (key == "ModelName") facts.Model = value;
      if (key.rfind("Default", 0) == 0) facts.Defaults[key.substr(7)] = value;
      continue;
    }
    // `*PageSize w288h432/4x6: ...` gives the keyword "w288h432" and the text "4x6"; without a
    // slash the text is the keyword.
    const std::string choice = line.substr(keyEnd + 1, colon - keyEnd - 1);
    const size_t slash = choice.find('/');
    std::string keyword = choice.substr(0, slash);
    const std::string text = slash == std::string::npos ? keyword : choice.substr(slash + 1);
    std::istringstream numbers(value);
    // `*OpenUI *InputSlot/Media Source: PickOne` registers InputSlot with an empty choice list.
    // Choices are collected only for options whose OpenUI line came before them.
    if (key == "OpenUI") {
      keyword.erase(0, keyword.find_first_not_of('*'));
      facts.OptionTexts[keyword] = text;
      facts.Options[keyword];
    } else if (key == "ParamCustomPageSize") {
      // "Width: 1 points 144.000 936.000"
      int order = 0;
      std::string unit;
      double low = 0, high = 0;
      // `1 points 144.000 936.000` reads as order 1, unit "points", low 144 and high 936.
      numbers >> order >> unit >> low >> high;
      if (keyword == "Width") facts.CustomMinWidth = low, facts.CustomMaxWidth = high;
      if (keyword == "Height") facts.CustomMinLength = low, facts.CustomMaxLength = high;
    } else if (key == "PaperDimension") {
      PpdPage& p = page(keyword, text);
      // Values are in points: "288 432" gives a width of 288 and a length of 432.
      numbers >> p.Width >> p.Length;
    } else if (key == "ImageableArea") {
      PpdPage& p = page(keyword, text);
      numbers >> p.Left >> p.Bottom >> p.Right >> p.Top;
    } else if (facts.Options.count(key)) {
      facts.Options[key].push_back({keyword, text});
      // A PageSize choice also creates a page, even when the PPD has no PaperDimension line for
      // it.
      if (key == "PageSize") page(keyword, text);
    }
  }
  return facts;
}

std::string CupsServer::JobDocument(int job) const {
  char name[32];
  // Job 7's first document is spool/d00007-001. The file stays because of PreserveJobFiles; when
  // it is absent the path is empty.
  std::snprintf(name, sizeof name, "/spool/d%05d-001", job);
  const std::string path = folder_ + name;
  return std::filesystem::exists(path) ? path : std::string();
}

int CupsServer::Print(const std::string& queue, const std::string& pdf,
                      const std::map<std::string, std::string>& options) {
  // Each call opens its own connection. 0 means no job, either because nothing connected or
  // because cupsPrintFile2 failed.
  const Http http = Connect(socket_);
  if (!http) return 0;
  cups_option_t* list = nullptr;
  int count = 0;
  for (const auto& [name, value] : options) count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
  const int job = cupsPrintFile2(http.get(), queue.c_str(), pdf.c_str(), "test", count, list);
  cupsFreeOptions(count, list);
  return job;
}

int CupsServer::LastJobId() const {
  const std::map<int, ipp_jstate_t> states = JobStates(socket_);
  // The highest id among all jobs the server keeps, or 0 when there are none or no connection.
  return states.empty() ? 0 : states.rbegin()->first;
}

DriverJob CupsServer::ReadJob(int job) const {
  DriverJob out;
  out.Id = job;
  const std::string tag = "[Job " + std::to_string(job) + "] ";
  // The debug log grows by thousands of lines a job: reading starts where
  // the job, or the newest job before it, first appeared.
  std::ifstream log(folder_ + "/logs/error_log");
  // A job read before resumes from its first line. A job newer than every known one starts at the
  // newest known start, and any other job is read from the top of the log.
  if (const auto known = jobStart_.find(job); known != jobStart_.end()) {
    log.seekg(known->second);
  } else if (!jobStart_.empty() && job > jobStart_.rbegin()->first) {
    log.seekg(jobStart_.rbegin()->second);
  }
  std::string line;
  bool inPageData = false;
  // lineStart is taken before each getline, so emplace records the offset of the job's first
  // tagged line and later lines never move it.
  for (std::streamoff lineStart = log.tellg(); std::getline(log, line); lineStart = log.tellg()) {
    const size_t at = line.find(tag);
    if (at == std::string::npos) continue;
    jobStart_.emplace(job, lineStart);
    const std::string text = line.substr(at + tag.size());
    out.Log += text + "\n";
    // `argv[4]="3"` gives 3 copies; atoi reads from just after the opening quote.
    if (text.rfind("argv[4]=\"", 0) == 0) {
      out.Copies = std::atoi(text.c_str() + 9);
      continue;
    }
    if (text.rfind("argv[5]=\"", 0) == 0 && text.size() > 10) {
      // The 9-character `argv[5]="` prefix and the closing quote are cut off before parsing.
      out.Options = ParseOptions(text.substr(9, text.size() - 10));
      continue;
    }
    constexpr std::string_view kDriver = "Gutenprint:";
    if (text.rfind(kDriver, 0) != 0) continue;
    const std::string said = Trimmed(text.substr(kDriver.size()));
    const size_t equals = said.find(" = ");
    if (said == "Page data:") {
      inPageData = true;
    } else if (said == "End page data") {
      inPageData = false;
    } else if (said.rfind("(", 0) == 0 && said.find(") [") != std::string::npos) {
      // "(Quality) (2) (String) [Draft]"
      out.Settings[said.substr(1, said.find(')') - 1)] = said.substr(said.find(") [") + 3);
    } else if (std::sscanf(said.c_str(), "L: %lf T: %lf W: %lf H: %lf", &out.Left, &out.Top, &out.Width,
                           &out.Height) == 4) {
    } else if (std::sscanf(said.c_str(), "Page: %lfx%lf", &out.PageWidth, &out.PageHeight) == 2) {
    } else if (said.rfind("shrink page to fit ", 0) == 0) {
      out.Shrink = said.back() == '1';
    } else if (inPageData && equals != std::string::npos) {
      // Only between "Page data:" and "End page data" do "key = value" lines go into PageData.
      out.PageData[said.substr(0, equals)] = Trimmed(said.substr(equals + 3));
    }
  }
  return out;
}

// The job is done once the driver logs its end of page data, or once the job has ended, when the
// log is read again to catch lines written before the end. On timeout it returns false with the
// latest partial read in `out`.
bool CupsServer::WaitForDriver(int job, DriverJob& out, int timeoutSeconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
  while (Clock::now() < deadline) {
    out = ReadJob(job);
    if (out.Log.find("Gutenprint: End page data") != std::string::npos) return true;
    const std::map<int, ipp_jstate_t> states = JobStates(socket_);
    if (const auto it = states.find(job); it != states.end() && Ended(it->second)) {
      out = ReadJob(job);
      return true;
    }
    std::this_thread::sleep_for(kPollInterval * 4);
  }
  return false;
}

// False when the job is still running at the deadline or the server never lists it.
bool CupsServer::WaitForEnd(int job, int timeoutSeconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
  while (Clock::now() < deadline) {
    const std::map<int, ipp_jstate_t> states = JobStates(socket_);
    if (const auto it = states.find(job); it != states.end() && Ended(it->second)) return true;
    std::this_thread::sleep_for(kPollInterval * 4);
  }
  return false;
}

bool CupsServer::Cancel(int job) {
  const Http http = Connect(socket_);
  if (!http) return false;
  // A purge flag of 0 keeps the job in the history, so WaitForEnd can still see its ended state.
  // The result is false without a connection or when the job has not ended within 30 seconds.
  cupsCancelJob2(http.get(), nullptr, job, 0);
  return WaitForEnd(job, 30);
}

}  // namespace tl::test
