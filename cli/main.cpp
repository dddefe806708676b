// tessaline-cli: the layout engine from the command line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/stderr_message_sink.h"
#include "imaging/builtin_extensions.h"
#include "imaging/preview_disk_cache.h"
#include "render/library_versions.h"

namespace {

using tl::cli::CliCommand;
using tl::cli::CliCommands;
using tl::cli::FindCliCommand;

// Lists "help" first and then each entry of CliCommands() in its order, with names padded to ten
// columns. The stream is a parameter so that an asked-for list goes to stdout, while a usage error
// sends the same list to stderr.
void PrintOverview(FILE* out) {
  std::fprintf(out, "usage: tessaline-cli COMMAND [OPTIONS] [ARGS]\n\ncommands:\n");
  std::fprintf(out, "  %-10s %s\n", "help", "show this list, or the usage of one command");
  for (const CliCommand& command : CliCommands()) std::fprintf(out, "  %-10s %s\n", command.Name, command.Summary);
  std::fprintf(out,
               "\n\"tessaline-cli COMMAND --help\" shows the usage of a command, \"tessaline-cli --version\"\n"
               "the version and the libraries in use; \"man tessaline-cli\" describes every command.\n");
}

void PrintUsage(const CliCommand& command) {
  std::printf("usage: tessaline-cli %s\n\n%s\n", command.Usage, command.Summary);
}

// With no argument it prints the overview; otherwise only args[0] is looked up and any later
// arguments are ignored. An unknown name is reported on stderr with the usage exit code and no
// list.
int RunHelp(const std::vector<std::string>& args) {
  if (args.empty()) {
    PrintOverview(stdout);
    return tl::cli::kExitOk;
  }
  const CliCommand* command = FindCliCommand(args[0]);
  if (!command) {
    std::fprintf(stderr, "tessaline-cli: no command \"%s\"\n", args[0].c_str());
    return tl::cli::kExitUsage;
  }
  PrintUsage(*command);
  return tl::cli::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  tl::InstallBuiltInImportExtensions();
  // Layouts made and opened again find their pictures' previews on disk.
  tl::UsePreviewDiskCache(tl::DefaultPreviewDiskFolder());
  if (argc < 2) {
    PrintOverview(stderr);
    return tl::cli::kExitUsage;
  }
  const std::string name = argv[1];
  // argv[1] is the command name, so the command's own arguments start at argv[2]; with argc of 2
  // this vector is empty.
  std::vector<std::string> args(argv + 2, argv + argc);

  // The help words are tested before the command lookup, so they work whether or not a command of
  // that name is registered.
  if (name == "help" || name == "--help" || name == "-h") return RunHelp(args);
  if (name == "--version") {
    std::fputs(tl::VersionReport("tessaline-cli").c_str(), stdout);
    return tl::cli::kExitOk;
  }
  const CliCommand* command = FindCliCommand(name);
  if (!command) {
    std::fprintf(stderr, "tessaline-cli: no command \"%s\"\n", name.c_str());
    PrintOverview(stderr);
    return tl::cli::kExitUsage;
  }
  // A --help or -h anywhere among the arguments prints the usage instead of running, so "render
  // a.tl -h" renders nothing.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      PrintUsage(*command);
      return tl::cli::kExitOk;
    }
  }
  tl::cli::StderrMessageSink messages;
  // The sink is installed for as long as `scope` lives, which spans the whole Run call, so
  // messages raised while the command works go through it.
  tl::ScopedMessageSink scope(&messages);
  return command->Run(std::move(args));
}
